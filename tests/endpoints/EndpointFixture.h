#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/AppConfig.h"
#include "net/APIHandler.h"
#include "net/LocalClock.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "support/FakeBackend.h"
#include "support/Harness.h"

// An engine, a fake backend that every base address of the configuration
// points at (each service under its own path), the client, and shell services
// that record alerts. "Warning" and "Success" translate, so a fixed title
// shows apart from a localized one.
class EndpointFixture : public ::testing::Test {
protected:
    void SetUp() override {
        API::ShellHooks::Reset();
        API::LocalClock::Reset();
        auto& hooks = API::ShellHooks::Current();
        hooks.queueAlert = [this](API::AlertRequest alert) {
            events.push_back("alert:" + alert.title);
            alerts.push_back(std::move(alert));
        };
        hooks.getText = [](const std::string& key) {
            if (key == "Warning") return std::string("Warnung");
            if (key == "Success") return std::string("Erfolg");
            return key;
        };
        hooks.logout = [this] { ++logouts; };
        hooks.stopLoadingSpinner = [this] { ++spinnerStops; };
        ASSERT_TRUE(backend.Running());
        AppConfig* config = AppConfig::Instance();
        ASSERT_NE(config, nullptr);
        saved_ = *config;
        config->remoteConfigURLForLogin = backend.Url("/auth");
        config->remoteConfigURLForUser = backend.Url("/users");
        config->remoteConfigURLForLogOut = backend.Url("/logout");
        config->remoteConfigURLForPromoCode = backend.Url("/promo");
        config->remoteConfigURLForAvatarPics = backend.Url("/avatars");
        config->remoteConfigURLForAchievements = backend.Url("/achievements");
        config->remoteConfigURLForBanners = backend.Url("/banners");
        config->remoteNotificationURL = backend.Url("/notifications/");
        config->remoteLatestInsertCardsURL = backend.Url("/inserts");
        config->remoteConfigURLForStaging = backend.Url("/catalog");
        config->remoteConfigURLForPurchaseWithCoin = backend.Url("/inventory");
        config->remoteConfigURLForUserCardMeta = backend.Url("/cardmeta");
        config->remoteConfigURLForCardBack = backend.Url("/cardback");
        config->remoteConfigURLForStoreBrand = backend.Url("/store");
        config->remoteConfigURLForTeamsList = backend.Url("/teams");
        api = API::APIHandler::FindOrCreate();
    }

    void TearDown() override {
        if (AppConfig* config = AppConfig::Instance()) *config = saved_;
        API::ShellHooks::Reset();
        API::LocalClock::Reset();
    }

    void SignIn(const std::string& token = "tok") {
        API::TokenModel session;
        session.token = token;
        session.refreshToken = "ref";
        session.isLoggedIn = true;
        ASSERT_TRUE(API::TokenFiles::WriteToken(session));
    }

    // Frames, in real time too, until pred holds (the backend answers on its own thread).
    bool Await(const std::function<bool()>& pred, double seconds = 5) { return harness.RunUntilReal(pred, seconds); }
    // A few frames in real time, to see that nothing more happens.
    void Settle(double seconds = 0.3) {
        harness.RunUntilReal([] { return false; }, seconds);
    }

    test::Harness harness;
    test::FakeBackend backend;
    API::APIHandler* api = nullptr;
    std::vector<API::AlertRequest> alerts;
    std::vector<std::string> events;  // alerts and callbacks in the order they happened
    int logouts = 0;
    int spinnerStops = 0;

private:
    AppConfig saved_;
};

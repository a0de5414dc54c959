#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/AppConfig.h"
#include "net/APIHandler.h"
#include "model/BaseResponse.h"
#include "net/LocalClock.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "platform/services/Services.h"
#include "support/FakeBackend.h"
#include "support/Harness.h"

// An engine, a fake backend, the client on its object, and shell services that
// record what the client asked of them.
class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        API::ShellHooks::Reset();
        API::LocalClock::Reset();
        auto& hooks = API::ShellHooks::Current();
        hooks.queueAlert = [this](API::AlertRequest alert) { alerts.push_back(std::move(alert)); };
        hooks.getText = [](const std::string& key) { return key == "Warning" ? std::string("Warnung") : key; };
        hooks.logout = [this] { ++logouts; };
        hooks.goHome = [this] { ++homes; };
        ASSERT_TRUE(backend.Running());
        ASSERT_NE(Config(), nullptr);
        api = API::APIHandler::FindOrCreate();
    }

    void TearDown() override {
        API::ShellHooks::Reset();
        API::LocalClock::Reset();
    }

    AppConfig* Config() { return AppConfig::Instance(); }

    void SignIn(const std::string& token = "tok", const std::string& refreshToken = "ref") {
        API::TokenModel session;
        session.token = token;
        session.refreshToken = refreshToken;
        session.isLoggedIn = true;
        ASSERT_TRUE(API::TokenFiles::WriteToken(session));
    }

    // Frames, in real time too, until pred holds (sockets answer on their own threads).
    bool Await(const std::function<bool()>& pred, double seconds = 5) { return harness.RunUntilReal(pred, seconds); }

    test::Harness harness;
    test::FakeBackend backend;
    API::APIHandler* api = nullptr;
    std::vector<API::AlertRequest> alerts;
    // The URLs handed to the platform's opener.
    const std::vector<std::string>& Opened() { return platform::Services::Sandbox().urlOpener.Opened(); }
    int logouts = 0;
    int homes = 0;
};

#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/AppConfig.h"
#include "endpoints/EndpointFixture.h"
#include "net/APIHandlerNativeAndroid.h"
#include "platform/Files.h"
#include "platform/PlayerPrefs.h"

// The endpoint fixture with the store, trade, contest, card-hunt and
// pack-battle services on the fake backend too. "Warning", "Success" and
// "Information" translate, so fixed titles show apart from localized ones.
// The signed-in user is "u1"; vip is the VIP timer's flag.
class Endpoints2Fixture : public EndpointFixture {
protected:
    void SetUp() override {
        EndpointFixture::SetUp();
        auto& hooks = API::ShellHooks::Current();
        hooks.getText = [](const std::string& key) {
            if (key == "Warning") return std::string("Warnung");
            if (key == "Success") return std::string("Erfolg");
            if (key == "Information") return std::string("Hinweis");
            return key;
        };
        hooks.queueAlert = [this](API::AlertRequest alert) {
            events.push_back("alert:" + alert.title);
            requestsSentAtAlert.push_back(APIHandlerNativeAndroid::apiCounter);
            alerts.push_back(std::move(alert));
        };
        hooks.signedInUserId = [] { return std::string("u1"); };
        hooks.isUserVIPEnabled = [this] { return vip; };

        AppConfig* config = AppConfig::Instance();
        ASSERT_NE(config, nullptr);
        config->remoteConfigURLForTrade = backend.Url("/trade/");
        config->remoteConfigURLForOnboardingTrade = backend.Url("/onboarding/trade");
        config->remoteConfigURLForIAPPurchase = backend.Url("/iap");
        config->remoteConfigURLForVideoAdClaim = backend.Url("/offers/claim");
        config->remoteContestsDataURL = backend.Url("/contests");
        config->remoteContestseligibleTeamCardsURL = backend.Url("/eligible");
        config->SCHEDULES_INFO_PATH = "/schedules.json";
        config->createbattle = backend.Url("/packwar/create");
        config->fetchcardsinbattle = backend.Url("/packwar/cards/");
        config->exchangecards = backend.Url("/packwar/exchange/");
        config->fetchPendingbattleinfo = backend.Url("/packwar/pending");
        config->battleSummary = backend.Url("/packwar/summary/");
        config->userbattlesHistory = backend.Url("/packwar/history");
        config->listingpackwarinstore = backend.Url("/packwar/store");
        config->listingpackwarininventory = backend.Url("/packwar/inventory?");
        config->freeBattlePack = backend.Url("/packwar/free");
        config->leaderBoardBP = backend.Url("/packwar/leaders");
        config->winperLeaderBoard = backend.Url("/packwar/winpercent");
        config->logPackWarNetworkError = backend.Url("/packwar/errorlog");
        config->CardHunterSettings = backend.Url("/hunt/settings");
        config->GetFeaturePoints = backend.Url("/hunt/venues/");
        config->CardHunterUserInstantCardVenu = backend.Url("/hunt/instant/");
        config->LockCard = backend.Url("/hunt/lock/");
        config->CaptureCard = backend.Url("/hunt/capture/");
        config->ReduceCoversToUser = backend.Url("/hunt/reduce");
        config->GetUserCovers = backend.Url("/hunt/covers");
        config->GetUserDetails = backend.Url("/hunt/consumables");
        config->ClaimCovers = backend.Url("/hunt/claim");
        config->purchaseCover = backend.Url("/hunt/purchase");
        config->storeUrl = backend.Url("/hunt/store");
        SignIn();
    }

    static std::string SchedulesPath() { return AppConfig::Instance()->SchedulesInfoPath(); }

    // Calls send, which reports each callback through the given function, and
    // waits for the first callback, or, when none is expected, for the request
    // and a moment more. Returns every report.
    std::vector<std::string> Run(const std::function<void(std::function<void(std::string)>)>& send,
                                 bool expectCall = true) {
        std::vector<std::string> calls;
        size_t before = backend.RequestCount();
        send([this, &calls](std::string s) {
            events.push_back("callback");
            calls.push_back(std::move(s));
        });
        if (expectCall) EXPECT_TRUE(Await([&] { return !calls.empty(); })) << "no callback";
        else EXPECT_TRUE(Await([&] { return backend.RequestCount() > before; })) << "nothing sent";
        Settle(expectCall ? 0.05 : 0.3);
        return calls;
    }

    bool vip = false;
    std::vector<int32_t> requestsSentAtAlert;  // the transport's request count when each alert was queued
};

// Words joined by blanks: the summary a test compares.
template <class... T>
std::string Said(const T&... parts) {
    std::ostringstream out;
    bool first = true;
    ((out << (first ? "" : " ") << parts, first = false), ...);
    return out.str();
}

inline const char* Flag(bool value) { return value ? "true" : "false"; }

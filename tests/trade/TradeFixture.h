#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/GameManager.h"
#include "app/screens/NavigationController.h"
#include "app/screens/SceneController.h"
#include "app/screens/ShellLayout.h"
#include "app/screens/UIManager.h"
#include "app/startup/StartupFixture.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "net/LocalClock.h"
#include "platform/services/Services.h"
#include "platform/text/Text.h"
#include "support/UiDriver.h"
#include "trade/TradeCell.h"
#include "trade/TradeDetailsViewController.h"
#include "trade/TradeViewController.h"
#include "trade/TradesList.h"

namespace tradetest {

constexpr int32_t kNow = 1800000000;  // the server clock of every test

// An object's path from its root, as the UI driver names it.
inline std::string PathOf(const engine::Object* o) {
    std::string path = o->Name();
    for (const engine::Object* p = o->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

inline std::string Upper(const std::string& key) {
    return platform::Text::ToUpper(LocalizationManager::Instance().GetText(key));
}

// A trade as the backend lists it, running kNow + remaining.
inline platform::Json TradeJson(const std::string& id, const std::string& owner, const std::string& status,
                                int32_t remaining, int bids = 0, const std::string& type = "open") {
    return {{"_id", id},
            {"type", type},
            {"status", status},
            {"expires_at", kNow + remaining},
            {"updated_at", kNow - 100},
            {"bids_count", bids},
            {"offered_cards_count", 2},
            {"user_info", {{"user_id", owner}, {"nick_name", "owner-" + owner}, {"score", {{"level", 3}}}}}};
}

// The app started for a signed-in user ("u1", level 3) and settled at home,
// the backend client's clock held at kNow, the trade routes scripted.
class TradeTest : public StartupTest {
protected:
    void SetUp() override {
        // The trade screens are laid out on the app's own screen.
        engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
        StartupTest::SetUp();
        AppConfig::Instance()->remoteConfigURLForTrade = backend.Url("/trade/");
        localNow_ = 1000;
        API::LocalClock::SetSource([this] { return localNow_; });
        backend.On("PUT", "/trade/v1/trade", FakeReply::Ok(platform::Json::array()));
        backend.On("PUT", "/trade/v1/new_trade", FakeReply::Ok(platform::Json::array()));
        backend.On("PUT", "/trade/v2/myTrades", FakeReply::Ok(platform::Json::array()));
        backend.On("GET", "/trade/v2/myTrades/rejected", FakeReply::Ok(platform::Json::array()));
        // The trade that scene data hands to the details screen.
        backend.On("GET", "/trade/v1/trade/t9", FakeReply::Ok(TradeJson("t9", "u2", "pending", 7200)));
        backend.On("GET", "/trade/v1/new_trade/t9", FakeReply::Ok(TradeJson("t9", "u2", "successful", 7200)));
        root = SignedInAtHome();
        ASSERT_NE(root, nullptr);
        UserDetailsResponseModel user;
        user.user_id = "u1";
        user.nick_name = "Kai";
        user.source = "Email";
        user.on_boarding = 1;
        user.score.level = 3;
        user.score.cards = 5;
        root->dataHandler->userDataModel = user;
        client = API::APIHandler::FindOrCreate();
        client->SetCurrentTimestamp(kNow);
        UIManager::Instance()->alertViewController->ClearAlertQueue();
        logStart_ = platform::Services::Sandbox().engagement.Log().Calls().size();
    }

    void TearDown() override {
        StartupTest::TearDown();
        engine::Screen::SetSize(screenWidth_, screenHeight_);
    }

    // Opens the trade scene with that scene data and waits for its screen.
    TradeViewController* OpenTrade(OptionalTable data = std::nullopt) {
        root->sceneController->SwitchScene(SceneType::TradeScene, std::move(data));
        if (!Await([&] { return ActiveIs(SceneType::TradeScene) && !root->sceneController->IsSwitching() && Screen(); }))
            return nullptr;
        h.Step(0.1);
        return Screen();
    }
    static TradeViewController* Screen() { return engine::Object::FindObjectOfType<TradeViewController>(); }

    // A trade cell made from the registered prefab, outside any list.
    TradeCell* MakeCell() {
        auto prefab = h.Engine().GetResources().Load<engine::Prefab>(TradeCell::kPrefab);
        engine::Object* o = prefab ? engine::Instantiate(prefab, UiParent()) : nullptr;
        return o ? o->GetComponent<TradeCell>() : nullptr;
    }
    engine::Object* UiParent() {
        BaseView* view = UIManager::Instance()->CurrentView();
        return view ? view->GetObject() : nullptr;
    }
    static std::shared_ptr<TradeResponse> Trade(const platform::Json& json) {
        auto trade = platform::FromJson<TradeResponse>(platform::DumpJson(json));
        EXPECT_TRUE(trade.has_value());
        return std::make_shared<TradeResponse>(trade.value_or(TradeResponse{}));
    }

    std::vector<test::FakeRequest> Sent(const std::string& method, const std::string& path) const {
        std::vector<test::FakeRequest> out;
        for (const auto& r : backend.Requests())
            if (r.method == method && r.path == path) out.push_back(r);
        return out;
    }
    AlertView* Alert() { return UIManager::Instance()->alertViewController->CurrentAlertView(); }
    // The first argument of each call of that method since the set-up.
    std::vector<std::string> Events(const std::string& method = "TrackEvent") const {
        const auto& calls = platform::Services::Sandbox().engagement.Log().Calls();
        std::vector<std::string> names;
        for (size_t i = std::min(logStart_, calls.size()); i < calls.size(); ++i)
            if (calls[i].method == method && !calls[i].args.empty()) names.push_back(calls[i].args[0]);
        return names;
    }
    size_t logStart_ = 0;
    // The screen size the other tests expect back.
    float screenWidth_ = engine::Screen::width, screenHeight_ = engine::Screen::height;
    // Local seconds pass (the server clock follows).
    void Pass(double seconds) {
        localNow_ += seconds;
        h.Step(seconds);
    }

    GameManager* root = nullptr;
    API::APIHandler* client = nullptr;
    double localNow_ = 0;
};

}  // namespace tradetest

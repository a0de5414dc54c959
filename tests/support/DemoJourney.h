#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "app/screens/DataTable.h"
#include "app/root/GameManager.h"
#include "app/screens/SceneController.h"
#include "app/screens/ShellLayout.h"
#include "app/screens/UIManager.h"
#include "engine/ui/Screen.h"
#include "game/RegisterGame.h"
#include "net/APIHandler.h"
#include "support/AppJourney.h"
#include "support/DemoBackend.h"
#include "support/Harness.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/BackendState.h"

namespace test {

// A whole-app journey as the seeded demo user against the local backend run
// in-process; pictures go to DemoBackend::ShotsDir. The live-object lookups
// and the picture painting of AppJourney come with it.
class DemoJourney : public ::testing::Test, protected AppJourney {
protected:
    // The demo session as an e-mail account, or as the seed's plain session.
    explicit DemoJourney(bool emailAccount = true) : emailAccount_(emailAccount) {}

    void SetUp() override {
        screenWidth_ = engine::Screen::width;
        screenHeight_ = engine::Screen::height;
        ASSERT_NO_FATAL_FAILURE(DemoBackend::Start(server));
        ASSERT_NO_FATAL_FAILURE(DemoBackend::SignIn(emailAccount_));
        shots = DemoBackend::ShotsDir();
    }
    void TearDown() override {
        DemoBackend::Stop(server);
        engine::Screen::SetSize(screenWidth_, screenHeight_);
    }

    bool Await(const std::function<bool()>& pred, double seconds = 20) { return h.RunUntilReal(pred, seconds); }
    void Settle(double seconds) { h.RunUntilReal([] { return false; }, seconds); }
    bool ActiveIs(SceneType scene) { return AppJourney::ActiveIs(h, scene); }
    bool TapObject(engine::Object* o) { return AppJourney::TapObject(h, o); }
    void Shot(const std::string& name, int width = 768, int height = 1366) {
        EXPECT_TRUE(AppJourney::Paint(shots + "/" + name + ".png", width, height)) << shots;
    }

    // Registers the app, and what `more` adds to it, and loads the first scene.
    void Launch(const std::function<void(engine::Engine&)>& more = {}) {
        RegisterGame(h.Engine());
        if (more) more(h.Engine());
        h.Engine().Scenes().LoadScene(static_cast<int>(SceneType::Video));
        h.Frame();
    }
    bool AwaitHome() {
        return Await([&] { return ActiveIs(SceneType::HomeScene); });
    }
    // Starts the app at the app's own layout size; false when it did not land home.
    bool StartHome(const std::function<void(engine::Engine&)>& more = {}) {
        engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
        Launch(more);
        return AwaitHome();
    }
    // Switches to the scene; false unless it settled there and `ready` holds.
    bool OpenScene(SceneType scene, const std::function<bool()>& ready = {}, OptionalTable data = std::nullopt) {
        GameManager::GetInstance()->sceneController->SwitchScene(scene, std::move(data));
        return Await([&] { return ActiveIs(scene) && (!ready || ready()); });
    }

    // The alert on screen; null when none.
    static AlertView* ShownAlert() {
        UIManager* ui = UIManager::Instance();
        return ui && ui->alertViewController ? ui->alertViewController->currentView.Get() : nullptr;
    }
    // The demo user's record as the backend sends it now.
    UserDetailsResponseModel BackendRecord() {
        UserDetailsResponseModel record;
        bool answered = false;
        API::APIHandler::FindOrCreate()->GetUserDetails([&](bool ok, const UserDetailsResponseModel& r) {
            EXPECT_TRUE(ok);
            record = r;
            answered = true;
        });
        EXPECT_TRUE(Await([&] { return answered; }));
        return record;
    }
    // The demo user's coins as the backend holds them; -1 without the user.
    int64_t BackendCoins() {
        int64_t coins = -1;
        server->WithState([&](backend::BackendState& state) {
            if (backend::UserAccount* user = state.FindUser(DemoBackend::kDemoUserId))
                coins = user->record["score"].value("coins", int64_t{0});
        });
        return coins;
    }

    // The backend's request log, one request a line; only targets holding `containing` when given.
    std::string BackendLog(const std::string& containing = "") const {
        std::string log;
        for (const auto& e : server->Log())
            if (e.target.find(containing) != std::string::npos)
                log += e.method + " " + e.target + " " + std::to_string(e.status) + " " + e.refusal + "\n";
        return log;
    }

    Harness h;
    std::unique_ptr<backend::BackendServer> server;
    std::string shots;

private:
    bool emailAccount_;
    float screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace test

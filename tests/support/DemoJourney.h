#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/screens/ShellLayout.h"
#include "engine/ui/Screen.h"
#include "game/RegisterGame.h"
#include "support/AppJourney.h"
#include "support/DemoBackend.h"
#include "support/Harness.h"
#include "tools/backend/BackendServer.h"

namespace test {

// A whole-app journey as the seeded demo user against the local backend run
// in-process; pictures go to DemoBackend::ShotsDir.
class DemoJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoBackend::Start(server));
        ASSERT_NO_FATAL_FAILURE(DemoBackend::SignIn());
        shots = DemoBackend::ShotsDir();
    }
    void TearDown() override { DemoBackend::Stop(server); }
    bool Await(const std::function<bool()>& pred, double seconds = 20) { return h.RunUntilReal(pred, seconds); }
    void Settle(double seconds) { h.RunUntilReal([] { return false; }, seconds); }
    bool ActiveIs(SceneType scene) { return AppJourney::ActiveIs(h, scene); }
    void Shot(const std::string& name, int width = 768, int height = 1366) {
        EXPECT_TRUE(AppJourney::Paint(shots + "/" + name + ".png", width, height)) << shots;
    }
    // Starts the app at the app's own layout size; false when it did not land home.
    bool StartHome() {
        engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
        RegisterGame(h.Engine());
        h.Engine().Scenes().LoadScene(static_cast<int>(SceneType::Video));
        h.Frame();
        return Await([&] { return ActiveIs(SceneType::HomeScene); });
    }

    Harness h;
    std::unique_ptr<backend::BackendServer> server;
    std::string shots;
};

}  // namespace test

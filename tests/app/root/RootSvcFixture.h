/*
 * Builds the common ground for tests that open screens through the root object. SetUp stops the
 * start-up at the loading view and then puts the canvases, the scene handler and the first screen
 * in place by hand. The order counts: the prefabs are registered before a screen is created from
 * them, and the alerts are cleared before the test body runs. A derived fixture has to run this
 * SetUp before its own, since root and the canvases are null until then.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "app/screens/BaseView.h"
#include "app/screens/NavigationController.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/ShellLayout.h"
#include "engine/Object.h"
#include "app/startup/StartupFixture.h"

// The app held on its launch scene with a signed-in user, a scene handler with
// a main and a top canvas, and the home screen as the main screen on show.
class RootSvcTest : public StartupTest {
protected:
    static constexpr const char* kComposePrefab = "Prefabs/Views/OpenTradePanel";

    void SetUp() override {
        StartupTest::SetUp();
        auto& resources = h.Engine().GetResources();
        resources.RegisterPrefab("Prefabs/Views/Main", [](engine::Object& root) { root.AddComponent<BaseView>(); });
        // The bid composer belongs to the trade feature; a bare screen stands in for it.
        resources.RegisterPrefab(kComposePrefab, [](engine::Object& root) { root.AddComponent<BaseView>(); });
        Launch();
        ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::Launch) && engine::Object::FindObjectByName("LoadingView"); }));
        // The wait above ends once the view exists. Destroying it and running a frame gets it out
        // of the way before the screens are built.
        engine::Destroy(engine::Object::FindObjectByName("LoadingView"));
        h.Frame();
        root = Root();
        ASSERT_NE(root, nullptr);
        root->isGameLaunchedSuccessfully = true;

        mainCanvas = ShellLayout::RootCanvas("MainCanvas", 0);
        topCanvas = ShellLayout::RootCanvas("TopCanvas", 50);
        engine::Object* handlerObject = engine::Object::Create("SceneHandler");
        // Keeps the three objects alive if a scene change follows; the handler and the tests hold
        // plain pointers to the canvases.
        for (engine::Object* o : {mainCanvas, topCanvas, handlerObject}) engine::DontDestroyOnLoad(o);
        auto* handler = handlerObject->AddComponent<SceneHandler>();
        handler->mainCanvas = mainCanvas;
        handler->topCanvas = topCanvas;
        // Made current only after both canvases are set, so nobody can reach a half-filled
        // handler.
        ShellRoot::Current().sceneHandler = handler;

        bool loaded = false;
        UIManager::Instance()->CreateScreen("Prefabs/Views/Main", ScreenId::Home, std::nullopt, mainCanvas, nullptr,
                                            [&](BaseView*) { loaded = true; });
        // The callback writes to a local variable, so the screen has to be ready before SetUp goes
        // on.
        ASSERT_TRUE(h.RunUntil([&] { return loaded; }, 2));
        // Drops alerts left from the start-up, so AlertTexts reports what the test itself caused.
        UIManager::Instance()->alertViewController->ClearAlertQueue();
        SignIn();
        root->dataHandler->userDataModel = User(3);
    }

    // A registered user with the given number of cards. Changing the source to "Guest" is enough
    // to turn it into a guest.
    static UserDetailsResponseModel User(int32_t cards) {
        UserDetailsResponseModel user;
        user.user_id = "u1";
        user.nick_name = "Kai";
        user.source = "Email";
        user.on_boarding = 1;
        user.score.cards = cards;
        return user;
    }

    NavigationController& Stack() { return *UIManager::Instance()->UINatigationController(); }

    // The descriptions of the shown and queued alerts, each once.
    std::vector<std::string> AlertTexts() {
        std::vector<std::shared_ptr<AlertModel>> models;
        AlertViewController& alerts = *UIManager::Instance()->alertViewController;
        if (alerts.currentView && alerts.currentView->Model()) models.push_back(alerts.currentView->Model());
        // The shown alert can also still be in the queue. Comparing pointers drops that double,
        // while two separate alerts with the same words both remain.
        for (const auto& m : alerts.alertQueue)
            if (std::find(models.begin(), models.end(), m) == models.end()) models.push_back(m);
        std::vector<std::string> texts;
        for (const auto& m : models) texts.push_back(m->description);
        return texts;
    }

    GameManager* root = nullptr;
    engine::Object* mainCanvas = nullptr;
    engine::Object* topCanvas = nullptr;
};

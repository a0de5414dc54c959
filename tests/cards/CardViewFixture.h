#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/localization/LocalizationManager.h"
#include "app/root/GameManager.h"
#include "app/root/ShellWiring.h"
#include "app/screens/SceneController.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/ShellLayout.h"
#include "app/util/SpinnerHold.h"
#include "cards/CardPrefabs.h"
#include "cards/CardViewLauncher.h"
#include "cards/TradeTutorialSeam.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "model/AppConfig.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "platform/services/Services.h"
#include "support/FakeBackend.h"
#include "support/Harness.h"
#include "ui/ISelectCell.h"

namespace cardtest {

// An ISO 8601 UTC instant this many seconds before now.
inline std::string SecondsAgo(int64_t seconds) {
    std::time_t at = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) - seconds;
    std::tm tm{};
    gmtime_r(&at, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &tm);
    return text;
}

// The trade picker's side of a cell, scripted: what it was told and whether it accepts.
class ScriptedPicker : public engine::Behaviour, public ISelectCell {
public:
    struct Report {
        std::string c_id;
        bool selected;
    };
    bool accepts = true;
    std::vector<Report> reports;
    int asked = 0;
    void OnSelectCell(TableViewCell*, const Card* card, bool selected) override {
        reports.push_back({card ? card->c_id : "", selected});
    }
    bool CanSelectCell(TableViewCell*) override {
        ++asked;
        return accepts;
    }
};

// A phone screen with a scene handler and its top canvas, the card prefabs, a
// signed-in session against the fake backend, a counted spinner and alerts, and
// the current screen and scene as the test sets them.
// The trade screens' tutorial as the card views reach it: seen steps kept in
// memory, and what it shows reported to the test.
class FakeTradeTutorial : public engine::Behaviour, public TradeTutorialSeam {
public:
    std::set<std::string> seen;
    std::function<void(State step, engine::Object* target)> onShow;
    bool CanShowTutorial(const std::string& step) const override { return !seen.count(step); }
    bool HasKey(const std::string& step) const override { return seen.count(step) > 0; }
    bool IsShowingTutorial() const override { return showing_; }
    void SetTutorialKey(const std::string& step) override { seen.insert(step); }
    void ShowTutorial(State step, engine::Object* target, std::function<void()> action) override {
        showing_ = true;
        action_ = std::move(action);
        if (onShow) onShow(step, target);
    }
    void DisableTutorial() override {
        showing_ = false;
        if (action_) action_();
    }
    // A tutorial of the open scene.
    static FakeTradeTutorial* Open() {
        auto* tutorial = engine::Object::Create("TradeTutorial")->AddComponent<FakeTradeTutorial>();
        TradeTutorialSeam::SetCurrent(tutorial);
        return tutorial;
    }

private:
    bool showing_ = false;
    std::function<void()> action_;
};

class CardViewTest : public ::testing::Test {
protected:
    CardViewTest() {
        engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
        ShellRoot::Reset();
        ShellRoot::ResetHome();
        ShellRoot::ResetTopBar();
        CardViewLauncher::Reset();
        TradeTutorialSeam::SetCurrent(nullptr);
        API::ShellHooks::Reset();
        API::ShellHooks::Current().queueAlert = [this](API::AlertRequest) { ++alerts; };
        test::PointConfigAt(*AppConfig::Instance(), backend.Url());
        API::TokenModel session;
        session.token = "tok";
        session.isLoggedIn = true;
        EXPECT_TRUE(API::TokenFiles::WriteToken(session));
        RegisterCardPrefabs(h.Engine().GetResources());
        LocalizationManager::Instance().SetLanguague("English");
        canvas = engine::Object::Create("Canvas");
        engine::RectTransform::Ensure(canvas)->sizeDelta = {ShellLayout::kScreenWidth, ShellLayout::kScreenHeight};
        canvas->AddComponent<engine::Canvas>();
        topCanvas = engine::Object::Create("TopCanvas", canvas);
        engine::RectTransform::Ensure(topCanvas)->Stretch();
        handler = engine::Object::Create("SceneHandler")->AddComponent<SceneHandler>();
        handler->topCanvas = topCanvas;
        Script();
    }
    ~CardViewTest() override {
        TradeTutorialSeam::SetCurrent(nullptr);
        *AppConfig::Instance() = saved;
        API::ShellHooks::Reset();
        ShellRoot::Reset();
        ShellRoot::ResetHome();
        ShellRoot::ResetTopBar();
    }
    void Script() {
        auto& shell = ShellRoot::Current();
        shell.sceneHandler = handler;
        SpinnerHold::Current().show = [this](engine::Object*) {
            ++spinnerStarts;
            spinnerShown = true;
        };
        SpinnerHold::Current().hide = [this] { spinnerShown = false; };
        shell.home.isRegisteredUser = [this] { return registered; };
        shell.topBar.currentScreen = [this] { return screen; };
        shell.topBar.currentScene = [this] { return scene; };
        shell.home.createOnboardingAlert = [this](const std::string& t, const std::string& d, bool image) {
            prompts.push_back(t + "|" + d + (image ? "|image" : ""));
        };
    }

    // The root object, for its card events; it takes the root services over,
    // so the test's scripting is put back.
    GameManager* Root() {
        if (!root) {
            engine::Engine::ActivationScope scope;
            root = engine::Object::Create("GameManager")->AddComponent<GameManager>();
            // The fixture keeps counting alerts; the album's fixture connects the real queue.
            auto alertRecorder = API::ShellHooks::Current().queueAlert;
            WireShell(root);
            API::ShellHooks::Current().queueAlert = std::move(alertRecorder);
        }
        Script();
        return root;
    }
    // A scene controller the root services hand out, so a scene switch and its data can be read.
    SceneController* Controller() {
        if (!controller) controller = std::make_unique<SceneController>();
        ShellRoot::Current().sceneController = [this] { return controller.get(); };
        return controller.get();
    }
    // Names of the analytics events so far, and the parameters of the last of a name.
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& call : platform::Services::Sandbox().engagement.Log().Calls("TrackEvent"))
            names.push_back(call.args.empty() ? "" : call.args[0]);
        return names;
    }
    static size_t EventCount(const std::string& name) {
        size_t n = 0;
        for (const auto& e : Events()) n += e == name;
        return n;
    }

    template <class T>
    T* Spawn(const std::string& prefab, engine::Object* parent = nullptr) {
        engine::Object* o =
            engine::Instantiate(h.Engine().GetResources().Load<engine::Prefab>(prefab), parent ? parent : canvas);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static bool Shown(const engine::Object* o) { return o && o->ActiveSelf(); }

    test::Harness h;
    AppConfig saved = *AppConfig::Instance();
    test::FakeBackend backend;
    engine::Object* canvas = nullptr;
    engine::Object* topCanvas = nullptr;
    SceneHandler* handler = nullptr;
    int alerts = 0;
    int spinnerStarts = 0;
    bool spinnerShown = false;
    bool registered = true;
    GameManager* root = nullptr;
    std::unique_ptr<SceneController> controller;
    std::vector<std::string> prompts;
    ScreenId screen = ScreenId::Home;
    SceneType scene = SceneType::HomeScene;
};

}  // namespace cardtest

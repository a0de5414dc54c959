#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TopBar.h"
#include "app/util/SpinnerHold.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "home/HomePrefabs.h"
#include "home/HomeView.h"
#include "model/AppConfig.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "platform/Files.h"
#include "platform/services/Services.h"
#include "support/FakeBackend.h"
#include "support/Harness.h"
#include "support/LoopbackServer.h"

namespace hometest {

// A file of tests/fixtures/home; "" when missing.
inline std::string Fixture(const std::string& name) {
    auto text = platform::Files::ReadAll(std::string(QORV_TEST_FIXTURES_DIR) + "/home/" + name);
    return text ? *text : std::string();
}

// The fake backend behind the home endpoints, a signed-in session and counted
// alerts; the configuration is restored when it goes.
struct HomeBackend {
    test::FakeBackend backend;
    AppConfig saved = *AppConfig::Instance();
    int alerts = 0;

    HomeBackend() {
        API::ShellHooks::Reset();
        API::ShellHooks::Current().queueAlert = [this](API::AlertRequest) { ++alerts; };
        AppConfig* config = AppConfig::Instance();
        test::PointConfigAt(*config, backend.Url());
        config->CardHunterSettings = backend.Url("/cdsettings");
        API::TokenModel session;
        session.token = "tok";
        session.isLoggedIn = true;
        EXPECT_TRUE(API::TokenFiles::WriteToken(session));
    }
    ~HomeBackend() {
        *AppConfig::Instance() = saved;
        API::ShellHooks::Reset();
    }
};

// One picture download the screens asked for.
struct Download {
    std::string url, folder, fileName;
    engine::Object* loaderParent = nullptr;
};
// One profile picture asked of the root object's service.
struct PictureAsk {
    std::string url;
    bool isMyAccount;
    std::string nickname;
    bool operator==(const PictureAsk&) const = default;
};

// A portrait phone screen with a canvas, the home prefabs and scripted root
// services: the spinner is tracked, downloads are recorded and answered with a
// picture unless the address is in failingPictures.
class HomeTest : public ::testing::Test {
protected:
    HomeTest() {
        engine::Screen::SetSize(1536, 2732);
        ShellRoot::ResetHome();
        RegisterHomePrefabs(h.Engine().GetResources());
        RegisterTopBarPrefab(h.Engine().GetResources());
        LocalizationManager::Instance().SetLanguague("English");
        canvas = engine::Object::Create("Canvas");
        engine::RectTransform::Ensure(canvas)->sizeDelta = {1536, 2732};
        canvas->AddComponent<engine::Canvas>();
        ScriptServices();
    }
    // The scripted root services; again after a root object took them over.
    void ScriptServices() {
        auto& s = ShellRoot::Current().home;
        SpinnerHold::Current().show = [this](engine::Object*) {
            ++spinnerStarts;
            spinnerShown = true;
        };
        SpinnerHold::Current().hide = [this] { spinnerShown = false; };
        s.downloadFile = [this](const std::string& url, const std::string& folder, const std::string& name,
                                ShellRoot::SpriteHandler done, engine::Object* loaderParent) {
            downloads.push_back({url, folder, name, loaderParent});
            for (const auto& f : failingPictures)
                if (f == url) {
                    done(nullptr);
                    return;
                }
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = name;
            done(sprite);
        };
        s.profilePicture = [this](const std::string& url, bool isMyAccount, const std::string& nickname,
                                  ShellRoot::SpriteHandler done) {
            pictureAsks.push_back({url, isMyAccount, nickname});
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = "picture of " + nickname;
            done(sprite);
        };
    }
    ~HomeTest() override {
        ShellRoot::ResetHome();
        engine::Screen::SetSize(1080, 1920);
    }

    template <class T>
    T* Spawn(const std::string& prefab) {
        engine::Object* o = engine::Instantiate(h.Engine().GetResources().Load<engine::Prefab>(prefab), canvas);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // Names of the analytics events sent so far.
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

    test::Harness h;
    engine::Object* canvas = nullptr;
    int spinnerStarts = 0;
    bool spinnerShown = false;  // one spinner at a time, as the root object shows it
    std::vector<Download> downloads;
    std::vector<PictureAsk> pictureAsks;
    std::vector<std::string> failingPictures;
};

// The home screen on a home scene: a scene handler with its top canvas, a data
// holder with a cached record and three levels, and scripted guest prompts.
class HomeViewTest : public HomeTest {
protected:
    std::unique_ptr<HomeBackend> home = std::make_unique<HomeBackend>();
    std::shared_ptr<DataHandler> data = std::make_shared<DataHandler>(nullptr);
    std::unique_ptr<SceneController> controller = std::make_unique<SceneController>();
    SceneHandler* handler = nullptr;
    engine::Object* topCanvas = nullptr;
    std::vector<double> loadedAt;
    std::vector<std::string> prompts;
    bool registered = true;

    void SetUp() override {
        ShellRoot::Reset();
        ShellRoot::Current().sceneController = [this] { return controller.get(); };
        controller->SwitchScene(SceneType::HomeScene);
        controller->OnSceneLoadingFinished.Add([this](SceneType) { loadedAt.push_back(engine::Time::time); });
        engine::Object* o = engine::Object::Create("SceneHandler");
        topCanvas = engine::Object::Create("TopCanvas", canvas);
        engine::RectTransform::Ensure(topCanvas)->Stretch();
        engine::Object::Create("Existing", topCanvas);
        handler = o->AddComponent<SceneHandler>();
        handler->topCanvas = topCanvas;
        ScriptHome();
        UserDetailsResponseModel user;
        user.nick_name = "cached";
        user.score.coins = 1000000;
        user.score.level = 1;
        user.score.xp_points = 300;
        user.on_boarding = 1;
        data->userDataModel = user;
        std::vector<LevelsDetail> levels(3);
        for (auto& l : levels) {
            l.end_xp = 1000;
            l.clr = "#FF0000";
        }
        data->levelDetails = levels;
    }
    // The scene's hooks and the scripted guest test and prompt; again after a root object took them over.
    void ScriptHome() {
        ShellRoot::Current().sceneController = [this] { return controller.get(); };
        ShellRoot::Current().sceneHandler = handler;
        ShellRoot::Current().home.isRegisteredUser = [this] { return registered; };
        ShellRoot::Current().home.createOnboardingAlert = [this](const std::string& t, const std::string& d, bool image) {
            prompts.push_back(t + "|" + d + (image ? "|image" : ""));
        };
    }
    void TearDown() override {
        ShellRoot::Reset();
        home.reset();
    }
    HomeView* Open() {
        engine::Object* o = nullptr;
        {
            engine::Engine::ActivationScope scope;
            o = engine::Instantiate(h.Engine().GetResources().Load<engine::Prefab>("Prefabs/Views/HomePanel"), canvas);
            o->GetComponent<HomeView>()->dataHandler = data;
        }
        return o->GetComponent<HomeView>();
    }
    static platform::Json Record(const std::string& nick, int64_t coins, int onBoarding = 1) {
        return {{"user_id", "u1"},     {"nick_name", nick}, {"fav_team", ""}, {"friends", 4},
                {"on_boarding", onBoarding}, {"source", "Email"},
                {"score", {{"coins", coins}, {"level", 2}, {"xp_points", 250}, {"cards", 7}, {"trades", 3}}}};
    }
};

}  // namespace hometest

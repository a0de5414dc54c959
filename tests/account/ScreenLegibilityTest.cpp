// Every screen a person reaches, painted as the app paints it, is read text by
// text: each visible text must stand out from what is painted behind its glyphs
// by 4.5:1 at least (WCAG AA), and its rectangle must lie on the screen unless
// a mask clips it. Texts under a pop-up's backdrop are passed over. The whole app runs against the local backend in-process,
// signed in as the seed's demo user. The screens come from the registries:
// every scene with a main screen whose prefab is registered, and every other
// registered view as a sub-screen over home, so a screen added later is read
// without this file changing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/permissions/StoragePermissionFlow.h"
#include "app/root/GameManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/SceneType.h"
#include "app/screens/ShellLayout.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/RegisterGame.h"
#include "model/AppConfig.h"
#include "model/account/TokenModel.h"
#include "net/LocalClock.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "platform/image/PngWriter.h"
#include "platform/services/Services.h"
#include "support/Harness.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/PointedConfig.h"
#include "ui/Theme.h"

namespace {

// Half the reference screen, as a phone's pixels would show it.
constexpr int kShotWidth = 768, kShotHeight = 1366;
constexpr float kMinContrast = 4.5f;

struct Finding {
    std::string text, path, problem;
};

std::string PathOf(const engine::Object* o) {
    std::string path = o->Name();
    for (const engine::Object* p = o->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

engine::Color Pixel(const engine::Texture& t, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4;
    return engine::Color(t.pixels[i] / 255.0f, t.pixels[i + 1] / 255.0f, t.pixels[i + 2] / 255.0f, 1);
}

class ScreenLegibility : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
        API::ShellHooks::Reset();
        API::LocalClock::Reset();
        ShellRoot::Reset();
        server = std::make_unique<backend::BackendServer>(backend::BackendServer::Options{});
        std::string error;
        ASSERT_TRUE(server->Start(0, &error)) << error;
        std::unique_ptr<AppConfig> pointed = interop::PointedConfig(server->port());
        ASSERT_NE(pointed, nullptr);
        *AppConfig::Instance() = *pointed;
        platform::Services::Sandbox().android.SetGranted(StoragePermissionFlow::kStoragePermission, true);
    }
    void TearDown() override {
        ShellRoot::Reset();
        API::ShellHooks::Reset();
        if (server) server->Stop();
        engine::Screen::SetSize(1080, 1920);
    }

    void Settle(double seconds) { h.RunUntilReal([] { return false; }, seconds); }
    bool Await(const std::function<bool()>& pred, double seconds = 20) { return h.RunUntilReal(pred, seconds); }
    bool ActiveIs(SceneType scene) {
        engine::Scene* active = h.Engine().Scenes().GetActiveScene();
        GameManager* root = GameManager::GetInstance();
        return active && active->BuildIndex() == static_cast<int>(scene) && root && root->sceneController &&
               !root->sceneController->IsSwitching();
    }
    void Start() {
        RegisterGame(h.Engine());
        h.Engine().Scenes().LoadScene(static_cast<int>(SceneType::Video));
        h.Frame();
    }
    void SignInAsDemoUser() {
        API::TokenModel session;
        session.token = "seed-demo-token";
        session.refreshToken = "seed-demo-refresh";
        session.isLoggedIn = true;
        ASSERT_TRUE(API::TokenFiles::WriteToken(session));
    }

    void ReachHome() {
        SignInAsDemoUser();
        Start();
        ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::HomeScene); })) << "the demo user did not reach home";
        Settle(4.0);
    }

    // Paints the screen twice, with and without its texts; a pixel that changed is a glyph's,
    // and the second picture holds what lies behind it.
    std::vector<Finding> Read(const std::string& screen) {
        std::vector<engine::Text*> texts;
        for (engine::Text* t : engine::Object::FindObjectsOfType<engine::Text>(false))
            if (t->IsActiveAndEnabled() && !t->text.empty()) texts.push_back(t);
        engine::Renderer renderer(kShotWidth, kShotHeight);
        renderer.Render();
        const engine::Texture with = renderer.Snapshot();
        // QORV_SCREENSHOT_DIR keeps each screen read, for looking at.
        if (const char* dir = std::getenv("QORV_SCREENSHOT_DIR"); dir && *dir) {
            std::string file = screen;
            for (char& c : file)
                if (c == '/' || c == ' ') c = '-';
            platform::PngWriter::Write(with, std::string(dir) + "/" + file + ".png");
        }
        std::vector<float> alphas;
        for (engine::Text* t : texts) {
            alphas.push_back(t->color.a);
            t->color.a = 0;
        }
        renderer.Render();
        const engine::Texture without = renderer.Snapshot();
        for (size_t i = 0; i < texts.size(); ++i) texts[i]->color.a = alphas[i];
        ++screensRead;

        std::vector<Finding> findings;
        const float sx = kShotWidth / engine::Screen::width, sy = kShotHeight / engine::Screen::height;
        for (engine::Text* t : texts) {
            engine::Vector3 c[4];
            t->GetRectTransform()->GetWorldCorners(c);
            const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
            const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
            const std::string path = screen + ": " + PathOf(t->GetObject());
            const bool masked = t->GetComponentInParent<engine::Mask>() != nullptr;
            const float slack = 1.0f;
            // A text wholly off the screen is parked there (a panel that slides in), not cut.
            const bool parked = x1 < 0 || y1 < 0 || x0 > engine::Screen::width || y0 > engine::Screen::height;
            if (parked) continue;
            if (!masked && (x0 < -slack || y0 < -slack || x1 > engine::Screen::width + slack ||
                            y1 > engine::Screen::height + slack))
                findings.push_back({t->text, path, "its rectangle leaves the screen"});
            // A text under a pop-up's backdrop or the side menu is not for reading now: whatever takes
            // the taps at its centre must be the text, what holds it, or nothing.
            const engine::Vector2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
            auto hits = engine::EventSystem::Current()->RaycastAll(centre);
            if (!hits.empty()) {
                const engine::Object* top = hits.front().gameObject;
                if (top != t->GetObject() && !t->GetObject()->IsChildOf(top) && !top->IsChildOf(t->GetObject())) continue;
            }
            // Contrast at the glyphs' pixels, against the picture behind them.
            std::vector<float> ratios;
            const int px0 = std::max(0, static_cast<int>(x0 * sx)), px1 = std::min(kShotWidth, static_cast<int>(x1 * sx) + 1);
            const int py0 = std::max(0, static_cast<int>(kShotHeight - y1 * sy));
            const int py1 = std::min(kShotHeight, static_cast<int>(kShotHeight - y0 * sy) + 1);
            for (int y = py0; y < py1; ++y)
                for (int x = px0; x < px1; ++x) {
                    const engine::Color a = Pixel(with, x, y), b = Pixel(without, x, y);
                    if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.15f) continue;
                    ratios.push_back(theme::Contrast(theme::Over(t->color, b), b));
                }
            if (ratios.empty()) continue;  // nothing of it shows: covered, clear or off the picture
            ++textsRead;
            // The faintest tenth of the glyph pixels, so one stray edge pixel decides nothing.
            std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 10), ratios.end());
            const float ratio = ratios[ratios.size() / 10];
            if (ratio < kMinContrast) {
                std::ostringstream why;
                why << "contrast " << ratio << ":1";
                findings.push_back({t->text, path, why.str()});
            }
        }
        return findings;
    }

    // A screen still opening (a backdrop fading in, a reply filling it) is read again once it
    // has had time to come to rest; what stays wrong then is what a person sees.
    std::vector<Finding> ReadAtRest(const std::string& screen) {
        std::vector<Finding> findings = Read(screen);
        if (findings.empty()) return findings;
        Settle(2.0);
        --screensRead;
        return Read(screen);
    }

    static std::string Describe(const std::vector<Finding>& findings) {
        std::string out;
        for (const Finding& f : findings) out += "\n  \"" + f.text + "\" at " + f.path + ": " + f.problem;
        return out;
    }

    test::Harness h;
    std::unique_ptr<backend::BackendServer> server;
    int screensRead = 0, textsRead = 0;
};

TEST_F(ScreenLegibility, TheLandingReadsClearly) {
    Start();
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::LoginScene); })) << "the landing did not show";
    Settle(2.0);
    auto findings = Read("landing");
    EXPECT_TRUE(findings.empty()) << Describe(findings);
    EXPECT_GE(textsRead, 2) << "the landing's two buttons were read";
}

TEST_F(ScreenLegibility, HomeAndTheSideMenuReadClearly) {
    ASSERT_NO_FATAL_FAILURE(ReachHome());
    std::vector<Finding> all = Read("home");
    EXPECT_GE(textsRead, 10) << "home's texts were read";

    TopPanel* bar = engine::Object::FindObjectOfType<TopPanel>(true);
    ASSERT_NE(bar, nullptr);
    bar->HomeButtonAnimation();
    Settle(1.5);
    std::vector<Finding> menu = Read("side menu");
    all.insert(all.end(), menu.begin(), menu.end());
    EXPECT_TRUE(all.empty()) << Describe(all);
    EXPECT_EQ(screensRead, 2);
}

// The registered views are read as sub-screens over home, in shards that run side by side.
constexpr int kSubScreenShards = 4;

class SubScreenLegibility : public ScreenLegibility, public ::testing::WithParamInterface<int> {};

TEST_P(SubScreenLegibility, EverySubScreenOverHomeReadsClearly) {
    ASSERT_NO_FATAL_FAILURE(ReachHome());
    std::vector<std::string> mainScreens;
    for (int i = 0; i < kSceneTypeCount; ++i)
        if (auto screen = SceneHandler::MainScreenOf(static_cast<SceneType>(i)))
            mainScreens.push_back(std::string(SceneHandler::kViewsFolder) + screen->name);
    std::vector<std::string> views;
    for (const std::string& path : h.Engine().GetResources().PrefabPaths())
        if (path.rfind(SceneHandler::kViewsFolder, 0) == 0 &&
            std::find(mainScreens.begin(), mainScreens.end(), path) == mainScreens.end())
            views.push_back(path);
    std::sort(views.begin(), views.end());
    ASSERT_GE(views.size(), static_cast<size_t>(kSubScreenShards)) << "every shard has views to read";

    std::vector<Finding> all;
    int opened = 0;
    for (size_t i = static_cast<size_t>(GetParam()); i < views.size(); i += kSubScreenShards) {
        UIManager* ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
        if (!ui->CreateSubScreen(views[i], 0, std::nullopt, false)) continue;
        ++opened;
        Settle(1.5);
        std::vector<Finding> more = ReadAtRest(views[i]);
        all.insert(all.end(), more.begin(), more.end());
        ui->DismissAllSubviews();
        Settle(1.0);
    }
    EXPECT_TRUE(all.empty()) << Describe(all);
    EXPECT_GE(opened, 1) << "a view of this shard opened as a sub-screen";
}

INSTANTIATE_TEST_SUITE_P(Shards, SubScreenLegibility, ::testing::Range(0, kSubScreenShards));

TEST_F(ScreenLegibility, EveryOtherMainScreenReadsClearly) {
    ASSERT_NO_FATAL_FAILURE(ReachHome());
    std::vector<Finding> all;
    for (int i = 0; i < kSceneTypeCount; ++i) {
        const auto scene = static_cast<SceneType>(i);
        auto screen = SceneHandler::MainScreenOf(scene);
        if (!screen || scene == SceneType::HomeScene ||
            !h.Engine().GetResources().HasPrefab(std::string(SceneHandler::kViewsFolder) + screen->name))
            continue;
        GameManager::GetInstance()->sceneController->SwitchScene(scene);
        if (!Await([&] { return ActiveIs(scene); })) {
            ADD_FAILURE() << "scene " << i << " did not open";
            continue;
        }
        Settle(3.0);
        std::vector<Finding> more = ReadAtRest(screen->name);
        all.insert(all.end(), more.begin(), more.end());
    }
    EXPECT_TRUE(all.empty()) << Describe(all);
    EXPECT_GE(screensRead, 4) << "the album, store, trade and other main screens were read";
}

}  // namespace

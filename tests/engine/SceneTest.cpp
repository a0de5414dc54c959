#include <gtest/gtest.h>

#include <fstream>

#include "support/Harness.h"

using namespace engine;

namespace {

struct Marker : Behaviour {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Marker::destroyed = 0;
        auto& sm = SceneManager::Get();
        sm.RegisterScene(1, "Launch", [](Scene&) { Object::Create("LaunchRoot")->AddComponent<Marker>(); });
        sm.RegisterScene(2, "Home", [](Scene&) {
            Object* root = Object::Create("HomeRoot");
            Object::Create("Panel", root)->AddComponent<Marker>();
        });
    }
    test::Harness h;
};

TEST_F(SceneTest, SingleLoadDropsEverythingButPersistentObjects) {
    SceneManager& sm = SceneManager::Get();
    sm.LoadScene(1);
    Object* keep = Object::Create("Keeper");
    DontDestroyOnLoad(keep);
    Object* drop = Object::Create("Dropped");
    EXPECT_EQ(drop->GetScene(), sm.GetActiveScene());
    Ref<Object> dropRef(drop), keepRef(keep);
    sm.LoadScene(2);
    h.Frame();
    EXPECT_FALSE(dropRef);
    EXPECT_TRUE(keepRef);
    EXPECT_EQ(h.Find("LaunchRoot"), nullptr);
    EXPECT_NE(h.Find("HomeRoot/Panel"), nullptr);
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(sm.GetActiveScene()->BuildIndex(), 2);
    EXPECT_EQ(sm.GetActiveScene()->Name(), "Home");
    EXPECT_EQ(sm.LoadedScenes().size(), 1u);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
    SceneManager& sm = SceneManager::Get();
    sm.LoadScene(1);
    sm.LoadScene(2, LoadSceneMode::Additive);
    EXPECT_EQ(sm.GetActiveScene()->BuildIndex(), 1);
    EXPECT_EQ(sm.LoadedScenes().size(), 2u);
    EXPECT_NE(h.Find("LaunchRoot"), nullptr);
    EXPECT_NE(h.Find("HomeRoot"), nullptr);
    EXPECT_EQ(h.Find("HomeRoot")->GetScene(), sm.GetSceneByBuildIndex(2));
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager& sm = SceneManager::Get();
    sm.LoadScene(1);
    auto op = sm.LoadSceneAsync(2, LoadSceneMode::Additive);
    op->allowSceneActivation = false;
    int completed = 0;
    op->completed.Add([&](AsyncOperation&) { ++completed; });
    h.Step(1.0);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(h.Find("HomeRoot"), nullptr);
    op->allowSceneActivation = true;
    h.Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_NE(h.Find("HomeRoot"), nullptr);
}

TEST_F(SceneTest, AHeldLoadThatNobodyCanLetGoIsDropped) {
    SceneManager& sm = SceneManager::Get();
    sm.LoadScene(1);
    auto kept = sm.LoadSceneAsync(2, LoadSceneMode::Additive);
    kept->allowSceneActivation = false;
    sm.LoadSceneAsync(2, LoadSceneMode::Additive)->allowSceneActivation = false;
    h.Step(0.5);
    EXPECT_EQ(sm.PendingCount(), 1u) << "the load somebody holds waits, the other one is gone";
    kept.reset();
    h.Frame();
    EXPECT_EQ(sm.PendingCount(), 0u);
    EXPECT_EQ(h.Find("HomeRoot"), nullptr);
    // A load nobody holds that may activate still does.
    sm.LoadSceneAsync(2, LoadSceneMode::Additive);
    ASSERT_TRUE(h.RunUntil([&] { return h.Find("HomeRoot") != nullptr; }, 1.0));
    EXPECT_EQ(sm.PendingCount(), 0u);
}

TEST_F(SceneTest, RoutineAwaitsAnAsyncLoadAndUnload) {
    SceneManager& sm = SceneManager::Get();
    sm.LoadScene(1);
    struct Loader : Behaviour {};
    Object* o = Object::Create("loader");
    DontDestroyOnLoad(o);
    auto* host = o->AddComponent<Loader>();
    bool loaded = false, unloaded = false;
    auto r = [](bool& l, bool& u) -> Routine {
        co_await SceneManager::Get().LoadSceneAsync(2, LoadSceneMode::Additive);
        l = true;
        co_await SceneManager::Get().UnloadSceneAsync(2);
        u = true;
    };
    host->StartRoutine(r(loaded, unloaded));
    ASSERT_TRUE(h.RunUntil([&] { return unloaded; }, 1.0));
    EXPECT_TRUE(loaded);
    EXPECT_EQ(sm.GetSceneByBuildIndex(2), nullptr);
    EXPECT_EQ(h.Find("HomeRoot"), nullptr);
}

TEST_F(SceneTest, SceneEventsAndUnknownScenes) {
    SceneManager& sm = SceneManager::Get();
    std::vector<std::string> loaded;
    sm.sceneLoaded.Add([&](Scene* s, LoadSceneMode) { loaded.push_back(s->Name()); });
    sm.LoadScene(1);
    EXPECT_EQ(sm.LoadScene(99), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Launch"}));
    EXPECT_EQ(sm.GetActiveScene()->BuildIndex(), 1);
}

TEST_F(SceneTest, ResourcesLoadPrefabsAndTextFilesAndAsync) {
    Resources& res = Resources::Get();
    std::string dir = h.DataDir() + "/res";
    std::filesystem::create_directories(dir + "/Localization");
    std::ofstream(dir + "/Localization/English.json") << "{\"Language\":\"English\"}";
    res.SetRoot(dir);
    res.RegisterPrefab("Prefabs/Views/Popup", [](Object& root) { Object::Create("Body", &root); });

    auto text = res.Load<TextAsset>("Localization/English");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "{\"Language\":\"English\"}");
    EXPECT_EQ(text->name, "English");
    EXPECT_FALSE(res.Load<TextAsset>("Localization/Klingon"));
    EXPECT_FALSE(res.Load<TextAsset>("../outside"));
    EXPECT_FALSE(res.Load<Prefab>("Prefabs/Views/Missing"));

    auto prefab = res.Load<Prefab>("Prefabs/Views/Popup");
    ASSERT_TRUE(prefab);
    Object* popup = Instantiate(prefab);
    EXPECT_EQ(popup->Name(), "Popup(Clone)");
    EXPECT_NE(popup->Find("Body"), nullptr);

    auto req = res.LoadAsync<TextAsset>("Localization/English");
    EXPECT_FALSE(req->IsDone());
    h.Frame();
    EXPECT_TRUE(req->IsDone());
    ASSERT_TRUE(req->asset);
}

}  // namespace

namespace {
struct LoadsNext : engine::Behaviour {
    void OnEnable() override { engine::SceneManager::Get().LoadScene(2); }
};
}  // namespace

TEST_F(SceneTest, ALoadAskedForDuringABuildRunsAfterItInOrder) {
    SceneManager& sm = SceneManager::Get();
    sm.RegisterScene(3, "Intro", [](Scene&) { Object::Create("IntroRoot")->AddComponent<LoadsNext>(); });
    std::vector<std::string> changes;
    sm.activeSceneChanged.Add([&](Scene*, Scene* now) { changes.push_back(now->Name()); });
    sm.LoadScene(3);
    EXPECT_EQ(changes, (std::vector<std::string>{"Intro", "Home"}));
    EXPECT_EQ(sm.GetActiveScene()->Name(), "Home");
    h.Frame();
    EXPECT_EQ(h.Find("IntroRoot"), nullptr);
    EXPECT_NE(h.Find("HomeRoot"), nullptr);
}

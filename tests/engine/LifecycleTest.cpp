#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Harness.h"

using namespace engine;

namespace {

std::vector<std::string> gLog;

struct Probe : Behaviour {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { gLog.push_back(tag + ".Awake"); }
    void OnEnable() override { gLog.push_back(tag + ".OnEnable"); }
    void Start() override { gLog.push_back(tag + ".Start"); }
    void Update() override { gLog.push_back(tag + ".Update"); }
    void LateUpdate() override { gLog.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { gLog.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gLog.push_back(tag + ".OnDestroy"); }
};

// Spawns a probe on a new object from its first Update.
struct Spawner : Behaviour {
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        gLog.push_back("spawn");
        Object::Create("child")->AddComponent<Probe>("c");
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    test::Harness h;
};

TEST_F(LifecycleTest, OrderFromCreationToDestruction) {
    Object* o = Object::Create("o");
    o->AddComponent<Probe>();
    EXPECT_EQ(gLog, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    h.Frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
    gLog.clear();
    o->SetActive(false);
    h.Frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"p.OnDisable"}));
    gLog.clear();
    o->SetActive(true);
    Destroy(o);
    h.Frame();
    // Marked objects get no Update; teardown runs at the end of the frame.
    EXPECT_EQ(gLog, (std::vector<std::string>{"p.OnEnable", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    Object* o = Object::Create("o");
    o->SetActive(false);
    auto* p = o->AddComponent<Probe>();
    h.Frame();
    EXPECT_TRUE(gLog.empty());
    o->SetActive(true);
    h.Frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
    EXPECT_TRUE(p->HasStarted());
}

TEST_F(LifecycleTest, DisabledBehaviourGetsStartOnlyOnceEnabled) {
    Object* o = Object::Create("o");
    auto* p = o->AddComponent<Probe>();
    p->SetEnabled(false);
    gLog.clear();
    h.Frame();
    EXPECT_TRUE(gLog.empty());
    p->SetEnabled(true);
    h.Frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    Object::Create("s")->AddComponent<Spawner>();
    h.Frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"spawn", "c.Awake", "c.OnEnable"}));
    gLog.clear();
    h.Frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenButNotSelfInactiveOnes) {
    Object* root = Object::Create("root");
    Object* a = Object::Create("a", root);
    Object* b = Object::Create("b", root);
    a->AddComponent<Probe>("a");
    b->AddComponent<Probe>("b");
    b->SetActive(false);
    gLog.clear();
    root->SetActive(false);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.OnDisable"}));
    EXPECT_FALSE(a->ActiveInHierarchy());
    EXPECT_TRUE(a->ActiveSelf());
    gLog.clear();
    root->SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.OnEnable"}));
    EXPECT_FALSE(b->ActiveInHierarchy());
}

TEST_F(LifecycleTest, DestroyedRefReadsEmptyEvenWhenMemoryIsReused) {
    Object* o = Object::Create("o");
    auto* p = o->AddComponent<Probe>();
    Ref<Object> ro(o);
    Ref<Probe> rp(p);
    Destroy(o);
    EXPECT_TRUE(ro);  // still there until the end of the frame
    h.Frame();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rp);
    EXPECT_EQ(rp.Get(), nullptr);
    // New objects may take the same slots and addresses; old handles stay empty.
    for (int i = 0; i < 100; ++i) Object::Create("n")->AddComponent<Probe>();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rp);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    Object* o = Object::Create("o");
    auto* p = o->AddComponent<Probe>();
    Ref<Probe> rp(p);
    Destroy(p);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    h.Frame();
    EXPECT_FALSE(rp);
    EXPECT_EQ(o->Components().size(), 0u);
    EXPECT_NE(h.Find("o"), nullptr);
}

// Removes another probe during Update: the removed one is skipped in the same frame.
struct Remover : Behaviour {
    Ref<Behaviour> victim;
    void Update() override {
        gLog.push_back("remover");
        if (victim) victim->SetEnabled(false);
    }
};

TEST_F(LifecycleTest, RemovedDuringPhaseIsSkippedAddedRunsNextFrame) {
    Object* o = Object::Create("o");
    auto* r = o->AddComponent<Remover>();
    auto* v = Object::Create("v")->AddComponent<Probe>("v");
    r->victim = v;
    h.Frame();
    // The remover ran first and disabled the victim before its Update.
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "v.Update"), 0);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "v.Start"), 1);
    gLog.clear();
    r->victim.Reset();
    v->SetEnabled(true);
    h.Frame();
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "v.Update"), 1);
}

TEST_F(LifecycleTest, PrefabFieldsAreSetBeforeAwake) {
    struct Bound : Behaviour {
        std::string label;
        std::string seenInAwake;
        void Awake() override { seenInAwake = label; }
    };
    Prefab prefab{"Prefabs/Test", "Test", [](Object& root) {
                      auto* b = root.AddComponent<Bound>();
                      b->label = "set by builder";
                      Object::Create("Child", &root);
                  }};
    Object* o = Instantiate(prefab);
    EXPECT_EQ(o->Name(), "Test(Clone)");
    ASSERT_NE(o->Find("Child"), nullptr);
    EXPECT_EQ(o->GetComponent<Bound>()->seenInAwake, "set by builder");
}

TEST_F(LifecycleTest, FindByTypeNameAndPath) {
    Object* root = Object::Create("Canvas");
    Object* panel = Object::Create("Panel", root);
    Object* button = Object::Create("Button", panel);
    button->AddComponent<Probe>();
    EXPECT_EQ(root->Find("Panel/Button"), button);
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(Object::FindObjectByName("Button"), button);
    EXPECT_EQ(Object::FindObjectByName("Canvas/Panel/Button"), button);
    EXPECT_EQ(Object::FindObjectOfType<Probe>(), button->GetComponent<Probe>());
    panel->SetActive(false);
    EXPECT_EQ(Object::FindObjectByName("Button"), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(Object::FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(button->Path(), "Canvas/Panel/Button");
}

TEST_F(LifecycleTest, SiblingOrderAndReparenting) {
    Object* root = Object::Create("root");
    Object* a = Object::Create("a", root);
    Object* b = Object::Create("b", root);
    Object* c = Object::Create("c", root);
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), a);
    b->SetSiblingIndex(0);
    EXPECT_EQ(b->GetSiblingIndex(), 0);
    Object* other = Object::Create("other");
    other->SetActive(false);
    a->AddComponent<Probe>("a");
    gLog.clear();
    a->SetParent(other);
    EXPECT_EQ(a->Parent(), other);
    EXPECT_EQ(root->ChildCount(), 2u);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.OnDisable"}));
    // A parent cannot move under its own child.
    other->SetParent(a);
    EXPECT_EQ(other->Parent(), nullptr);
}

TEST_F(LifecycleTest, MessagesByNameReachRegisteredComponents) {
    struct Receiver : Behaviour {
        int got = 0;
        void Awake() override {
            RegisterMessage("Add", [this](const std::any& a) { got += std::any_cast<int>(a); });
        }
    };
    Object* o = Object::Create("o");
    auto* r1 = o->AddComponent<Receiver>();
    auto* r2 = o->AddComponent<Receiver>();
    EXPECT_TRUE(o->SendMessage("Add", 2));
    EXPECT_FALSE(o->SendMessage("Missing"));
    EXPECT_EQ(r1->got, 2);
    EXPECT_EQ(r2->got, 2);
}

TEST_F(LifecycleTest, ApplicationPauseAndQuit) {
    struct Pausable : Behaviour {
        std::vector<bool> pauses;
        bool quit = false;
        void OnApplicationPause(bool p) override { pauses.push_back(p); }
        void OnApplicationQuit() override { quit = true; }
    };
    auto* p = Object::Create("o")->AddComponent<Pausable>();
    std::vector<bool> events;
    Application::PauseChanged().Add([&](bool v) { events.push_back(v); });
    Application::SetPaused(true);
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(p->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    Application::Quit();
    EXPECT_TRUE(p->quit);
    EXPECT_TRUE(Application::IsQuitRequested());
}

}  // namespace

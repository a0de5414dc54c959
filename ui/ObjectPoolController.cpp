/*
 * Parks objects by key for reuse. AddEntry opens a pool, Dequeue hands out a parked object or a
 * new copy, and Enqueue takes it back, using the key that CreateInstance wrote on it. The pools
 * live in state shared by the static methods; the component itself serves as the parent of parked
 * objects.
 */
#include "ui/ObjectPoolController.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/PerEngine.h"

namespace {
// The pools belong to one engine run: a new engine (a new test) starts empty.
struct PoolState {
    PoolState() = default;
    explicit PoolState(engine::Engine&) {}
    std::map<std::string, PoolData> pools;
    engine::Ref<ObjectPoolController> instance;
};
PoolState& State() {
    if (PoolState* state = engine::PerEngine<PoolState>::Get()) return *state;
    static PoolState detached;  // no engine: nothing can be parked anyway
    return detached;
}
}  // namespace

std::map<std::string, PoolData>& ObjectPoolController::Pools() { return State().pools; }

ObjectPoolController* ObjectPoolController::Instance() {
    PoolState& s = State();
    if (ObjectPoolController* c = s.instance.Get(); c && !c->IsDestroying()) return c;
    engine::Object* holder = engine::Object::Create("ObjectPoolController");
    engine::DontDestroyOnLoad(holder);
    // Awake records the new component in the state, so it is not stored here.
    return holder->AddComponent<ObjectPoolController>();
}

void ObjectPoolController::Awake() {
    PoolState& s = State();
    if (ObjectPoolController* c = s.instance.Get(); c && c != this && !c->IsDestroying()) {
        // Destroys the extra component, not its object. OnDestroy then leaves the registered
        // instance alone, because it compares with this before resetting.
        engine::Destroy(this);
        return;
    }
    s.instance = this;
}

void ObjectPoolController::OnDestroy() {
    PoolState& s = State();
    if (s.instance.Get() == this) s.instance.Reset();
}

bool ObjectPoolController::AddEntry(const std::string& key, std::shared_ptr<const engine::Prefab> templ, int prepopulate,
                                    int maxCount) {
    auto& pools = Pools();
    if (auto it = pools.find(key); it != pools.end()) {
        ++it->second.users;
        return false;
    }
    PoolData& data = pools[key];
    data.users = 1;
    data.template_ = std::move(templ);
    data.maxCount = maxCount;
    // maxCount must be set before this loop, as Enqueue reads it: prepopulate 5 with maxCount 3
    // makes five copies, parks three and destroys two.
    for (int i = 0; i < prepopulate; ++i) Enqueue(CreateInstance(key, data.template_));
    return true;
}

bool ObjectPoolController::HasEntry(const std::string& key) { return Pools().count(key) != 0; }

void ObjectPoolController::Enqueue(Poolable* sender) {
    // The isPooled test keeps an object handed in twice from being queued twice and later given to
    // two users.
    if (!sender || sender->isPooled || sender->IsDestroying()) return;
    auto& pools = Pools();
    auto it = pools.find(sender->key);
    if (it == pools.end()) {
        // Its pool was cleared: nothing would ever hand it out again.
        engine::Destroy(sender->GetObject());
        return;
    }
    PoolData& data = it->second;
    // Forget parked objects that were destroyed by someone else.
    std::erase_if(data.pool, [](const engine::Ref<Poolable>& p) { return !p; });
    engine::Object* object = sender->GetObject();
    if (static_cast<int>(data.pool.size()) >= data.maxCount) {
        engine::Destroy(object);
        return;
    }
    data.pool.push_back(sender);
    sender->isPooled = true;
    object->SetParent(Instance()->GetObject(), false);
    object->SetActive(false);
}

// Gives out the longest parked object first and skips dead handles; an empty queue falls back to a
// new copy. A parked object comes back still inactive and under the controller, so the caller must
// move and activate it. Null means an unknown key or a copy that could not be made.
Poolable* ObjectPoolController::Dequeue(const std::string& key) {
    auto& pools = Pools();
    auto it = pools.find(key);
    if (it == pools.end()) return nullptr;
    PoolData& data = it->second;
    while (!data.pool.empty()) {
        Poolable* p = data.pool.front().Get();
        data.pool.pop_front();
        if (!p || p->IsDestroying()) continue;
        p->isPooled = false;
        return p;
    }
    return CreateInstance(key, data.template_);
}

// Destroys parked objects alone; one that is out is destroyed when it is handed to Enqueue while
// its key has no pool.
void ObjectPoolController::ClearEntry(const std::string& key) {
    auto& pools = Pools();
    auto it = pools.find(key);
    if (it == pools.end()) return;
    for (auto& p : it->second.pool)
        if (Poolable* item = p.Get()) engine::Destroy(item->GetObject());
    pools.erase(it);
}

void ObjectPoolController::ReleaseEntry(const std::string& key) {
    auto& pools = Pools();
    auto it = pools.find(key);
    if (it == pools.end()) return;
    // With two users the first release leaves 1 and keeps the pool; the second reaches 0 and
    // clears it.
    if (--it->second.users <= 0) ClearEntry(key);
}

Poolable* ObjectPoolController::CreateInstance(const std::string& key, const std::shared_ptr<const engine::Prefab>& templ) {
    if (!templ) return nullptr;
    engine::Object* object = engine::Instantiate(*templ, nullptr);
    if (!object) return nullptr;
    Poolable* p = object->GetComponent<Poolable>();
    if (!p) p = object->AddComponent<Poolable>();
    p->key = key;
    p->isPooled = false;
    return p;
}

// Dead handles stay queued until Enqueue or Dequeue drops them, so this can be less than the
// queue's length.
size_t ObjectPoolController::ParkedCount(const std::string& key) {
    auto& pools = Pools();
    auto it = pools.find(key);
    if (it == pools.end()) return 0;
    size_t n = 0;
    for (auto& p : it->second.pool)
        if (p) ++n;
    return n;
}

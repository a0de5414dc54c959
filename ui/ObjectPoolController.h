#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "ui/Poolable.h"

// One pool: what it copies, how many it parks, and the parked objects oldest first.
struct PoolData {
    std::shared_ptr<const engine::Prefab> template_;  // "template" in the screen resources
    int maxCount = 2147483647;
    std::deque<engine::Ref<Poolable>> pool;
    int users = 0;  // poolers registered under the key
};

// The app-wide keeper of parked objects, one queue per key. Parked objects are
// inactive children of the controller's object, which survives scene changes.
class ObjectPoolController : public engine::Behaviour {
public:
    static ObjectPoolController* Instance();

    // False when the key is taken (the first registration's settings stay; the
    // pool counts one more user).
    static bool AddEntry(const std::string& key, std::shared_ptr<const engine::Prefab> templ, int prepopulate,
                         int maxCount);
    static bool HasEntry(const std::string& key);
    static void Enqueue(Poolable* sender);
    static Poolable* Dequeue(const std::string& key);
    static void ClearEntry(const std::string& key);
    // A pooler that registered under the key is done with it: the pool is
    // cleared when no other pooler still uses it.
    static void ReleaseEntry(const std::string& key);
    static Poolable* CreateInstance(const std::string& key, const std::shared_ptr<const engine::Prefab>& templ);
    // Parked objects of a key (for tests and diagnostics).
    static size_t ParkedCount(const std::string& key);

    void Awake() override;
    void OnDestroy() override;

private:
    static std::map<std::string, PoolData>& Pools();
};

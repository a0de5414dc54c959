/*
 * Remembers which pooled object is out under which key, so asking again for a key gives the same
 * object until it is returned. DequeueByKey records the entry and EnqueueByKey drops it, and each
 * runs its callback while the object is outside the pool.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "ui/BasePooler.h"

// A pooler that maps a key (a list index, a name) to the object handed out for it.
template <class T>
class KeyedPooler : public BasePooler {
public:
    std::function<void(Poolable*, T)> willEnqueueForKey;
    std::function<void(Poolable*, T)> didDequeueForKey;
    std::map<T, engine::Ref<Poolable>> Collection;

    // Also true for a key recorded with a null object, so GetItem can still return null after
    // this.
    bool HasKey(const T& k) const { return Collection.count(k) != 0; }
    Poolable* GetItem(const T& k) const {
        auto it = Collection.find(k);
        return it == Collection.end() ? nullptr : it->second.Get();
    }
    template <class C>
    C* GetScript(const T& k) const {
        Poolable* p = GetItem(k);
        return p ? p->GetObject()->template GetComponent<C>() : nullptr;
    }

    void EnqueueByKey(const T& k) {
        auto it = Collection.find(k);
        if (it == Collection.end()) return;
        Poolable* item = it->second.Get();
        if (!item) {
            // Recorded while the pool gave nothing: forget the key quietly.
            Collection.erase(it);
            return;
        }
        if (willEnqueueForKey) willEnqueueForKey(item, k);
        Enqueue(item);
        // Erased by key because the callback may have changed Collection and invalidated the
        // iterator.
        Collection.erase(k);
    }

    Poolable* DequeueByKey(const T& k) {
        auto it = Collection.find(k);
        if (it != Collection.end()) return it->second.Get();
        Poolable* item = Dequeue();
        // Recorded before the callback, which can therefore look the key up. A null item is
        // recorded and passed on too.
        Collection[k] = item;
        if (didDequeueForKey) didDequeueForKey(item, k);
        return item;
    }
    template <class C>
    C* DequeueScriptByKey(const T& k) {
        Poolable* p = DequeueByKey(k);
        return p ? p->GetObject()->template GetComponent<C>() : nullptr;
    }

    void EnqueueAll() override {
        std::vector<T> keys;
        // The keys are copied first because EnqueueByKey erases from the map this loop walks.
        for (auto& [k, v] : Collection) keys.push_back(k);
        for (const T& k : keys) EnqueueByKey(k);
    }
};

class IntKeyedPooler : public KeyedPooler<int> {};
class StringKeyedPooler : public KeyedPooler<std::string> {};

/*
 * Makes pooled items reachable by the order they were taken in; an index holds only until an
 * earlier entry is removed.
 */
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "ui/BasePooler.h"

// A pooler that lists what it handed out in order.
class IndexedPooler : public BasePooler {
public:
    std::function<void(Poolable*, int)> willEnqueueAtIndex;
    std::function<void(Poolable*, int)> didDequeueAtIndex;
    std::vector<engine::Ref<Poolable>> Collection;

    Poolable* GetItem(int index) const;
    template <class T>
    T* GetScript(int index) const {
        // Null for an index out of range or an entry whose object is gone.
        Poolable* p = GetItem(index);
        return p ? p->GetObject()->GetComponent<T>() : nullptr;
    }
    void EnqueueByIndex(int index);

    void Enqueue(Poolable* item) override;
    Poolable* Dequeue() override;
    void EnqueueAll() override;
};

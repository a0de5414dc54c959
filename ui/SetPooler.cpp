/*
 * Keeps Collection in step with the base pooler: an item joins it when dequeued and leaves it when
 * enqueued.
 */
#include "ui/SetPooler.h"

#include <algorithm>

bool SetPooler::Contains(const Poolable* item) const {
    return item && std::any_of(Collection.begin(), Collection.end(), [&](const engine::Ref<Poolable>& r) { return r.Get() == item; });
}

void SetPooler::Enqueue(Poolable* item) {
    BasePooler::Enqueue(item);
    if (!item) return;
    std::erase_if(Collection, [&](const engine::Ref<Poolable>& r) { return r.Get() == item; });
}

Poolable* SetPooler::Dequeue() {
    Poolable* item = BasePooler::Dequeue();
    if (item && !Contains(item)) Collection.push_back(item);
    return item;
}

void SetPooler::EnqueueAll() {
    // Walks a copy, so a change to Collection during an enqueue cannot break the loop; the list is
    // then emptied in one go.
    auto items = Collection;
    for (auto& r : items)
        if (Poolable* p = r.Get()) BasePooler::Enqueue(p);
    Collection.clear();
}

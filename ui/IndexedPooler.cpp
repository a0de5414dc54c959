/*
 * Keeps an ordered list of the items in use on top of BasePooler. Dequeue appends to it, and
 * Enqueue removes the entry, which moves all later indices down by one.
 */
#include "ui/IndexedPooler.h"

#include <algorithm>

Poolable* IndexedPooler::GetItem(int index) const {
    if (index < 0 || index >= static_cast<int>(Collection.size())) return nullptr;
    return Collection[index].Get();
}

void IndexedPooler::EnqueueByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(Collection.size())) return;
    Enqueue(Collection[index].Get());
}

void IndexedPooler::Enqueue(Poolable* item) {
    BasePooler::Enqueue(item);
    auto it = std::find_if(Collection.begin(), Collection.end(), [&](const engine::Ref<Poolable>& r) { return r.Get() == item; });
    if (!item || it == Collection.end()) return;
    int index = static_cast<int>(it - Collection.begin());
    // Called before the erase, so index still refers to this item in Collection.
    if (willEnqueueAtIndex) willEnqueueAtIndex(item, index);
    Collection.erase(Collection.begin() + index);
}

Poolable* IndexedPooler::Dequeue() {
    Poolable* item = BasePooler::Dequeue();
    Collection.push_back(item);
    if (didDequeueAtIndex) didDequeueAtIndex(item, static_cast<int>(Collection.size()) - 1);
    return item;
}

void IndexedPooler::EnqueueAll() {
    // Goes from the back so that removals do not shift entries still to come. The size is checked
    // again because a callback may shorten the list.
    for (int i = static_cast<int>(Collection.size()) - 1; i >= 0; --i) {
        if (i < static_cast<int>(Collection.size())) Enqueue(Collection[i].Get());
    }
    // Entries whose objects died elsewhere cannot be given back; drop them.
    std::erase_if(Collection, [](const engine::Ref<Poolable>& r) { return !r; });
}

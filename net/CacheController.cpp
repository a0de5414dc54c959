/*
 * Keeps two parallel lists in step, where keys[i] names images[i], so code that changes one list
 * must change the other at the same index.
 */
#include "net/CacheController.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Scene.h"

void CacheController::Awake() { engine::DontDestroyOnLoad(GetObject()); }

void CacheController::Add(const std::string& key, Image image) {
    // A key already present keeps its old picture and its place in the order; replacing it takes a
    // Remove first.
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
    // With CacheCount 30, eviction starts at 31 entries, so steady adding levels off at 31. The
    // empty test matters for a negative CacheCount, where even zero entries pass the comparison
    // and there would be nothing to erase.
    if (static_cast<int>(keys.size()) > CacheCount && !keys.empty()) {
        keys.erase(keys.begin());
        images.erase(images.begin());
    }
    keys.push_back(key);
    images.push_back(std::move(image));
}

void CacheController::Remove(const std::string& key) {
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) return;
    // The picture goes first because erasing from keys invalidates the iterator that the index is
    // worked out from.
    images.erase(images.begin() + (it - keys.begin()));
    keys.erase(it);
}

CacheController::Image CacheController::ValueForKey(const std::string& key) const {
    auto it = std::find(keys.begin(), keys.end(), key);
    // A null result means the key is absent, or that a null picture was added under it.
    return it == keys.end() ? nullptr : images[static_cast<size_t>(it - keys.begin())];
}

void CacheController::ClearCache() {
    keys.clear();
    images.clear();
}

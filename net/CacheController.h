#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Texture.h"

// Pictures kept by key across scene changes, oldest first, up to about
// CacheCount of them. No feature fills it.
class CacheController : public engine::Behaviour {
public:
    using Image = std::shared_ptr<const engine::Sprite>;

    int CacheCount = 30;
    std::vector<std::string> keys;
    std::vector<Image> images;

    // Nothing when the key is there; past CacheCount entries the oldest goes first.
    void Add(const std::string& key, Image image);
    void Remove(const std::string& key);
    Image ValueForKey(const std::string& key) const;
    void ClearCache();

    void Awake() override;
};

#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

// Switches a panel's images to the special theme while enabled, and back.
class ThemeUIHandler : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> disableImages;
    std::vector<engine::Ref<engine::Image>> enableImages;
    std::vector<engine::Ref<engine::Image>> themereplaceImages;
    std::vector<engine::Ref<engine::Image>> vipImages;
    std::vector<engine::Ref<engine::Image>> disableVIPImages;
    std::shared_ptr<const engine::Sprite> replaceSprite;
    int max = 0;
    bool isVIPEnabled = false;

    void OnEnable() override;
    void OnDisable() override;
};

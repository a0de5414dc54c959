/*
 * Declares a component that follows the selected language by loading a different sprite for it, on
 * enable and after each language load.
 */
#pragma once

#include <string>
#include <vector>

#include "app/localization/LocalizationManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Image;
}

// Shows "UI/Icons/LocalizedImage/<key>_<language>" in each target.
class SpriteLocalizer : public engine::Behaviour, public ILocalizable {
public:
    static constexpr const char* kFolder = "UI/Icons/LocalizedImage/";

    // The engine draws sprites through image controls.
    std::vector<engine::Ref<engine::Image>> TargetSprite;
    // Starts with one empty key, so its length matches the single image SelfTarget puts in
    // TargetSprite.
    std::vector<std::string> TargetKeys{std::string()};
    bool SelfTarget = true;

    void Refresh() override;
    void Awake() override;
    void OnEnable() override { Refresh(); }
    // The manager keeps a plain pointer to this component, so it must be withdrawn here.
    void OnDestroy() override { LocalizationManager::Instance().UnSubscribe(this); }
};

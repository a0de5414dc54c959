#pragma once

#include <string>
#include <vector>

#include "app/localization/LocalizationManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Image;
}

// Shows, in each image control, the picture whose resource path is the text of its key.
class ImageLocalizer : public engine::Behaviour, public ILocalizable {
public:
    std::vector<engine::Ref<engine::Image>> TargetImage;
    std::vector<std::string> TargetKeys{std::string()};
    bool SelfTarget = true;

    void Refresh() override;
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override { LocalizationManager::Instance().UnSubscribe(this); }
};

#pragma once

#include <memory>

#include "account/profile/AvatarDataModel.h"
#include "engine/Handle.h"
#include "ui/TableViewCell.h"

namespace engine {
class Image;
class Toggle;
class ToggleGroup;
}  // namespace engine
class ProfilePicSelectionController;

// One avatar of the picker, a toggle in the picker's group.
class ProfilePicView : public TableViewCell {
public:
    engine::Ref<engine::Image> highLight;
    engine::Ref<engine::Image> avatarPic;
    engine::Ref<engine::Toggle> toggle;
    std::shared_ptr<AvatarDataModel> dataModel;
    int Index = 0;
    bool defaultPic = false;

    void OnLoad(std::shared_ptr<AvatarDataModel> choice, int row, engine::ToggleGroup* group,
                ProfilePicSelectionController* picker);
    // The preselected choice is switched on silently; any other is switched off.
    void OnEnableToggle();
    void OnTapAction(bool isOn);
    void SetHighlight(bool on);

private:
    engine::Ref<ProfilePicSelectionController> picker_;
};

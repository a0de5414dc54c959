/*
 * Binds one avatar choice to a reusable table cell and reports taps on it to the picker. OnLoad
 * fills the cell without telling the picker; OnEnableToggle then reports the preselected choice
 * through OnTapAction, the same path a user's tap takes. The defaultPic flag links the two, muting
 * the tap sound for that one report.
 */
#include "account/profile/ProfilePicView.h"

#include <utility>

#include "account/profile/ProfilePicSelectionController.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/TableView.h"

void ProfilePicView::OnLoad(std::shared_ptr<AvatarDataModel> choice, int row, engine::ToggleGroup* group,
                            ProfilePicSelectionController* picker) {
    picker_ = picker;
    dataModel = std::move(choice);
    Index = row;
    defaultPic = false;
    engine::Toggle* own = toggle.Get();
    if (own) {
        own->SetGroup(group);
        // Binding must not count as a choice, so the toggle is set without notifying; otherwise
        // filling a cell could itself select an avatar.
        own->SetIsOnWithoutNotify(dataModel && dataModel->isSelected);
    }
    engine::Image* picture = avatarPic.Get();
    // The placeholder goes in first, so a recycled cell does not show its former avatar while a
    // picture is fetched or when none is found.
    if (picture) picture->sprite = tableView ? tableView->placeHolder : nullptr;
    SetHighlight(dataModel && dataModel->isSelected);
    if (!dataModel || !picture) return;

    SharedRoot* root = RootAccess::Root();
    if (!root) return;
    if (!dataModel->IsFacebookPicture()) {
        const auto& images = AvatarImages::Of(*root);
        // With 12 built-in images the indexes 0 to 11 pass; 12 or -1 leaves the placeholder in
        // place.
        if (dataModel->index >= 0 && dataModel->index < static_cast<int>(images.size()))
            picture->sprite = images[static_cast<size_t>(dataModel->index)];
        return;
    }
    const std::string nickname =
        root->dataHandler && root->dataHandler->userDataModel ? root->dataHandler->userDataModel->nick_name : "";
    engine::Ref<ProfilePicView> self(this);
    // Kept to compare with dataModel when the picture arrives; sharing ownership keeps the address
    // from being reused for another choice meanwhile.
    std::shared_ptr<AvatarDataModel> shown = dataModel;
    root->GetProfilePic(dataModel->imageUrl, true, nickname, [self, shown](std::shared_ptr<engine::Sprite> sprite) {
        // The cell may be recycled for another choice by the time the picture is read.
        if (!self || !sprite || self->dataModel != shown) return;
        if (engine::Image* image = self->avatarPic.Get()) image->sprite = std::move(sprite);
    });
}

void ProfilePicView::OnEnableToggle() {
    engine::Toggle* own = toggle.Get();
    if (dataModel && dataModel->isSelected) {
        defaultPic = true;
        if (own) {
            // Already on from the binding: report the choice as a switch would.
            if (own->IsOn()) OnTapAction(true);
            else own->SetIsOn(true);
        }
        SetHighlight(true);
    } else {
        if (own) own->SetIsOnWithoutNotify(false);
        SetHighlight(false);
    }
}

void ProfilePicView::OnTapAction(bool isOn) {
    if (!isOn) return;
    if (!defaultPic)
        if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
    // The preselection is silent once; taps after it sound.
    defaultPic = false;
    if (ProfilePicSelectionController* picker = picker_.Get()) picker->OnSelectCell(this, nullptr, true);
}

void ProfilePicView::SetHighlight(bool on) {
    if (engine::Image* frame = highLight.Get()) frame->GetObject()->SetActive(on);
}

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/profile/AvatarDataModel.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/ISelectCell.h"

namespace engine {
class Button;
class ToggleGroup;
}  // namespace engine
class ProfilePicView;
class TableView;

// The avatar picker: the built-in avatars and, when a Facebook sign-in left it,
// the Facebook picture last. Save hands the choice to the opener and, where the
// account allows it, stores it as the user record's picture; cancel and the
// back key close it without a word to the opener.
class ProfilePicSelectionController : public engine::Behaviour, public ISelectCell {
public:
    static constexpr const char* kPrefab = "Prefabs/Login/ProfilePicView";
    static constexpr const char* kFacebookPictureKey = "FB_PROFILE_IMAGE_URL";

    std::vector<std::shared_ptr<AvatarDataModel>> profilePics;
    engine::Ref<TableView> tableView;
    engine::Ref<engine::Button> savebButton;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::ToggleGroup> toggleGroup;
    std::string currentSelectedPic;
    std::function<void(const std::string&)> OnSelectPic;

    void SetDefaultProfilePic(const std::string& picture, std::function<void(const std::string&)> callback);
    void ReloadTableView();
    void OnCancelButtonAction();
    void OnSaveButtonAction();
    void SaveProfilePic();

    void OnSelectCell(TableViewCell* selectedCell, const Card* card, bool isCellSelected) override;
    bool CanSelectCell(TableViewCell*) override { return true; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildList();
    // The cells the list shows now.
    std::vector<ProfilePicView*> ShownCells() const;
    void PlayTap();
};

/*
 * Lets the user pick a profile picture from the built-in avatars and, if one is saved on the
 * device, the Facebook picture. Enabling connects the table to the list of choices, and Start
 * builds that list and reloads the table. A tap changes just the selection held here. Saving hands
 * it to the caller's callback, writes it to the user's record and, depending on how the user
 * signed in, sends it to the backend.
 */
#include "account/profile/ProfilePicSelectionController.h"

#include <optional>
#include <string>
#include <utility>

#include "account/profile/ProfilePicView.h"
#include "account/signin/LaunchScreen.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ToggleGroup.h"
#include "model/AppConfig.h"
#include "model/account/UserDetailsForm.h"
#include "net/APIHandler.h"
#include "platform/Files.h"
#include "platform/PlayerPrefs.h"
#include "ui/TableView.h"

namespace {
// Whether the user is at a sign-up screen, whose own save does not carry the picture.
bool SignUpScreenExists() {
    const std::string path = LaunchScreen::kSignUpPanel;
    // Instantiated prefabs carry the prefab's name plus "(Clone)", so a path ending in "/Panel" is
    // looked up as "Panel(Clone)".
    return engine::Object::FindObjectByName(path.substr(path.rfind('/') + 1) + "(Clone)") != nullptr;
}

bool FacebookPictureSaved() {
    AppConfig* config = AppConfig::Instance();
    if (!config) return false;
    std::optional<std::string> path = platform::SafeJoin(config->ProfilePicsPath(), AvatarDataModel::kFacebookFileName);
    // No configuration or no usable path counts as no saved picture.
    return path && platform::Files::Exists(*path);
}
}  // namespace

void ProfilePicSelectionController::Start() {
    BuildList();
    ReloadTableView();
}

void ProfilePicSelectionController::BuildList() {
    profilePics.clear();
    AnalyticsManager::FirePage("AVATAR");
    const std::string base = AvatarImages::BaseAddress();
    if (SharedRoot* root = RootAccess::Root()) {
        const auto& images = AvatarImages::Of(*root);
        for (size_t i = 0; i < images.size(); ++i) {
            auto choice = std::make_shared<AvatarDataModel>();
            choice->imageUrl = base + "/" + (images[i] ? images[i]->name : std::string()) + ".jpg";
            choice->index = static_cast<int32_t>(i);
            profilePics.push_back(std::move(choice));
        }
    }
    if (FacebookPictureSaved()) {
        auto choice = std::make_shared<AvatarDataModel>();
        // This address has no ".jpg", so its last part is exactly the name that marks the Facebook
        // picture.
        choice->imageUrl = base + "/" + AvatarDataModel::kFacebookFileName;
        choice->fileName = AvatarDataModel::kFacebookFileName;
        profilePics.push_back(std::move(choice));
    }
    // A full address and a bare file name of the same picture select the same choice.
    const std::string wanted = AvatarImages::FileName(currentSelectedPic);
    for (auto& choice : profilePics)
        if (!wanted.empty() && AvatarImages::FileName(choice->imageUrl) == wanted) {
            choice->isSelected = true;
            break;
        }
}

// Stores the picture without marking a choice. The mark is made while the list is built, so call
// this before Start for the picture to appear selected.
void ProfilePicSelectionController::SetDefaultProfilePic(const std::string& picture,
                                                         std::function<void(const std::string&)> callback) {
    currentSelectedPic = picture;
    OnSelectPic = std::move(callback);
    ReloadTableView();
}

void ProfilePicSelectionController::ReloadTableView() {
    TableView* list = tableView.Get();
    if (!list) return;
    list->Reload();
    for (ProfilePicView* cell : ShownCells()) cell->OnEnableToggle();
}

std::vector<ProfilePicView*> ProfilePicSelectionController::ShownCells() const {
    std::vector<ProfilePicView*> cells;
    TableView* list = tableView.Get();
    engine::ScrollRect* scroll = list ? list->ScrollViewRect() : nullptr;
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return cells;
    engine::Object* o = content->GetObject();
    // Inactive children are skipped, so the result holds the cells now in use, not one for each
    // choice.
    for (size_t i = 0; i < o->ChildCount(); ++i)
        if (auto* cell = o->GetChild(i)->GetComponent<ProfilePicView>(); cell && cell->GetObject()->ActiveSelf())
            cells.push_back(cell);
    return cells;
}

void ProfilePicSelectionController::OnSelectCell(TableViewCell* selectedCell, const Card*, bool) {
    auto* tapped = dynamic_cast<ProfilePicView*>(selectedCell);
    if (!tapped || !tapped->dataModel) return;
    currentSelectedPic = tapped->dataModel->imageUrl;
    for (ProfilePicView* cell : ShownCells()) cell->SetHighlight(false);
    // Cells exist for part of the list at most, so the flags of all choices are cleared too;
    // otherwise an old choice could show as selected when scrolled into view.
    for (auto& choice : profilePics) choice->isSelected = false;
    tapped->dataModel->isSelected = true;
    tapped->SetHighlight(true);
}

void ProfilePicSelectionController::OnCancelButtonAction() {
    PlayTap();
    engine::Destroy(GetObject());
}

void ProfilePicSelectionController::OnSaveButtonAction() {
    PlayTap();
    // Without a callback nothing is saved and the view just closes. The callback gets the selected
    // address as it is, even for the Facebook picture.
    if (OnSelectPic) {
        OnSelectPic(currentSelectedPic);
        SaveProfilePic();
    }
    engine::Destroy(GetObject());
}

void ProfilePicSelectionController::SaveProfilePic() {
    SharedRoot* root = RootAccess::Root();
    DataHandler* data = root ? root->dataHandler.get() : nullptr;
    if (!data || !data->userDataModel) return;
    UserDetailsResponseModel& record = *data->userDataModel;
    const std::string previous = record.profile_picture;
    if (previous.empty() ? currentSelectedPic.empty() : previous == currentSelectedPic) return;

    std::string value = currentSelectedPic;
    if (value.find(AvatarDataModel::kFacebookFileName) != std::string::npos) {
        // The "fbpic" address stands for a file on this device, so the address stored in the
        // preferences goes into the record instead.
        value = platform::PlayerPrefs::GetString(kFacebookPictureKey);
        // Without the stored address there is no picture to give the account.
        if (value.empty()) return;
    }
    // Set before the request, so the new picture shows at once; a refusal puts the old one back.
    record.profile_picture = value;

    const std::string& source = record.source;
    // Email and guest accounts send from anywhere, social ones from the profile screen or while a
    // sign-up panel exists. In other cases the change stays in the local record.
    const bool sends = source == "Email" || source == "Guest" ||
                       (source == "Social" && (ShellRoot::CurrentScreen() == ScreenId::Profile || SignUpScreenExists()));
    API::APIHandler* api = root->apiHandler.Get();
    if (!sends || !api) return;
    const UserDetailsForm form = UserDetailsForm::AvatarChoice(value, source);
    // Captures the two strings and not this view, which the save button destroys right after the
    // call. The root and record are looked up again because they may have changed by then.
    api->UpdateUserDetails(form.Fields(), "", "", "", [previous, value](bool ok) {
        SharedRoot* root = RootAccess::Root();
        if (!root) return;
        // A refused picture is not the account's: the record shows the one it has.
        DataHandler* data = root->dataHandler.get();
        // Restores the old picture only if the record still holds the refused one; a newer choice
        // made in the meantime is kept.
        if (!ok && data && data->userDataModel && data->userDataModel->profile_picture == value)
            data->userDataModel->profile_picture = previous;
    });
}

void ProfilePicSelectionController::OnEnable() {
    TableView* list = tableView.Get();
    if (!list) return;
    // The table keeps these callbacks, so they hold the view by handle and report an empty list
    // once it is gone.
    engine::Ref<ProfilePicSelectionController> self(this);
    list->cellCountForTableView = [self](TableView*) { return self ? static_cast<int>(self->profilePics.size()) : 0; };
    list->willShowCellAtIndex = [self](TableView*, TableViewCell* cell, int index) {
        auto* view = dynamic_cast<ProfilePicView*>(cell);
        // The list can be rebuilt between the count and this call, so the index is checked again.
        if (!self || !view || index < 0 || index >= static_cast<int>(self->profilePics.size())) return;
        view->OnLoad(self->profilePics[static_cast<size_t>(index)], index, self->toggleGroup.Get(), self.Get());
    };
}

void ProfilePicSelectionController::OnDisable() {
    // Undoes what enabling connected; the next enable sets both again.
    if (TableView* list = tableView.Get()) {
        list->cellCountForTableView = nullptr;
        list->willShowCellAtIndex = nullptr;
    }
}

void ProfilePicSelectionController::PlayTap() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
}

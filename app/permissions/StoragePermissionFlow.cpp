/*
 * Leads the user from the storage-permission check to the start of the game.
 * CheckAndAskForPermission is the centre: the first step, the panels' buttons and the return from
 * the app settings all come back to it. It starts the game, sends a request or shows the settings
 * panel, and PermissionCallBack then handles the answer to a request. The flags decide whether
 * checking is allowed, which panel a refusal shows and whether a resume counts as a return from
 * the settings.
 */
#include "app/permissions/StoragePermissionFlow.h"

#include <charconv>

#include "app/permissions/AndroidPermission.h"
#include "app/permissions/AndroidPermissionManager.h"
#include "app/permissions/PermissionController.h"
#include "app/permissions/PermissionHelper.h"
#include "engine/Object.h"
#include "platform/Device.h"
#include "platform/services/Services.h"

void PermissionHelper::OnClickAccept() {
    GetObject()->SetActive(false);
    if (onPermissionDismiss) onPermissionDismiss();
}

// Each panel hides before it acts: the check may show this same panel again,
// and hiding afterwards would leave the intro with nothing to tap.
void PermissionDeniedAlert::OkButtonAction() {
    GetObject()->SetActive(false);
    if (StoragePermissionFlow* f = flow.Get()) f->CheckAndAskForPermission();
}

void PermissionDeniedAlert::SettingsButtonAction() {
    GetObject()->SetActive(false);
    if (StoragePermissionFlow* f = flow.Get()) f->GoToAppDetails();
}

// For "Android OS 10 / API-29 (build)" the text after the first dash is "29 (build)"; cutting at
// the space leaves "29" and the result is 29.
int StoragePermissionFlow::ApiLevel(const std::string& operatingSystem) {
    size_t first = operatingSystem.find('-');
    if (first == std::string::npos) return 0;
    size_t second = operatingSystem.find('-', first + 1);
    std::string part = operatingSystem.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    part = part.substr(0, part.find(' '));
    int level = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), level);
    // The whole part must be a number: "29x" gives 0, as does an empty part. A 0 is not above 32,
    // so the flow then goes on to check the permission.
    if (error != std::errc() || end != part.data() + part.size()) return 0;
    return level;
}

void StoragePermissionFlow::StartGame() {
    if (startGame) startGame();
}

void StoragePermissionFlow::ShowPanel(engine::Object* panel) {
    if (panel) {
        panel->SetActive(true);
        panel->SetAsLastSibling();
    }
}

void StoragePermissionFlow::Begin() {
    if (platform::Services::Android().CheckSelfPermission(kStoragePermission)) StartGame();
    else LoadPermissionPopUp();
}

void StoragePermissionFlow::LoadPermissionPopUp() {
    // Must be set before the check, which otherwise returns at once.
    canCheckForPermission = true;
    CheckAndAskForPermission();
    if (PermissionHelper* panel = permissionPanelCache.Get())
        panel->onPermissionDismiss = [self = engine::Ref<StoragePermissionFlow>(this)] {
            if (self) self->OnAcceptPermissionPopUp();
        };
}

void StoragePermissionFlow::CheckAndAskForPermission() {
    if (!canCheckForPermission || !AndroidPermissionManager::IsRuntimePermissionDevice()) return;
    // Level 33 and up starts without asking, and this must come before the permission check, since
    // a refusal there would lead to a request. Level 32 still goes through it.
    if (ApiLevel(platform::Device::Info().operatingSystem) > 32) {
        StartGame();
        return;
    }
    if (AndroidPermissionManager::CheckSelfPermission(AndroidPermission::WRITE_EXTERNAL_STORAGE)) {
        PermissionCallBack(true);
        return;
    }
    // This call also raises the stored count, so it belongs last, where a request is really about
    // to be made. False here means Android would not explain the request, and the user is sent to
    // the settings instead.
    if (AndroidPermissionManager::ShouldShowRequestPermissionRationale(AndroidPermission::WRITE_EXTERNAL_STORAGE)) {
        PermissionController::grantPermission(PermissionController::OPTIONS::WRITE_EXTERNAL_STORAGE);
        return;
    }
    ShowPanel(permissionSettingsAlertView.Get());
}

void StoragePermissionFlow::PermissionCallBack(bool granted) {
    if (granted) {
        StartGame();
        return;
    }
    // The first refusal shows the explanation panel; the flag then stays set, so a second refusal
    // shows the denied panel.
    if (!isPermissionAlertDisplayed) {
        isPermissionAlertDisplayed = true;
        if (PermissionHelper* panel = permissionPanelCache.Get()) ShowPanel(panel->GetObject());
        return;
    }
    ShowPanel(permissionDeniedAlertView.Get());
}

void StoragePermissionFlow::OnAcceptPermissionPopUp() {
    canCheckForPermission = true;
    CheckAndAskForPermission();
}

void StoragePermissionFlow::GoToAppDetails() {
    isGoneToAppDetails = true;
    platform::AndroidIntent intent;
    intent.action = "android.settings.APPLICATION_DETAILS_SETTINGS";
    // Android's settings page needs the package as a "package:" address to open on this app.
    intent.data = "package:" + platform::Device::Info().packageName;
    intent.category = "android.intent.category.DEFAULT";
    intent.flags = kNewTaskFlag;
    platform::Services::Android().StartActivity(intent);
}

void StoragePermissionFlow::OnApplicationPause(bool paused) {
    // Other resumes, such as the one after a system dialog, are ignored. The flag is cleared first
    // so that one visit to the settings gives one check.
    if (paused || !isGoneToAppDetails) return;
    isGoneToAppDetails = false;
    CheckAndAskForPermission();
}

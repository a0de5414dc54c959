#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

class PermissionHelper;

// The root object's side of the storage-permission flow: checks, asks, explains,
// offers the app settings and checks again on return, until the app may start.
class StoragePermissionFlow : public engine::Behaviour {
public:
    static constexpr const char* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr int kNewTaskFlag = 0x10000000;

    bool canCheckForPermission = false;
    bool isPermissionAlertDisplayed = false;
    bool isGoneToAppDetails = false;
    engine::Ref<PermissionHelper> permissionPanelCache;
    engine::Ref<engine::Object> permissionDeniedAlertView;
    engine::Ref<engine::Object> permissionSettingsAlertView;
    // Starts the game: the root object's initialization, then the launch scene.
    std::function<void()> startGame;

    // The intro's first step: start at once when granted, else ask.
    void Begin();
    void LoadPermissionPopUp();
    void CheckAndAskForPermission();
    void PermissionCallBack(bool granted);
    void OnAcceptPermissionPopUp();
    void GoToAppDetails();
    void OnApplicationPause(bool paused) override;

    // The API level in an OS text such as "Android OS 10 / API-29 (build)"; 0 when none.
    static int ApiLevel(const std::string& operatingSystem);

private:
    void StartGame();
    static void ShowPanel(engine::Object* panel);
};

#pragma once

#include <string>

#include "app/permissions/PermissionController.h"
#include "engine/Component.h"
#include "engine/Event.h"

// Takes the Android side's answer to a permission request. Its object is named
// "PermissionGranter", since the answer is sent to the object of that name.
class PermissionGranter : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "PermissionGranter";
    static constexpr const char* WRITE_EXTERNAL_STORAGE = "WRITE_EXTERNAL_STORAGE";
    static constexpr const char* PERMISSION_GRANTED = "PERMISSION_GRANTED";
    static constexpr const char* PERMISSION_DENIED = "PERMISSION_DENIED";

    // The same names and values as the controller's options.
    using AndroidPermission = PermissionController::OPTIONS;

    static engine::Event<bool>& PermissionRequestCallback();
    static inline bool initialized = false;

    void Awake() override;
    static void GrantPermission(const std::string& name);
    static void GrantPermission(AndroidPermission permission);
    void permissionRequestCallbackInternal(const std::string& message);
};

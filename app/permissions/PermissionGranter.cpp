/*
 * Sends a permission request to Android and turns the text that comes back into a bool event. The
 * answer is sent as a message to the object named kObjectName, whose handler is registered in
 * Awake, and from there raised to the subscribers.
 */
#include "app/permissions/PermissionGranter.h"

#include "app/permissions/PermissionController.h"
#include "engine/Object.h"
#include "platform/services/Services.h"

engine::Event<bool>& PermissionGranter::PermissionRequestCallback() {
    // Built on first use, so subscribers may come before any granter is awake.
    static engine::Event<bool> callback;
    return callback;
}

void PermissionGranter::Awake() {
    if (GetObject()->Name() != kObjectName) GetObject()->SetName(kObjectName);
    RegisterMessage("permissionRequestCallbackInternal", [this](const std::any& arg) {
        if (const auto* message = std::any_cast<std::string>(&arg)) permissionRequestCallbackInternal(*message);
    });
}

void PermissionGranter::GrantPermission(const std::string& name) {
    initialized = true;
    // The app's support class answers by message to the object of that name.
    platform::Services::Android().RequestPermissionWithAnswer(
        {"android.permission." + name}, [](const std::string& answer) {
            // Looked up when the answer arrives; if no object has the name, the answer is dropped.
            if (engine::Object* granter = engine::Object::FindObjectByName(kObjectName))
                granter->SendMessage("permissionRequestCallbackInternal", answer);
        });
}

void PermissionGranter::GrantPermission(AndroidPermission permission) {
    GrantPermission(PermissionController::OptionName(static_cast<int>(permission)));
}

void PermissionGranter::permissionRequestCallbackInternal(const std::string& message) {
    // Only the exact text "PERMISSION_GRANTED" gives true; "PERMISSION_DENIED" or any other text
    // gives false.
    PermissionRequestCallback().Raise(message == PERMISSION_GRANTED);
}

/*
 * Passes permission checks and requests on to the platform's Android service. The one thing kept
 * here is a stored count of rationale checks, which settles the first answer without asking
 * Android.
 */
#include "app/permissions/AndroidPermissionManager.h"

#include <string>

#include "app/permissions/AndroidPermission.h"
#include "platform/PlayerPrefs.h"
#include "platform/services/Services.h"

bool AndroidPermissionManager::IsRuntimePermissionDevice() {
    return platform::Services::Android().IsRuntimePermissionDevice();
}

bool AndroidPermissionManager::CheckSelfPermission(const AndroidPermission& permission) {
    return platform::Services::Android().CheckSelfPermission(permission.permissionValue);
}

// Android also answers false before a permission was ever requested, so the first call must not
// rely on it. Each call counts, whatever the permission: the stored count goes from 0 to 1 and
// gives true, then from 1 to 2 and asks Android.
bool AndroidPermissionManager::ShouldShowRequestPermissionRationale(const AndroidPermission& permission) {
    int counter = PermissionCounter() + 1;
    SetPermissionCounter(counter);
    if (counter == 1) return true;
    return platform::Services::Android().ShouldShowRequestPermissionRationale(permission.permissionValue);
}

void AndroidPermissionManager::RequestPermissions(const std::vector<const AndroidPermission*>& permissions) {
    if (!IsRuntimePermissionDevice()) return;
    // The plugin takes the names as one text joined by ","; the sandbox takes the list.
    std::vector<std::string> names;
    for (const AndroidPermission* p : permissions)
        if (p) names.push_back(p->permissionValue);
    platform::Services::Android().RequestPermissions(names);
}

int AndroidPermissionManager::PermissionCounter() {
    // Reading also writes: a missing key is stored as 0.
    if (!platform::PlayerPrefs::HasKey(kCounterKey)) platform::PlayerPrefs::SetInt(kCounterKey, 0);
    return platform::PlayerPrefs::GetInt(kCounterKey, 0);
}

void AndroidPermissionManager::SetPermissionCounter(int value) { platform::PlayerPrefs::SetInt(kCounterKey, value); }

#pragma once

#include <vector>

class AndroidPermission;

// Run-time permissions over the platform's Android service.
class AndroidPermissionManager {
public:
    static constexpr const char* kCounterKey = "PermissionCounter";

    static bool IsRuntimePermissionDevice();
    static bool CheckSelfPermission(const AndroidPermission& permission);
    // The first check on an installation always allows a request; later ones ask Android.
    static bool ShouldShowRequestPermissionRationale(const AndroidPermission& permission);
    // One request for all, names joined by ","; the answer is left to the system dialog.
    static void RequestPermissions(const std::vector<const AndroidPermission*>& permissions);
    static int PermissionCounter();
    static void SetPermissionCounter(int value);
};

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// An activity to start from the current one.
struct AndroidIntent {
    std::string action;
    std::string data;  // the data URI
    std::string category;
    int flags = 0;
};

// Android's run-time permissions and the launch intent. Permission names are
// the full Android names ("android.permission.CAMERA").
class AndroidSystem {
public:
    virtual ~AndroidSystem() = default;

    // Run-time permissions exist on this device (Android 6 and later).
    virtual bool IsRuntimePermissionDevice() const = 0;
    virtual bool CheckSelfPermission(const std::string& permission) const = 0;
    virtual bool ShouldShowRequestPermissionRationale(const std::string& permission) const = 0;
    // Shows the system dialog; its answer is not reported back.
    virtual void RequestPermissions(const std::vector<std::string>& permissions) = 0;
    // The app's own request that answers "PERMISSION_GRANTED" or
    // "PERMISSION_DENIED" on the main thread.
    virtual void RequestPermissionWithAnswer(const std::vector<std::string>& permissions,
                                             std::function<void(const std::string& answer)> done) = 0;
    virtual void StartActivity(const AndroidIntent& intent) = 0;

    // The current activity's intent.
    virtual std::optional<std::string> GetIntentStringExtra(const std::string& key) const = 0;
    virtual void RemoveIntentExtra(const std::string& key) = 0;
};

}  // namespace platform

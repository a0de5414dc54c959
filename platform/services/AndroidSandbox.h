#pragma once

#include <map>
#include <string>

#include "platform/services/AndroidSystem.h"
#include "platform/services/CallLog.h"

namespace platform {

// A device whose permission table and intent tests set. On the desktop every
// permission is granted and the device has run-time permissions.
class AndroidSandbox : public AndroidSystem {
public:
    void SetRuntimePermissionDevice(bool runtime) { runtime_ = runtime; }
    void SetGranted(const std::string& permission, bool granted) { granted_[permission] = granted; }
    void SetRationale(const std::string& permission, bool show) { rationale_[permission] = show; }
    // What the user answers when a dialog asks for this permission (default: grant).
    void SetDialogAnswer(const std::string& permission, bool grant) { answers_[permission] = grant; }
    void SetIntentExtra(const std::string& key, const std::string& value) { extras_[key] = value; }
    const CallLog& Log() const { return log_; }

    bool IsRuntimePermissionDevice() const override { return runtime_; }
    bool CheckSelfPermission(const std::string& permission) const override;
    bool ShouldShowRequestPermissionRationale(const std::string& permission) const override;
    void RequestPermissions(const std::vector<std::string>& permissions) override;
    void RequestPermissionWithAnswer(const std::vector<std::string>& permissions,
                                     std::function<void(const std::string& answer)> done) override;
    // Recorded with the action, data, category and flags (in decimal) as its arguments.
    void StartActivity(const AndroidIntent& intent) override {
        log_.Record("StartActivity", {intent.action, intent.data, intent.category, std::to_string(intent.flags)});
    }
    std::optional<std::string> GetIntentStringExtra(const std::string& key) const override;
    void RemoveIntentExtra(const std::string& key) override;

private:
    bool AnswerDialog(const std::vector<std::string>& permissions);

    bool runtime_ = true;
    std::map<std::string, bool> granted_;
    std::map<std::string, bool> rationale_;
    std::map<std::string, bool> answers_;
    std::map<std::string, std::string> extras_;
    CallLog log_;
};

}  // namespace platform

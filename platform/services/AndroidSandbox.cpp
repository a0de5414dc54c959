/*
 * Simulates permissions and the launch intent from maps that hold only what was set. A missing
 * entry has a meaning of its own: the permission is granted, the dialog is accepted, but no
 * rationale is shown. Dialog answers are written back to the grant table, so later checks see
 * them.
 */
#include "platform/services/AndroidSandbox.h"

#include "platform/Worker.h"

namespace platform {

bool AndroidSandbox::CheckSelfPermission(const std::string& permission) const {
    auto it = granted_.find(permission);
    return it == granted_.end() || it->second;
}

bool AndroidSandbox::ShouldShowRequestPermissionRationale(const std::string& permission) const {
    auto it = rationale_.find(permission);
    return it != rationale_.end() && it->second;
}

// Goes through the whole list even after a refusal, so that each permission gets its entry; an
// empty list counts as granted.
bool AndroidSandbox::AnswerDialog(const std::vector<std::string>& permissions) {
    bool all = true;
    for (const auto& p : permissions) {
        auto it = answers_.find(p);
        bool grant = it == answers_.end() || it->second;
        granted_[p] = grant;
        all = all && grant;
    }
    return all;
}

void AndroidSandbox::RequestPermissions(const std::vector<std::string>& permissions) {
    log_.Record("RequestPermissions", permissions);
    if (runtime_) AnswerDialog(permissions);
}

void AndroidSandbox::RequestPermissionWithAnswer(const std::vector<std::string>& permissions,
                                                 std::function<void(const std::string& answer)> done) {
    log_.Record("RequestPermissionWithAnswer", permissions);
    // Without run-time permissions no dialog is simulated and the table alone decides: one entry
    // set to false makes the answer PERMISSION_DENIED.
    bool granted = !runtime_ || AnswerDialog(permissions);
    if (!runtime_)
        for (const auto& p : permissions) granted = granted && CheckSelfPermission(p);
    std::string answer = granted ? "PERMISSION_GRANTED" : "PERMISSION_DENIED";
    if (done) Worker::PostToMain([done, answer] { done(answer); });
}

std::optional<std::string> AndroidSandbox::GetIntentStringExtra(const std::string& key) const {
    auto it = extras_.find(key);
    if (it == extras_.end()) return std::nullopt;
    return it->second;
}

void AndroidSandbox::RemoveIntentExtra(const std::string& key) {
    log_.Record("RemoveIntentExtra", {key});
    extras_.erase(key);
}

}  // namespace platform

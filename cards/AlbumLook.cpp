/*
 * Forwards to the root object, looked up afresh on each call, so nothing is cached here. VipOn is
 * the exception and asks ShellRoot.
 */
#include "cards/AlbumLook.h"

#include <utility>

#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/TopPanel.h"

namespace albumlook {
bool IsSpecialLook() {
    SharedRoot* root = RootAccess::Root();
    return root && root->themeType == EThemeType::special;
}
void SetLook(const std::string& theme) {
    if (SharedRoot* root = RootAccess::Root()) root->SetThemeType(theme.empty() ? "1" : theme);
}
bool VipOn() { return ShellRoot::IsVIPEnabled(); }

engine::EventSubscription OnGroupToggle(std::function<void(bool)> listener) {
    SharedRoot* root = RootAccess::Root();
    // Without a root the listener is dropped and an empty subscription comes back.
    return root ? root->GroupToggleAction.Add(std::move(listener)) : engine::EventSubscription();
}

void RaiseGroupToggle(bool value) {
    SharedRoot* root = RootAccess::Root();
    if (root && !root->GroupToggleAction.Empty()) root->GroupToggleAction.Raise(value);
}

std::string TeamName(int32_t teamId) {
    SharedRoot* root = RootAccess::Root();
    return root ? root->GetTeamName(teamId) : std::string();
}

// Without a root done is never called, so a caller must not depend on it to finish its work.
void TeamIcon(int32_t teamId, std::function<void(std::shared_ptr<engine::Sprite>)> done) {
    if (SharedRoot* root = RootAccess::Root()) root->GetTeamIcon(std::to_string(teamId), std::move(done));
}
}  // namespace albumlook

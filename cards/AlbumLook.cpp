#include "cards/AlbumLook.h"

#include <utility>

#include "app/root/GameManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/TopPanel.h"

namespace albumlook {
bool IsSpecialLook() {
    GameManager* root = GameManager::GetInstance();
    return root && root->themeType == EThemeType::special;
}
void SetLook(const std::string& theme) {
    if (GameManager* root = GameManager::GetInstance()) root->SetThemeType(theme.empty() ? "1" : theme);
}
bool VipOn() { return ShellRoot::IsVIPEnabled(); }

engine::EventSubscription OnGroupToggle(std::function<void(bool)> listener) {
    GameManager* root = GameManager::GetInstance();
    return root ? root->GroupToggleAction.Add(std::move(listener)) : engine::EventSubscription();
}

void RaiseGroupToggle(bool value) {
    GameManager* root = GameManager::GetInstance();
    if (root && !root->GroupToggleAction.Empty()) root->GroupToggleAction.Raise(value);
}

std::string TeamName(int32_t teamId) {
    GameManager* root = GameManager::GetInstance();
    return root ? root->GetTeamName(teamId) : std::string();
}

void TeamIcon(int32_t teamId, std::function<void(std::shared_ptr<engine::Sprite>)> done) {
    if (GameManager* root = GameManager::GetInstance()) root->GetTeamIcon(std::to_string(teamId), std::move(done));
}
}  // namespace albumlook

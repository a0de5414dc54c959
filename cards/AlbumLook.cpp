#include "cards/AlbumLook.h"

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
}  // namespace albumlook

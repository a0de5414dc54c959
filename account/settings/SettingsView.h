#pragma once

#include <optional>
#include <vector>

#include "app/screens/VeltraBase.h"
#include "app/util/SpinnerHold.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/account/AccountRecords.h"
#include "model/account/UserRecords.h"

namespace engine {
class Button;
class Object;
struct Sprite;
class Text;
class Toggle;
}  // namespace engine
class TopPanel;
class SettingsTableView;

// The settings scene's main screen: the version line, the sound and push
// switches and the entries, with the guest's sign-up entry and without the
// change-password entry for social accounts.
class SettingsView : public VeltraBase {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/SettingsPanel";

    engine::Ref<SettingsTableView> settingsTableView;
    std::optional<UserDetailsResponseModel> userdetails;

    void Start() override;
    void OnAddSubView() override;
    void OnRemoveLastSubView() override;
};

// The list of the settings screen: its entries, the two switches, and the
// logout, account deletion and deactivation flows.
class SettingsTableView : public engine::Behaviour {
public:
    static constexpr const char* kDeleteDialogue = "Prefabs/Settings/DeleteUserAccontDialogue";
    static constexpr int kEntryCount = 15;

    std::shared_ptr<const engine::Sprite> left_onSprite, left_offSprite, right_onSprite, right_offSprite;
    // [0] the right ("off") half, [1] the left ("on") half.
    std::vector<engine::Ref<engine::Toggle>> notification_toggles;
    std::vector<engine::Ref<engine::Toggle>> sound_toggles;
    engine::Ref<engine::Object> guestUser;
    engine::Ref<engine::Object> changePasswordObject;
    engine::Ref<engine::Text> versionText;
    engine::Ref<TopPanel> topPanel;
    engine::Color blueColor{0, 0, 0, 1};
    std::optional<ReferralBonus> referralBonus;
    double referralMinPurchase = 0;

    void Start() override;
    void Initialize();
    void OnTapAction(int index);
    void OnSoundToggleAction(engine::Toggle* toggle);
    void OnNotificationToggleAction(engine::Toggle* toggle);
    // The local sign-out after the account was deleted or deactivated.
    static void LogoutUser(bool isDeactivating);

    void ShowLogoutConfirmation();
    void OpenDeleteDialogue();
    void DeleteAccountProceed(engine::Object* dialogueBox);
    void ShowDeactivateConfirmation();

private:
    enum class Removal { Delete, Deactivate };
    void SendRemoval(Removal kind, engine::Object* dialogueBox);
    void ShowSwitch(const std::vector<engine::Ref<engine::Toggle>>& halves, bool on);
    void FireSettings();
    void StartSpinner();
    void StopSpinner();
    engine::Object* OpenOnTopBar(const char* path);

    bool removalInFlight_ = false;
    SpinnerHold spinner_;  // the screen's own wait; goes with the screen
};

// The deletion dialogue: the proceed button works only while the check box is on.
class DeleteUserAccountDialogue : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> CheckBox;
    engine::Ref<engine::Button> ProceedButton;
    engine::Ref<engine::Text> ProceedButtonText;
    engine::Event<engine::Object*> OnProceed;

    void Start() override;
    void OnCheckBoxChanged();
    void Cancel();
    void Proceed();
};

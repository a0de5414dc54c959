/*
 * Builds the alerts and the tap sound for the social screens. Callers pass localization keys;
 * Information and Confirm turn them into an alert model, which Raise hands to the alert controller
 * of the UI manager.
 */
#include "account/social/SocialAlerts.h"

#include <memory>

#include "app/alerts/AlertModel.h"
#include "app/alerts/AlertViewController.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/UIManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/Extensions.h"
#include "platform/text/Text.h"

namespace socialalerts {
namespace {
void Raise(std::shared_ptr<AlertModel> model) {
    UIManager* ui = UIManager::Instance();
    // Without a UI manager or controller the alert is dropped, and a confirmation's action then
    // does not run.
    if (ui && ui->alertViewController) ui->alertViewController->CreateAlert(std::move(model));
}
}  // namespace

// The translation is upper-cased, not the key, so the lookup uses the key exactly as given.
std::string Upper(const std::string& key) { return platform::Text::ToUpper(LocalizationManager::Instance().GetText(key)); }

void PlayTap() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
}

bool RegisteredOrWarn() {
    if (ShellRoot::IsRegisteredUser()) return true;
    ShellRoot::CreateOnboardingAlert(Upper("Warning"), StringExtensions::EndSentence(Upper("OnlyRegisteredUsers")), false);
    return false;
}

void Information(const std::string& titleKey, const std::string& text) {
    auto model = std::make_shared<AlertModel>();
    model->alertType = AlertType::Information;
    model->title = Upper(titleKey);
    // Ready text is used as it is, which lets Followed add a nickname without changing its case.
    model->description = text;
    model->buttonTitles = {Upper("Ok")};
    model->buttonTapped = [](bool) {};
    Raise(std::move(model));
}

void Confirm(const std::string& titleKey, const std::string& textKey, const std::string& cancelKey,
             std::function<void()> confirmed) {
    auto model = std::make_shared<AlertModel>();
    model->alertType = AlertType::Confirmation;
    model->title = Upper(titleKey);
    model->description = LocalizationManager::Instance().GetText(textKey);
    model->buttonTitles = {Upper(cancelKey), Upper("Ok")};
    // The action moves into the handler and lives as long as the alert model; cancelling or an
    // empty action does nothing.
    model->buttonTapped = [confirmed = std::move(confirmed)](bool ok) {
        if (ok && confirmed) confirmed();
    };
    Raise(std::move(model));
}

void Followed(const std::string& nickName) {
    Information("Follow", LocalizationManager::Instance().GetText("YouHaveSuccessfullyFollowed") + " " + nickName);
}

}  // namespace socialalerts

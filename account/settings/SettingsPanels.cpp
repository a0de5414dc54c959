/*
 * Runs the change-password and promo-code panels: every frame the placeholders and the error line
 * follow the fields, and a button tap checks the input locally before the API handler is called.
 * Start has to run before Update, because it saves the placeholder texts that Update clears and
 * puts back. A request sets inFlight_, takes a spinner and captures a handle to its panel; the
 * callback releases the spinner first and touches the panel only if it still exists. Success
 * destroys the panel, while failure leaves it open for another try.
 */
#include "account/settings/SettingsPanels.h"

#include "account/signin/LoginValidation.h"
#include "app/alerts/AlertViewController.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/UIManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/SpinnerHold.h"
#include "engine/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "model/account/LoginRecords.h"
#include "net/APIHandler.h"
#include "platform/text/Text.h"

namespace {

std::string Localized(const std::string& key) { return LocalizationManager::Instance().GetText(key); }

void PlayTap() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
}

std::string Typed(const engine::Ref<engine::InputField>& field) { return field ? field->GetText() : std::string(); }

// The caller keeps the returned hold and releases it when the answer arrives. Without a scene
// handler the hold is taken on a null canvas.
SpinnerHold TakeSpinner() {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    return SpinnerHold::Take(handler ? handler->topCanvas.Get() : nullptr);
}

// Placeholder cleared while the field is edited, back when it is left empty; true while it is edited.
bool Follow(engine::InputField* field, engine::Text* placeholder, const std::string& text) {
    // A field without a placeholder counts as not being edited, so the callers treat it as left
    // even while it has focus.
    if (!field || !placeholder) return false;
    if (field->IsFocused()) {
        placeholder->text.clear();
        return true;
    }
    // Text left in the field keeps the placeholder cleared; only an empty field gets it back.
    if (field->GetText().empty()) placeholder->text = text;
    return false;
}

}  // namespace

void ChangePasswordView::Start() {
    if (oldPasswordPlaceHolder) str_oldPassword = oldPasswordPlaceHolder->text;
    if (newPasswordPlaceHolder) str_newPassword = newPasswordPlaceHolder->text;
    if (confirmNewPasswordPlaceHolder) str_confirmNewPassword = confirmNewPasswordPlaceHolder->text;
    if (engine::Object* error = go_errorMessage.Get()) error->SetActive(false);
}

void ChangePasswordView::ShowError(const std::string& message) {
    engine::Object* error = go_errorMessage.Get();
    if (!error) return;
    if (auto* text = error->GetComponent<engine::Text>()) text->text = message;
    error->SetActive(true);
}

// The three fields share one error line and are visited in order, so the last failing one wins: if
// the old and the new password both fail after being left, the new one's message stays. A focused
// field first hides whatever was shown, then the two new-password fields are checked as they are
// typed. With no field focused nothing hides the line, so a warning from OnSaveAction stays up
// unless a failing field overwrites it.
void ChangePasswordView::Update() {
    auto validate = [this](const std::string& password) {
        if (!LoginValidation::ValidatePassword(password, errorMessage)) ShowError(errorMessage);
    };
    struct Entry {
        engine::InputField* field;
        engine::Text* placeholder;
        const std::string* text;
        bool checkedWhileTyping;  // the old password is checked only once left
    };
    const Entry checked[] = {{oldPassword.Get(), oldPasswordPlaceHolder.Get(), &str_oldPassword, false},
                             {newPassword.Get(), newPasswordPlaceHolder.Get(), &str_newPassword, true},
                             {confirmNewPassword.Get(), confirmNewPasswordPlaceHolder.Get(), &str_confirmNewPassword, true}};
    for (const Entry& e : checked) {
        if (!e.field) continue;
        if (Follow(e.field, e.placeholder, *e.text)) {
            if (engine::Object* error = go_errorMessage.Get()) error->SetActive(false);
            if (e.checkedWhileTyping) validate(e.field->GetText());
        } else if (e.field->GetText().empty()) {
            if (e.field == confirmNewPassword.Get()) return;
        } else {
            validate(e.field->GetText());
        }
    }
}

// Returns text ready to show, not a key. The checks run in the order the user fills the form: with
// the old password typed and the other two empty, the result is the "EnterTheNewPassword" text.
// The password rule comes before the comparison, so a new password that breaks the rule reports
// that even when the confirmation differs too.
std::string ChangePasswordView::SaveWarning(const std::string& oldText, const std::string& newText,
                                            const std::string& confirm) {
    if (oldText.empty()) return Localized("EnterTheOldPassword");
    if (newText.empty()) return Localized("EnterTheNewPassword");
    if (confirm.empty()) return Localized("ConfirmPassword");
    // The app's one password rule holds for a new password too, not only the ban on blanks.
    if (std::string message; !LoginValidation::ValidatePassword(newText, message)) return message;
    if (newText != confirm) return Localized("PasswordNotMatch");
    return "";
}

void ChangePasswordView::OnSaveAction() {
    PlayTap();
    const std::string oldText = Typed(oldPassword), newText = Typed(newPassword);
    // The form is checked before inFlight_, so a warning still appears while an earlier request is
    // out.
    if (std::string message = SaveWarning(oldText, newText, Typed(confirmNewPassword)); !message.empty()) {
        ShowError(message);
        return;
    }
    SharedRoot* root = RootAccess::Root();
    // A second tap while a request is out stops here, before another spinner is taken.
    if (!root || !root->apiHandler || inFlight_) return;
    inFlight_ = true;
    SpinnerHold spinner = TakeSpinner();
    engine::Ref<ChangePasswordView> self(this);
    root->apiHandler->UpdatePassword(API::UpdatePasswordModel{oldText, newText},
                                     [self, spinner](bool ok, const std::string& message) mutable {
                                         spinner.Release();
                                         // OnCancelAction can destroy the panel while the request
                                         // is out; the spinner is already released by then.
                                         if (!self) return;
                                         // Cleared before the result is looked at, so a refused
                                         // change can be saved again.
                                         self->inFlight_ = false;
                                         if (!ok) return;
                                         if (SharedRoot* root = RootAccess::Root()) root->OnPasswordChanged(message);
                                         engine::Destroy(self->GetObject());
                                     });
}

void ChangePasswordView::OnCancelAction() {
    PlayTap();
    engine::Destroy(GetObject());
}

void PromoCodeView::Start() {
    if (promoplaceHolderText) str_placeHolder = promoplaceHolderText->text;
    if (errorMessageText) errorMessageText->GetObject()->SetActive(false);
}

void PromoCodeView::Update() {
    // Giving the field focus is enough to hide the error, before anything is typed.
    if (Follow(promoCodeField.Get(), promoplaceHolderText.Get(), str_placeHolder) && errorMessageText)
        errorMessageText->GetObject()->SetActive(false);
}

void PromoCodeView::OnValueChange() {
    engine::InputField* field = promoCodeField.Get();
    if (!field) return;
    const std::string upper = platform::Text::ToUpper(field->GetText());
    // Written back only when it differs: "ab1" becomes "AB1", and if SetText raises the change
    // event again, the second pass finds equal text and stops.
    if (upper != field->GetText()) field->SetText(upper);
}

void PromoCodeView::OnRedeemAction() {
    PlayTap();
    const std::string code = Typed(promoCodeField);
    if (code.empty()) {
        if (engine::Text* error = errorMessageText.Get()) {
            error->text = Localized("PlzEnterPromoCodeToRedeem");
            error->GetObject()->SetActive(true);
        }
        return;
    }
    SharedRoot* root = RootAccess::Root();
    // One claim per tap: a second tap while it is out sends nothing.
    if (!root || !root->apiHandler || inFlight_) return;
    inFlight_ = true;
    // The nickname falls back to an empty string when the user data is not loaded, and the claim
    // is still sent.
    const std::string nickname =
        root->dataHandler && root->dataHandler->userDataModel ? root->dataHandler->userDataModel->nick_name : "";
    SpinnerHold spinner = TakeSpinner();
    engine::Ref<PromoCodeView> self(this);
    root->apiHandler->ClaimPromoCodeRewards(false, code, nickname, [self, spinner](bool ok, const std::string& message) mutable {
        spinner.Release();
        if (!self) return;
        self->inFlight_ = false;
        if (!ok) return;
        // The alert belongs to the UI manager, not to this panel, so it can stay up after the
        // panel is destroyed below.
        if (UIManager* ui = UIManager::Instance(); ui && ui->alertViewController)
            ui->alertViewController->CreateAlert(Localized("Information"), message, AlertType::Information,
                                                 {platform::Text::ToUpper(Localized("Ok"))}, nullptr);
        engine::Destroy(self->GetObject());
    });
}

void PromoCodeView::OnCancelAction() {
    PlayTap();
    engine::Destroy(GetObject());
}

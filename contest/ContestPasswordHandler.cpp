/*
 * Runs the passcode popup: each frame it settles the placeholder and the warning from the field's
 * focus, and a submit either raises the warning or sends one reservation. sending_ spans the
 * request and is cleared on every reply that finds the popup alive, before the result is looked
 * at. Callbacks hold an engine::Ref and test it, since the popup can be destroyed before they run.
 */
#include "contest/ContestPasswordHandler.h"
#include "app/util/SpinnerHold.h"

#include "contest/ContestFlow.h"
#include "contest/MultiContestCell.h"
#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"

void ContestPasswordHandler::Start() {
    // Update blanks the placeholder while the field has focus, so its text is saved here to be put
    // back later.
    if (engine::Text* placeholder = passcodePlaceHolderText.Get()) str_PlaceHolderTextForPasscodeField = placeholder->text;
    if (engine::Text* warning = warningText.Get()) warning->GetObject()->SetActive(false);
}

void ContestPasswordHandler::Update() {
    engine::InputField* field = passcodeInputField.Get();
    engine::Text* placeholder = passcodePlaceHolderText.Get();
    if (!field) return;
    if (field->IsFocused()) {
        if (placeholder) placeholder->text.clear();
        if (engine::Text* warning = warningText.Get()) {
            engine::Tweens::Kill(warning);
            warning->GetObject()->SetActive(false);
        }
        CancelInvoke("DisableWarningText");
    } else if (field->GetText().empty() && placeholder) {
        placeholder->text = str_PlaceHolderTextForPasscodeField;
    }
}

void ContestPasswordHandler::SubmitButtonAction() {
    contestflow::PlaySound(ESoundEffect::button_tap);
    if (sending_) return;
    const std::string passcode = passcodeInputField ? passcodeInputField->GetText() : std::string();
    if (passcode.empty()) {
        if (engine::Text* warning = warningText.Get()) {
            engine::Tweens::Kill(warning);
            // A finished fade leaves the alpha at 0, so the colour is made opaque again before the
            // warning is shown.
            warning->color = engine::Color(1, 1, 1, 1);
            warning->GetObject()->SetActive(true);
        }
        // A second empty tap restarts the 2 s; the first tap's timer would otherwise fade the
        // warning early.
        CancelInvoke("DisableWarningText");
        engine::Ref<ContestPasswordHandler> self(this);
        Invoke("DisableWarningText", kWarningSeconds, [self] {
            if (self) self->DisableWarningText();
        });
        return;
    }
    API::APIHandler* client = contestflow::Client();
    if (!client) return;
    // Set only once a client is known, so a tap without one can be repeated.
    sending_ = true;
    auto hold = SpinnerHold::Take();
    engine::Ref<ContestPasswordHandler> self(this);
    client->ReserveContest(false, seasonId, passcode, [self, hold](bool ok, const ContestReserverResponce&) mutable {
        // Released before the popup is tested, or a destroyed popup would keep the spinner held.
        hold.Release();
        ContestPasswordHandler* popup = self.Get();
        if (!popup) return;
        popup->sending_ = false;
        // A refusal keeps the popup open: the backend's message was shown.
        if (!ok) return;
        if (MultiContestCell* cell = popup->multiContestCell.Get()) {
            cell->isPasscodeVerified = true;
            cell->JoinContest();
        }
        popup->Close();
    });
}

void ContestPasswordHandler::CancelButtonAction() {
    contestflow::PlaySound(ESoundEffect::button_tap);
    if (MultiContestCell* cell = multiContestCell.Get()) cell->isPasscodeVerified = false;
    Close();
}

void ContestPasswordHandler::DisableWarningText() {
    if (engine::Text* warning = warningText.Get()) engine::Tweens::Fade(warning, 0, kFadeSeconds);
}

void ContestPasswordHandler::Close() { engine::Destroy(GetObject()); }

/*
 * Assembles the login panel in code and registers it as a prefab. BuildLoginPanel adds the
 * LoginScreen component first, because the builders that follow store their widgets in its fields
 * and bind its actions. The form is built here, while the social row and nickname panel come from
 * the shared templates. Every handler holds a Ref to the screen and checks it before calling.
 */
#include "account/signin/LoginPanelPrefab.h"

#include <cmath>
#include <memory>
#include <string>

#include "account/FormWidgets.h"
#include "account/signin/FormPanels.h"
#include "account/signin/LoginScreen.h"
#include "app/localization/LocalizationManager.h"
#include "app/localization/TextLocalizer.h"
#include "app/screens/BackKeyPresence.h"
#include "app/screens/ShellLayout.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"

namespace {
using namespace form_widgets;

void BuildLoginForm(engine::Object& root, LoginScreen* screen, const engine::Ref<LoginScreen>& self) {
    engine::Object* form = ShellLayout::Stretched("LoginForm", &root);
    screen->go_LoginPanel = form;
    screen->titleText = Label(form, "Title", {0, 600}, {kFieldWidth, 110}, theme::kTitle, theme::kAccent);

    // One pointer serves both fields, so each placeholder has to be stored in the screen before
    // the next Field call overwrites it.
    engine::Text* placeholder = nullptr;
    screen->emailInputField = Field("Email", form, {0, 440}, "EmailAddress", &placeholder);
    screen->emailInputField->contentType = engine::InputField::ContentType::EmailAddress;
    screen->emailPlaceHolderText = placeholder;
    screen->passwordInputField = Field("Password", form, {0, 290}, "Password", &placeholder);
    screen->passwordInputField->contentType = engine::InputField::ContentType::Password;
    screen->passwordPlaceHolderText = placeholder;

    engine::Text* link = nullptr;
    engine::Button* forgot = ShellLayout::MakeButton("ForgotPassword", form, {220, 180}, {460, 80}, &link);
    // Only the colour of the button's graphic changes; it stays in place as the target graphic, so
    // the link looks like plain text but remains a button.
    if (engine::Graphic* graphic = forgot->targetGraphic.Get()) graphic->color = theme::kClear;
    link->color = theme::kTextMutedOnDark;
    link->fontSize = theme::kCaption;
    link->alignment = engine::TextAnchor::MiddleRight;
    Localize(link, "ForgotPassword");
    forgot->onClick.Add([self] {
        if (self) self->ForgotPasswordButtonAction();
    });
    screen->forgotPasswordButton = forgot;

    engine::Text* warning = Label(form, "Warning", {0, 100}, {kFieldWidth, 80}, theme::kCaption, theme::kTextWarningOnDark);
    screen->warningText = warning;

    // No text key is passed, unlike for the other buttons here: its action covers both login and
    // send, which one fixed caption would not fit.
    engine::Button* loginButton =
        Button("LoginButton", form, {0, -10}, {kFieldWidth, 140}, theme::kPrimary, theme::kTextOnPrimary, nullptr);
    loginButton->onClick.Add([self] {
        if (self) self->LoginOrSendButtonAction(nullptr);
    });
    screen->rt_LoginButton = loginButton->GetObject()->GetComponent<engine::RectTransform>();

    screen->newUserButton =
        Button("NewUserButton", form, {0, -500}, {kFieldWidth, 140}, theme::kAccent, theme::kTextOnAccent, "NewUser");
}

void BuildLoginPanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground);
    auto* screen = root.AddComponent<LoginScreen>();
    engine::Ref<LoginScreen> self(screen);
    auto* back = root.AddComponent<BackKeyPresence>();
    back->item = BackKeyItem::LoginScreen;
    // The back key runs the same action as the cancel button, so both ways out of the panel behave
    // alike.
    back->onBack = [self] {
        if (self) self->CancelButtonAction();
    };

    BuildLoginForm(root, screen, self);
    BuildSocialRow(root, screen, self, {0, -230});
    // The nickname panel occupies the same area as the form: with top = 600 its input is at 40 and
    // the login button at -10, so only one of the two can sensibly be shown at a time.
    BuildNickNamePanel(root, screen, self, 600);

    // A child of the root and not of the form, so it stays available when the form is hidden. At
    // -720 and 140 high it begins at -650, below the nickname panel's save button, which ends at
    // -410.
    engine::Button* cancel =
        Button("CancelButton", &root, {0, -720}, {kFieldWidth, 140}, theme::kSurface, theme::kTextOnDark, "Cancel");
    cancel->onClick.Add([self] {
        if (self) self->CancelButtonAction();
    });
    screen->CancelButton = cancel;
    screen->rt_CancelButton = cancel->GetObject()->GetComponent<engine::RectTransform>();
}
}  // namespace

// Has to run before the panel is first loaded, because a path without a prefab loads as nothing
// and the caller then has no panel to open.
void RegisterLoginPanelPrefab(engine::Resources& resources) {
    resources.RegisterPrefab(LoginScreen::kPrefab, BuildLoginPanel);
}

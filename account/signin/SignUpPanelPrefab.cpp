/*
 * Builds the sign-up panel in code and registers the builder as a prefab. BuildSignUpPanel adds
 * the SignUpScreen component first, because the helpers then store the widgets they create in its
 * members. Button and back-key handlers hold a Ref to the screen and test it before they call an
 * action, so without a screen they do nothing.
 */
#include "account/signin/SignUpPanelPrefab.h"

#include "account/FormWidgets.h"
#include "account/signin/FormPanels.h"
#include "account/signin/SignUpScreen.h"
#include "app/screens/BackKeyPresence.h"
#include "app/screens/ShellLayout.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"

namespace {
using namespace form_widgets;

void BuildForm(engine::Object& root, SignUpScreen* screen, const engine::Ref<SignUpScreen>& self) {
    engine::Object* form = ShellLayout::Stretched("SignUpForm", &root);
    screen->go_SignUpPanel = form;
    engine::Text* title = Label(form, "Title", {0, 960}, {kFieldWidth, 110}, theme::kTitle, theme::kAccent);
    Localize(title, "SignUp", true);
    screen->titleText = title;

    // One row of the form: where the field stands and which two screen members receive the created
    // widgets.
    struct Entry {
        const char* name;
        const char* key;
        float y;
        // A pointer to member lets one loop fill different members. The e-mail and password
        // members are inherited by SignUpScreen, and a pointer to a base member converts to this
        // type.
        engine::Ref<engine::InputField> SignUpScreen::*field;
        engine::Ref<engine::Text> SignUpScreen::*placeholder;
        engine::InputField::ContentType type;
    };
    using CT = engine::InputField::ContentType;
    // Rows stand 150 units apart, from 810 down to 210, which leaves the warning label its place
    // at 100. A new row means moving what lies below it.
    const Entry entries[] = {
        {"FirstName", "FirstName", 810, &SignUpScreen::firstNameInputField, &SignUpScreen::firstNamePlaceHolderText,
         CT::Standard},
        {"LastName", "LastName", 660, &SignUpScreen::lastNameInputField, &SignUpScreen::lastNamePlaceHolderText,
         CT::Standard},
        {"Email", "EmailAddress", 510, &SignUpScreen::emailInputField, &SignUpScreen::emailPlaceHolderText,
         CT::EmailAddress},
        {"Password", "Password", 360, &SignUpScreen::passwordInputField, &SignUpScreen::passwordPlaceHolderText,
         CT::Password},
        {"ConfirmPassword", "ConfirmPassword", 210, &SignUpScreen::confirmPasswordInputField,
         &SignUpScreen::confirmPasswordPlaceHolderText, CT::Password},
    };
    for (const Entry& e : entries) {
        engine::Text* placeholder = nullptr;
        // Field returns the input and hands its placeholder label back through the last argument;
        // the screen needs both.
        engine::InputField* field = Field(e.name, form, {0, e.y}, e.key, &placeholder);
        field->contentType = e.type;
        screen->*e.field = field;
        screen->*e.placeholder = placeholder;
    }
    screen->warningText = Label(form, "Warning", {0, 100}, {kFieldWidth, 80}, theme::kCaption, theme::kTextWarningOnDark);

    engine::Button* signUp =
        Button("SignUpButton", form, {0, -20}, {kFieldWidth, 140}, theme::kPrimary, theme::kTextOnPrimary, "SignUp");
    signUp->onClick.Add([self] {
        if (self) self->SignUpButtonAction();
    });
    // The gap between SignUpButton at -20 and this button at -380 is taken by the social row,
    // which BuildSignUpPanel places at -190.
    engine::Button* existing = Button("ExistingUserButton", form, {0, -380}, {kFieldWidth, 140}, theme::kAccent,
                                      theme::kTextOnAccent, "ExistingUser");
    existing->onClick.Add([self] {
        if (self) self->ExistingUserButtonAction();
    });
}

void BuildSignUpPanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground);
    auto* screen = root.AddComponent<SignUpScreen>();
    engine::Ref<SignUpScreen> self(screen);
    // The back key and the Cancel button run the same action, so either one leaves for HomeScene.
    auto* back = root.AddComponent<BackKeyPresence>();
    back->item = BackKeyItem::SignUpScreen;
    back->onBack = [self] {
        if (self) self->CancelButtonAction(false);
    };

    BuildForm(root, screen, self);
    BuildSocialRow(root, screen, self, {0, -190});
    BuildNickNamePanel(root, screen, self, 700);

    engine::Button* cancel =
        Button("CancelButton", &root, {0, -560}, {kFieldWidth, 140}, theme::kSurface, theme::kTextOnDark, "Cancel");
    cancel->onClick.Add([self] {
        if (self) self->CancelButtonAction(false);
    });
}
}  // namespace

void RegisterSignUpPanelPrefab(engine::Resources& resources) {
    // Passes the builder itself; no widget is created at this point.
    resources.RegisterPrefab(SignUpScreen::kPrefab, BuildSignUpPanel);
}

/*
 * Builds the login panel's object tree in code and registers that builder as a prefab.
 * BuildLoginPanel puts the LoginScreen component on the root first, then three builders add the
 * e-mail form, the social row and the nickname panel, storing the widgets the screen needs in its
 * public fields. Control flows back through click handlers, which hold a Ref to the screen and
 * call its action methods. Nothing here decides which face is visible or validates input.
 */
#include "account/LoginPanelPrefab.h"

#include <cmath>
#include <memory>
#include <string>

#include "account/LoginScreen.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/GameManager.h"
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
// form_widgets declares the same field sizes and a matching set of helpers; a change made here
// does not reach forms built from those.
constexpr float kFieldWidth = 900;
constexpr float kFieldHeight = 130;
constexpr float kAvatarSize = 300;

void Localize(engine::Text* text, const char* key, bool capitalize = false) {
    // Adds a new component on each call, so a text should pass through here once.
    auto* localizer = text->GetObject()->AddComponent<TextLocalizer>();
    localizer->TargetKeys = {key};
    localizer->capitalize = capitalize;
}

engine::Text* Label(engine::Object* parent, const char* name, engine::Vector2 position, engine::Vector2 size,
                    int fontSize, engine::Color color) {
    return ShellLayout::AddText(ShellLayout::Box(name, parent, position, size), fontSize, color);
}

// A button with its face and label in theme colours.
engine::Button* Button(const char* name, engine::Object* parent, engine::Vector2 position, engine::Vector2 size,
                       engine::Color face, engine::Color ink, const char* key) {
    engine::Text* label = nullptr;
    engine::Button* button = ShellLayout::MakeButton(name, parent, position, size, &label);
    // Colours the graphic the button reacts with, and skips the step when the button has none.
    if (engine::Graphic* graphic = button->targetGraphic.Get()) graphic->color = face;
    label->color = ink;
    label->fontSize = theme::kBody;
    if (key) Localize(label, key, true);
    return button;
}

// A one-line field with its "Text" and its localized "Placeholder". A placeholder the screen hands back
// itself (placeholderOut) gets its text once, here; the others follow the language.
engine::InputField* Field(const char* name, engine::Object* parent, engine::Vector2 position, const char* placeholderKey,
                          engine::Text** placeholderOut = nullptr) {
    engine::Object* box = ShellLayout::Box(name, parent, position, {kFieldWidth, kFieldHeight});
    ShellLayout::AddImage(box, theme::kSurfaceRaised);
    auto* field = box->AddComponent<engine::InputField>();
    // The insets of 60 and 30 make the text area 840 by 100 inside the 900 by 130 box. The
    // placeholder below uses the same area, so the hint and the typed text line up.
    engine::Text* typed = Label(box, "Text", {0, 0}, {kFieldWidth - 60, kFieldHeight - 30}, theme::kBody, theme::kTextOnDark);
    typed->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* placeholder =
        Label(box, "Placeholder", {0, 0}, {kFieldWidth - 60, kFieldHeight - 30}, theme::kBody, theme::kTextMutedOnDark);
    placeholder->alignment = engine::TextAnchor::MiddleLeft;
    // E-mail, password and nickname take this branch and get a fixed text without a localizer; the
    // referral code takes the other one and follows the language.
    if (placeholderOut) placeholder->text = LocalizationManager::Instance().GetText(placeholderKey);
    else Localize(placeholder, placeholderKey);
    field->textComponent = typed;
    field->placeholder = engine::Ref<engine::Graphic>(placeholder);
    if (placeholderOut) *placeholderOut = placeholder;
    return field;
}

// The avatar button's call for attention: a gentle pulse while it runs.
std::shared_ptr<engine::AnimatorController> AttentionController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "ProfilePicAttention";
    engine::AnimatorLayer layer;
    engine::AnimatorState pulse{"Pulse", 0.8f, true, 1.0f, {}, [](engine::Object& o, float t) {
                                    // The sine completes one cycle per unit of t and moves the
                                    // scale between 0.92 and 1.08, starting from the normal size
                                    // at t = 0.
                                    const float s = 1.0f + 0.08f * std::sin(t * 6.2831853f);
                                    engine::RectTransform::Ensure(&o)->localScale = {s, s, 1};
                                }};
    layer.states = {pulse};
    // Must equal the name in the state above, as the layer finds its starting state by that
    // string.
    layer.defaultState = "Pulse";
    controller->layers.push_back(std::move(layer));
    return controller;
}

// Lays out the e-mail face from top to bottom and stores its widgets in screen. The form is kept
// as go_LoginPanel, so the whole face can be switched as one object; the social row and the cancel
// button are not inside it.
void BuildLoginForm(engine::Object& root, LoginScreen* screen, const engine::Ref<LoginScreen>& self) {
    engine::Object* form = ShellLayout::Stretched("LoginForm", &root);
    screen->go_LoginPanel = form;
    screen->titleText = Label(form, "Title", {0, 600}, {kFieldWidth, 110}, theme::kTitle, theme::kAccent);

    // One local serves both fields: the second Field call overwrites it, so each value has to be
    // copied into the screen before the next call.
    engine::Text* placeholder = nullptr;
    screen->emailInputField = Field("Email", form, {0, 440}, "EmailAddress", &placeholder);
    screen->emailInputField->contentType = engine::InputField::ContentType::EmailAddress;
    screen->emailPlaceHolderText = placeholder;
    // The row sits 150 below the e-mail field, which leaves a gap of 20 between boxes 130 high.
    screen->passwordInputField = Field("Password", form, {0, 290}, "Password", &placeholder);
    screen->passwordInputField->contentType = engine::InputField::ContentType::Password;
    screen->passwordPlaceHolderText = placeholder;

    engine::Text* link = nullptr;
    // Centred at 220 with a width of 460, the link ends at 450, the right edge of the 900 wide
    // fields, and its text is aligned to that side.
    engine::Button* forgot = ShellLayout::MakeButton("ForgotPassword", form, {220, 180}, {460, 80}, &link);
    // The clear face leaves just the text to be seen while the button still takes taps.
    if (engine::Graphic* graphic = forgot->targetGraphic.Get()) graphic->color = theme::kClear;
    link->color = theme::kTextMutedOnDark;
    link->fontSize = theme::kCaption;
    link->alignment = engine::TextAnchor::MiddleRight;
    Localize(link, "ForgotPassword");
    // The handler copies the Ref and tests it on each click, so a click that outlives the screen
    // component does nothing. The other handlers in this panel follow the same pattern.
    forgot->onClick.Add([self] {
        if (self) self->ForgotPasswordButtonAction();
    });
    screen->forgotPasswordButton = forgot;

    engine::Text* warning = Label(form, "Warning", {0, 100}, {kFieldWidth, 80}, theme::kCaption, theme::kTextWarningOnDark);
    screen->warningText = warning;

    // The null key means no localizer is attached, so the label's wording is not fixed here: the
    // same button serves both logging in and sending, as its action's name shows.
    engine::Button* loginButton =
        Button("LoginButton", form, {0, -10}, {kFieldWidth, 140}, theme::kPrimary, theme::kTextOnPrimary, nullptr);
    loginButton->onClick.Add([self] {
        if (self) self->LoginOrSendButtonAction(nullptr);
    });
    screen->rt_LoginButton = loginButton->GetObject()->GetComponent<engine::RectTransform>();

    screen->newUserButton =
        Button("NewUserButton", form, {0, -500}, {kFieldWidth, 140}, theme::kAccent, theme::kTextOnAccent, "NewUser");
}

// The row hangs on the root rather than on the login form, so hiding the form alone does not hide
// it; go_SocialMediaPanel is the handle for that.
void BuildSocialRow(engine::Object& root, LoginScreen* screen, const engine::Ref<LoginScreen>& self) {
    engine::Object* row = ShellLayout::Box("SocialButtons", &root, {0, -230}, {400, 100});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 20;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // The layout group sets the buttons' sizes, overriding the 180 by 100 they are created with.
    // The row's 400 less two gaps of 20 leaves 360, or 120 for each of three buttons.
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    layout->childForceExpandWidth = true;
    screen->go_SocialMediaPanel = row;
    screen->socialbuttonsSize = row->GetComponent<engine::RectTransform>();
    // Ties an object name and a label key to the LoginScreen method to run, so a further network
    // needs just one more row in the table.
    struct Network {
        const char* name;
        const char* key;
        void (LoginScreen::*action)();
    };
    const Network networks[] = {{"Facebook", "Facebook", &LoginScreen::OnFBLogin},
                                {"Google", "Google", &LoginScreen::OnGPlusLogin},
                                {"Apple", "Apple", &LoginScreen::OnAppleLogin}};
    for (const Network& n : networks) {
        engine::Button* button =
            Button(n.name, row, {0, 0}, {180, 100}, theme::kSurfaceRaised, theme::kTextOnDark, n.key);
        if (auto* label = button->GetObject()->GetComponentInChildren<engine::Text>(true)) label->fontSize = theme::kCaption;
        // Copied out because the table is local to this function, while the handler runs long
        // after it has returned.
        auto action = n.action;
        button->onClick.Add([self, action] {
            if (self) (self.Get()->*action)();
        });
        // Converting to std::string compares the characters; comparing the two pointers would
        // compare addresses. Renaming the table entry would leave appleButtonObject unset.
        if (std::string(n.name) == "Apple") screen->appleButtonObject = button->GetObject();
    }
}

// Builds the face that completes an account: avatar, nickname, optional referral code, warning
// line and save button, all under one object that go_NickNamePanel can switch as a whole.
void BuildNickNamePanel(engine::Object& root, LoginScreen* screen, const engine::Ref<LoginScreen>& self) {
    engine::Object* panel = ShellLayout::Stretched("NickNamePanel", &root);
    screen->go_NickNamePanel = panel;
    Localize(Label(panel, "Heading", {0, 600}, {kFieldWidth, 110}, theme::kTitle, theme::kAccent), "ChooseNickname", true);

    engine::Object* avatar = ShellLayout::Box("ProfileImage", panel, {0, 360}, {kAvatarSize, kAvatarSize});
    engine::Image* image = ShellLayout::AddImage(avatar, engine::Color::White());
    // A picture that is not square is fitted into the 300 by 300 box without being stretched.
    image->preserveAspect = true;
    // The stand-in face until an avatar is chosen.
    if (engine::Engine* eng = engine::Engine::Current())
        if (auto dummy = eng->GetResources().Load<engine::Sprite>(GameManager::kDummyPicture))
            image->sprite = std::make_shared<engine::Sprite>(*dummy);
    screen->profileImage = image;
    auto* tap = avatar->AddComponent<engine::Button>();
    // The avatar's image doubles as the button's graphic, so the picture itself is what the user
    // taps.
    tap->targetGraphic = image;
    tap->onClick.Add([self] {
        if (self) self->ProfileImageButtonAction();
    });
    // The animator sits on the avatar object because the pulse scales the object it runs on. The
    // hint below is a child of the avatar, so it scales along.
    auto* attention = avatar->AddComponent<engine::Animator>();
    attention->runtimeAnimatorController = AttentionController();
    screen->go_ProfilePicImage = attention;
    // Half the avatar's 300 plus 40 puts the hint 190 below the avatar's centre, just under the
    // picture.
    Localize(Label(avatar, "Hint", {0, -(kAvatarSize / 2 + 40)}, {kFieldWidth, 60}, theme::kCaption, theme::kTextMutedOnDark),
             "ChooseAvatar");

    engine::Text* placeholder = nullptr;
    screen->nickNameInputField = Field("NickName", panel, {0, 40}, "EnterNickname", &placeholder);
    // Caps typing at 20 characters in the field itself, before SaveButtonAction sees the text.
    screen->nickNameInputField->characterLimit = 20;
    screen->nickNamePlaceHolderText = placeholder;
    // No placeholderOut is passed, so this hint gets a localizer and the screen receives no handle
    // to it.
    screen->referralCodeInputField = Field("ReferralCode", panel, {0, -110}, "ReferralCodeOptional");
    screen->nickNameWarningText =
        Label(panel, "NickNameWarning", {0, -220}, {kFieldWidth, 80}, theme::kCaption, theme::kTextWarningOnDark);

    engine::Button* save =
        Button("SaveButton", panel, {0, -340}, {kFieldWidth, 140}, theme::kPrimary, theme::kTextOnPrimary, "Save");
    save->onClick.Add([self] {
        if (self) self->SaveButtonAction();
    });
    screen->saveButton = save;
}

// The screen component must exist before the three builders run, because they write their widgets
// into its fields.
void BuildLoginPanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground);
    auto* screen = root.AddComponent<LoginScreen>();
    engine::Ref<LoginScreen> self(screen);
    auto* back = root.AddComponent<BackKeyPresence>();
    back->item = BackKeyItem::LoginScreen;
    // The back key runs the same action as the cancel button, so both ways out stay in step.
    back->onBack = [self] {
        if (self) self->CancelButtonAction();
    };

    BuildLoginForm(root, screen, self);
    BuildSocialRow(root, screen, self);
    BuildNickNamePanel(root, screen, self);

    // Attached to the root, not to a face, so one cancel button serves the login form and the
    // nickname panel alike.
    engine::Button* cancel =
        Button("CancelButton", &root, {0, -720}, {kFieldWidth, 140}, theme::kSurface, theme::kTextOnDark, "Cancel");
    cancel->onClick.Add([self] {
        if (self) self->CancelButtonAction();
    });
    screen->CancelButton = cancel;
    screen->rt_CancelButton = cancel->GetObject()->GetComponent<engine::RectTransform>();
}
}  // namespace

// Hands over the builder function without running it; no panel exists until the prefab is used.
void RegisterLoginPanelPrefab(engine::Resources& resources) {
    resources.RegisterPrefab(LoginScreen::kPrefab, BuildLoginPanel);
}

/*
 * Builds two pieces of a form panel in code and wires them to the screen that owns them. Each
 * builder creates the objects under root, stores them in the screen's public fields and binds taps
 * to the screen's member functions. The handlers hold a Ref instead of the raw pointer, so a tap
 * after the screen is gone does nothing. Being templates, the builders accept any Screen type that
 * has the fields and actions they name.
 */
#pragma once

// The parts the login and sign-up panels share: the social sign-in row and the
// nickname panel. Screen names the panel's own screen type, whose fields and
// button operations these fill and bind.

#include <string>

#include "account/FormWidgets.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/screens/ShellLayout.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"

namespace form_widgets {

constexpr float kAvatarSize = 300;

// Buttons of 180 with two gaps of 20 would need 3 x 180 + 40 = 580, more than the row's 400, so
// the layout group controls their widths; an even split would be (400 - 40) / 3 = 120 each. It
// also places them, which is why they are created at {0, 0}.
template <class Screen>
void BuildSocialRow(engine::Object& root, Screen* screen, const engine::Ref<Screen>& self, engine::Vector2 at) {
    engine::Object* row = ShellLayout::Box("SocialButtons", &root, at, {400, 100});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 20;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    layout->childForceExpandWidth = true;
    screen->go_SocialMediaPanel = row;
    screen->socialbuttonsSize = row->GetComponent<engine::RectTransform>();
    struct Network {
        const char* name;
        const char* key;
        void (Screen::*action)();
    };
    const Network networks[] = {{"Facebook", "Facebook", &Screen::OnFBLogin},
                                {"Google", "Google", &Screen::OnGPlusLogin},
                                {"Apple", "Apple", &Screen::OnAppleLogin}};
    for (const Network& n : networks) {
        engine::Button* button =
            Button(n.name, row, {0, 0}, {180, 100}, theme::kSurfaceRaised, theme::kTextOnDark, n.key);
        if (auto* label = button->GetObject()->GetComponentInChildren<engine::Text>(true)) label->fontSize = theme::kCaption;
        // The loop variable refers into a local array that is gone when a tap comes, so the
        // handler captures its own copy of the member pointer.
        auto action = n.action;
        button->onClick.Add([self, action] {
            if (self) (self.Get()->*action)();
        });
        // Comparing as std::string matches the text; == on two character pointers would compare
        // addresses. The screen needs this button by itself because StartForm hides it.
        if (std::string(n.name) == "Apple") screen->appleButtonObject = button->GetObject();
    }
}

// All heights are offsets from top, so the panel moves as one block. With top = 600 the avatar
// sits at 360, the nickname field at 40, the referral field at -110 and the save button at -340.
template <class Screen>
void BuildNickNamePanel(engine::Object& root, Screen* screen, const engine::Ref<Screen>& self, float top) {
    engine::Object* panel = ShellLayout::Stretched("NickNamePanel", &root);
    screen->go_NickNamePanel = panel;
    Localize(Label(panel, "Heading", {0, top}, {kFieldWidth, 110}, theme::kTitle, theme::kAccent), "ChooseNickname", true);

    engine::Object* avatar = ShellLayout::Box("ProfileImage", panel, {0, top - 240}, {kAvatarSize, kAvatarSize});
    engine::Image* image = ShellLayout::AddImage(avatar, engine::Color::White());
    image->preserveAspect = true;
    // The stand-in face until an avatar is chosen.
    if (engine::Engine* eng = engine::Engine::Current())
        if (auto dummy = eng->GetResources().Load<engine::Sprite>(SharedRoot::kDummyPicture))
            image->sprite = std::make_shared<engine::Sprite>(*dummy);
    screen->profileImage = image;
    auto* tap = avatar->AddComponent<engine::Button>();
    tap->targetGraphic = image;
    tap->onClick.Add([self] {
        if (self) self->ProfileImageButtonAction();
    });
    auto* attention = avatar->AddComponent<engine::Animator>();
    attention->runtimeAnimatorController = AttentionController();
    screen->go_ProfilePicImage = attention;
    // The hint is a child of the avatar and is placed from its centre: 300 / 2 + 40 = 190 down,
    // which is 40 below the lower edge.
    Localize(Label(avatar, "Hint", {0, -(kAvatarSize / 2 + 40)}, {kFieldWidth, 60}, theme::kCaption, theme::kTextMutedOnDark),
             "ChooseAvatar");

    // Field hands its placeholder text back through this pointer. The screen keeps it to clear and
    // restore the text while the nickname is edited; the referral field asks for none.
    engine::Text* placeholder = nullptr;
    screen->nickNameInputField = Field("NickName", panel, {0, top - 560}, "EnterNickname", &placeholder);
    screen->nickNameInputField->characterLimit = 20;
    screen->nickNamePlaceHolderText = placeholder;
    screen->referralCodeInputField = Field("ReferralCode", panel, {0, top - 710}, "ReferralCodeOptional");
    screen->nickNameWarningText =
        Label(panel, "NickNameWarning", {0, top - 820}, {kFieldWidth, 80}, theme::kCaption, theme::kTextWarningOnDark);

    engine::Button* save =
        Button("SaveButton", panel, {0, top - 940}, {kFieldWidth, 140}, theme::kPrimary, theme::kTextOnPrimary, "Save");
    save->onClick.Add([self] {
        if (self) self->SaveButtonAction();
    });
    screen->saveButton = save;
}

}  // namespace form_widgets

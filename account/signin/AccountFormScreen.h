#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/screens/SceneType.h"
#include "app/social/SocialUserInfo.h"
#include "app/util/SpinnerHold.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "model/account/LoginRecords.h"
#include "model/account/TokenModel.h"
#include "model/account/UserRecords.h"

namespace engine {
class Animator;
class Button;
class Image;
class InputField;
class RectTransform;
struct Sprite;
class Text;
}  // namespace engine
class GameManager;
class LaunchScreen;
enum class VeltraSN;

// What the login and sign-up panels have in common: the social row, the e-mail
// and password inputs, the nickname panel with its avatar, placeholders that
// follow their inputs, and the spinner and tap sound of the launch screen both
// sit on. The panels' own faces and flows stay in LoginScreen and SignUpScreen.
class AccountFormScreen : public engine::Behaviour {
public:
    engine::Ref<engine::Object> appleButtonObject;
    engine::Ref<engine::RectTransform> socialbuttonsSize;
    engine::Ref<engine::Object> go_SocialMediaPanel;
    engine::Ref<engine::Object> go_NickNamePanel;
    engine::Ref<engine::Button> saveButton;
    engine::Ref<engine::Animator> go_ProfilePicImage;
    engine::Ref<engine::Image> profileImage;
    engine::Ref<engine::InputField> emailInputField;
    engine::Ref<engine::InputField> passwordInputField;
    engine::Ref<engine::InputField> nickNameInputField;
    engine::Ref<engine::InputField> referralCodeInputField;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> warningText;
    engine::Ref<engine::Text> nickNameWarningText;
    std::string str_PlaceHolderTextForEmailField;
    std::string str_PlaceHolderTextForPasswordField;
    std::string str_PlaceHolderTextForNickName;
    engine::Ref<engine::Text> emailPlaceHolderText;
    engine::Ref<engine::Text> passwordPlaceHolderText;
    engine::Ref<engine::Text> nickNamePlaceHolderText;
    engine::Ref<LaunchScreen> launchScreenObj;
    API::ELoginType loginType = API::ELoginType::None;
    ESocialNetworkType socialNetworkType = ESocialNetworkType::None;
    std::optional<SocialUserInfo> userSocialData;
    std::string selectedProfilePic;
    engine::Ref<GameManager> gameManager;

protected:
    // The first steps of Start: the root object, the Apple button hidden, the
    // social row at 400 x 100, and the page and activity fired.
    void StartForm(const char* page, const char* activity);
    // Finds the launch screen and registers its top bar and the bar's parent
    // with the navigation; returns that parent, null without a bar.
    engine::Object* AttachToLaunchScreen();

    // While the input is edited its placeholder is cleared and `warning`
    // hidden; idle and empty, the placeholder text comes back. True while edited.
    static bool FollowPlaceholder(engine::InputField* field, engine::Text* placeholder, const std::string& text,
                                  const engine::Ref<engine::Text>& warning);
    static void RememberPlaceholder(const engine::Ref<engine::Text>& placeholder, std::string& into);
    static void ShowWarning(engine::Text* line, const std::string& message);

    // The nickname panel's checks: false, with the warning shown, when the
    // nickname is empty or no avatar is chosen (the avatar button then calls).
    bool NickNameTyped();
    bool AvatarChosen(bool chosen);
    // Opens the avatar picker under this panel on `current`; a choice is kept,
    // hides the nickname warning and is shown in the avatar (loaded with the
    // record's nickname when `withNickName`).
    void OpenAvatarPicker(const std::string& current, bool withNickName);
    void StopAttention();
    std::function<void(std::shared_ptr<engine::Sprite>)> ShowAvatar();
    // The network's picture as the record's avatar, loaded into the avatar image.
    void ShowSocialPicture(const std::string& url, ESocialNetworkType network);

    // The chosen network's adapter signs in and answers through `answer`.
    void StartSocialSignIn(VeltraSN network, const SocialAnswer& answer, bool isLoginScreen);
    // The start of an adapter's answer: the network kept and the login body
    // built from the profile; none, with the spinner stopped, without a
    // profile or a backend to send it to.
    std::optional<API::SocialLoginModel> SocialLoginFor(ESocialNetworkType type, const SocialUserInfo* info);
    // The social login body sent; `then` hears whether the session was stored.
    void SendSocialLogin(ESocialNetworkType type, const API::SocialLoginModel& body, std::function<void(bool)> then);

    void StartSpinner();
    void StopSpinner();
    // Where the spinner shows: the launch screen top bar's parent, else this panel's parent.
    virtual engine::Object* SpinnerParent();
    static void PlayTap();

    UserDetailsResponseModel* HeldRecord() const;
    void SwitchTo(SceneType scene) const;
    static std::string Localized(const std::string& key);
    static std::string Typed(const engine::Ref<engine::InputField>& field);
    static void SetActive(const engine::Ref<engine::Object>& o, bool active) {
        if (engine::Object* object = o.Get()) object->SetActive(active);
    }
    template <class C>
    static void SetActive(const engine::Ref<C>& c, bool active) {
        if (C* component = c.Get()) component->GetObject()->SetActive(active);
    }
    SpinnerHold spinner_;  // the screen's own wait; goes with the screen
};

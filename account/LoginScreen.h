/*
 * Declares the component that drives the login panel and holds references to its widgets. The
 * panel's prefab builder fills most of the widget fields right after adding the component, and
 * wires the buttons and the back key to the public action methods. The private methods cover the
 * steps behind those actions: social login, fetching and saving the user record, warnings, the
 * spinner and the login event.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/social/SocialUserInfo.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/account/TokenModel.h"
#include "model/account/UserRecords.h"

namespace engine {
// Forward declarations are enough for the Ref fields below; code that reaches into these types has
// to include their engine headers, as the prefab builder does.
class Animator;
class Button;
class Image;
class InputField;
class Object;
class RectTransform;
class Text;
}  // namespace engine
class GameManager;
class LaunchScreen;

// The login panel of the login scene, three faces on one panel: the e-mail
// login form with the social sign-in buttons, the forgot-password form, and
// the nickname panel that completes an account without a nickname or still
// carrying the guest source. It stores the session and routes the user home,
// into the tour, to the nickname panel or back to the launch screen.
class LoginScreen : public engine::Behaviour {
public:
    // The key the panel's builder is registered under, so loading the panel has to use this same
    // constant.
    static constexpr const char* kPrefab = "Prefabs/Login/LoginPanel";

    // Taken from the "Apple" entry of the social row, giving the screen a handle to that one
    // button; the other two networks have none.
    engine::Ref<engine::Object> appleButtonObject;
    engine::Ref<engine::RectTransform> socialbuttonsSize;
    // The builder stores the login button just as this RectTransform, so its click handler and
    // label are reached through the object it belongs to.
    engine::Ref<engine::RectTransform> rt_LoginButton;
    engine::Ref<engine::RectTransform> rt_CancelButton;
    engine::Ref<engine::InputField> emailInputField;
    engine::Ref<engine::InputField> passwordInputField;
    engine::Ref<engine::InputField> nickNameInputField;
    engine::Ref<engine::InputField> referralCodeInputField;
    engine::Ref<engine::Button> newUserButton;
    engine::Ref<engine::Button> forgotPasswordButton;
    engine::Ref<engine::Button> saveButton;
    // Sits on the panel's root, outside the login form and the nickname panel, so it does not
    // vanish with either.
    engine::Ref<engine::Button> CancelButton;
    engine::Ref<engine::Text> warningText;
    engine::Ref<engine::Text> nickNameWarningText;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Object> go_SocialMediaPanel;
    engine::Ref<engine::Object> go_LoginPanel;
    engine::Ref<engine::Object> go_NickNamePanel;
    // Holds the Animator on the avatar, not an object as the go_ prefix suggests elsewhere in this
    // class.
    engine::Ref<engine::Animator> go_ProfilePicImage;
    engine::Ref<engine::Image> profileImage;
    std::string str_PlaceHolderTextForEmailField;
    std::string str_PlaceHolderTextForPasswordField;
    std::string str_PlaceHolderTextForNickName;
    // These three placeholders are written once by the builder and carry no localizer, so a
    // language change does not update them by itself.
    engine::Ref<engine::Text> emailPlaceHolderText;
    engine::Ref<engine::Text> passwordPlaceHolderText;
    engine::Ref<engine::Text> nickNamePlaceHolderText;
    engine::Ref<LaunchScreen> launchScreenObj;
    API::ELoginType loginType = API::ELoginType::None;
    ESocialNetworkType socialNetworkType = ESocialNetworkType::None;
    // Empty until a social profile has been stored, so test it before reading.
    std::optional<SocialUserInfo> userSocialData;
    SocialAnswer login;
    std::string selectedProfilePic;
    engine::Ref<GameManager> gameManager;
    bool isForgotScreen = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The login button's handler passes null, so the argument must not be dereferenced.
    void LoginOrSendButtonAction(engine::Text* unused);
    void ForgotPasswordButtonAction();
    // Reached from both the cancel button and the back key.
    void CancelButtonAction();
    void SaveButtonAction();
    void ProfileImageButtonAction();
    // The social row keeps these three in a table of member pointers, so they must share one
    // signature: no arguments and no result.
    void OnFBLogin();
    void OnGPlusLogin();
    void OnAppleLogin();
    void SocialNetworkingLoggedIn(ESocialNetworkType type, const SocialUserInfo* info);

    void OnClickLogin();
    void ForgotPasswordSendButtonAction();
    void ShowForgotPasswordScreen();
    void ResetToDefaults();
    // Static, so an address can be checked without a panel.
    static bool IsValidEmail(const std::string& email);
    void LoadHomeView(API::ELoginType kind);

private:
    void StartCheck();
    void OpenNickNamePanel(API::ELoginType kind, ESocialNetworkType network, bool fireAnalytics);
    // Takes the network as a plain int, unlike the neighbouring methods that take
    // ESocialNetworkType, so callers holding an enum class value must cast it.
    void StartSocialLogin(int network);
    // With the session stored, the record; without, the refusal's event.
    void FetchAfterLogin(bool stored, const char* through, std::function<void(const UserDetailsResponseModel*)> onRecord);
    void OnSocialRecord(ESocialNetworkType type, const UserDetailsResponseModel* record);
    void SaveSocial(API::ELoginType kind, const std::string& attributes);
    void OnSaved(API::ELoginType kind, const std::string& attributes, const UserDetailsResponseModel& before);
    std::string SocialAttributes() const;
    void FireLoginEvent(const char* through, bool success, const std::string& userId, const std::string& email);
    void ShowWarning(engine::Text* line, const std::string& key);
    void SetLoginLabel(const std::string& key);
    void StartSpinner();
    void StopSpinner();
    void PlayTap();
    void StopAttention();
    void FollowPlaceholder(engine::InputField* field, engine::Text* placeholder, const std::string& text,
                           bool isNickName);

    bool forgotInFlight_ = false;
    bool saveInFlight_ = false;
};

/*
 * Declares the sign-up screen component: references wired to its prefab, the state carried from
 * one step to the next, and the handlers for its buttons. Awake and Start must run before a button
 * handler, because they create the signUp callback and fetch the game manager. A social sign-up
 * then fills socialNetworkType, userSocialData and loginType in turn, and the nickname save reads
 * all three. The two private flags each hold back a repeated request.
 */
#pragma once

#include <optional>
#include <string>

#include "app/social/SocialUserInfo.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/account/TokenModel.h"
#include "model/account/UserRecords.h"

namespace engine {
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

// The sign-up panel offered to a guest who finished the tour: register with an
// e-mail address, sign up with a social network (with a nickname and avatar step
// where the account needs one), go to the login panel, or go on as a guest. The
// guest's session stays in the link-token file so the new account's first login
// brings the guest's progress.
class SignUpScreen : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/Login/SignUpMainPanel";

    engine::Ref<engine::Object> appleButtonObject;
    engine::Ref<engine::RectTransform> socialbuttonsSize;
    engine::Ref<engine::Object> go_SignUpPanel;
    engine::Ref<engine::Object> go_NickNamePanel;
    engine::Ref<engine::Object> go_SocialMediaPanel;
    engine::Ref<engine::Button> saveButton;
    // Animates the avatar to draw attention to it. Start turns it off, and a save without an
    // avatar turns it on.
    engine::Ref<engine::Animator> go_ProfilePicImage;
    engine::Ref<engine::InputField> firstNameInputField;
    engine::Ref<engine::InputField> lastNameInputField;
    engine::Ref<engine::InputField> emailInputField;
    engine::Ref<engine::InputField> passwordInputField;
    engine::Ref<engine::InputField> confirmPasswordInputField;
    engine::Ref<engine::InputField> nickNameInputField;
    engine::Ref<engine::InputField> referralCodeInputField;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> warningText;
    // Separate from warningText because the nickname step has its own panel, and the sign-up panel
    // is hidden while it is open.
    engine::Ref<engine::Text> nickNameWarningText;
    engine::Ref<engine::Image> profileImage;
    // These strings keep the prefab's placeholder wording, read once in Start, so that it can be
    // restored after a focused field has cleared it.
    std::string str_PlaceHolderTextForFirstNameField;
    std::string str_PlaceHolderTextForLastNameField;
    std::string str_PlaceHolderTextForEmailField;
    std::string str_PlaceHolderTextForPasswordField;
    std::string str_PlaceHolderTextForConfirmPassword;
    std::string str_PlaceHolderTextForNickName;
    engine::Ref<engine::Text> firstNamePlaceHolderText;
    engine::Ref<engine::Text> lastNamePlaceHolderText;
    engine::Ref<engine::Text> emailPlaceHolderText;
    engine::Ref<engine::Text> passwordPlaceHolderText;
    engine::Ref<engine::Text> confirmPasswordPlaceHolderText;
    engine::Ref<engine::Text> nickNamePlaceHolderText;
    engine::Ref<LaunchScreen> launchScreenObj;
    // Stays None until the nickname step opens; LoadHomeView saves only when it is Social.
    API::ELoginType loginType = API::ELoginType::None;
    ESocialNetworkType socialNetworkType = ESocialNetworkType::None;
    // A copy of the network's profile, empty until a social login has answered. The nickname save
    // takes names and e-mail from it.
    std::optional<SocialUserInfo> userSocialData;
    engine::Ref<GameManager> gameManager;
    SocialAnswer signUp;
    // Parent for the loading spinner; empty when Start found no top panel.
    engine::Ref<engine::Object> canvasUI;
    // Empty means nothing chosen on this screen, in which case the held record's picture counts.
    std::string selectedProfilePic;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SignUpButtonAction();
    void ExistingUserButtonAction();
    void CancelButtonAction(bool isExistingUser);
    void OnFBLogin();
    void OnGPlusLogin();
    void OnAppleLogin();
    void ProfileImageButtonAction();
    void SaveButtonAction();
    void SocialNetworkingSingUp(ESocialNetworkType type, const SocialUserInfo* info);

    static bool ValidatePassword(const std::string& password, std::string& errorMessage);
    static bool IsValidEmail(const std::string& email);
    // Destroys this screen's object, so make it the last call in a handler.
    void LoadLoginScreen(bool isExistingUser);
    void LoadHomeView(API::ELoginType kind);

    // The attributes of the social nickname save, in the order the network's record expects.
    static std::string SocialAttributes(ESocialNetworkType network, const SocialUserInfo* profile,
                                        const UserDetailsResponseModel& record, const std::string& nickName,
                                        const std::string& referralCode, const std::string& chosenPicture);

private:
    void Register();
    void StartSocial(int network);
    // The record may be null, which means the fetch brought nothing; the panel then stays as it
    // is.
    void OnSocialRecord(ESocialNetworkType type, const UserDetailsResponseModel* record);
    void FireSignUp(const char* through, const std::string& email, bool success);
    void ShowWarning(engine::Text* line, const std::string& message);
    void StartSpinner();
    void StopSpinner();
    void PlayTap();
    void StopAttention();
    void Follow(engine::InputField* field, engine::Text* placeholder, const std::string& text);

    // Both flags are set just before a request is sent and cleared first thing in its reply,
    // whether it succeeded or not.
    bool registerInFlight_ = false;
    bool saveInFlight_ = false;
};

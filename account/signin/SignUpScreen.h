#pragma once

#include <string>

#include "account/signin/AccountFormScreen.h"

// The sign-up panel offered to a guest who finished the tour: register with an
// e-mail address, sign up with a social network (with a nickname and avatar step
// where the account needs one), go to the login panel, or go on as a guest. The
// guest's session stays in the link-token file so the new account's first login
// brings the guest's progress.
class SignUpScreen : public AccountFormScreen {
public:
    static constexpr const char* kPrefab = "Prefabs/Login/SignUpMainPanel";

    engine::Ref<engine::Object> go_SignUpPanel;
    engine::Ref<engine::InputField> firstNameInputField;
    engine::Ref<engine::InputField> lastNameInputField;
    engine::Ref<engine::InputField> confirmPasswordInputField;
    std::string str_PlaceHolderTextForFirstNameField;
    std::string str_PlaceHolderTextForLastNameField;
    std::string str_PlaceHolderTextForConfirmPassword;
    engine::Ref<engine::Text> firstNamePlaceHolderText;
    engine::Ref<engine::Text> lastNamePlaceHolderText;
    engine::Ref<engine::Text> confirmPasswordPlaceHolderText;
    SocialAnswer signUp;
    engine::Ref<engine::Object> canvasUI;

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
    void LoadLoginScreen(bool isExistingUser);
    void LoadHomeView(API::ELoginType kind);

    // The attributes of the social nickname save, in the order the network's record expects.
    static std::string SocialAttributes(ESocialNetworkType network, const SocialUserInfo* profile,
                                        const UserDetailsResponseModel& record, const std::string& nickName,
                                        const std::string& referralCode, const std::string& chosenPicture);

protected:
    // Under the canvas of the launch screen's top bar.
    engine::Object* SpinnerParent() override;

private:
    void Register();
    void OnSocialRecord(ESocialNetworkType type, const UserDetailsResponseModel* record);
    void FireSignUp(const char* through, const std::string& email, bool success);

    bool registerInFlight_ = false;
    bool saveInFlight_ = false;
};

#pragma once

#include <functional>
#include <string>

#include "account/signin/AccountFormScreen.h"

// The login panel of the login scene, three faces on one panel: the e-mail
// login form with the social sign-in buttons, the forgot-password form, and
// the nickname panel that completes an account without a nickname or still
// carrying the guest source. It stores the session and routes the user home,
// into the tour, to the nickname panel or back to the launch screen.
class LoginScreen : public AccountFormScreen {
public:
    static constexpr const char* kPrefab = "Prefabs/Login/LoginPanel";

    engine::Ref<engine::RectTransform> rt_LoginButton;
    engine::Ref<engine::RectTransform> rt_CancelButton;
    engine::Ref<engine::Button> newUserButton;
    engine::Ref<engine::Button> forgotPasswordButton;
    engine::Ref<engine::Button> CancelButton;
    engine::Ref<engine::Object> go_LoginPanel;
    SocialAnswer login;
    bool isForgotScreen = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void LoginOrSendButtonAction(engine::Text* unused);
    void ForgotPasswordButtonAction();
    void CancelButtonAction();
    void SaveButtonAction();
    void ProfileImageButtonAction();
    void OnFBLogin();
    void OnGPlusLogin();
    void OnAppleLogin();
    void SocialNetworkingLoggedIn(ESocialNetworkType type, const SocialUserInfo* info);

    void OnClickLogin();
    void ForgotPasswordSendButtonAction();
    void ShowForgotPasswordScreen();
    void ResetToDefaults();
    static bool IsValidEmail(const std::string& email);
    void LoadHomeView(API::ELoginType kind);

private:
    void StartCheck();
    void OpenNickNamePanel(API::ELoginType kind, ESocialNetworkType network, bool fireAnalytics);
    // With the session stored, the record; without, the refusal's event.
    void FetchAfterLogin(bool stored, const char* through, std::function<void(const UserDetailsResponseModel*)> onRecord);
    void OnSocialRecord(ESocialNetworkType type, const UserDetailsResponseModel* record);
    void OnSaved(API::ELoginType kind, const std::string& attributes, const UserDetailsResponseModel& before);
    std::string SocialAttributes() const;
    void FireLoginEvent(const char* through, bool success, const std::string& userId, const std::string& email);
    void SetLoginLabel(const std::string& key);

    bool forgotInFlight_ = false;
    bool saveInFlight_ = false;
};

#pragma once

#include <optional>
#include <string>

#include "app/util/SpinnerHold.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/account/TokenModel.h"
#include "model/account/UserRecords.h"

namespace engine {
class Object;
class RectTransform;
}  // namespace engine
class GameManager;
class LaunchScreenPageScroll;
class SceneHandler;
class TopPanel;

// The landing screen of the login scene: the login-banner carousel and the
// new-user and existing-user buttons. With a stored session it first fetches
// the user record and opens the panel the user needs: the login panel, the
// sign-up panel or the favourite-team picker. A new user gets a guest session.
class LaunchScreen : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/Login/LaunchScreen";
    static constexpr const char* kLoginPanel = "Prefabs/Login/LoginPanel";
    static constexpr const char* kSignUpPanel = "Prefabs/Login/SignUpMainPanel";
    static constexpr const char* kBannerPrefab = "Prefabs/Login/Banner";
    static constexpr const char* kDotPrefab = "Prefabs/Login/DotImage";
    static constexpr const char* kAccountDeactivatedKey = "AccountDeactivated";
    static constexpr float kBannerSpacing = 1536;

    engine::Ref<engine::Object> go_LaunchScreenPanel;
    engine::Ref<engine::RectTransform> contentTransformForCarouselBanners;
    engine::Ref<engine::RectTransform> dotsPanelTransform;
    engine::Ref<LaunchScreenPageScroll> launchPageScroll;
    engine::Ref<TopPanel> topPanel;
    engine::Ref<GameManager> gameManager;

    void Start() override;

    void ExistingUserButtonAction();
    void NewUserButtonAction(bool deleteTokenData);
    void LoadLaunchBanners();
    void CreateSelectionPanel();
    void ShowAccountDeactivatedDialogue();

private:
    void OnUserRecord(const UserDetailsResponseModel* record);
    void OpenSignUpPanel();
    // The picker with the top bar set up for it; nothing when its resource is missing.
    engine::Object* OpenPicker();
    void ReportSceneLoaded();
    void StartSpinner();
    void StopSpinner();
    void PlayTap();
    void SetTopBarActive(bool active);
    // The spinner's parent: the top bar's, else the scene's top canvas.
    engine::Object* SpinnerParent() const;
    SceneHandler* OwnSceneHandler() const;
    TopPanel* FindTopBar() const;
    void GuestLogin();

    std::optional<API::TokenModel> token_;
    SpinnerHold spinner_;  // the screen's own wait; goes with the screen
};

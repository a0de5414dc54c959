#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class InputField;
class Object;
class Text;
}  // namespace engine

// The change-password panel: old, new and confirmation, checked by the app's
// password rule; a saved change signs the user out.
class ChangePasswordView : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/Settings/ChangePasswordPanel";

    engine::Ref<engine::InputField> oldPassword, newPassword, confirmNewPassword;
    engine::Ref<engine::Text> oldPasswordPlaceHolder, newPasswordPlaceHolder, confirmNewPasswordPlaceHolder;
    engine::Ref<engine::Object> go_errorMessage;
    std::string str_oldPassword, str_newPassword, str_confirmNewPassword;
    std::string errorMessage;

    void Start() override;
    void Update() override;
    void OnSaveAction();
    void OnCancelAction();
    // The key of the first failing check of the form, or the rule's own message; "" when it may be sent.
    static std::string SaveWarning(const std::string& oldText, const std::string& newText, const std::string& confirm);

private:
    void ShowError(const std::string& message);
    bool inFlight_ = false;
};

// The promo-code panel: the code in capitals, redeemed once per tap.
class PromoCodeView : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/Settings/PromoCodePanel";

    engine::Ref<engine::InputField> promoCodeField;
    engine::Ref<engine::Text> promoplaceHolderText;
    engine::Ref<engine::Text> errorMessageText;
    std::string str_placeHolder;

    void Start() override;
    void Update() override;
    void OnRedeemAction();
    void OnCancelAction();
    void OnValueChange();

private:
    bool inFlight_ = false;
};

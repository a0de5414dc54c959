#pragma once

#include <functional>
#include <string>

// The alerts the social rows and the other user's profile raise.
namespace socialalerts {

// The key's text in the current language, upper-cased.
std::string Upper(const std::string& key);
void PlayTap();
// False (and the guest alert shown) for a user who is not registered.
bool RegisteredOrWarn();
// One "Ok" button under a title key and a ready text.
void Information(const std::string& titleKey, const std::string& text);
// Cancel and "Ok"; confirmed runs on "Ok" only.
void Confirm(const std::string& titleKey, const std::string& textKey, const std::string& cancelKey,
             std::function<void()> confirmed);
// The follow confirmation: "YouHaveSuccessfullyFollowed" and the nickname.
void Followed(const std::string& nickName);

}  // namespace socialalerts

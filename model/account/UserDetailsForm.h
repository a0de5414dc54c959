#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/account/UserRecords.h"
#include "platform/json/Json.h"

// The form of every create or update of the signed-in user's record: one
// multipart text field "attributes" holding a JSON object with only the keys
// its sender changes, plus "source". One builder per sender, so each sends
// strings and numbers the way the backend expects from it.
class UserDetailsForm {
public:
    static constexpr const char* kFieldName = "attributes";

    // Nickname step after an e-mail login. referralCode goes out lower-cased
    // when typed; linkToken (the guest session's token) when a link-token file exists.
    static UserDetailsForm NicknameAfterEmailLogin(const std::string& nickName, const std::string& firstName,
                                                   const std::string& lastName, const std::string& emailId,
                                                   int32_t onBoarding, int32_t onBoardingStage,
                                                   int32_t onBoardingStepCount, int32_t coins,
                                                   const std::string& referralCode, const std::string& linkToken);
    // Nickname step after a social sign-in or sign-up; emailId only when known.
    static UserDetailsForm NicknameAfterSocial(const std::string& nickName, const std::string& firstName,
                                               const std::string& lastName, const std::string& emailId,
                                               int32_t onBoarding, int32_t onBoardingStage,
                                               int32_t onBoardingStepCount, const std::string& profilePicture,
                                               const std::string& referralCode);
    // Favourite team: team id as decimal text, the tour stage as the text "1".
    static UserDetailsForm FavouriteTeam(const std::string& favTeam, int32_t teamId, const std::string& source);
    static UserDetailsForm AvatarChoice(const std::string& profilePicture, const std::string& source);
    // First-run tour skipped: on_boarding 1.
    static UserDetailsForm TourSkip(int32_t onBoardingStage, int32_t onBoardingStepCount, const std::string& source,
                                    int32_t coins);
    // A tour step in the store: the step count as decimal text.
    static UserDetailsForm StoreTourStep(int32_t onBoardingStepCount, const std::string& source);
    static UserDetailsForm TourProgress(int32_t onBoarding, int32_t onBoardingStage, int32_t onBoardingStepCount,
                                        const std::string& source);
    static UserDetailsForm PushToken(const std::string& source, const std::string& deviceToken);
    // The local score push: the JSON of UserScoreDataModel ("score", "source").
    static UserDetailsForm ScorePush(const UserScoreDataModel& model);
    // Given pairs as strings, then source.
    static UserDetailsForm General(const std::vector<std::pair<std::string, std::string>>& values,
                                   const std::string& source);

    // The JSON text of the field.
    std::string AttributesText() const;
    // The form's fields in order: the single ("attributes", text).
    std::vector<std::pair<std::string, std::string>> Fields() const;

    const platform::Json& Attributes() const { return attributes_; }

private:
    UserDetailsForm() = default;
    explicit UserDetailsForm(platform::Json attributes) : attributes_(std::move(attributes)) {}

    platform::Json attributes_ = platform::Json::object();
};

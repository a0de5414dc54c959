/*
 * Builds the attribute sets sent when a user record is updated, with one factory per situation.
 * Each factory starts from a fresh form and writes only the keys its situation changes, so an
 * absent key means that nothing is said about that value. The finished set leaves through Fields,
 * which packs all attributes as JSON text into a single form field. Key names come from
 * RequestKeys.h, and some factories send numbers as text, so the value types belong to the request
 * format.
 */
#include "model/account/UserDetailsForm.h"

#include "model/account/RequestKeys.h"
#include "platform/json/JsonRecord.h"
#include "platform/text/Text.h"

namespace {

using Keys = UserDetailsRequestKeys;

// Wraps the coins in an object of their own, because score is a nested object; 50 becomes
// {"coins": 50}.
platform::Json CoinsScore(int32_t coins) {
    platform::Json score = platform::Json::object();
    score[ScoreKeys::coins] = coins;
    return score;
}

// Leaves the key out when no code was entered, instead of sending an empty one. Lower-casing makes
// "ABC12" and "abc12" the same code.
void PutReferral(platform::Json& a, const std::string& referralCode) {
    if (!referralCode.empty()) a[Keys::referred_uname] = platform::Text::ToLower(referralCode);
}

}  // namespace

// Writes the e-mail address even when it is empty, unlike the social variant, and adds a score
// with the coins.
UserDetailsForm UserDetailsForm::NicknameAfterEmailLogin(const std::string& nickName, const std::string& firstName,
                                                         const std::string& lastName, const std::string& emailId,
                                                         int32_t onBoarding, int32_t onBoardingStage,
                                                         int32_t onBoardingStepCount, int32_t coins,
                                                         const std::string& referralCode,
                                                         const std::string& linkToken) {
    UserDetailsForm form;
    platform::Json& a = form.attributes_;
    a[Keys::nick_name] = nickName;
    a[Keys::first_name] = firstName;
    a[Keys::last_name] = lastName;
    a[Keys::email_id] = emailId;
    a[Keys::source] = SourceTypes::EMAIL_SOURCE;
    a[Keys::on_boarding] = onBoarding;
    a[Keys::on_boarding_stage] = onBoardingStage;
    a[Keys::on_boarding_step_count] = onBoardingStepCount;
    a[Keys::score] = CoinsScore(coins);
    PutReferral(a, referralCode);
    // Sent only when there is a link token, so an ordinary sign-up carries no such key.
    if (!linkToken.empty()) a[Keys::kcolco6] = linkToken;
    return form;
}

// The social counterpart sends a profile picture and has neither a score nor a link token.
UserDetailsForm UserDetailsForm::NicknameAfterSocial(const std::string& nickName, const std::string& firstName,
                                                     const std::string& lastName, const std::string& emailId,
                                                     int32_t onBoarding, int32_t onBoardingStage,
                                                     int32_t onBoardingStepCount, const std::string& profilePicture,
                                                     const std::string& referralCode) {
    UserDetailsForm form;
    platform::Json& a = form.attributes_;
    a[Keys::nick_name] = nickName;
    a[Keys::first_name] = firstName;
    a[Keys::last_name] = lastName;
    // A social login may come without an address; omitting the key avoids sending an empty one.
    if (!emailId.empty()) a[Keys::email_id] = emailId;
    a[Keys::source] = SourceTypes::SOCIAL_SOURCE;
    a[Keys::on_boarding] = onBoarding;
    a[Keys::on_boarding_stage] = onBoardingStage;
    a[Keys::on_boarding_step_count] = onBoardingStepCount;
    a[Keys::profile_picture] = profilePicture;
    PutReferral(a, referralCode);
    return form;
}

UserDetailsForm UserDetailsForm::FavouriteTeam(const std::string& favTeam, int32_t teamId, const std::string& source) {
    UserDetailsForm form;
    platform::Json& a = form.attributes_;
    a[Keys::fav_team] = favTeam;
    // Sent as text, so team 7 goes out as "7".
    a[Keys::team_id] = std::to_string(teamId);
    // The stage is fixed at 1 for this step and is also text, whereas the tour factories send it
    // as a number.
    a[Keys::on_boarding_stage] = "1";
    a[Keys::source] = source;
    return form;
}

UserDetailsForm UserDetailsForm::AvatarChoice(const std::string& profilePicture, const std::string& source) {
    UserDetailsForm form;
    form.attributes_[Keys::profile_picture] = profilePicture;
    form.attributes_[Keys::source] = source;
    return form;
}

// Marks onboarding with a fixed 1 whatever stage the user had reached; stage and step still record
// where the tour was left, and the coins go along in the same update.
UserDetailsForm UserDetailsForm::TourSkip(int32_t onBoardingStage, int32_t onBoardingStepCount,
                                          const std::string& source, int32_t coins) {
    UserDetailsForm form;
    platform::Json& a = form.attributes_;
    a[Keys::on_boarding] = 1;
    a[Keys::on_boarding_stage] = onBoardingStage;
    a[Keys::on_boarding_step_count] = onBoardingStepCount;
    a[Keys::source] = source;
    a[Keys::score] = CoinsScore(coins);
    return form;
}

UserDetailsForm UserDetailsForm::StoreTourStep(int32_t onBoardingStepCount, const std::string& source) {
    UserDetailsForm form;
    // Text here, while TourProgress and TourSkip send the same key as a number.
    form.attributes_[Keys::on_boarding_step_count] = std::to_string(onBoardingStepCount);
    form.attributes_[Keys::source] = source;
    return form;
}

// Sends all three onboarding values together, so the caller must pass the current value even of
// those that did not change.
UserDetailsForm UserDetailsForm::TourProgress(int32_t onBoarding, int32_t onBoardingStage,
                                              int32_t onBoardingStepCount, const std::string& source) {
    UserDetailsForm form;
    platform::Json& a = form.attributes_;
    a[Keys::on_boarding] = onBoarding;
    a[Keys::on_boarding_stage] = onBoardingStage;
    a[Keys::on_boarding_step_count] = onBoardingStepCount;
    a[Keys::source] = source;
    return form;
}

UserDetailsForm UserDetailsForm::PushToken(const std::string& source, const std::string& deviceToken) {
    UserDetailsForm form;
    form.attributes_[Keys::source] = source;
    form.attributes_[Keys::device_token] = deviceToken;
    return form;
}

// The model's own JSON becomes the whole attribute set, so no source key is added here.
UserDetailsForm UserDetailsForm::ScorePush(const UserScoreDataModel& model) {
    return UserDetailsForm(platform::ToJsonValue(model));
}

// Takes arbitrary keys, with every value sent as text. If a key occurs twice, the later pair wins.
UserDetailsForm UserDetailsForm::General(const std::vector<std::pair<std::string, std::string>>& values,
                                         const std::string& source) {
    UserDetailsForm form;
    for (const auto& [key, value] : values) form.attributes_[key] = value;
    // Written after the loop, so the source argument replaces any "source" pair among the values.
    form.attributes_[Keys::source] = source;
    return form;
}

std::string UserDetailsForm::AttributesText() const { return platform::DumpJson(attributes_); }

// Returns exactly one name and value pair: the attributes travel as one JSON text under
// kFieldName, not as separate form fields.
std::vector<std::pair<std::string, std::string>> UserDetailsForm::Fields() const {
    return {{kFieldName, AttributesText()}};
}

/*
 * Each call fetches the engagement service afresh from platform::Services and passes one request
 * on, so no result or handle is kept between calls. Events go through Trim and ToJson first. User
 * data takes several routes that all end in SetUserInfo, with either a record turned into JSON or
 * a small object built by hand.
 */
#include "app/analytics/AnalyticsManager.h"

#include "app/analytics/EngagementUserInfo.h"
#include "platform/services/Services.h"

namespace {
// Strips blanks at both ends and leaves those inside, so " Load More\n" becomes "Load More".
std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(blanks);
    // Empty or all-blank text ends here; otherwise substr would get npos as its start and throw.
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(blanks);
    // Both indexes are inclusive, hence the + 1: " Pack " gives first 1, last 4 and length 4.
    return text.substr(first, last - first + 1);
}
}  // namespace

// Starting from an object makes an empty list give {} and not null. A name given twice keeps its
// last value.
platform::Json AnalyticsManager::ToJson(const AnalyticsParameters& parameters) {
    platform::Json out = platform::Json::object();
    for (const auto& [name, value] : parameters) out[name] = value.Json();
    return out;
}

void AnalyticsManager::StartAnalyticsManager() { platform::Services::Engagement().Initialize(platform::Json::object()); }

void AnalyticsManager::FireAnalyticsEvent(const std::string& name, const AnalyticsParameters& parameters) {
    platform::Services::Engagement().TrackEvent(Trim(name), ToJson(parameters));
}

// The three category texts are accepted but not forwarded, so the event equals that of the shorter
// overload.
void AnalyticsManager::FireAnalyticsEvent(const std::string& name, const AnalyticsParameters& parameters,
                                          const std::string&, const std::string&, const std::string&) {
    FireAnalyticsEvent(name, parameters);
}

// Unlike an event name, the page name is not trimmed.
void AnalyticsManager::FirePage(const std::string& pageName) {
    platform::Services::Engagement().TrackPageView(pageName, kNoPageParameters);
}

void AnalyticsManager::FireActivity(const std::string& tag) {
    platform::Services::Engagement().ShowActivity(tag, kAnyActivityType);
}

void AnalyticsManager::FireUserInfo(const UserDetailsResponseModel& user, const std::string& token, bool isVip,
                                    bool isRegisteredUser, bool isLogout, const std::string& language) {
    auto info = EngagementUserInfo::From(user, token, isVip, isRegisteredUser, isLogout, language);
    platform::Services::Engagement().SetUserInfo(platform::ToJsonValue(info));
}

void AnalyticsManager::FireUserBattlePackInfo(int rank, int won, int lost) {
    platform::Services::Engagement().SetUserInfo(platform::ToJsonValue(EngagementBattleInfo{rank, won, lost}));
}

void AnalyticsManager::FireUserSettingsInfo(bool notificationStatus, bool soundStatus) {
    platform::Services::Engagement().SetUserInfo(
        platform::ToJsonValue(EngagementSettingsInfo{notificationStatus, soundStatus}));
}

void AnalyticsManager::FireUserChatInfo(const std::string& forum, const std::string& privateChat) {
    // Only these two keys are sent; an EngagementUserInfo would bring its other fields along.
    platform::Json info = platform::Json::object();
    info["participationInForumchat"] = forum;
    info["participationInPrivatechat"] = privateChat;
    platform::Services::Engagement().SetUserInfo(info);
}

void AnalyticsManager::FireUserSeasonalPosition(int position) {
    platform::Json info = platform::Json::object();
    info["seasonalPosition"] = position;
    platform::Services::Engagement().SetUserInfo(info);
}

void AnalyticsManager::SendPushPayload(const platform::Json& payload) {
    platform::Services::Engagement().HandlePushPayload(payload);
}

void AnalyticsManager::EngagementTerminate() { platform::Services::Engagement().Terminate(); }

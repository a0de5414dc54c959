#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/Json.h"

struct UserDetailsResponseModel;

// One event parameter value: text, a whole number, a price, a flag or a list of texts.
class AnalyticsValue {
public:
    AnalyticsValue(const char* text) : json_(std::string(text ? text : "")) {}
    AnalyticsValue(std::string text) : json_(std::move(text)) {}
    AnalyticsValue(int number) : json_(number) {}
    AnalyticsValue(int64_t number) : json_(number) {}
    AnalyticsValue(double number) : json_(number) {}
    AnalyticsValue(bool flag) : json_(flag) {}
    AnalyticsValue(std::vector<std::string> texts) : json_(std::move(texts)) {}
    const platform::Json& Json() const { return json_; }

private:
    platform::Json json_;
};

// Event parameters in the order the caller adds them.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The only gateway to the engagement-analytics service: events, page views,
// campaign activities and user information. Holds no state.
class AnalyticsManager {
public:
    // A page view carries no parameters; an activity of any campaign type may show.
    static constexpr const char* kNoPageParameters = "{}";
    static constexpr int kAnyActivityType = -1;

    static void StartAnalyticsManager();
    static void Init() {}
    static void FireAnalyticsEvent(const std::string& name, const AnalyticsParameters& parameters = {});
    static void FireAnalyticsEvent(const std::string& name, const AnalyticsParameters& parameters,
                                   const std::string& category, const std::string& subCategory = "",
                                   const std::string& subSubCategory = "");
    static void FirePage(const std::string& pageName);
    static void FireActivity(const std::string& tag);
    static void FireUserInfo(const UserDetailsResponseModel& user, const std::string& token, bool isVip,
                             bool isRegisteredUser, bool isLogout, const std::string& language);
    static void FireUserBattlePackInfo(int rank, int won, int lost);
    static void FireUserSettingsInfo(bool notificationStatus, bool soundStatus);
    static void FireUserChatInfo(const std::string& forum, const std::string& privateChat);
    static void FireUserSeasonalPosition(int position);
    static void SendPushPayload(const platform::Json& payload);
    static void EngagementTerminate();

    // The parameters as the JSON object the service receives.
    static platform::Json ToJson(const AnalyticsParameters& parameters);
};

#include "tools/backend/ContestSeed.h"

#include <algorithm>
#include <array>
#include <string>

namespace backend {
namespace {

using platform::Json;

constexpr const char* kDemoUserId = "5f1a0c0de0000000000000a1";
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
constexpr int64_t kWeek = 7 * kDay;

Json Tiers(std::initializer_list<std::array<int, 3>> tiers) {
    Json list = Json::array();
    for (const auto& t : tiers)
        list.push_back({{"rank_from", t[0]}, {"rank_to", t[1]}, {"reward_type", "coins"}, {"reward", t[2]}});
    return list;
}

struct Spec {
    const char* id;
    const char* name;
    const char* mode;
    bool vip;
    bool single;
    int coins;
    int seats;  // 0: unlimited
    int taken;  // seats held by others
    int64_t start, end;  // relative to the anchor
    const char* passcode = "";
};

Json Contest(const Spec& s) {
    const std::string id = s.id;
    std::string description = std::string("Pick eleven players for each week of ") + s.name + ".";
    if (*s.passcode) description += std::string(" Passcode: ") + s.passcode;
    const bool money = std::string(s.mode) == "INAPP" || std::string(s.mode) == "COINS_OR_INAPP";
    Json weeks = Json::array();
    const int count = s.single ? 1 : static_cast<int>((s.end - s.start + kWeek - 1) / kWeek);
    for (int w = 0; w < count; ++w) {
        const int64_t from = s.start + w * kWeek;
        weeks.push_back({{"contest_id", id + "_w" + std::to_string(w + 1)},
                         {"contest_name", "Week " + std::to_string(w + 1)},
                         {"start", from},
                         {"end", std::min(from + kWeek, s.end)}});
    }
    return {{"season_id", id},
            {"contest_id", id + "_w1"},
            {"type", s.single ? "SINGLE_CONTEST" : "MULTIPLE_CONTESTS"},
            {"name", s.name},
            {"description", description},
            {"entry_mode", s.mode},
            {"coin_price", s.coins},
            {"currency_price", money ? 0.99 : 0.0},
            {"bundle_name", money ? "com.qorv.contest.entry" : ""},
            {"bundle_id", money ? "contest_entry" : ""},
            {"vip", s.vip},
            {"passcode", s.passcode},
            {"t_slots", s.seats},
            {"taken", s.taken},
            {"start", s.start},
            {"end", s.end},
            {"c_rewards", Tiers({{1, 1, 1000}, {2, 3, 500}, {4, 10, 200}})},
            {"s_rewards", s.single ? Json::array() : Tiers({{1, 1, 5000}, {2, 5, 2000}, {6, 20, 500}})},
            {"weeks", weeks},
            {"results", Json::object()}};
}

}  // namespace

bool ContestSeed::FillIfEmpty(BackendState& state, int64_t now) {
    if (state.contests.is_object() && state.contests.contains("list") && !state.contests["list"].empty()) return false;
    const int64_t running = -10 * kDay, ends = 18 * kDay;
    const Spec specs[] = {
        {"season_private", "Friends League", "COINS", false, false, 200, 30, 5, running, ends, "KICKOFF7"},
        {"season_coins", "Golden Boot League", "COINS", false, false, 500, 100, 40, running, ends},
        {"season_weekend", "Weekend Kickabout", "FREE", false, false, 0, 0, 0, running, ends},
        {"contest_cup", "Cup Night", "INAPP", false, true, 0, 0, 0, -kHour, 5 * kHour},
        {"season_mixed", "Champions Series", "COINS_OR_INAPP", false, false, 500, 200, 17, 3 * kDay, 31 * kDay},
        {"contest_derby", "Derby Day", "FREE", false, true, 0, 50, 12, 2 * kDay, 3 * kDay},
        {"contest_full", "Sold Out Derby", "FREE", false, true, 0, 20, 20, kDay, 2 * kDay},
        {"season_past", "Spring Season", "FREE", false, false, 0, 0, 0, -40 * kDay, -12 * kDay},
        {"vip_lounge", "VIP Lounge", "FREE", true, false, 0, 0, 0, running, ends},
        {"vip_coins", "VIP Golden Cup", "COINS", true, true, 1000, 40, 9, -2 * kHour, 2 * kDay},
        {"vip_gala", "VIP Gala", "INAPP", true, true, 0, 25, 3, kDay, 2 * kDay},
        {"vip_masters", "VIP Masters", "COINS_OR_INAPP", true, false, 750, 60, 21, running, ends},
    };

    Json list = Json::array();
    for (const Spec& s : specs) list.push_back(Contest(s));
    // The demo user played the completed season: third in its first week, fifth over the season.
    for (Json& c : list)
        if (c["season_id"] == "season_past")
            c["results"] = {{"season_past_w1", {{kDemoUserId, 3}}}, {"season", {{kDemoUserId, 5}}}};
    state.contests = {{"anchor", now}, {"list", list}};
    if (state.FindUser(kDemoUserId)) {
        ContestSeat seat{"season_past", kDemoUserId, 0, now - 40 * kDay, "free", 0, ""};
        state.contestSeats[{seat.seasonId, seat.userId}] = seat;
    }
    return true;
}

}  // namespace backend

/*
 * Builds the starting contests as Json and stores them in the state with the moment they were
 * made, the anchor. Contest turns a SeedContest row into a record whose times are offsets in
 * seconds, which ContestTeams later adds to a base derived from the anchor. LiveSeason adds games
 * to such a record, and FillIfEmpty assembles the list, gives the demo user seats and last of all
 * has ContestTeams seed a team. The clubs, users and cards have to be in the state before that,
 * because games, seats and the team are built from them.
 */
#include "tools/backend/ContestSeed.h"

#include <algorithm>
#include <array>
#include <string>

#include "tools/backend/ContestTeams.h"

namespace backend {
namespace {

using platform::Json;

// ContestTeams.cpp holds the same literal; if the two differed, the seats would go to one user and
// the seeded team to another.
constexpr const char* kDemoUserId = "5f1a0c0de0000000000000a1";
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
constexpr int64_t kWeek = 7 * kDay;

// Each triple is first rank, last rank and coins. {1, 1, 1000} stands for rank 1 alone, so both
// bounds are inclusive and the next tier has to start one rank later.
Json Tiers(std::initializer_list<std::array<int, 3>> tiers) {
    Json list = Json::array();
    for (const auto& t : tiers)
        list.push_back({{"rank_from", t[0]}, {"rank_to", t[1]}, {"reward_type", "coins"}, {"reward", t[2]}});
    return list;
}

struct SeedContest {
    const char* id;
    const char* name;
    const char* mode;
    bool vip;
    bool single;
    int coins;
    int seats;  // 0: unlimited
    int taken;  // seats held by others
    int64_t start, end;  // relative to the anchor
    // Last and defaulted, so a row without a passcode can leave it out.
    const char* passcode = "";
};

Json Contest(const SeedContest& s) {
    const std::string id = s.id;
    std::string description = std::string("Pick eleven players for each week of ") + s.name + ".";
    if (*s.passcode) description += std::string(" Passcode: ") + s.passcode;
    const bool money = std::string(s.mode) == "INAPP" || std::string(s.mode) == "COINS_OR_INAPP";
    Json weeks = Json::array();
    // Rounds up to whole weeks: -10 to 18 days is 28 days and gives 4 weeks. A season of 30 days
    // would give 5, the last one cut to two days by the min with s.end below.
    const int count = s.single ? 1 : static_cast<int>((s.end - s.start + kWeek - 1) / kWeek);
    for (int w = 0; w < count; ++w) {
        const int64_t from = s.start + w * kWeek;
        weeks.push_back({{"contest_id", id + "_w" + std::to_string(w + 1)},
                         {"contest_name", "Week " + std::to_string(w + 1)},
                         {"start", from},
                         {"end", std::min(from + kWeek, s.end)}});
    }
    // The record's own contest_id is that of its first week, so the single contest contest_cup
    // carries contest_cup_w1. Start and end stay offsets here and in the weeks; storing absolute
    // times would break FindWeek, which adds the base itself.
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

// One game: its clubs (taken from the teams list by index), its kick-off and
// its goals as (minute, side) events. A game of the running week kicks off
// relative to when the backend started, so it is always that near.
Json Game(const BackendState& state, int matchId, size_t home, size_t away, int64_t kickoff, bool fromStart,
          std::initializer_list<std::pair<int, const char*>> goals) {
    const Json& teams = state.teams;
    // An index past the end of the club list yields an empty object, so the game gets club id 0
    // and a blank name instead of failing.
    auto team = [&](size_t i) -> Json { return teams.is_array() && i < teams.size() ? teams[i] : Json::object(); };
    Json events = Json::array();
    for (const auto& [minute, side] : goals) events.push_back({{"minute", minute}, {"side", side}, {"type", "goal"}});
    return {{"match_id", matchId},
            {"home_team_id", team(home).value("id", 0)},
            {"away_team_id", team(away).value("id", 0)},
            {"home_team_name", team(home).value("name", "")},
            {"away_team_name", team(away).value("name", "")},
            {"kickoff", kickoff},
            {"from_start", fromStart},
            {"events", events}};
}

// A season the demo user plays: two weeks played, one running (a game kicked
// off 3 h 40 min ago, one 1 h ago, one in 10 minutes, one in 3 h) and one to come.
Json LiveSeason(const BackendState& state) {
    SeedContest live{"season_live", "Autumn League", "FREE", false, false, 0, 0, 0, -15 * kDay, 13 * kDay};
    Json c = Contest(live);
    Json& weeks = c["weeks"];
    int match = 9000;
    for (int w = 0; w < 2; ++w) {
        const int64_t start = -15 * kDay + w * kWeek;
        // These games hang on the base, not on the backend's start. For w = 1 the week starts at
        // -8 days, so its games kick off at -7 days, three hours after that, and at -6 days.
        weeks[w]["games"] = Json::array({Game(state, ++match, 0, 1, start + kDay, false, {{12, "home"}, {70, "away"}}),
                                         Game(state, ++match, 2, 3, start + kDay + 3 * kHour, false, {{30, "away"}, {55, "away"}, {81, "home"}}),
                                         Game(state, ++match, 4, 5, start + 2 * kDay, false, {{9, "home"}, {44, "home"}, {88, "home"}})});
    }
    weeks[2]["games"] = Json::array({Game(state, ++match, 6, 7, -(3 * kHour + 40 * 60), true, {{2, "home"}, {40, "away"}, {77, "away"}}),
                                     Game(state, ++match, 8, 9, -kHour, true, {{20, "home"}}),
                                     Game(state, ++match, 10, 11, 10 * 60, true, {}),
                                     Game(state, ++match, 0, 2, 3 * kHour, true, {})});
    weeks[3]["games"] = Json::array({Game(state, ++match, 1, 3, 6 * kDay + kDay, false, {}),
                                     Game(state, ++match, 5, 7, 6 * kDay + 2 * kDay, false, {})});
    // The running week is the third: its bounds are kept round the backend's start too.
    weeks[2]["start"] = -kDay;
    // The bounds have to meet without a gap: week two ends at -1 day where week three starts, week
    // three ends at 6 days where week four starts, and week four ends with the season at 13 days.
    weeks[2]["end"] = 6 * kDay;
    weeks[3]["start"] = 6 * kDay;
    weeks[3]["end"] = 13 * kDay;
    weeks[1]["end"] = -kDay;
    // Players with teams beside the demo user, so the boards fill three windows.
    c["participants"] = 135;
    return c;
}

}  // namespace

bool ContestSeed::FillIfEmpty(BackendState& state, int64_t now) {
    if (state.contests.is_object() && state.contests.contains("list") && !state.contests["list"].empty()) return false;
    // 28 days make four weeks, and the anchor falls in the second of them, which runs from -3 to 4
    // days.
    const int64_t running = -10 * kDay, ends = 18 * kDay;
    const SeedContest specs[] = {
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
    for (const SeedContest& s : specs) list.push_back(Contest(s));
    // The demo user played the completed season: third in its first week, fifth over the season.
    for (Json& c : list)
        if (c["season_id"] == "season_past")
            c["results"] = {{"season_past_w1", {{kDemoUserId, 3}}}, {"season", {{kDemoUserId, 5}}}};
    list.push_back(LiveSeason(state));
    // Replaces the whole contests object, so teams saved under its "teams" key go too. That is why
    // a list with entries makes the function return early.
    state.contests = {{"anchor", now}, {"list", list}};
    if (state.FindUser(kDemoUserId)) {
        for (const char* season : {"season_past", "season_live"}) {
            ContestSeat seat{season, kDemoUserId, 0, now - 40 * kDay, "free", 0, ""};
            // Keyed by season and user, so a user holds at most one seat per season.
            state.contestSeats[{seat.seasonId, seat.userId}] = seat;
        }
    }
    // Has to follow the assignment of state.contests: SeedTeam looks up season_live_w3 in the new
    // list and stores its team in the same object, which a later assignment would wipe.
    ContestTeams::SeedTeam(state, now);
    return true;
}

}  // namespace backend

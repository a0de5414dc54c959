#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "tools/backend/BackendState.h"

namespace backend {

struct BackendCall;
struct BackendReply;

// The teams users save for a contest week: eleven slots of their own copies,
// checked against the week's games, the copies locked as "contest" under the
// team while the week runs and released when it ends.
class ContestTeams {
public:
    // A club's cards are locked this long before its kick-off.
    static constexpr int64_t kLockAhead = 900;

    struct Week {
        const platform::Json* contest = nullptr;
        const platform::Json* week = nullptr;
        int64_t start = 0, end = 0;
    };
    // One placed card as the boards score it.
    struct Pick {
        std::string copyId, name, thumb, position;  // position: "goalkeeper", "defender", ...
        int32_t player = 0, club = 0;
        const CardMeta* meta = nullptr;  // none for the seed's line-ups
    };

    // Sees whether the caller may save (joining a free contest on the way); empty when it may.
    using TakeSeat = std::function<std::string(BackendCall& call, const platform::Json& contest)>;

    static BackendReply GetTeam(BackendCall& call);
    static BackendReply SaveTeam(BackendCall& call, const TakeSeat& takeSeat);
    static BackendReply Eligible(BackendCall& call);

    // The week a contest id names; season id empty: any season.
    static Week FindWeek(const BackendState& state, const std::string& contestId, const std::string& seasonId, int64_t now);
    // The club's earliest kick-off of the week, or none (INT64_MAX) when it does not play.
    static int64_t KickoffOf(const BackendState& state, const platform::Json& week, int32_t club, int64_t now);
    static bool ClubLocked(const BackendState& state, const platform::Json& week, int32_t club, int64_t now);
    // The user's saved cards for a week, empty when none is saved.
    static std::vector<Pick> SavedPicks(const BackendState& state, const std::string& weekId, const std::string& userId);
    // Users with a saved team in any week of the contest.
    static std::set<std::string> SavedUsers(const BackendState& state, const platform::Json& contest);
    // Releases the copies of teams whose week has ended; true when it released any.
    static bool ReleaseFinished(BackendState& state, int64_t now);
    // The seed's contest locks become the demo user's team of the live season's
    // running week (the copies that fit one of its slots; the rest are freed).
    static void SeedTeam(BackendState& state, int64_t now);
};

}  // namespace backend

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/TimeCalculation.h"

// Constants the contest screens share: the lock lead, the status words of
// contests and games, and the preference keys the screens hand the open
// contest on through.
struct ContestsConst {
    // Seconds before a kick-off at which the cards of both clubs lock.
    static constexpr int LOCK_TIME = 900;

    static constexpr const char* RUNNING = "RUNNING";
    static constexpr const char* SCHEDULED = "SCHEDULED";
    static constexpr const char* COMPLETED = "COMPLETED";

    static constexpr const char* season_id = "season_id";
    static constexpr const char* contest_id = "contest_id";
    static constexpr const char* contest_status = "contest_status";
    static constexpr const char* contest_id_leaderBoard = "contest_id_leaderBoard";
    static constexpr const char* team_id = "team_id";
    static constexpr const char* cntstTtrlCmpltd = "ContestTutorialCompleted";

    // Game status words.
    static constexpr const char* scheduled = "scheduled";
    static constexpr const char* notStarted = "not_started";
    static constexpr const char* delayed = "delayed";
    static constexpr const char* timetbd = "timetbd";
    static constexpr const char* flexschedule = "flexschedule";
    static constexpr const char* postponed = "postponed";
    static constexpr const char* inprogress = "inprogress";
    static constexpr const char* halftime = "halftime";
    static constexpr const char* complete = "complete";
    static constexpr const char* closed = "closed";
    static constexpr const char* cancelled = "cancelled";

    static constexpr const char* kSingleContest = "SINGLE_CONTEST";

    // The team slots: each is its object's name and its key in a saved team's body.
    static constexpr const char* goal_keeper_pos = "gk";
    static constexpr const char* defense1_pos = "df1";
    static constexpr const char* defense2_pos = "df2";
    static constexpr const char* defense3_pos = "df3";
    static constexpr const char* middle_forward1_pos = "mf1";
    static constexpr const char* middle_forward2_pos = "mf2";
    static constexpr const char* forward1_pos = "fw1";
    static constexpr const char* forward2_pos = "fw2";
    static constexpr const char* flex1_pos = "flex1";
    static constexpr const char* flex2_pos = "flex2";
    static constexpr const char* flex3_pos = "flex3";
    // The position words of the slots.
    static constexpr const char* goalkeeper = "goalkeeper";
    static constexpr const char* defender = "defender";
    static constexpr const char* midfielder = "midfielder";
    static constexpr const char* forward = "forward";
    static constexpr const char* flex = "midfielder|forward";
};

// How a contest is paid, by the exact name in `entry_mode`.
enum class ENTRYMODE : int32_t { FREE = 0, COINS = 1, INAPP = 2, COINS_OR_INAPP = 3 };
// A "SINGLE_CONTEST" is one contest; any other type is a season of weekly contests.
enum class CONTESTTYPE : int32_t { SINGLE_CONTEST = 0, MULTIPLE_CONTESTS = 1 };
// The payment chosen in the coins-or-money popup.
enum class PurchaseType : int32_t { NONE = 0, COINS = 1, IAP = 2 };

// None for a word that names no entry mode.
std::optional<ENTRYMODE> ParseEntryMode(std::string_view word);

// One week of a strip (never on the wire): its 1-based number names its cell.
struct week {
    int32_t Scheduleweek = 0;
    std::string contest_name;
};

// What a game's row shows, by its status word.
enum class GameStatusGroup { NotStarted, Live, Final, Other };
GameStatusGroup GroupOfGameStatus(std::string_view gameStatus);

// A contest time (milliseconds since 1970-01-01 UTC) as shown: rounded to whole
// seconds, ties to the even second, then local time.
int64_t ContestSeconds(double milliseconds);
DateTime ContestLocalTime(double milliseconds);

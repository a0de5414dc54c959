/*
 * Plain records hold the contest lists, schedules, teams, payments and leaderboards that travel as
 * JSON, each followed by a JSON_RECORD line that names its members again. Reply records pair a
 * status and message with a payload in data; ContestResponseModel has no payload. The game
 * schedule nests deepest: a reply holds seasons, a season holds weeks, and a week holds its games
 * and players. A member added, renamed or removed must change in its JSON_RECORD line too, and a
 * rename also changes the key agreed with the backend.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/cards/Card.h"
#include "platform/json/JsonRecord.h"

// The contest wire records. Keys are the backend's, letter for letter
// (`season_mata_id`, `seasion_type`, `matche`). Contest times are
// milliseconds since the Unix epoch.

struct RewardSetting {
    int32_t rank_from = 0;
    int32_t rank_to = 0;
    std::string reward_type;
    int32_t reward = 0;
};
JSON_RECORD(RewardSetting, rank_from, rank_to, reward_type, reward)

// One contest of a hub list.
struct ContestData {
    // Any word other than ContestsConst::kSingleContest counts as a season, and that includes the
    // empty default.
    std::string type;  // "SINGLE_CONTEST", or a season of weekly contests
    std::string season_id;
    std::string contest_id;
    std::string name;
    // Milliseconds need 64 bits: an int32_t would overflow less than 25 days after the epoch.
    // ContestLocalTime takes a double, which holds whole numbers exactly up to 2^53, so
    // present-day times convert without loss.
    int64_t start_date_time = 0;
    int64_t end_date_time = 0;
    std::string status;      // "RUNNING", "SCHEDULED", "COMPLETED"
    // Kept as text; ParseEntryMode turns it into an ENTRYMODE and gives nullopt for an unknown
    // word or the empty default, so callers need a branch for that.
    std::string entry_mode;  // "FREE", "COINS", "INAPP", "COINS_OR_INAPP"
    int32_t coin_price = 0;
    // A double because money has fractions, while coins are whole numbers. A price such as 4.99 is
    // stored only approximately, so don't compare it for exact equality.
    double currency_price = 0;
    std::string bundle_name;  // store product id of the entry
    std::string bundle_id;
    bool joined = false;
    bool password = false;  // joining needs a passcode
    bool vip = false;
    // Test for 0 before doing arithmetic with this count, because a default-built record already
    // reads as unlimited.
    int32_t t_slots = 0;  // 0: unlimited
    int32_t f_slots = 0;
    std::string description;
    std::vector<RewardSetting> c_rewards;
    std::vector<RewardSetting> s_rewards;
};
JSON_RECORD(ContestData, type, season_id, contest_id, name, start_date_time, end_date_time, status, entry_mode,
            coin_price, currency_price, bundle_name, bundle_id, joined, password, vip, t_slots, f_slots, description,
            c_rewards, s_rewards)

struct MultiContestSchedulesData {
    std::string season_mata_id;
    // The elements are ContestData here, while the member of the same name in MultiContestGameData
    // and SeasonSchedule holds ContestSchedule records with games and players.
    std::vector<ContestData> contest_schedules;
};
JSON_RECORD(MultiContestSchedulesData, season_mata_id, contest_schedules)

struct MultiContestResponse {
    int32_t status = 0;
    std::string message;
    MultiContestSchedulesData data;
    int64_t timestamp = 0;
};
JSON_RECORD(MultiContestResponse, status, message, data, timestamp)

// One game.
struct MatchDetail {
    std::string id;
    int32_t match_id = 0;
    int32_t home_team_id = 0;
    int32_t away_team_id = 0;
    std::string home_team_name;
    std::string away_team_name;
    std::string home_team_logo;
    std::string away_team_logo;
    // Stored as a double, unlike the contest times, and can go straight into ContestLocalTime,
    // whose parameter is a double.
    double match_date = 0;  // kick-off
    // Game words are lower case ("inprogress"), contest words upper case ("RUNNING").
    // GroupOfGameStatus sorts the game words for display and puts unknown ones in Other.
    std::string game_status;
    // Away comes before home here, the reverse of the id, name and logo pairs above, so set these
    // by name and not by position.
    int32_t away_team_points = 0;
    int32_t home_team_points = 0;
};
JSON_RECORD(MatchDetail, id, match_id, home_team_id, away_team_id, home_team_name, away_team_name, home_team_logo,
            away_team_logo, match_date, game_status, away_team_points, home_team_points)

struct Players {
    std::string id;
    int32_t team_id = 0;
    int32_t player_id = 0;
    std::string position;
    std::string seasion_type;
    int32_t season_year = 0;
};
JSON_RECORD(Players, id, team_id, player_id, position, seasion_type, season_year)

// One weekly contest (a single contest is one week).
struct ContestSchedule {
    std::string contest_id;
    int64_t start_date_time = 0;
    int64_t end_date_time = 0;
    std::string contest_name;
    std::string status;
    // Either list can be empty, so check before taking a first game or player.
    std::vector<MatchDetail> games;
    std::vector<Players> players;
    double timestamp = 0;
};
JSON_RECORD(ContestSchedule, contest_id, start_date_time, end_date_time, contest_name, status, games, players,
            timestamp)

struct SeasonSchedule {
    std::string season_id;
    std::string season_name;
    int64_t start_date_time = 0;
    int64_t end_date_time = 0;
    std::string status;
    // Element 0 is the first week. ContestSchedule has no week number of its own, so sorting or
    // filtering this list loses the numbering.
    std::vector<ContestSchedule> contest_schedules;  // the season's weeks in order
};
JSON_RECORD(SeasonSchedule, season_id, season_name, start_date_time, end_date_time, status, contest_schedules)

struct MultiContestGameData {
    std::string season_mata_id;
    // Weeks can sit at two levels, directly in this list and inside each entry of
    // season_schedules, so a search for a contest id has to look through both.
    std::vector<ContestSchedule> contest_schedules;
    std::vector<SeasonSchedule> season_schedules;
};
JSON_RECORD(MultiContestGameData, season_mata_id, contest_schedules, season_schedules)

struct MultiContestGameResponse {
    int32_t status = 0;
    std::string message;
    MultiContestGameData data;
    int64_t timestamp = 0;
};
JSON_RECORD(MultiContestGameResponse, status, message, data, timestamp)

struct ContestReserverResponce {
    int32_t status = 0;
    std::string message;
    // A plain string cannot tell missing data from empty text; ContestPaymentResponse uses an
    // optional where that difference matters.
    std::string data;
    int64_t timestamp = 0;
};
JSON_RECORD(ContestReserverResponce, status, message, data, timestamp)

// Whether data came at all decides a 200 reply.
struct ContestPaymentResponse {
    int32_t status = 0;
    std::string message;
    // Check has_value() before reading, since dereferencing an empty optional is undefined. An
    // optional holding "" still counts as data that came.
    std::optional<std::string> data;
    int64_t timestamp = 0;
};
JSON_RECORD(ContestPaymentResponse, status, message, data, timestamp)

struct UserReward {
    std::string name;
    int32_t rank = 0;
    std::string reward;
};
JSON_RECORD(UserReward, name, rank, reward)

struct UserRewardsData {
    std::vector<UserReward> contest_rewards;
    // One record despite the plural name, whereas contest_rewards is a list. Its default is rank 0
    // with empty texts.
    UserReward season_rewards;
};
JSON_RECORD(UserRewardsData, contest_rewards, season_rewards)

struct UserRewardsModel {
    int32_t status = 0;
    std::string message;
    UserRewardsData data;
    int64_t timestamp = 0;
};
JSON_RECORD(UserRewardsModel, status, message, data, timestamp)

struct MobileContent {
    // The weeks of one season, whose id, year and name stand beside the list instead of in a
    // SeasonSchedule.
    std::vector<ContestSchedule> mobileContests;
    std::string season_id;
    int32_t season_year = 0;
    std::string season_name;
    std::vector<int32_t> all_season_years;
};
JSON_RECORD(MobileContent, mobileContests, season_id, season_year, season_name, all_season_years)

struct ContestResponse {
    int32_t status = 0;
    std::string message;
    MobileContent data;
    double timestamp = 0;
};
JSON_RECORD(ContestResponse, status, message, data, timestamp)

struct HomePanelContestResponce {
    int32_t status = 0;
    std::string message;
    // A single week held by value, so there is no null to test; a default-built one has an empty
    // contest_id and no games.
    ContestSchedule data;
    int64_t timestamp = 0;
};
JSON_RECORD(HomePanelContestResponce, status, message, data, timestamp)

// ---- Teams ----

// The saved team: one card per position slot; an empty slot comes as a card
// without plyrPos.
struct ContestTeam {
    std::string season_id;
    std::string user_nick_name;
    std::string user_image_url;
    bool vip = false;
    std::string team_id;
    std::string contest_id;
    std::string user_id;
    // Slots are held by value, so each has a Card object even when unfilled; plyrPos tells the two
    // cases apart. CardOfSlot reaches these members by slot name, so a new slot also needs an
    // entry in its array and in kTeamSlots.
    Card gk;
    Card df1;
    Card df2;
    Card df3;
    Card mf1;
    Card mf2;
    Card flex1;
    Card flex2;
    Card flex3;
    Card fw1;
    Card fw2;
};
JSON_RECORD(ContestTeam, season_id, user_nick_name, user_image_url, vip, team_id, contest_id, user_id, gk, df1, df2,
            df3, mf1, mf2, flex1, flex2, flex3, fw1, fw2)

struct ContestTeamResponse {
    int32_t status = 0;
    std::string message;
    ContestTeam data;
};
JSON_RECORD(ContestTeamResponse, status, message, data)

struct createTeamID {
    std::string team_id;
};
JSON_RECORD(createTeamID, team_id)

struct createTeamResponse {
    int32_t status = 0;
    std::string message;
    // The new team's id is wrapped in an object, so it is read as data.team_id and not as data
    // itself.
    createTeamID data;
    double timestamp = 0;
};
JSON_RECORD(createTeamResponse, status, message, data, timestamp)

struct ContestCardsResponse {
    int32_t status = 0;
    std::string message;
    std::vector<Card> data;
};
JSON_RECORD(ContestCardsResponse, status, message, data)

// ---- Leaderboards ----

struct OtherUser {
    std::string user_id;
    std::string user_nick_name;
    std::string user_image_url;
    double points = 0;
    int32_t rank = 0;
};
JSON_RECORD(OtherUser, user_id, user_nick_name, user_image_url, points, rank)

struct LeaderBoardData {
    std::vector<OtherUser> other_users;
    // Held apart from other_users, so showing this user's row needs no search through the list. A
    // default-built one has an empty user_id and rank 0.
    OtherUser current_user;  // the signed-in user
    int32_t maxRank = 0;
};
JSON_RECORD(LeaderBoardData, other_users, current_user, maxRank)

struct LeaderBoardResponse {
    int32_t status = 0;
    std::string message;
    LeaderBoardData data;
    // Separate from data.maxRank; nothing here keeps the two equal, so a reader must pick the
    // level it means.
    int32_t maxRank = 0;
};
JSON_RECORD(LeaderBoardResponse, status, message, data, maxRank)

struct UserPoints {
    std::string id;
    std::string season_id;
    std::string contest_id;
    std::string user_id;
    double points = 0;
    int32_t rank = 0;
    std::string user_nick_name;
    std::string user_image_url;
};
JSON_RECORD(UserPoints, id, season_id, contest_id, user_id, points, rank, user_nick_name, user_image_url)

// One card of a user's team with its points.
struct CardsPoint {
    // These card keys match the ones TeamCardObject writes, but this is a flat subset with points
    // added; img and cmId, for example, are absent.
    std::string c_id;
    double points = 0;
    std::string thmb_img;
    std::string nm;
    std::string plyrPos;
    int32_t tmId = 0;
    int32_t speed = 0;
    int32_t skl = 0;
    int32_t pow = 0;
    int32_t strn = 0;
    int32_t hnds = 0;
    int32_t powRank = 0;
};
JSON_RECORD(CardsPoint, c_id, points, thmb_img, nm, plyrPos, tmId, speed, skl, pow, strn, hnds, powRank)

struct usersData {
    UserPoints user_points;
    std::vector<CardsPoint> cards_points;
    int32_t maxRank = 0;
};
JSON_RECORD(usersData, user_points, cards_points, maxRank)

struct cardWiseResponse {
    int32_t status = 0;
    std::string message;
    usersData data;
    int64_t timestamp = 0;
};
JSON_RECORD(cardWiseResponse, status, message, data, timestamp)

// Declared by the contest service and read by nothing.
struct Contests {
    std::vector<MatchDetail> matche;
};
JSON_RECORD(Contests, matche)

struct ContestPlayer {
    std::string player_position;
    std::string album_name;
    int32_t team_id = 0;
    int32_t player_global_id = 0;
};
JSON_RECORD(ContestPlayer, player_position, album_name, team_id, player_global_id)

struct ContestResponseModel {
    int32_t status = 0;
    std::string message;
};
JSON_RECORD(ContestResponseModel, status, message)

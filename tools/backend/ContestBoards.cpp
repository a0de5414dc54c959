/*
 * Works out leaderboards from scratch on each call, from the state and the time passed in, and
 * stores no result. Events turns the contest's weeks into lists of scoring row keys per event
 * player, ParticipantsOf lists who competes, and TeamIn picks the cards that count for a player in
 * a week. PointsOf joins the two through EventPlayer and the scoring table, which is read once and
 * then shared. Board and Cards run that same path, so a player's card points add up to the points
 * in their row.
 */
#include "tools/backend/ContestBoards.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/backend/ContestTeams.h"
#include "tools/backend/JsonFields.h"

namespace backend {
namespace {

using platform::Json;

constexpr const char* kDemoUserId = "5f1a0c0de0000000000000a1";
constexpr int kPlayersPerClub = 11;

// The scoring table the help screen shows: points by section (position) and row key.
const std::map<std::string, std::map<std::string, double>>& Scoring() {
    // The file is read on the first call and kept for the life of the process, so a later edit
    // shows only after a restart. If it does not parse to an object the table stays empty, and
    // PointsOf then gives 0 for each card.
    static const auto table = [] {
        std::map<std::string, std::map<std::string, double>> points;
        std::ifstream in(QORV_BACKEND_SCORING_TABLE);
        std::stringstream text;
        text << in.rdbuf();
        Json doc;
        if (!platform::ParseJson(text.str(), doc) || !doc.is_object()) return points;
        const Json& scoring = JsonFields::Object(doc, "vraskScroring");
        // Parallel arrays: keys[i] names a section and values[i] holds that section's rows in the
        // same two-array form.
        const Json keys = scoring.value("keys", Json::array()), values = scoring.value("values", Json::array());
        for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
            const Json rows = values[i].value("keys", Json::array()), pts = values[i].value("values", Json::array());
            for (size_t j = 0; j < rows.size() && j < pts.size(); ++j)
                points[keys[i].get<std::string>()][rows[j].get<std::string>()] = std::stod(pts[j].get<std::string>());
        }
        return points;
    }();
    return table;
}

// A position other than the three tested, an empty one included, scores as a forward.
const char* SectionOf(const std::string& position) {
    if (position == "goalkeeper") return "GOALKEEPER";
    if (position == "defender") return "DEFENDER";
    if (position == "midfielder") return "MIDFIELDER";
    return "FORWARD";
}
const char* PositionOf(int slot) { return slot == 0 ? "goalkeeper" : slot <= 4 ? "defender" : slot <= 7 ? "midfielder" : "forward"; }

// A club's k-th player of the seeded events: 0 the keeper, 1-4 defenders, 5-7 midfielders, 8-10 forwards.
int PlayerId(int club, int k) { return club * 100 + k; }

using Pick = ContestTeams::Pick;

// The event player a card stands for: its club's player of its position, chosen by its player id.
int EventPlayer(const Pick& pick) {
    // Seeded cards have no meta and already carry an event player id from TeamOf.
    if (!pick.meta) return pick.player;
    const int n = pick.meta->playerId;
    // The remainder spreads cards over the slots of their position, and the same card maps to the
    // same player each time. A midfielder with playerId 10 gets 5 + 10 % 3 = 6, which for club 3
    // is event player 306.
    const int k = pick.position == "goalkeeper" ? 0 : pick.position == "defender" ? 1 + n % 4 : pick.position == "midfielder" ? 5 + n % 3 : 8 + n % 3;
    return PlayerId(pick.club, k);
}

// The eleven players of a seeded participant: a keeper, four defenders, three
// midfielders and three forwards, drawn from every club by a fixed sequence.
std::vector<Pick> TeamOf(const Json& clubs, size_t participant) {
    std::vector<Pick> team;
    if (clubs.empty()) return team;
    for (int slot = 0; slot < kPlayersPerClub; ++slot) {
        // With 20 clubs, participant 1 in slot 2 gets index (7 + 10) % 20 = 17. The empty check
        // above keeps this from dividing by zero.
        const size_t club = (participant * 7 + static_cast<size_t>(slot) * 5) % clubs.size();
        const int id = clubs[club].get<int>();
        const int player = PlayerId(id, slot);
        team.push_back({"card_" + std::to_string(player), "Player " + std::to_string(player), "", PositionOf(slot), player, id, nullptr});
    }
    return team;
}

// Every event of the games of one week played by now: per player, the row keys it scored.
std::map<int, std::vector<std::string>> EventsOf(const Json& week, int64_t base, int64_t started, int64_t now) {
    std::map<int, std::vector<std::string>> events;
    for (const Json& g : week.value("games", Json::array())) {
        // Games marked from_start count their kick-off from the time the backend started serving,
        // the others from the day-shifted base.
        const int64_t kickoff = (g.value("from_start", false) ? started : base) + JsonFields::Int(g, "kickoff");
        if (now < kickoff) continue;
        const int64_t minute = std::min<int64_t>(90, (now - kickoff) / 60);
        const bool complete = now - kickoff >= 105 * 60;
        const int home = static_cast<int>(JsonFields::Int(g, "home_team_id")), away = static_cast<int>(JsonFields::Int(g, "away_team_id"));
        // Index 0 counts goals against the home side and index 1 against the away side, so a home
        // goal raises conceded[1].
        int conceded[2] = {0, 0};
        for (int club : {home, away})
            for (int k = 0; k < kPlayersPerClub; ++k) events[PlayerId(club, k)].push_back("ScoringPlayed");
        int goal = 0;
        for (const Json& e : g.value("events", Json::array())) {
            if (JsonFields::Int(e, "minute") > minute) continue;
            const bool homeGoal = JsonFields::Text(e, "side") == "home";
            const int club = homeGoal ? home : away;
            ++conceded[homeGoal ? 1 : 0];
            // The goal counter runs over both sides together: if home scores first and away
            // second, the goals go to home's player 8 and away's player 9, with assists for 5 and
            // 6.
            events[PlayerId(club, 8 + goal % 3)].push_back("ScoringGoal");
            events[PlayerId(club, 5 + goal % 3)].push_back("ScoringAssist");
            ++goal;
        }
        // Each game that has kicked off gives this save and the yellow card below, whatever its
        // events.
        events[PlayerId(away, 0)].push_back("ScoringSave");
        events[PlayerId(home, 6)].push_back("ScoringYellowCard");
        // A clean sheet can still be lost while the game runs, so it is given only once 105
        // minutes have passed.
        if (!complete) continue;
        for (int side = 0; side < 2; ++side)
            if (conceded[side] == 0)
                for (int k = 0; k <= 4; ++k) events[PlayerId(side == 0 ? home : away, k)].push_back("ScoringCleanSheet");
    }
    return events;
}

// A key is listed once per event, so two goals add their row twice. The card's position picks the
// section, and a key without a row there adds nothing. If the event player's club has not kicked
// off, there is no entry and the card scores 0.
double PointsOf(const Pick& pick, const std::map<int, std::vector<std::string>>& events) {
    auto it = events.find(EventPlayer(pick));
    if (it == events.end()) return 0;
    const auto& section = Scoring().find(SectionOf(pick.position));
    if (section == Scoring().end()) return 0;
    double points = 0;
    for (const std::string& key : it->second)
        if (auto row = section->second.find(key); row != section->second.end()) points += row->second;
    return points;
}

// Gives the same base as ShiftOf in ContestRoutes.cpp; the two must stay equal, or points would
// follow other kick-offs than the schedule shows. At 2.5 days after the anchor it returns the
// anchor plus 2 days.
int64_t BaseOf(const BackendState& state, int64_t now) {
    const int64_t anchor = JsonFields::Int(state.contests, "anchor", now);
    return anchor + std::max<int64_t>(0, (now - anchor) / (24 * 3600)) * 24 * 3600;
}

// A player of the contest: the seed's line-up (none for players who only saved
// teams) and, per week, the team saved for it, which counts where there is one.
struct Participant {
    std::string userId, nickName;
    std::vector<Pick> seeded;
};

std::vector<Participant> ParticipantsOf(const BackendState& state, const Json& contest) {
    std::vector<Participant> list;
    const int64_t count = JsonFields::Int(contest, "participants");
    Json clubs = Json::array();
    if (state.teams.is_array())
        for (const Json& t : state.teams) clubs.push_back(t.value("id", 0));
    const UserAccount* demo = state.users.count(kDemoUserId) ? &state.users.at(kDemoUserId) : nullptr;
    if (demo) list.push_back({kDemoUserId, demo->Text("nick_name"), TeamOf(clubs, 0)});
    for (int64_t i = 1; i <= count; ++i) {
        char id[48], nick[48];
        // Six padded digits keep the ids the same length, so manager 2 sorts before manager 10
        // when Board breaks a tie by user id.
        std::snprintf(id, sizeof id, "5f1a0c0de00000000c%06lld", static_cast<long long>(i));
        std::snprintf(nick, sizeof nick, "Manager%03lld", static_cast<long long>(i));
        list.push_back({id, nick, TeamOf(clubs, static_cast<size_t>(i))});
    }
    for (const std::string& userId : ContestTeams::SavedUsers(state, contest)) {
        // Someone already listed, such as the demo user with a saved team, must not get a second
        // row.
        if (std::any_of(list.begin(), list.end(), [&](const Participant& p) { return p.userId == userId; })) continue;
        auto user = state.users.find(userId);
        if (user != state.users.end()) list.push_back({userId, user->second.Text("nick_name"), {}});
    }
    return list;
}

// Per week asked for (one, or every week of the season when weekId is empty): its id and events.
std::vector<std::pair<std::string, std::map<int, std::vector<std::string>>>> Events(const BackendState& state, const Json& contest,
                                                                                 const std::string& weekId, int64_t now) {
    const int64_t base = BaseOf(state, now), started = JsonFields::Int(state.contests, "served_from", now);
    std::vector<std::pair<std::string, std::map<int, std::vector<std::string>>>> weeks;
    for (const Json& week : contest.value("weeks", Json::array())) {
        const std::string id = JsonFields::Text(week, "contest_id");
        if (!weekId.empty() && id != weekId) continue;
        weeks.emplace_back(id, EventsOf(week, base, started, now));
    }
    return weeks;
}

// The cards that count for a player in a week: the saved team, else the seed's line-up.
std::vector<Pick> TeamIn(const BackendState& state, const Participant& p, const std::string& weekId) {
    // Looked up per week, so one player's season may mix saved teams with the seeded line-up. With
    // neither, the result is empty and the week adds nothing.
    std::vector<Pick> saved = ContestTeams::SavedPicks(state, weekId, p.userId);
    return saved.empty() ? p.seeded : saved;
}

}  // namespace

// The extra one stands for the demo user. Players who only saved a team are not counted, so Board
// can return more rows than this.
size_t ContestBoards::Participants(const Json& contest) { return static_cast<size_t>(JsonFields::Int(contest, "participants")) + 1; }

std::vector<ContestBoards::Row> ContestBoards::Board(const BackendState& state, const Json& contest, const std::string& weekId,
                                                     int64_t now) {
    const auto weeks = Events(state, contest, weekId, now);
    std::vector<Row> rows;
    for (const Participant& p : ParticipantsOf(state, contest)) {
        double points = 0;
        for (const auto& [id, events] : weeks)
            for (const Pick& c : TeamIn(state, p, id)) points += PointsOf(c, events);
        rows.push_back({p.userId, p.nickName, points, 0});
    }
    // Ties go to the lower user id, so the order repeats from call to call. Two players on 12
    // points get ranks 1 and 2, not a shared rank.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.points != b.points ? a.points > b.points : a.userId < b.userId;
    });
    for (size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<int>(i + 1);
    return rows;
}

Json ContestBoards::Cards(const BackendState& state, const Json& contest, const std::string& weekId, const std::string& userId,
                          int64_t now) {
    const auto weeks = Events(state, contest, weekId, now);
    Json cards = Json::array();
    for (const Participant& p : ParticipantsOf(state, contest)) {
        if (p.userId != userId) continue;
        // A card that played in several weeks is one row with its points summed.
        std::map<std::string, size_t> row;
        for (const auto& [id, events] : weeks)
            for (const Pick& c : TeamIn(state, p, id)) {
                const double points = PointsOf(c, events);
                // A card with 6 points in one week and 4 in the next ends at 10; its other fields
                // stay those of the first week.
                if (auto at = row.find(c.copyId); at != row.end()) {
                    cards[at->second]["points"] = cards[at->second]["points"].get<double>() + points;
                    continue;
                }
                // Taken before the push, the array's size is the index the new card will have.
                row[c.copyId] = cards.size();
                const CardMeta* m = c.meta;
                cards.push_back({{"c_id", c.copyId},
                                 {"points", points},
                                 {"thmb_img", c.thumb},
                                 {"nm", c.name},
                                 {"plyrPos", c.position},
                                 {"tmId", c.club},
                                 {"speed", m ? m->speed : 0}, {"skl", m ? m->skill : 0}, {"pow", m ? m->power : 0},
                                 {"strn", m ? m->strength : 0}, {"hnds", m ? m->hands : 0}, {"powRank", m ? m->powerRank : 0}});
            }
    }
    return cards;
}

}  // namespace backend

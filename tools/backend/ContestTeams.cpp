/*
 * Reads, saves and seeds the teams users field in a contest week, and lists the cards that may go
 * into a slot. A team is a Json record under state.contests["teams"], and each card copy in it
 * also carries a lock naming the team, so slots and locks have to change together. The three
 * request handlers first call ReleaseFinished, which frees the cards of ended weeks, and pass its
 * result on even with an error reply, since the state may have changed by then. FindWeek turns the
 * stored offsets into absolute times, and KickoffOf and ClubLocked decide from the week's games
 * which cards can still move.
 */
#include "tools/backend/ContestTeams.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <map>

#include "model/cards/FilterBody.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/JsonFields.h"

namespace backend {
namespace {

using platform::Json;

constexpr const char* kDemoUserId = "5f1a0c0de0000000000000a1";
constexpr const char* kSeedTeamId = "seed-team-1";
constexpr int64_t kDay = 24 * 3600;
// The order matters: SeedTeam fills the first free slot that fits, and SavedPicks returns its
// cards in this order.
constexpr std::array<const char*, 11> kSlots = {"gk", "df1", "df2", "df3", "mf1", "mf2", "flex1", "flex2", "flex3", "fw1", "fw2"};
// What a body carries besides its slots; the backend takes none of it on trust.
constexpr std::array<const char*, 5> kOtherKeys = {"user_nick_name", "user_image_url", "vip", "contest_id", "season_id"};

bool IsSlot(const std::string& key) { return std::find(kSlots.begin(), kSlots.end(), key) != kSlots.end(); }

// Whether a card of the position may stand in the slot; the flex slots take
// defenders, midfielders and forwards.
bool Fits(const std::string& slot, const std::string& position) {
    // Only the prefix counts for numbered slots, so df1 to df3 share a rule. A goalkeeper fits gk
    // and no flex slot.
    if (slot == "gk") return position == "goalkeeper";
    if (slot.starts_with("df")) return position == "defender";
    if (slot.starts_with("mf")) return position == "midfielder";
    if (slot.starts_with("fw")) return position == "forward";
    if (slot.starts_with("flex")) return position == "defender" || position == "midfielder" || position == "forward";
    return false;
}

// The positions a team position of the eligible list asks for; empty when unknown.
std::set<std::string> PositionsOf(const std::string& teamPosition) {
    // Takes the names of the eligible list, not of all slots: flex1 is unknown here and gives the
    // empty set, which Eligible answers with 400.
    if (teamPosition == "gk") return {"goalkeeper"};
    if (teamPosition == "df1" || teamPosition == "df2" || teamPosition == "df3") return {"defender"};
    if (teamPosition == "mf1" || teamPosition == "mf2") return {"midfielder"};
    if (teamPosition == "fw1" || teamPosition == "fw2") return {"forward"};
    if (teamPosition == "all") return {"goalkeeper", "defender", "midfielder", "forward"};
    return {};
}

// Moves the anchor forward by whole days, so the contests never age. With now 2.5 days after the
// anchor the base is anchor + 2 days, and now - base stays below one day. A week from -1 to 6 days
// is therefore running at whatever time it is asked for. A clock behind the anchor gives the
// anchor itself.
int64_t BaseOf(const BackendState& state, int64_t now) {
    const int64_t anchor = JsonFields::Int(state.contests, "anchor", now);
    return anchor + std::max<int64_t>(0, (now - anchor) / kDay) * kDay;
}

// Creates the array on first use. A later push_back may move the elements, so pointers from
// TeamFor must not be kept across one.
Json& TeamsOf(BackendState& state) {
    Json& teams = state.contests["teams"];
    if (!teams.is_array()) teams = Json::array();
    return teams;
}

// The const form cannot insert the key, so it hands out a shared empty array when there are no
// teams.
const Json& TeamsOf(const BackendState& state) {
    static const Json kNone = Json::array();
    auto it = state.contests.find("teams");
    return it != state.contests.end() && it->is_array() ? *it : kNone;
}

// Week and user together identify a team; SaveTeam adds a record only when this finds none, which
// keeps it to one per pair.
Json* TeamFor(BackendState& state, const std::string& weekId, const std::string& userId) {
    for (Json& t : TeamsOf(state))
        if (JsonFields::Text(t, "contest_id") == weekId && JsonFields::Text(t, "user_id") == userId) return &t;
    return nullptr;
}

const Json* TeamFor(const BackendState& state, const std::string& weekId, const std::string& userId) {
    for (const Json& t : TeamsOf(state))
        if (JsonFields::Text(t, "contest_id") == weekId && JsonFields::Text(t, "user_id") == userId) return &t;
    return nullptr;
}

BackendReply Answer(BackendCall& call, int status, const std::string& message, const Json& fields = Json::object(),
                    bool changed = false) {
    call.stamp = Stamp::Int64;
    return BackendReply::Json(call, status, message, fields, changed);
}

// Kind and id must both match, so locks held by something other than this team stay untouched. An
// empty keep frees the whole team.
void Release(CardStore& cards, const std::string& userId, const std::string& teamId, const std::set<std::string>& keep) {
    for (const CardCopy& c : cards.CopiesOf(userId))
        if (c.lockKind == "contest" && c.lockId == teamId && !keep.count(c.id))
            if (CardCopy* copy = cards.FindCopy(userId, c.id)) copy->lockKind.clear(), copy->lockId.clear();
}

// A copy the user may put in this week's team: free, or already in that team.
bool Usable(const CardCopy& copy, const std::string& teamId) {
    // The check on teamId matters for a user without a saved team: a contest lock with a blank id
    // would otherwise count as theirs.
    return copy.lockKind.empty() || (copy.lockKind == "contest" && !teamId.empty() && copy.lockId == teamId);
}

}  // namespace

// Finds a week by its own id, such as season_live_w3; a blank seasonId accepts any season. When
// nothing matches, callers see it by testing week.
ContestTeams::Week ContestTeams::FindWeek(const BackendState& state, const std::string& contestId, const std::string& seasonId,
                                          int64_t now) {
    Week found;
    auto list = state.contests.find("list");
    if (list == state.contests.end() || !list->is_array() || contestId.empty()) return found;
    const int64_t base = BaseOf(state, now);
    for (const Json& c : *list) {
        if (!seasonId.empty() && JsonFields::Text(c, "season_id") != seasonId) continue;
        // value() returns a copy of the weeks that lives only as long as this loop, so a pointer
        // to w would dangle. That is why the match is looked up again in c itself.
        for (const Json& w : c.value("weeks", Json::array()))
            if (JsonFields::Text(w, "contest_id") == contestId) {
                found.contest = &c;
                // The week as kept in the list, so pointers stay valid.
                for (const Json& kept : c["weeks"])
                    if (JsonFields::Text(kept, "contest_id") == contestId) found.week = &kept;
                found.start = base + JsonFields::Int(w, "start");
                found.end = base + JsonFields::Int(w, "end");
                return found;
            }
    }
    return found;
}

// Gives the club's earliest kick-off in the week, or INT64_MAX when it has no game, as in a week
// without a games list. A from_start game counts from served_from: an offset of 600 is ten minutes
// after that moment and does not shift with the daily base. Without served_from, now takes its
// place.
int64_t ContestTeams::KickoffOf(const BackendState& state, const Json& week, int32_t club, int64_t now) {
    const int64_t base = BaseOf(state, now), started = JsonFields::Int(state.contests, "served_from", now);
    int64_t first = INT64_MAX;
    for (const Json& g : week.value("games", Json::array()))
        if (JsonFields::Int(g, "home_team_id") == club || JsonFields::Int(g, "away_team_id") == club)
            first = std::min(first, (g.value("from_start", false) ? started : base) + JsonFields::Int(g, "kickoff"));
    return first;
}

bool ContestTeams::ClubLocked(const BackendState& state, const Json& week, int32_t club, int64_t now) {
    const int64_t kickoff = KickoffOf(state, week, club, now);
    // The lock begins exactly kLockAhead before the first kick-off and has no upper end, so it
    // also holds during and after the game.
    return kickoff != INT64_MAX && kickoff - kLockAhead <= now;
}

std::vector<ContestTeams::Pick> ContestTeams::SavedPicks(const BackendState& state, const std::string& weekId,
                                                         const std::string& userId) {
    std::vector<Pick> picks;
    const Json* team = TeamFor(state, weekId, userId);
    if (!team) return picks;
    const Json& slots = JsonFields::Object(*team, "slots");
    for (const char* slot : kSlots) {
        const std::string copyId = JsonFields::Text(slots, slot);
        // Open slots are skipped, and so are copies the user no longer owns or whose card data is
        // gone, so the result can hold fewer than eleven picks.
        if (copyId.empty()) continue;
        for (const CardCopy& c : state.cards.CopiesOf(userId))
            if (c.id == copyId)
                if (const CardMeta* meta = state.cards.Meta(c.metaId))
                    picks.push_back({c.id, meta->name, state.cards.CatalogueCard(*meta).thmb_img, meta->position, meta->playerId, meta->teamId, meta});
    }
    return picks;
}

// Goes over all weeks of the season; the set counts a user with teams in three weeks once.
std::set<std::string> ContestTeams::SavedUsers(const BackendState& state, const Json& contest) {
    std::set<std::string> users;
    const std::string season = JsonFields::Text(contest, "season_id");
    for (const Json& t : TeamsOf(state))
        if (JsonFields::Text(t, "season_id") == season) users.insert(JsonFields::Text(t, "user_id"));
    return users;
}

bool ContestTeams::ReleaseFinished(BackendState& state, int64_t now) {
    bool released = false;
    for (Json& t : TeamsOf(state)) {
        if (t.value("released", false)) continue;
        const Week week = FindWeek(state, JsonFields::Text(t, "contest_id"), JsonFields::Text(t, "season_id"), now);
        // A team whose week can no longer be found is released as well, or its cards would stay
        // locked for good. At now == end the week is over, as in SaveTeam.
        if (week.week && now < week.end) continue;
        Release(state.cards, JsonFields::Text(t, "user_id"), JsonFields::Text(t, "team_id"), {});
        // The record and its slots stay, so SavedPicks can still read the team. Without the mark
        // each later call would report a change again.
        t["released"] = true;
        released = true;
    }
    return released;
}

BackendReply ContestTeams::GetTeam(BackendCall& call) {
    const bool released = ReleaseFinished(call.state, call.now);
    const std::string weekId = call.Query("contest_id");
    const Week week = FindWeek(call.state, weekId, "", call.now);
    if (!week.week) return Answer(call, 404, "No such contest.", {}, released);
    const UserAccount& user = *call.user;
    Json data = {{"season_id", (*week.contest)["season_id"]},
                 {"user_nick_name", user.Text("nick_name")},
                 {"user_image_url", user.Text("profile_picture")},
                 {"vip", user.vipExpiresAt > call.now},
                 {"team_id", ""},
                 {"contest_id", weekId},
                 {"user_id", user.Id()}};
    const Json* team = TeamFor(call.state, weekId, user.Id());
    if (team) data["team_id"] = (*team)["team_id"];
    // Without a team the slots are an empty object, so the loop below still writes all eleven
    // keys, each as {}.
    const Json& slots = team ? JsonFields::Object(*team, "slots") : Json::object();
    for (const char* slot : kSlots) {
        data[slot] = Json::object();
        const std::string copyId = JsonFields::Text(slots, slot);
        for (const CardCopy& c : call.state.cards.CopiesOf(user.Id())) {
            if (copyId.empty() || c.id != copyId) continue;
            const CardMeta* meta = call.state.cards.Meta(c.metaId);
            // A copy without card data leaves its slot as {}.
            if (!meta) break;
            ::Card card = call.state.cards.CopyCard(*meta, c, user.Id());
            // Locked here means its club's game is about to start or has.
            card.locked = ClubLocked(call.state, *week.week, meta->teamId, call.now);
            data[slot] = platform::ToJsonValue(card);
            break;
        }
    }
    return Answer(call, 200, "Success", {{"data", data}}, released);
}

// Checks the whole body before touching the team, so a refused save leaves slots and locks as they
// were; ReleaseFinished is the one change made earlier. The order at the end is seat, record, new
// locks, then the release of dropped cards.
BackendReply ContestTeams::SaveTeam(BackendCall& call, const TakeSeat& takeSeat) {
    bool changed = ReleaseFinished(call.state, call.now);
    Json body;
    if (!platform::ParseJson(call.body, body) || !body.is_object()) return Answer(call, 400, "The team is not valid.", {}, changed);
    const std::string weekId = JsonFields::Text(body, "contest_id"), season = JsonFields::Text(body, "season_id");
    const Week week = FindWeek(call.state, weekId, season, call.now);
    // A blank season has to be refused here, because FindWeek would take it as any season.
    if (season.empty() || !week.week) return Answer(call, 400, "This week is not part of the season.", {}, changed);
    if (call.now < week.start || call.now >= week.end) return Answer(call, 400, "This week is not running.", {}, changed);
    UserAccount& user = *call.user;
    // The extra keys are accepted so that a client can send them, but only contest_id and
    // season_id are read; the user comes from the call.
    for (const auto& [key, value] : body.items())
        if (!IsSlot(key) && std::find(kOtherKeys.begin(), kOtherKeys.end(), key) == kOtherKeys.end())
            return Answer(call, 400, "A team has no position " + key + ".", {}, changed);

    Json* saved = TeamFor(call.state, weekId, user.Id());
    const std::string teamId = saved ? JsonFields::Text(*saved, "team_id") : std::string();
    // A copy, so the comparison with the old slots does not depend on the record that is rewritten
    // later.
    const Json before = saved ? JsonFields::Object(*saved, "slots") : Json::object();
    Json slots = Json::object();
    std::set<int32_t> players;
    for (const char* slot : kSlots) {
        auto it = body.find(slot);
        const std::string copyId = it != body.end() && it->is_object() ? JsonFields::Text(*it, "c_id") : std::string();
        const std::string was = JsonFields::Text(before, slot);
        // A slot is left open by omitting its key. Sending it as {} is refused, although GetTeam
        // returns open slots that way.
        if (it != body.end() && copyId.empty()) return Answer(call, 400, std::string("The card in ") + slot + " is not valid.", {}, changed);
        // A card whose game is about to start or has stays where it is.
        if (!was.empty() && was != copyId)
            for (const CardCopy& c : call.state.cards.CopiesOf(user.Id()))
                if (c.id == was)
                    if (const CardMeta* meta = call.state.cards.Meta(c.metaId); meta && ClubLocked(call.state, *week.week, meta->teamId, call.now))
                        return Answer(call, 400, meta->name + "'s game has started; the card stays in the team.", {}, changed);
        // Open slots are fine, so a partly filled team can be saved.
        if (copyId.empty()) continue;
        const CardCopy* copy = call.state.cards.FindCopy(user.Id(), copyId);
        const CardMeta* meta = copy ? call.state.cards.Meta(copy->metaId) : nullptr;
        // A null meta covers both a copy the user does not own and one whose card data is unknown.
        if (!meta) return Answer(call, 400, "A card of the team is not yours.", {}, changed);
        if (!Usable(*copy, teamId)) return Answer(call, 400, meta->name + " is held by a trade, a bid or another team.", {}, changed);
        if (!Fits(slot, meta->position)) return Answer(call, 400, meta->name + " cannot play in " + slot + ".", {}, changed);
        // Compares players, not copies, so two different copies of the same player are refused as
        // well.
        if (!players.insert(meta->playerId).second) return Answer(call, 400, meta->name + " is in the team twice.", {}, changed);
        if (KickoffOf(call.state, *week.week, meta->teamId, call.now) == INT64_MAX)
            return Answer(call, 400, meta->teamName + " does not play this week.", {}, changed);
        // A card that keeps its slot is exempt. Otherwise one started game would block changes to
        // the rest of the team.
        if (copyId != was && ClubLocked(call.state, *week.week, meta->teamId, call.now))
            return Answer(call, 400, meta->teamName + "'s game has started; its cards can no longer be added.", {}, changed);
        slots[slot] = copyId;
    }
    // Every check passed: the seat (a free contest's first save takes it), then the locks.
    if (std::string why = takeSeat(call, *week.contest); !why.empty()) return Answer(call, 400, why, {}, changed);
    if (!saved) {
        TeamsOf(call.state).push_back({{"team_id", BackendState::NewId()}, {"season_id", season}, {"contest_id", weekId},
                                       {"user_id", user.Id()}, {"slots", Json::object()}});
        // Taken after the push_back, which may have moved the array's elements.
        saved = &TeamsOf(call.state).back();
    }
    const std::string id = JsonFields::Text(*saved, "team_id");
    (*saved)["slots"] = slots;
    std::set<std::string> kept;
    for (const auto& [slot, copyId] : slots.items()) {
        kept.insert(copyId.get<std::string>());
        // Not checked for null, because the loop above found each of these copies for the same
        // user.
        CardCopy* copy = call.state.cards.FindCopy(user.Id(), copyId.get<std::string>());
        copy->lockKind = "contest";
        copy->lockId = id;
    }
    // Frees what the new team dropped. If A and B were saved and A and C are sent, kept holds A
    // and C, and B becomes free.
    Release(call.state.cards, user.Id(), id, kept);
    return Answer(call, 200, "Your team is saved.", {{"data", {{"team_id", id}}}}, true);
}

BackendReply ContestTeams::Eligible(BackendCall& call) {
    const bool released = ReleaseFinished(call.state, call.now);
    const std::set<std::string> positions = PositionsOf(call.Query("team_position"));
    if (positions.empty()) return Answer(call, 400, "Unknown team position.", {}, released);
    const Week week = FindWeek(call.state, call.Query("contest_id"), "", call.now);
    if (!week.week) return Answer(call, 404, "No such contest.", {}, released);
    // Pages count from 0. Text that is not a number reads as 0, so page falls back to 0 and limit
    // to 1; a limit of 200 becomes 50.
    const int64_t page = std::max<int64_t>(0, std::atoll(call.Query("page").c_str()));
    const int64_t limit = std::clamp<int64_t>(std::atoll(call.Query("limit").c_str()), 1, 50);
    CardQuery query;
    // Without a body the query stays at its defaults.
    if (!call.body.empty()) {
        auto filter = platform::FromJson<FilterBody>(call.body);
        if (!filter) return Answer(call, 400, "The card query is not valid.", {}, released);
        query = CardQuery::From(filter->attributes);
    }
    const std::string userId = call.user->Id();
    const Json* team = TeamFor(call.state, JsonFields::Text(*week.week, "contest_id"), userId);
    const std::string teamId = team ? JsonFields::Text(*team, "team_id") : std::string();
    struct Listed {
        const CardMeta* meta;
        const CardCopy* copy;
    };
    std::vector<Listed> listed;
    // Caches the answer per club, so the week's games are not searched again for each card of the
    // same club.
    std::map<int32_t, bool> clubs;  // club -> plays and is not locked
    for (const CardCopy& c : call.state.cards.CopiesOf(userId)) {
        const CardMeta* meta = call.state.cards.Meta(c.metaId);
        if (!meta || !Usable(c, teamId) || !positions.count(meta->position) || !query.Matches(*meta) || !query.Matches(c)) continue;
        auto club = clubs.find(meta->teamId);
        if (club == clubs.end())
            club = clubs.emplace(meta->teamId, KickoffOf(call.state, *week.week, meta->teamId, call.now) != INT64_MAX &&
                                                   !ClubLocked(call.state, *week.week, meta->teamId, call.now)).first;
        // This also leaves out cards already in the user's team once their club is locked.
        if (club->second) listed.push_back({meta, &c});
    }
    // Stable, so cards of equal powerRank keep their order from CopiesOf and do not swap places
    // between pages.
    std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.meta->powerRank > b.meta->powerRank; });
    Json list = Json::array();
    // Page 2 with limit 20 starts at index 40 and stops after index 59; a page past the end gives
    // an empty list.
    for (size_t i = static_cast<size_t>(page * limit); i < listed.size() && list.size() < static_cast<size_t>(limit); ++i)
        list.push_back(platform::ToJsonValue(call.state.cards.CopyCard(*listed[i].meta, *listed[i].copy, userId)));
    return Answer(call, 200, "Success", {{"data", list}}, released);
}

// Builds the demo user's team from copies that already carry a contest lock. Unlike SaveTeam it
// takes no seat and does not refuse clubs that are locked, so the team can include cards whose
// game has begun.
void ContestTeams::SeedTeam(BackendState& state, int64_t now) {
    const Week week = FindWeek(state, "season_live_w3", "season_live", now);
    if (!week.week || !state.FindUser(kDemoUserId)) return;
    Json slots = Json::object();
    std::set<int32_t> players;
    for (const CardCopy& c : state.cards.CopiesOf(kDemoUserId)) {
        if (c.lockKind != "contest") continue;
        const CardMeta* meta = state.cards.Meta(c.metaId);
        bool placed = false;
        if (meta && KickoffOf(state, *week.week, meta->teamId, now) != INT64_MAX && !players.count(meta->playerId))
            for (const char* slot : kSlots)
                if (!slots.contains(slot) && Fits(slot, meta->position)) {
                    // The first free slot in kSlots order wins, so a first forward lands in flex1
                    // and reaches fw1 only when the three flex slots are taken.
                    slots[slot] = c.id;
                    players.insert(meta->playerId);
                    placed = true;
                    break;
                }
        // Each contest-locked copy ends up either tied to the seeded team or free, so none keeps a
        // lock without a team behind it.
        CardCopy* copy = state.cards.FindCopy(kDemoUserId, c.id);
        if (placed) copy->lockId = kSeedTeamId;
        else copy->lockKind.clear(), copy->lockId.clear();
    }
    // With no card placed, no team is stored and the copies have been freed above.
    if (slots.empty()) return;
    TeamsOf(state).push_back({{"team_id", kSeedTeamId}, {"season_id", "season_live"}, {"contest_id", "season_live_w3"},
                              {"user_id", kDemoUserId}, {"slots", slots}});
}

}  // namespace backend

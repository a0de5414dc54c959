#include "tools/backend/UserRecordUpdate.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace backend {
namespace {

using platform::Json;

constexpr const char* kTextFields[] = {"nick_name", "first_name", "last_name", "profile_picture",
                                       "email_id",  "fav_team",   "team_id",   "source"};
constexpr const char* kNumberFields[] = {"phone", "on_boarding", "on_boarding_stage", "on_boarding_step_count"};
constexpr const char* kScoreFields[] = {"level", "xp_points", "coins", "cards", "packs", "box"};
// Taken from a guest by the account made for it, and added from a guest who joins later.
constexpr const char* kTakenAtCreation[] = {"level", "xp_points", "coins", "cards", "packs", "box", "trades"};
constexpr const char* kOwnedCounts[] = {"cards", "packs", "box", "trades"};
constexpr size_t kMaxText = 512;

std::optional<std::string> AsText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    return std::nullopt;
}

std::optional<int> AsNumber(const Json& value) {
    if (value.is_number_integer()) {
        int64_t v = value.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        int v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return v;
    }
    return std::nullopt;
}

// A team of the teams list, named by its id in decimal.
bool KnownTeam(const BackendState& state, const std::string& id) {
    for (const Json& team : state.teams)
        if (team.is_object() && team.contains("id") && team["id"].is_number_integer() &&
            std::to_string(team["id"].get<int64_t>()) == id)
            return true;
    return false;
}

}  // namespace

bool UserRecordUpdate::Apply(BackendState& state, UserAccount& user, const Json& attributes, const std::string& base,
                             std::string& message) {
    if (!attributes.is_object()) {
        message = "The user details are not readable.";
        return false;
    }
    Json record = user.record;
    std::string deviceToken = user.deviceToken;
    std::string referredBy = user.referredBy;

    for (const char* key : kTextFields) {
        auto it = attributes.find(key);
        if (it == attributes.end()) continue;
        auto text = AsText(*it);
        if (!text || text->size() > kMaxText) {
            message = std::string("The value of ") + key + " is not valid.";
            return false;
        }
        record[key] = *text;
    }
    for (const char* key : kNumberFields) {
        auto it = attributes.find(key);
        if (it == attributes.end()) continue;
        auto number = AsNumber(*it);
        if (!number || *number < 0) {
            message = std::string("The value of ") + key + " is not valid.";
            return false;
        }
        record[key] = *number;
    }
    if (auto it = attributes.find("score"); it != attributes.end()) {
        if (!it->is_object()) {
            message = "The score is not valid.";
            return false;
        }
        // Balances are the server's: the app still sends its local copy, which
        // is read for its form and otherwise ignored.
        for (const char* key : kScoreFields) {
            auto field = it->find(key);
            if (field == it->end()) continue;
            auto number = AsNumber(*field);
            if (!number || *number < 0) {
                message = std::string("The score value of ") + key + " is not valid.";
                return false;
            }
        }
    }
    // Kept beside the record, not in it.
    for (auto [key, target] : {std::pair{"device_token", &deviceToken}, std::pair{"referred_uname", &referredBy}}) {
        auto it = attributes.find(key);
        if (it == attributes.end()) continue;
        auto text = AsText(*it);
        if (!text || text->size() > kMaxText) {
            message = std::string("The value of ") + key + " is not valid.";
            return false;
        }
        *target = *text;
    }

    auto knownSource = [](const std::string& s) { return s == "Email" || s == "Social" || s == "Guest"; };
    if (!knownSource(record["source"].get<std::string>())) {
        message = "Unknown account source.";
        return false;
    }
    // How an account signs in is the server's: a sender naming another source does not re-source it.
    if (knownSource(user.Text("source"))) record["source"] = user.Text("source");
    const std::string source = record["source"].get<std::string>();
    if (const std::string team = record["team_id"].get<std::string>(); team != user.Text("team_id") && !team.empty()) {
        if (!KnownTeam(state, team)) {
            message = "The value of team_id is not valid.";
            return false;
        }
    }
    if (record["on_boarding"].get<int>() > 1) {
        message = "The value of on_boarding is not valid.";
        return false;
    }
    // The tour moves only forward: a finished tour stays finished, and while it
    // runs its stage and step never go back (a stale form is taken, its position not).
    const auto position = [](const Json& r) {
        return std::pair{r.value("on_boarding_stage", 0), r.value("on_boarding_step_count", 0)};
    };
    const bool finished = user.Int("on_boarding") != 0;
    if ((finished && record["on_boarding"].get<int>() == 0) ||
        (!finished && record["on_boarding"].get<int>() == 0 && position(record) < position(user.record))) {
        for (const char* key : {"on_boarding", "on_boarding_stage", "on_boarding_step_count"}) record[key] = user.record[key];
    }
    const std::string nickname = record["nick_name"].get<std::string>();
    if (UserAccount* other = state.FindByNickname(nickname); other && other != &user) {
        message = "This nickname is already taken.";
        return false;
    }
    // Pictures on this server are kept relative to its origin.
    std::string picture = record["profile_picture"].get<std::string>();
    if (!base.empty() && picture.rfind(base, 0) == 0)
        record["profile_picture"] = std::string(kBasePlaceholder) + picture.substr(base.size());
    if (source != "Guest" && record["type"] == "GUEST") record["type"] = "USER";

    // A guest who signs in to an account brings the guest session's progress.
    UserAccount* guest = nullptr;
    if (auto it = attributes.find("kcolco6"); it != attributes.end()) {
        auto token = AsText(*it);
        if (!token) {
            message = "The link token is not valid.";
            return false;
        }
        guest = token->empty() ? nullptr : state.UserForToken(*token);
        if (guest == &user || (guest && guest->Text("source") != "Guest")) guest = nullptr;
    }
    user.record = std::move(record);
    user.deviceToken = std::move(deviceToken);
    user.referredBy = std::move(referredBy);
    if (guest) JoinGuest(state, user, *guest);
    return true;
}

void UserRecordUpdate::JoinGuest(BackendState& state, UserAccount& user, UserAccount& guest, Join join) {
    Json& record = user.record;
    if (join == Join::AtCreation) {
        // The new account stands in for the guest: the guest's balances, not both starting grants.
        for (const char* key : kTakenAtCreation) record["score"][key] = guest.record["score"].value(key, 0);
        user.achievementCounts = guest.achievementCounts;
        user.dailyBonus = guest.dailyBonus;
        user.vipExpiresAt = std::max(user.vipExpiresAt, guest.vipExpiresAt);
    } else {
        // What the guest owns comes along, and its counts with it; coins and experience stay behind.
        for (const char* key : kOwnedCounts)
            record["score"][key] = record["score"].value(key, 0) + guest.record["score"].value(key, 0);
    }
    for (const auto& [key, rules] : guest.claimedRules)
        for (int rule : rules)
            if (std::find(user.claimedRules[key].begin(), user.claimedRules[key].end(), rule) == user.claimedRules[key].end())
                user.claimedRules[key].push_back(rule);
    for (const auto& [code, at] : guest.redeemedCodes) user.redeemedCodes.emplace(code, at);
    if (record["team_id"].get<std::string>().empty()) {
        record["team_id"] = guest.record["team_id"];
        record["fav_team"] = guest.record["fav_team"];
    }
    const std::string guestId = guest.Id();
    state.HandOverTrades(guestId, user.Id());
    state.cards.HandOver(guestId, user.Id());
    state.HandOverPacks(guestId, user.Id());
    state.RemoveUser(guestId);
}

}  // namespace backend

/*
 * Builds the backend's accounts and catalogue from seed files or from one saved JSON document,
 * writes that document back, and answers lookups by id, token, email, guest id, social login and
 * nickname. Both ways of loading end in ReadUsers, which completes each account and then rebuilds
 * the token indexes. Those indexes are derived from the sessions stored in the accounts, so code
 * that changes sessions or removes accounts has to call IndexSessions afterwards. Accounts, packs,
 * battles and trades refer to each other by user id, which is why removing or merging an account
 * touches several collections. Nothing here takes a lock; the caller holds the one that guards the
 * state.
 */
#include "tools/backend/BackendState.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <ctime>
#include <filesystem>
#include <utility>

#include "platform/Files.h"
#include "platform/crypto/Uuid.h"
#include "tools/backend/CardSeed.h"
#include "tools/backend/ContestSeed.h"
#include "tools/backend/JsonFields.h"
#include "tools/backend/SessionDigest.h"

namespace backend {
namespace {

using platform::Json;

// The cast to unsigned char is needed because std::tolower has undefined behaviour for negative
// values, which bytes above 127 become where char is signed.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string TextOf(const Json& object, const char* key) { return JsonFields::Text(object, key); }
int64_t IntOf(const Json& object, const char* key, int64_t fallback = 0) { return JsonFields::Int(object, key, fallback); }

// Merges values into target. Where both sides hold an object the merge recurses; anything else,
// arrays and nulls included, replaces what was there. With target {"score": {"level": 1, "coins":
// 0}} and values {"score": {"coins": 50}}, level stays 1 and coins becomes 50. Keys that target
// lacks are added, and values that is not an object changes nothing.
void Overlay(Json& target, const Json& values) {
    if (!values.is_object()) return;
    for (auto it = values.begin(); it != values.end(); ++it) {
        auto existing = target.find(it.key());
        if (existing != target.end() && existing->is_object() && it->is_object())
            Overlay(*existing, *it);
        else
            target[it.key()] = *it;
    }
}

// Accepts only a file whose top level is an object, since the callers go on to look up members by
// key. The reason for a failure goes to error, which may be null.
bool ReadFileJson(const std::string& path, Json& out, std::string* error) {
    auto text = platform::Files::ReadAll(path);
    if (!text) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    if (!platform::ParseJson(*text, out) || !out.is_object()) {
        if (error) *error = path + " is not a JSON object";
        return false;
    }
    return true;
}

// The fallback is both the default and the expected type: a member of another type counts as
// absent, so callers can use the result as an array or object without checking. Pass only arrays
// or objects as fallback; signed and unsigned numbers are distinct JSON types, and a parsed 5
// would not match a fallback of 0.
Json Member(const Json& object, const char* key, Json fallback) {
    auto it = object.find(key);
    return it != object.end() && it->type() == fallback.type() ? *it : fallback;
}

}  // namespace

std::string UserAccount::Id() const { return Text("user_id"); }
std::string UserAccount::Text(const char* key) const { return TextOf(record, key); }
int UserAccount::Int(const char* key) const { return static_cast<int>(IntOf(record, key)); }

// Adds to an activity's counter, starting from 0 on first use, and stops at INT_MAX. The room left
// is compared before adding because signed overflow is undefined: with the count at INT_MAX - 2
// and by at 5, 5 is more than the 2 left, so the count becomes INT_MAX. Zero or negative steps are
// ignored and create no entry.
void UserAccount::Count(const char* activity, int by) {
    if (by <= 0) return;
    int& count = achievementCounts[activity];
    count = by > INT_MAX - count ? INT_MAX : count + by;
}

// Strips the four hyphens from a UUID and keeps 24 of its 32 hex digits. About 90 random bits
// remain once the version and variant bits are taken off; uniqueness rests on those, as no
// existing id is checked.
std::string BackendState::NewId() {
    std::string uuid = platform::Uuid::NewV4();
    uuid.erase(std::remove(uuid.begin(), uuid.end(), '-'), uuid.end());
    return uuid.substr(0, 24);
}

// Two UUIDs without hyphens give 64 hex digits.
std::string BackendState::NewToken() {
    std::string token = platform::Uuid::NewV4() + platform::Uuid::NewV4();
    token.erase(std::remove(token.begin(), token.end(), '-'), token.end());
    return token;
}

// Formats in UTC whatever the machine's time zone. The input has whole seconds, so the
// milliseconds are a literal 000: 0 gives 1970-01-01T00:00:00.000Z, the same text UserRecord uses
// for an unset clm_t.
std::string BackendState::IsoTime(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &tm);
    return text;
}

// Lays values over a complete template, so a record from a seed, a saved state or CreateUser has
// every field even when its source names only a few. Fields the template does not know are kept as
// well.
Json BackendState::UserRecord(const Json& values) {
    Json record = {
            {"user_id", ""},
            {"nick_name", ""},
            {"profile_picture", ""},
            {"_id", ""},
            {"first_name", ""},
            {"last_name", ""},
            {"phone", 0},
            {"email_id", ""},
            {"status", "active"},
            {"type", "GUEST"},
            {"friends", 0},
            {"followers", 0},
            {"following", 0},
            {"fav_team", ""},
            {"team_id", ""},
            {"score",
             {{"level", 1},
              {"xp_points", 0},
              {"coins", 0},
              {"cards", 0},
              {"packs", 0},
              {"box", 0},
              {"trades", 0},
              {"tap_joy_balence", 0},
              {"_id", ""},
              {"money_spent", 0},
              {"vip_packs", 0}}},
            {"adColony_balence", 0},
            {"on_boarding", 0},
            {"created_date_time", ""},
            {"relation", 0},
            {"on_boarding_stage", 0},
            {"on_boarding_step_count", 0},
            {"source", "Guest"},
            {"kcolco6", ""},
            {"achievement", 0},
            {"pft", 0},
            {"is_chat_blocked", 0},
            {"referral_code", ""},
            {"battle", {{"b_cnt", 0}, {"wins", 0}, {"pnt", 0}, {"w_p", 0}}},
            {"lng", ""},
            {"battle_cnt", 0},
            {"battle_wins", 0},
            {"battle_pnt", 0},
            {"battle_wp", 0},
            {"combo",
             {{"clm_t", "1970-01-01T00:00:00.000Z"},
              {"b_cvrs", 0},
              {"i_cvrs", 0},
              {"bars", 0},
              {"jucs", 0},
              {"boost", 0}}},
    };
    Overlay(record, values);
    return record;
}

// Replaces all accounts. fromSeed selects the entry format: a seed has a plain password and VIP
// time as seconds from now, a saved state has salt and digest and an absolute expiry. now fills in
// for times that are missing. The old accounts are cleared first, so a list of the wrong type
// leaves none; single entries that are not objects are skipped.
bool BackendState::ReadUsers(const Json& list, int64_t now, bool fromSeed, std::string* error) {
    users.clear();
    if (!list.is_array()) {
        if (error) *error = "users is not a list";
        return false;
    }
    for (const Json& entry : list) {
        if (!entry.is_object()) continue;
        UserAccount user;
        user.record = UserRecord(Member(entry, "record", Json::object()));
        std::string id = user.Id();
        if (id.empty()) {
            id = NewId();
            user.record["user_id"] = id;
        }
        if (TextOf(user.record, "_id").empty()) user.record["_id"] = id;
        if (TextOf(user.record["score"], "_id").empty()) user.record["score"]["_id"] = NewId();
        // Kept as text in milliseconds: a now of 1700000000 is stored as "1700000000000".
        if (TextOf(user.record, "created_date_time").empty())
            user.record["created_date_time"] = std::to_string(now * 1000);
        user.email = Lower(TextOf(entry, "email"));
        // A seeded account with a password but no email of its own logs in with the address in its
        // record. Without a password the email stays empty, and FindByEmail cannot reach the
        // account.
        if (user.email.empty() && fromSeed && !TextOf(entry, "password").empty())
            user.email = Lower(TextOf(user.record, "email_id"));
        if (fromSeed) {
            std::string plain = TextOf(entry, "password");
            // The plain password goes no further than this; the account, and so ToJson, holds only
            // salt and digest.
            if (!plain.empty()) user.password = PasswordHash::Make(plain);
            int64_t vipFor = IntOf(entry, "vipSecondsLeft");
            // With now at 1000, a vipSecondsLeft of 3600 gives an expiry of 4600; a negative value
            // gives one already past.
            if (vipFor != 0) user.vipExpiresAt = now + vipFor;
        } else {
            Json password = Member(entry, "password", Json::object());
            user.password = {TextOf(password, "salt"), TextOf(password, "digest")};
            user.vipExpiresAt = IntOf(entry, "vipExpiresAt");
        }
        user.guestId = TextOf(entry, "guestId");
        user.socialProvider = TextOf(entry, "socialProvider");
        user.socialId = TextOf(entry, "socialId");
        user.deviceToken = TextOf(entry, "deviceToken");
        user.referredBy = TextOf(entry, "referredBy");
        user.dailyBonus = Member(entry, "dailyBonus", Json::object());
        // NewDailyBonus reads newUser, so LoadSeed and FromJson must set newUser before they call
        // ReadUsers.
        if (user.dailyBonus.empty()) user.dailyBonus = NewDailyBonus(now);
        // Held in a named variable because items() refers to the object it is called on; on a
        // temporary, the loop would read a value already destroyed. The same goes for claimed
        // below.
        const Json counts = Member(entry, "achievementCounts", Json::object());
        for (auto& [key, count] : counts.items())
            if (count.is_number_integer()) user.achievementCounts[key] = count.get<int>();
        const Json claimed = Member(entry, "claimedRules", Json::object());
        for (auto& [key, rules] : claimed.items())
            for (const Json& rule : rules)
                if (rule.is_number_integer()) user.claimedRules[key].push_back(rule.get<int>());
        user.notifications = Member(entry, "notifications", Json::array());
        // The seed lists ids; a saved state maps each id to its time.
        for (const char* key : {"following", "blocked"}) {
            std::map<std::string, int64_t>& edges = std::string(key) == "following" ? user.following : user.blocked;
            auto found = entry.find(key);
            // This list belongs to the entry and hides the parameter of the same name. Either form
            // is accepted from either source: ids in an array get now as their time, and so does a
            // mapped id whose time is not an integer.
            const Json list = found != entry.end() ? *found : Json::array();
            if (list.is_array())
                for (const Json& other : list)
                    if (other.is_string()) edges[other.get<std::string>()] = now;
            if (list.is_object())
                for (auto& [other, at] : list.items()) edges[other] = at.is_number_integer() ? at.get<int64_t>() : now;
        }
        // A session without an access token is dropped, even if it has a refresh token.
        // UserForToken searches by SessionDigest::Of, so Kept has to return that same form for a
        // loaded session to be found.
        for (const Json& session : Member(entry, "sessions", Json::array())) {
            std::string token = TextOf(session, "token");
            std::string refresh = TextOf(session, "refreshToken");
            if (!token.empty()) user.sessions.emplace_back(SessionDigest::Kept(token), SessionDigest::Kept(refresh));
        }
        // When two entries share a user id, the later one replaces the earlier.
        users[id] = std::move(user);
    }
    IndexSessions();
    return true;
}

// Reads the five required files before it changes any member, so if one is missing or malformed
// the state stays as it was and error names the first that failed. Failures further down come
// after part of the catalogue has been replaced, so a caller should not go on with the state after
// a false.
bool BackendState::LoadSeed(const std::string& folder, int64_t now, std::string* error) {
    Json usersSeed, teamsSeed, catalogue, home, news;
    if (!ReadFileJson(folder + "/users.json", usersSeed, error) || !ReadFileJson(folder + "/teams.json", teamsSeed, error) ||
        !ReadFileJson(folder + "/catalogue.json", catalogue, error) || !ReadFileJson(folder + "/home.json", home, error) ||
        !ReadFileJson(folder + "/news.json", news, error))
        return false;
    teams = Member(teamsSeed, "teams", Json::array());
    teamsStamp = TextOf(teamsSeed, "zip_last_modified_time");
    levels = Member(catalogue, "levels", Json::array());
    iapBundles = Member(catalogue, "iapBundles", Json::array());
    // The coin store's catalogue is optional: without it the store sells nothing.
    Json shop = Json::object();
    // Only absence is forgiven: a store.json that exists but cannot be read or parsed fails the
    // load.
    if (platform::Files::Exists(folder + "/store.json") && !ReadFileJson(folder + "/store.json", shop, error)) return false;
    store = shop.is_object() ? shop : Json::object();
    avatars = Member(catalogue, "avatars", Json::object());
    achievements = Member(catalogue, "achievements", Json::array());
    banners = Member(home, "banners", Json::object());
    modules = Member(home, "modules", Json::object());
    inserts = Member(home, "inserts", Json::array());
    newsChannel = Member(news, "channel", Json::object());
    newsArticles = Member(news, "articles", Json::array());
    newUser = Member(usersSeed, "newUser", Json::object());
    promoCodes = Member(catalogue, "promoCodes", Json::array());
    if (!ReadUsers(Member(usersSeed, "users", Json::array()), now, true, error)) return false;
    // Both fillers are handed the whole state, so they run after the catalogue and the accounts
    // are in place.
    CardSeed::FillIfEmpty(*this, now);
    ContestSeed::FillIfEmpty(*this, now);
    return true;
}

// Writes the document FromJson reads; the key names here must match those in FromJson and
// ReadUsers. An account's id is not written separately, as it is part of its record. Sessions go
// out as they are held, and following and blocked become objects of id to time, the mapped form
// ReadUsers accepts. Cards, packs, battles and promo codes are not in this document, and FromJson
// leaves them as they are.
Json BackendState::ToJson() const {
    Json list = Json::array();
    for (const auto& [id, user] : users) {
        Json counts = Json::object();
        for (const auto& [key, count] : user.achievementCounts) counts[key] = count;
        Json claimed = Json::object();
        for (const auto& [key, rules] : user.claimedRules) claimed[key] = rules;
        Json sessions = Json::array();
        for (const auto& [token, refresh] : user.sessions) sessions.push_back({{"token", token}, {"refreshToken", refresh}});
        list.push_back({{"record", user.record},
                        {"email", user.email},
                        {"password", {{"salt", user.password.salt}, {"digest", user.password.digest}}},
                        {"guestId", user.guestId},
                        {"socialProvider", user.socialProvider},
                        {"socialId", user.socialId},
                        {"deviceToken", user.deviceToken},
                        {"referredBy", user.referredBy},
                        {"vipExpiresAt", user.vipExpiresAt},
                        {"dailyBonus", user.dailyBonus},
                        {"achievementCounts", counts},
                        {"claimedRules", claimed},
                        {"notifications", user.notifications},
                        {"sessions", sessions},
                        {"following", user.following},
                        {"blocked", user.blocked}});
    }
    return {{"version", 1},
            {"catalogue",
             {{"teams", teams},
              {"teamsStamp", teamsStamp},
              {"banners", banners},
              {"modules", modules},
              {"inserts", inserts},
              {"iapBundles", iapBundles},
              {"store", store},
              {"levels", levels},
              {"avatars", avatars},
              {"achievements", achievements},
              {"newsChannel", newsChannel},
              {"newsArticles", newsArticles},
              {"newUser", newUser}}},
            {"users", list},
            {"trades", trades.ToJson()}};
}

// Checks the version before touching any member, so a refused document leaves the state unchanged.
// A missing version reads as 0 and is refused like any other than 1.
bool BackendState::FromJson(const Json& state, std::string* error) {
    if (!state.is_object() || IntOf(state, "version") != 1) {
        if (error) *error = "not a saved backend state";
        return false;
    }
    Json c = Member(state, "catalogue", Json::object());
    teams = Member(c, "teams", Json::array());
    teamsStamp = TextOf(c, "teamsStamp");
    banners = Member(c, "banners", Json::object());
    modules = Member(c, "modules", Json::object());
    inserts = Member(c, "inserts", Json::array());
    iapBundles = Member(c, "iapBundles", Json::array());
    store = Member(c, "store", Json::object());
    levels = Member(c, "levels", Json::array());
    avatars = Member(c, "avatars", Json::object());
    achievements = Member(c, "achievements", Json::array());
    newsChannel = Member(c, "newsChannel", Json::object());
    newsArticles = Member(c, "newsArticles", Json::array());
    newUser = Member(c, "newUser", Json::object());
    trades = Member(state, "trades", Json::array());
    // A saved state carries its own times, so now is passed as 0; a time missing from the document
    // becomes 0, not the time of loading.
    return ReadUsers(Member(state, "users", Json::array()), 0, false, error);
}

bool BackendState::Load(const std::string& path, std::string* error) {
    Json state;
    return ReadFileJson(path, state, error) && FromJson(state, error);
}

// A bare file name has no parent path, so there is no folder to create and the write goes ahead.
bool BackendState::Save(const std::string& path) const {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !platform::Files::EnsureDirectory(parent.string())) return false;
    return platform::Files::WriteSecret(path, platform::DumpJson(ToJson()));
}

// Rebuilds both indexes from nothing, which also drops tokens of removed accounts and trimmed
// sessions. They map to user ids and not to pointers, so an index entry cannot dangle.
void BackendState::IndexSessions() {
    accessTokens_.clear();
    refreshTokens_.clear();
    for (const auto& [id, user] : std::as_const(users)) {
        for (const auto& [token, refresh] : user.sessions) {
            accessTokens_[token] = id;
            // Without this check, all sessions lacking a refresh token would share the empty key
            // and lead to whichever account came last.
            if (!refresh.empty()) refreshTokens_[refresh] = id;
        }
    }
}

// The pointer leads into users, so it must not be used after that account is removed or the
// accounts are loaded again.
UserAccount* BackendState::FindUser(const std::string& userId) {
    auto it = users.find(userId);
    return it == users.end() ? nullptr : &it->second;
}

// Takes the token as the client holds it and digests it, since the index is keyed by digests. Null
// means an unknown token or an account that is gone.
UserAccount* BackendState::UserForToken(const std::string& token) {
    auto it = accessTokens_.find(SessionDigest::Of(token));
    return it == accessTokens_.end() ? nullptr : FindUser(it->second);
}

// Refresh tokens have an index of their own, so an access token is not accepted here, nor a
// refresh token in UserForToken.
UserAccount* BackendState::UserForRefreshToken(const std::string& token) {
    auto it = refreshTokens_.find(SessionDigest::Of(token));
    return it == refreshTokens_.end() ? nullptr : FindUser(it->second);
}

// Lowers only the argument, because ReadUsers stores emails in lower case; code that sets an email
// elsewhere has to lower it too, or the account will not be found. The empty key is turned away
// because accounts without an email hold an empty one and would match.
UserAccount* BackendState::FindByEmail(const std::string& email) {
    std::string key = Lower(email);
    if (key.empty()) return nullptr;
    // The scan runs over a const view, so the match is fetched again through FindUser to get a
    // pointer that allows changes.
    for (const auto& [id, user] : std::as_const(users))
        if (user.email == key) return FindUser(id);
    return nullptr;
}

UserAccount* BackendState::FindByGuestId(const std::string& guestId) {
    if (guestId.empty()) return nullptr;
    for (const auto& [id, user] : std::as_const(users))
        if (user.guestId == guestId) return FindUser(id);
    return nullptr;
}

// Provider and id must both match, since two providers may give out the same id.
UserAccount* BackendState::FindBySocial(const std::string& provider, const std::string& socialId) {
    if (socialId.empty()) return nullptr;
    for (const auto& [id, user] : std::as_const(users))
        if (user.socialProvider == provider && user.socialId == socialId) return FindUser(id);
    return nullptr;
}

// Nicknames keep the case the user typed, so here both sides are lowered for the comparison.
UserAccount* BackendState::FindByNickname(const std::string& nickname) {
    std::string key = Lower(nickname);
    if (key.empty()) return nullptr;
    for (const auto& [id, user] : std::as_const(users))
        if (Lower(user.Text("nick_name")) == key) return FindUser(id);
    return nullptr;
}

// Adds an account whose starting score comes from the seed's newUser. Only the exact source
// "Guest" gives type GUEST; any other gives USER. The ids are written after the merge, so none
// carried by the newUser score is shared between accounts. The returned reference leads into
// users.
UserAccount& BackendState::CreateUser(const std::string& source, int64_t now) {
    Json values = {{"source", source}, {"type", source == "Guest" ? "GUEST" : "USER"}};
    Json score = Member(newUser, "score", Json::object());
    if (!score.empty()) values["score"] = score;
    UserAccount user;
    user.record = UserRecord(values);
    std::string id = NewId();
    user.record["user_id"] = id;
    user.record["_id"] = id;
    user.record["score"]["_id"] = NewId();
    user.record["created_date_time"] = std::to_string(now * 1000);
    // The level follows from the starting XP, overriding any level that newUser gives.
    user.record["score"]["level"] = LevelForXp(static_cast<int>(IntOf(user.record["score"], "xp_points")));
    user.dailyBonus = NewDailyBonus(now);
    return users[id] = std::move(user);
}

// Start and expiry are both now, in seconds, unlike created_date_time with its milliseconds.
// Without settings in newUser the reward is 100 coins.
Json BackendState::NewDailyBonus(int64_t now) const {
    std::string type = TextOf(newUser, "dailyRewardType");
    return {{"rwrd", IntOf(newUser, "dailyReward", 100)},
            {"typ", type.empty() ? "coins" : type},
            {"_id", NewId()},
            {"exp_at", now},
            {"start_at", now},
            {"time_zn", "00:00:00"}};
}

// An id with no account blocks no one, so two unknown ids give false.
bool BackendState::BlockedEitherWay(const std::string& a, const std::string& b) {
    const UserAccount* first = FindUser(a);
    const UserAccount* second = FindUser(b);
    return (first && first->blocked.count(b)) || (second && second->blocked.count(a));
}

// Removes the account and what hangs on it. userId is read again after the erase, so it must not
// refer to a string inside that account. Packs and trades keep the old id: to merge accounts, call
// HandOverPacks and HandOverTrades first, because the battles and battle packs deleted here can no
// longer be moved afterwards.
void BackendState::RemoveUser(const std::string& userId) {
    users.erase(userId);
    // No one keeps following or blocking an account that is gone.
    for (auto& [id, user] : users) {
        user.blocked.erase(userId);
        user.following.erase(userId);
    }
    std::erase_if(contactMessages, [&](const ContactMessage& m) { return m.userId == userId; });
    std::erase_if(battlePacks, [&](const BattlePack& p) { return p.ownerId == userId; });
    std::erase_if(battles, [&](const Battle& b) { return b.userOneId == userId || b.userTwoId == userId; });
    cards.owned.erase(userId);
    cards.wishes.erase(userId);
    IndexSessions();
}

// Moves sealed and opened packs, battle packs and both sides of battles to another account. Card
// copies in cards.owned stay where they are.
void BackendState::HandOverPacks(const std::string& fromUserId, const std::string& toUserId) {
    for (OwnedPack& pack : packs)
        if (pack.ownerId == fromUserId) pack.ownerId = toUserId;
    for (BattlePack& pack : battlePacks)
        if (pack.ownerId == fromUserId) pack.ownerId = toUserId;
    for (Battle& b : battles) {
        if (b.userOneId == fromUserId) b.userOneId = toUserId;
        if (b.userTwoId == fromUserId) b.userTwoId = toUserId;
    }
}

// Moves the sealed copies into the owner's collection. An openedAt of 0 marks a pack as unopened,
// so now must not be 0, or the pack could be opened again; a second call returns false and changes
// nothing.
bool BackendState::OpenPack(OwnedPack& pack, int64_t now) {
    if (pack.openedAt != 0) return false;
    std::vector<CardCopy>& copies = cards.owned[pack.ownerId];
    for (CardCopy& copy : pack.sealed) {
        copy.acquiredAt = now;  // the owner has it from the opening on
        copies.push_back(std::move(copy));
    }
    // Counted for the owner with the opening, once: a pack opens once.
    if (UserAccount* owner = FindUser(pack.ownerId)) {
        owner->Count(activity::kOpenPack);
        // Must come before the clear below: the copies have been moved from, but the vector still
        // has its size, which is the number of cards to count.
        owner->Count(activity::kCollectCards, static_cast<int>(pack.sealed.size()));
    }
    pack.sealed.clear();
    pack.openedAt = now;
    return true;
}

// Finds the highest serial number of a card among the copies that exist now, or 0 if there are
// none. Sealed packs and battle hands are searched too, as their copies are in no collection: with
// 3 and 7 owned and 9 still sealed, the answer is 9. A new place that holds copies has to be added
// here, or its serials would be overlooked.
int32_t BackendState::LastSerial(const std::string& metaId) const {
    int32_t serial = 0;
    for (const auto& [owner, copies] : cards.owned)
        for (const CardCopy& c : copies)
            if (c.metaId == metaId) serial = std::max(serial, c.serialNo);
    for (const OwnedPack& pack : packs)
        for (const CardCopy& c : pack.sealed)
            if (c.metaId == metaId) serial = std::max(serial, c.serialNo);
    for (const Battle& battle : battles)
        for (const auto* list : {&battle.handOne, &battle.handTwo, &battle.botWon})
            for (const CardCopy& c : *list)
                if (c.metaId == metaId) serial = std::max(serial, c.serialNo);
    return serial;
}

// A user can appear in a trade as its owner, as the friend, as the accepted bidder and in each
// bid, so every one of these is checked separately.
void BackendState::HandOverTrades(const std::string& fromUserId, const std::string& toUserId) {
    for (Json& trade : trades) {
        if (!trade.is_object()) continue;
        for (const char* key : {"user_id", "friend_id"})
            if (TextOf(trade, key) == fromUserId) trade[key] = toUserId;
        if (TextOf(trade, "accepted_bid_user_id") == fromUserId) trade["accepted_bid_user_id"] = toUserId;
        if (auto bids = trade.find("bids"); bids != trade.end() && bids->is_array())
            for (Json& bid : *bids)
                if (TextOf(bid, "user_id") == fromUserId) bid["user_id"] = toUserId;
    }
}

// Returns the plain tokens while the account keeps only their digests, so the caller must pass
// them on now; they cannot be recovered later.
std::pair<std::string, std::string> BackendState::IssueSession(UserAccount& user) {
    std::pair<std::string, std::string> session{NewToken(), NewToken()};
    user.sessions.emplace_back(SessionDigest::Of(session.first), SessionDigest::Of(session.second));
    // New sessions are added at the end, so cutting from the front drops the oldest. The size
    // check keeps the iterator from landing before the start of the vector.
    if (user.sessions.size() > kSessionsPerUser)
        user.sessions.erase(user.sessions.begin(), user.sessions.end() - kSessionsPerUser);
    // Comes after the trimming, so the tokens of dropped sessions stop working at once.
    IndexSessions();
    return session;
}

// Takes the highest level any entry allows, so the order of the entries does not matter. With
// levels 1, 2 and 3 ending at 100, 250 and 500, 99 XP gives level 1, 100 gives 2, and 600 gives 3,
// because min(3 + 1, 3) holds it at the last level. With no levels the result is 1.
int BackendState::LevelForXp(int xp) const {
    // The app's rule: a level is left once its end is reached, up to the last level.
    int last = 1;
    for (const Json& entry : levels) last = std::max(last, static_cast<int>(IntOf(entry, "num", 1)));
    int level = 1;
    for (const Json& entry : levels) {
        const int num = static_cast<int>(IntOf(entry, "num", 1));
        // An entry without end_xp counts as endless, since no int reaches INT64_MAX.
        if (xp >= IntOf(entry, "end_xp", INT64_MAX)) level = std::max(level, std::min(num + 1, last));
    }
    return level;
}

}  // namespace backend

namespace backend {
namespace {

Json CopiesJson(const std::vector<CardCopy>& copies) {
    Json list = Json::array();
    for (const CardCopy& c : copies)
        list.push_back({{"id", c.id}, {"card_id", c.metaId}, {"serial_no", c.serialNo}, {"acquired_at", c.acquiredAt}});
    return list;
}

std::vector<CardCopy> CopiesFrom(const Json& list) {
    std::vector<CardCopy> copies;
    if (!list.is_array()) return copies;
    for (const Json& item : list) {
        if (!item.is_object()) continue;
        CardCopy c;
        c.id = TextOf(item, "id");
        c.metaId = TextOf(item, "card_id");
        c.serialNo = static_cast<int32_t>(JsonFields::Int(item, "serial_no"));
        c.acquiredAt = JsonFields::Int(item, "acquired_at");
        // CopiesJson does not write the source, so each copy read back gets this one. Copies
        // without an id are dropped below.
        c.source = "battle";
        if (!c.id.empty()) copies.push_back(std::move(c));
    }
    return copies;
}

}  // namespace

// Packs the hands, rounds and pack ids into one object; the users' ids are not in it. ReadBody
// reads the same keys, so the two must change together.
Json Battle::Body() const {
    Json rounds = Json::array();
    // The local list hides the member of the same name, hence this->.
    for (const BattleRound& r : this->rounds)
        rounds.push_back({{"one", r.oneCard}, {"two", r.twoCard}, {"aone", r.aone}, {"atwo", r.atwo}, {"wid", r.winnerId}});
    return {{"user_one_pack", userOnePackId}, {"user_two_pack", userTwoPackId}, {"hand_one", CopiesJson(handOne)},
            {"hand_two", CopiesJson(handTwo)}, {"rounds", rounds}, {"bot_won", CopiesJson(botWon)}};
}

// body must be an object, as value() throws on other types. The hands and rounds are replaced, not
// added to, and a hand that is missing or not an array becomes empty.
void Battle::ReadBody(const Json& body) {
    userOnePackId = TextOf(body, "user_one_pack");
    userTwoPackId = TextOf(body, "user_two_pack");
    handOne = CopiesFrom(body.value("hand_one", Json::array()));
    handTwo = CopiesFrom(body.value("hand_two", Json::array()));
    botWon = CopiesFrom(body.value("bot_won", Json::array()));
    rounds.clear();
    // The five texts fill a BattleRound by position, so their order must follow the order of its
    // fields.
    if (auto it = body.find("rounds"); it != body.end() && it->is_array())
        for (const Json& r : *it)
            if (r.is_object())
                rounds.push_back({TextOf(r, "one"), TextOf(r, "two"), TextOf(r, "aone"), TextOf(r, "atwo"), TextOf(r, "wid")});
}

}  // namespace backend

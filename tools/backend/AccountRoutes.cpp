/*
 * Answers the account calls of the local backend: signing in and registering, deleting or
 * deactivating an account, the user's details, and the lists of avatars, referral terms and
 * achievements. Register binds each handler to a verb, an address from the service config, a
 * header set and a stamp kind. A handler checks its input, reads or changes call.state and
 * call.user, and returns a BackendReply. The handlers for a signed-in user dereference call.user
 * without a test, so it must be set before they run. Success replies of handlers that change state
 * pass a final true, which the read-only ones leave out.
 */
#include "tools/backend/AccountRoutes.h"
#include "tools/backend/SocialRoutes.h"

#include <algorithm>
#include <set>

#include "tools/backend/BackendServer.h"
#include "tools/backend/JsonFields.h"
#include "tools/backend/TradeRoutes.h"
#include "tools/backend/UserRecordUpdate.h"
#include "tools/backend/TourGrants.h"
#include "tools/backend/RoutePattern.h"

namespace backend {
namespace {

using platform::Json;

// Sent to the client as eLoginType. Session also branches on them to fill guestId, isSignedUp and
// email, so a new kind of login needs a look there too.
constexpr int kEmailLogin = 1, kSocialLogin = 2, kGuestLogin = 3;

// The result goes out as eSocialNetworkType. The match is exact, so "facebook" gives 0, which
// Login refuses as an unknown provider. E-mail and guest logins send 0 as well, meaning no
// network.
int SocialNetworkType(const std::string& provider) {
    if (provider == "Facebook") return 1;
    if (provider == "GooglePlus") return 2;
    if (provider == "Apple") return 3;
    return 0;
}

bool LooksLikeEmail(const std::string& email) {
    size_t at = email.find('@');
    return email.size() <= 254 && at != std::string::npos && at > 0 && email.find('.', at) != std::string::npos &&
           email.find(' ') == std::string::npos;
}

bool LooksLikeGuestId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    // The cast matters: std::isalnum is undefined for negative values, which a plain char can hold
    // for bytes above 127.
    return std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}

BackendReply Unreadable(const BackendCall& call) { return BackendReply::Json(call, 400, "The request body is not readable."); }

// Names, addresses, ids and a social sign-in's access token all fit in this.
constexpr size_t kMaxSignInText = 4096;
// Names kept on the record are held to what a record update takes.
constexpr size_t kMaxNameBytes = 512;
BackendReply TooLong(const BackendCall& call) { return BackendReply::Json(call, 400, "A field of the request is too long."); }

// The session record as the login reply's data carries it.
BackendReply Session(BackendCall& call, UserAccount& user, int loginType, int socialType) {
    // Both tokens come from one IssueSession call, so the pair in the reply belongs to the same
    // session. Callers must have refused a deactivated account before this point, as nothing here
    // tests for it.
    auto [token, refresh] = call.state.IssueSession(user);
    // The e-mail address has two homes: user.email is the sign-in key that RegisterUser sets,
    // while a social account has its address just in the record's email_id. That is why the email
    // field depends on the login type.
    Json data = {{"token", token},
                 {"refreshToken", refresh},
                 {"isLoggedIn", true},
                 {"guestId", loginType == kGuestLogin ? user.guestId : std::string()},
                 {"firstName", user.Text("first_name")},
                 {"lastName", user.Text("last_name")},
                 {"isSignedUp", loginType != kGuestLogin},
                 {"isGuestGameSession", false},
                 {"email", loginType == kEmailLogin ? user.email : user.Text("email_id")},
                 {"eSocialNetworkType", socialType},
                 {"eLoginType", loginType}};
    return BackendReply::Json(call, 200, "Login successful.", {{"data", data}}, true);
}

// A guest who signs in to an account brings the guest along: a guest account
// that never joined one is folded into the account, once. An account made by
// this login takes the guest's place; an older one takes only what it owns.
void JoinGuestOf(BackendCall& call, const Json& body, UserAccount& user, UserRecordUpdate::Join join) {
    UserAccount* guest = call.state.FindByGuestId(JsonFields::Text(body, "guestId"));
    // Three cases are left alone: no account has the guest id, the id belongs to the very account
    // signing in, or the account is no longer a guest. RegisterUser changes the source to "Email",
    // so a converted guest is not folded into another account.
    if (guest && guest != &user && guest->Text("source") == "Guest")
        UserRecordUpdate::JoinGuest(call.state, user, *guest, join);
}

constexpr const char* kDeactivatedMessage = "Your Account has been successfully deactivated";

// Kept in the stored record, so it survives a restart of the service.
constexpr const char* kDeactivatedKey = "deactivated";
// A record without the key, or with something other than a boolean there, counts as active. The
// type is tested first because get<bool>() throws on another type.
bool IsDeactivated(const UserAccount& user) {
    auto it = user.record.find(kDeactivatedKey);
    return it != user.record.end() && it->is_boolean() && it->get<bool>();
}

// Dispatches on loginType after the size checks. In each branch the deactivation test comes before
// Session, so a refused account gets no tokens, and before JoinGuestOf, so it takes in no guest
// either.
BackendReply Login(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return Unreadable(call);
    if (!JsonFields::TextsWithin(body, kMaxSignInText)) return TooLong(call);
    // The general limit leaves room for an access token. These three are held to the tighter one
    // because the social branch writes them into the stored record.
    for (const char* name : {"firstName", "lastName", "username"})
        if (JsonFields::Text(body, name).size() > kMaxNameBytes) return TooLong(call);
    std::string type = JsonFields::Text(body, "loginType");
    if (type == "byUserName") {
        UserAccount* user = call.state.FindByEmail(JsonFields::Text(body, "username"));
        // An unknown address and a wrong password share one message, so the reply does not tell
        // which it was. The null test must stay first, as the second half reads user->password.
        if (!user || !PasswordHash::Matches(JsonFields::Text(body, "password"), user->password))
            return BackendReply::Json(call, 400, "The e-mail address or the password is wrong.");
        // Tested after the password, so the deactivation is told just to someone who knows it.
        if (IsDeactivated(*user)) return BackendReply::Json(call, 403, kDeactivatedMessage);
        JoinGuestOf(call, body, *user, UserRecordUpdate::Join::Later);
        return Session(call, *user, kEmailLogin, 0);
    }
    if (type == "guest") {
        std::string guestId = JsonFields::Text(body, "guestId");
        if (!LooksLikeGuestId(guestId)) return BackendReply::Json(call, 400, "A guest id is required.");
        UserAccount* user = call.state.FindByGuestId(guestId);
        if (user && IsDeactivated(*user)) return BackendReply::Json(call, 403, kDeactivatedMessage);
        // The first login with a guest id creates the account and later ones find it. After
        // RegisterUser has cleared the id from a converted account, the same id finds nothing and
        // starts a new guest here.
        if (!user) {
            user = &call.state.CreateUser("Guest", call.now);
            user->guestId = guestId;
        }
        return Session(call, *user, kGuestLogin, 0);
    }
    if (type == "byUserId") {
        std::string provider = JsonFields::Text(body, "oAuthProvider");
        std::string socialId = JsonFields::Text(body, "socialNetworkId");
        int network = SocialNetworkType(provider);
        // Network 0 is the unknown provider. The id must be present and at most 256 bytes, since
        // it becomes the key by which the next login finds the account.
        if (network == 0 || socialId.empty() || socialId.size() > 256 || JsonFields::Text(body, "at").empty())
            return BackendReply::Json(call, 400, "The social sign-in is not valid.");
        UserAccount* user = call.state.FindBySocial(provider, socialId);
        // Noted before user is pointed at the new account, because the choice of join further down
        // depends on it.
        const bool created = !user;
        if (!user) {
            user = &call.state.CreateUser("Social", call.now);
            user->socialProvider = provider;
            user->socialId = socialId;
            // The names and address are copied at creation only. A later login leaves the record
            // as it is, so details the user has since edited are not overwritten.
            user->record["first_name"] = JsonFields::Text(body, "firstName");
            user->record["last_name"] = JsonFields::Text(body, "lastName");
            user->record["email_id"] = JsonFields::Text(body, "username");
        }
        if (IsDeactivated(*user)) return BackendReply::Json(call, 403, kDeactivatedMessage);
        JoinGuestOf(call, body, *user, created ? UserRecordUpdate::Join::AtCreation : UserRecordUpdate::Join::Later);
        return Session(call, *user, kSocialLogin, network);
    }
    return BackendReply::Json(call, 400, "Unknown login type.");
}

// Lower case, so that no promo code (kept in upper case) is ever this one.
constexpr const char* kSignUpBonusCode = "sign-up bonus of guest ";

// The coins the guest prompts promise for signing up: the "Regular" role's in the avatar settings.
int64_t SignUpCoins(const BackendState& state) {
    // Missing or malformed settings yield 0, so registration still works without a bonus. The
    // first "Regular" entry decides: with Guest at 10 and Regular at 500 the result is 500. A
    // negative amount counts as 0, so signing up cannot take coins away.
    auto coins = state.avatars.find("coin");
    if (coins == state.avatars.end() || !coins->is_array()) return 0;
    for (const Json& entry : *coins)
        if (JsonFields::Text(entry, "role") == "Regular") return std::max<int64_t>(0, JsonFields::Int(entry, "coins"));
    return 0;
}

// Either converts the guest account named by guestId or creates a fresh one, then writes the same
// sign-in fields to whichever it is. The refusals all come before the first change, so a rejected
// request leaves no half-made account.
BackendReply RegisterUser(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return Unreadable(call);
    if (!JsonFields::TextsWithin(body, kMaxSignInText)) return TooLong(call);
    for (const char* name : {"firstName", "secondName", "email"})
        if (JsonFields::Text(body, name).size() > kMaxNameBytes) return TooLong(call);
    std::string email = JsonFields::Text(body, "email");
    std::string password = JsonFields::Text(body, "password");
    if (!LooksLikeEmail(email)) return BackendReply::Json(call, 400, "Please enter a valid e-mail address.");
    if (password.empty() || password.size() > 128) return BackendReply::Json(call, 400, "Please enter a password.");
    if (call.state.FindByEmail(email)) return BackendReply::Json(call, 400, "An account with this e-mail address already exists.");
    // A guest who registers keeps the guest's own account: the address and password are attached to it.
    UserAccount* guest = call.state.FindByGuestId(JsonFields::Text(body, "guestId"));
    // A deactivated guest is not converted, since its flag would come along in the record and lock
    // the new login out. Such a request gets a fresh account, as does one whose guest id is
    // unknown.
    const bool fromGuest = guest && guest->Text("source") == "Guest" && !IsDeactivated(*guest);
    UserAccount& user = fromGuest ? *guest : call.state.CreateUser("Email", call.now);
    if (fromGuest) {
        // The sign-up bonus the guest prompts promise, credited with the conversion. It is kept as a code the
        // guest id redeemed, so a second account made from the same guest id gets none.
        const std::string bonus = std::string(kSignUpBonusCode) + JsonFields::Text(body, "guestId");
        bool credited = false;
        // All accounts are searched, not just this one. Say guest g registers as account A, which
        // keeps the code while its guest id is cleared. A later guest login with g creates B with
        // no codes; when B registers, the code is found on A and no coins are added.
        for (const auto& [id, other] : call.state.users) credited = credited || other.redeemedCodes.count(bonus) > 0;
        if (!credited) {
            // The score must already be an object here: value() throws on any other type, null
            // included.
            Json& score = user.record["score"];
            score["coins"] = score.value("coins", int64_t{0}) + SignUpCoins(call.state);
            user.redeemedCodes[bonus] = call.now;
        }
        // Leaving "Guest" here is what stops a later registration or JoinGuestOf from treating
        // this account as a guest again.
        user.record["source"] = "Email";
        if (user.record.value("type", "") == "GUEST") user.record["type"] = "USER";
        // The guest id no longer opens the account: signing in takes the password now.
        user.guestId.clear();
    }
    user.email = email;
    // The sign-in key is held in lower case, while email_id below keeps the address as the user
    // typed it.
    for (char& c : user.email) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    user.password = PasswordHash::Make(password);
    user.record["first_name"] = JsonFields::Text(body, "firstName");
    user.record["last_name"] = JsonFields::Text(body, "secondName");
    user.record["email_id"] = email;
    // No session is opened here; the client follows up with a byUserName login.
    return BackendReply::Json(call, 200, "Your account has been created. Please sign in.", {{"data", ""}}, true);
}

// The account goes with its copies, wishes and sessions; its trades are closed and its bids withdrawn, and every
// copy those held is released. No trade names it afterwards: a direct trade offered to it ends (the tour's bot
// trade goes altogether) and keeps its place without the name, as does a trade whose bid it won.
BackendReply DeleteAccount(BackendCall& call) {
    // A copy of the id, so that it can be compared throughout and still be passed to RemoveUser,
    // which ends the account it came from.
    const std::string id = call.user->Id();
    // Ids of the trades and bids that end here. Card copies point back at them through lockId, so
    // this set decides which locks are released below.
    std::set<std::string> holders;
    Json kept = Json::array();
    for (Json& trade : call.state.trades) {
        // An entry that is not an object is not carried over into kept.
        if (!trade.is_object()) continue;
        const bool toMe = JsonFields::Text(trade, "friend_id") == id;
        // The trades that go altogether: those the user opened, and those offered to the user that
        // name no opener.
        if (JsonFields::Text(trade, "user_id") == id || (toMe && JsonFields::Text(trade, "user_id").empty())) {
            holders.insert(JsonFields::Text(trade, "_id"));
            // The bids end with their trade, so their ids are collected whoever made them.
            // Otherwise the cards other users had bid would stay locked to a trade that is gone.
            if (auto bids = trade.find("bids"); bids != trade.end() && bids->is_array())
                for (const Json& bid : *bids) holders.insert(JsonFields::Text(bid, "_id"));
            continue;
        }
        if (auto bids = trade.find("bids"); bids != trade.end() && bids->is_array()) {
            // The list is rebuilt, which keeps the remaining bids in order. With bids b1 by the
            // leaving user and b2 by another, b1 goes into holders and b2 alone is left.
            Json left = Json::array();
            for (Json& bid : *bids) {
                if (JsonFields::Text(bid, "user_id") == id) holders.insert(JsonFields::Text(bid, "_id"));
                else left.push_back(std::move(bid));
            }
            *bids = std::move(left);
            // A trade whose live bid was the user's waits for bids again.
            TradeRoutes::Settle(trade);
        }
        if (toMe) {
            const std::string status = JsonFields::Text(trade, "status");
            // An offer still open in one of these states is closed and its cards are freed. With
            // any other status the trade keeps that status and merely loses the name.
            if (status == "pending" || status == "waiting" || status == "rejected") {
                trade["status"] = "closed";
                holders.insert(JsonFields::Text(trade, "_id"));
            }
            trade["friend_id"] = "";
        }
        if (JsonFields::Text(trade, "accepted_bid_user_id") == id) trade["accepted_bid_user_id"] = "";
        kept.push_back(std::move(trade));
    }
    call.state.trades = std::move(kept);
    // A trade or bid without an _id was collected as an empty string. Left in the set, it would
    // match copies whose lockId is empty.
    holders.erase("");
    for (auto& [owner, copies] : call.state.cards.owned)
        for (CardCopy& copy : copies)
            if ((copy.lockKind == "trade" || copy.lockKind == "bid") && holders.count(copy.lockId)) {
                // The loop covers the copies of all owners, since bidders and trade partners may
                // hold cards locked by what ended. Kind and id are cleared together, so a copy is
                // not left half locked; locks of other kinds stay.
                copy.lockKind.clear();
                copy.lockId.clear();
            }
    // Comes last, because call.user is the account being removed.
    call.state.RemoveUser(id);
    return BackendReply::Json(call, 200, "Your account has been deleted.", {{"data", ""}}, true);
}

// Marked and signed out everywhere; the next login is refused.
BackendReply DeactivateAccount(BackendCall& call) {
    call.user->record[kDeactivatedKey] = true;
    call.user->sessions.clear();
    // Must follow the clearing, so that the index is made from the emptied session list and the
    // old tokens stop being found.
    call.state.IndexSessions();
    return BackendReply::Json(call, 200, kDeactivatedMessage, {{"data", ""}}, true);
}

// The same answer whether or not the address has an account, so the reset cannot tell who is registered.
BackendReply ForgotPassword(BackendCall& call) {
    std::string email = call.Query("q");
    // Just the shape of the address is judged. No account is looked up, which is what keeps the
    // answers alike.
    if (!LooksLikeEmail(email)) return BackendReply::Json(call, 400, "Please enter a valid e-mail address.", {{"data", ""}});
    return BackendReply::Json(call, 200,
                              "If an account is registered with " + email +
                                  ", we have sent password reset instructions to it.",
                              {{"data", ""}});
}

BackendReply GetUser(BackendCall& call) {
    return BackendReply::Json(call, 200, "Success", {{"data", SocialRoutes::WithCounts(call.state, *call.user)}});
}

// POST creates the user's details and answers with the record; PUT updates
// them and answers with the envelope alone.
BackendReply SaveUser(BackendCall& call, bool create) {
    if (!call.multipart) return BackendReply::Json(call, 400, "The user details must be sent as a form.");
    // The details travel as JSON text inside the form field named "attributes"; if the field
    // occurs twice, the first one counts.
    auto field = std::find_if(call.form.begin(), call.form.end(), [](const auto& f) { return f.first == "attributes"; });
    Json attributes;
    if (field == call.form.end() || !JsonFields::ParseObject(field->second, attributes))
        return BackendReply::Json(call, 400, "The user details are not readable.");
    std::string message;
    // Read before Apply, which may change the record. TourGrants needs the earlier value to
    // compare with.
    const int onBoardingBefore = call.user->Int("on_boarding");
    // On refusal, message holds the reason and is sent to the client as it is. The tour grants are
    // reached only after a successful update.
    if (!UserRecordUpdate::Apply(call.state, *call.user, attributes, call.base, message))
        return BackendReply::Json(call, 400, message);
    TourGrants::AfterPositionSaved(call.state, *call.user, onBoardingBefore, attributes);
    if (create) return BackendReply::Json(call, 200, "User details saved.", {{"data", call.user->record}}, true);
    return BackendReply::Json(call, 200, "User details updated.", Json::object(), true);
}

// The referral programme's one tier: what the new user (ben) and the referrer (ref) get for purchases from
// price_from on, within the days after sign-up.
BackendReply ReferralSettings(BackendCall& call) {
    Json tier = {{"price_from", 9.99},
                 {"price_to", 99.99},
                 {"desc", "Referral bonus"},
                 {"bonus", Json::array({{{"ben_coins", 250}, {"ben_per", 10}, {"ref_coins", 500}, {"ref_per", 5},
                                         {"to_days", 30}, {"from_days", 0}}})}};
    return BackendReply::Json(call, 200, "Success", {{"data", Json::array({tier})}});
}

BackendReply Avatars(BackendCall& call) {
    // The time is scaled by 1000 for the client: a call.now of 1500 is sent as 1500000.
    return BackendReply::Json(call, 200, "Success", {{"ts", call.now * 1000}, {"data", call.state.avatars}});
}

// Looks up with find, so that reading does not add an empty entry. The fallback is static because
// a reference is returned and must outlive the call. The result is a view into the user's own
// list, not a copy.
const std::vector<int>& Claimed(const UserAccount& user, const std::string& key) {
    static const std::vector<int> none;
    auto it = user.claimedRules.find(key);
    return it == user.claimedRules.end() ? none : it->second;
}

// Joins the shared achievement definitions with this user's progress. For a count of 5, rules at
// 1, 5 and 10, and 1 already claimed, the rule at 1 is achieved, 5 can be claimed, and 10 is
// neither.
BackendReply Achievements(BackendCall& call) {
    Json list = Json::array();
    for (const Json& achievement : call.state.achievements) {
        std::string key = JsonFields::Text(achievement, "activity_key");
        auto count = call.user->achievementCounts.find(key);
        // An activity the user has never done has no entry and counts as 0.
        int current = count == call.user->achievementCounts.end() ? 0 : count->second;
        const std::vector<int>& claimed = Claimed(*call.user, key);
        Json rules = Json::array();
        for (const Json& rule : achievement.value("rules", Json::array())) {
            int target = static_cast<int>(JsonFields::Int(rule, "count"));
            bool achieved = std::find(claimed.begin(), claimed.end(), target) != claimed.end();
            rules.push_back({{"count", target},
                             {"achieved", achieved},
                             {"can_claim", !achieved && current >= target},
                             {"reward", rule.value("reward", Json::array())}});
        }
        list.push_back({{"name", JsonFields::Text(achievement, "name")},
                        {"activity_key", key},
                        {"current_count", current},
                        {"rules", rules}});
    }
    return BackendReply::Json(call, 200, "Success", {{"data", list}});
}

// Pays out one rule of one achievement, once. It applies the same conditions as can_claim in
// Achievements, so the two must be changed together.
BackendReply ClaimAchievement(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return Unreadable(call);
    const Json& attributes = JsonFields::Object(body, "attributes");
    std::string key = JsonFields::Text(attributes, "activity_key");
    // The fallback for a missing count is -1 here and -2 for the rules below, so a request without
    // a count cannot match a rule without one.
    int target = static_cast<int>(JsonFields::Int(attributes, "count", -1));
    auto achievement = std::find_if(call.state.achievements.begin(), call.state.achievements.end(),
                                    [&](const Json& a) { return JsonFields::Text(a, "activity_key") == key; });
    if (achievement == call.state.achievements.end()) return BackendReply::Json(call, 400, "Unknown achievement.");
    // A local copy, because rule points into it until the end of the function. Looping over the
    // temporary that value() returns would leave that pointer dangling.
    const Json rules = achievement->value("rules", Json::array());
    const Json* rule = nullptr;
    for (const Json& r : rules)
        if (JsonFields::Int(r, "count", -2) == target) rule = &r;
    UserAccount& user = *call.user;
    const std::vector<int>& claimed = Claimed(user, key);
    // The count() test keeps operator[] from adding an entry for an activity the user has not
    // done.
    int current = user.achievementCounts.count(key) ? user.achievementCounts[key] : 0;
    // The null test goes first, as rule is dereferenced further down. The last condition refuses a
    // second payout, and nothing has been changed up to here.
    if (!rule || current < target || std::find(claimed.begin(), claimed.end(), target) != claimed.end())
        return BackendReply::Json(call, 400, "This achievement cannot be claimed.");

    // Rewards are summed by type, and a type other than "xp" or "pack" is counted as coins.
    // Rewards of xp 50, coin 100 and pack 1 give 50, 100 and 1.
    int xp = 0, coins = 0, packs = 0;
    for (const Json& reward : rule->value("reward", Json::array())) {
        std::string type = JsonFields::Text(reward, "type");
        int value = static_cast<int>(JsonFields::Int(reward, "value"));
        (type == "xp" ? xp : type == "pack" ? packs : coins) += value;
    }
    Json& score = user.record["score"];
    score["xp_points"] = score.value("xp_points", 0) + xp;
    score["coins"] = score.value("coins", 0) + coins;
    score["packs"] = score.value("packs", 0) + packs;
    // Must come after xp_points has been raised, since the level is worked out from the new total.
    // The larger value wins, so a claim never lowers the level: a stored 4 stays 4 when the points
    // alone would give 3.
    score["level"] = std::max(score.value("level", 1), call.state.LevelForXp(score["xp_points"].get<int>()));
    user.record["achievement"] = user.Int("achievement") + 1;
    // Recording the target is what makes the next claim of it fail and lets Achievements show it
    // as achieved.
    user.claimedRules[key].push_back(target);
    Json data = {{"xp", xp},
                 {"coin", coins},
                 {"level", score["level"]},
                 {"name", JsonFields::Text(*achievement, "name")},
                 {"description", "Badge " + std::to_string(target) + " claimed."}};
    return BackendReply::Json(call, 200, "Achievement claimed.", {{"data", data}}, true);
}

}  // namespace

void AccountRoutes::Register(BackendServer& server) {
    const ServiceConfig& c = server.config();
    // The configured address is taken as plain text and the RoutePattern part is appended to it as
    // a pattern, so only the former goes through Literal.
    auto literal = [](const std::string& path) { return BackendServer::Literal(path); };

    // The connectivity probe asks the same address with no headers at all.
    if (std::string path = c.PathOf("remoteConfigURLFortimeStamp"); !path.empty())
        server.Add("GET", literal(path),
                   [](const httplib::Request& req) {
                       // The expected header set is chosen per request here: a request without
                       // headers is accepted as the probe, and anything else is held to the
                       // Generic set.
                       return RequestGuard::Classify(req.headers) == HeaderSet::Headerless ? HeaderSet::Headerless
                                                                                           : HeaderSet::Generic;
                   },
                   Stamp::Int64, [](BackendCall& call) { return BackendReply::Json(call, 200, "Success"); });

    std::string login = c.PathOf("remoteConfigURLForLogin");
    // The routes used before there is a session take the Login header set. Deleting and
    // deactivating share this base address but act on call.user, so they take the Generic one.
    server.Add("POST", literal(login) + RoutePattern(Route::Login), HeaderSet::Login, Stamp::Int64, Login);
    server.Add("POST", literal(login) + RoutePattern(Route::Register), HeaderSet::Login, Stamp::Int64, RegisterUser);
    server.Add("GET", literal(login) + RoutePattern(Route::ForgotPassword), HeaderSet::Login, Stamp::Int64, ForgotPassword);
    server.Add("DELETE", literal(login) + RoutePattern(Route::DeleteAccount), HeaderSet::Generic, Stamp::Int64,
               DeleteAccount);
    server.Add("DELETE", literal(login) + RoutePattern(Route::DeactivateAccount), HeaderSet::Generic, Stamp::Int64,
               DeactivateAccount);

    std::string user = c.PathOf("remoteConfigURLForUser");
    server.Add("GET", literal(user) + RoutePattern(Route::GetUser), HeaderSet::Generic, Stamp::Text, GetUser);
    // Creating and updating share SaveUser; the flag just selects the shape of the success reply.
    server.Add("POST", literal(user) + RoutePattern(Route::AddUser), HeaderSet::Generic, Stamp::Text,
               [](BackendCall& call) { return SaveUser(call, true); });
    server.Add("PUT", literal(user) + RoutePattern(Route::UpdateUser), HeaderSet::Generic, Stamp::Text,
               [](BackendCall& call) { return SaveUser(call, false); });

    server.Add("GET", literal(user) + RoutePattern(Route::ReferralSettings), HeaderSet::Generic, Stamp::Text, ReferralSettings);
    if (std::string path = c.PathOf("remoteConfigURLForAvatarPics"); !path.empty())
        server.Add("GET", literal(path), HeaderSet::Generic, Stamp::Text, Avatars);
    // An address missing from the config leaves its routes out, so no pattern is built from an
    // empty path. The two verbs here differ in their stamp kind, Text for reading and Int32 for
    // claiming, so one cannot be copied from the other.
    if (std::string path = c.PathOf("remoteConfigURLForAchievements"); !path.empty()) {
        server.Add("GET", literal(path), HeaderSet::Generic, Stamp::Text, Achievements);
        server.Add("POST", literal(path), HeaderSet::Generic, Stamp::Int32, ClaimAchievement);
    }
}

}  // namespace backend

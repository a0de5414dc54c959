/*
 * Register ties five handlers to patterns under two configured base paths, and each handler
 * answers from the BackendCall it is given. Four of them only read, wrapping what they find in a
 * "data" field. ClaimBonus alone changes the account: it checks the body, the time zone and the
 * due time before its first write, and only its success reply passes the closing true.
 */
#include "tools/backend/StoreRoutes.h"

#include <regex>

#include "tools/backend/BackendServer.h"
#include "tools/backend/JsonFields.h"
#include "tools/backend/RoutePattern.h"
#include "platform/text/Text.h"

namespace backend {
namespace {

using platform::Json;

// Added to the time of the claim, so the wait runs from the claim and not from midnight: claimed
// at 1000, the next bonus is due at 87400.
constexpr int64_t kBonusPeriod = 24 * 3600;

BackendReply Levels(BackendCall& call) {
    return BackendReply::Json(call, 200, "Success", {{"data", call.state.levels}});
}

BackendReply AppBundles(BackendCall& call) {
    return BackendReply::Json(call, 200, "Success", {{"data", call.state.iapBundles}});
}

// The list has one entry or none. The expiry is not compared with call.now, so a membership that
// has run out is still listed with its past exp_at.
BackendReply VipStatus(BackendCall& call) {
    Json list = Json::array();
    if (call.user->vipExpiresAt > 0) list.push_back({{"exp_at", call.user->vipExpiresAt}});
    return BackendReply::Json(call, 200, "Success", {{"data", list}});
}

BackendReply BonusStatus(BackendCall& call) {
    return BackendReply::Json(call, 200, "Success", {{"data", call.user->dailyBonus}});
}

BackendReply ClaimBonus(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return BackendReply::Json(call, 400, "The request body is not readable.");
    std::string zone = JsonFields::Text(JsonFields::Object(body, "attributes"), "timeZone");
    // The whole text must match: "05:30:00" and "-08:00:00" pass, "+05:30:00" and "5:30:00" do
    // not. The zone is stored with the bonus but plays no part in when the next one is due.
    static const std::regex kSpan("-?[0-9]{2}:[0-5][0-9]:[0-5][0-9]");
    if (!std::regex_match(zone, kSpan)) return BackendReply::Json(call, 400, "The time zone is not valid.");
    UserAccount& user = *call.user;
    // A reference into the account, so the writes below change the stored bonus. A claim at
    // exactly exp_at is accepted, and "rwrd" is left alone, so it carries over to the next period.
    Json& bonus = user.dailyBonus;
    // One claim per period: a repeat (a retry included) credits nothing and says when the next one is due.
    if (JsonFields::Int(bonus, "exp_at") > call.now)
        return BackendReply::Json(call, 400, "Your daily bonus is not available yet.", {{"data", bonus}});
    int reward = static_cast<int>(JsonFields::Int(bonus, "rwrd", 100));
    // Experience or coins; the reply names what was credited, so the app adds the same.
    const bool xp = platform::Text::ToLower(JsonFields::Text(bonus, "typ")) == "xp";
    if (xp) {
        Json& score = user.record["score"];
        score["xp_points"] = score.value("xp_points", 0) + reward;
        // Worked out from the total just stored, and never lowered: a user at level 7 whose points
        // amount to level 5 stays at 7.
        score["level"] = std::max(score.value("level", 1), call.state.LevelForXp(score["xp_points"].get<int>()));
    } else {
        user.record["score"]["coins"] = user.record["score"].value("coins", 0) + reward;
    }
    // The day's bonus is claimed once a day by a user who came back that day.
    user.Count(activity::kDailyLogin);
    bonus["typ"] = xp ? "xp" : "coins";
    bonus["start_at"] = call.now;
    bonus["exp_at"] = call.now + kBonusPeriod;
    bonus["time_zn"] = zone;
    return BackendReply::Json(call, 200, "Daily bonus claimed.", {{"data", bonus}}, true);
}

}  // namespace

void StoreRoutes::Register(BackendServer& server) {
    const ServiceConfig& c = server.config();
    // Applied to the configured base paths only; the RoutePattern part is appended as it is.
    auto literal = [](const std::string& path) { return BackendServer::Literal(path); };

    std::string staging = c.PathOf("remoteConfigURLForStaging");
    server.Add("GET", literal(staging) + RoutePattern(Route::Levels), HeaderSet::Generic, Stamp::Text, Levels);
    server.Add("GET", literal(staging) + RoutePattern(Route::AppBundles), HeaderSet::Generic, Stamp::Int32, AppBundles);

    std::string purchase = c.PathOf("remoteConfigURLForPurchaseWithCoin");
    server.Add("GET", literal(purchase) + RoutePattern(Route::VipStatus), HeaderSet::Generic, Stamp::Text, VipStatus);
    server.Add("GET", literal(purchase) + RoutePattern(Route::BonusStatus), HeaderSet::Generic, Stamp::Text, BonusStatus);
    server.Add("POST", literal(purchase) + RoutePattern(Route::ClaimBonus), HeaderSet::Generic, Stamp::Text, ClaimBonus);
}

}  // namespace backend

#include "tools/backend/BattleRoutes.h"

#include <algorithm>
#include <cmath>

#include "platform/json/JsonRecord.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/JsonFields.h"

namespace backend {
namespace {

using platform::Json;

constexpr size_t kListedInStore = 30;
constexpr size_t kMaxListed = 100;
constexpr size_t kErrorsKept = 200;
constexpr int64_t kErrorWindowSeconds = 60;

BackendReply Refuse(BackendCall& call, const std::string& message) { return BackendReply::Json(call, 400, message); }

const Json& Items(const BackendState& state) {
    static const Json kEmpty = Json::array();
    auto it = state.store.find("battlePacks");
    return it != state.store.end() && it->is_array() ? *it : kEmpty;
}

int SoldSinceSeed(const BackendState& state, const std::string& kind) {
    return static_cast<int>(std::count_if(state.battlePacks.begin(), state.battlePacks.end(),
                                          [&](const BattlePack& p) { return p.kind == kind; }));
}

// The item as sold now: its seed counts and every pack made of it since.
Json LiveItem(const BackendState& state, const Json& item) {
    Json live = item;
    live["sold_cnt"] = JsonFields::Int(item, "sold_cnt") + SoldSinceSeed(state, JsonFields::Text(item, "_id"));
    live.erase("free_period_hours");
    return live;
}

bool IsFree(const Json& item) { return JsonFields::Int(item, "price_typ") == 1 && item.value("price", 0.0) == 0.0; }

// The owned pack's record: the item it is of, with the pack's own id.
Json PackInfo(const BackendState& state, const BattlePack& pack) {
    Json info = Json::object();
    for (const Json& item : Items(state))
        if (JsonFields::Text(item, "_id") == pack.kind) info = LiveItem(state, item);
    info["_id"] = pack.kind;
    info["pmId"] = pack.kind;
    info["pId"] = pack.id;
    return info;
}

const BattlePack& MakePack(BackendCall& call, const std::string& kind, const std::string& purchaseId) {
    call.state.battlePacks.push_back({BackendState::NewId(), call.user->Id(), kind, purchaseId, call.now, 0, {}});
    return call.state.battlePacks.back();
}

std::vector<const BattlePack*> Unused(const BackendState& state, const std::string& userId) {
    std::vector<const BattlePack*> out;
    for (const BattlePack& pack : state.battlePacks)
        if (pack.ownerId == userId && pack.usedAt == 0) out.push_back(&pack);
    return out;
}

Json Purchased(const BackendState& state, const BattlePack& pack, const UserAccount& user) {
    return {{"pack_info", PackInfo(state, pack)},
            {"pack_ids", Json::array({pack.id})},
            {"cards", Json::array()},
            {"user_info", {{"exp_at", user.vipExpiresAt}, {"start_at", 0}}},
            {"achievement", {{"xp", 0}, {"coin", 0}}}};
}

Json StockOf(const Json& live) {
    return {{"pack_count", JsonFields::Int(live, "cnt")},
            {"pack_used_count", JsonFields::Int(live, "used_cnt")},
            {"pack_sold_count", JsonFields::Int(live, "sold_cnt")}};
}

bool SoldOut(const Json& live) {
    return JsonFields::Int(live, "sold_cnt") + JsonFields::Int(live, "used_cnt") >= JsonFields::Int(live, "cnt");
}

BackendReply Store(BackendCall& call) {
    Json list = Json::array();
    for (const Json& item : Items(call.state)) {
        if (list.size() >= kListedInStore) break;
        if (JsonFields::Text(item, "status") == "inactive") continue;
        list.push_back(LiveItem(call.state, item));
    }
    const size_t count = list.size();
    return BackendReply::Json(call, 200, "Success", {{"data", list}, {"count", count}});
}

BackendReply Inventory(BackendCall& call) {
    std::vector<const BattlePack*> packs = Unused(call.state, call.user->Id());
    std::stable_sort(packs.begin(), packs.end(),
                     [](const BattlePack* a, const BattlePack* b) { return a->createdAt > b->createdAt; });
    Json list = Json::array();
    for (const BattlePack* pack : packs) {
        if (list.size() >= kMaxListed) break;
        list.push_back(PackInfo(call.state, *pack));
    }
    return BackendReply::Json(call, 200, "Success", {{"data", list}, {"count", static_cast<int>(packs.size())}});
}

// Only the price-0 item, only once its period has passed, one pack per claim.
BackendReply Free(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return Refuse(call, "The request body is not readable.");
    const Json& attributes = JsonFields::Object(body, "attributes");
    const Json* item = BattleRoutes::FindItem(call, JsonFields::Text(attributes, "item_id"));
    if (!item) return BackendReply::Json(call, 404, "This battle pack is not on offer.");
    if (!IsFree(*item)) return Refuse(call, "This battle pack is not free.");
    if (JsonFields::Int(attributes, "quantity", 1) != 1) return Refuse(call, "One free battle pack can be claimed at a time.");
    UserAccount& user = *call.user;
    if (JsonFields::Int(user.record, "pft") > call.now) return Refuse(call, "The free battle pack is not ready yet.");
    const Json live = LiveItem(call.state, *item);
    if (SoldOut(live)) return BackendReply::Json(call, 400, "No free battle packs are left.", {{"error_object", StockOf(live)}});
    const int64_t hours = std::max<int64_t>(1, JsonFields::Int(*item, "free_period_hours", BattleRoutes::kFreePeriodHours));
    user.record["pft"] = call.now + hours * 3600;
    const BattlePack& pack = MakePack(call, JsonFields::Text(*item, "_id"), "");
    return BackendReply::Json(call, 200, "Battle pack claimed.", {{"data", Purchased(call.state, pack, user)}}, true);
}

// Battles are recorded once they can be played; until then no battle is
// running or ended, and the count is what the user holds.
BackendReply Pending(BackendCall& call) {
    const int count = static_cast<int>(Unused(call.state, call.user->Id()).size());
    return BackendReply::Json(call, 200, "Success", {{"count", count}, {"data", Json::object()}});
}

int64_t Wins(const UserAccount& user) { return JsonFields::Int(JsonFields::Object(user.record, "battle"), "wins"); }

BackendReply History(BackendCall& call) {
    const UserAccount& user = *call.user;
    const Json& battle = JsonFields::Object(user.record, "battle");
    const int64_t wins = Wins(user);
    int64_t rank = 1;
    for (const auto& [id, other] : call.state.users)
        if (id != user.Id() && Wins(other) > wins) ++rank;
    Json data = {{"_id", user.Id()},
                 {"user_id", user.Id()},
                 {"nick_name", user.Text("nick_name")},
                 {"first_name", user.Text("first_name")},
                 {"last_name", user.Text("last_name")},
                 {"profile_picture", user.Text("profile_picture")},
                 {"battle",
                  {{"b_cnt", JsonFields::Int(battle, "b_cnt")},
                   {"wins", wins},
                   {"pnt", JsonFields::Int(battle, "pnt")},
                   {"rnk", rank},
                   {"d_cnt", JsonFields::Int(battle, "d_cnt")}}}};
    return BackendReply::Json(call, 200, "Success", {{"data", data}});
}

// The report is the caller's whatever user it names; it is cut, counted
// against a per-user limit and kept without the request's headers.
BackendReply ErrorLog(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return Refuse(call, "The request body is not readable.");
    std::string text = JsonFields::Text(body, "error");
    if (text.empty()) return Refuse(call, "The report is empty.");
    const std::string userId = call.user->Id();
    std::vector<int64_t>& times = call.state.battleErrorTimes[userId];
    std::erase_if(times, [&](int64_t at) { return at <= call.now - kErrorWindowSeconds; });
    if (times.size() >= static_cast<size_t>(BattleRoutes::kErrorsPerMinute))
        return BackendReply::Json(call, 429, "Too many reports; try again later.");
    times.push_back(call.now);
    if (text.size() > BattleRoutes::kMaxErrorText) text.resize(BattleRoutes::kMaxErrorText);
    auto& kept = call.state.battleErrors;
    kept.emplace_back(userId, std::move(text));
    if (kept.size() > kErrorsKept) kept.erase(kept.begin(), kept.begin() + static_cast<long>(kept.size() - kErrorsKept));
    return BackendReply::Json(call, 200, "Logged.");
}

}  // namespace

const Json* BattleRoutes::FindItem(const BackendCall& call, const std::string& itemId) {
    if (itemId.empty()) return nullptr;
    for (const Json& item : Items(call.state))
        if (item.is_object() && JsonFields::Text(item, "_id") == itemId) return &item;
    return nullptr;
}

BackendReply BattleRoutes::BuyWithCoins(BackendCall& call, const Json& item, const Json& attributes) {
    const Json live = LiveItem(call.state, item);
    auto refused = [&](const std::string& message) {
        return BackendReply::Json(call, 400, message, {{"error_object", StockOf(live)}});
    };
    if (JsonFields::Int(item, "price_typ") != 1) return refused("This battle pack is not sold for coins.");
    if (IsFree(item)) return refused("The free battle pack is claimed, not bought.");
    if (JsonFields::Int(attributes, "quantity", 0) != 1) return refused("Battle packs are bought one at a time.");
    UserAccount& user = *call.user;
    const std::string kind = JsonFields::Text(item, "_id");
    if (item.value("one_time_per_user", false) &&
        std::any_of(call.state.battlePacks.begin(), call.state.battlePacks.end(),
                    [&](const BattlePack& p) { return p.ownerId == user.Id() && p.kind == kind; }))
        return refused("This battle pack can be bought once.");
    if (SoldOut(live)) return refused("No packs of this kind are left.");
    const int64_t cost = static_cast<int64_t>(std::floor(std::max(item.value("price", 0.0), 0.0)));
    Json& score = user.record["score"];
    const int64_t coins = score.value("coins", int64_t{0});
    if (coins < cost) return refused("You do not have enough coins.");
    score["coins"] = coins - cost;
    const BattlePack& pack = MakePack(call, kind, "");
    return BackendReply::Json(call, 200, "Purchase successful.", {{"data", Purchased(call.state, pack, user)}}, true);
}

Json BattleRoutes::DeliverPaid(BackendCall& call, const Json& item, const std::string& purchaseId) {
    std::string kind = JsonFields::Text(JsonFields::Object(item, "grant"), "battle_pack");
    if (kind.empty()) kind = JsonFields::Text(item, "item_id");
    const BattlePack& pack = MakePack(call, kind, purchaseId);
    return Purchased(call.state, pack, *call.user);
}

void BattleRoutes::Register(BackendServer& server) {
    const ServiceConfig& c = server.config();
    auto at = [&](const char* field) { return BackendServer::Literal(c.PathOf(field)); };
    // The battle replies' time stamps are 32-bit seconds, except the free
    // pack's, a purchase reply with its time stamp as text.
    server.Add("GET", at("listingpackwarinstore"), HeaderSet::Generic, Stamp::Int32, Store);
    server.Add("GET", at("listingpackwarininventory"), HeaderSet::Generic, Stamp::Int32, Inventory);
    server.Add("POST", at("freeBattlePack"), HeaderSet::Generic, Stamp::Text, Free);
    server.Add("GET", at("fetchPendingbattleinfo"), HeaderSet::Generic, Stamp::Int32, Pending);
    server.Add("GET", at("userbattlesHistory"), HeaderSet::Generic, Stamp::Int32, History);
    server.Add("PUT", at("logPackWarNetworkError"), HeaderSet::Generic, Stamp::Int32, ErrorLog);
}

}  // namespace backend

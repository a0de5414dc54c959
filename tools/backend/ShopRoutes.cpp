#include "tools/backend/ShopRoutes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "tools/backend/BackendServer.h"
#include "tools/backend/BattleRoutes.h"
#include "tools/backend/JsonFields.h"
#include "tools/backend/PurchaseRoutes.h"
#include "tools/backend/TourGrants.h"
#include "tools/backend/RoutePattern.h"

namespace backend {
namespace {

using platform::Json;

constexpr int kMaxCardsPerPack = 20;
constexpr int kListLimit = 100;

const Json& List(const BackendState& state, const char* name) {
    static const Json kEmpty = Json::array();
    auto it = state.store.find(name);
    return it != state.store.end() && it->is_array() ? *it : kEmpty;
}

bool IsVip(const Json& item) { return PurchaseRoutes::VipFlag(item); }

// The list size a query asks for, within 1..kListLimit; kListLimit when unreadable.
size_t LimitOf(const BackendCall& call) {
    const std::string text = call.Query("l");
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1) return kListLimit;
    return static_cast<size_t>(std::min(value, kListLimit));
}

// The packs of a kind owned by anyone, bought for coins or for money: what was sold since the seed.
int SoldSinceSeed(const BackendState& state, const std::string& kind) {
    return static_cast<int>(
        std::count_if(state.packs.begin(), state.packs.end(), [&](const OwnedPack& p) { return p.kind == kind; }));
}

// A pack record as sold now: its seed counts and every purchase since.
Json LivePack(const BackendState& state, const Json& pack) {
    Json live = pack;
    live["sold_cnt"] = JsonFields::Int(pack, "sold_cnt") + SoldSinceSeed(state, JsonFields::Text(pack, "_id"));
    return live;
}

BackendReply Brands(BackendCall& call) {
    Json brands = List(call.state, "brands");
    std::vector<Json> sorted(brands.begin(), brands.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Json& a, const Json& b) { return JsonFields::Int(a, "ord") < JsonFields::Int(b, "ord"); });
    if (sorted.size() > LimitOf(call)) sorted.resize(LimitOf(call));
    // A brand is listed under a tab when it has something there.
    Json ids[4] = {Json::array(), Json::array(), Json::array(), Json::array()};
    auto add = [&](int tab, const std::string& brand) {
        if (brand.empty() || std::find(ids[tab].begin(), ids[tab].end(), brand) != ids[tab].end()) return;
        ids[tab].push_back(brand);
    };
    for (const Json& pack : List(call.state, "packs")) add(IsVip(pack) ? 2 : 0, JsonFields::Text(pack, "brnd_id"));
    for (const Json& box : List(call.state, "boxes")) add(IsVip(box) ? 3 : 1, JsonFields::Text(box, "brnd_id"));
    Json data = {{"brands", sorted},
                 {"pack_brand_ids", ids[0]},
                 {"box_brand_ids", ids[1]},
                 {"vip_pack_brand_ids", ids[2]},
                 {"vip_box_brand_ids", ids[3]}};
    return BackendReply::Json(call, 200, "Success", {{"data", data}});
}

// The items of a list matching the query's brand and VIP flag.
Json Filtered(const BackendCall& call, const Json& list, bool live) {
    const std::string brand = call.Query("brandId");
    const std::string vip = call.Query("vip");
    const std::string collection = call.Query("col_id");
    const std::string type = call.Query("type");
    Json out = Json::array();
    for (const Json& item : list) {
        if (!brand.empty() && JsonFields::Text(item, "brnd_id") != brand) continue;
        if ((vip == "true" && !IsVip(item)) || (vip == "false" && IsVip(item))) continue;
        if (!type.empty() && JsonFields::Text(item, "typ") != type) continue;
        if (!collection.empty()) {
            const Json& ids = item.contains("coll_ids") ? item["coll_ids"] : Json::array();
            if (!ids.is_array() || std::find(ids.begin(), ids.end(), Json(collection)) == ids.end()) continue;
        }
        out.push_back(live ? LivePack(call.state, item) : item);
        if (out.size() >= LimitOf(call)) break;
    }
    return out;
}

BackendReply Packs(BackendCall& call) {
    Json packs = Filtered(call, List(call.state, "packs"), true);
    const size_t count = packs.size();
    return BackendReply::Json(call, 200, "Success", {{"data", packs}, {"count", count}});
}

// The packs in one box from its decimal text; 0 when it is not a whole number of at least one.
int PacksPerBox(const Json& box) {
    const std::string text = JsonFields::Text(box, "tot_packs");
    int packs = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), packs);
    return ec == std::errc() && end == text.data() + text.size() && packs > 0 ? packs : 0;
}

// A box record as sold now: every box bought for coins left its packs under the box's id.
Json LiveBox(const BackendState& state, const Json& box) {
    Json live = box;
    const int perBox = PacksPerBox(box);
    const int sold = perBox > 0 ? SoldSinceSeed(state, JsonFields::Text(box, "_id")) / perBox : 0;
    live["sold_cnt"] = JsonFields::Int(box, "sold_cnt") + sold;
    return live;
}

BackendReply Boxes(BackendCall& call) {
    Json boxes = Json::array();
    for (const Json& box : Filtered(call, List(call.state, "boxes"), false)) boxes.push_back(LiveBox(call.state, box));
    return BackendReply::Json(call, 200, "Success", {{"data", boxes}});
}

BackendReply CoinBundles(BackendCall& call) {
    return BackendReply::Json(call, 200, "Success", {{"data", List(call.state, "coinBundles")}});
}

BackendReply Refused(BackendCall& call, const std::string& message, const Json& pack) {
    Json counts = {{"pack_count", JsonFields::Int(pack, "cnt")},
                   {"pack_used_count", JsonFields::Int(pack, "used_cnt")},
                   {"pack_sold_count", JsonFields::Int(pack, "sold_cnt")}};
    return BackendReply::Json(call, 400, message, {{"error_object", counts}});
}

BackendReply BoxRefused(BackendCall& call, const std::string& message, const Json& box) {
    Json counts = {{"box_created_count", JsonFields::Int(box, "cnt")},
                   {"box_used_count", JsonFields::Int(box, "used_cnt")},
                   {"box_sold_count", JsonFields::Int(box, "sold_cnt")}};
    return BackendReply::Json(call, 400, message, {{"error_object", counts}});
}

// One request buys quantity boxes, each its tot_packs packs in the inventory,
// and is charged once; nothing changes when any check fails.
BackendReply BuyBoxWithCoins(BackendCall& call, const Json& attributes) {
    const std::string itemId = JsonFields::Text(attributes, "item_id");
    const int64_t quantity = JsonFields::Int(attributes, "quantity", 0);
    const Json* found = nullptr;
    for (const Json& box : List(call.state, "boxes"))
        if (JsonFields::Text(box, "_id") == itemId) found = &box;
    if (!found) return BackendReply::Json(call, 404, "This box is not on sale.");
    const Json box = LiveBox(call.state, *found);
    const int perBox = PacksPerBox(box);
    if (perBox < 1) return BoxRefused(call, "This box is not on sale.", box);
    // The store's own limit: boxes may be added while fewer than the most packs are chosen.
    // Bounded before the product, which a huge quantity would overflow.
    if (quantity < 1 || quantity > ShopRoutes::kMaxQuantity || (quantity - 1) * perBox >= ShopRoutes::kMaxQuantity)
        return BoxRefused(call, "You can buy at most 20 packs at a time.", box);
    if (JsonFields::Int(box, "price_typ") != 1) return BoxRefused(call, "This box is not sold for coins.", box);
    UserAccount& user = *call.user;
    if (IsVip(box) && user.vipExpiresAt <= call.now) return BoxRefused(call, "This box is for VIP members.", box);
    if (JsonFields::Int(box, "one_time_per_user") == 1) {
        const bool owned = std::any_of(call.state.packs.begin(), call.state.packs.end(), [&](const OwnedPack& p) {
            return p.ownerId == user.Id() && p.kind == itemId;
        });
        if (owned || quantity > 1) return BoxRefused(call, "This box can be bought once.", box);
    }
    const int64_t left = JsonFields::Int(box, "cnt") - JsonFields::Int(box, "sold_cnt") - JsonFields::Int(box, "used_cnt");
    if (left < quantity) return BoxRefused(call, "Not enough boxes are left.", box);
    const int64_t cost = quantity * static_cast<int64_t>(std::floor(std::max(box.value("price", 0.0), 0.0)));
    Json& score = user.record["score"];
    const int64_t coins = score.value("coins", int64_t{0});
    if (coins < cost) return BoxRefused(call, "You do not have enough coins.", box);

    score["coins"] = coins - cost;
    const int perPack = static_cast<int>(
        std::clamp<int64_t>(JsonFields::Int(box, "no_of_cards", 5L * perBox) / perBox, 1, kMaxCardsPerPack));
    Json cards = Json::array();
    Json packs = Json::array();
    static const Json kNoItem = Json::object();
    for (const OwnedPack* made :
         PurchaseRoutes::MakeOwnedPacks(call, itemId, "", static_cast<int>(quantity) * perBox, perPack, cards)) {
        PackDetail info = PurchaseRoutes::PackInfo(kNoItem, *made, perPack);
        info._id = info.pmId = info.pack_real_id = itemId;
        info.nm = JsonFields::Text(box, "nm");
        info.price_typ = 1;
        info.abs_pack_thumb_image_url = JsonFields::Text(box, "a_s1_img");
        packs.push_back(platform::ToJsonValue(info));
    }
    Json data = {{"pack_info", packs},
                 {"transaction_info",
                  {{"purchase_type", "coins"}, {"user_id", user.Id()}, {"purchase_type_id", BackendState::NewId()},
                   {"currency_type", "coins"}}},
                 {"user_info", {{"exp_at", user.vipExpiresAt}, {"start_at", 0}}}};
    return BackendReply::Json(call, 200, "Purchase successful.", {{"data", data}}, true);
}

// One request buys quantity packs of one item and is charged once; nothing
// changes when any check fails.
BackendReply BuyWithCoins(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return BackendReply::Json(call, 400, "The request body is not readable.");
    const Json& attributes = JsonFields::Object(body, "attributes");
    const std::string itemId = JsonFields::Text(attributes, "item_id");
    if (JsonFields::Text(attributes, "type") == "box") return BuyBoxWithCoins(call, attributes);
    if (attributes.contains("is_opn") && JsonFields::Text(attributes, "type") == "pack")
        return TourGrants::BuyPack(call, attributes);
    if (JsonFields::Text(attributes, "type") != "pack")
        return BackendReply::Json(call, 400, "Only packs and boxes are sold for coins here.");
    const int64_t quantity = JsonFields::Int(attributes, "quantity", 0);
    const Json* found = nullptr;
    for (const Json& pack : List(call.state, "packs"))
        if (JsonFields::Text(pack, "_id") == itemId) found = &pack;
    if (!found) {
        // Battle packs are sold through this route too, from their own catalogue.
        if (const Json* battle = BattleRoutes::FindItem(call, itemId)) return BattleRoutes::BuyWithCoins(call, *battle, attributes);
        return BackendReply::Json(call, 404, "This pack is not on sale.");
    }
    const Json pack = LivePack(call.state, *found);
    if (quantity < 1 || quantity > ShopRoutes::kMaxQuantity)
        return Refused(call, "You can buy 1 to 20 packs at a time.", pack);
    if (JsonFields::Int(pack, "price_typ") != 1) return Refused(call, "This pack is not sold for coins.", pack);

    UserAccount& user = *call.user;
    if (IsVip(pack) && user.vipExpiresAt <= call.now) return Refused(call, "This pack is for VIP members.", pack);
    if (pack.value("one_time_per_user", false)) {
        const bool owned = std::any_of(call.state.packs.begin(), call.state.packs.end(), [&](const OwnedPack& p) {
            return p.ownerId == user.Id() && p.kind == itemId;
        });
        if (owned || quantity > 1) return Refused(call, "This pack can be bought once.", pack);
    }
    const int64_t left = JsonFields::Int(pack, "cnt") - JsonFields::Int(pack, "sold_cnt") - JsonFields::Int(pack, "used_cnt");
    if (left < quantity) return Refused(call, "Not enough packs are left.", pack);
    const double price = pack.value("price", 0.0);
    const int64_t cost = quantity * static_cast<int64_t>(std::floor(std::max(price, 0.0)));
    Json& score = user.record["score"];
    const int64_t coins = score.value("coins", int64_t{0});
    if (coins < cost) return Refused(call, "You do not have enough coins.", pack);

    score["coins"] = coins - cost;
    const int perPack = static_cast<int>(std::clamp<int64_t>(JsonFields::Int(pack, "no_of_cards", 5), 1, kMaxCardsPerPack));
    Json cards = Json::array();
    Json packIds = Json::array();
    for (const OwnedPack* made : PurchaseRoutes::MakeOwnedPacks(call, itemId, "", static_cast<int>(quantity), perPack, cards))
        packIds.push_back(made->id);
    Json data = {{"pack_info", LivePack(call.state, *found)},
                 {"pack_ids", packIds},
                 {"cards", cards},
                 {"user_info", {{"exp_at", user.vipExpiresAt}, {"start_at", 0}}},
                 {"achievement", {{"xp", 0}, {"coin", 0}}}};
    return BackendReply::Json(call, 200, "Purchase successful.", {{"data", data}}, true);
}

}  // namespace

void ShopRoutes::Register(BackendServer& server) {
    const ServiceConfig& c = server.config();
    auto literal = [](const std::string& path) { return BackendServer::Literal(path); };
    constexpr HeaderSet kSigned = HeaderSet::Generic;
    // The time stamp's type is the one each reply record reads.

    const std::string brand = literal(c.PathOf("remoteConfigURLForStoreBrand"));
    server.Add("GET", brand + RoutePattern(Route::Brands), kSigned, Stamp::Int32, Brands);
    server.Add("GET", brand + RoutePattern(Route::PackMeta), kSigned, Stamp::Int32, Packs);

    const std::string staging = literal(c.PathOf("remoteConfigURLForStaging"));
    server.Add("GET", staging + RoutePattern(Route::Boxes), kSigned, Stamp::Int32, Boxes);
    server.Add("GET", staging + RoutePattern(Route::CoinBundles), kSigned, Stamp::Text, CoinBundles);

    server.Add("POST", literal(c.PathOf("remoteConfigURLForPurchaseWithCoin")) + RoutePattern(Route::BuyWithCoin), kSigned,
               Stamp::Text, BuyWithCoins);
}

}  // namespace backend

/*
 * Sells cover packs for coins and answers the tour's small store. Register ties both handlers to
 * paths from the service config. A purchase runs all its checks first and then changes two parts
 * of one user record, the coins under score and the counts that HuntRoutes::Covers returns, so a
 * refused request leaves balance and covers as they were. The store catalogue in BackendState is
 * only read.
 */
#include "tools/backend/CoverRoutes.h"

#include <algorithm>
#include <cmath>

#include "tools/backend/BackendServer.h"
#include "tools/backend/HuntRoutes.h"
#include "tools/backend/JsonFields.h"
#include "tools/backend/TourGrants.h"
#include "tools/backend/RoutePattern.h"

namespace backend {
namespace {

using platform::Json;

// Falls back to a shared empty array when the entry is missing or not an array, so callers can
// loop without a check. That array is static because the function returns a reference.
const Json& List(const BackendState& state, const char* name) {
    static const Json kEmpty = Json::array();
    auto it = state.store.find(name);
    return it != state.store.end() && it->is_array() ? *it : kEmpty;
}

// One request buys quantity cover packs and is charged once; the covers are the
// backend's record, so the balance and the stock of covers are checked here.
BackendReply BuyCovers(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return BackendReply::Json(call, 400, "The request body is not readable.");
    const Json& attributes = JsonFields::Object(body, "attributes");
    const std::string itemId = JsonFields::Text(attributes, "item_id");
    const int64_t quantity = JsonFields::Int(attributes, "quantity", 0);
    const Json* found = nullptr;
    for (const Json& cover : List(call.state, "covers"))
        if (JsonFields::Text(cover, "_id") == itemId) found = &cover;
    if (!found) return BackendReply::Json(call, 404, "These covers are not on sale.");
    // The lower bound also catches a missing quantity, read as 0, and negative ones, which would
    // turn the cost into a credit. The text spells out kMaxQuantity as 20, so change both
    // together.
    if (quantity < 1 || quantity > CoverRoutes::kMaxQuantity)
        return BackendReply::Json(call, 400, "You can buy 1 to 20 cover packs at a time.");
    // A missing or negative price counts as 0 and a fraction of a coin is dropped: 3 packs at
    // 250.7 cost 3 * 250 = 750.
    const int64_t cost = quantity * static_cast<int64_t>(std::floor(std::max(found->value("price", 0.0), 0.0)));
    UserAccount& user = *call.user;
    Json& score = user.record["score"];
    const int64_t coins = score.value("coins", int64_t{0});
    if (coins < cost) return BackendReply::Json(call, 400, "You do not have enough coins.");
    score["coins"] = coins - cost;
    Json& covers = HuntRoutes::Covers(user);
    // Each kind grows by quantity times what one pack holds, so 3 packs of 5 add 15; a negative
    // count in the catalogue adds nothing.
    for (const char* kind : {"b_cvrs", "i_cvrs"})
        covers[kind] = JsonFields::Int(covers, kind) + quantity * std::max<int64_t>(JsonFields::Int(*found, kind), 0);
    return BackendReply::Json(call, 200, "Purchase successful.", {{"ts", call.now}}, true);
}

// The tour's store: the first coin pack that is not for VIP members, and the first coin bundle.
BackendReply TourStore(BackendCall& call) {
    if (call.Query("type") != "5") return BackendReply::Json(call, 400, "Unknown store type.");
    Json packs = Json::array(), bundles = Json::array();
    if (const Json* pack = TourGrants::Pack(call.state)) packs.push_back(*pack);
    if (const Json* bundle = TourGrants::Bundle(call.state)) bundles.push_back(*bundle);
    return BackendReply::Json(call, 200, "Success", {{"data", {{"packs", packs}, {"coin_bundles", bundles}}}});
}

}  // namespace

void CoverRoutes::Register(BackendServer& server) {
    const ServiceConfig& c = server.config();
    server.Add("POST", BackendServer::Literal(c.PathOf("purchaseCover")), HeaderSet::Generic, Stamp::Int32, BuyCovers);
    server.Add("GET", BackendServer::Literal(c.PathOf("remoteConfigURLForStaging")) + RoutePattern(Route::Store), HeaderSet::Generic,
               Stamp::Int32, TourStore);
}

}  // namespace backend

#include "tools/backend/PurchaseRoutes.h"

#include <algorithm>
#include <random>

#include "model/cards/Card.h"
#include "model/store/PurchaseRecords.h"
#include "model/store/StoreRecords.h"
#include "platform/json/JsonRecord.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/BattleRoutes.h"
#include "tools/backend/JsonFields.h"
#include "tools/backend/ReceiptSignature.h"
#include "tools/backend/RoutePattern.h"

namespace backend {
namespace {

using platform::Json;

constexpr int kMaxPacksPerItem = 20;
constexpr int kMaxCardsPerPack = 20;

BackendReply Refuse(BackendCall& call, const std::string& message) { return BackendReply::Json(call, 400, message); }

// The reply of each kind types its time stamp as its record does: a coin
// bundle's (and VIP time's) as a number, a pack's and a box's as text.
Stamp StampOf(const std::string& kind) {
    return kind == "pack" || kind == "box" || kind == "battle_pack" ? Stamp::Text : Stamp::Int32;
}

BackendReply Answer(BackendCall& call, const DeliveredPurchase& purchase, bool changed) {
    call.stamp = StampOf(purchase.kind);
    return BackendReply::Json(call, 200, "Purchase delivered.", purchase.reply, changed);
}

}  // namespace

const Json* PurchaseRoutes::FindItem(const BackendState& state, const std::string& itemId) {
    if (!state.iapBundles.is_array()) return nullptr;
    for (const Json& item : state.iapBundles)
        if (item.is_object() && JsonFields::Text(item, "item_id") == itemId) return &item;
    return nullptr;
}

bool PurchaseRoutes::VipFlag(const Json& item) {
    auto it = item.find("vip");
    if (it == item.end()) return false;
    return (it->is_boolean() && it->get<bool>()) || (it->is_number_integer() && it->get<int64_t>() != 0);
}

namespace {

// One new copy of a random catalogue card, with the next serial of that card,
// sealed in the pack until it is opened.
const CardCopy* DrawCopy(BackendState& state, OwnedPack& pack, int64_t now, std::mt19937& random) {
    CardStore& cards = state.cards;
    if (cards.metas.empty()) return nullptr;
    const CardMeta& meta = cards.metas[std::uniform_int_distribution<size_t>(0, cards.metas.size() - 1)(random)];
    CardCopy copy;
    copy.id = BackendState::NewId();
    copy.metaId = meta.id;
    copy.serialNo = state.LastSerial(meta.id) + 1;
    copy.acquiredAt = now;
    copy.source = "pack";
    pack.copyIds.push_back(copy.id);
    pack.sealed.push_back(std::move(copy));
    return &pack.sealed.back();
}

}  // namespace

PackDetail PurchaseRoutes::PackInfo(const Json& item, const OwnedPack& pack, int32_t cards) {
    PackDetail info;
    info._id = JsonFields::Text(item, "item_id");
    info.pmId = info._id;
    info.nm = JsonFields::Text(item, "item_name");
    info.no_of_cards = cards;
    info.price = item.value("price", 0.0);
    info.price_typ = 2;
    info.app_bndle_id = JsonFields::Text(item, "app_bundle");
    info.pId = pack.id;
    info.pack_real_id = info._id;
    info.duration = JsonFields::Int(JsonFields::Object(item, "grant"), "duration");
    return info;
}

namespace {

// Unopened packs of the item for the user, each holding its cards.
std::vector<Json> MakePacks(BackendCall& call, const Json& item, const std::string& purchaseId, Json& cardsOut,
                            Json& packIds) {
    const Json& grant = JsonFields::Object(item, "grant");
    const int count = static_cast<int>(std::clamp<int64_t>(JsonFields::Int(grant, "packs", 1), 1, kMaxPacksPerItem));
    const int perPack = static_cast<int>(std::clamp<int64_t>(JsonFields::Int(grant, "no_of_cards", 5), 1, kMaxCardsPerPack));
    std::vector<Json> infos;
    for (const OwnedPack* pack :
         PurchaseRoutes::MakeOwnedPacks(call, JsonFields::Text(item, "item_id"), purchaseId, count, perPack, cardsOut)) {
        infos.push_back(platform::ToJsonValue(PurchaseRoutes::PackInfo(item, *pack, perPack)));
        packIds.push_back(pack->id);
    }
    return infos;
}

// A refusal of the receipt itself: the app may tell the billing the purchase is done.
BackendReply RefuseReceipt(BackendCall& call, const std::string& message) {
    return BackendReply::Json(call, 400, message, {{"code", kReceiptRefusedCode}});
}

// The item a receipt pays for: the one the app names, when it sells the
// receipt's product; else, when that item left the catalogue, the item that
// sells the product now, or the one it was paid as. Null when the named item
// sells another product or no item ever sold it.
const Json* ItemPaidFor(const BackendState& state, const std::string& itemId, const Payment& payment,
                        std::string& refusal) {
    if (const Json* named = PurchaseRoutes::FindItem(state, itemId)) {
        if (JsonFields::Text(*named, "app_bundle") == payment.productId) return named;
        refusal = "The receipt is for another product.";
        return nullptr;
    }
    if (state.iapBundles.is_array())
        for (const Json& item : state.iapBundles)
            if (item.is_object() && JsonFields::Text(item, "app_bundle") == payment.productId) return &item;
    if (JsonFields::Text(payment.item, "app_bundle") == payment.productId) return &payment.item;
    refusal = "The receipt is for an unknown product.";
    return nullptr;
}

// A paid receipt is delivered whatever the catalogue's and the buyer's state
// now: the money is spent. Only a receipt that is not good in itself is refused.
BackendReply Deliver(BackendCall& call, const std::string& publicKey) {
    PurchaseRoutes::CheckedReceipt receipt;
    if (auto refused = PurchaseRoutes::CheckReceipt(call, publicKey, receipt)) return *refused;
    const Json& attributes = receipt.attributes;
    const std::string& token = receipt.token;
    const Payment* paid = receipt.payment;
    UserAccount& user = *call.user;
    if (auto done = call.state.purchases.find(token); done != call.state.purchases.end()) {
        // Delivered before: the same answer, nothing credited again.
        if (done->second.userId != user.Id()) return RefuseReceipt(call, "This purchase belongs to another account.");
        return Answer(call, done->second, false);
    }
    std::string refusal;
    const Json* item = ItemPaidFor(call.state, JsonFields::Text(attributes, "item_id"), *paid, refusal);
    if (!item) return RefuseReceipt(call, refusal);
    const std::string kind = JsonFields::Text(*item, "product_type");

    DeliveredPurchase purchase;
    purchase.id = BackendState::NewId();
    purchase.userId = user.Id();
    purchase.productId = JsonFields::Text(*item, "app_bundle");
    purchase.kind = kind;
    purchase.token = token;
    purchase.createdAt = call.now;

    const Json& grant = JsonFields::Object(*item, "grant");
    Json userInfo = {{"exp_at", 0}, {"start_at", 0}};
    if (int64_t hours = JsonFields::Int(grant, "duration"); hours > 0) {
        // The window this purchase adds starts where the running one ends.
        const int64_t start = std::max(user.vipExpiresAt, call.now);
        user.vipExpiresAt = start + hours * 3600;
        userInfo = {{"exp_at", user.vipExpiresAt}, {"start_at", start}};
    }
    if (kind == "battle_pack") {
        purchase.reply = {{"data", BattleRoutes::DeliverPaid(call, *item, purchase.id)}};
        purchase.reply["data"]["user_info"] = userInfo;
    } else if (kind == "pack" || kind == "box") {
        Json cards = Json::array(), packIds = Json::array();
        std::vector<Json> infos = MakePacks(call, *item, purchase.id, cards, packIds);
        Json payload = Json::object();
        if (kind == "pack") {
            payload = {{"pack_info", infos.front()}, {"pack_ids", packIds}, {"cards", cards},
                       {"user_info", userInfo}, {"achievement", {{"xp", 0}, {"coin", 0}}}};
        } else {
            payload = {{"pack_info", infos},
                       {"transaction_info",
                        {{"purchase_type", "cash"}, {"user_id", user.Id()}, {"purchase_type_id", purchase.id},
                         {"currency_type", "USD"}}},
                       {"user_info", userInfo}};
        }
        purchase.reply = {{"data", payload}};
    } else {
        const int64_t base = std::max<int64_t>(0, JsonFields::Int(grant, "no_of_coins"));
        const int64_t coins = base + base * std::max<int64_t>(0, JsonFields::Int(grant, "bonus_percent")) / 100;
        Json& score = user.record["score"];
        score["coins"] = score.value("coins", int64_t{0}) + coins;
        purchase.coinsGranted = coins;
        purchase.reply = {{"data", {{"purchase_type", kind}, {"user_id", user.Id()}, {"user_info", userInfo}}}};
    }
    auto& stored = call.state.purchases[token] = std::move(purchase);
    return Answer(call, stored, true);
}

}  // namespace

std::optional<BackendReply> PurchaseRoutes::CheckReceipt(BackendCall& call, const std::string& publicKey,
                                                         CheckedReceipt& out) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return Refuse(call, "The request body is not readable.");
    const Json& data = JsonFields::Object(body, "data");
    const std::string signature = JsonFields::Text(body, "signature");
    if (data.empty() || signature.empty()) return RefuseReceipt(call, "The receipt is incomplete.");
    if (!ReceiptSigner::Verify(publicKey, platform::DumpJson(data), signature))
        return RefuseReceipt(call, "The receipt's signature is not valid.");
    const std::string token = JsonFields::Text(data, "purchaseToken");
    if (token.empty()) return RefuseReceipt(call, "The receipt has no purchase token.");
    // A signature alone is not money: the service must have charged for this very receipt.
    auto paid = call.state.payments.find(token);
    if (paid == call.state.payments.end() || paid->second.productId != JsonFields::Text(data, "productId") ||
        paid->second.orderId != JsonFields::Text(data, "orderId"))
        return RefuseReceipt(call, "No payment stands behind this receipt.");
    if (JsonFields::Int(data, "purchaseState", -1) != 0) return RefuseReceipt(call, "The purchase is not paid.");
    out.data = data;
    out.attributes = JsonFields::Object(body, "attributes");
    out.token = token;
    out.payment = &paid->second;
    return std::nullopt;
}

BackendReply PurchaseRoutes::RefuseReceipt(BackendCall& call, const std::string& message) {
    return backend::RefuseReceipt(call, message);
}

std::vector<const OwnedPack*> PurchaseRoutes::MakeOwnedPacks(BackendCall& call, const std::string& kind,
                                                             const std::string& purchaseId, int count, int perPack,
                                                             Json& cardsOut) {
    std::mt19937 random(std::random_device{}());
    UserAccount& user = *call.user;
    const size_t first = call.state.packs.size();
    for (int i = 0; i < count; ++i) {
        // Drawn into the list first, so that the next draw's serial counts this pack's copies.
        call.state.packs.push_back({BackendState::NewId(), user.Id(), kind, purchaseId, call.now, 0, {}, {}});
        OwnedPack& pack = call.state.packs.back();
        for (int c = 0; c < perPack; ++c) {
            const CardCopy* copy = DrawCopy(call.state, pack, call.now, random);
            if (!copy) break;
            if (const CardMeta* meta = call.state.cards.Meta(copy->metaId))
                cardsOut.push_back(platform::ToJsonValue(call.state.cards.CopyCard(*meta, *copy, user.Id())));
        }
    }
    Json& score = user.record["score"];
    score["packs"] = score.value("packs", 0) + count;
    std::vector<const OwnedPack*> made;
    for (size_t i = first; i < call.state.packs.size(); ++i) made.push_back(&call.state.packs[i]);
    return made;
}

void PurchaseRoutes::Register(BackendServer& server, const std::string& receiptPublicKey) {
    const ServiceConfig& c = server.config();
    server.Add("POST", BackendServer::Literal(c.PathOf("remoteConfigURLForIAPPurchase")) + RoutePattern(Route::IapPurchase),
               HeaderSet::Generic, Stamp::Text,
               [receiptPublicKey](BackendCall& call) { return Deliver(call, receiptPublicKey); });
}

}  // namespace backend

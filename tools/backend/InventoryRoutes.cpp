/*
 * Answers three requests about what the calling user holds: a page of unopened packs, the opening
 * of chosen packs, and the cover counts. The handlers work on the state and user carried by the
 * call, and bad input ends in a 400 reply before anything is altered. Opening runs in two passes,
 * first checking the ids and then opening, and afterwards adds the newly opened cards to the
 * user's score. Register ties the handlers to their paths.
 */
#include "tools/backend/InventoryRoutes.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "model/cards/Card.h"
#include "model/store/StoreRecords.h"
#include "platform/json/JsonRecord.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/HuntRoutes.h"
#include "tools/backend/JsonFields.h"
#include "tools/backend/PurchaseRoutes.h"
#include "tools/backend/RoutePattern.h"

namespace backend {
namespace {

using platform::Json;

constexpr size_t kMaxListed = 100;
constexpr size_t kMaxOpenedAtOnce = 20;

BackendReply Refuse(BackendCall& call, const std::string& message) { return BackendReply::Json(call, 400, message); }

// The coin store's record of a pack kind, or null.
const Json* CoinStorePack(const BackendState& state, const std::string& kind) {
    // Null also when the store has no "packs" array; PackJson then keeps the texts PackInfo gave.
    auto list = state.store.find("packs");
    if (list == state.store.end() || !list->is_array()) return nullptr;
    for (const Json& p : *list)
        if (p.is_object() && JsonFields::Text(p, "_id") == kind) return &p;
    return nullptr;
}

// Describes a pack from the store item of its kind. Without one, PackInfo gets an empty object and
// the kind itself stands in for the three ids. The art path is built from _id, so it has to come
// after that fallback.
Json PackJson(const BackendState& state, const OwnedPack& pack) {
    static const Json kNoItem = Json::object();
    const Json* item = PurchaseRoutes::FindItem(state, pack.kind);
    PackDetail info = PurchaseRoutes::PackInfo(item ? *item : kNoItem, pack, static_cast<int32_t>(pack.copyIds.size()));
    if (!item) {
        info._id = info.pmId = info.pack_real_id = pack.kind;
        // Bought with coins: named and described as the coin store sells it.
        if (const Json* sold = CoinStorePack(state, pack.kind)) {
            info.nm = JsonFields::Text(*sold, "nm");
            info.desc = JsonFields::Text(*sold, "desc");
            info.theme = JsonFields::Text(*sold, "theme");
        }
    }
    // The drawn pack art: the whole pack and its two torn strips share one picture here.
    info.a_img = info.a_btm_img = info.a_tp_img = std::string(kBasePlaceholder) + "/images/packs/" + info._id + ".png";
    return platform::ToJsonValue(info);
}

// Newest first; t is the creation time the previous page ended at ("0" or empty: from the newest).
BackendReply ListPacks(BackendCall& call) {
    const std::string t = call.Query("t"), l = call.Query("l");
    int64_t before = 0;
    size_t limit = kMaxListed;
    if (!t.empty() && (std::from_chars(t.data(), t.data() + t.size(), before).ec != std::errc() || before < 0))
        return Refuse(call, "The time stamp is not valid.");
    // The limit is parsed as an unsigned number, so a minus sign fails here.
    if (!l.empty() && (std::from_chars(l.data(), l.data() + l.size(), limit).ec != std::errc()))
        return Refuse(call, "The limit is not valid.");
    // Zero or no limit means the full page, and larger values are cut to it: 0 gives 100, 250
    // gives 100, 7 stays 7.
    limit = std::clamp<size_t>(limit == 0 ? kMaxListed : limit, 1, kMaxListed);
    std::vector<const OwnedPack*> unopened;
    for (const OwnedPack& pack : call.state.packs)
        if (pack.ownerId == call.user->Id() && pack.openedAt == 0) unopened.push_back(&pack);
    // Packs created at the same time keep their stored order, so repeated requests list them
    // alike.
    std::stable_sort(unopened.begin(), unopened.end(),
                     [](const OwnedPack* a, const OwnedPack* b) { return a->createdAt > b->createdAt; });
    Json list = Json::array();
    for (const OwnedPack* pack : unopened) {
        // Strictly older packs only, so the pack that ended the last page is not sent again. With
        // packs created at 50, 40 and 30 and a limit of 2, the first page holds 50 and 40; t=40
        // then gives 30.
        if (before > 0 && pack->createdAt >= before) continue;
        if (list.size() >= limit) break;
        list.push_back(PackJson(call.state, *pack));
    }
    // The count covers all the user's unopened packs, not this page: 3 on both pages of that
    // example.
    return BackendReply::Json(call, 200, "Success", {{"data", list}, {"count", static_cast<int>(unopened.size())}});
}

BackendReply OpenPacks(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return Refuse(call, "The request body is not readable.");
    const Json& attributes = JsonFields::Object(body, "attributes");
    // A missing or non-integer flag reads as -1 and is refused like any value other than 1.
    if (JsonFields::Int(attributes, "is_opened", -1) != 1) return Refuse(call, "Packs can only be opened.");
    auto idsAt = attributes.find("pack_ids");
    // The size is tested before repeats are dropped, so a repeated id counts towards the limit.
    if (idsAt == attributes.end() || !idsAt->is_array() || idsAt->empty() || idsAt->size() > kMaxOpenedAtOnce)
        return Refuse(call, "The pack ids are not valid.");
    // Every id is checked before anything opens: one foreign id opens none.
    std::vector<OwnedPack*> chosen;
    std::set<std::string> seen;
    for (const Json& id : *idsAt) {
        if (!id.is_string()) return Refuse(call, "The pack ids are not valid.");
        const std::string text = id.get<std::string>();
        // A repeated id is skipped, so its pack is handled once and its cards appear once in the
        // answer.
        if (!seen.insert(text).second) continue;
        auto at = std::find_if(call.state.packs.begin(), call.state.packs.end(),
                               [&](const OwnedPack& p) { return p.id == text; });
        if (at == call.state.packs.end() || at->ownerId != call.user->Id())
            return Refuse(call, "This pack is not yours.");
        // These pointers lead into state.packs, so no pack may be moved or erased until the
        // opening loop below is done.
        chosen.push_back(&*at);
    }
    // Opening again answers the same cards and moves nothing twice.
    bool changed = false;
    int moved = 0;
    Json cards = Json::array();
    const std::string owner = call.user->Id();
    for (OwnedPack* pack : chosen) {
        // Taken before OpenPack so that the count is the one from before opening. It is added only
        // if the call reports a change: a new pack of 5 and an already opened one raise the score
        // by 5.
        const size_t sealed = pack->sealed.size();
        if (call.state.OpenPack(*pack, call.now)) {
            changed = true;
            moved += static_cast<int>(sealed);
        }
        for (const std::string& copyId : pack->copyIds) {
            const CardCopy* copy = call.state.cards.FindCopy(owner, copyId);
            const CardMeta* meta = copy ? call.state.cards.Meta(copy->metaId) : nullptr;
            // Copies the user no longer holds, or whose card has no meta, are left out, so the
            // answer can be shorter than copyIds.
            if (meta) cards.push_back(platform::ToJsonValue(call.state.cards.CopyCard(*meta, *copy, owner)));
        }
    }
    if (moved > 0) {
        Json& score = call.user->record["score"];
        score["cards"] = score.value("cards", 0) + moved;
    }
    return BackendReply::Json(call, 200, "Packs opened.", {{"data", cards}}, changed);
}

BackendReply Covers(BackendCall& call) {
    const Json& covers = HuntRoutes::Covers(*call.user);
    return BackendReply::Json(call, 200, "Success",
                              {{"data", {{"b_cvrs", JsonFields::Int(covers, "b_cvrs")},
                                         {"i_cvrs", JsonFields::Int(covers, "i_cvrs")}}}});
}

}  // namespace

void InventoryRoutes::Register(BackendServer& server) {
    const ServiceConfig& c = server.config();
    const std::string purchase = c.PathOf("remoteConfigURLForPurchaseWithCoin");
    // Both pack routes extend the same purchase path and differ in method and pattern; the covers
    // have a path of their own.
    server.Add("GET", BackendServer::Literal(purchase) + RoutePattern(Route::UserPacks), HeaderSet::Generic, Stamp::Text, ListPacks);
    server.Add("PUT", BackendServer::Literal(purchase) + RoutePattern(Route::OpenPacks), HeaderSet::Generic, Stamp::Text, OpenPacks);
    server.Add("GET", BackendServer::Literal(c.PathOf("GetUserCovers")), HeaderSet::Generic, Stamp::Text, Covers);
}

}  // namespace backend

/*
 * Gives a tour user two things, each recorded as a number under kClaimKey in the account's claimed
 * rules. AfterPositionSaved credits the coin bundle when a user update lands on its position, and
 * BuyPack sells and opens the pack one step later. Both look at the stored tour position and at
 * Granted before changing anything. A pack that is already granted goes to Repeat, which rebuilds
 * the reply from the opened pack in the state and changes nothing.
 */
#include "tools/backend/TourGrants.h"

#include <algorithm>
#include <cmath>

#include "tools/backend/BackendServer.h"
#include "tools/backend/JsonFields.h"
#include "tools/backend/PurchaseRoutes.h"

namespace backend {
namespace {

using platform::Json;

constexpr int kTourPackStage = 2;
constexpr int kTourPackStep = 3;
constexpr int kMaxCardsPerPack = 20;

// A missing or non-array entry gives a shared empty array, so callers can walk the result
// unchecked. Pack and Bundle return pointers into this list, which hold only while state.store is
// not changed.
const Json& List(const BackendState& state, const char* name) {
    static const Json kEmpty = Json::array();
    auto it = state.store.find(name);
    return it != state.store.end() && it->is_array() ? *it : kEmpty;
}

// Appends without looking for a duplicate; callers ask Granted first.
void MarkGranted(UserAccount& user, int grant) { user.claimedRules[TourGrants::kClaimKey].push_back(grant); }

// Shared by the first purchase and its repeat, so the app reads the same shape from both.
Json Bought(const UserAccount& user, const Json& pack, const Json& packIds, const Json& cards) {
    return {{"pack_info", pack},
            {"pack_ids", packIds},
            {"cards", cards},
            {"user_info", {{"exp_at", user.vipExpiresAt}, {"start_at", 0}}},
            {"achievement", {{"xp", 0}, {"coin", 0}}}};
}

}  // namespace

const Json* TourGrants::Pack(const BackendState& state) {
    for (const Json& pack : List(state, "packs"))
        if (JsonFields::Int(pack, "price_typ") == 1 && !pack.value("vip", false)) return &pack;
    return nullptr;
}

const Json* TourGrants::Bundle(const BackendState& state) {
    const Json& bundles = List(state, "coinBundles");
    return bundles.empty() ? nullptr : &bundles.front();
}

// Looks with find and not operator[], so asking leaves no empty entry in the account.
bool TourGrants::Granted(const UserAccount& user, int grant) {
    auto it = user.claimedRules.find(kClaimKey);
    return it != user.claimedRules.end() && std::find(it->second.begin(), it->second.end(), grant) != it->second.end();
}

void TourGrants::AfterPositionSaved(BackendState& state, UserAccount& user, int onBoardingBefore,
                                    const Json& attributes) {
    // The tour must have been running both before and after the update; a nonzero on_boarding on
    // either side ends it here.
    if (onBoardingBefore != 0 || user.Int("on_boarding") != 0) return;
    if (user.Int("on_boarding_stage") != 2 || user.Int("on_boarding_step_count") != 2) return;
    // The update itself must carry the step: saving some other field while standing at this
    // position credits nothing. The grant mark stops a second save of the same step from paying
    // again.
    if (!attributes.contains("on_boarding_step_count") || Granted(user, kBundle)) return;
    const Json* bundle = Bundle(state);
    if (!bundle) return;
    Json& score = user.record["score"];
    // A negative bundle counts as 0, so it cannot take coins away: 500 coins and a bundle of 250
    // make 750, a bundle of -10 leaves 500.
    score["coins"] = score.value("coins", int64_t{0}) + std::max<int64_t>(JsonFields::Int(*bundle, "no_of_coins"), 0);
    MarkGranted(user, kBundle);
}

BackendReply TourGrants::BuyPack(BackendCall& call, const Json& attributes) {
    UserAccount& user = *call.user;
    const Json* pack = Pack(call.state);
    if (!pack || JsonFields::Text(attributes, "item_id") != JsonFields::Text(*pack, "_id"))
        return BackendReply::Json(call, 404, "This is not the tour's pack.");
    const bool atPack =
        user.Int("on_boarding_stage") == kTourPackStage && user.Int("on_boarding_step_count") == kTourPackStep;
    // A granted pack is refused only away from its step; at the step the call goes on to Repeat.
    if (user.Int("on_boarding") != 0 || (Granted(user, kPack) && !atPack))
        return BackendReply::Json(call, 400, "The tour's pack was bought already.");
    if (!atPack) return BackendReply::Json(call, 400, "The tour is not at its pack.");
    if (JsonFields::Int(attributes, "is_opn") != 1) return BackendReply::Json(call, 400, "The tour's pack opens at once.");
    // The step after the pack lives only in the app: one that went before saving it buys again.
    if (Granted(user, kPack)) return Repeat(call, *pack);
    // Fractions are dropped and a negative price becomes 0: 99.9 costs 99. All refusals come
    // before the first write below, so a refused purchase leaves the account as it was.
    const int64_t cost = static_cast<int64_t>(std::floor(std::max(pack->value("price", 0.0), 0.0)));
    Json& score = user.record["score"];
    const int64_t coins = score.value("coins", int64_t{0});
    if (coins < cost) return BackendReply::Json(call, 400, "You do not have enough coins.");

    score["coins"] = coins - cost;
    // Between 1 and 20 cards: a pack listing 50 makes 20, one listing 0 makes 1, and 5 is the
    // fallback.
    const int perPack = static_cast<int>(std::clamp<int64_t>(JsonFields::Int(*pack, "no_of_cards", 5), 1, kMaxCardsPerPack));
    Json cards = Json::array();
    Json packIds = Json::array();
    for (const OwnedPack* made : PurchaseRoutes::MakeOwnedPacks(call, JsonFields::Text(*pack, "_id"), "", 1, perPack, cards))
        packIds.push_back(made->id);
    // The pointers from MakeOwnedPacks are const, so the new packs are found again by id to be
    // opened. Repeat skips unopened packs, so it depends on this step.
    for (OwnedPack& owned : call.state.packs)
        if (owned.ownerId == user.Id() && owned.openedAt == 0 &&
            std::find(packIds.begin(), packIds.end(), Json(owned.id)) != packIds.end())
            call.state.OpenPack(owned, call.now);  // its cards become the owner's copies
    score["cards"] = score.value("cards", 0) + static_cast<int>(cards.size());
    MarkGranted(user, kPack);
    return BackendReply::Json(call, 200, "Purchase successful.", {{"data", Bought(user, *pack, packIds, cards)}}, true);
}

BackendReply TourGrants::Repeat(BackendCall& call, const Json& pack) {
    const std::string owner = call.user->Id();
    const std::string kind = JsonFields::Text(pack, "_id");
    Json cards = Json::array();
    Json packIds = Json::array();
    for (const OwnedPack& owned : call.state.packs) {
        if (owned.ownerId != owner || owned.kind != kind || !owned.purchaseId.empty() || owned.openedAt == 0) continue;
        packIds.push_back(owned.id);
        for (const std::string& copyId : owned.copyIds) {
            // A copy the lookup no longer finds under this owner, or one without card data, is
            // left out, so a repeat may list fewer cards than the first reply.
            const CardCopy* copy = call.state.cards.FindCopy(owner, copyId);
            const CardMeta* meta = copy ? call.state.cards.Meta(copy->metaId) : nullptr;
            if (meta) cards.push_back(platform::ToJsonValue(call.state.cards.CopyCard(*meta, *copy, owner)));
        }
        break;  // the tour's own pack is the first of its kind
    }
    return BackendReply::Json(call, 200, "Purchase successful.", {{"data", Bought(*call.user, pack, packIds, cards)}});
}

}  // namespace backend

/*
 * Works out which card copies are tied up in trades and bids, and hands them over when a trade
 * goes through. The lock sits on the copy as a kind and an id, but whether it still counts is
 * judged afresh from the trade's present state and now_. Claim only checks, so Hold must follow it
 * to write the locks. StillHeld comes before Move, which does no checking of its own.
 */
#include "tools/backend/TradeCards.h"

#include <set>
#include <utility>

#include "tools/backend/BackendState.h"
#include "tools/backend/CardStore.h"
#include "tools/backend/JsonFields.h"

namespace backend {
namespace {

using platform::Json;

bool TradeKind(const std::string& kind) { return kind == "trade" || kind == "bid"; }

const Json* FindTrade(const BackendState& state, const std::string& id) { return state.trades.Find(id); }

}  // namespace

bool TradeCards::TradeHolds(const Json& trade) const {
    if (trade.value("onboarding", false)) return false;
    // The end is exclusive: with expires_at 1000, the hold is already over when now_ is 1000.
    if (JsonFields::Int(trade, "expires_at") <= now_) return false;
    const std::string status = JsonFields::Text(trade, "status");
    return status == "pending" || status == "waiting" || (status == "rejected" && JsonFields::Text(trade, "type") == "direct");
}

bool TradeCards::Holds(const CardCopy& copy, const std::string& ownerId) const {
    if (copy.lockKind.empty()) return false;
    if (!TradeKind(copy.lockKind)) return true;
    const Json* trade = FindTrade(state_, copy.lockId);
    // A hold this backend did not make (a seeded one) is left as it is.
    if (!trade) return true;
    if (!TradeHolds(*trade)) return false;
    // A lock counts only while the copy sits with the trade's own user; under any other owner it
    // is stale.
    if (copy.lockKind == "trade") return JsonFields::Text(*trade, "user_id") == ownerId;
    for (const Json& b : trade->value("bids", Json::array()))
        if (JsonFields::Text(b, "user_id") == ownerId && JsonFields::Text(b, "status") == "waiting") return true;
    return false;
}

std::vector<CardCopy*> TradeCards::Claim(const std::string& ownerId, const Json& ids, const std::string& kind,
                                         const std::string& tradeId, std::string& refusal) {
    std::vector<CardCopy*> copies;
    std::set<std::string> seen;
    for (const Json& id : ids) {
        // An id that is not text becomes an empty one, so two of them are refused as a repeat.
        const std::string copyId = id.is_string() ? id.get<std::string>() : std::string();
        if (!seen.insert(copyId).second) {
            refusal = "A card is named twice.";
            return {};
        }
        CardCopy* copy = state_.cards.FindCopy(ownerId, copyId);
        if (!copy) {
            refusal = "You do not own one of these cards.";
            return {};
        }
        // Only the lock is compared here, so a replacing bid may reuse cards: from A and B to B
        // and C, B passes although it is still locked.
        const bool ownEarlierBid = kind == "bid" && copy->lockKind == "bid" && copy->lockId == tradeId;
        if (!ownEarlierBid && Holds(*copy, ownerId)) {
            refusal = "One of these cards is locked.";
            return {};
        }
        copies.push_back(copy);
    }
    return copies;
}

// Overwrites any lock already there, so the copies must come from a successful Claim. When a bid
// is replaced, Release runs between the two, freeing the cards the new bid drops.
void TradeCards::Hold(const std::vector<CardCopy*>& copies, const std::string& kind, const std::string& tradeId) {
    for (CardCopy* copy : copies) {
        copy->lockKind = kind;
        copy->lockId = tradeId;
    }
}

void TradeCards::Release(const std::string& kind, const std::string& tradeId, const std::string& ownerId) {
    for (auto& [owner, copies] : state_.cards.owned) {
        if (!ownerId.empty() && owner != ownerId) continue;
        for (CardCopy& copy : copies)
            if (copy.lockKind == kind && copy.lockId == tradeId) {
                copy.lockKind.clear();
                copy.lockId.clear();
            }
    }
}

bool TradeCards::ReleaseEnded() {
    bool freed = false;
    // Holds is also false for a copy with no lock; without the TradeKind test, each unlocked copy
    // would be reported as freed.
    for (auto& [owner, copies] : state_.cards.owned)
        for (CardCopy& copy : copies)
            if (TradeKind(copy.lockKind) && !Holds(copy, owner)) {
                copy.lockKind.clear();
                copy.lockId.clear();
                freed = true;
            }
    return freed;
}

bool TradeCards::StillHeld(const std::string& ownerId, const Json& ids, const std::string& kind,
                           const std::string& tradeId) {
    for (const Json& id : ids) {
        const CardCopy* copy = state_.cards.FindCopy(ownerId, id.is_string() ? id.get<std::string>() : std::string());
        // Compares the lock alone and ignores expiry, which the caller has to check separately.
        if (!copy || copy->lockKind != kind || copy->lockId != tradeId) return false;
    }
    return true;
}

void TradeCards::Move(const std::string& fromId, const std::string& toId, const Json& ids) {
    std::set<std::string> moving;
    for (const Json& id : ids)
        if (id.is_string()) moving.insert(id.get<std::string>());
    std::vector<CardCopy>& from = state_.cards.owned[fromId];
    std::vector<CardCopy> kept, moved;
    // Splits in order: from A, B, C with B named, A and C are kept and B moves. Ids the giver
    // lacks are passed over silently.
    for (CardCopy& copy : from) (moving.count(copy.id) ? moved : kept).push_back(std::move(copy));
    from = std::move(kept);
    std::vector<CardCopy>& to = state_.cards.owned[toId];
    for (CardCopy& copy : moved) {
        copy.lockKind.clear();
        copy.lockId.clear();
        copy.source = "trade";
        copy.acquiredAt = now_;
        copy.bookmarkedAt = 0;
        to.push_back(std::move(copy));
    }
}

}  // namespace backend

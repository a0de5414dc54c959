#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace backend {

class BackendState;
struct CardCopy;

// The copies that trades and bids put up. A copy offered in a trade is held
// under "trade", one proposed in a bid under "bid", both with the trade's id; a
// hold lasts while its trade runs (and, for a bid, while the bid waits), so
// the holds of an ended trade count as free.
class TradeCards {
public:
    TradeCards(BackendState& state, int64_t now) : state_(state), now_(now) {}

    // The owner's copies named by ids when every one is the owner's, named once
    // and free; a copy held by the owner's own earlier bid on tradeId counts as
    // free for a bid (kind "bid") that replaces it. Empty with a refusal text otherwise.
    std::vector<CardCopy*> Claim(const std::string& ownerId, const platform::Json& ids, const std::string& kind,
                                 const std::string& tradeId, std::string& refusal);
    void Hold(const std::vector<CardCopy*>& copies, const std::string& kind, const std::string& tradeId);
    // Frees the holds of one kind on a trade: of one owner, or of everyone when ownerId is empty.
    void Release(const std::string& kind, const std::string& tradeId, const std::string& ownerId = "");
    // Frees every hold whose trade or bid has ended; true when one was freed.
    bool ReleaseEnded();

    // Whether every id is a copy of ownerId held under kind for tradeId.
    bool StillHeld(const std::string& ownerId, const platform::Json& ids, const std::string& kind,
                   const std::string& tradeId);
    // Moves the copies named by ids from one owner to another, freed and marked as traded.
    void Move(const std::string& fromId, const std::string& toId, const platform::Json& ids);

    // Whether a trade's own hold lasts: it runs, or waits for its friend's new bid.
    bool TradeHolds(const platform::Json& trade) const;

private:
    bool Holds(const CardCopy& copy, const std::string& ownerId) const;

    BackendState& state_;
    int64_t now_;
};

}  // namespace backend

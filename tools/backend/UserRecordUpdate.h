#pragma once

#include <string>

#include "platform/json/Json.h"
#include "tools/backend/BackendState.h"

namespace backend {

// Applies the "attributes" object of a user-details form to an account, as
// the backend reads it: only the keys present change; numbers may come as
// numbers or decimal text; a "score" object is checked but changes no balance
// (coins, xp, level, packs, boxes and cards are earned on the server); a
// "kcolco6" guest token hands that guest's cards and trades to the account.
class UserRecordUpdate {
public:
    // False with a message for the user when the attributes are refused; the
    // account is then unchanged.
    static bool Apply(BackendState& state, UserAccount& user, const platform::Json& attributes,
                      const std::string& base, std::string& message);
    // How an account takes a guest in: at its creation it takes the guest's
    // place (balances, counts, daily bonus and all); later it takes only what
    // the guest owns (cards, packs, trades and bids), never its starting grant
    // or rewards.
    enum class Join { AtCreation, Later };
    // The guest joins the account, and the guest account goes. Codes redeemed
    // and badges claimed on either side stay claimed.
    static void JoinGuest(BackendState& state, UserAccount& user, UserAccount& guest, Join join = Join::Later);
};

}  // namespace backend

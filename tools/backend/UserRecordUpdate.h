#pragma once

#include <string>

#include "platform/json/Json.h"
#include "tools/backend/BackendState.h"

namespace backend {

// Applies the "attributes" object of a user-details form to an account, as
// the backend reads it: only the keys present change; numbers may come as
// numbers or decimal text; a "score" object is checked but changes no balance
// (coins, xp, level, packs, boxes and cards are earned on the server); a
// "kcolco6" guest token joins that guest's progress and trades to the account.
class UserRecordUpdate {
public:
    // False with a message for the user when the attributes are refused; the
    // account is then unchanged.
    static bool Apply(BackendState& state, UserAccount& user, const platform::Json& attributes,
                      const std::string& base, std::string& message);
    // The guest's progress (balances, team when the account has none,
    // achievements, trades) goes to the account, and the guest account goes.
    static void JoinGuest(BackendState& state, UserAccount& user, UserAccount& guest);
};

}  // namespace backend

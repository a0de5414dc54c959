#pragma once

#include "platform/json/Json.h"
#include "tools/backend/BackendState.h"

namespace backend {

struct BackendCall;
struct BackendReply;

// What the first-run tour gives: its store's free coin bundle, credited once when
// the tour saves the claimed bundle, and its one pack, bought and opened once.
class TourGrants {
public:
    // Kept among the user's claimed rules, under a key no achievement uses.
    static constexpr const char* kClaimKey = "first-run-tour";
    static constexpr int kBundle = 1;
    static constexpr int kPack = 2;

    // The tour store's offer: the first coin pack not for VIP members, the first coin bundle.
    static const platform::Json* Pack(const BackendState& state);
    static const platform::Json* Bundle(const BackendState& state);

    static bool Granted(const UserAccount& user, int grant);

    // A user update that moved a tour user to the claimed bundle's position (stage 2, step 2).
    static void AfterPositionSaved(BackendState& state, UserAccount& user, int onBoardingBefore,
                                   const platform::Json& attributes);

    // POST of the tour's pack ("is_opn"): charged, made and opened at once, for a
    // tour user standing at the pack's step. Asked again there, it answers the
    // same cards and charges nothing.
    static BackendReply BuyPack(BackendCall& call, const platform::Json& attributes);

private:
    static BackendReply Repeat(BackendCall& call, const platform::Json& pack);
};

}  // namespace backend

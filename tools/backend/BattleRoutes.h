#pragma once

#include <string>

#include "platform/json/Json.h"

namespace backend {

class BackendServer;
struct BackendCall;
struct BackendReply;

// Pack battles' own catalogue and the battle packs users hold: the battle-pack
// store, the inventory, the free pack on its period, the pending battle, the
// history and the error log. Battle packs are sold by the regular coin and
// receipt routes, which hand them here; they never show in the card store,
// the card-pack inventory or the pack opening.
class BattleRoutes {
public:
    static constexpr size_t kMaxErrorText = 500;   // longer reports are cut
    static constexpr int kErrorsPerMinute = 20;    // per user; further reports are dropped
    static constexpr int64_t kFreePeriodHours = 24; // when the free item names none
    static constexpr int64_t kBattleSeconds = 900;  // a battle's time when the store's settings name none
    // The u_id of the bot's cards and the winner id of the rounds it takes.
    static constexpr const char* kBotId = "packwar_bot";

    static void Register(BackendServer& server);

    // The battle-pack item of that id, or null.
    static const platform::Json* FindItem(const BackendCall& call, const std::string& itemId);
    // A coin purchase of a battle pack (attributes of the coin route's body).
    static BackendReply BuyWithCoins(BackendCall& call, const platform::Json& item, const platform::Json& attributes);
    // A paid receipt's battle pack: the pack made and its info in the reply's data.
    static platform::Json DeliverPaid(BackendCall& call, const platform::Json& item, const std::string& purchaseId);
};

}  // namespace backend

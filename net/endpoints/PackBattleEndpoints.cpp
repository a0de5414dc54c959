// Pack-battle endpoints of the backend client: creating a battle and dealing
// the hands, round reports, the pending battle, summaries and history, the
// battle-pack store and inventory, the free pack, the leaderboards and the
// error log.

#include <optional>
#include <utility>

#include "model/battle/BattleRecords.h"
#include "net/endpoints/EndpointSupport.h"
#include "net/endpoints/ReplyExtractors.h"
#include "model/battle/NetworkErrorLog.h"
#include "model/store/StoreRecords.h"

namespace API {
namespace {

using endpoints::Arg;
using endpoints::Config;
using endpoints::Row;
using endpoints::WholeReply;

// A refusal with this status still hands its reply to the caller of FreeBattlePack.
constexpr int32_t kStatusRefusedPurchase = 400;
constexpr int32_t kStatusForceUpdate = 426;
// Sent along with each error that LogPackwarNetworkError reports.
constexpr const char* kModuleName = "PackWar";

// Leaders(1, 50) gives "?p=1&l=50". It opens the query itself, so the configured leaderboard
// addresses must not already end with a "?".
std::string Leaders(int32_t start, int32_t end) {
    return "?p=" + std::to_string(start) + "&l=" + std::to_string(end);
}

}  // namespace

// The model is sent as given, with no field checked or added here. WholeReply passes a default
// BattleCreatedInfo unless the outcome is Success, so callers must look at the flag before they
// use the record.
void APIHandler::CreateBattle(const platform::Json& model, std::function<void(bool, const BattleCreatedInfo&)> callback) {
    Call<BattleCreatedInfo>(Row(Endpoint::CreateBattle), Config().createbattle, platform::DumpJson(model),
                            WholeReply<BattleCreatedInfo>(std::move(callback)));
}

// The id is joined directly to the configured address, which therefore has to end exactly where
// the id begins. An id "a/b" goes in as "a%2Fb" and stays one piece.
void APIHandler::FetchCardsInBattle(const std::string& battleid,
                                    std::function<void(bool, const BattleCards&)> callback) {
    Call<BattleCards>(Row(Endpoint::FetchCardsInBattle), Config().fetchcardsinbattle + Arg(battleid), {},
                      WholeReply<BattleCards>(std::move(callback)));
}

void APIHandler::Exchangecards(const std::string& battleid, const std::string& body, std::function<void(bool)> callback) {
    // The handler may run after this method has returned, so it holds a Ref instead of a plain
    // this. Get can come back null; then the log entry is skipped, but the static CreateAlert and
    // the callback still run.
    engine::Ref<APIHandler> self(this);
    CallWithText<BaseResponse>(
        Row(Endpoint::Exchangecards), Config().exchangecards + Arg(battleid), body,
        [self, callback = std::move(callback)](ReplyOutcome outcome, const BaseResponse& reply,
                                               const std::string& text) {
            // Only a refusal is logged and shown. A Failed outcome goes straight to the callback
            // with false.
            if (outcome == ReplyOutcome::Refused) {
                // The backend hears of the rejected round before the user does.
                if (APIHandler* api = self.Get())
                    api->LogPackwarNetworkError("Exchangecards " + reply.message + " " + std::to_string(reply.status));
                // The reply text goes along for a 426 alone, as in StatusAlert, and the alert is
                // raised before the callback runs.
                CreateAlert(ShellHooks::GetText("Warning"), reply.message, reply.status,
                            reply.status == kStatusForceUpdate ? text : std::string());
            }
            if (callback) callback(outcome == ReplyOutcome::Success);
        });
}

void APIHandler::FetchPendingBattleInfo(std::function<void(bool, const InfoBattle&)> callback) {
    Call<InfoBattle>(Row(Endpoint::FetchPendingBattleInfo), Config().fetchPendingbattleinfo, {},
                     WholeReply<InfoBattle>(std::move(callback)));
}

// Delivers the same InfoBattle record as FetchPendingBattleInfo, but for the battle named by the
// id.
void APIHandler::BattleSummary(const std::string& battleid, std::function<void(bool, const InfoBattle&)> callback) {
    Call<InfoBattle>(Row(Endpoint::BattleSummary), Config().battleSummary + Arg(battleid), {},
                     WholeReply<InfoBattle>(std::move(callback)));
}

void APIHandler::UserBattlesHistory(std::function<void(bool, const BattleHistory&)> callback) {
    Call<BattleHistory>(Row(Endpoint::UserBattlesHistory), Config().userbattlesHistory, {},
                        WholeReply<BattleHistory>(std::move(callback)));
}

// The query is fixed, so a caller cannot page beyond the l=30 it asks for. The reply's time stamp
// comes before the list in the callback and is 0 on failure.
void APIHandler::ListingPackWarInStore(std::function<void(bool, int64_t, const std::vector<PackDetail>&)> callback) {
    Call<PackResponse>(Row(Endpoint::ListingPackWarInStore),
                       Config().listingpackwarinstore + "?t=0&l=30&vip=false&type=2", {},
                       [callback = std::move(callback)](ReplyOutcome outcome, const PackResponse& reply) {
                           if (!callback) return;
                           if (outcome == ReplyOutcome::Success) callback(true, reply.timestamp, reply.data);
                           else callback(false, 0, {});
                       });
}

// With "0" and "20" the appended part is "t=0&l=20&type=2". The store listing above adds its own
// "?", so the two configured addresses are not interchangeable. Here the callback gets the list
// first and the reply's count after it.
void APIHandler::ListingPackWarInInventory(const std::string& timeStamp, const std::string& limit,
                                           std::function<void(bool, const std::vector<PackDetail>&, int32_t)> callback) {
    // The configured address ends with the "?" that opens this query.
    Call<PackResponse>(Row(Endpoint::ListingPackWarInInventory),
                       Config().listingpackwarininventory + "t=" + Arg(timeStamp) + "&l=" + Arg(limit) + "&type=2", {},
                       [callback = std::move(callback)](ReplyOutcome outcome, const PackResponse& reply) {
                           if (!callback) return;
                           if (outcome == ReplyOutcome::Success) callback(true, reply.data, reply.count);
                           else callback(false, {}, 0);
                       });
}

void APIHandler::FreeBattlePack(const std::string& body,
                                std::function<void(bool, const std::vector<Card>&, const PackDetail&,
                                                   const std::optional<PackPurchaseResponse>&)>
                                    callback) {
    Call<PackPurchaseResponse>(
        Row(Endpoint::FreeBattlePack), Config().freeBattlePack, body,
        [callback = std::move(callback)](ReplyOutcome outcome, const PackPurchaseResponse& reply) {
            if (!callback) return;
            // On success the cards and the pack are passed on their own and again inside the full
            // reply. A 400 refusal gives false with the reply, and the other outcomes give false
            // with nullopt, so a filled optional does not prove success.
            if (outcome == ReplyOutcome::Success)
                callback(true, reply.data.cards, reply.data.pack_info, reply);
            else if (outcome == ReplyOutcome::Refused && reply.status == kStatusRefusedPurchase)
                callback(false, {}, PackDetail{}, reply);
            else
                callback(false, {}, PackDetail{}, std::nullopt);
        });
}

// The leading "::" is needed: inside APIHandler the plain name finds this method, not the record
// type.
void APIHandler::LeaderBoardBP(int32_t start, int32_t end, std::function<void(bool, const ::LeaderBoardBP&)> callback) {
    Call<::LeaderBoardBP>(Row(Endpoint::LeaderBoardBP), Config().leaderBoardBP + Leaders(start, end), {},
                          WholeReply<::LeaderBoardBP>(std::move(callback)));
}

// Shares the record and the paging query with LeaderBoardBP; the endpoint row and the address are
// what differ.
void APIHandler::WinperLeaderBoard(int32_t start, int32_t end,
                                   std::function<void(bool, const ::LeaderBoardBP&)> callback) {
    Call<::LeaderBoardBP>(Row(Endpoint::WinperLeaderBoard), Config().winperLeaderBoard + Leaders(start, end), {},
                          WholeReply<::LeaderBoardBP>(std::move(callback)));
}

// There is no callback, so the caller does not learn whether the report arrived; the answer ends
// up in the debug log. The user id is read when the error is reported.
void APIHandler::LogPackwarNetworkError(const std::string& errorMessage) {
    NetworkErrorLog log(ShellHooks::SignedInUserId(), kModuleName, errorMessage);
    // The handler captures nothing, so it does not depend on this object still being there.
    Dispatch(Row(Endpoint::LogPackwarNetworkError), Config().logPackWarNetworkError, platform::ToJson(log), {},
             [](const std::string& text) { engine::Debug::Log("pack-battle error log answered: " + text); });
}

}  // namespace API

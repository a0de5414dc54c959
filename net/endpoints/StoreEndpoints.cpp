// Store and rewards endpoints of the backend client: the catalogue, coin and
// in-app purchases, pack opening, the inventory, VIP status, the daily bonus,
// levels and the offer-wall claim.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "net/endpoints/EndpointSupport.h"
#include "net/endpoints/ReplyExtractors.h"
#include "model/account/LevelRecords.h"
#include "platform/Device.h"
#include "model/store/PurchaseRecords.h"
#include "model/store/RewardRecords.h"
#include "model/store/StoreRecords.h"

namespace API {
namespace {

using endpoints::Arg;
using endpoints::Config;
using endpoints::DataOf;
using endpoints::PayloadOf;
using endpoints::Row;
using endpoints::StatusOf;

// The purchase handlers keep the reply of a refusal with this status; under other statuses it is
// dropped.
constexpr int32_t kStatusRefusedPurchase = 400;

// Catalogue, Brands and Inventory read separate settings, so a route works only with its own base:
// PackMeta is joined to Brands, for instance, while Boxes is joined to Catalogue.
std::string Catalogue() { return Config().remoteConfigURLForStaging; }
std::string Brands() { return Config().remoteConfigURLForStoreBrand; }
std::string Inventory() { return Config().remoteConfigURLForPurchaseWithCoin; }

// (success, the reply's status, payload): the status of a reply that could not
// be used is the one it carries when it reads as its record, else 0.
template <class Reply, class Payload, class Pick>
APIHandler::TextReplyHandler<Reply> WithStatus(std::function<void(bool, int32_t, const Payload&)> action, Pick pick) {
    // Needs the raw text next to the record, so it fits CallWithText and not Call. pick runs on
    // success alone and never sees a reply that was turned down.
    return [action = std::move(action), pick](ReplyOutcome outcome, const Reply& reply, const std::string& text) {
        if (!action) return;
        switch (outcome) {
            case ReplyOutcome::Success: action(true, reply.status, pick(reply)); break;
            case ReplyOutcome::Refused: action(false, reply.status, Payload{}); break;
            // The text is read again here because the record of a failed call is not relied on. A
            // text that reads as Reply with status 500 gives 500, and an HTML page gives 0.
            case ReplyOutcome::Failed: action(false, StatusOf<Reply>(text), Payload{}); break;
        }
    };
}

// A decimal 32-bit integer, blanks around and a sign allowed.
std::optional<int32_t> ParseInt32(const std::string& text) {
    // The number is the range from b up to but not including e; the loops narrow it from both ends
    // without copying the text.
    size_t b = 0, e = text.size();
    // These are the six blanks of the C locale, spelled out so that the result does not depend on
    // the current locale or on the sign of char.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    // std::from_chars takes a leading "-" but no "+", so the plus is stepped over by hand.
    if (b < e && text[b] == '+') {
        ++b;
        // Without this test "+-5" would lose its plus and be read as -5.
        if (b < e && text[b] == '-') return std::nullopt;
    }
    // Empty text, blanks alone and a single "+" end here.
    if (b == e) return std::nullopt;
    int32_t value = 0;
    auto result = std::from_chars(text.data() + b, text.data() + e, value);
    // Both tests are needed. The error code catches text without digits and overflow such as
    // "2147483648"; the end pointer catches leftovers, as "12x" reads 12 without an error and
    // stops at the "x". So " +42 " gives 42 and "12.5" gives nothing.
    if (result.ec != std::errc() || result.ptr != text.data() + e) return std::nullopt;
    return value;
}

// The daily-bonus replies count the time left from their own time stamp,
// which must be 32-bit seconds.
std::optional<RemainingHours> TimeLeft(const DailyRewardsResponseModel& reply) {
    // A stamp in milliseconds such as "1700000000000" does not fit in 32 bits, so it yields no
    // remaining time at all instead of a wrong one.
    std::optional<int32_t> now = ParseInt32(reply.timestamp);
    if (!now) return std::nullopt;
    // RemainingTime works on a copy, so the reply stays as received; the handlers still read its
    // reward fields afterwards.
    DailyRewardsResponseData data = reply.data;
    return data.RemainingTime(*now);
}

}  // namespace

// Turns an offset in minutes into signed hours, minutes and zero seconds: 330 gives "05:30:00" and
// -210 gives "-03:30:00".
std::string APIHandler::TimeZoneText(int32_t utcOffsetMinutes) {
    // The sign is taken off first and printed separately. Otherwise -210 would give a negative
    // remainder as well, and -30 would lose its minus because -30 / 60 is 0.
    const int32_t minutes = std::abs(utcOffsetMinutes);
    char text[24];
    // The buffer has room for far more than a real offset: 2147483647 minutes would give
    // "35791394:07:00", 14 characters and the terminator.
    std::snprintf(text, sizeof(text), "%s%02d:%02d:00", utcOffsetMinutes < 0 ? "-" : "", minutes / 60, minutes % 60);
    return text;
}

// Reports the status as well as the flag, so a caller can tell a refusal with a status from a
// reply that could not be read, which gives 0.
void APIHandler::GetAllBrands(bool, const std::string& timeStamp, const std::string& limit,
                              std::function<void(bool, int32_t, const BrandData&)> action) {
    CallWithText<BrandResponse>(Row(Endpoint::GetAllBrands),
                                Brands() + RoutePath(Route::Brands) + "?t=" + Arg(timeStamp) + "&l=" + Arg(limit), {},
                                WithStatus<BrandResponse, BrandData>(
                                    std::move(action), [](const BrandResponse& r) -> const auto& { return r.data; }));
}

// isVIP is a text here and is sent as given, so the caller chooses its spelling. The status comes
// through WithStatus, as for the brands.
void APIHandler::GetPacks(bool, const std::string& timeStamp, const std::string& brandId, const std::string& limit,
                          const std::string& isVIP,
                          std::function<void(bool, int32_t, const std::vector<PackDetail>&)> action) {
    CallWithText<PackResponse>(Row(Endpoint::GetPacks),
                               Brands() + RoutePath(Route::PackMeta) + "?t=" + Arg(timeStamp) + "&brandId=" + Arg(brandId) +
                                   "&l=" + Arg(limit) + "&vip=" + Arg(isVIP),
                               {},
                               WithStatus<PackResponse, std::vector<PackDetail>>(
                                   std::move(action), [](const PackResponse& r) -> const auto& { return r.data; }));
}

// Takes the same four filters as GetPacks but goes to the Catalogue base, and DataOf reports no
// status.
void APIHandler::GetBoxList(bool, const std::string& timeStamp, const std::string& brandId, const std::string& limit,
                            const std::string& isVIP, std::function<void(bool, const std::vector<BoxData>&)> action) {
    Call<BoxResponse>(Row(Endpoint::GetBoxList),
                      Catalogue() + RoutePath(Route::Boxes) + "?t=" + Arg(timeStamp) + "&brandId=" + Arg(brandId) + "&l=" + Arg(limit) +
                          "&vip=" + Arg(isVIP),
                      {}, DataOf<BoxResponse>(std::move(action)));
}

// Has no paging arguments; the status is passed on as for the brands and packs.
void APIHandler::GetStoreCoinsList(bool, std::function<void(bool, int32_t, const std::vector<CoinsBundle>&)> action) {
    CallWithText<CoinsBundleResponse>(
        Row(Endpoint::GetStoreCoinsList), Catalogue() + RoutePath(Route::CoinBundles), {},
        WithStatus<CoinsBundleResponse, std::vector<CoinsBundle>>(
            std::move(action), [](const CoinsBundleResponse& r) -> const auto& { return r.data; }));
}

void APIHandler::GetAllStoreItems(bool, std::function<void(bool, const std::vector<PackDetail>&,
                                                           const std::vector<BoxData>&,
                                                           const std::vector<CoinsBundle>&)>
                                            action) {
    Call<StoreResponse>(Row(Endpoint::GetAllStoreItems), Catalogue() + RoutePath(Route::Store), {},
                        [action = std::move(action)](ReplyOutcome outcome, const StoreResponse& reply) {
                            if (!action) return;
                            // One reply fills all three lists, and on failure all three are empty;
                            // a partly filled result cannot occur through this branch.
                            if (outcome == ReplyOutcome::Success)
                                action(true, reply.data.packs, reply.data.boxes, reply.data.coin_bundles);
                            else
                                action(false, {}, {}, {});
                        });
}

// Asks the store route for type=5 and passes on packs and coin bundles; boxes in the reply are not
// handed over.
void APIHandler::GetOnboardingStoreItems(
    bool, std::function<void(bool, const std::vector<PackDetail>&, const std::vector<CoinsBundle>&)> action) {
    Call<StoreResponse>(Row(Endpoint::GetOnboardingStoreItems), Catalogue() + RoutePath(Route::Store) + "?type=5", {},
                        [action = std::move(action)](ReplyOutcome outcome, const StoreResponse& reply) {
                            if (!action) return;
                            if (outcome == ReplyOutcome::Success) action(true, reply.data.packs, reply.data.coin_bundles);
                            else action(false, {}, {});
                        });
}

// Sends the same address as GetOnboardingStoreItems under its own endpoint row and keeps just the
// coin bundles. A caller that needs the packs too can use that method and save a request.
void APIHandler::GetOnboardingCoinBundle(bool, std::function<void(bool, const std::vector<CoinsBundle>&)> action) {
    Call<StoreResponse>(Row(Endpoint::GetOnboardingCoinBundle), Catalogue() + RoutePath(Route::Store) + "?type=5", {},
                        PayloadOf<StoreResponse, std::vector<CoinsBundle>>(
                            std::move(action), [](const StoreResponse& r) -> const auto& { return r.data.coin_bundles; }));
}

// collectionId matters only when isChaseCard is true; otherwise it is ignored.
void APIHandler::GetChaseCardPacks(bool, const std::string& timeStamp, const std::string& collectionId,
                                   const std::string& limit, const std::string& isVIP, bool isChaseCard,
                                   std::function<void(bool, const std::vector<PackDetail>&)> action) {
    std::string url = Brands() + RoutePath(Route::PackMeta) + "?t=" + Arg(timeStamp);
    // For stamp "0", limit "20" and VIP "false", collection "c1" gives
    // "?t=0&col_id=c1&l=20&vip=false"; without a chase card it is "?t=0&type=3&l=20&vip=false".
    if (isChaseCard) url += "&col_id=" + Arg(collectionId) + "&l=" + Arg(limit) + "&vip=" + Arg(isVIP);
    else url += "&type=3&l=" + Arg(limit) + "&vip=" + Arg(isVIP);
    Call<PackResponse>(Row(Endpoint::GetChaseCardPacks), url, {}, DataOf<PackResponse>(std::move(action)));
}

void APIHandler::GetAllIAPItems(bool, std::function<void(bool, const std::vector<IAPBundle>&)> action) {
    Call<IAPBundlesResponse>(Row(Endpoint::GetAllIAPItems), Catalogue() + RoutePath(Route::AppBundles), {},
                             DataOf<IAPBundlesResponse>(std::move(action)));
}

// The body is sent as received, so the caller must have built it completely.
void APIHandler::PurchasePackWithCoins(const std::string& body,
                                       std::function<void(bool, const std::optional<PackPurchaseResponse>&)> action) {
    Call<PackPurchaseResponse>(
        Row(Endpoint::PurchasePackWithCoins), Inventory() + RoutePath(Route::BuyWithCoin), body,
        [action = std::move(action)](ReplyOutcome outcome, const PackPurchaseResponse& reply) {
            if (!action) return;
            // The reply is present on success and on a 400 refusal, so callers have to test the
            // flag and not just whether the optional is filled.
            if (outcome == ReplyOutcome::Success) action(true, reply);
            // A refused purchase carries the item's stock for the cell.
            else if (outcome == ReplyOutcome::Refused && reply.status == kStatusRefusedPurchase) action(false, reply);
            else action(false, std::nullopt);
        });
}

// Posts to the same BuyWithCoin route as the pack purchase; the body, the endpoint row and the
// reply record make the difference.
void APIHandler::PurchaseBoxWithCoins(
    bool, const std::string& body,
    std::function<void(bool, const std::vector<PackDetail>&, const std::optional<BoxPurchaseResponse>&)> action) {
    Call<BoxPurchaseResponse>(
        Row(Endpoint::PurchaseBoxWithCoins), Inventory() + RoutePath(Route::BuyWithCoin), body,
        [action = std::move(action)](ReplyOutcome outcome, const BoxPurchaseResponse& reply) {
            if (!action) return;
            // Here the optional stays empty on success, since the packs are passed by themselves,
            // and is filled only for a 400 refusal. That is the reverse of what a reader of
            // PurchasePackWithCoins may expect.
            if (outcome == ReplyOutcome::Success) action(true, reply.data.pack_info, std::nullopt);
            else if (outcome == ReplyOutcome::Refused && reply.status == kStatusRefusedPurchase) action(false, {}, reply);
            else action(false, {}, std::nullopt);
        });
}

// Sorts an in-app purchase reply into three answers. Refused is reserved for a refusal that names
// one of two receipt codes; a refusal without one counts as Unanswered, so it is not taken as a
// verdict on the receipt.
DeliveryAnswer DeliveryAnswerOf(ReplyOutcome outcome, const std::string& replyText) {
    if (outcome == ReplyOutcome::Success) return DeliveryAnswer::Delivered;
    if (outcome != ReplyOutcome::Refused) return DeliveryAnswer::Unanswered;
    platform::Json reply;
    // Valid JSON can also be an array or a bare number, which has no "code" to look up, so the
    // object test comes before find.
    if (!platform::ParseJson(replyText, reply) || !reply.is_object()) return DeliveryAnswer::Unanswered;
    auto code = reply.find("code");
    // The order of the tests matters: the iterator is checked before it is dereferenced, and the
    // type before the text is read. A numeric "code" therefore counts as no receipt code.
    const bool receipt = code != reply.end() && code->is_string() &&
                         (code->get<std::string>() == kReceiptRefusedCode || code->get<std::string>() == kReceiptCreditedCode);
    // Both codes end in the same answer, so a caller cannot tell from Refused which of them
    // arrived.
    return receipt ? DeliveryAnswer::Refused : DeliveryAnswer::Unanswered;
}

// Adapts callers that want a plain flag to the overload below, which does the request.
void APIHandler::PurchaseWithIAP(bool isAsync, const std::string& body,
                                 std::function<void(bool, const std::string&)> action) {
    // Naming the std::function type makes plain that the DeliveryAnswer overload is meant and not
    // this method again.
    PurchaseWithIAP(isAsync, body,
                    std::function<void(DeliveryAnswer, const std::string&)>(
                        [action = std::move(action)](DeliveryAnswer answer, const std::string& text) {
                            // Refused and Unanswered both turn into false here, so a caller that
                            // must treat them differently has to use the other overload.
                            if (action) action(answer == DeliveryAnswer::Delivered, text);
                        }));
}

void APIHandler::PurchaseWithIAP(bool, const std::string& body,
                                 std::function<void(DeliveryAnswer, const std::string&)> action) {
    CallWithText<BaseResponse>(Row(Endpoint::PurchaseWithIAP), Config().remoteConfigURLForIAPPurchase + RoutePath(Route::IapPurchase),
                               body,
                               [action = std::move(action)](ReplyOutcome outcome, const BaseResponse& reply,
                                                            const std::string& text) {
                                   if (!action) return;
                                   DeliveryAnswer answer = DeliveryAnswerOf(outcome, text);
                                   // The reply text is handed over for a delivered purchase only;
                                   // with the other answers the caller gets an empty string and
                                   // has just the answer to go by.
                                   action(answer, answer == DeliveryAnswer::Delivered ? text : std::string());
                               });
}

// For opened 1 and packs "a" and "b" the body is
// {"attributes":{"is_opened":1,"pack_ids":["a","b"]}}. The cards from the reply go to the callback
// through DataOf.
void APIHandler::UpdatePackStatusForPackId(bool, int32_t opened, const std::vector<std::string>& packIds,
                                           CardsCallback action) {
    // Created explicitly as an array, so an empty packIds is still sent as a list.
    platform::Json ids = platform::Json::array();
    for (const std::string& id : packIds) ids.push_back(id);
    platform::Json attributes = platform::Json::object();
    attributes["is_opened"] = opened;
    // ids is given away here and must not be used below; attributes likewise has to be complete
    // before it is moved into the body.
    attributes["pack_ids"] = std::move(ids);
    platform::Json body = platform::Json::object();
    body["attributes"] = std::move(attributes);
    Call<UpdatePackResponse>(Row(Endpoint::UpdatePackStatusForPackId), Inventory() + RoutePath(Route::OpenPacks),
                             platform::DumpJson(body), DataOf<UpdatePackResponse>(std::move(action)));
}

void APIHandler::GetUserPacks(bool, const std::string& timeStamp, const std::string& limit,
                              std::function<void(bool, const std::vector<PackDetail>&, int32_t)> action) {
    Call<PackResponse>(Row(Endpoint::GetUserPacks),
                       Inventory() + RoutePath(Route::UserPacks) + "?t=" + Arg(timeStamp) + "&l=" + Arg(limit), {},
                       [action = std::move(action)](ReplyOutcome outcome, const PackResponse& reply) {
                           if (!action) return;
                           // count is the figure the reply states and not the size of the list, so
                           // the two may differ.
                           if (outcome == ReplyOutcome::Success) action(true, reply.data, reply.count);
                           else action(false, {}, 0);
                       });
}

// The reply holds a list, of which the first entry is taken. An empty list still reports true,
// with a default record.
void APIHandler::GetUserVIPStatus(bool, std::function<void(bool, const UserVIPResponseData&)> action) {
    Call<UserVIPResponseModel>(Row(Endpoint::GetUserVIPStatus), Inventory() + RoutePath(Route::VipStatus), {},
                               PayloadOf<UserVIPResponseModel, UserVIPResponseData>(
                                   std::move(action), [](const UserVIPResponseModel& r) {
                                       // Returned by value because the empty case creates a
                                       // temporary, to which a reference would be left dangling.
                                       return r.data.empty() ? UserVIPResponseData{} : r.data.front();
                                   }));
}

void APIHandler::GetDailyRewardsRemainingTime(
    std::function<void(bool, const RemainingHours&, int32_t, const std::string&)> action) {
    Call<DailyRewardsResponseModel>(
        Row(Endpoint::GetDailyRewardsRemainingTime), Inventory() + RoutePath(Route::BonusStatus), {},
        [action = std::move(action)](ReplyOutcome outcome, const DailyRewardsResponseModel& reply) {
            if (!action) return;
            std::optional<RemainingHours> left;
            // Computed for a successful reply alone. If the time stamp cannot be read, left stays
            // empty and the caller gets false with zeroes, even though the request itself
            // succeeded.
            if (outcome == ReplyOutcome::Success) left = TimeLeft(reply);
            if (left) action(true, *left, reply.data.rwrd, reply.data.typ);
            else action(false, RemainingHours{}, 0, std::string());
        });
}

// Serves callers that do not need the reply's typ: it wraps their callback, drops the last
// argument and lets the overload below do the work.
void APIHandler::UpdateDailyRewards(bool isAsync, std::function<void(bool, const RemainingHours&, int32_t)> action) {
    UpdateDailyRewards(isAsync, std::function<void(bool, const RemainingHours&, int32_t, const std::string&)>(
                                    [action = std::move(action)](bool ok, const RemainingHours& left, int32_t reward,
                                                                 const std::string&) {
                                        if (action) action(ok, left, reward);
                                    }));
}

void APIHandler::UpdateDailyRewards(
    bool, std::function<void(bool, const RemainingHours&, int32_t, const std::string&)> action) {
    // The offset is read from the device at the moment of the claim, so a changed time zone counts
    // from the next claim on. A device at +330 minutes sends "05:30:00".
    DailyRewardsBody body(TimeZoneText(platform::Device::Info().UtcOffsetMinutes()));
    Call<DailyRewardsResponseModel>(
        Row(Endpoint::UpdateDailyRewards), Inventory() + RoutePath(Route::ClaimBonus), platform::ToJson(body),
        [action = std::move(action)](ReplyOutcome outcome, const DailyRewardsResponseModel& reply) {
            if (!action) return;
            std::optional<RemainingHours> left;
            if (outcome == ReplyOutcome::Success) left = TimeLeft(reply);
            // As in GetDailyRewardsRemainingTime, an unreadable time stamp ends in false, so false
            // does not prove that the backend turned the claim down.
            if (left) action(true, *left, reply.data.rwrd, reply.data.typ);
            else action(false, RemainingHours{}, 0, std::string());
        });
}

// Gets the levels in one request without paging; a failure gives an empty list.
void APIHandler::GetLevelsInfo(bool, std::function<void(bool, const std::vector<LevelsDetail>&)> action) {
    Call<LevelsDetailResponse>(Row(Endpoint::GetLevelsInfo), Catalogue() + RoutePath(Route::Levels), {},
                               DataOf<LevelsDetailResponse>(std::move(action)));
}

// Uses the configured address whole, without a route or query, and hands on the score from the
// reply, or a default Score on failure.
void APIHandler::ClaimTapJoyCurrency(bool, std::function<void(bool, const Score&)> action) {
    Call<TapJoyClaimModel>(Row(Endpoint::ClaimTapJoyCurrency), Config().remoteConfigURLForVideoAdClaim, {},
                              PayloadOf<TapJoyClaimModel, Score>(
                                  std::move(action), [](const TapJoyClaimModel& r) -> const auto& {
                                      // The declared return type keeps this a reference into the
                                      // reply, which PayloadOf passes on while the reply still
                                      // exists.
                                      return r.data.score;
                                  }));
}

}  // namespace API

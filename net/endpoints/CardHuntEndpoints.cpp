// Card-hunt endpoints of the backend client: settings, venues, locking and
// capturing a card, and the covers a capture attempt costs.

#include <charconv>
#include <cmath>
#include <utility>

#include "model/hunt/HuntRecords.h"
#include "net/UrlArgs.h"
#include "net/endpoints/EndpointSupport.h"
#include "net/endpoints/ReplyExtractors.h"
#include "model/store/StoreRecords.h"

namespace API {
namespace {

using endpoints::Arg;
using endpoints::Config;
using endpoints::DataOf;
using endpoints::FlagOf;
using endpoints::Row;
using endpoints::WholeReply;

std::string Position(engine::Vector2 pos) { return UrlArgs::Fixed(pos.x) + "/" + UrlArgs::Fixed(pos.y); }

}  // namespace

void APIHandler::GetCardHunterSettings(std::function<void(bool, const CardhunterSettings&)> action) {
    Call<CardhunterSettings>(Row(Endpoint::GetCardHunterSettings), Config().CardHunterSettings, {},
                             WholeReply<CardhunterSettings>(std::move(action)));
}

void APIHandler::GetFeaturePoints(engine::Vector2 pos,
                                  std::function<void(bool, bool, const std::vector<CardHunterPoints>&)> action) {
    Call<CardHunterResponseModel>(Row(Endpoint::GetFeaturePoints), Config().GetFeaturePoints + Position(pos), {},
                                  [action = std::move(action)](ReplyOutcome outcome,
                                                               const CardHunterResponseModel& reply) {
                                      if (!action) return;
                                      if (outcome == ReplyOutcome::Success) action(true, false, reply.data);
                                      else action(false, false, {});
                                  });
}

void APIHandler::GetUserInstantCardVenu(engine::Vector2 pos,
                                        std::function<void(bool, const std::vector<CardHunterPoints>&)> action) {
    Call<CardHunterResponseModel>(Row(Endpoint::GetUserInstantCardVenu),
                                  Config().CardHunterUserInstantCardVenu + Position(pos), {},
                                  DataOf<CardHunterResponseModel>(std::move(action)));
}

void APIHandler::LockCard(const std::string& VenueId,
                          std::function<void(bool, const LockedCardResponseModel&)> action) {
    Call<LockedCardResponseModel>(Row(Endpoint::LockCard), Config().LockCard + RoutePath(Route::LockCard, {Arg(VenueId)}), {},
                                  WholeReply<LockedCardResponseModel>(std::move(action)));
}

void APIHandler::CaptureCard(const std::string& Venue, const std::string& Card, std::function<void(bool)> action) {
    Call<CardCaptureResponce>(Row(Endpoint::CaptureCard),
                              Config().CaptureCard + RoutePath(Route::CaptureCard, {Arg(Venue), Arg(Card)}), {},
                              FlagOf<CardCaptureResponce>(std::move(action)));
}

void APIHandler::ReduceCoversToUser(int32_t coverType, std::function<void(bool, const PackResponse&)> action) {
    CoverBody body;
    if (coverType != static_cast<int32_t>(CoverType::baseCover)) body.attributes.i_cvrs = 1;
    else body.attributes.b_cvrs = 1;
    Call<PackResponse>(Row(Endpoint::ReduceCoversToUser), Config().ReduceCoversToUser, platform::ToJson(body),
                       WholeReply<PackResponse>(std::move(action)));
}

void APIHandler::GetUserCovers(std::function<void(bool, const CoversDetails&)> action) {
    Call<CoversResponse>(Row(Endpoint::GetUserCovers), Config().GetUserCovers, {},
                         DataOf<CoversResponse>(std::move(action)));
}

void APIHandler::GetUserDetails(std::function<void(bool, const Combo&)> action) {
    Call<UserRemainingCovers>(Row(Endpoint::GetUserCoverDetails), Config().GetUserDetails, {},
                              [action = std::move(action)](ReplyOutcome outcome, const UserRemainingCovers& reply) {
                                  if (!action) return;
                                  if (outcome == ReplyOutcome::Success && reply.data) action(true, reply.data->combo);
                                  else action(false, Combo{});
                              });
}

void APIHandler::ClaimCovers(std::function<void(bool, const ClaimCoverResponseData&)> action) {
    Call<ClaimCoverResponse>(Row(Endpoint::ClaimCovers), Config().ClaimCovers, {},
                             DataOf<ClaimCoverResponse>(std::move(action)));
}

void APIHandler::PurchaseCover(const std::string& Args, int32_t Quantity,
                               std::function<void(bool, const CoverPurchaseResponse&)> action) {
    Call<CoverPurchaseResponse>(Row(Endpoint::PurchaseCover), Config().purchaseCover,
                                platform::ToJson(PurchaseCoverBody(Args, Quantity)),
                                WholeReply<CoverPurchaseResponse>(std::move(action)));
}

void APIHandler::GetStoreForCovers(bool, const std::string& timeStamp, const std::string&, const std::string&,
                                   const std::string&,
                                   std::function<void(bool, int32_t, int32_t, const std::vector<PackDetail>&)> action) {
    Call<CoversResponseWithTimer>(Row(Endpoint::GetStoreForCovers),
                                  Config().storeUrl + "?p=" + Arg(timeStamp) + "&l=5&type=covers", {},
                                  [action = std::move(action)](ReplyOutcome outcome,
                                                               const CoversResponseWithTimer& reply) {
                                      if (!action) return;
                                      if (outcome == ReplyOutcome::Success)
                                          action(true, reply.timestamp, reply.data.freeTime, reply.data.combo);
                                      else
                                          action(false, 0, 0, {});
                                  });
}

}  // namespace API

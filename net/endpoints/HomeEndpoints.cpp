// Home endpoints of the backend client: banners, inbox, inserts, module status.

#include <utility>

#include "net/endpoints/EndpointSupport.h"
#include "model/home/HomeRecords.h"

namespace API {
namespace {

using endpoints::Arg;
using endpoints::Config;
using endpoints::Row;

// Compared exactly and with case, so "Login" would take the GetBannersData row.
constexpr const char* kLoginBannerType = "login";

}  // namespace

// The type does two jobs: it selects the endpoint row and goes, escaped, into the query. So
// "login" gives GetLoginBannersData with "?type=login", and other texts give GetBannersData with
// an address of the same shape.
void APIHandler::GetBannersData(const std::string& type,
                                std::function<void(bool, const std::vector<BannerDetailsModel>&)> action) {
    // The login banners are read before anyone has signed in: no bearer token.
    const Endpoint endpoint = type == kLoginBannerType ? Endpoint::GetLoginBannersData : Endpoint::GetBannersData;
    // The flag alone tells whether the request succeeded; a list with entries is no proof of it.
    Call<BannerResponseModel>(Row(endpoint), Config().remoteConfigURLForBanners + "?type=" + Arg(type), {},
                              [action = std::move(action)](ReplyOutcome outcome, const BannerResponseModel& reply) {
                                  // A refusal still hands over what the reply listed.
                                  if (action) action(outcome == ReplyOutcome::Success, reply.data);
                              });
}

// The unnamed flag has no effect on the request. The page number is plain decimal text and needs
// no escaping, while the user id must be escaped because it becomes part of the path.
void APIHandler::GetAllUnreadNotifications(bool, const std::string& userId, int32_t pageNo,
                                           std::function<void(bool, const std::vector<Notification>&)> action) {
    Call<NotificationResponseModel>(
        Row(Endpoint::GetAllUnreadNotifications),
        Config().remoteNotificationURL + RoutePath(Route::Notifications, {Arg(userId), std::to_string(pageNo), "49"}), {},
        [action = std::move(action)](ReplyOutcome outcome, const NotificationResponseModel& reply) {
            if (!action) return;
            // The callback receives a reference into the reply, or to a temporary on failure, so a
            // receiver that needs the list later has to copy it.
            if (outcome == ReplyOutcome::Success) action(true, reply.data);
            else action(false, {});
        });
}

void APIHandler::UpdateNotificationDetails(bool, const std::string& notificationId, const std::string& userId,
                                           std::function<void(bool)> action) {
    // The initializer goes by position, notification id first. Both are strings, so swapping them
    // would still compile.
    NotificationBody body{notificationId, userId};
    Call<NotificationResponse>(Row(Endpoint::UpdateNotificationDetails), Config().remoteNotificationURL,
                               platform::ToJson(body),
                               [action = std::move(action)](ReplyOutcome outcome, const NotificationResponse&) {
                                   if (action) action(outcome == ReplyOutcome::Success);
                               });
}

void APIHandler::GetLatestInsertCards(std::function<void(bool, const std::vector<HomeInsertCardModel>&)> action) {
    Call<HomeInsertCardResponce>(Row(Endpoint::GetLatestInsertCards), Config().remoteLatestInsertCardsURL, {},
                                 [action = std::move(action)](ReplyOutcome outcome,
                                                              const HomeInsertCardResponce& reply) {
                                     if (!action) return;
                                     // A refusal that lists cards still gives an empty list here,
                                     // in contrast to GetBannersData.
                                     if (outcome == ReplyOutcome::Success) action(true, reply.data);
                                     else action(false, {});
                                 });
}

void APIHandler::GetUnlockedModules(
    std::function<void(bool, const std::vector<Modules>&, const std::vector<UnlockedModule>&)> action) {
    // A modulesStatusURL that is set replaces the whole address and gets no route appended, so it
    // must be complete in itself. Only an empty one falls back to the coin-purchase base plus the
    // ModulesStatus route.
    const std::string url = modulesStatusURL.empty()
                                ? Config().remoteConfigURLForPurchaseWithCoin + RoutePath(Route::ModulesStatus)
                                : modulesStatusURL;
    Call<HomeUnlockedModulesResponce>(Row(Endpoint::GetUnlockedModules), url, {},
                                      [action = std::move(action)](ReplyOutcome outcome,
                                                                   const HomeUnlockedModulesResponce& reply) {
                                          if (!action) return;
                                          // Both lists come from the same reply, so they belong
                                          // together.
                                          if (outcome == ReplyOutcome::Success)
                                              action(true, reply.data.modules, reply.data.available_modules);
                                          else
                                              action(false, {}, {});
                                      });
}

}  // namespace API

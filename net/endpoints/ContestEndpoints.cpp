// Contest endpoints of the backend client: the hub lists, season games,
// joining (reserve, pay, release), rewards, the user's team, eligible cards
// and the leaderboards.

#include <utility>

#include "model/cards/FilterBody.h"
#include "model/contest/ContestRecords.h"
#include "engine/Engine.h"
#include "net/endpoints/EndpointSupport.h"
#include "net/endpoints/ReplyExtractors.h"
#include "platform/Files.h"
#include "platform/PlayerPrefs.h"

namespace API {
namespace {

using endpoints::Arg;
using endpoints::Config;
using endpoints::DataOf;
using endpoints::Row;
using endpoints::WholeReply;

constexpr int32_t kStatusReserveRefused = 400;
constexpr const char* kFixedWarning = "Warning";
constexpr const char* kStoredContestId = "contest_id";

std::string Base() { return Config().remoteContestsDataURL; }

// The last hub, games, rewards or schedule reply, as its record writes out.
// Nothing reads the file back, so a failed write only costs the copy.
template <class Reply>
void WriteSchedules(const std::string& path, const Reply& reply) {
    if (!platform::Files::WriteAtomic(path, platform::ToJson(reply)))
        engine::Debug::LogWarning("contest schedules file not written");
}

// Writes every reply that could be read, then hands it to extract.
template <class Reply, class Extract>
ReplyHandler<Reply> Scheduled(Extract extract, std::string path = {}) {
    return [extract = std::move(extract), path = std::move(path)](ReplyOutcome outcome, const Reply& reply) {
        if (outcome != ReplyOutcome::Failed) WriteSchedules(path.empty() ? Config().SchedulesInfoPath() : path, reply);
        extract(outcome == ReplyOutcome::Success, reply);
    };
}

template <class Reply>
ReplyHandler<Reply> StopsSpinner(ReplyHandler<Reply> handler) {
    return [handler = std::move(handler)](ReplyOutcome outcome, const Reply& reply) {
        handler(outcome, reply);
        ShellHooks::StopLoadingSpinner();
    };
}

std::string Ranks(int32_t fromRank, int32_t toRank) {
    return "&range_from=" + std::to_string(fromRank) + "&range_to=" + std::to_string(toRank);
}

}  // namespace

void APIHandler::getMultiContestData(
    bool, EContestType contestType, EContestSubType subContestType,
    std::function<void(bool, EContestSubType, const std::vector<ContestData>&, double)> callback) {
    const Route list = contestType == EContestType::ALL ? Route::AllContests : Route::MyContests;
    Call<MultiContestResponse>(
        Row(Endpoint::getMultiContestData), Base() + RoutePath(list) + "?entry_mode=" + std::string(ContestSubTypeName(subContestType)), {},
        Scheduled<MultiContestResponse>([subContestType, callback = std::move(callback)](
                                            bool ok, const MultiContestResponse& reply) {
            if (!callback) return;
            if (ok) callback(true, subContestType, reply.data.contest_schedules, static_cast<double>(reply.timestamp));
            else callback(false, subContestType, {}, 0);
        }));
}

void APIHandler::getCurrentSeasonMatches(
    bool, const std::string& seasonId,
    std::function<void(bool, const std::vector<ContestSchedule>&, const std::vector<SeasonSchedule>&, double)>
        callback) {
    Call<MultiContestGameResponse>(
        Row(Endpoint::getCurrentSeasonMatches), Base() + RoutePath(Route::SeasonGames, {Arg(seasonId)}), {},
        Scheduled<MultiContestGameResponse>([callback = std::move(callback)](bool ok,
                                                                             const MultiContestGameResponse& reply) {
            if (!callback) return;
            if (ok)
                callback(true, reply.data.contest_schedules, reply.data.season_schedules,
                         static_cast<double>(reply.timestamp));
            else
                callback(false, {}, {}, 0);
        }));
}

void APIHandler::getScheduledMatches(bool, std::function<void(bool, const MobileContent&, double)> callback) {
    Call<ContestResponse>(Row(Endpoint::getScheduledMatches), Base() + RoutePath(Route::ContestList), {},
                          Scheduled<ContestResponse>(
                              [callback = std::move(callback)](bool ok, const ContestResponse& reply) {
                                  if (!callback) return;
                                  if (ok) callback(true, reply.data, reply.timestamp);
                                  else callback(false, MobileContent{}, 0);
                              },
                              Config().SchedulesInfoPath()));
}

void APIHandler::getHomePanelSchedules(bool, std::function<void(bool, const ContestSchedule&, double)> callback) {
    Call<HomePanelContestResponce>(
        Row(Endpoint::getHomePanelSchedules), Base() + RoutePath(Route::HomeList), {},
        Scheduled<HomePanelContestResponce>([callback = std::move(callback)](bool ok,
                                                                             const HomePanelContestResponce& reply) {
            if (!callback) return;
            if (ok) callback(true, reply.data, static_cast<double>(reply.timestamp));
            else callback(false, ContestSchedule{}, 0);
        }));
}

void APIHandler::ReserveContest(bool, const std::string& seasonId, const std::string& password,
                                std::function<void(bool, const ContestReserverResponce&)> callback) {
    std::string url = Base() + RoutePath(Route::Reserve, {Arg(seasonId)}) + "?vip=" +
                      (ShellHooks::IsUserVIPEnabled() ? "True" : "False");
    // Typed by the user: encoded, and never written to the log with the address.
    if (!password.empty()) url += "&password=" + platform::Text::PercentEncode(password);
    Call<ContestReserverResponce>(
        Row(Endpoint::ReserveContest), url, {},
        [callback = std::move(callback)](ReplyOutcome outcome, const ContestReserverResponce& reply) {
            if (outcome == ReplyOutcome::Refused)
                CreateAlert(reply.status == kStatusReserveRefused ? "Alert" : kFixedWarning, reply.message,
                            reply.status, {});
            if (!callback) return;
            if (outcome == ReplyOutcome::Success) callback(true, reply);
            else callback(false, ContestReserverResponce{});
        });
}

void APIHandler::UnReserveContest(const std::string& seasonId, bool,
                                  std::function<void(bool, const ContestReserverResponce&)> callback) {
    Call<ContestReserverResponce>(Row(Endpoint::UnReserveContest), Base() + RoutePath(Route::Unreserve, {Arg(seasonId)}),
                                  {}, WholeReply<ContestReserverResponce>(std::move(callback)));
}

void APIHandler::ContestPayment(const std::string& body, bool isAsyc, bool isIap, const std::string& seasonId,
                                std::function<void(bool, const ContestPaymentResponse&)> callback) {
    ContestPayment(body, isAsyc, isIap, seasonId,
                   std::function<void(DeliveryAnswer, const ContestPaymentResponse&)>(
                       [callback = std::move(callback)](DeliveryAnswer answer, const ContestPaymentResponse& reply) {
                           if (callback) callback(answer == DeliveryAnswer::Delivered, reply);
                       }));
}

void APIHandler::ContestPayment(const std::string& body, bool, bool isIap, const std::string& seasonId,
                                std::function<void(DeliveryAnswer, const ContestPaymentResponse&)> callback) {
    CallWithText<ContestPaymentResponse>(
        Row(Endpoint::ContestPayment), Base() + RoutePath(isIap ? Route::IapPayment : Route::CoinPayment, {Arg(seasonId)}),
        body,
        [callback = std::move(callback)](ReplyOutcome outcome, const ContestPaymentResponse& reply,
                                         const std::string& text) {
            bool paid = outcome == ReplyOutcome::Success && (reply.data || reply.message.empty());
            // A 200 that carries only a message is the backend declining the payment.
            if (outcome == ReplyOutcome::Success && !paid) CreateAlert(kFixedWarning, reply.message, reply.status, {});
            if (!callback) return;
            if (paid) return callback(DeliveryAnswer::Delivered, reply);
            // A decline is no refusal of the receipt: a paid entry stays to be delivered later.
            DeliveryAnswer answer =
                outcome == ReplyOutcome::Success ? DeliveryAnswer::Unanswered : DeliveryAnswerOf(outcome, text);
            callback(answer, ContestPaymentResponse{});
        });
}

void APIHandler::GetUserReward(bool, const std::string& seasonId,
                               std::function<void(bool, const UserRewardsData&)> callback) {
    Call<UserRewardsModel>(Row(Endpoint::GetUserReward), Base() + RoutePath(Route::SeasonRewards, {Arg(seasonId)}), {},
                           Scheduled<UserRewardsModel>(
                               [callback = std::move(callback)](bool ok, const UserRewardsModel& reply) {
                                   if (!callback) return;
                                   if (ok) callback(true, reply.data);
                                   else callback(false, UserRewardsData{});
                               }));
}

void APIHandler::createTeam(const platform::Json& model, bool, std::function<void(bool, const createTeamID&)> callback) {
    Call<createTeamResponse>(
        Row(Endpoint::createTeam), Base() + RoutePath(Route::ContestTeam), platform::DumpJson(model),
        [callback = std::move(callback)](ReplyOutcome outcome, const createTeamResponse& reply) {
            const bool ok = outcome == ReplyOutcome::Success;
            if (callback) callback(ok, ok ? reply.data : createTeamID{});
            if (ok) endpoints::SuccessAlert(reply.message);
        });
}

void APIHandler::getcreatedTeam(bool, const std::string&, std::function<void(bool, const ContestTeam&)> callback) {
    const std::string contestId = platform::PlayerPrefs::GetString(kStoredContestId);
    if (contestId.empty()) {
        // No contest open: nothing to ask, but the caller waits with its spinner.
        if (!callback) return;
        if (engine::Engine* e = engine::Engine::Current())
            e->MainThread().Post([callback = std::move(callback)] { callback(false, ContestTeam{}); });
        return;
    }
    Call<ContestTeamResponse>(Row(Endpoint::getcreatedTeam), Base() + RoutePath(Route::CreatedTeam) + "?contest_id=" + Arg(contestId), {},
                              DataOf<ContestTeamResponse>(std::move(callback)));
}

void APIHandler::getAllEligibleCardsNew(const FilterBody& filterBody, bool, const std::string& player_position,
                                        int32_t page, int32_t limit, const std::string& contest_id,
                                        CardsCallback callback) {
    Call<ContestCardsResponse>(Row(Endpoint::getAllEligibleCardsNew),
                               Config().remoteContestseligibleTeamCardsURL + "?team_position=" + Arg(player_position) +
                                   "&contest_id=" + Arg(contest_id) + "&page=" + std::to_string(page) +
                                   "&limit=" + std::to_string(limit),
                               platform::ToJson(filterBody), DataOf<ContestCardsResponse>(std::move(callback)));
}

void APIHandler::getLeaderboadContesuserwiseponits(bool, int32_t fromRank, int32_t toRank, bool Season,
                                                   const std::string& contest_ID,
                                                   std::function<void(bool, const LeaderBoardData&)> callback) {
    Call<LeaderBoardResponse>(Row(Endpoint::getLeaderboadContesuserwiseponits),
                              Base() + RoutePath(Season ? Route::SeasonLeaderboard : Route::ContestLeaderboard, {Arg(contest_ID)}) +
                                  "?user_id=" + Arg(ShellHooks::SignedInUserId()) + Ranks(fromRank, toRank),
                              {}, StopsSpinner(DataOf<LeaderBoardResponse>(std::move(callback))));
}

void APIHandler::getCardWiseWeeklyPoints(bool, int32_t fromRank, int32_t toRank, const std::string& userId, bool,
                                         const std::string& contest_ID,
                                         std::function<void(bool, const usersData&)> callback) {
    Call<cardWiseResponse>(Row(Endpoint::getCardWiseWeeklyPoints),
                           Base() + RoutePath(Route::ContestCardPoints, {Arg(contest_ID)}) + "?user_id=" + Arg(userId) +
                               Ranks(fromRank, toRank),
                           {}, StopsSpinner(DataOf<cardWiseResponse>(std::move(callback))));
}

void APIHandler::getCardWiseWSeasonPoints(bool, int32_t fromRank, int32_t toRank, const std::string& userId, bool,
                                          const std::string& contest_ID,
                                          std::function<void(bool, const usersData&)> callback) {
    Call<cardWiseResponse>(Row(Endpoint::getCardWiseWSeasonPoints),
                           Base() + RoutePath(Route::SeasonCardPoints, {Arg(contest_ID)}) + "?user_id=" + Arg(userId) +
                               Ranks(fromRank, toRank),
                           {}, StopsSpinner(DataOf<cardWiseResponse>(std::move(callback))));
}

}  // namespace API

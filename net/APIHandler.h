#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "net/APIHandlerNativeAndroid.h"
#include "net/EHeaderType.h"
#include "net/EndpointTable.h"
#include "net/RefusalEnvelope.h"
#include "model/account/TokenModel.h"
#include "model/contest/ContestKinds.h"
#include "engine/Math.h"
#include "model/trade/TradeListKinds.h"
#include "platform/json/JsonEscape.h"
#include "platform/json/JsonRecord.h"

// ---- Records of the endpoint families (defined in net/records and cards) ----
struct Album;
struct AchievementCellData;
struct AvatarDataResponseModel;
struct BannerDetailsModel;
struct BlockedUserDetails;
struct Card;
struct CardBackDetail;
struct Collection;
struct CollectionGroup;
struct CollectionTeamData;
struct FilterBody;
struct HomeInsertCardModel;
struct Modules;
struct Notification;
struct ReferralBonus;
struct TeamDetailsModel;
struct TeamsZipModel;
struct UnlockedModule;
struct UserAccountDeleteDeactivateModel;
struct UserCountResponseModel;
struct UserDetailsResponseModel;
namespace engine {
struct Sprite;
}
namespace API {
class LoginBody;
struct RegisterModel;
struct UpdatePasswordModel;
}  // namespace API
// ---- end of the endpoint families' records ----

// ---- Records of the store, trade, contest, card-hunt and pack-battle families ----
struct BattleCards;
struct BattleCreatedInfo;
struct BattleHistory;
struct BoxData;
struct BoxPurchaseResponse;
struct BrandData;
struct CardHunterPoints;
struct CardhunterSettings;
struct ClaimCoverResponseData;
struct CoinsBundle;
struct Combo;
struct ContestData;
struct ContestPaymentResponse;
struct ContestReserverResponce;
struct ContestSchedule;
struct ContestTeam;
struct CoverPurchaseResponse;
struct CoversDetails;
struct DirectTradeCreateModel;
struct IAPBundle;
struct InfoBattle;
struct LeaderBoardBP;
struct LeaderBoardData;
struct LevelsDetail;
struct LockedCardResponseModel;
struct MobileContent;
struct PackDetail;
struct PackPurchaseResponse;
struct PackResponse;
struct RemainingHours;
struct Score;
struct SeasonSchedule;
struct TradeResponse;
struct UserRewardsData;
struct UserVIPResponseData;
struct createTeamID;
struct usersData;
enum class ETradeState : int32_t;
// ---- end of the store, trade, contest, card-hunt and pack-battle records ----

namespace API {

// How the standard reply handling ended.
enum class ReplyOutcome {
    Success,  // status 200
    Refused,  // any other status; the status alert was queued when the row asks for it
    Failed,   // no reply, an unreadable one, or a bad time stamp: no alert
};

// An endpoint's payload extractor: turns the outcome and the record into the
// caller's callback. On Failed the record is empty; on a Refused with an empty
// refusal payload it holds only `status` and `message`.
// How the backend answered the delivery of something already paid for. Only a
// definite answer lets the payment be confirmed: a delivery, or a refusal of
// the receipt itself, which the reply's "code" names. Everything else (a lost
// session, a busy or failing backend, a refusal for any other reason) may go
// through on a later try.
enum class DeliveryAnswer { Delivered, Refused, Unanswered };
DeliveryAnswer DeliveryAnswerOf(ReplyOutcome outcome, const std::string& replyText);

template <class Reply>
using ReplyHandler = std::function<void(ReplyOutcome, const Reply&)>;

template <class T>
concept ReplyRecord = requires(T r) {
    { r.status } -> std::convertible_to<int64_t>;
    r.message;
};

template <class T>
concept HasTimestamp = requires(T r) { r.timestamp; };
// A reply whose payload is its data: null or absent data is no payload (an
// optional data member says the reply may come without).
template <class T>
concept HasData = requires(T r) { r.data; } && !platform::json_detail::IsOptional<decltype(T::data)>::value;

// The backend client: the one object through which every feature talks to the
// backend. A component on the persistent object "APIHandler". Endpoint methods
// take their arguments and a callback whose first argument is the success flag;
// their differences are rows of the endpoint table.
class APIHandler : public engine::Component {
public:
    static constexpr const char* EMAIL_LOGIN_TYPE = "byUserName";
    static constexpr const char* SOCIAL_LOGIN_TYPE = "byUserId";
    static constexpr const char* GUEST_LOGIN_TYPE = "guest";
    static constexpr const char* FB_SOCIAL_PROVIDER_NAME = "Facebook";
    static constexpr const char* GPLUS_SOCIAL_PROVIDER_NAME = "GooglePlus";
    static constexpr const char* APPLE_SOCIAL_PROVIDER_NAME = "Apple";
    static constexpr const char* TOKEN_KEY = "token";
    static constexpr const char* REFRESH_TOKEN_KEY = "refreshToken";
    static constexpr const char* kObjectName = "APIHandler";

    std::unique_ptr<APIHandlerNativeAndroid> nativeAPIHandler;

    // The server clock: the last anchor in Unix seconds and the local moment it
    // was stored (the zero date until the first anchor).
    int32_t currentTimestamp = 0;
    double savedtime = -62135596800.0;

    engine::Event<int64_t, std::string> OnInternectDisconnect;
    engine::Event<> OnInternectConnected;
    static inline bool internectConnected = false;

    // The client in the loaded scenes, or a new persistent "APIHandler" object
    // carrying one; Init has run on it.
    static APIHandler* FindOrCreate();

    // Creates the transport once.
    void Init();

    HeaderMap GetHeaders(EHeaderType type, const std::string& body);
    HeaderMap GetHeaders(EHeaderType type, const std::string& body, const std::string& nonce);
    // A random UUID directly followed by the local Unix time in seconds.
    static std::string GetNonce();
    static std::string CalculateMD5Hash(const std::string& input);
    // Read from the token file on every call; empty without a readable session.
    static std::string GetAuthToken();
    static std::string GetRefreshToken();

    // Queues the status alert. data is the raw reply for status 426: false, and
    // nothing queued, when it holds no update entry.
    static bool CreateAlert(const std::string& title, const std::string& message, int32_t statusCode,
                            const std::string& data);

    // Re-anchor the server clock. Values below 1 are ignored; a 64-bit value of
    // 11 or more digits counts as milliseconds. Text must be a decimal integer
    // (blanks and a sign allowed): false otherwise; empty text changes nothing.
    bool SetCurrentTimestamp(const std::string& timestamp);
    void SetCurrentTimestamp(int64_t timestamp);
    void SetCurrentTimestamp(int32_t timestamp);
    // The anchor plus the local seconds elapsed since, truncated.
    int32_t GetCurrentTimeStamp() const;
    // Asks the time-stamp service; (true, the value as received) on status 200.
    void GetServerTimeStamp(std::function<void(bool, int64_t)> callback);

    // A transport status code: outside 2xx reports the loss of the connection.
    void ResponseCode(int64_t code, const std::string& description);
    // A session of an older sign-in flow: nothing sets these, so no session is valid.
    std::string sessionId;
    std::string sessionToken;
    bool IsValidSession() const { return !sessionId.empty() && !sessionToken.empty(); }

    // The pipeline of every endpoint: headers of the row's set over the body,
    // the request, and the standard reply handling of the row.
    template <ReplyRecord Reply>
    void Call(const EndpointRow& row, const std::string& url, const std::string& body, ReplyHandler<Reply> handler,
              const std::string& query = {});
    template <ReplyRecord Reply>
    void CallMultipart(const EndpointRow& row, const std::string& url,
                       const APIHandlerNativeAndroid::FormFields& fields, ReplyHandler<Reply> handler);
    template <ReplyRecord Reply>
    void CallMultipartWithText(const EndpointRow& row, const std::string& url,
                               const APIHandlerNativeAndroid::FormFields& fields,
                               std::function<void(ReplyOutcome, const Reply&, const std::string&)> handler);

    // The standard reply handling of one reply text; clock may be null (the
    // client is gone), then nothing is anchored.
    template <ReplyRecord Reply>
    static void HandleReply(APIHandler* clock, const EndpointRow& row, const std::string& text,
                            const ReplyHandler<Reply>& handler);

    // ---- Account and session endpoints (net/endpoints/AccountEndpoints.cpp) ----
    using TextPairs = std::vector<std::pair<std::string, std::string>>;
    // Whole addresses; empty: derived from the configuration's service bases.
    std::string contactSupportURL;     // user service + "/contact/email"
    std::string referralLinkURL;       // user service + "/v4/addUserReferralLink"
    std::string deleteAccountURL;      // login service + "/api/auth/delete-user-account"
    std::string deactivateAccountURL;  // login service + "/api/auth/deactivate-user-account"
    // The access token last received from the token refresh.
    std::string authToken;

    void UserLogin(ELoginType _LoginType, const LoginBody& loginModel, bool isAsync,
                   std::function<void(bool, const TokenModel&)> action);
    void UserLogin(ELoginType _LoginType, const LoginBody& loginModel, std::function<void(bool, const TokenModel&)> action);
    void RegisterUser(const RegisterModel& model, bool isAsync, std::function<void(bool)> action);
    void ForgotPassword(const std::string& email, std::function<void(bool)> action);
    void UpdatePassword(const UpdatePasswordModel& model, std::function<void(bool, const std::string&)> callback);
    void GetToken();
    void GetUserDetails(std::function<void(bool, const UserDetailsResponseModel&)> action);
    // The same, telling apart a reply that came but held no readable record (unreadable true)
    // from one that never came or was refused.
    void GetUserDetails(std::function<void(bool, const UserDetailsResponseModel&, bool unreadable)> action);
    // userData: the form fields (one "attributes" field, see UserDetailsForm); the
    // file arguments are accepted and ignored.
    void AddUserDetails(const TextPairs& userData, const std::string& fileToUpload, const std::string& fileMimeType,
                        const std::string& fileFormKey, std::function<void(bool)> action);
    void UpdateUserDetails(const TextPairs& userData, const std::string& fileToUpload, const std::string& fileMimeType,
                           const std::string& fileFormKey, std::function<void(bool)> action);
    // Queues the status alert a refusal called for; empty when there is none.
    using StatusAlert = std::function<void()>;
    // For a caller that retries: a refusal's status alert is handed to it, not
    // queued, so that a streak of failed attempts shows one alert, not one each.
    void UpdateUserDetails(const TextPairs& userData, std::function<void(bool, StatusAlert)> action);
    // (success, reply, no reply): never an alert.
    void DeleteUserDetails(std::function<void(bool, const UserAccountDeleteDeactivateModel&, bool)> action);
    void DeactivateUserAccount(std::function<void(bool, const UserAccountDeleteDeactivateModel&, bool)> action);
    void UpdateLogOutDetails(bool isAsync, std::function<void(bool)> action);
    // Any readable reply counts as sent; never an alert.
    void UpdateContactTokenDetails(const std::string& userId, const std::string& userName, const std::string& nickname,
                                   int32_t level, const std::string& emailId, int32_t issueType,
                                   const std::string& number, const std::string& description,
                                   std::function<void(bool)> action);
    // The same with what the reply said: (readable, status, message); never an alert.
    void UpdateContactTokenDetails(const std::string& userId, const std::string& userName, const std::string& nickname,
                                   int32_t level, const std::string& emailId, int32_t issueType,
                                   const std::string& number, const std::string& description,
                                   std::function<void(bool, int, const std::string&)> action);
    void ClaimPromoCodeRewards(bool isAsync, const std::string& promoCode, const std::string& nickname,
                               std::function<void(bool, const std::string&)> action);
    // (success, first bonus of the first tier, that tier's price_from).
    void GetReferralSettings(std::function<void(bool, const ReferralBonus&, double)> action);
    // (success, code, no reply).
    void GetUserReferralCode(std::function<void(bool, const std::string&, bool)> action);
    void GetProfilePics(std::function<void(bool, const AvatarDataResponseModel&)> action);
    // The list, or nothing after a refusal; an unreadable reply stops the
    // loading spinner and does not call back.
    void GetAchievementsList(std::function<void(const std::optional<std::vector<AchievementCellData>>&)> action);
    void UpdateAchivementClaimDetails(int32_t count, const std::string& achivementType, std::function<void(bool)> action);
    // ---- end of account and session endpoints ----

    // ---- Social endpoints (net/endpoints/SocialEndpoints.cpp) ----
    // (success, page, the reply's timestamp, searchKey); failure: empty, "0", "".
    void GetAllUsers(const std::string& timeStamp, const std::string& limit, const std::string& searchKey,
                     std::function<void(bool, const UserCountResponseModel&, const std::string&, const std::string&)>
                         action);
    using UserListCallback =
        std::function<void(bool, const std::vector<UserDetailsResponseModel>&, int32_t, const std::string&)>;
    void GetFriendsList(bool isAsync, const std::string& pageno, const std::string& limit, const std::string& searchKey,
                        UserListCallback action);
    void GetFollowersList(bool isAsync, const std::string& pageno, const std::string& limit,
                          const std::string& searchKey, UserListCallback action);
    void GetFollowingList(bool isAsync, const std::string& pageno, const std::string& limit,
                          const std::string& searchKey, UserListCallback action);
    using UserSearchCallback = std::function<void(bool, const std::vector<UserDetailsResponseModel>&, int32_t)>;
    void SearchForUsers(const std::string& _SearchString, bool isAsync, const std::string& pageno,
                        const std::string& limit, UserSearchCallback action);
    void SearchForFriends(const std::string& _SearchString, bool isAsync, const std::string& pageno,
                          const std::string& limit, UserSearchCallback action);
    void SearchForFollowers(const std::string& _SearchString, bool isAsync, const std::string& pageno,
                            const std::string& limit, UserSearchCallback action);
    void SearchForFollowing(const std::string& _SearchString, bool isAsync, const std::string& pageno,
                            const std::string& limit, UserSearchCallback action);
    // The user's record, or nothing.
    void GetUserForId(const std::string& _UserID, bool isAsync,
                      std::function<void(const std::optional<UserDetailsResponseModel>&)> action);
    void FollowUser(const std::string& _UserID, bool isAsync, std::function<void(bool)> action);
    void UnfollowUser(const std::string& _UserID, bool isAsync, std::function<void(bool)> action);
    void BlockUser(const std::string& _UserID, bool isAsync, std::function<void(bool)> action);
    void UnBlockUser(const std::string& _UserID, bool isAsync, std::function<void(bool)> action);
    void GetBlockedUsers(const std::string& timeStamp, const std::string& limit, const std::string& pageNo,
                         std::function<void(bool, const std::vector<BlockedUserDetails>&)> action);
    // ---- end of social endpoints ----

    // ---- Home endpoints (net/endpoints/HomeEndpoints.cpp) ----
    // Whole address; empty: the inventory service base + "/v3/getModulesStatus".
    std::string modulesStatusURL;

    // A refusal still hands over the banners the reply carried.
    void GetBannersData(const std::string& type, std::function<void(bool, const std::vector<BannerDetailsModel>&)> action);
    void GetAllUnreadNotifications(bool isAsync, const std::string& userId, int32_t pageNo,
                                   std::function<void(bool, const std::vector<Notification>&)> action);
    void UpdateNotificationDetails(bool isAsync, const std::string& notificationId, const std::string& userId,
                                   std::function<void(bool)> action);
    void GetLatestInsertCards(std::function<void(bool, const std::vector<HomeInsertCardModel>&)> action);
    void GetUnlockedModules(
        std::function<void(bool, const std::vector<Modules>&, const std::vector<UnlockedModule>&)> action);
    // ---- end of home endpoints ----

    // ---- Collection endpoints (net/endpoints/CollectionEndpoints.cpp) ----
    using CardsCallback = std::function<void(bool, const std::vector<Card>&)>;
    void GetAlbums(const std::string& timeStamp, const std::string& limit,
                   std::function<void(bool, const std::vector<Album>&)> action);
    void GetAllCollectionForAlbumId(const std::string& albumId, const std::string& timeStamp, const std::string& limit,
                                    std::function<void(bool, const std::vector<Collection>&)> action);
    void GetCollectionGroupForCollectionId(const std::string& collectionParentId, const std::string& timeStamp,
                                           const std::string& limit,
                                           std::function<void(bool, const std::vector<CollectionGroup>&)> action);
    void GetTeamsForCollectionIdAndGroupId(const std::string& groupId,
                                           std::function<void(bool, const CollectionTeamData&)> action);
    void GetCardForCollectionIdAndGroupId(const std::string& collectionId, const std::string& groupId, int32_t teamId,
                                          CardsCallback action);
    // (success, the query's keyword, cards, next page).
    void GetAllUserCardMetas(const FilterBody& body, int32_t page,
                             std::function<void(bool, const std::string&, const std::vector<Card>&, bool)> action);
    // (success, cards, the query's keyword, next page).
    void GetFriendAllCards(const FilterBody& body, const std::string& friend_id, int32_t page,
                           std::function<void(bool, const std::vector<Card>&, const std::string&, bool)> action);
    // (success, copies, no reply).
    void GetUserCardIDsFromMeta(const std::string& body, const std::string& user_id, int32_t limit,
                                std::function<void(bool, const std::vector<Card>&, bool)> action);
    void BookMarkUserCard(const std::string& card_id, std::function<void(bool)> action);
    void RemoveBookmarkUserCard(const std::string& card_id, std::function<void(bool)> action);
    void GetAllBookMarkCard(const FilterBody& body, const std::string& timeStamp, const std::string& limit,
                            CardsCallback action);
    void WishlistUserCard(const std::string& card_meta_id, std::function<void(bool)> action);
    void RemoveWishlistUserCard(const std::string& _id, std::function<void(bool)> action);
    void GetAllWishlistCard(const std::string& timeStamp, const std::string& limit, CardsCallback action);
    void GetFriendAllWishlistCards(const std::string& friend_id, const std::string& timestamp, const std::string& limit,
                                   CardsCallback action);
    // The packs offered for a collection's chase card.
    void ChaseCard(const std::string& collectionId, const std::string& timeStamp, const std::string& limit,
                   std::function<void(bool, const std::vector<PackDetail>&)> action);
    // Refusals other than 401 and 426 fail without an alert.
    void GetCardBackDetail(bool isAsync, const std::string& card_meta_id,
                           std::function<void(bool, const CardBackDetail&)> action);
    void GetNeedCards(const std::string& page, const std::string& limit, const FilterBody& body, CardsCallback action);
    // Sent without any header, so also before anyone has signed in.
    void GetTeamsList(std::function<void(bool, const TeamsZipModel&)> callback);
    void GetTeamDetails(int32_t teamId, bool isAsync, std::function<void(bool, const TeamDetailsModel&)> callback);
    // Card queries; nothing is sent. is_L_N is true exactly when lockType is empty.
    static FilterBody GetFilterBody(std::vector<std::string> teamIds, const std::string& collectionIds,
                                    std::vector<std::string> groupIds, std::vector<std::string> positions,
                                    int32_t level, int32_t sortBy, int32_t sortOrder,
                                    std::vector<std::string> lockType, bool isFeatured, int32_t filter_Card_Type);
    static FilterBody GetFilterBody(int32_t level, bool isFeatured, int32_t filter_Card_Type);
    // ---- end of collection endpoints ----

    // ---- Store and rewards endpoints (net/endpoints/StoreEndpoints.cpp) ----
    // (success, the reply's status, brands); the status is 0 when the reply could not be read.
    void GetAllBrands(bool isAsync, const std::string& timeStamp, const std::string& limit,
                      std::function<void(bool, int32_t, const BrandData&)> action);
    void GetPacks(bool isAsync, const std::string& timeStamp, const std::string& brandId, const std::string& limit,
                  const std::string& isVIP, std::function<void(bool, int32_t, const std::vector<PackDetail>&)> action);
    void GetBoxList(bool isAsync, const std::string& timeStamp, const std::string& brandId, const std::string& limit,
                    const std::string& isVIP, std::function<void(bool, const std::vector<BoxData>&)> action);
    void GetStoreCoinsList(bool isAsync, std::function<void(bool, int32_t, const std::vector<CoinsBundle>&)> action);
    void GetAllStoreItems(bool isAsync, std::function<void(bool, const std::vector<PackDetail>&,
                                                           const std::vector<BoxData>&, const std::vector<CoinsBundle>&)>
                                            action);
    void GetOnboardingStoreItems(
        bool isAsync, std::function<void(bool, const std::vector<PackDetail>&, const std::vector<CoinsBundle>&)> action);
    void GetOnboardingCoinBundle(bool isAsync, std::function<void(bool, const std::vector<CoinsBundle>&)> action);
    // Without isChaseCard the packs of type 3; collectionId is then not sent.
    void GetChaseCardPacks(bool isAsync, const std::string& timeStamp, const std::string& collectionId,
                           const std::string& limit, const std::string& isVIP, bool isChaseCard,
                           std::function<void(bool, const std::vector<PackDetail>&)> action);
    void GetAllIAPItems(bool isAsync, std::function<void(bool, const std::vector<IAPBundle>&)> action);
    // body: the caller's JSON text, sent unchanged. The reply on success, and
    // on a 400 refusal (its error_object holds the stock); nothing otherwise.
    void PurchasePackWithCoins(const std::string& body,
                               std::function<void(bool, const std::optional<PackPurchaseResponse>&)> action);
    // (success, the packs the box held, the reply of a 400 refusal).
    void PurchaseBoxWithCoins(
        bool isAsync, const std::string& body,
        std::function<void(bool, const std::vector<PackDetail>&, const std::optional<BoxPurchaseResponse>&)> action);
    // (success, the raw reply text).
    void PurchaseWithIAP(bool isAsync, const std::string& body, std::function<void(bool, const std::string&)> action);
    // The same, telling a definite refusal from no usable answer; the text is the reply's when delivered.
    void PurchaseWithIAP(bool isAsync, const std::string& body,
                         std::function<void(DeliveryAnswer, const std::string&)> action);
    void UpdatePackStatusForPackId(bool isAsync, int32_t opened, const std::vector<std::string>& packIds,
                                   CardsCallback action);
    void GetUserPacks(bool isAsync, const std::string& timeStamp, const std::string& limit,
                      std::function<void(bool, const std::vector<PackDetail>&, int32_t)> action);
    // An empty list reads as an empty record (exp_at 0), still a success.
    void GetUserVIPStatus(bool isAsync, std::function<void(bool, const UserVIPResponseData&)> action);
    // (success, time left, reward, reward type).
    void GetDailyRewardsRemainingTime(
        std::function<void(bool, const RemainingHours&, int32_t, const std::string&)> action);
    // Claims the bonus with the device's time zone; (success, time left, reward).
    void UpdateDailyRewards(bool isAsync, std::function<void(bool, const RemainingHours&, int32_t)> action);
    // The same claim, also handing on the reward's type ("coins" or "xp").
    void UpdateDailyRewards(bool isAsync,
                            std::function<void(bool, const RemainingHours&, int32_t, const std::string&)> action);
    void GetLevelsInfo(bool isAsync, std::function<void(bool, const std::vector<LevelsDetail>&)> action);
    void ClaimTapJoyCurrency(bool isAsync, std::function<void(bool, const Score&)> action);
    // An offset from UTC as the daily bonus sends it: "05:30:00", "-04:00:00".
    static std::string TimeZoneText(int32_t utcOffsetMinutes);

    // Like Call, and the extractor also gets the raw reply text.
    template <ReplyRecord Reply>
    using TextReplyHandler = std::function<void(ReplyOutcome, const Reply&, const std::string&)>;
    template <ReplyRecord Reply>
    void CallWithText(const EndpointRow& row, const std::string& url, const std::string& body,
                      TextReplyHandler<Reply> handler);
    // ---- end of store and rewards endpoints ----

    // ---- Trade endpoints (net/endpoints/TradeEndpoints.cpp) ----
    // (success, trades, the sub-tab given, the reply's timestamp text). No
    // trades after a 401 or 426 and after an unreadable reply ("0"), an empty
    // list after other refusals.
    using TradesCallback = std::function<void(bool, const std::optional<std::vector<TradeResponse>>&,
                                              ETradeSubTabType, const std::string&)>;
    // Sets tradeBody's keyword, then sends it.
    void GetTradesList(ETradeCellType tradesType, int32_t timestamp, int32_t limit,
                       const std::string& keyword, FilterBody& tradeBody, ETradeSubTabType subTabType,
                       TradesCallback callback);
    // The rejected trades; subTabType is only handed back.
    void GetMyTrades(ETradeSubTabType subTabType, int32_t timestamp, int32_t limit,
                     TradesCallback callback);
    // A direct trade when friend_id is set (empty included), else an open one.
    void CreateTrade(const DirectTradeCreateModel& tradeModel, std::function<void(bool, const TradeResponse&)> callback);
    // (success, trade, the reply's timestamp text; "0" when unreadable).
    void GetTradeDetails(const std::string& tradeId, ETradeState tradeState,
                         std::function<void(bool, const TradeResponse&, const std::string&)> callback);
    void RejectTrade(const std::string& trade_id, std::function<void(bool)> callback);
    void CreateBid(const std::string& tradeId, const std::vector<Card>& proposed_cards,
                   std::function<void(bool)> callback);
    void AcceptBid(const std::string& trade_id, const std::string& bid_id, std::function<void(bool)> callback);
    void RejectBid(const std::string& trade_id, const std::string& bid_id, std::function<void(bool)> callback);
    void DeleteBid(const std::string& trade_id, const std::string& bid_id, std::function<void(bool)> callback);
    void CreateBotTrade(bool isAsync, std::function<void(bool, const TradeResponse&)> callback);
    // (success, the id of the returned trade's first bid).
    void CreateOnboardBid(const std::string& tradeId, const std::vector<Card>& proposed_cards, bool isAsync,
                          std::function<void(bool, const std::string&)> callback);
    void AcceptOnboardBid(const std::string& trade_id, const std::string& bid_id, bool isAsync,
                          std::function<void(bool)> callback);
    // ---- end of trade endpoints ----

    // ---- Contest endpoints (net/endpoints/ContestEndpoints.cpp) ----
    // The hub, games, rewards and schedule replies are also written to the
    // schedules file; the caller hears of the reply whether or not that works.
    void getMultiContestData(bool isAsync, EContestType contestType,
                             EContestSubType subContestType,
                             std::function<void(bool, EContestSubType, const std::vector<ContestData>&,
                                                double)>
                                 callback);
    void getCurrentSeasonMatches(
        bool isAsync, const std::string& seasonId,
        std::function<void(bool, const std::vector<ContestSchedule>&, const std::vector<SeasonSchedule>&, double)>
            callback);
    void getScheduledMatches(bool isAsync, std::function<void(bool, const MobileContent&, double)> callback);
    void getHomePanelSchedules(bool isAsync, std::function<void(bool, const ContestSchedule&, double)> callback);
    // The passcode, when given, travels percent-encoded.
    void ReserveContest(bool isAsyc, const std::string& seasonId, const std::string& password,
                        std::function<void(bool, const ContestReserverResponce&)> callback);
    void UnReserveContest(const std::string& seasonId, bool isAsyc,
                          std::function<void(bool, const ContestReserverResponce&)> callback);
    // A 200 counts as paid when it carries data or no message.
    void ContestPayment(const std::string& body, bool isAsyc, bool isIap, const std::string& seasonId,
                        std::function<void(bool, const ContestPaymentResponse&)> callback);
    // The same, telling a delivery and a refusal of the receipt from every other answer (a
    // 200 declining included), after which a paid entry stays to be delivered later.
    void ContestPayment(const std::string& body, bool isAsyc, bool isIap, const std::string& seasonId,
                        std::function<void(DeliveryAnswer, const ContestPaymentResponse&)> callback);
    void GetUserReward(bool isAsync, const std::string& seasonId,
                       std::function<void(bool, const UserRewardsData&)> callback);
    void createTeam(const platform::Json& model, bool isAsync, std::function<void(bool, const createTeamID&)> callback);
    // The contest is the stored "contest_id", not contest_Id; without one
    // nothing is sent and the callback reports failure.
    void getcreatedTeam(bool isAsync, const std::string& contest_Id,
                        std::function<void(bool, const ContestTeam&)> callback);
    void getAllEligibleCardsNew(const FilterBody& filterBody, bool isAsync, const std::string& player_position,
                                int32_t page, int32_t limit, const std::string& contest_id, CardsCallback callback);
    void getLeaderboadContesuserwiseponits(bool isAsync, int32_t fromRank, int32_t toRank, bool Season,
                                           const std::string& contest_ID,
                                           std::function<void(bool, const LeaderBoardData&)> callback);
    void getCardWiseWeeklyPoints(bool isAsync, int32_t fromRank, int32_t toRank, const std::string& userId,
                                 bool Season, const std::string& contest_ID,
                                 std::function<void(bool, const usersData&)> callback);
    void getCardWiseWSeasonPoints(bool isAsync, int32_t fromRank, int32_t toRank, const std::string& userId,
                                  bool Season, const std::string& contest_ID,
                                  std::function<void(bool, const usersData&)> callback);
    // ---- end of contest endpoints ----

    // ---- Card-hunt endpoints (net/endpoints/CardHuntEndpoints.cpp) ----
    // pos: latitude, longitude.
    void GetCardHunterSettings(std::function<void(bool, const CardhunterSettings&)> action);
    void GetFeaturePoints(engine::Vector2 pos,
                          std::function<void(bool, bool, const std::vector<CardHunterPoints>&)> action);
    void GetUserInstantCardVenu(engine::Vector2 pos,
                                std::function<void(bool, const std::vector<CardHunterPoints>&)> action);
    void LockCard(const std::string& VenueId, std::function<void(bool, const LockedCardResponseModel&)> action);
    // True exactly for status 200; never an alert.
    void CaptureCard(const std::string& Venue, const std::string& Card, std::function<void(bool)> action);
    // coverType 0 uses a sleeve, any other a hard cover.
    void ReduceCoversToUser(int32_t coverType, std::function<void(bool, const PackResponse&)> action);
    void GetUserCovers(std::function<void(bool, const CoversDetails&)> action);
    // The user's consumables; not the user-record request.
    void GetUserDetails(std::function<void(bool, const Combo&)> action);
    void ClaimCovers(std::function<void(bool, const ClaimCoverResponseData&)> action);
    void PurchaseCover(const std::string& Args, int32_t Quantity,
                       std::function<void(bool, const CoverPurchaseResponse&)> action);
    // Only timeStamp is sent. (success, the reply's timestamp, freeTime, the
    // cover packs); refusals report failure without an alert.
    void GetStoreForCovers(bool isAsync, const std::string& timeStamp, const std::string& brandId,
                           const std::string& limit, const std::string& isVIP,
                           std::function<void(bool, int32_t, int32_t, const std::vector<PackDetail>&)> action);
    // ---- end of card-hunt endpoints ----

    // ---- Pack-battle endpoints (net/endpoints/PackBattleEndpoints.cpp) ----
    void CreateBattle(const platform::Json& model, std::function<void(bool, const BattleCreatedInfo&)> callback);
    void FetchCardsInBattle(const std::string& battleid, std::function<void(bool, const BattleCards&)> callback);
    // A refused round is reported to the error log before its alert.
    void Exchangecards(const std::string& battleid, const std::string& body, std::function<void(bool)> callback);
    void FetchPendingBattleInfo(std::function<void(bool, const InfoBattle&)> callback);
    void BattleSummary(const std::string& battleid, std::function<void(bool, const InfoBattle&)> callback);
    void UserBattlesHistory(std::function<void(bool, const BattleHistory&)> callback);
    // (success, the reply's timestamp, packs).
    void ListingPackWarInStore(std::function<void(bool, int64_t, const std::vector<PackDetail>&)> callback);
    void ListingPackWarInInventory(const std::string& timeStamp, const std::string& limit,
                                   std::function<void(bool, const std::vector<PackDetail>&, int32_t)> callback);
    // (success, cards, the pack, the reply on success or a 400 refusal).
    void FreeBattlePack(const std::string& body,
                        std::function<void(bool, const std::vector<Card>&, const PackDetail&,
                                           const std::optional<PackPurchaseResponse>&)>
                            callback);
    void LeaderBoardBP(int32_t start, int32_t end, std::function<void(bool, const ::LeaderBoardBP&)> callback);
    void WinperLeaderBoard(int32_t start, int32_t end, std::function<void(bool, const ::LeaderBoardBP&)> callback);
    // Sends and forgets: the reply is only logged.
    void LogPackwarNetworkError(const std::string& errorMessage);
    // ---- end of pack-battle endpoints ----

    // ---- Image and file downloads (net/LaunchDownloads.cpp) ----
    using ImageCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;
    // The image stored as FilePath/FileName, downloaded and stored first when it
    // is not there; null when there is none. Run it on a host component.
    engine::Routine DownloadImage(std::string URL, std::string FilePath, std::string FileName, ImageCallback callback);
    // Downloads url into filePath/fileName, replacing it; true only for a
    // complete 2xx download. Runs on this client's object.
    void Download(const std::string& url, const std::string& filePath, const std::string& fileName,
                  std::function<void(bool)> callback);
    // jpg, jpeg, png or gif, by the text after the last ".".
    static bool IsImage(const std::string& name);
    // Reads the file on a worker; callback runs on the main thread (nothing when unreadable).
    static void LoadSprite(const std::string& path, std::function<void(std::optional<std::string>)> callback);
    static std::optional<std::string> LoadTexture(const std::string& path);
    // Time limit of launch and image downloads.
    static constexpr double kDownloadTimeoutSeconds = 120;
    // A download that moves no byte this long has stalled and fails.
    static constexpr double kDownloadStallSeconds = 15;
    // Largest picture and file (archive) bodies taken, decompressed.
    static constexpr uint64_t kMaxImageBytes = 16ull << 20;
    static constexpr uint64_t kMaxArchiveBytes = 64ull << 20;
    static inline double downloadTimeoutSeconds = kDownloadTimeoutSeconds;
    // ---- end of image and file downloads ----

    void OnDestroy() override;

private:
    void Dispatch(const EndpointRow& row, const std::string& url, const std::string& body, const std::string& query,
                  APIHandlerNativeAndroid::ResponseData response);
    // False when a text time stamp does not parse.
    static bool Anchor(APIHandler* clock, const std::string& timestamp);
    static bool Anchor(APIHandler* clock, int64_t timestamp);
    static bool Anchor(APIHandler* clock, int32_t timestamp);
    static bool Anchor(APIHandler* clock, double timestamp);
    // Queues the alert the row and status call for; false when a 426 reply
    // has no update entry.
    static bool AlertFor(const EndpointRow& row, int32_t status, const std::string& message,
                         const std::string& text);
};

template <ReplyRecord Reply>
void APIHandler::HandleReply(APIHandler* clock, const EndpointRow& row, const std::string& text,
                             const ReplyHandler<Reply>& handler) {
    ReplyOutcome outcome = ReplyOutcome::Failed;
    Reply record{};
    try {
        if (text.empty()) {
            if (row.onEmpty == ReplyFallback::Drop) return;
        } else if (!platform::ReadJson(text, record)) {
            record = Reply{};
            // A refusal whose data has another shape than the record still alerts.
            if (auto refusal = ReadRefusalEnvelope(text);
                refusal && AlertFor(row, refusal->status, refusal->message, text)) {
                outcome = ReplyOutcome::Refused;
                record.status = refusal->status;
                record.message = std::move(refusal->message);
            } else if (row.onUnreadable == ReplyFallback::Drop) {
                return;
            }
        } else {
            bool anchored = true;
            if constexpr (HasTimestamp<Reply>) {
                if (row.clock == ClockRule::Anchor || (row.clock == ClockRule::AnchorOnSuccess && record.status == 200))
                    anchored = Anchor(clock, record.timestamp);
            }
            if (!anchored) {
                record = Reply{};
                if (row.onUnreadable == ReplyFallback::Drop) return;
            } else if (record.status == 200) {
                outcome = ReplyOutcome::Success;
                if constexpr (HasData<Reply>) {
                    if (!row.dataOptional && !platform::JsonDocument::HasValue(text, "data")) {
                        outcome = ReplyOutcome::Failed;
                        record = Reply{};
                    }
                }
            } else if (!AlertFor(row, static_cast<int32_t>(record.status), record.message, text)) {
                record = Reply{};
            } else {
                outcome = ReplyOutcome::Refused;
                if (row.refusal == RefusalPayload::Empty) {
                    Reply bare{};
                    bare.status = record.status;
                    bare.message = std::move(record.message);
                    record = std::move(bare);
                }
            }
        }
    } catch (...) {
        outcome = ReplyOutcome::Failed;
        record = Reply{};
    }
    if (!handler) return;
    try {
        handler(outcome, record);
    } catch (...) {
        engine::Debug::LogError(std::string("reply handler of ") + std::string(row.name) + " threw");
    }
}

template <ReplyRecord Reply>
void APIHandler::Call(const EndpointRow& row, const std::string& url, const std::string& body,
                      ReplyHandler<Reply> handler, const std::string& query) {
    engine::Ref<APIHandler> self(this);
    Dispatch(row, url, body, query, [self, row, handler = std::move(handler)](const std::string& text) {
        HandleReply<Reply>(self.Get(), row, text, handler);
    });
}

template <ReplyRecord Reply>
void APIHandler::CallMultipart(const EndpointRow& row, const std::string& url,
                               const APIHandlerNativeAndroid::FormFields& fields, ReplyHandler<Reply> handler) {
    CallMultipartWithText<Reply>(row, url, fields,
                                 [handler = std::move(handler)](ReplyOutcome outcome, const Reply& reply,
                                                                const std::string&) {
                                     if (handler) handler(outcome, reply);
                                 });
}

template <ReplyRecord Reply>
void APIHandler::CallMultipartWithText(const EndpointRow& row, const std::string& url,
                                       const APIHandlerNativeAndroid::FormFields& fields,
                                       std::function<void(ReplyOutcome, const Reply&, const std::string&)> handler) {
    Init();
    engine::Ref<APIHandler> self(this);
    HeaderMap headers;
    if (row.headers) headers = GetHeaders(*row.headers, platform::JsonEscape::CompactObject(fields));
    auto response = [self, row, handler = std::move(handler)](const std::string& text) {
        HandleReply<Reply>(self.Get(), row, text, [&handler, &text](ReplyOutcome outcome, const Reply& reply) {
            if (handler) handler(outcome, reply, text);
        });
    };
    if (row.method == RequestMethod::MultipartPut)
        nativeAPIHandler->MultipartPut(url, fields, {}, {}, {}, headers, std::move(response));
    else
        nativeAPIHandler->MultipartPost(url, fields, {}, {}, {}, headers, std::move(response));
}

// Store and rewards endpoints: the pipeline with the raw reply text.
template <ReplyRecord Reply>
void APIHandler::CallWithText(const EndpointRow& row, const std::string& url, const std::string& body,
                              TextReplyHandler<Reply> handler) {
    engine::Ref<APIHandler> self(this);
    Dispatch(row, url, body, {}, [self, row, handler = std::move(handler)](const std::string& text) {
        HandleReply<Reply>(self.Get(), row, text, [&handler, &text](ReplyOutcome outcome, const Reply& reply) {
            if (handler) handler(outcome, reply, text);
        });
    });
}

}  // namespace API

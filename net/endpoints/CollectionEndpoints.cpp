// Collection endpoints of the backend client: the catalogue, card pages,
// bookmarks, wish lists, the card back and the teams list.

#include <utility>

#include "model/cards/Card.h"
#include "model/cards/CardBackDetail.h"
#include "model/cards/CollectionRecords.h"
#include "model/cards/FilterBody.h"
#include "model/cards/TeamDetailsModel.h"
#include "model/BaseResponse.h"
#include "net/endpoints/EndpointSupport.h"
#include "model/store/StoreRecords.h"

namespace API {
namespace {

using endpoints::Arg;
using endpoints::Config;
using endpoints::Row;

std::string Catalogue() { return Config().remoteConfigURLForStaging; }
std::string Inventory() { return Config().remoteConfigURLForPurchaseWithCoin; }

// The payload of a successful reply, or an empty one.
template <class Reply, class Payload, class Pick>
ReplyHandler<Reply> Payloaded(std::function<void(bool, const Payload&)> action, Pick pick) {
    return [action = std::move(action), pick](ReplyOutcome outcome, const Reply& reply) {
        if (!action) return;
        if (outcome == ReplyOutcome::Success) action(true, pick(reply));
        else action(false, Payload{});
    };
}

template <class Reply>
ReplyHandler<Reply> Data(std::function<void(bool, const decltype(Reply::data)&)> action) {
    return Payloaded<Reply, decltype(Reply::data)>(std::move(action), [](const Reply& r) -> const auto& { return r.data; });
}

ReplyHandler<GeneralResponse> FlagOnly(std::function<void(bool)> action) {
    return [action = std::move(action)](ReplyOutcome outcome, const GeneralResponse&) {
        if (action) action(outcome == ReplyOutcome::Success);
    };
}

}  // namespace

void APIHandler::GetAlbums(const std::string& timeStamp, const std::string& limit,
                           std::function<void(bool, const std::vector<Album>&)> action) {
    Call<AlbumResponse>(Row(Endpoint::GetAlbums), Catalogue() + RoutePath(Route::Albums) + "?t=" + Arg(timeStamp) + "&l=" + Arg(limit),
                        {}, Data<AlbumResponse>(std::move(action)));
}

void APIHandler::GetAllCollectionForAlbumId(const std::string& albumId, const std::string& timeStamp,
                                            const std::string& limit,
                                            std::function<void(bool, const std::vector<Collection>&)> action) {
    Call<CollectionResponse>(
        Row(Endpoint::GetAllCollectionForAlbumId),
        Catalogue() + RoutePath(Route::CollectionsOfAlbum, {Arg(albumId)}) + "?t=" + Arg(timeStamp) + "&l=" + Arg(limit), {},
        Data<CollectionResponse>(std::move(action)));
}

void APIHandler::GetCollectionGroupForCollectionId(
    const std::string& collectionParentId, const std::string& timeStamp, const std::string& limit,
    std::function<void(bool, const std::vector<CollectionGroup>&)> action) {
    Call<SubSubCollectionResponse>(
        Row(Endpoint::GetCollectionGroupForCollectionId),
        Catalogue() + RoutePath(Route::GroupsOfCollection, {Arg(collectionParentId)}) + "?t=" + Arg(timeStamp) + "&l=" + Arg(limit), {},
        Payloaded<SubSubCollectionResponse, std::vector<CollectionGroup>>(
            std::move(action), [](const SubSubCollectionResponse& r) -> const auto& { return r.data.groups; }));
}

void APIHandler::GetTeamsForCollectionIdAndGroupId(const std::string& groupId,
                                                   std::function<void(bool, const CollectionTeamData&)> action) {
    Call<TeamResponse>(Row(Endpoint::GetTeamsForCollectionIdAndGroupId),
                       Catalogue() + RoutePath(Route::TeamsOfGroup, {Arg(groupId)}) + "?t=&l=", {},
                       Data<TeamResponse>(std::move(action)));
}

void APIHandler::GetCardForCollectionIdAndGroupId(const std::string& collectionId, const std::string& groupId,
                                                  int32_t teamId, CardsCallback action) {
    Call<CardResponse>(Row(Endpoint::GetCardForCollectionIdAndGroupId),
                       Catalogue() + RoutePath(Route::CardsOfTeam, {Arg(collectionId), Arg(groupId), std::to_string(teamId)}) + "?t=&l=",
                       {},
                       Payloaded<CardResponse, std::vector<Card>>(
                           std::move(action), [](const CardResponse& r) -> const auto& { return r.data.cards; }));
}

void APIHandler::GetAllUserCardMetas(
    const FilterBody& body, int32_t page,
    std::function<void(bool, const std::string&, const std::vector<Card>&, bool)> action) {
    Call<UserCardMetaResponse>(
        Row(Endpoint::GetAllUserCardMetas),
        Config().remoteConfigURLForUserCardMeta + "?p=" + std::to_string(page) + "&l=60", platform::ToJson(body),
        [keyword = body.attributes.keyword, action = std::move(action)](ReplyOutcome outcome,
                                                                        const UserCardMetaResponse& reply) {
            if (!action) return;
            if (outcome == ReplyOutcome::Success) action(true, keyword, reply.data, reply.next_page);
            else action(false, std::string(), {}, false);
        });
}

void APIHandler::GetFriendAllCards(
    const FilterBody& body, const std::string& friend_id, int32_t page,
    std::function<void(bool, const std::vector<Card>&, const std::string&, bool)> action) {
    Call<UserCardMetaResponse>(
        Row(Endpoint::GetFriendAllCards),
        Config().remoteConfigURLForUserCardMeta + "?p=" + std::to_string(page) + "&l=60&u_id=" + Arg(friend_id),
        platform::ToJson(body),
        [keyword = body.attributes.keyword, action = std::move(action)](ReplyOutcome outcome,
                                                                        const UserCardMetaResponse& reply) {
            if (!action) return;
            if (outcome == ReplyOutcome::Success) action(true, reply.data, keyword, reply.next_page);
            else action(false, {}, std::string(), false);
        });
}

void APIHandler::GetUserCardIDsFromMeta(const std::string& body, const std::string& user_id, int32_t limit,
                                        std::function<void(bool, const std::vector<Card>&, bool)> action) {
    Call<UserCardMetaResponse>(
        Row(Endpoint::GetUserCardIDsFromMeta),
        Inventory() + RoutePath(Route::CardCopies) + "?p=0&u_id=" + Arg(user_id) + "&l=" + std::to_string(limit), body,
        [action = std::move(action)](ReplyOutcome outcome, const UserCardMetaResponse& reply) {
            if (!action) return;
            if (outcome == ReplyOutcome::Success) action(true, reply.data, false);
            else action(false, {}, outcome == ReplyOutcome::Failed);
        });
}

void APIHandler::BookMarkUserCard(const std::string& card_id, std::function<void(bool)> action) {
    Call<GeneralResponse>(Row(Endpoint::BookMarkUserCard), Inventory() + RoutePath(Route::Bookmark, {Arg(card_id)}), {},
                          FlagOnly(std::move(action)));
}

void APIHandler::RemoveBookmarkUserCard(const std::string& card_id, std::function<void(bool)> action) {
    Call<GeneralResponse>(Row(Endpoint::RemoveBookmarkUserCard), Inventory() + RoutePath(Route::RemoveBookmark, {Arg(card_id)}),
                          {}, FlagOnly(std::move(action)));
}

void APIHandler::GetAllBookMarkCard(const FilterBody& body, const std::string& timeStamp, const std::string& limit,
                                    CardsCallback action) {
    Call<UserCardResponse>(Row(Endpoint::GetAllBookMarkCard),
                           Inventory() + RoutePath(Route::Bookmarks) + "?p=" + Arg(timeStamp) + "&l=" + Arg(limit),
                           platform::ToJson(body), Data<UserCardResponse>(std::move(action)));
}

void APIHandler::WishlistUserCard(const std::string& card_meta_id, std::function<void(bool)> action) {
    Call<GeneralResponse>(Row(Endpoint::WishlistUserCard), Inventory() + RoutePath(Route::AddWish, {Arg(card_meta_id)}), {},
                          FlagOnly(std::move(action)));
}

void APIHandler::RemoveWishlistUserCard(const std::string& _id, std::function<void(bool)> action) {
    Call<GeneralResponse>(Row(Endpoint::RemoveWishlistUserCard), Inventory() + RoutePath(Route::RemoveWish, {Arg(_id)}), {},
                          FlagOnly(std::move(action)));
}

void APIHandler::GetAllWishlistCard(const std::string& timeStamp, const std::string& limit, CardsCallback action) {
    Call<UserCardResponse>(Row(Endpoint::GetAllWishlistCard),
                           Inventory() + RoutePath(Route::Wishlist) + "?t=" + Arg(timeStamp) + "&l=" + Arg(limit), {},
                           Data<UserCardResponse>(std::move(action)));
}

void APIHandler::GetFriendAllWishlistCards(const std::string& friend_id, const std::string& timestamp,
                                           const std::string& limit, CardsCallback action) {
    Call<UserCardResponse>(
        Row(Endpoint::GetFriendAllWishlistCards),
        Inventory() + RoutePath(Route::FriendWishes, {Arg(friend_id)}) + "?t=" + Arg(timestamp) + "&l=" + Arg(limit), {},
        Data<UserCardResponse>(std::move(action)));
}

void APIHandler::ChaseCard(const std::string& collectionId, const std::string& timeStamp, const std::string& limit,
                           std::function<void(bool, const std::vector<PackDetail>&)> action) {
    Call<PackResponse>(Row(Endpoint::ChaseCard),
                       Catalogue() + RoutePath(Route::ChasePacks, {Arg(collectionId)}) + "?t=" + Arg(timeStamp) + "&l=" + Arg(limit),
                       {}, Data<PackResponse>(std::move(action)));
}

void APIHandler::GetCardBackDetail(bool, const std::string& card_meta_id,
                                   std::function<void(bool, const CardBackDetail&)> action) {
    Call<CardBackDetailResponse>(Row(Endpoint::GetCardBackDetail),
                                 Config().remoteConfigURLForCardBack + RoutePath(Route::CardBack) + "?cardId=" +
                                     Arg(card_meta_id),
                                 {}, Data<CardBackDetailResponse>(std::move(action)));
}

void APIHandler::GetNeedCards(const std::string& page, const std::string& limit, const FilterBody& body,
                              CardsCallback action) {
    Call<FilterTradeCardResponse>(Row(Endpoint::GetNeedCards),
                                  Config().remoteConfigURLForStoreBrand + RoutePath(Route::NeededCards) + "?p=" + Arg(page) +
                                      "&l=" + Arg(limit),
                                  platform::ToJson(body), Data<FilterTradeCardResponse>(std::move(action)));
}

void APIHandler::GetTeamsList(std::function<void(bool, const TeamsZipModel&)> callback) {
    Call<TeamsZipResponseModel>(Row(Endpoint::GetTeamsList), Config().remoteConfigURLForTeamsList + RoutePath(Route::TeamsArchive), {},
                                Data<TeamsZipResponseModel>(std::move(callback)));
}

void APIHandler::GetTeamDetails(int32_t teamId, bool, std::function<void(bool, const TeamDetailsModel&)> callback) {
    Call<TeamResponseModel>(Row(Endpoint::GetTeamDetails),
                            Config().remoteConfigURLForTeamsList + RoutePath(Route::TeamDetails) + "?teamId=" + std::to_string(teamId), {},
                            Data<TeamResponseModel>(std::move(callback)));
}

FilterBody APIHandler::GetFilterBody(std::vector<std::string> teamIds, const std::string& collectionIds,
                                     std::vector<std::string> groupIds, std::vector<std::string> positions,
                                     int32_t level, int32_t sortBy, int32_t sortOrder,
                                     std::vector<std::string> lockType, bool isFeatured, int32_t filter_Card_Type) {
    FilterBody body;
    FilterBodyAttributes& a = body.attributes;
    a.teams = std::move(teamIds);
    a.collections = collectionIds;
    a.level = level;
    a.groups = std::move(groupIds);
    a.positions = std::move(positions);
    a.sortBy = sortBy;
    a.sortOrder = sortOrder;
    a.is_L_N = lockType.empty();
    a.lock_type = std::move(lockType);
    a.is_featured = isFeatured;
    a.filter_card_type = filter_Card_Type;
    return body;
}

FilterBody APIHandler::GetFilterBody(int32_t level, bool isFeatured, int32_t filter_Card_Type) {
    FilterBody body;
    body.attributes.level = level;
    body.attributes.is_featured = isFeatured;
    body.attributes.filter_card_type = filter_Card_Type;
    return body;
}

}  // namespace API

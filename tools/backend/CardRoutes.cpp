/*
 * Answers the card part of the backend's requests: the catalogue from albums down to single cards,
 * a user's own or a friend's cards, bookmarks, wish lists, the chase packs and the statistics on a
 * card's back. Register ties each handler to a method and a path, and the handlers take their
 * inputs from the path captures, the query and the body. They check those first and answer 400 or
 * 404, then build JSON from the shared CardStore in the call's state. Setting or removing a
 * bookmark or a wish changes that store, and those replies pass a final true when something really
 * changed. Handlers that use the caller's id need call.user to be set.
 */
#include "tools/backend/CardRoutes.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>

#include "model/cards/Card.h"
#include "model/cards/CardBackDetail.h"
#include "model/store/StoreRecords.h"
#include "model/cards/FilterBody.h"
#include "platform/json/JsonRecord.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/RoutePattern.h"

namespace backend {
namespace {

using platform::Json;

constexpr size_t kDefaultPage = 60;
// Also serves as the page size of lists that come whole when the query names no size: albums,
// collections and bookmarks.
constexpr size_t kMaxPage = 300;

// A query number: empty gives the fallback, anything but digits nothing.
std::optional<size_t> Count(const std::string& text, size_t fallback) {
    // Empty is a valid answer here, so callers can tell a missing number (the fallback) from a bad
    // one (nothing).
    if (text.empty()) return fallback;
    size_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "12a"; a number too large for size_t sets the
    // error. A sign or a leading space fails too, since from_chars takes neither for an unsigned
    // value.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// PagingOf gives a size of at least 1, and CopiesOfCard divides by it, so a zero must not get in
// here.
struct Paging {
    size_t page = 0;
    size_t size = kDefaultPage;
};

// p and l of the query; the page size is capped, 0 asks for the default.
std::optional<Paging> PagingOf(const BackendCall& call, const char* pageName, size_t fallbackSize) {
    auto page = Count(call.Query(pageName), 0);
    auto size = Count(call.Query("l"), fallbackSize);
    if (!page || !size) return std::nullopt;
    // With a fallback of 60, l=0 or no l gives 60, l=100 gives 100 and l=1000 gives 300. The page
    // number has no upper bound, so code that multiplies it has to guard itself.
    return Paging{*page, *size == 0 ? fallbackSize : std::min(*size, kMaxPage)};
}

BackendReply BadPaging(const BackendCall& call) { return BackendReply::Json(call, 400, "The page is not valid."); }

// The card query of the body; nothing when the body is no query or asks for a
// sort that does not exist.
std::optional<CardQuery> QueryOf(const BackendCall& call) {
    auto body = platform::FromJson<FilterBody>(call.body);
    if (!body) return std::nullopt;
    const FilterBodyAttributes& a = body->attributes;
    // The ranges are checked before the conversion, so CardQuery::From sees a sort field of 0 to
    // 3, and a sort order and a card type of 0 to 2.
    if (a.sortBy < 0 || a.sortBy > 3 || a.sortOrder < 0 || a.sortOrder > 2 || a.filter_card_type < 0 ||
        a.filter_card_type > 2)
        return std::nullopt;
    return CardQuery::From(a);
}

BackendReply BadQuery(const BackendCall& call) { return BackendReply::Json(call, 400, "The card query is not valid."); }

Json Cards(const std::vector<Card>& cards) {
    Json list = Json::array();
    for (const Card& card : cards) list.push_back(platform::ToJsonValue(card));
    return list;
}

const CardStore& Store(const BackendCall& call) { return call.state.cards; }
std::string Me(const BackendCall& call) { return call.user->Id(); }

// ---- Catalogue ----

BackendReply Albums(BackendCall& call) {
    auto size = Count(call.Query("l"), kMaxPage);
    if (!size) return BadPaging(call);
    Json list = Json::array();
    for (const CardAlbum& album : Store(call).albums) {
        // The limit is at least 1, so l=0 yields one album here rather than the default size that
        // PagingOf would give.
        if (list.size() >= std::max<size_t>(*size, 1)) break;
        list.push_back({{"_id", album.id}, {"nm", album.name}, {"c_dt", BackendState::IsoTime(album.createdAt)}});
    }
    return BackendReply::Json(call, 200, "Success", {{"data", list}});
}

BackendReply CollectionsOfAlbum(BackendCall& call) {
    const CardStore& store = Store(call);
    const std::string albumId = call.Capture(1);
    const CardAlbum* album = nullptr;
    for (const CardAlbum& a : store.albums)
        if (a.id == albumId) album = &a;
    // For "all" the album stays null, which the listing below reads as no filter; any other
    // unknown id is a 404.
    if (!album && albumId != "all") return BackendReply::Json(call, 404, "No such album.");
    auto size = Count(call.Query("l"), kMaxPage);
    if (!size) return BadPaging(call);

    // Catalogue cards per collection, and of those the ones the user holds.
    const auto owned = store.OwnedCounts(Me(call));
    // Counts distinct catalogue cards, not copies: a user with three copies of one card of a
    // ten-card collection gets (1, 10).
    std::map<std::string, std::pair<int32_t, int32_t>> counts;  // collection -> (owned, total)
    for (const CardMeta& meta : store.metas) {
        // The map makes a missing entry as (0, 0), and the names are references into it, so the
        // increments land in the map.
        auto& [have, total] = counts[meta.collectionId];
        ++total;
        if (owned.count(meta.id)) ++have;
    }
    Json list = Json::array();
    for (const CardCollection& c : store.collections) {
        if (album && c.albumId != album->id) continue;
        // Checked after the album filter, so collections of other albums don't use up the limit.
        if (list.size() >= std::max<size_t>(*size, 1)) break;
        // Stays empty when the collection's album is not in the store.
        std::string albumName;
        for (const CardAlbum& a : store.albums)
            if (a.id == c.albumId) albumName = a.name;
        // A collection without catalogue cards gets its counts from a fresh (0, 0) entry, so it is
        // listed with zeros instead of being left out.
        list.push_back({{"coll_id", c.id},
                        {"albm_id", c.albumId},
                        {"albm_nm", albumName},
                        {"nm", c.name},
                        {"ord_of_listing", c.order},
                        {"a_img", std::string(kBasePlaceholder) + "/images/cards/collections/" + c.id + ".png"},
                        {"c_dt", BackendState::IsoTime(c.createdAt)},
                        {"coll_cnt", counts[c.id].first},
                        {"coll_tot_cnt", counts[c.id].second},
                        {"theme", c.theme}});
    }
    return BackendReply::Json(call, 200, "Success", {{"data", list}});
}

BackendReply GroupsOfCollection(BackendCall& call) {
    const CardStore& store = Store(call);
    const CardCollection* collection = store.Collection(call.Capture(1));
    if (!collection) return BackendReply::Json(call, 404, "No such collection.");
    const auto owned = store.OwnedCounts(Me(call));
    std::map<std::string, std::pair<int32_t, int32_t>> counts;  // group -> (owned, total)
    for (const CardMeta& meta : store.metas) {
        // Cards of other collections are left out before counting, so the map holds just this
        // collection's groups.
        if (meta.collectionId != collection->id) continue;
        auto& [have, total] = counts[meta.groupId];
        ++total;
        if (owned.count(meta.id)) ++have;
    }
    Json groups = Json::array();
    for (const CardGroup& g : store.groups) {
        if (g.collectionId != collection->id) continue;
        // The group's total goes out under two names, cards_cnt and user_group_total_count; both
        // must come from the same count.
        groups.push_back({{"_id", g.id},
                          {"nm", g.name},
                          {"cards_cnt", counts[g.id].second},
                          {"coll_id", g.collectionId},
                          {"rwd_typ", ""},
                          {"rwd_val", ""},
                          {"status", "active"},
                          {"a_img", std::string(kBasePlaceholder) + "/images/cards/groups/" + g.id + ".png"},
                          {"c_dt", BackendState::IsoTime(g.createdAt)},
                          {"user_group_count", counts[g.id].first},
                          {"user_group_total_count", counts[g.id].second}});
    }
    return BackendReply::Json(call, 200, "Success", {{"data", {{"collections", Json::array()}, {"groups", groups}}}});
}

BackendReply TeamsOfGroup(BackendCall& call) {
    const CardStore& store = Store(call);
    const CardGroup* group = store.Group(call.Capture(1));
    if (!group) return BackendReply::Json(call, 404, "No such group.");
    const auto owned = store.OwnedCounts(Me(call));
    // Teams have no list of their own in this handler; they are gathered from the group's cards.
    // The map sorts by team id, so this vector keeps the order in which the teams first appear.
    std::vector<int32_t> order;
    std::map<int32_t, std::pair<int32_t, int32_t>> counts;  // team -> (owned, total)
    std::map<int32_t, std::string> names;
    for (const CardMeta& meta : store.metas) {
        if (meta.groupId != group->id) continue;
        // Must come before the lookup below, which creates the team's entry; after it every team
        // would look already seen and the list would stay empty.
        if (!counts.count(meta.teamId)) order.push_back(meta.teamId);
        auto& [have, total] = counts[meta.teamId];
        ++total;
        if (owned.count(meta.id)) ++have;
        // Written for each card, so the name on the team's last card is the one sent.
        names[meta.teamId] = meta.teamName;
    }
    Json teams = Json::array();
    for (int32_t team : order)
        teams.push_back({{"tmId", team},
                         {"tmNm", names[team]},
                         {"collId", group->collectionId},
                         {"grpId", group->id},
                         {"cnt", counts[team].second},
                         {"u_tm_c", counts[team].first},
                         {"rwd_typ", ""},
                         {"rwd_val", ""},
                         {"aImg", std::string(kBasePlaceholder) + "/images/logos/" + std::to_string(team) + "_logo.png"}});
    return BackendReply::Json(call, 200, "Success",
                              {{"data", {{"_id", group->id}, {"coll_id", group->collectionId}, {"teams", teams}}}});
}

BackendReply CardsOfTeam(BackendCall& call) {
    const CardStore& store = Store(call);
    const CardGroup* group = store.Group(call.Capture(2));
    // The group must belong to the collection named in the path, so a real group under the wrong
    // collection is a 404 as well.
    if (!group || group->collectionId != call.Capture(1)) return BackendReply::Json(call, 404, "No such group.");
    auto team = Count(call.Capture(3), 0);
    if (!team) return BackendReply::Json(call, 404, "No such team.");
    const auto owned = store.OwnedCounts(Me(call));
    int32_t inGroup = 0;
    std::vector<Card> cards;
    for (const CardMeta& meta : store.metas) {
        if (meta.groupId != group->id) continue;
        // Counted before the team filter: group_count is the size of the whole group, while cards
        // holds one team's. With 20 cards in the group and 4 of the team, the reply says 20 and
        // lists 4.
        ++inGroup;
        if (meta.teamId != static_cast<int32_t>(*team)) continue;
        Card card = store.CatalogueCard(meta);
        auto count = owned.find(meta.id);
        // The catalogue card is the same for everyone; ownership, count and wish are filled in
        // here for the caller.
        card.haveIt = count != owned.end();
        card.card_count = card.haveIt ? count->second : 0;
        card.wishIt = store.Wishes(Me(call), meta.id);
        cards.push_back(std::move(card));
    }
    return BackendReply::Json(call, 200, "Success", {{"data", {{"group_count", inGroup}, {"cards", Cards(cards)}}}});
}

// ---- A user's cards ----

// The user a request asks about: u_id when given, else the caller. A user
// blocked either way is not found.
const UserAccount* OwnerOf(BackendCall& call) {
    const std::string id = call.Query("u_id");
    // Returns the caller's own account object, because callers compare the pointer with call.user
    // to decide whether KeepPrivate applies.
    if (id.empty() || id == call.user->Id()) return call.user;
    // Null here and for an unknown id lead to the same 404, so the reply does not reveal a block.
    if (call.state.BlockedEitherWay(call.user->Id(), id)) return nullptr;
    return call.state.FindUser(id);
}

// What only the owner sees of their cards: which copies they bookmarked and
// which trade, bid or contest holds a copy (that one is held still shows).
void KeepPrivate(std::vector<Card>& cards) {
    for (Card& card : cards) {
        card.bookmarked = false;
        card.bookmarked_c_ids.clear();
        // The lock entries themselves stay, so a viewer still sees that a copy is held but not by
        // what.
        for (LockCardId& lock : card.locked_c_ids) lock.src_id.clear();
    }
}

// A page of cards for the body's query: pick makes it and says whether more
// follow; withNext puts that in the reply with the page's time.
using PickPage = std::function<std::vector<Card>(const CardQuery&, const Paging&, bool& more)>;
// The page is checked before the body, so a request wrong in both gets the page error, and pick
// runs just when both are valid.
BackendReply QueriedPage(BackendCall& call, size_t fallbackSize, bool withNext, const PickPage& pick) {
    auto paging = PagingOf(call, "p", fallbackSize);
    if (!paging) return BadPaging(call);
    auto query = QueryOf(call);
    if (!query) return BadQuery(call);
    bool more = false;
    // pick sets more while it builds the page, so this has to run before the reply reads the flag.
    // Without withNext the flag is dropped.
    Json cards = Cards(pick(*query, *paging, more));
    if (!withNext) return BackendReply::Json(call, 200, "Success", {{"data", cards}});
    return BackendReply::Json(call, 200, "Success", {{"ts", call.now}, {"data", cards}, {"next_page", more}});
}

BackendReply CardPage(BackendCall& call) {
    const UserAccount* owner = OwnerOf(call);
    if (!owner) return BackendReply::Json(call, 404, "No such user.");
    return QueriedPage(call, kDefaultPage, true, [&](const CardQuery& query, const Paging& paging, bool& more) {
        std::vector<Card> cards = Store(call).OwnedPage(owner->Id(), query, paging.page, paging.size, more);
        // Done after the page is picked, so the filter and sort still work on the full cards and
        // just the outgoing ones are stripped.
        if (owner != call.user) KeepPrivate(cards);
        return cards;
    });
}

BackendReply CopiesOfCard(BackendCall& call) {
    const UserAccount* owner = OwnerOf(call);
    if (!owner) return BackendReply::Json(call, 404, "No such user.");
    auto paging = PagingOf(call, "p", kDefaultPage);
    if (!paging) return BadPaging(call);
    auto body = platform::FromJson<UserCardMetaBody>(call.body);
    if (!body || body->attributes.card_meta_id.empty()) return BackendReply::Json(call, 400, "Which card's copies?");
    const CardStore& store = Store(call);
    const CardMeta* meta = store.Meta(body->attributes.card_meta_id);
    if (!meta) return BackendReply::Json(call, 404, "No such card.");
    // All copies are gathered before the page is cut, because each card sent carries the total
    // number of copies and next_page depends on it.
    std::vector<const CardCopy*> copies;
    for (const CardCopy& copy : store.CopiesOf(owner->Id()))
        if (copy.metaId == meta->id) copies.push_back(&copy);
    std::vector<Card> page;
    const size_t from = paging->page * paging->size;
    // Keeps a huge page number out: its product with the size could wrap to a small offset. With
    // 130 copies and a size of 60, pages up to 2 pass (130 / 60 = 2); page 2 starts at 120 and
    // holds 10, and page 3 is empty.
    if (paging->page <= copies.size() / paging->size)
        for (size_t i = from; i < copies.size() && i < from + paging->size; ++i) {
            Card card = store.CopyCard(*meta, *copies[i], owner->Id());
            // The total over all pages, not the number on this one.
            card.card_count = static_cast<int32_t>(copies.size());
            page.push_back(std::move(card));
        }
    if (owner != call.user) KeepPrivate(page);
    // Repeats the guard, since a wrapped offset could otherwise claim that more follow. With 130
    // copies of size 60, page 1 ends at 120 and has more; page 2 would end at 180 and has none.
    const bool more = paging->page <= copies.size() / paging->size && from + paging->size < copies.size();
    return BackendReply::Json(call, 200, "Success", {{"ts", call.now}, {"data", Cards(page)}, {"next_page", more}});
}

BackendReply Bookmark(BackendCall& call, bool marked) {
    CardCopy* copy = call.state.cards.FindCopy(Me(call), call.Capture(1));
    // Someone else's copy is as unknown here as one that does not exist.
    if (!copy) return BackendReply::Json(call, 404, "That card is not in your collection.");
    // A bookmarkedAt of 0 means not bookmarked. Asking for the state the copy already has succeeds
    // without a change, so a repeated bookmark keeps its first time.
    if ((copy->bookmarkedAt > 0) == marked)
        return BackendReply::Json(call, 200, marked ? "Bookmarked." : "Bookmark removed.");
    // At least 1, so that a bookmark set while the clock reads 0 is not taken for none.
    copy->bookmarkedAt = marked ? std::max<int64_t>(call.now, 1) : 0;
    return BackendReply::Json(call, 200, marked ? "Bookmarked." : "Bookmark removed.", Json::object(), true);
}

BackendReply BookmarkPage(BackendCall& call) {
    // The page size defaults to the maximum, and the reply does not say whether more follow.
    return QueriedPage(call, kMaxPage, false, [&](const CardQuery& query, const Paging& paging, bool& more) {
        return Store(call).BookmarkPage(Me(call), query, paging.page, paging.size, more);
    });
}

// ---- Wish lists ----

// Newest first; t is the cDt of the last card of the previous page (empty or
// "0" for the first).
BackendReply WishPage(BackendCall& call, const std::string& ownerId) {
    auto size = Count(call.Query("l"), kDefaultPage);
    if (!size) return BadPaging(call);
    std::string after = call.Query("t");
    if (after == "0") after.clear();
    const CardStore& store = Store(call);
    auto it = store.wishes.find(ownerId);
    // A copy, so sorting for the reply leaves the stored list in its own order. A user without
    // wishes gets an empty page, not an error.
    std::vector<WishEntry> entries = it == store.wishes.end() ? std::vector<WishEntry>() : it->second;
    std::stable_sort(entries.begin(), entries.end(), [](const WishEntry& a, const WishEntry& b) { return a.addedAt > b.addedAt; });
    const auto mine = store.OwnedCounts(Me(call));
    std::vector<Card> cards;
    // The same rule as PagingOf: 0 means 60 and 500 becomes 300.
    const size_t limit = std::min(*size == 0 ? kDefaultPage : *size, kMaxPage);
    for (const WishEntry& wish : entries) {
        const CardMeta* meta = store.Meta(wish.metaId);
        const std::string wished = BackendState::IsoTime(wish.addedAt);
        // The cursor is compared as text, which relies on IsoTime giving strings that sort in time
        // order. Just entries strictly before it pass, so the previous page's last card is not
        // repeated. A wish whose card has left the catalogue is skipped and takes no place on the
        // page.
        if (!meta || (!after.empty() && wished >= after)) continue;
        if (cards.size() >= limit) break;
        Card card = store.CatalogueCard(*meta);
        card.cDt = wished;
        card.wishIt = true;
        card.u_id = ownerId;
        // Marked for the one who looks: what of it they could give.
        auto count = mine.find(meta->id);
        card.haveIt = count != mine.end();
        card.card_count = card.haveIt ? count->second : 0;
        cards.push_back(std::move(card));
    }
    return BackendReply::Json(call, 200, "Success", {{"data", Cards(cards)}});
}

BackendReply AddWish(BackendCall& call) {
    CardStore& store = call.state.cards;
    const CardMeta* meta = store.Meta(call.Capture(1));
    if (!meta) return BackendReply::Json(call, 404, "No such card.");
    // Keeps a card at most once per list; a repeated wish leaves the first one's time and so its
    // place in the order.
    if (store.Wishes(Me(call), meta->id)) return BackendReply::Json(call, 200, "Already on your wish list.");
    // The lookup creates the list with a user's first wish.
    store.wishes[Me(call)].push_back({meta->id, call.now});
    return BackendReply::Json(call, 200, "Added to your wish list.", Json::object(), true);
}

BackendReply RemoveWish(BackendCall& call) {
    CardStore& store = call.state.cards;
    const std::string id = call.Capture(1);
    if (!store.Meta(id)) return BackendReply::Json(call, 404, "No such card.");
    auto it = store.wishes.find(Me(call));
    // Removing a wish that isn't there succeeds without a change. The list is looked up with find,
    // so a user without one doesn't get an empty one.
    if (it == store.wishes.end() || !store.Wishes(Me(call), id))
        return BackendReply::Json(call, 200, "Not on your wish list.");
    std::erase_if(it->second, [&](const WishEntry& w) { return w.metaId == id; });
    return BackendReply::Json(call, 200, "Removed from your wish list.", Json::object(), true);
}

BackendReply FriendWishes(BackendCall& call) {
    const UserAccount* owner = call.state.FindUser(call.Capture(1));
    // The block check is skipped for the caller's own id; an unknown user and a blocked one get
    // the same reply.
    if (!owner || (owner != call.user && call.state.BlockedEitherWay(call.user->Id(), owner->Id())))
        return BackendReply::Json(call, 404, "No such user.");
    return WishPage(call, owner->Id());
}

// ---- The store's catalogue cards ----

BackendReply CollectionCards(BackendCall& call) {
    return QueriedPage(call, kDefaultPage, false, [&](const CardQuery& query, const Paging& paging, bool& more) {
        return Store(call).CataloguePage(Me(call), query, paging.page, paging.size, more);
    });
}

// The packs a collection's chase card can come from: every other collection
// (by catalogue order) offers two, the rest none.
BackendReply ChasePacks(BackendCall& call) {
    const CardCollection* collection = Store(call).Collection(call.Capture(1));
    if (!collection) return BackendReply::Json(call, 404, "No such collection.");
    platform::Json packs = platform::Json::array();
    // Orders 0, 2 and 4 offer packs, while 1 and 3 answer with an empty list and a count of 0.
    if (collection->order % 2 == 0)
        for (int i = 1; i <= 2; ++i) {
            PackDetail pack;
            // Built from the collection's id and the position, so it is the same on each request:
            // a collection "c7" gives "chase-c7-1" with 5 cards for 500 and "chase-c7-2" with 12
            // for 1100.
            pack._id = "chase-" + collection->id + "-" + std::to_string(i);
            pack.pmId = pack._id;
            pack.nm = collection->name + (i == 1 ? " Chase Pack" : " Chase Box");
            pack.no_of_cards = i == 1 ? 5 : 12;
            pack.price = i == 1 ? 500 : 1100;
            pack.price_typ = 1;
            pack.store_order = i;
            packs.push_back(platform::ToJsonValue(pack));
        }
    // Taken before the packs are moved into the reply, where their size could no longer be relied
    // on.
    const size_t count = packs.size();
    return BackendReply::Json(call, 200, "Success", {{"data", std::move(packs)}, {"count", count}});
}

// A number from 0 to range - 1 that stays the same for a card and a use.
int64_t Seeded(const std::string& key, const char* use, int64_t range) {
    uint64_t h = 1469598103934665603ull;
    // Mixes in one byte at a time; the unsigned product wraps, which is well defined. The cast to
    // an unsigned byte gives non-ASCII text the same result whether char is signed or not. Any
    // change to this or the starting value changes the statistics of the cards.
    for (char c : key + "/" + use) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    // range must be above 0, or this divides by zero; the callers below pass at least 2.
    return static_cast<int64_t>(h % static_cast<uint64_t>(range));
}

// The statistics on a card's back, made from its catalogue card: the player's
// position, a game (over, with the next one scheduled, or played last) and the season.
BackendReply CardBack(BackendCall& call) {
    const std::string id = call.Query("cardId");
    if (id.empty()) return BackendReply::Json(call, 400, "Which card?");
    const CardMeta* meta = Store(call).Meta(id);
    if (!meta) return BackendReply::Json(call, 404, "No such card.");
    CardBackDetail d;
    // A throwaway card, there just to turn the catalogue position into the form PlayerPosition
    // gives.
    Card shape;
    shape.plyrPos = meta->position;
    d.playerPosition = shape.PlayerPosition();
    d.playerName = meta->name;
    d.teamName = meta->teamName;
    // Defenders count as keepers too, so both get clean sheets, saves and goals conceded in place
    // of goals and shots.
    const bool keeper = d.playerPosition == "GK" || d.playerPosition == "DF";
    // use goes in front of each statistic's key ("gamemp", "seasonmp"), so the game and the season
    // draw separate numbers for the same card.
    auto fill = [&](CardBackMoreInfo& info, const char* use, int64_t games) {
        std::string u = use;
        info.gamesPlayed = static_cast<double>(games);
        // Between 60 and 90 minutes a game: 20 games with a draw of 15 make 20 * 75 = 1500.
        info.minutesPlayed = static_cast<double>(games * (60 + Seeded(id, (u + "mp").c_str(), 31)));
        // The division is on whole numbers, before the cast: 20 games give at most 20 / 3 = 6, and
        // a single game gives 0.
        info.yellowCards = static_cast<double>(Seeded(id, (u + "yc").c_str(), games + 1) / 3);
        info.redCards = static_cast<double>(Seeded(id, (u + "rc").c_str(), 2));
        if (keeper) {
            info.cleanSheets = static_cast<double>(Seeded(id, (u + "cs").c_str(), games + 1));
            info.saves = static_cast<double>(Seeded(id, (u + "s").c_str(), 4 * games + 1));
            info.goalsConceded = static_cast<double>(Seeded(id, (u + "gc").c_str(), 2 * games + 1));
        } else {
            info.goals = static_cast<double>(Seeded(id, (u + "g").c_str(), games + 1));
            info.assists = static_cast<double>(Seeded(id, (u + "a").c_str(), games + 1));
            // Each figure adds to the one before, so goals never exceed shots on goal, nor those
            // the shots. In one game, 1 goal and a draw of 2 make 3 on goal, and a further draw of
            // 1 makes 4 shots.
            info.shotsOnGoal = info.goals + static_cast<double>(Seeded(id, (u + "sog").c_str(), 2 * games + 1));
            info.shots = info.shotsOnGoal + static_cast<double>(Seeded(id, (u + "sh").c_str(), games + 1));
        }
    };
    fill(d.game, "game", 1);
    // A season has 10 to 34 games.
    fill(d.season, "season", 10 + Seeded(id, "games", 25));
    const bool over = Seeded(id, "over", 2) == 0;
    d.game.gameStatus = over ? "closed" : "live";
    // One to six days before now, counted in seconds and sent in milliseconds; a draw of 2 means 3
    // days, or 259200 seconds. The draw is fixed for the card, but the time moves along with each
    // request.
    d.lastGameTime = (call.now - 86400 * (1 + Seeded(id, "last", 6))) * 1000;
    d.lastGameOpponent = "Rovers";
    // For a live game next_game keeps its default values.
    if (over) {
        d.next_game.home_team_name = meta->teamName;
        d.next_game.away_team_name = "Rovers";
        d.next_game.scheduled = (call.now + 86400 * (1 + Seeded(id, "next", 6))) * 1000;
        d.next_game.status = "scheduled";
    }
    // Copied from the season, so it has to follow the fill above.
    d.GP = d.season.gamesPlayed;
    // From 0.0 to 8.9 in steps of a tenth.
    d.averageGP = static_cast<double>(Seeded(id, "avg", 90)) / 10.0;
    return BackendReply::Json(call, 200, "Success", {{"data", platform::ToJsonValue(d)}});
}

}  // namespace

void CardRoutes::Register(BackendServer& server) {
    const ServiceConfig& c = server.config();
    auto literal = [](const std::string& path) { return BackendServer::Literal(path); };
    constexpr HeaderSet kSigned = HeaderSet::Generic;
    // Every reply record of this family has a text time stamp, or none.
    constexpr Stamp kText = Stamp::Text;

    // The handlers read their path parts by number, so the captures in a route's pattern and the
    // Capture calls must agree: CardsOfTeam expects collection, group and team in that order.
    const std::string staging = literal(c.PathOf("remoteConfigURLForStaging"));
    server.Add("GET", staging + RoutePattern(Route::Albums), kSigned, kText, Albums);
    server.Add("GET", staging + RoutePattern(Route::CollectionsOfAlbum), kSigned, kText, CollectionsOfAlbum);
    server.Add("GET", staging + RoutePattern(Route::GroupsOfCollection), kSigned, kText, GroupsOfCollection);
    server.Add("GET", staging + RoutePattern(Route::TeamsOfGroup), kSigned, kText, TeamsOfGroup);
    server.Add("GET", staging + RoutePattern(Route::CardsOfTeam), kSigned, kText, CardsOfTeam);

    // The configured path is the whole route here; the user comes from the query and the filter
    // from the body.
    server.Add("POST", literal(c.PathOf("remoteConfigURLForUserCardMeta")), kSigned, kText, CardPage);

    const std::string purchase = literal(c.PathOf("remoteConfigURLForPurchaseWithCoin"));
    server.Add("POST", purchase + RoutePattern(Route::CardCopies), kSigned, kText, CopiesOfCard);
    // Setting and removing share one handler; the method and pattern decide which flag it gets.
    server.Add("PUT", purchase + RoutePattern(Route::Bookmark), kSigned, kText,
               [](BackendCall& call) { return Bookmark(call, true); });
    server.Add("DELETE", purchase + RoutePattern(Route::RemoveBookmark), kSigned, kText,
               [](BackendCall& call) { return Bookmark(call, false); });
    server.Add("POST", purchase + RoutePattern(Route::Bookmarks), kSigned, kText, BookmarkPage);
    // The caller's own list and a friend's both end in WishPage; this one fixes the owner to the
    // caller and so needs no block check.
    server.Add("GET", purchase + RoutePattern(Route::Wishlist), kSigned, kText, [](BackendCall& call) { return WishPage(call, Me(call)); });
    server.Add("POST", purchase + RoutePattern(Route::AddWish), kSigned, kText, AddWish);
    server.Add("DELETE", purchase + RoutePattern(Route::RemoveWish), kSigned, kText, RemoveWish);
    server.Add("GET", purchase + RoutePattern(Route::FriendWishes), kSigned, kText, FriendWishes);

    server.Add("POST", literal(c.PathOf("remoteConfigURLForStoreBrand")) + RoutePattern(Route::NeededCards), kSigned, kText,
               CollectionCards);

    // Their reply records carry a whole-number time stamp.
    server.Add("GET", staging + RoutePattern(Route::ChasePacks), kSigned, Stamp::Int32, ChasePacks);
    server.Add("GET", literal(c.PathOf("remoteConfigURLForCardBack")) + RoutePattern(Route::CardBack), kSigned, Stamp::Int32,
               CardBack);
}

}  // namespace backend

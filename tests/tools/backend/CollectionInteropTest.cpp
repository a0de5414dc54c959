// The collection family through the app's own client against the running
// local backend: the catalogue walk, the card pages with every query field,
// paging to the end, copies, bookmarks, wish lists and the store's catalogue
// cards. Expected results are worked out from the backend's seeded store.

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "InteropFixture.h"
#include "model/cards/Card.h"
#include "model/cards/CollectionRecords.h"
#include "model/cards/FilterBody.h"
#include "platform/json/JsonRecord.h"
#include "tools/backend/CardStore.h"

namespace interop {
namespace {

// Runs the client's card calls against the backend and compares the answers with results computed
// from a copy of the backend's store. SetUp logs in, then takes and indexes that copy; later
// requests change the backend but not the copy, so it keeps describing the seeded state. The
// helpers wait for a callback to fill an optional, which makes each call blocking. For the card
// pages, Oracle filters the copy, Found reduces the received cards to the same map, and the two
// maps are compared.
constexpr const char* kOtherUserId = "5f1a0c0de0000000000000c1";  // WingWizard, seeded with copies

class CollectionInterop : public InteropFixture {
protected:
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // here before logging in. The store is copied inside WithState and indexed before a test looks
    // anything up in it.
    void SetUp() override {
        InteropFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(LogInAsDemo());
        server->WithState([&](backend::BackendState& state) { store = state.cards; });
        store.Index();
    }

    // One reply of a paged call. The defaults describe a failed last page, which is what a wait
    // without a reply yields.
    struct Page {
        bool ok = false;
        std::string keyword;
        std::vector<Card> cards;
        bool next = false;
    };

    // Fetches one zero-based page. Without a reply it records a failure and returns ok as false,
    // which also ends the loop in AllPages.
    Page UserPage(const FilterBody& body, int32_t page) {
        std::optional<Page> got;
        api->GetAllUserCardMetas(body, page, [&](bool ok, const std::string& keyword, const std::vector<Card>& cards, bool next) {
            got = Page{ok, keyword, cards, next};
        });
        EXPECT_TRUE(Await([&] { return got.has_value(); }));
        return got.value_or(Page{});
    }

    // Every page of the user's (or another user's) cards, in order.
    std::vector<Card> AllPages(const FilterBody& body, const std::string& friendId = {}) {
        std::vector<Card> all;
        // The cap stops a backend that keeps reporting a next page from looping forever. At 60
        // cards a page it leaves room for 6000 cards.
        for (int32_t page = 0; page < 100; ++page) {
            Page got;
            if (friendId.empty()) {
                got = UserPage(body, page);
            } else {
                std::optional<Page> reply;
                api->GetFriendAllCards(body, friendId, page,
                                       [&](bool ok, const std::vector<Card>& cards, const std::string& keyword, bool next) {
                                           // This callback passes the cards before the keyword,
                                           // the reverse of the one in UserPage, so they are put
                                           // back into the field order of Page.
                                           reply = Page{ok, keyword, cards, next};
                                       });
                EXPECT_TRUE(Await([&] { return reply.has_value(); }));
                got = reply.value_or(Page{});
            }
            EXPECT_TRUE(got.ok) << "page " << page;
            // The failure is already recorded, and the cards gathered so far are still returned.
            if (!got.ok) break;
            EXPECT_LE(got.cards.size(), 60u);
            if (got.next) {
                EXPECT_EQ(got.cards.size(), 60u) << "only the last page is short";
            }
            all.insert(all.end(), got.cards.begin(), got.cards.end());
            if (!got.next) break;
        }
        return all;
    }

    // Waits for a call that delivers a card list. The caller passes a lambda that receives the
    // completion callback as done and hands it to the API method. A refusal or a missing reply
    // counts as a test failure here, so expected refusals can't go through this helper.
    std::vector<Card> Cards(const std::function<void(API::APIHandler::CardsCallback)>& call) {
        std::optional<std::pair<bool, std::vector<Card>>> got;
        call([&](bool ok, const std::vector<Card>& cards) { got = {ok, cards}; });
        EXPECT_TRUE(Await([&] { return got.has_value(); }));
        EXPECT_TRUE(got && got->first);
        return got ? got->second : std::vector<Card>{};
    }

    // Like Cards, but for calls that report only success. A false reply is returned without
    // failing the test, which lets callers check for a refusal; only a missing reply is recorded
    // as a failure.
    bool Flag(const std::function<void(std::function<void(bool)>)>& call) {
        std::optional<bool> got;
        call([&](bool ok) { got = ok; });
        EXPECT_TRUE(Await([&] { return got.has_value(); }));
        return got.value_or(false);
    }

    // What the seed says a query finds: catalogue card -> its matching copies.
    using Expected = std::map<std::string, std::vector<std::string>>;
    // A card gets an entry only once one of its copies passes keep, so a card with no matching
    // copy is absent, just as it should be absent from the pages. The map ignores the order of
    // cards, but the copy ids are compared in the order CopiesOf gives them. Each copy's metaId
    // must exist in the store, since the result of Meta is dereferenced.
    Expected Oracle(const std::string& ownerId,
                    const std::function<bool(const backend::CardMeta&, const backend::CardCopy&)>& keep) {
        Expected expected;
        for (const backend::CardCopy& copy : store.CopiesOf(ownerId))
            if (keep(*store.Meta(copy.metaId), copy)) expected[copy.metaId].push_back(copy.id);
        return expected;
    }

    // Reduces received cards to the shape Oracle returns. A card seen twice would overwrite its
    // earlier entry and could hide in the comparison, so repeats are checked before storing.
    static Expected Found(const std::vector<Card>& cards) {
        Expected found;
        for (const Card& card : cards) {
            EXPECT_FALSE(found.count(card.cmId)) << card.cmId << " on two pages";
            EXPECT_EQ(card.CardCount(), static_cast<int32_t>(card.c_ids.size())) << card.cmId;
            found[card.cmId] = card.c_ids;
        }
        return found;
    }

    // The test's own copy of the backend's store. Requests don't alter it; code that needs the
    // state after a request has to ask the API again or use WithState.
    backend::CardStore store;
};

// ---- The catalogue ----

TEST_F(CollectionInterop, CatalogueWalksFromAlbumsToATeamsCards) {
    // Marks the log position after the login, so that ExpectAllAccepted looks at this test's
    // requests.
    const size_t from = LogSize();
    std::optional<std::vector<Album>> albums;
    // A refusal is turned into an empty list, so the wait still ends and the size check reports
    // the failure.
    api->GetAlbums("", "100", [&](bool ok, const std::vector<Album>& list) { albums = ok ? list : std::vector<Album>{}; });
    ASSERT_TRUE(Await([&] { return albums.has_value(); }));
    ASSERT_EQ(albums->size(), 3u);
    EXPECT_EQ((*albums)[0].nm, "Season 2026");

    // Both requests are sent before waiting, and the one Await below covers the two replies in
    // whichever order they arrive.
    std::optional<std::vector<Collection>> all, first;
    api->GetAllCollectionForAlbumId("all", "", "100", [&](bool ok, const std::vector<Collection>& l) { all = ok ? l : std::vector<Collection>{}; });
    api->GetAllCollectionForAlbumId((*albums)[0]._id, "", "100",
                                    [&](bool ok, const std::vector<Collection>& l) { first = ok ? l : std::vector<Collection>{}; });
    ASSERT_TRUE(Await([&] { return all.has_value() && first.has_value(); }));
    EXPECT_GE(all->size(), 10u);
    ASSERT_EQ(first->size(), 4u);
    for (const Collection& c : *first) EXPECT_EQ(c.albm_id, (*albums)[0]._id);
    // Adds up the catalogue size over the collections of all albums, while each collection's owned
    // share must stay between 0 and 1.
    int32_t catalogue = 0;
    for (const Collection& c : *all) {
        catalogue += c.coll_tot_cnt;
        EXPECT_GE(c.Percent(), 0.0f);
        EXPECT_LE(c.Percent(), 1.0f);
    }
    EXPECT_GE(catalogue, 2000);

    const Collection& collection = first->front();
    std::optional<std::vector<CollectionGroup>> groups;
    api->GetCollectionGroupForCollectionId(collection.coll_id, "", "100",
                                           [&](bool ok, const std::vector<CollectionGroup>& l) { groups = ok ? l : std::vector<CollectionGroup>{}; });
    ASSERT_TRUE(Await([&] { return groups.has_value(); }));
    ASSERT_EQ(groups->size(), 4u);
    // The counts are checked level by level: the groups must add up to the collection's owned and
    // total numbers, and further down the teams to the group's total and the cards to the team's.
    int32_t owned = 0, total = 0;
    for (const CollectionGroup& g : *groups) {
        owned += g.user_group_count;
        total += g.user_group_total_count;
    }
    EXPECT_EQ(owned, collection.coll_cnt);
    EXPECT_EQ(total, collection.coll_tot_cnt);

    const CollectionGroup& group = groups->front();
    std::optional<CollectionTeamData> teams;
    api->GetTeamsForCollectionIdAndGroupId(group._id, [&](bool ok, const CollectionTeamData& d) { teams = ok ? d : CollectionTeamData{}; });
    ASSERT_TRUE(Await([&] { return teams.has_value(); }));
    EXPECT_EQ(teams->_id, group._id);
    EXPECT_EQ(teams->coll_id, collection.coll_id);
    ASSERT_FALSE(teams->teams.empty());
    int32_t teamTotal = 0;
    for (const CollectionTeam& t : teams->teams) teamTotal += t.cnt;
    EXPECT_EQ(teamTotal, group.user_group_total_count);

    const CollectionTeam& team = teams->teams.front();
    // The number of cards must equal the team's cnt, so the list covers the whole team, including
    // cards the user doesn't own.
    const std::vector<Card> cards =
            Cards([&](auto done) { api->GetCardForCollectionIdAndGroupId(collection.coll_id, group._id, team.tmId, done); });
    ASSERT_EQ(static_cast<int32_t>(cards.size()), team.cnt);
    int32_t have = 0;
    for (const Card& card : cards) {
        EXPECT_EQ(card.tmId, team.tmId);
        EXPECT_EQ(card.grpId, group._id);
        EXPECT_EQ(card.colId, collection.coll_id);
        EXPECT_NE(card.thmb_img.find("/images/cards/"), std::string::npos);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(card.thmb_img.rfind("http://127.0.0.1:", 0), 0u) << "the backend's own origin";
        // Ownership is looked up in the seeded store rather than taken from the reply, so the sum
        // in have is an independent check of the team's owned count.
        EXPECT_EQ(card.haveIt, !store.CopiesOf(kDemoUserId).empty() && store.OwnedCounts(kDemoUserId).count(card.cmId) > 0);
        have += card.haveIt ? 1 : 0;
    }
    EXPECT_EQ(have, team.u_tm_c);
    ExpectAllAccepted(from);
}

TEST_F(CollectionInterop, AnUnknownAlbumOrCollectionIsRefused) {
    std::optional<bool> album, collection;
    // The callbacks store ok itself, because a refusal must still reach the caller instead of
    // leaving it waiting.
    api->GetAllCollectionForAlbumId("no-such-album", "", "100", [&](bool ok, const std::vector<Collection>&) { album = ok; });
    api->GetCollectionGroupForCollectionId("no-such", "", "100", [&](bool ok, const std::vector<CollectionGroup>&) { collection = ok; });
    ASSERT_TRUE(Await([&] { return album.has_value() && collection.has_value(); }));
    EXPECT_FALSE(*album);
    EXPECT_FALSE(*collection);
    EXPECT_EQ(alerts.size(), 2u) << "each refusal is alerted";
}

// ---- The user's card pages ----

TEST_F(CollectionInterop, EveryQueryFieldAloneAndCombinedFindsWhatTheSeedHolds) {
    using Meta = backend::CardMeta;
    using Copy = backend::CardCopy;
    // A team and a collection the demo user owns cards of, taken from the seed.
    const Copy& some = store.CopiesOf(kDemoUserId).front();
    // Filter values come from a card the user really owns, so filtering on its team, collection or
    // group alone finds at least one copy. otherGroup needs the store to hold six groups or more.
    const Meta& sample = *store.Meta(some.metaId);
    const std::string team = std::to_string(sample.teamId);
    const std::string otherGroup = store.groups[5].id;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which bytes of non-ASCII names can be.
    auto upper = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return text;
    };
    // Matches a keyword as a case-insensitive substring of the full name. The plain name is used
    // when either the first or the last name is missing; otherwise the two are joined by a space,
    // so a keyword may also span both.
    auto named = [&](const Meta& m, const std::string& part) {
        const std::string full = m.firstName.empty() || m.lastName.empty() ? m.name : m.firstName + " " + m.lastName;
        return upper(full).find(upper(part)) != std::string::npos;
    };

    // One query: fill sets its fields in a fresh body, and keep states the same condition as a
    // predicate over the seeded store.
    struct Case {
        const char* name;
        std::function<void(FilterBodyAttributes&)> fill;
        std::function<bool(const Meta&, const Copy&)> keep;
    };
    // Values within one field are alternatives, while different fields must all hold. The keyword
    // row starts with blanks, which must not count. A team id that is no number finds nothing
    // instead of being ignored. For locks, is_L_N true adds free copies to the listed kinds, and
    // false leaves just those kinds; with no kind listed, false filters nothing.
    const std::vector<Case> cases = {
            {"no filter", [](FilterBodyAttributes&) {}, [](const Meta&, const Copy&) { return true; }},
            {"keyword in any case", [](FilterBodyAttributes& a) { a.keyword = "  sToNe"; },
             [&](const Meta& m, const Copy&) { return named(m, "stone"); }},
            {"teams", [&](FilterBodyAttributes& a) { a.teams = {team, "104"}; },
             [&](const Meta& m, const Copy&) { return std::to_string(m.teamId) == team || m.teamId == 104; }},
            {"a team id that is no number", [](FilterBodyAttributes& a) { a.teams = {"abc"}; },
             [](const Meta&, const Copy&) { return false; }},
            {"collection", [&](FilterBodyAttributes& a) { a.collections = sample.collectionId; },
             [&](const Meta& m, const Copy&) { return m.collectionId == sample.collectionId; }},
            {"groups", [&](FilterBodyAttributes& a) { a.groups = {sample.groupId, otherGroup}; },
             [&](const Meta& m, const Copy&) { return m.groupId == sample.groupId || m.groupId == otherGroup; }},
            {"positions", [](FilterBodyAttributes& a) { a.positions = {"goalkeeper", "defender"}; },
             [](const Meta& m, const Copy&) { return m.position == "goalkeeper" || m.position == "defender"; }},
            {"trade lock row: bid and trade", [](FilterBodyAttributes& a) { a.lock_type = {"bid", "trade"}; a.is_L_N = false; },
             [](const Meta&, const Copy& c) { return c.lockKind == "bid" || c.lockKind == "trade"; }},
            {"contest locks and free copies", [](FilterBodyAttributes& a) { a.lock_type = {"contest"}; a.is_L_N = true; },
             [](const Meta&, const Copy& c) { return c.lockKind.empty() || c.lockKind == "contest"; }},
            {"no lock kind with is_L_N false", [](FilterBodyAttributes& a) { a.is_L_N = false; },
             [](const Meta&, const Copy&) { return true; }},
            {"card hunt source", [](FilterBodyAttributes& a) { a.src_typ = "card_hunter"; },
             [](const Meta&, const Copy& c) { return c.source == "card_hunter"; }},
            {"teams, positions and keyword",
             [&](FilterBodyAttributes& a) { a.teams = {team}; a.positions = {sample.position}; a.keyword = sample.firstName; },
             [&](const Meta& m, const Copy&) {
                 // All three conditions must hold for the same card, so a backend that joined the
                 // fields by "or" would return too many.
                 return std::to_string(m.teamId) == team && m.position == sample.position && named(m, sample.firstName);
             }},
            {"collection, group and locks",
             [&](FilterBodyAttributes& a) { a.collections = sample.collectionId; a.groups = {sample.groupId}; a.lock_type = {"trade"}; a.is_L_N = false; },
             [&](const Meta& m, const Copy& c) { return m.groupId == sample.groupId && m.collectionId == sample.collectionId && c.lockKind == "trade"; }},
            {"card hunt source and positions",
             [](FilterBodyAttributes& a) { a.src_typ = "card_hunter"; a.positions = {"forward"}; },
             [](const Meta& m, const Copy& c) { return c.source == "card_hunter" && m.position == "forward"; }},
    };
    const size_t from = LogSize();
    for (const Case& test : cases) {
        // Adds the case name to failures, including those raised inside AllPages and Found.
        SCOPED_TRACE(test.name);
        // A new body per case keeps one case's fields from leaking into the next.
        FilterBody body;
        test.fill(body.attributes);
        const Expected expected = Oracle(kDemoUserId, test.keep);
        const std::vector<Card> cards = AllPages(body);
        EXPECT_EQ(Found(cards), expected);
        // A card's locked copies must be among the copies listed for it, so a filter that drops a
        // copy has to drop its lock entry as well.
        for (const Card& card : cards) {
            EXPECT_TRUE(card.haveIt);
            EXPECT_EQ(card.u_id, kDemoUserId);
            for (const LockCardId& lock : card.locked_c_ids)
                EXPECT_NE(std::find(card.c_ids.begin(), card.c_ids.end(), lock.c_id), card.c_ids.end());
        }
    }
    // The seed makes each non-trivial case find something, so the table checks filters, not empty lists.
    EXPECT_FALSE(Oracle(kDemoUserId, [](const Meta&, const Copy& c) { return c.lockKind == "contest"; }).empty());
    EXPECT_FALSE(Oracle(kDemoUserId, [](const Meta&, const Copy& c) { return c.lockKind == "bid"; }).empty());
    EXPECT_FALSE(Oracle(kDemoUserId, [](const Meta&, const Copy& c) { return c.source == "card_hunter"; }).empty());
    ExpectAllAccepted(from);
}

// AllPages joins the pages before neighbours are compared, so the order must also hold across page
// borders, not just within a page.
TEST_F(CollectionInterop, SortsOrderEveryPage) {
    struct Case {
        const char* name;
        int32_t sortBy;
        int32_t sortOrder;
        // Sorted rows accept equal neighbours, because the order of ties isn't fixed. The unsorted
        // row is strict, since a card id may appear only once.
        std::function<bool(const Card&, const Card&)> inOrder;  // a may come before b
    };
    // The meaning of sortOrder depends on the field: 1 is ascending for the power ranking but
    // newest first for the date. Dates are compared as text, so their text order has to match
    // their time order. The inserts row fails only when a card with typ 0 stands before one with
    // another typ.
    const std::vector<Case> cases = {
            {"power ranking ascending", 1, 1, [](const Card& a, const Card& b) { return a.powRank <= b.powRank; }},
            {"power ranking descending", 1, 2, [](const Card& a, const Card& b) { return a.powRank >= b.powRank; }},
            {"multiplier descending", 2, 2, [](const Card& a, const Card& b) { return a.mulplr >= b.mulplr; }},
            {"newest first", 0, 1, [](const Card& a, const Card& b) { return a.cDt >= b.cDt; }},
            {"oldest first", 0, 2, [](const Card& a, const Card& b) { return a.cDt <= b.cDt; }},
            {"inserts first", 3, 1, [](const Card& a, const Card& b) { return a.typ != 0 || b.typ == 0; }},
            {"unsorted keeps the catalogue order", 1, 0, [](const Card& a, const Card& b) { return a.cmId < b.cmId; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FilterBody body;
        body.attributes.sortBy = test.sortBy;
        body.attributes.sortOrder = test.sortOrder;
        const std::vector<Card> cards = AllPages(body);
        // With 60 cards or fewer there would be no page border to check.
        ASSERT_GT(cards.size(), 60u) << "more than a page";
        for (size_t i = 1; i < cards.size(); ++i) EXPECT_TRUE(test.inOrder(cards[i - 1], cards[i])) << "at " << i;
    }
}

TEST_F(CollectionInterop, PagesRunToTheEndAndHandBackTheirKeyword) {
    FilterBody body;
    body.attributes.keyword = "a";
    // The keyword has to match more than 60 cards, or the first page would have no next one.
    const Page first = UserPage(body, 0);
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.keyword, "a");
    EXPECT_TRUE(first.next);

    const std::vector<Card> all = AllPages(FilterBody{});
    // Pages list one entry per catalogue card, not per copy, so the total is the number of
    // different cards owned.
    EXPECT_EQ(all.size(), store.OwnedCounts(kDemoUserId).size());
    // Pages count from zero, hence the minus one: 120 cards give 119 / 60 = 1, the second page,
    // where 120 / 60 = 2 would already lie past the end.
    const int32_t lastPage = static_cast<int32_t>((all.size() - 1) / 60);
    // A page past the end is a successful, empty reply and not an error, so a client that asks
    // once too often simply stops.
    const Page beyond = UserPage(FilterBody{}, lastPage + 1);
    EXPECT_TRUE(beyond.ok);
    EXPECT_TRUE(beyond.cards.empty());
    EXPECT_FALSE(beyond.next);
}

// Passing an id makes AllPages use GetFriendAllCards. The owner in u_id must be that user and not
// the one who is logged in.
TEST_F(CollectionInterop, AnotherUsersCardsAreTheirs) {
    const std::vector<Card> cards = AllPages(FilterBody{}, kOtherUserId);
    EXPECT_EQ(Found(cards), Oracle(kOtherUserId, [](const backend::CardMeta&, const backend::CardCopy&) { return true; }));
    for (const Card& card : cards) EXPECT_EQ(card.u_id, kOtherUserId);
}

// ---- Copies, bookmarks, wishes ----

TEST_F(CollectionInterop, CopiesOfOneCardAreListedOnePerCopy) {
    // A catalogue card the demo user holds more than once.
    std::string meta;
    // Picks the smallest id among the cards held more than once, so the choice doesn't depend on
    // the order in which OwnedCounts is walked.
    size_t held = 0;
    for (const auto& [id, count] : store.OwnedCounts(kDemoUserId))
        if (count > 1 && (meta.empty() || id < meta)) meta = id, held = static_cast<size_t>(count);
    ASSERT_FALSE(meta.empty());
    UserCardMetaBody body;
    body.attributes.card_meta_id = meta;
    // Fetches at most limit copies of the chosen card, sending the body as JSON text. The callback
    // also reports a timeout, which must not occur here.
    auto copies = [&](int32_t limit) {
        std::optional<std::vector<Card>> got;
        api->GetUserCardIDsFromMeta(platform::ToJson(body), kDemoUserId, limit, [&](bool ok, const std::vector<Card>& cards, bool timeout) {
            EXPECT_TRUE(ok);
            EXPECT_FALSE(timeout);
            got = cards;
        });
        EXPECT_TRUE(Await([&] { return got.has_value(); }));
        return got.value_or(std::vector<Card>{});
    };
    // The limit equals the number held, so the whole set fits into one reply.
    const std::vector<Card> all = copies(static_cast<int32_t>(held));
    ASSERT_EQ(all.size(), held);
    std::set<std::string> ids;
    for (const Card& copy : all) {
        EXPECT_EQ(copy.cmId, meta);
        // Each entry is a single copy, yet its card_count carries the total held: with three
        // copies, all three entries say 3.
        EXPECT_EQ(copy.card_count, static_cast<int32_t>(held));
        EXPECT_GT(copy.sNo, 0);
        EXPECT_FALSE(copy.cDt.empty());
        ids.insert(copy.c_id);
    }
    // The set drops repeated ids, so equal sizes prove that every entry is a different copy.
    EXPECT_EQ(ids.size(), held);
    EXPECT_EQ(copies(1).size(), 1u);
}

TEST_F(CollectionInterop, BookmarkingMarksOnlyTheCallersOwnCopy) {
    // Asks the backend again on each use, so it shows the current bookmarks. The seeded ones must
    // fit within the limit of 300 for the counts to match.
    auto bookmarks = [&] { return Cards([&](auto done) { api->GetAllBookMarkCard(FilterBody{}, "0", "300", done); }); };
    const std::vector<Card> before = bookmarks();
    size_t seeded = 0;
    for (const backend::CardCopy& copy : store.CopiesOf(kDemoUserId)) seeded += copy.bookmarkedAt > 0 ? 1 : 0;
    ASSERT_EQ(before.size(), seeded);
    for (const Card& card : before) EXPECT_TRUE(card.bookmarked);

    // Takes the first copy the seed leaves without a bookmark, so that marking it must lengthen
    // the list by one.
    const backend::CardCopy* free = nullptr;
    for (const backend::CardCopy& copy : store.CopiesOf(kDemoUserId))
        if (copy.bookmarkedAt == 0 && !free) free = &copy;
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(Flag([&](auto done) { api->BookMarkUserCard(free->id, done); }));
    EXPECT_TRUE(Flag([&](auto done) { api->BookMarkUserCard(free->id, done); })) << "a retry is answered the same";
    std::vector<Card> after = bookmarks();
    // Two requests were sent for the same copy, but only one entry may be added.
    ASSERT_EQ(after.size(), seeded + 1);
    EXPECT_TRUE(std::any_of(after.begin(), after.end(), [&](const Card& card) { return card.c_id == free->id; }));
    FilterBody unsorted;
    // Without a requested sort the list keeps its own order, which is what the next check is
    // about.
    unsorted.attributes.sortOrder = 0;
    after = Cards([&](auto done) { api->GetAllBookMarkCard(unsorted, "0", "300", done); });
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().c_id, free->id) << "unsorted, the newest bookmark comes first";

    EXPECT_TRUE(Flag([&](auto done) { api->RemoveBookmarkUserCard(free->id, done); }));
    EXPECT_EQ(bookmarks().size(), seeded);

    // Someone else's copy.
    const std::string theirs = store.CopiesOf(kOtherUserId).front().id;
    // Clears earlier alerts so that the count below belongs to this refusal alone.
    alerts.clear();
    EXPECT_FALSE(Flag([&](auto done) { api->BookMarkUserCard(theirs, done); }));
    EXPECT_EQ(alerts.size(), 1u);
    bool marked = true;
    // Reads the backend's live store, because the test's copy could not show a change. The copy
    // then supplies the value from before the request.
    server->WithState([&](backend::BackendState& state) {
        marked = state.cards.FindCopy(kOtherUserId, theirs)->bookmarkedAt > 0;
    });
    EXPECT_EQ(marked, store.CopiesOf(kOtherUserId).front().bookmarkedAt > 0) << "left as it was";
}

TEST_F(CollectionInterop, WishListsAddRemoveAndPageByTheirCursor) {
    auto mine = [&] { return Cards([&](auto done) { api->GetAllWishlistCard("", "150", done); }); };
    const std::vector<Card> before = mine();
    ASSERT_EQ(before.size(), store.wishes[kDemoUserId].size());
    for (const Card& card : before) EXPECT_TRUE(card.wishIt);

    // The last catalogue card must not be on the seeded wish list, or adding it would not lengthen
    // the list.
    const std::string wanted = store.metas.back().id;
    EXPECT_TRUE(Flag([&](auto done) { api->WishlistUserCard(wanted, done); }));
    EXPECT_TRUE(Flag([&](auto done) { api->WishlistUserCard(wanted, done); })) << "a retry adds nothing";
    std::vector<Card> after = mine();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.front().cmId, wanted);
    EXPECT_EQ(after.front()._id, wanted) << "removable by _id too";
    // Removal goes by the _id from the reply, and the count afterwards shows that it took the
    // added card off again.
    EXPECT_TRUE(Flag([&](auto done) { api->RemoveWishlistUserCard(after.front()._id, done); }));
    EXPECT_EQ(mine().size(), before.size());

    // Another user's list, page by page on the cDt of each page's last card.
    const size_t theirs = store.wishes[kOtherUserId].size();
    // At least six wishes fill the first page of six, so a second request with a cursor is certain
    // to happen.
    ASSERT_GT(theirs, 5u);
    std::vector<std::string> seen;
    // An empty cursor asks for the start of the list.
    std::string cursor;
    // Ten pages of six leave room for 60 wishes and keep a cursor that doesn't advance from
    // looping forever.
    for (int page = 0; page < 10; ++page) {
        const std::vector<Card> cards = Cards([&](auto done) { api->GetFriendAllWishlistCards(kOtherUserId, cursor, "6", done); });
        for (const Card& card : cards) seen.push_back(card.cmId);
        // A short page is the last one. If the total is a multiple of six, one more request
        // returns an empty page and ends the loop. The check must come before the cursor is read,
        // since back() is undefined on an empty list.
        if (cards.size() < 6) break;
        cursor = cards.back().cDt;
    }
    // Both checks are needed: one card left out and another repeated would still give the right
    // total, but not the right number of different ids.
    EXPECT_EQ(seen.size(), theirs);
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), theirs) << "no card twice";
}

TEST_F(CollectionInterop, TheStoresCollectionCardsFollowTheQuery) {
    const backend::CardCollection& collection = store.collections.front();
    FilterBody body;
    body.attributes.collections = collection.id;
    body.attributes.filter_card_type = 2;  // not yet owned
    const std::vector<Card> needed = Cards([&](auto done) { api->GetNeedCards("0", "300", body, done); });
    ASSERT_FALSE(needed.empty());
    const auto owned = store.OwnedCounts(kDemoUserId);
    // Counts the collection's cards that the user holds no copy of. The reply is limited to 300,
    // so a larger count is cut to that before comparing.
    size_t expected = 0;
    for (const backend::CardMeta& meta : store.metas)
        if (meta.collectionId == collection.id && !owned.count(meta.id)) ++expected;
    EXPECT_EQ(needed.size(), std::min<size_t>(expected, 300));
    for (const Card& card : needed) {
        EXPECT_EQ(card.colId, collection.id);
        EXPECT_FALSE(card.haveIt);
    }
    // The same query with the other filter value must return owned cards, which shows that the
    // field selects and isn't ignored.
    body.attributes.filter_card_type = 1;
    for (const Card& card : Cards([&](auto done) { api->GetNeedCards("0", "60", body, done); })) EXPECT_TRUE(card.haveIt);
}

}  // namespace
}  // namespace interop

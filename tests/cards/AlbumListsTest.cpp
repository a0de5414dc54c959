// The album's list rules apart from their screens: the collection order, the
// progress texts, name searches, the team tabs and the page trigger.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cards/AlbumLists.h"
#include "cards/CollectionStatusViews.h"

namespace {

// The id comes from the name, so Named("winter", 2) carries "id-winter". The order argument is the
// first sort key and the name breaks ties.
Collection Named(const std::string& name, int32_t order) {
    Collection c;
    c.nm = name;
    c.coll_id = "id-" + name;
    c.ord_of_listing = order;
    return c;
}

Card Meta(const std::string& cmId, const std::string& first = "", const std::string& last = "") {
    Card c;
    c.cmId = cmId;
    c.nm = cmId;
    c.player_first_name = first;
    c.player_last_name = last;
    return c;
}

// "spring" leads by its order 1 although its name sorts after both autumns. The other three share
// order 2, so their names decide, with "Autumn" ahead of "autumn".
TEST(AlbumLists, CollectionsByListingThenName) {
    std::vector<Collection> list = {Named("winter", 2), Named("Autumn", 2), Named("spring", 1), Named("autumn", 2)};
    albumlists::SortCollections(list);
    std::vector<std::string> names;
    for (const auto& c : list) names.push_back(c.nm);
    EXPECT_EQ(names, (std::vector<std::string>{"spring", "Autumn", "autumn", "winter"}));
}

TEST(AlbumLists, PseudoCollectionsLeadWithTheirIcons) {
    auto pseudo = albumlists::PseudoCollections();
    ASSERT_EQ(pseudo.size(), 3u);
    // Index i ties a name to its icon and to its place in the result, so the two arrays must stay
    // in step. The name doubles as the collection id.
    const char* names[] = {"bookMark", "wishList", "allCards"};
    const char* icons[] = {"Images/Collection/o90", "Images/Collection/o91", "Images/Collection/o92"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pseudo[i].nm, names[i]);
        EXPECT_EQ(pseudo[i].coll_id, names[i]);
        EXPECT_EQ(pseudo[i].a_img, icons[i]);
        EXPECT_EQ(pseudo[i].albm_nm, "NA");
    }
}

// Pins the rounding and the limits. 1 of 300 is 0.33 percent and still reads "1%", so a first card
// is visible as progress. A total of 0 prints as 1 in the count text but gives 0% and an empty
// fill. 12 of 10 reads "120%" with a fill of 1.2, and just the clamped text stops at "100%".
TEST(AlbumLists, ProgressTexts) {
    struct Case {
        int32_t owned, total;
        const char* percent;
        const char* afterToggle;
        const char* count;
        float fill;
    };
    const Case cases[] = {
        {1, 300, "1%", "1%", "1/300", 1.0f / 300},  {0, 300, "0%", "0%", "0/300", 0},
        {0, 0, "0%", "0%", "0/1", 0},               {12, 10, "120%", "100%", "12/10", 1.2f},
        {3, 0, "0%", "0%", "3/1", 0},               {150, 300, "50%", "50%", "150/300", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.owned) + " of " + std::to_string(c.total));
        auto p = albumlists::ProgressOf(c.owned, c.total);
        EXPECT_EQ(p.percent, c.percent);
        EXPECT_EQ(p.percentClamped, c.afterToggle);
        EXPECT_EQ(p.count, c.count);
        EXPECT_FLOAT_EQ(p.fill, c.fill);
    }
}

// The share rounds a small part up as well: 1 of 120 is 0.83 percent and gives 1. A total of 0
// gives 0 percent rather than a division by zero.
TEST(AlbumLists, StatusRowShares) {
    struct Case {
        int32_t owned, total, percent;
    };
    for (const Case& c : {Case{0, 120, 0}, Case{1, 120, 1}, Case{120, 120, 100}, Case{7, 0, 0}}) {
        StatusShare s = StatusShareOf(c.owned, c.total);
        EXPECT_EQ(s.percent, c.percent) << c.owned << "/" << c.total;
        // An upper bound, not an exact value: the fill may not pass 1, and may not pass 0 when
        // there is no total.
        EXPECT_LE(s.fill, c.total > 0 ? 1.0f : 0.0f);
    }
}

TEST(AlbumLists, NameSearch) {
    // Search takes the text to match through this callback, so the same rule can serve other
    // element types.
    auto name = [](const Collection& c) { return c.nm; };
    std::vector<Collection> list = albumlists::PseudoCollections();
    list.push_back(Named("Wishbone Stars", 1));
    // Case is ignored and any part of the name can match: "WiSh" finds "wishList" and "Wishbone
    // Stars", in list order.
    auto found = albumlists::Search(list, "WiSh", name);
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 2u);
    EXPECT_EQ((*found)[0].nm, "wishList");
    EXPECT_EQ(albumlists::Search(list, "   ", name), std::nullopt) << "blanks are no search";
    // Leading blanks are dropped before matching, so "  all" finds just "allCards". An untrimmed
    // needle would find nothing.
    auto trimmed = albumlists::Search(list, "  all", name);
    ASSERT_TRUE(trimmed.has_value());
    EXPECT_EQ(trimmed->size(), 1u);
    auto none = albumlists::Search(list, "zz", name);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty()) << "a search finding nothing is an empty result, not the whole list";
}

// The ten catalogue cards m0 to m9 meet three owned ones, m2, m5 and m7. HAVE gets those three and
// NEED gets the other seven, both marked from the same merge.
TEST(AlbumLists, TeamTabsFromTenCataloguedAndThreeOwned) {
    std::vector<Card> catalogue;
    for (int i = 0; i < 10; ++i) catalogue.push_back(Meta("m" + std::to_string(i)));
    std::vector<Card> mine;
    for (int i : {2, 5, 7}) {
        Card own = Meta("m" + std::to_string(i));
        own.c_id = "c" + std::to_string(i);
        own.card_count = i == 5 ? 3 : 1;
        if (i == 5) {
            own.c_ids = {"c5", "c5b", "c5c"};
            own.bookmarked_c_ids = {"c5b"};
            // The lock sits on one copy and the card's own lock fields stay unset, so the "trade"
            // read from LockedUnder below has to come from this list.
            own.locked_c_ids = {LockCardId{"c5c", "trade", "t1"}};
            own.u_id = "me";
        }
        mine.push_back(own);
    }
    Card wished = Meta("m8");
    // "elsewhere" is wished but not in the catalogue. ALL must stay at ten cards, so a wish marks
    // a card and does not add one.
    auto tabs = albumlists::MergeTeamCards(catalogue, mine, {wished, Meta("elsewhere")});
    ASSERT_EQ(tabs.all.size(), 10u);
    ASSERT_EQ(tabs.have.size(), 3u);
    ASSERT_EQ(tabs.need.size(), 7u);
    int owned = 0;
    for (const Card& c : tabs.all) owned += c.haveIt;
    EXPECT_EQ(owned, 3);
    for (const Card& c : tabs.have) EXPECT_TRUE(c.haveIt);
    for (const Card& c : tabs.need) EXPECT_FALSE(c.haveIt);
    EXPECT_TRUE(tabs.all[8].wishIt);
    // NEED keeps the catalogue order without m2, m5 and m7: m0, m1, m3, m4, m6, m8, m9. Index 5 is
    // therefore m8.
    EXPECT_EQ(tabs.need[5].cmId, "m8");
    EXPECT_TRUE(tabs.need[5].wishIt) << "NEED holds the wished card with its mark";
    // The multi-copy card in ALL can open its copies like the one in HAVE.
    const Card& multi = tabs.all[5];
    EXPECT_EQ(multi.c_id, "c5");
    EXPECT_EQ(multi.CardCount(), 3);
    EXPECT_EQ(multi.c_ids, (std::vector<std::string>{"c5", "c5b", "c5c"}));
    EXPECT_TRUE(multi.BookMarked());
    EXPECT_EQ(multi.LockedUnder(), "trade");
    EXPECT_EQ(multi.u_id, "me");
}

TEST(AlbumLists, BookmarkMarksInPlace) {
    Card single = Meta("a");
    single.c_id = "a1";
    Card grouped = Meta("b");
    grouped.c_id = "b1";
    grouped.c_ids = {"b1", "b2"};
    std::vector<Card> items = {single, grouped};
    // The event names b2, the second copy of the group, while the item itself carries b1. Matching
    // on c_id alone would miss it.
    Card event = Meta("b");
    event.c_id = "b2";
    ASSERT_TRUE(albumlists::MarkBookmark(items, true, event));
    EXPECT_EQ(items[1].bookmarked_c_ids, (std::vector<std::string>{"b2"}));
    EXPECT_TRUE(items[1].BookMarked());
    ASSERT_TRUE(albumlists::MarkBookmark(items, true, event));
    EXPECT_EQ(items[1].bookmarked_c_ids.size(), 1u) << "a repeated event marks once";
    ASSERT_TRUE(albumlists::MarkBookmark(items, false, event));
    EXPECT_FALSE(items[1].BookMarked());
    // The card id still matches "b", but no item holds a copy "zz", so nothing is marked and the
    // call reports false.
    event.c_id = "zz";
    EXPECT_FALSE(albumlists::MarkBookmark(items, true, event));
    EXPECT_TRUE(albumlists::MarkWish(items, true, single));
    EXPECT_TRUE(items[0].wishIt);
}

// The request hangs on one cell, the twelfth from the end: index 1 of 13 or 48 of 60. Neighbouring
// cells and the last one do not ask, so a pass over the list asks once. The speed must be above
// 10, so 10 itself, and scrolling the other way at -50, ask for nothing.
TEST(AlbumLists, NextPageTrigger) {
    struct Case {
        int index, count;
        float velocity;
        bool asks;
    };
    const Case cases[] = {
        {0, 12, 50, false},  // the first cell of a list of 12
        {1, 13, 50, true},   {1, 13, 10, false}, {1, 13, -50, false},
        {2, 13, 50, false},  {48, 60, 11, true}, {59, 60, 50, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(albumlists::ShouldAskNextPage(c.index, c.count, c.velocity), c.asks)
            << c.index << " of " << c.count << " at " << c.velocity;
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(albumlists::ShouldAskNextPage(i, 12, 100)) << "12 cards never page";
}

}  // namespace

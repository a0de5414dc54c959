// The card record's derived values, the copy grouping and the list helpers
// every card screen relies on.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/cards/Card.h"
#include "model/cards/CardsListExtensions.h"
#include "platform/json/Json.h"
#include "platform/json/JsonRecord.h"

namespace {

// The card id comes first and the copy id second: records with equal cmId are grouped, and c_id
// tells the copies apart.
Card Copy(const std::string& cmId, const std::string& c_id) {
    Card card;
    card.cmId = cmId;
    card.c_id = c_id;
    return card;
}

// Fills the record by position, so the kind lands in src_typ; reordering the members of LockCardId
// would silently swap these texts.
LockCardId Lock(const std::string& c_id, const std::string& kind, const std::string& source = {}) {
    return LockCardId{c_id, kind, source};
}

// Each row fills a default card and reads one value back as text, which lets names, counts and
// flags share a single table.
struct DerivedCase {
    const char* name;
    std::function<void(Card&)> fill;
    std::function<std::string(const Card&)> read;
    std::string expected;
};

TEST(CardRecord, DerivedValues) {
    // The joined name needs both parts. With the last name empty nm is shown instead, and with
    // nothing set the result is empty.
    const auto fullName = [](const Card& c) { return c.Card_Full_Name(); };
    // A card_count above 1 is taken as it is; otherwise the length of c_ids decides, with 1 as the
    // floor. So 1 with three ids gives 3, and -4 with no ids gives 1.
    const auto count = [](const Card& c) { return std::to_string(c.CardCount()); };
    // A lock list answers with the kind of its first entry. With two or more grouped copies the
    // first locked one answers, and if none is locked the result is empty. Otherwise lock_undr is
    // used, with "none" read as empty, and lock_status is not needed for it.
    const auto lockedUnder = [](const Card& c) { return c.LockedUnder(); };
    // Either the flag or a non-empty list of bookmarked copies is enough.
    const auto bookmarked = [](const Card& c) { return std::string(c.BookMarked() ? "yes" : "no"); };
    // Matches the lower-case words exactly; other spellings give an empty text rather than a
    // guess.
    const auto position = [](const Card& c) { return c.PlayerPosition(); };
    const auto image = [](const Card& c) { return c.ImageURL(); };
    const auto lockedCopy = [](const std::string& kind, bool locked) {
        SameCardInfo copy;
        copy.lock_status = locked;
        copy.lock_undr = kind;
        return copy;
    };

    const std::vector<DerivedCase> cases = {
            {"first and last name", [](Card& c) { c.player_first_name = "Ada"; c.player_last_name = "Stone"; c.nm = "A. Stone"; },
             fullName, "Ada Stone"},
            {"first name with an empty last name shows nm", [](Card& c) { c.player_first_name = "Ada"; c.nm = "A. Stone"; },
             fullName, "A. Stone"},
            {"no names at all", [](Card&) {}, fullName, ""},
            {"card_count above 1 wins over c_ids", [](Card& c) { c.card_count = 5; c.c_ids = {"a", "b", "c"}; }, count, "5"},
            {"card_count 1 with three c_ids", [](Card& c) { c.card_count = 1; c.c_ids = {"a", "b", "c"}; }, count, "3"},
            {"card_count 0 with three c_ids", [](Card& c) { c.c_ids = {"a", "b", "c"}; }, count, "3"},
            {"a single c_id counts one", [](Card& c) { c.c_ids = {"a"}; }, count, "1"},
            {"no c_ids and card_count 0", [](Card&) {}, count, "1"},
            {"negative card_count", [](Card& c) { c.card_count = -4; }, count, "1"},
            {"lock_undr none on a single copy", [](Card& c) { c.lock_undr = "none"; c.lock_status = true; }, lockedUnder, ""},
            {"lock_undr of a single copy", [](Card& c) { c.lock_undr = "contest"; }, lockedUnder, "contest"},
            {"first lock's kind whatever lock_undr says",
             [](Card& c) { c.lock_undr = "contest"; c.locked_c_ids = {Lock("a", "bid"), Lock("b", "trade")}; }, lockedUnder, "bid"},
            {"the first locked grouped copy",
             [&](Card& c) {
                 // Three sources disagree on purpose: the record says contest and the first copy
                 // says bid but is not locked, so trade from the second copy must win over both.
                 c.lock_undr = "contest";
                 c.sameCards = {lockedCopy("bid", false), lockedCopy("trade", true), lockedCopy("contest", true)};
             },
             lockedUnder, "trade"},
            {"grouped copies none locked", [&](Card& c) { c.lock_undr = "contest"; c.sameCards = {lockedCopy("bid", false), lockedCopy("", false)}; },
             lockedUnder, ""},
            {"one grouped copy falls back to lock_undr", [&](Card& c) { c.lock_undr = "trade"; c.sameCards = {lockedCopy("bid", true)}; },
             lockedUnder, "trade"},
            {"bookmarked flag", [](Card& c) { c.bookmarked = true; }, bookmarked, "yes"},
            {"bookmarked copy ids", [](Card& c) { c.bookmarked_c_ids = {"a"}; }, bookmarked, "yes"},
            {"not bookmarked", [](Card&) {}, bookmarked, "no"},
            {"goalkeeper", [](Card& c) { c.plyrPos = "goalkeeper"; }, position, "GK"},
            {"forward", [](Card& c) { c.plyrPos = "forward"; }, position, "FW"},
            {"midfielder", [](Card& c) { c.plyrPos = "midfielder"; }, position, "MF"},
            {"defender", [](Card& c) { c.plyrPos = "defender"; }, position, "DF"},
            {"Goalkeeper with a capital is no position", [](Card& c) { c.plyrPos = "Goalkeeper"; }, position, ""},
            {"unknown position", [](Card& c) { c.plyrPos = "sweeper"; }, position, ""},
            {"large image first", [](Card& c) { c.img = "big.png"; c.thmb_img = "small.png"; }, image, "big.png"},
            {"thumbnail without a large image", [](Card& c) { c.thmb_img = "small.png"; }, image, "small.png"},
    };
    for (const DerivedCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A new card for each row keeps one row's fields, and an id it may have cached, out of the
        // next.
        Card card;
        test.fill(card);
        EXPECT_EQ(test.read(card), test.expected);
    }
}

TEST(CardRecord, CardIdIsChosenOnceAndKept) {
    Card card;
    // An empty result is not kept as the choice, otherwise the copy id set next would be ignored.
    EXPECT_EQ(card.CardId(), "") << "all ids empty";

    card.c_id = "copy-1";
    EXPECT_EQ(card.CardId(), "copy-1");
    card.c_id = "copy-2";
    card._id = "record-1";
    // Both ids have changed by now, and _id would normally come first, yet the stored choice
    // answers. Fill in a card's ids before the first CardId call, and do not reuse the object for
    // another card.
    EXPECT_EQ(card.CardId(), "copy-1") << "the first choice sticks";

    // The order of preference needs a second card, because the first one has already settled on
    // its id.
    Card withRecordId;
    withRecordId._id = "record-1";
    withRecordId.c_id = "copy-1";
    EXPECT_EQ(withRecordId.CardId(), "record-1") << "_id is the first choice";
}

TEST(CardRecord, WrittenJsonHasNoCachedId) {
    Card card;
    card._id = "record-1";
    // This call fills the cache; without it the check for a leaked cardId key would pass even if
    // the cache were written.
    ASSERT_EQ(card.CardId(), "record-1");
    platform::Json written;
    ASSERT_TRUE(platform::ParseJson(platform::ToJson(card), written));
    EXPECT_FALSE(written.contains("cardId"));
    EXPECT_EQ(written["_id"], "record-1");

    // Read back, the id is chosen afresh from the fields.
    auto read = platform::FromJson<Card>(R"({"c_id":"copy-9","cardId":"forged"})");
    ASSERT_TRUE(read.has_value());
    // The cardId in the text is ignored, so a reply cannot choose the id; it comes from c_id
    // because _id is missing.
    EXPECT_EQ(read->CardId(), "copy-9");
}

TEST(CardRecord, PlayerPositionsInFilterOrder) {
    // These are upper-case words, unlike the lower-case plyrPos values and the two-letter codes of
    // PlayerPosition, so the three forms cannot be compared with one another directly.
    EXPECT_EQ(Card::GetAllPlayerPositions(), (std::vector<std::string>{"GOALKEEPER", "FORWARD", "DEFENDER", "MIDFIELDER"}));
}

TEST(CardRecord, SetSameCardInfoCopiesTheListedFieldsOnly) {
    // Nearly every field gets a value other than its default, so that a field the grouping drops
    // can be told from one it copies. A field added to Card needs a line here and a check in one
    // of the two blocks below.
    Card source;
    source.id = "id";
    source._id = "_id";
    source.c_id = "c1";
    source.img = "img";
    source.thmb_img = "thmb";
    source.grpId = "grp";
    source.colId = "col";
    source.grpNm = "group";
    source.lmt = "500";
    source.plyrId = 7;
    source.cmId = "m1";
    source.plyrPos = "forward";
    source.nm = "nm";
    source.card_desc = "desc";
    source.mulplr = 3;
    source.tmId = 101;
    source.speed = 10;
    source.skl = 11;
    source.pow = 12;
    source.hnds = 13;
    source.strn = 14;
    source.sNo = 15;
    source.powRank = 16;
    source.tmNm = "team";
    source.card_count = 2;
    source.haveIt = true;
    source.wishIt = true;
    source.added_on = 99;
    source.locked = true;
    source.cDt = "2026-12-01T10:00:00.000Z";
    source.bookmarked = true;
    source.lock_status = true;
    source.lock_undr = "trade";
    source.typ = 1;
    source.player_first_name = "Ada";
    source.player_last_name = "Stone";
    source.u_id = "owner";
    source.isFullEnergy = true;
    source.c_ids = {"c1", "c2"};
    source.bookmarked_c_ids = {"c1"};
    source.locked_c_ids = {Lock("c1", "trade", "t1")};
    // Gives the source a grouped copy of its own, to show that groups do not nest.
    source.sameCards.resize(1);

    Card record;
    // Called on an empty record: the copies come from the argument, and the record itself is not
    // added to them.
    record.SetSameCardInfo({source, Copy("m1", "c2")});
    ASSERT_EQ(record.sameCards.size(), 2u);
    // This reference points into the record's list, so it must not be read after the second
    // SetSameCardInfo call, which replaces that list.
    const SameCardInfo& copy = record.sameCards[0];

    // Copied.
    EXPECT_EQ(copy.c_id, "c1");
    EXPECT_EQ(copy.player_first_name, "Ada");
    EXPECT_EQ(copy.player_last_name, "Stone");
    EXPECT_EQ(copy.nm, "nm");
    EXPECT_EQ(copy.tmId, 101);
    EXPECT_EQ(copy.tmNm, "team");
    EXPECT_EQ(copy.plyrPos, "forward");
    EXPECT_EQ(copy.cmId, "m1");
    EXPECT_EQ(copy.img, "img");
    EXPECT_EQ(copy.thmb_img, "thmb");
    EXPECT_EQ(copy.plyrId, 7);
    EXPECT_EQ(copy.mulplr, 3);
    EXPECT_EQ(copy.speed, 10);
    EXPECT_EQ(copy.skl, 11);
    EXPECT_EQ(copy.pow, 12);
    EXPECT_EQ(copy.hnds, 13);
    EXPECT_EQ(copy.strn, 14);
    EXPECT_EQ(copy.powRank, 16);
    EXPECT_TRUE(copy.haveIt);
    EXPECT_TRUE(copy.wishIt);
    EXPECT_TRUE(copy.bookmarked);
    EXPECT_TRUE(copy.lock_status);
    EXPECT_EQ(copy.lock_undr, "trade");
    EXPECT_EQ(copy.sNo, 15);
    EXPECT_EQ(copy.lmt, "500");
    EXPECT_EQ(copy.cDt, "2026-12-01T10:00:00.000Z");
    EXPECT_EQ(copy.card_count, 2);
    EXPECT_EQ(copy._id, "_id");
    EXPECT_EQ(copy.colId, "col");
    EXPECT_EQ(copy.typ, 1) << "an insert's copies keep the special frame";

    // Left at their defaults.
    EXPECT_EQ(copy.id, "");
    EXPECT_EQ(copy.grpId, "");
    EXPECT_EQ(copy.grpNm, "");
    EXPECT_EQ(copy.card_desc, "");
    EXPECT_EQ(copy.added_on, 0);
    EXPECT_FALSE(copy.locked);
    EXPECT_EQ(copy.u_id, "");
    EXPECT_FALSE(copy.isFullEnergy);
    EXPECT_TRUE(copy.c_ids.empty());
    EXPECT_TRUE(copy.bookmarked_c_ids.empty());
    EXPECT_TRUE(copy.locked_c_ids.empty());
    EXPECT_TRUE(copy.sameCards.empty());

    EXPECT_EQ(record.sameCards[1].c_id, "c2");

    // A second call replaces the copies.
    record.SetSameCardInfo({Copy("m1", "c9")});
    ASSERT_EQ(record.sameCards.size(), 1u);
    // One copy is accepted here and makes a list of one. Leaving a lone copy ungrouped is the rule
    // of GroupSameCards, not of this method.
    EXPECT_EQ(record.sameCards[0].c_id, "c9");
}

// The result has the smaller of card_count and the number of grouped copies. It goes by the raw
// field, not by CardCount(), so a card_count of 0 gives nothing although two copies are listed.
TEST(CardRecord, GetSameCardsIsBoundedByCountAndList) {
    struct Case {
        const char* name;
        int32_t card_count;
        size_t copies;
        size_t expected;
    };
    const Case cases[] = {
            {"more counted than listed", 3, 2, 2},
            {"fewer counted than listed", 2, 3, 2},
            {"as many as listed", 3, 3, 3},
            {"none counted", 0, 2, 0},
            {"nothing grouped", 4, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Card record;
        record.card_count = test.card_count;
        std::vector<Card> copies;
        for (size_t i = 0; i < test.copies; ++i) copies.push_back(Copy("m1", "c" + std::to_string(i)));
        // Setting the copies leaves the record's card_count alone; with 2 counted and 3 listed it
        // stays 2 and the last copy is not returned.
        record.SetSameCardInfo(copies);
        const std::vector<Card> same = record.GetSameCards();
        ASSERT_EQ(same.size(), test.expected);
        for (size_t i = 0; i < same.size(); ++i) {
            EXPECT_EQ(same[i].c_id, "c" + std::to_string(i)) << "in order";
            // The copies went in with the default count of 0 and come out with the record's, for
            // example 3 in the first row.
            EXPECT_EQ(same[i].card_count, test.card_count) << "each counts the record's copies";
        }
    }
}

TEST(CardsList, GetCardIds) {
    // The card's own c_id "x" is missing from the expected ids, because a card with locks answers
    // with its locked copies instead.
    Card locked = Copy("m1", "x");
    locked.locked_c_ids = {Lock("a", "trade"), Lock("b", "bid")};
    Card grouped = Copy("m2", "y");
    grouped.c_ids = {"c", "d"};
    // With no copy id at all the card falls back to cmId, so the result can mix copy ids with card
    // ids.
    Card metaOnly = Copy("m3", "");

    struct Case {
        const char* name;
        std::vector<Card> cards;
        std::vector<std::string> expected;
    };
    // The sources are tried in the order locks, first of c_ids, c_id, cmId. In the mixed row e
    // comes from c_id, a and b from the locks, and c from the grouped card; the next card repeats
    // c and is dropped, and m3 comes last.
    const std::vector<Case> cases = {
            {"locks give their copies, a repeat is dropped", {locked, Copy("m1", "a")}, {"a", "b"}},
            {"first of c_ids", {grouped}, {"c"}},
            {"c_id", {Copy("m4", "e")}, {"e"}},
            {"cmId without a c_id", {metaOnly}, {"m3"}},
            {"mixed, first occurrence kept", {Copy("m4", "e"), locked, grouped, Copy("m5", "c"), metaOnly}, {"e", "a", "b", "c", "m3"}},
            {"no cards", {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CardsListExtensions::GetCardIds(test.cards), test.expected);
    }
}

// Unlike GetCardIds this gives one entry per card, so the result lines up with the input by index.
TEST(CardsList, GetCardMetaIdsKeepsRepeats) {
    EXPECT_EQ(CardsListExtensions::GetCardMetaIds({Copy("m1", "a"), Copy("m2", "b"), Copy("m1", "c")}),
              (std::vector<std::string>{"m1", "m2", "m1"}));
    EXPECT_TRUE(CardsListExtensions::GetCardMetaIds({}).empty());
}

TEST(CardsList, GroupingMergesCopiesOfOneCard) {
    std::vector<Card> cards = {Copy("A", "A1"), Copy("B", "B1"), Copy("A", "A2")};
    // Works in place and shortens the list: later copies disappear from it and live on in the
    // sameCards of the first record with their cmId.
    CardsListExtensions::GroupSameCards(cards);

    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].c_id, "A1");
    EXPECT_EQ(cards[0].card_count, 2);
    // The kept record is also its own first copy, so the list length equals card_count and does
    // not count the others alone.
    ASSERT_EQ(cards[0].sameCards.size(), 2u);
    EXPECT_EQ(cards[0].sameCards[0].c_id, "A1");
    EXPECT_EQ(cards[0].sameCards[1].c_id, "A2");
    EXPECT_EQ(cards[0].CardCount(), 2);

    EXPECT_EQ(cards[1].c_id, "B1");
    // The count is set for a lone card too, but its list stays empty; code that walks the copies
    // has to handle that case.
    EXPECT_EQ(cards[1].card_count, 1);
    EXPECT_TRUE(cards[1].sameCards.empty()) << "one copy is not grouped";

    std::vector<Card> empty;
    CardsListExtensions::GroupSameCards(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(CardsList, GroupingAgainAfterAnotherPageKeepsEveryCopy) {
    // The bookmark list merges over its whole list after each page.
    std::vector<Card> cards = {Copy("A", "A1"), Copy("A", "A2")};
    CardsListExtensions::GroupSameCards(cards);
    cards.push_back(Copy("C", "C1"));
    cards.push_back(Copy("A", "A3"));
    // The A record already stands for two copies when A3 arrives, so the pass must take its
    // grouped copies and not the record alone: 2 + 1 = 3. Counting list entries with the same cmId
    // would give 2 and lose A2.
    CardsListExtensions::GroupSameCards(cards);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].c_id, "A1");
    EXPECT_EQ(cards[0].card_count, 3);
    ASSERT_EQ(cards[0].sameCards.size(), 3u);
    EXPECT_EQ(cards[0].sameCards[0].c_id, "A1");
    EXPECT_EQ(cards[0].sameCards[1].c_id, "A2");
    EXPECT_EQ(cards[0].sameCards[2].c_id, "A3");
    EXPECT_EQ(cards[0].GetSameCards().size(), 3u);
    EXPECT_EQ(cards[1].cmId, "C");

    CardsListExtensions::GroupSameCards(cards);
    EXPECT_EQ(cards[0].card_count, 3) << "a third pass changes nothing";
    EXPECT_EQ(cards[0].sameCards.size(), 3u);
}

// The grouping as the list helpers did it before copies stayed in the flat list:
// each record's copies made at once, the first record of each card kept.
std::vector<Card> GroupedEagerly(std::vector<Card> cards) {
    std::vector<Card> grouped;
    for (size_t i = 0; i < cards.size(); ++i) {
        // Includes the card itself, in list order, so the size is the full number of copies.
        std::vector<Card> same;
        for (const Card& other : cards)
            if (other.cmId == cards[i].cmId) same.push_back(other);
        cards[i].card_count = static_cast<int32_t>(same.size());
        if (same.size() > 1) {
            // The list was copied before the count was set, so its first entry still has the old
            // value. For the record that Distinct keeps, that entry is the record itself and must
            // agree with it; the other copies keep the count they came with.
            same.front().card_count = cards[i].card_count;
            cards[i].SetSameCardInfo(same);
        }
    }
    // Later records of a card were given their own groups as well; keeping the first by cmId drops
    // them and preserves the order of first appearance.
    return CardsListExtensions::Distinct(cards, DistinctItemComparer{});
}

// A user's copies with every field a grouped copy keeps or drops set at random.
std::vector<Card> SeededCopies(uint32_t seed, int count, int metas) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    const char* positions[] = {"goalkeeper", "defender", "midfielder", "forward"};
    const char* locks[] = {"none", "trade", "bid", "contest"};
    std::vector<Card> cards;
    for (int i = 0; i < count; ++i) {
        // Copy ids are unique within one call, while card ids repeat. Each pick advances the
        // shared generator, so adding, removing or moving one changes the values drawn after it.
        Card c = Copy("cm" + std::to_string(pick(metas)), "uc" + std::to_string(i));
        c._id = pick(3) ? "id" + std::to_string(i) : "";
        c.u_id = "u1";
        c.thmb_img = "https://cdn.example/thumbs/" + c.cmId + ".png";
        c.nm = "Player " + c.cmId;
        c.plyrPos = positions[pick(4)];
        c.powRank = pick(1000);
        c.sNo = pick(250);
        // Starts between 0 and 2 with no relation to the real number of copies, so grouping has to
        // overwrite it on the kept record.
        c.card_count = pick(3);
        c.typ = pick(5) == 0;
        c.bookmarked = pick(4) == 0;
        c.lock_status = pick(6) == 0;
        // Drawn from index 1 to 3 for a locked copy, which skips "none", so the flag and the kind
        // agree.
        c.lock_undr = c.lock_status ? locks[1 + pick(3)] : locks[0];
        // Grouped copies drop these lists, so some records need them filled for a difference to
        // show.
        if (pick(8) == 0) c.c_ids = {c.c_id, c.c_id + "b"};
        if (pick(10) == 0) c.bookmarked_c_ids = {c.c_id};
        cards.push_back(std::move(c));
    }
    return cards;
}

TEST(CardsList, GroupingKeepsTheRecordsOfEagerCopies) {
    for (uint32_t seed : {1u, 7u, 2024u}) {
        SCOPED_TRACE(seed);
        // 3000 copies over at most 500 cards make about six per card, enough for groups to
        // interleave throughout the list.
        std::vector<Card> page = SeededCopies(seed, 3000, 500);
        const std::vector<Card> expected = GroupedEagerly(page);
        std::vector<Card> grouped = page;
        CardsListExtensions::GroupSameCards(grouped);
        // The loop below indexes both lists with one counter, so a different length must end the
        // test here.
        ASSERT_EQ(grouped.size(), expected.size());
        for (size_t i = 0; i < grouped.size(); ++i) {
            EXPECT_EQ(grouped[i].LockedUnder(), expected[i].LockedUnder()) << i;
            EXPECT_EQ(platform::ToJson(grouped[i].GetSameCards()), platform::ToJson(expected[i].GetSameCards())) << i;
        }
        // Comparing the text covers each field the record writes, including the nested copies,
        // without listing them.
        EXPECT_EQ(platform::ToJson(grouped), platform::ToJson(expected));

        // The next page merged in: the copies named by position move into the merged records.
        std::vector<Card> next = SeededCopies(seed + 1, 1000, 700);
        std::vector<Card> eager = expected;
        // Both lists now go through the same merge but start from different forms: one grouped by
        // GroupSameCards, the other filled through SetSameCardInfo. The result must not depend on
        // which one made the groups.
        for (std::vector<Card>* list : {&grouped, &eager}) {
            list->insert(list->end(), next.begin(), next.end());
            CardsListExtensions::GroupSameCards(*list);
        }
        EXPECT_EQ(platform::ToJson(grouped), platform::ToJson(eager));
    }
}

TEST(CardsList, AGroupedRecordsCopiesAreItsOwnOnceChanged) {
    std::vector<Card> cards = {Copy("A", "A1"), Copy("A", "A2"), Copy("A", "A3")};
    CardsListExtensions::GroupSameCards(cards);
    Card other = cards[0];
    // Writing through the index must first give this record its own copies; otherwise the bookmark
    // would also appear on the card it was copied from.
    other.sameCards[1].bookmarked = true;
    EXPECT_FALSE(cards[0].sameCards[1].bookmarked) << "a copied record shares no copy it changes";
    EXPECT_TRUE(other.sameCards[1].bookmarked);
    EXPECT_EQ(other.sameCards.size(), 3u);
    // Clearing is a change too and has to stay local in the same way.
    other.sameCards.clear();
    EXPECT_TRUE(other.sameCards.empty());
    EXPECT_EQ(cards[0].sameCards.size(), 3u);
}

TEST(CardsList, DistinctComparers) {
    // The last two cards have an empty cmId. They compare equal to each other like any other pair,
    // so x stays, y goes, and five cards become three.
    const std::vector<Card> cards = {Copy("A", "A1"), Copy("B", "B1"), Copy("A", "A2"), Copy("", "x"), Copy("", "y")};
    const std::vector<Card> distinct = CardsListExtensions::Distinct(cards, DistinctItemComparer{});
    ASSERT_EQ(distinct.size(), 3u);
    EXPECT_EQ(distinct[0].c_id, "A1");
    EXPECT_EQ(distinct[1].c_id, "B1");
    EXPECT_EQ(distinct[2].c_id, "x");
    EXPECT_FALSE(DistinctItemComparer{}(Copy("a", ""), Copy("A", ""))) << "ordinal: case counts";

    const std::vector<LockCardId> locks = {Lock("a", "trade", "t1"), Lock("b", "bid"), Lock("a", "contest", "k1")};
    // Locks are compared by c_id alone: the trade and contest locks on copy a count as one, and
    // the first keeps its kind.
    const std::vector<LockCardId> merged = CardsListExtensions::Distinct(locks, DistinctLockCardComparer{});
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].src_typ, "trade");
    EXPECT_EQ(merged[1].c_id, "b");
}

TEST(CardRecord, ReadsMissingListsAsEmpty) {
    auto card = platform::FromJson<Card>(R"({"cmId":"m1","card_count":0})");
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->CardCount(), 1);
    EXPECT_EQ(card->LockedUnder(), "");
    EXPECT_FALSE(card->BookMarked());
    // Locks, c_ids and c_id are all empty here, so the lookup runs down to cmId.
    EXPECT_EQ(CardsListExtensions::GetCardIds({*card}), (std::vector<std::string>{"m1"}));
}

}  // namespace

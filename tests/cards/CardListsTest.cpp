// The card panel from its prefab: the team tabs following the detail view's
// bookmark in place, the HAVE query dropping stale replies, and the bookmark,
// wish and all-cards lists with their paging, regrouping, events and empty texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AlbumFixture.h"
#include "app/vip/VIPManager.h"
#include "cards/BigCardView.h"
#include "cards/BookmarkView.h"
#include "cards/CardLook.h"
#include "cards/CardViewLauncher.h"
#include "cards/SmallCardCell.h"
#include "cards/CardViewPanel.h"
#include "cards/CommonFilterAndSort.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/cards/CardsListExtensions.h"
#include "platform/Files.h"
#include "platform/image/PngWriter.h"

namespace cardtest {
namespace {

// Marks the card as owned even when c_id is empty, so a test that needs a catalogue entry not
// owned has to clear haveIt itself. The name "Player m5" is what the searches match.
Card Copy(const std::string& cmId, const std::string& c_id) {
    Card c;
    c.cmId = cmId;
    c.c_id = c_id;
    c.nm = "Player " + cmId;
    c.haveIt = true;
    return c;
}

// Starts each test on the open album with its collection request already answered, and adds ways
// to open the card panel as team tabs or as one of the three named lists.
class CardLists : public AlbumTest {
protected:
    // The reply is registered before the album opens because opening sends the request. Waiting
    // for it here keeps it out of the request counts that tests take later. EXPECT is used since
    // the fatal ASSERT macros cannot be used in a constructor.
    CardLists() {
        backend.On("GET", kCollections, test::FakeReply::Ok(platform::Json::array()));
        OpenAlbum();
        EXPECT_TRUE(Wait([&] { return Sent(kCollections).size() == 1; }));
    }
    // Stores the panel in the member as well as returning it. The result is null when the screen
    // did not open.
    CardViewPanel* OpenPanel() {
        engine::Object* screen = OpenAlbumSubScreen(CardViewPanel::kPrefab);
        panel = screen ? screen->GetComponent<CardViewPanel>() : nullptr;
        h.Frame();
        return panel;
    }
    // The name picks the list, and no catalogue is passed, unlike the team tabs, which pass one
    // with an empty name. The flag after the cards is false just for "wishList". Two frames run
    // before the list is handed out so its first layout is done.
    BookmarkView* OpenList(const std::string& name, const std::vector<Card>& cards) {
        backend.On("POST", "/catalog/v2/albums", test::FakeReply::Ok(platform::Json::array()));
        backend.On("GET", "/catalog/v2/albums", test::FakeReply::Ok(platform::Json::array()));
        OpenPanel();
        panel->SetData(std::nullopt, cards, name != "wishList", handler, "", "", "", name);
        h.Frame();
        h.Frame();
        return panel->bookmarkTableViewPanel.Get();
    }
    // Binds the visible cells again while the list scrolls up at speed.
    void ScrollAt(BookmarkView* list, float velocity) {
        auto* grid = list->tableView.Get();
        auto* scroll = grid->GetObject()->GetComponent<engine::ScrollRect>();
        // Set before the refresh, because binding a cell is the moment that weighs the speed and
        // may ask for the next page.
        scroll->SetVelocity({0, velocity});
        grid->Refresh(false, true);
    }
    // Reduces a list to its card ids in order, so one comparison checks content, order and length.
    static std::vector<std::string> Metas(const std::vector<Card>& cards) {
        std::vector<std::string> ids;
        for (const Card& c : cards) ids.push_back(c.cmId);
        return ids;
    }
    // Points at the panel opened last and is replaced by each OpenPanel. It does not own the
    // panel.
    CardViewPanel* panel = nullptr;
};

// A bookmark made in the detail view reaches the tabs as a game event. Both ALL and HAVE must mark
// the card in the lists they hold, without asking the backend.
TEST_F(CardLists, BookmarkingInTheDetailViewMarksAllAndHaveWithoutARequest) {
    OpenPanel();
    std::vector<Card> catalogue;
    for (int i = 0; i < 10; ++i) catalogue.push_back(Copy("m" + std::to_string(i), ""));
    // Copy marks cards as owned, so this is undone for the catalogue. Ownership then comes from
    // the merge with the three cards in mine.
    for (Card& c : catalogue) c.haveIt = false;
    std::vector<Card> mine = {Copy("m2", "c2"), Copy("m5", "c5"), Copy("m7", "c7")};
    backend.On("GET", kWishList, test::FakeReply::Ok(platform::Json::array({CardJson("m3", "")})));
    panel->SetData(catalogue, mine, true, handler, "col", "grp", "9", "");
    ASSERT_TRUE(Wait([&] { return panel->CurrentTab() == 1; }));
    // NEED leaves out the owned m2, m5 and m7 and starts m0, m1, m3, so index 2 is m3, the card
    // from the wish list reply.
    EXPECT_TRUE(panel->needCardsListNew[2].wishIt) << "the wished m3 is marked in NEED";
    // Taken after the tabs are ready, so the requests made while opening do not count against the
    // event.
    const size_t sent = backend.RequestCount();
    root->BookMarkAction.Raise(true, Copy("m5", "c5"));
    h.Frame();
    // Gives false for a card that is absent as well as for one not marked, so the positive checks
    // also prove that the card is in the list.
    auto marked = [](const std::vector<Card>& list, const std::string& cmId) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Card& c) { return c.cmId == cmId; });
        return it != list.end() && it->BookMarked();
    };
    EXPECT_TRUE(marked(panel->allCardsTableViewPanel->items, "m5"));
    EXPECT_TRUE(marked(panel->haveCardsTableViewPanel->items, "m5"));
    EXPECT_FALSE(marked(panel->allCardsTableViewPanel->items, "m2"));
    EXPECT_EQ(backend.RequestCount(), sent) << "marks change in place";
    // A search of ALL keeps its marks and its result across tab changes.
    panel->allCardsTableViewPanel->OnSearchEnter("  player m5");
    EXPECT_EQ(panel->allCardsTableViewPanel->tableView->GetItemsCount(), 1);
    // Goes to another tab and back to ALL. The one search result must survive that, as must the
    // bookmark.
    panel->allTabs[2]->SetIsOn(true);
    panel->allTabs[0]->SetIsOn(true);
    EXPECT_EQ(panel->allCardsTableViewPanel->tableView->GetItemsCount(), 1);
    EXPECT_TRUE(marked(panel->allCardsTableViewPanel->items, "m5"));
}

// A tap opens the big card on a later frame; a grid that rebinds its rows in the
// meantime neither loses the card nor leaves the spinner over everything.
TEST_F(CardLists, ATapFollowedByARefreshStillOpensTheCardAndNeverStrandsTheSpinner) {
    // The tapped row can be given to another card before the big view opens, so the card to show
    // has to be held apart from the row. The second half covers a launcher with nothing to open.
    OpenPanel();
    backend.On("GET", kWishList, test::FakeReply::Ok(platform::Json::array()));
    std::vector<Card> mine = {Copy("m1", "c1"), Copy("m2", "c2"), Copy("m3", "c3")};
    panel->SetData(std::vector<Card>{Copy("m1", ""), Copy("m2", ""), Copy("m3", "")}, mine, true, handler, "col", "grp",
                   "9", "");
    ASSERT_TRUE(Wait([&] { return panel->CurrentTab() == 1; }));
    SmallHaveCardView* have = panel->haveCardsTableViewPanel.Get();
    ASSERT_TRUE(Wait([&] { return ShownOf<SmallCardCell>().size() >= 3; }));
    SmallCardCell* tapped = nullptr;
    // Picks the row by its card rather than by position, so the test does not depend on how rows
    // are laid out.
    for (SmallCardCell* c : ShownOf<SmallCardCell>())
        if (c->Item().c_id == "c2") tapped = c;
    ASSERT_NE(tapped, nullptr);
    tapped->TapAction();
    EXPECT_TRUE(spinnerShown);
    // The list is drawn again in the same frame: every row is parked and bound anew.
    have->tableView->Refresh();
    Settle(0.5);
    BigCardView* big = engine::Object::FindObjectOfType<BigCardView>();
    ASSERT_NE(big, nullptr) << "the card opens although its row was recycled";
    EXPECT_EQ(big->Item().c_id, "c2");
    // Without a view to show, the wait ends with the spinner gone.
    engine::Destroy(big->GetObject());
    // Reset by hand so that the next check proves the second tap raised the spinner itself.
    spinnerShown = false;
    // With no handler there is nothing to show the card, and the pending open must still end and
    // take the spinner down.
    CardViewLauncher::Current().showBigCard = nullptr;
    // Rows are looked up again because the refresh bound them anew: a pointer kept from before may
    // now show another card.
    for (SmallCardCell* c : ShownOf<SmallCardCell>())
        if (c->Item().c_id == "c3") tapped = c;
    tapped->TapAction();
    EXPECT_TRUE(spinnerShown);
    have->tableView->Refresh();
    Settle(0.3);
    EXPECT_FALSE(spinnerShown);
}

// Rows that showed owned cards and are bound to cards not owned show none of the
// owned card's strip: name, position, power rank, multiplier and logo.
TEST_F(CardLists, ARowReboundToACardNotOwnedClearsTheOwnedCardsStrip) {
    // Rows are reused, so whatever an owned card wrote into one stays unless binding clears it.
    // The test fills the strip, turns the same cards to not owned and binds the rows again.
    OpenPanel();
    backend.On("GET", kWishList, test::FakeReply::Ok(platform::Json::array()));
    std::vector<Card> mine;
    for (int i = 0; i < 3; ++i) {
        Card c = Copy("m" + std::to_string(i), "c" + std::to_string(i));
        c.powRank = 80 + i;
        c.mulplr = 2;
        c.plyrPos = "forward";
        mine.push_back(c);
    }
    panel->SetData(mine, mine, true, handler, "col", "grp", "9", "");
    ASSERT_TRUE(Wait([&] { return panel->CurrentTab() == 1; }));
    SmallHaveCardView* have = panel->haveCardsTableViewPanel.Get();
    ASSERT_TRUE(Wait([&] { return ShownOf<SmallCardCell>().size() >= 3; }));
    for (SmallCardCell* c : ShownOf<SmallCardCell>()) {
        ASSERT_EQ(c->multiplierText->text, "2x");
        // A colour sprite is put in by hand so the later comparison means something: a logo that
        // was still the placeholder would pass without being cleared.
        c->teamLogo->sprite = CardLook::Solid("ShownLogo", {1, 0, 0, 1});
    }
    // Changes the cards the list already holds, so the refresh binds the same rows with the owned
    // flag off.
    for (Card& c : have->items) c.haveIt = false;
    have->tableView->Refresh();
    h.Frame();
    size_t checked = 0;
    for (SmallCardCell* c : ShownOf<SmallCardCell>()) {
        // Leaves out visible cells whose card still counts as owned, as they rightly keep their
        // strip.
        if (c->Item().haveIt) continue;
        ++checked;
        EXPECT_EQ(c->multiplierText->text, "");
        EXPECT_EQ(c->powerRankingText->text, "");
        EXPECT_EQ(c->playerNameText->text, "");
        EXPECT_EQ(c->positionNameText->text, "");
        EXPECT_EQ(c->teamLogo->sprite, c->teamPlaceHolder);
    }
    // Guards the loop above: if no row had changed over, all its checks would be skipped and the
    // test would pass empty.
    EXPECT_EQ(checked, 3u);
}

// While VIP time runs the special marker wears the VIP highlight; a panel that goes
// leaves the VIP callback of a screen that took the slot after it.
TEST_F(CardLists, ThePanelWearsTheVipHighlightAndLeavesAnotherScreensVipCallback) {
    // Set before the panel opens, so the highlight is already due when it first shows.
    root->vipManager->isUserVIPEnabled = true;
    OpenPanel();
    ASSERT_NE(panel, nullptr);
    auto* marker = panel->themeSelectionTrans->GetObject()->GetComponent<engine::Image>();
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(panel->vipThemeHighltSprite, nullptr);
    EXPECT_EQ(marker->sprite, panel->vipThemeHighltSprite);
    ASSERT_TRUE(root->vipManager->buttonVIPUpdate) << "the panel took the slot";
    int theirs = 0;
    // The slot holds one callback, so this assignment replaces the panel's own, as a screen opened
    // later would.
    root->vipManager->buttonVIPUpdate = [&] { ++theirs; };
    // Going inactive must clear the slot just when it still holds the panel's callback. Clearing
    // it blindly would cut off the other screen.
    panel->GetObject()->SetActive(false);
    ASSERT_TRUE(root->vipManager->buttonVIPUpdate) << "the other screen's callback stays";
    root->vipManager->buttonVIPUpdate();
    EXPECT_EQ(theirs, 1);
    // Its own entry it clears.
    panel->GetObject()->SetActive(true);
    panel->GetObject()->SetActive(false);
    EXPECT_FALSE(root->vipManager->buttonVIPUpdate);
}

// Typing "ab" sends one query per keystroke, "a" and then "ab". The answer to "a" is held back for
// 0.6 seconds, so it arrives after the newer one and must not overwrite it.
TEST_F(CardLists, AHaveReplyToAnOlderKeywordIsDropped) {
    OpenPanel();
    backend.On("GET", kWishList, test::FakeReply::Ok(platform::Json::array()));
    panel->SetData(std::vector<Card>{Copy("m1", "")}, {Copy("m1", "c1")}, true, handler, "col", "grp", "9", "");
    ASSERT_TRUE(Wait([&] { return panel->CurrentTab() == 1; }));
    // The keyword is echoed in the ids, "k-ab" for "ab", so the list shows which reply it was
    // filled from.
    backend.On("POST", kCardMeta, [](const test::FakeRequest& r) {
        const std::string keyword = platform::Json::parse(r.body)["attributes"]["keyword"];
        auto reply = test::FakeReply::Ok(platform::Json::array({CardJson("k-" + keyword, "c-" + keyword)}));
        if (keyword == "a") reply.delaySeconds = 0.6;  // the first keystroke's answer comes last
        return reply;
    });
    SmallHaveCardView* have = panel->haveCardsTableViewPanel.Get();
    ASSERT_TRUE(TypeInto(have->searchInputfield->GetObject(), "ab"));
    ASSERT_TRUE(Wait([&] { return Sent(kCardMeta).size() == 2; }));
    // Longer than the 0.6 second delay, so the late reply has been delivered when the list is
    // checked. A shorter wait would pass without testing anything.
    Settle(1.2);
    ASSERT_EQ(have->items.size(), 1u);
    EXPECT_EQ(have->items[0].cmId, "k-ab") << "the older keyword's late page never replaces the newer";
    // The list shows owned cards, so cards from a query must carry the flag like those passed in
    // by SetData.
    EXPECT_TRUE(have->items[0].haveIt);
    EXPECT_FALSE(spinnerShown);
    // Each query names the one collection, group and team, once.
    for (const auto& r : Sent(kCardMeta)) {
        // Collections is a plain string while groups and teams are arrays, and the backend fake
        // compares none of this by itself.
        platform::Json a = BodyOf(r)["attributes"];
        EXPECT_EQ(a["collections"], "col");
        EXPECT_EQ(a["groups"], platform::Json::array({"grp"}));
        EXPECT_EQ(a["teams"], platform::Json::array({"9"}));
        EXPECT_EQ(a["is_L_N"], false);
    }
}

// The filter belongs to the HAVE tab, so what it applies is added to that tab's own query: the
// chosen position next to the same collection and team.
TEST_F(CardLists, TheHaveFilterSlidesUpAndItsApplyQueriesTheTeamsCards) {
    OpenPanel();
    backend.On("GET", kWishList, test::FakeReply::Ok(platform::Json::array()));
    panel->SetData(std::vector<Card>{Copy("m1", "")}, {Copy("m1", "c1")}, true, handler, "col", "grp", "9", "");
    ASSERT_TRUE(Wait([&] { return panel->CurrentTab() == 1; }));
    SmallHaveCardView* have = panel->haveCardsTableViewPanel.Get();
    CommonFilterAndSort* filter = have->handler.Get();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->filterType, FilterType::Collection);
    ASSERT_TRUE(Tap(have->GetObject()->Find("FilterButton")));
    h.Step(0.5);
    ASSERT_TRUE(filter->isShowing);
    {
        // The picture goes to the directory named by the environment variable, or to the temporary
        // cache when that is unset or empty. Just the writing is checked, not what the picture
        // shows.
        const char* dir = std::getenv("QORV_SCREENSHOT_DIR");
        engine::Renderer renderer(540, 960);
        renderer.Render();
        EXPECT_TRUE(platform::PngWriter::Write(
            renderer.Snapshot(), std::string(dir && *dir ? dir : platform::Files::TemporaryCachePath()) + "/have-filter.png"));
    }
    backend.On("POST", kCardMeta, test::FakeReply::Ok(platform::Json::array({CardJson("m1", "c1")})));
    // The first position row stands for "goalkeeper", the value expected in the query.
    filter->Rows(CommonFilterAndSort::Position)[0]->TapAction();
    ASSERT_TRUE(Tap(filter->applyButtonObject.Get())) << "apply is on top once a row is chosen";
    // Exactly one request in total, so choosing the row sent nothing and apply sent the query.
    ASSERT_TRUE(Wait([&] { return Sent(kCardMeta).size() == 1; }));
    platform::Json a = BodyOf(Sent(kCardMeta)[0])["attributes"];
    EXPECT_EQ(a["positions"], platform::Json::array({"goalkeeper"}));
    EXPECT_EQ(a["teams"], platform::Json::array({"9"})) << "the team's own query, whatever the panel holds";
    EXPECT_EQ(a["collections"], "col");
    h.Step(0.5);
    EXPECT_FALSE(filter->isShowing) << "apply lets the panel down";
}

// With 12 cards there is no cell that asks for more. With 13 the second cell does, and it is among
// those bound first, so one refresh at speed 50 is enough.
TEST_F(CardLists, ABookmarkListPagesFromItsThirteenthCardOnly) {
    backend.On("POST", kBookmarks, test::FakeReply::Ok(platform::Json::array()));
    for (int count : {12, 13}) {
        SCOPED_TRACE(count);
        std::vector<Card> cards;
        // The count is part of the id, so the two rounds use different cards. No id repeats within
        // a round either, since copies of one card would be grouped and make the list shorter than
        // count.
        for (int i = 0; i < count; ++i) cards.push_back(Copy("m" + std::to_string(count) + "-" + std::to_string(i), "c" + std::to_string(i)));
        const size_t before = Sent(kBookmarks).size();
        BookmarkView* list = OpenList("bookMark", cards);
        ASSERT_NE(list, nullptr);
        ScrollAt(list, 50);
        // The result is ignored on purpose. For 12 cards running out of time is the expected
        // outcome, so that wait is short, and the checks below decide.
        Wait([&] { return Sent(kBookmarks).size() > before; }, count == 12 ? 0.5 : 10);
        auto sent = Sent(kBookmarks);
        if (count == 12) {
            EXPECT_EQ(sent.size(), before);
        } else {
            ASSERT_EQ(sent.size(), before + 1);
            // The cards passed in count as page 0, so the first request made by scrolling is for
            // page 1, with 300 cards a page.
            EXPECT_NE(sent.back().target.find("p=1&l=300"), std::string::npos) << sent.back().target;
            ScrollAt(list, 50);
            EXPECT_EQ(Sent(kBookmarks).size(), before + 1) << "one page request at a time";
        }
        // Leaves the screen so the second round opens a fresh panel instead of adding to this one.
        ui->BackToPreviousScreen();
        h.Frame();
    }
}

// The list shows one entry per card and keeps the copies in sameCards. Three copies of two cards
// make A with a count of 2 and B. Later pages and bookmark events have to keep entry, copies and
// count in step.
TEST_F(CardLists, ACopyOnALaterPageJoinsItsCardAndUnbookmarkingOneKeepsTheOthers) {
    BookmarkView* list = OpenList("bookMark", {Copy("A", "a1"), Copy("B", "b1"), Copy("A", "a2")});
    ASSERT_EQ(Metas(list->items), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(list->items[0].card_count, 2);
    backend.On("POST", kBookmarks, test::FakeReply::Ok(platform::Json::array({CardJson("A", "a3")})));
    // Asks for the next page directly, without scrolling, and the page brings a third copy of A.
    list->APIcall();
    // The count is part of the condition because the number of entries stays at 2 whether or not
    // the page has been merged.
    ASSERT_TRUE(Wait([&] { return !list->IsRequestInFlight() && list->items.size() == 2 && list->items[0].card_count == 3; }));
    ASSERT_EQ(list->items[0].sameCards.size(), 3u) << "the third copy does not push out the second";
    EXPECT_EQ(list->items[0].sameCards[1].c_id, "a2");
    EXPECT_EQ(list->items[0].sameCards[2].c_id, "a3");

    // a1 is the copy that stands for the group. Removing it hands that role to a2 and lowers the
    // count from 3 to 2.
    root->BookMarkAction.Raise(false, Copy("A", "a1"));
    h.Frame();
    ASSERT_EQ(Metas(list->items), (std::vector<std::string>{"A", "B"})) << "A's other copies stay bookmarked";
    EXPECT_EQ(list->items[0].card_count, 2);
    EXPECT_EQ(list->items[0].c_id, "a2");
    // A card the list does not have yet is added at the end.
    root->BookMarkAction.Raise(true, Copy("C", "c1"));
    h.Frame();
    EXPECT_EQ(Metas(list->items), (std::vector<std::string>{"A", "B", "C"}));
    root->WishListAction.Raise(true, Copy("D", ""));
    h.Frame();
    EXPECT_EQ(list->items.size(), 3u) << "wishes leave the bookmark list alone";
    // These events carry no card id, so each copy has to be found by c_id alone. A goes when its
    // last copy, a3, is removed, and the empty text appears after c1.
    for (const char* id : {"a2", "a3", "b1", "c1"}) root->BookMarkAction.Raise(false, Copy("", id));
    h.Frame();
    EXPECT_TRUE(list->items.empty());
    EXPECT_TRUE(Shown(list->noDataObject.Get()));
    EXPECT_EQ(list->noDataText->text, "NO BOOKMARKED CARDS");
}

// The wish list comes whole, so neither scrolling at any of these speeds nor a direct page call
// may send a request. After that it follows wish events and ignores bookmark ones.
TEST_F(CardLists, AWishListOfFortyNeverAsksForMoreAndFollowsWishes) {
    std::vector<Card> cards;
    for (int i = 0; i < 40; ++i) cards.push_back(Copy("w" + std::to_string(i), ""));
    // Taken before the list opens, so a request sent by opening it would count as well.
    const size_t before = backend.RequestCount();
    BookmarkView* list = OpenList("wishList", cards);
    EXPECT_FALSE(Shown(list->searchInputfield->GetObject())) << "the wish list has no search";
    for (float v : {50.0f, 500.0f}) ScrollAt(list, v);
    list->APIcall();
    h.Frame();
    EXPECT_EQ(backend.RequestCount(), before) << backend.Requests().back().target;
    // Copy does not set the mark. The list does, since its cards are wished by being in it.
    EXPECT_TRUE(list->items[5].wishIt);
    root->WishListAction.Raise(false, Copy("w5", ""));
    root->WishListAction.Raise(true, Copy("new", ""));
    root->BookMarkAction.Raise(false, Copy("w6", "x"));
    h.Frame();
    // w5 goes and "new" is added at the end, which leaves 40. w6 moves up to index 5, and it is
    // still there because the event naming it was a bookmark.
    ASSERT_EQ(list->items.size(), 40u);
    EXPECT_EQ(list->items.back().cmId, "new");
    EXPECT_EQ(list->items[5].cmId, "w6");
    // w5 is already gone, so step 5 removes "new" in its place and the 40 events empty the list.
    for (int i = 0; i < 40; ++i) root->WishListAction.Raise(false, Copy(i == 5 ? "new" : "w" + std::to_string(i), ""));
    h.Frame();
    EXPECT_TRUE(list->items.empty());
    EXPECT_EQ(list->noDataText->text, "YOUR WISH LIST IS EMPTY");
}

// Every keystroke starts a new search at page 0, and its result replaces the list. A reply for a
// keyword that is no longer current is dropped, which the delay on "s" brings about by letting it
// arrive after "st".
TEST_F(CardLists, AllCardsSearchRestartsAtPageZeroAndAPageForAnOlderKeywordIsDropped) {
    BookmarkView* list = OpenList("allCards", {Copy("A", "a1")});
    // The card passed in counts as page 0, so the next page due is 1.
    EXPECT_EQ(list->pageNo, 1);
    backend.On("POST", kCardMeta, [](const test::FakeRequest& r) {
        const std::string keyword = platform::Json::parse(r.body)["attributes"]["keyword"];
        auto reply = test::FakeReply::Ok(platform::Json::array({CardJson("k-" + keyword, "c-" + keyword)}));
        reply.data = platform::Json::array({CardJson("k-" + keyword, "c-" + keyword)});
        if (keyword == "s") reply.delaySeconds = 0.6;
        return reply;
    });
    ASSERT_TRUE(TypeInto(list->searchInputfield->GetObject(), "st"));
    ASSERT_TRUE(Wait([&] { return Sent(kCardMeta).size() == 2; }));
    // Outlasts the 0.6 second delay, so the dropped reply has arrived before the list is checked.
    Settle(1.2);
    for (const auto& r : Sent(kCardMeta)) EXPECT_NE(r.target.find("p=0&l=60"), std::string::npos) << r.target;
    // The two requests race to the backend, so they may arrive in either order.
    std::vector<std::string> keywords;
    for (const auto& r : Sent(kCardMeta)) {
        keywords.push_back(BodyOf(r)["attributes"]["keyword"]);
        EXPECT_EQ(BodyOf(r)["attributes"]["is_L_N"], false);
    }
    std::sort(keywords.begin(), keywords.end());
    EXPECT_EQ(keywords, (std::vector<std::string>{"s", "st"}));
    EXPECT_EQ(Metas(list->items), (std::vector<std::string>{"k-st"})) << "the search replaced the list";
    EXPECT_TRUE(list->isPagingOver) << "a reply without next_page ends paging";
    // The page number moves on just when there is another page, so it stays at the 0 the search
    // set.
    EXPECT_EQ(list->pageNo, 0);
    const size_t before = Sent(kCardMeta).size();
    // With paging over, neither a direct call nor a fast scroll sends anything.
    list->APIcall();
    ScrollAt(list, 50);
    EXPECT_EQ(Sent(kCardMeta).size(), before);
    // A new search must lift the end of paging left by the one before, or no keyword after the
    // first could be looked up.
    list->OnSearchWithFilterEnter("x");
    ASSERT_TRUE(Wait([&] { return Sent(kCardMeta).size() == before + 1; }));
    EXPECT_NE(Sent(kCardMeta).back().target.find("p=0"), std::string::npos);
}

TEST_F(CardLists, InTheCardHuntEveryQueryAsksForHuntedCards) {
    // Set before the list opens, so the list belongs to the card hunt from its first frame.
    screen = ScreenId::CardHunter;
    BookmarkView* list = OpenList("allCards", {Copy("A", "a1")});
    backend.On("POST", kCardMeta, test::FakeReply::Ok(platform::Json::array()));
    list->OnSearchWithFilterEnter("a");
    ASSERT_TRUE(Wait([&] { return Sent(kCardMeta).size() == 1; }));
    EXPECT_EQ(BodyOf(Sent(kCardMeta)[0])["attributes"]["src_typ"], "card_hunter");
}

// Marks land on the entry already in the list. The event names a2, a copy inside the group, so its
// id goes into bookmarked_c_ids while the entry and its count of 2 stay as they were.
TEST_F(CardLists, AllCardsMarksChangeInPlace) {
    Card grouped = Copy("A", "a1");
    grouped.c_ids = {"a1", "a2"};
    grouped.card_count = 2;
    BookmarkView* list = OpenList("allCards", {grouped, Copy("B", "b1")});
    // The text is blank while there are cards, even before any event has arrived.
    EXPECT_EQ(list->noDataText->text, "");
    root->BookMarkAction.Raise(true, Copy("A", "a2"));
    root->WishListAction.Raise(true, Copy("B", ""));
    h.Frame();
    ASSERT_EQ(list->items.size(), 2u);
    EXPECT_EQ(list->items[0].bookmarked_c_ids, (std::vector<std::string>{"a2"}));
    EXPECT_EQ(list->items[0].CardCount(), 2);
    EXPECT_TRUE(list->items[1].wishIt);
    root->BookMarkAction.Raise(false, Copy("A", "a2"));
    h.Frame();
    // The bookmark list would have removed the entry here. This one clears the mark and keeps both
    // cards.
    EXPECT_EQ(list->items.size(), 2u) << "the all-cards list never drops a card for a bookmark";
    EXPECT_FALSE(list->items[0].BookMarked());
}

// Each list has its own text. Opening with no cards must show it at once, without waiting for a
// reply or an event.
TEST_F(CardLists, EmptyListsSayWhatIsMissing) {
    struct Case {
        const char* name;
        const char* text;
    };
    for (const Case& c : {Case{"allCards", "You have no cards here yet."}, Case{"bookMark", "NO BOOKMARKED CARDS"},
                          Case{"wishList", "YOUR WISH LIST IS EMPTY"}}) {
        BookmarkView* list = OpenList(c.name, {});
        EXPECT_TRUE(Shown(list->noDataObject.Get())) << c.name;
        EXPECT_EQ(list->noDataText->text, c.text);
        // Closes the list so the next case reads the texts of its own panel.
        ui->BackToPreviousScreen();
        h.Frame();
    }
}

}  // namespace
}  // namespace cardtest

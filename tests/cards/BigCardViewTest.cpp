/*
 * Opens the big card view through CardViewLauncher, as a grid cell would, and checks it by what
 * its object tree shows, what the fake backend received and which events were raised. Most tests
 * start from one owned sample card or its not-owned variant, change a few fields, open the view
 * and then tap, flip or drag. Replies have to be registered before the view opens or the button is
 * tapped, because the requests go out from there. Answers arrive later, so tests wait on a
 * condition before they judge the result. Tests that open several views destroy each one and run a
 * frame first, since panels are found by name.
 */
#include "cards/BigCardView.h"
#include "cards/CardBackView.h"
#include "cards/CardLook.h"
#include "cards/SocialShare.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Files.h"
#include "support/UiDriver.h"
#include "ui/RemoteImageBehaviour.h"
#include "tests/cards/CardViewFixture.h"

namespace {
using cardtest::CardViewTest;

// The numbers feed expected values further down: sNo 42 with lmt "500" gives the strip "42/500",
// card_count gives "2", and skl 800 gives a bar of 0.8 of its full width. Changing one here
// changes those tests.
Card OwnedCopy() {
    Card card;
    card.c_id = "c1";
    card.cmId = "m1";
    card.nm = "Kai Brenner";
    card.player_first_name = "Kai";
    card.player_last_name = "Brenner";
    card.plyrPos = "midfielder";
    card.haveIt = true;
    card.card_count = 2;
    card.lmt = "500";
    card.sNo = 42;
    card.skl = 800;
    card.speed = 500;
    card.hnds = 250;
    card.strn = 1000;
    card.pow = 100;
    return card;
}

// Drops the copy id and the count but keeps cmId, sNo and lmt. Wish requests therefore still have
// the id "m1" to send, and the centre strip can still read "42/500".
Card NotOwned() {
    Card card = OwnedCopy();
    card.c_id.clear();
    card.haveIt = false;
    card.card_count = 0;
    return card;
}

// "(Clone)" is part of the instantiated object's name. Open looks up the same name below
// topCanvas, so the two must change together.
const std::string kPanel = "Canvas/TopCanvas/AlbumCardPanel(Clone)";

// Adds opening and lookup helpers on top of the shared card fixture. Paths given to ShownAt and
// TextAt are relative to the panel root.
class BigCardViewTest : public CardViewTest {
protected:
    // Opens the view the way the cells do, under the top canvas.
    BigCardView* Open(const Card& card, bool bottomPanelHide = false, bool isInTrade = false) {
        auto prefab = h.Engine().GetResources().Load<engine::Prefab>(CardViewLauncher::kBigCardPrefab);
        EXPECT_TRUE(CardViewLauncher::Current().showBigCard(prefab, topCanvas, card, bottomPanelHide, isInTrade));
        auto* view = topCanvas->Find("AlbumCardPanel(Clone)")->GetComponent<BigCardView>();
        h.Step(1.5);  // the slide in
        return view;
    }
    bool ShownAt(const std::string& path) const { return Shown(h.Find(kPanel + "/" + path)); }
    std::string TextAt(const std::string& path) const {
        auto* o = h.Find(kPanel + "/" + path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
};

// An empty expected string means the text must be blank. For the centre it also means that the
// whole strip is hidden.
struct CountCase {
    const char* name;
    std::string lmt;
    bool owned;
    std::string centre, printRun, mine;
};

// A limit of "99999" is treated as unlimited: neither serial nor print run is shown, while the
// player's own count stays. A card not owned is the reverse, with "42/500" and "500" shown and its
// own count blank.
TEST_F(BigCardViewTest, CountsShowSerialAndPrintRunUnlessUnlimited) {
    const CountCase cases[] = {
        {"limited", "500", true, "42/500", "500", "2"},
        {"no serial", "99999", true, "", "", "2"},
        {"not owned", "500", false, "42/500", "500", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Card card = c.owned ? OwnedCopy() : NotOwned();
        card.colId.clear();
        card.lmt = c.lmt;
        BigCardView* view = Open(card);
        EXPECT_EQ(TextAt("Card/Front/CenterCount/Text"), c.centre);
        EXPECT_EQ(ShownAt("Card/Front/CenterCount"), !c.centre.empty()) << "no empty strip over the card's plate";
        EXPECT_EQ(TextAt("Counts/PrintRun"), c.printRun);
        EXPECT_EQ(TextAt("Counts/MyCount"), c.mine);
        EXPECT_FALSE(spinnerShown);
        // The frame after Destroy lets this panel go before the next case opens one under the same
        // name. Otherwise the path lookups could read the earlier card's texts.
        engine::Destroy(view->GetObject());
        h.Frame();
    }
    // A lower bound, one page view for each of the three cards opened, so further page views do
    // not break the test.
    EXPECT_GE(platform::Services::Sandbox().engagement.Log().Count("TrackPageView"), 3u);
}

// The lock takes away trade and share but leaves the bookmark button, here in its inactive look.
// The overlay stays off because it goes with cards not owned, not with locked ones.
TEST_F(BigCardViewTest, LockedOwnedCardOffersNeitherTradeNorShare) {
    Card card = OwnedCopy();
    card.lock_status = true;
    card.lock_undr = "trade";
    Open(card);
    EXPECT_FALSE(ShownAt("Bottom/TradeButton"));
    EXPECT_FALSE(ShownAt("Bottom/ShareButton"));
    EXPECT_TRUE(ShownAt("Bottom/BookMarkButton/BookMarkInActive"));
    EXPECT_FALSE(ShownAt("Card/Front/Overlay"));
}

TEST_F(BigCardViewTest, NotOwnedCardWithoutChasePacksIsTradeModeAndRefusesGuests) {
    backend.On("GET", "/catalog/v2/chase/card/col1", test::FakeReply::Ok(platform::Json::array()));
    registered = false;
    Card card = NotOwned();
    card.colId = "col1";
    BigCardView* view = Open(card);
    // canChase stays at -1 until the chase reply is in, then becomes 0 for no packs or 1 for some.
    // Checking the button before that would test a state that has not been decided.
    ASSERT_TRUE(h.RunUntilReal([&] { return view->canChase != -1; }, 5));
    EXPECT_EQ(view->canChase, 0);
    EXPECT_TRUE(ShownAt("Bottom/TradeButton"));
    EXPECT_TRUE(ShownAt("Bottom/TradeButton/TradeIcon"));
    EXPECT_EQ(TextAt("Bottom/TradeButton/Text"), "Trade");
    EXPECT_TRUE(ShownAt("Card/Front/Overlay"));
    EXPECT_TRUE(ShownAt("Bottom/BookMarkButton/WishListInActive"));
    // The collection id goes into the path, while t and l are sent as empty parameters.
    EXPECT_EQ(backend.LastTo("GET", "/catalog/v2/chase/card/col1").target, "/catalog/v2/chase/card/col1?t=&l=");

    Controller();
    // The tap goes through the UI driver rather than calling TradeButtonAction, so it also proves
    // that the button is reachable and wired.
    ASSERT_TRUE(test::UiDriver(h).Tap(kPanel + "/Bottom/TradeButton"));
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], "WARNING|THIS FEATURE IS FOR REGISTERED USERS ONLY. SIGN UP TO USE IT.") << "one full stop";
    // The guest gets the warning and the trade scene is not entered.
    EXPECT_NE(controller->Data()->sceneId, SceneType::TradeScene);
}

TEST_F(BigCardViewTest, ChasePacksSwitchToChaseModeButNotWithTheBottomPanelHidden) {
    // The braces build an array with one object. One pack is enough to turn the button from trade
    // to chase.
    platform::Json packs = platform::Json::array({{{"_id", "p1"}}});
    backend.On("GET", "/catalog/v2/chase/card/col1", test::FakeReply::Ok(packs));
    Card card = NotOwned();
    card.colId = "col1";
    BigCardView* view = Open(card);
    ASSERT_TRUE(h.RunUntilReal([&] { return view->canChase != -1; }, 5));
    EXPECT_EQ(view->canChase, 1);
    EXPECT_EQ(TextAt("Bottom/TradeButton/Text"), "CHASE CARD");
    EXPECT_TRUE(ShownAt("Bottom/TradeButton/ChaseIcon"));
    std::vector<std::string> opened;
    // Stands in for the shop pop-up and records the id it is given. That id must be the card's
    // collection "col1", not the pack's "p1".
    ShellRoot::Current().home.showPacksPopUp = [&](const std::string& id) { opened.push_back(id); };
    view->TradeButtonAction();
    EXPECT_EQ(opened, std::vector<std::string>{"col1"});
    EXPECT_EQ(EventCount("VisitStore"), 1u);

    engine::Destroy(view->GetObject());
    h.Frame();
    // The same card and the same reply, now with the bottom panel hidden.
    view = Open(card, true);
    // The wait matters most here: the reply that switches to chase mode must not bring the hidden
    // button back, and that can be judged once the reply has been handled.
    ASSERT_TRUE(h.RunUntilReal([&] { return view->canChase != -1; }, 5));
    EXPECT_FALSE(ShownAt("Bottom/TradeButton"));
    EXPECT_FALSE(ShownAt("Bottom/ShareButton"));
    EXPECT_FALSE(ShownAt("Bottom/BookMarkButton/WishListInActive"));
}

// The view hands the trade scene a changed copy of its card. The copy id moves out of c_id into
// one locked_c_ids entry of type "trade" with an empty src_id, while the card on show keeps its
// c_id "c1" and gets no lock.
TEST_F(BigCardViewTest, TradeTakesTheOwnCopyWithALockAndLeavesTheShownCardAlone) {
    BigCardView* view = Open(OwnedCopy());
    Controller();
    ASSERT_TRUE(test::UiDriver(h).Tap(kPanel + "/Bottom/TradeButton"));
    ASSERT_TRUE(controller->Data());
    EXPECT_EQ(controller->Data()->sceneId, SceneType::TradeScene);
    const DataTable& data = *controller->Data()->data;
    // any_cast needs the exact stored type and throws otherwise, so storing the tab as another
    // integer type would fail here.
    EXPECT_EQ(std::any_cast<int>(data.at("loadTab")), 2);
    auto proposed = std::any_cast<std::vector<Card>>(data.at("proposedCards"));
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_TRUE(proposed[0].c_id.empty());
    ASSERT_EQ(proposed[0].locked_c_ids.size(), 1u);
    EXPECT_EQ(proposed[0].locked_c_ids[0].c_id, "c1");
    EXPECT_EQ(proposed[0].locked_c_ids[0].src_typ, "trade");
    EXPECT_TRUE(proposed[0].locked_c_ids[0].src_id.empty());
    EXPECT_EQ(view->Item().c_id, "c1");
    EXPECT_TRUE(view->Item().locked_c_ids.empty());
    // An owned card is offered, not asked for, so the preferred side must be absent rather than an
    // empty list.
    EXPECT_FALSE(data.count("preferredCards"));
}

// A success is kept in cardBackDetail and answers later flips. A failure leaves it empty, so the
// next flip to the back asks again. The answers counter tells the two apart: 1 after the failed
// round, 2 after the good one, and still 2 after more flips.
TEST_F(BigCardViewTest, StatisticsAreFetchedOnceAfterASuccessAndAgainAfterAFailure) {
    int answers = 0;
    // The handler holds this by reference, so switching it later changes the reply without
    // registering a new one.
    bool fail = true;
    backend.On("GET", "/cardback/api/cardback/details", [&](const test::FakeRequest&) {
        ++answers;
        if (fail) return test::FakeReply::Status(500, "down");
        return test::FakeReply::Ok({{"playerPosition", "FW"},
                                    {"GP", 12},
                                    {"averageGP", 7.5},
                                    {"game", {{"gameStatus", "live"}, {"minutesPlayed", 90}, {"goals", 2}}},
                                    {"season", {{"gamesPlayed", 20}, {"goals", 11}}},
                                    {"teamName", "Reds"},
                                    {"lastGameOpponent", "Blues"},
                                    {"lastGameTime", 1751630400000}});
    });
    BigCardView* view = Open(OwnedCopy());
    // One flip to the back and one to the front. The 0.6 second steps let each turn play out
    // before the next one starts.
    auto flipTwice = [&] {
        view->FlipAction();
        // The back is filled when the reply is in, with or without statistics.
        EXPECT_TRUE(h.RunUntilReal([&] { return TextAt("Card/Back/PlayerName") == "Kai Brenner"; }, 5));
        h.Step(0.6);
        view->FlipAction();
        h.Step(0.6);
    };
    flipTwice();
    EXPECT_EQ(answers, 1);
    // Two flips have caused one request, and its failure left nothing stored. The back was still
    // filled from the card itself.
    EXPECT_FALSE(view->cardBackDetail);
    EXPECT_EQ(TextAt("Card/Back/Game0"), "") << "shown without statistics";
    EXPECT_EQ(TextAt("Card/Back/PlayerName"), "Kai Brenner");

    fail = false;
    // This flip turns to the back again, and because nothing was stored it sends the second
    // request.
    view->FlipAction();
    ASSERT_TRUE(h.RunUntilReal([&] { return view->cardBackDetail.has_value(); }, 5));
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(backend.LastTo("GET", "/cardback/api/cardback/details").target, "/cardback/api/cardback/details?cardId=m1");
    h.Step(0.6);
    EXPECT_TRUE(ShownAt("Card/Back"));
    // The slots are filled by position: minutes played 90 becomes "MP 90" and goals 2 becomes "G
    // 2".
    EXPECT_EQ(TextAt("Card/Back/Game0"), "MP 90");
    EXPECT_EQ(TextAt("Card/Back/Game1"), "G 2");
    EXPECT_EQ(TextAt("Card/Back/Season0"), "GP 20");
    EXPECT_EQ(TextAt("Card/Back/AverageGP"), "7.5");
    // The game status is "live", not "closed", so the back names the last game, with both teams in
    // capitals. The closed case is covered further down.
    EXPECT_EQ(TextAt("Card/Back/GameLabel"), "LAST GAME:");
    EXPECT_EQ(TextAt("Card/Back/Teams"), "REDS vs BLUES");
    view->FlipAction();
    view->FlipAction();
    h.Step(0.2);
    EXPECT_EQ(answers, 2);
}

// Filling the back must work from the full width of 400, not from the width left by the call
// before. Skill 800 of 1000 gives 320 each time; scaling the current width would give 320 and then
// 256.
TEST_F(BigCardViewTest, CardBackBarsKeepTheirFullWidthWhenFilledAgain) {
    BigCardView* view = Open(OwnedCopy());
    CardBackView* back = view->cardBackView.Get();
    ASSERT_TRUE(back);
    // The second call is the actual check, since a single one would pass even if the bar shrank on
    // every fill.
    back->SetView(std::nullopt, view->Item());
    back->SetView(std::nullopt, view->Item());
    auto width = [&](const std::string& row) {
        return engine::RectTransform::Of(h.Find(kPanel + "/Card/Back/" + row + "/Bar"))->sizeDelta.x;
    };
    // The stats run to 1000: 800 gives 320, 500 gives 200, 1000 gives the full 400 and 100 gives
    // 40.
    EXPECT_FLOAT_EQ(width("Skill"), 400 * 0.8f);
    EXPECT_FLOAT_EQ(width("Speed"), 400 * 0.5f);
    EXPECT_FLOAT_EQ(width("Strength"), 400.0f);
    EXPECT_FLOAT_EQ(width("Power"), 40.0f);
    // A resized bar must also stay where it is, so its position is compared after both fills.
    auto at = engine::RectTransform::Of(h.Find(kPanel + "/Card/Back/Skill/Bar"))->LocalPosition();
    EXPECT_FLOAT_EQ(at.x, -92);
    EXPECT_FLOAT_EQ(at.y, -66);
}

// A closed game switches the lower part of the back to the next one: label, teams and date all
// come from next_game instead of the last game's fields.
TEST_F(BigCardViewTest, NextGameIsShownOnceTheLastOneIsClosed) {
    BigCardView* view = Open(OwnedCopy());
    CardBackDetail detail;
    detail.playerPosition = "GK";
    detail.game.gameStatus = "closed";
    detail.game.saves = 4;
    detail.next_game.home_team_name = "Reds";
    detail.next_game.away_team_name = "Greens";
    detail.next_game.scheduled = 1751630400000;  // 2025-07-04 12:00 UTC
    view->cardBackView->SetView(detail, view->Item());
    EXPECT_EQ(TextAt("Card/Back/GameLabel"), "NEXT GAME:");
    EXPECT_EQ(TextAt("Card/Back/Teams"), "REDS vs GREENS");
    // The expected text is made with ShortDate itself. This pins which time is shown, not how the
    // date is formatted.
    EXPECT_EQ(TextAt("Card/Back/Date"), CardBackView::ShortDate(1751630400000));
    // For the position "GK" the third slot shows saves.
    EXPECT_EQ(TextAt("Card/Back/Game2"), "S 4");
    // A time of 0 counts as no next game. The team names are still set in the detail, yet both the
    // teams and the date must go blank.
    detail.next_game.scheduled = 0;
    view->cardBackView->SetView(detail, view->Item());
    EXPECT_EQ(TextAt("Card/Back/Date"), "");
    EXPECT_EQ(TextAt("Card/Back/Teams"), "");
}

// The limit lies between 59 and 61 units: the shorter drag lets the panel settle back, the longer
// one closes it. The direction is down, hence the negative y.
TEST_F(BigCardViewTest, DraggingDownPastSixtyUnitsCloses) {
    Open(OwnedCopy());
    test::UiDriver ui(h);
    ui.DragAt(ui.Center(kPanel + "/Card"), {0, -59});
    h.Step(1.5);
    ASSERT_TRUE(h.Find(kPanel));
    // Accepts a resting height from about -0.1 to 4.1, so the panel must be back at its place but
    // need not hit it exactly.
    EXPECT_NEAR(engine::RectTransform::Of(h.Find(kPanel))->anchoredPosition.y, 2, 2.1);
    ui.DragAt(ui.Center(kPanel + "/Card"), {0, -61});
    // Allows time for the closing slide, after which the panel object is gone and not merely
    // hidden.
    h.Step(3);
    EXPECT_FALSE(h.Find(kPanel));
}

// "marked" is the state before the tap. The request, event action and look describe what the tap
// must lead to, so a marked card expects "Remove" and an inactive icon.
struct MarkCase {
    const char* name;
    bool owned;
    bool marked;
    const char* method;
    const char* path;
    const char* event;
    const char* action;
    const char* look;
};

// One button serves two features: an owned card is bookmarked by its copy id c1, a card not owned
// is wished by its card id m1. The flag, the icon and the game event change at once, while the
// tracking event waits for the backend's answer.
TEST_F(BigCardViewTest, BookmarkAndWishToggleFlagsRaiseEventsAndTellTheBackend) {
    const MarkCase cases[] = {
        {"un-bookmark", true, true, "DELETE", "/inventory/user/cards/bookmark/c1", "Bookmark", "Remove",
         "Bottom/BookMarkButton/BookMarkInActive"},
        {"bookmark", true, false, "PUT", "/inventory/user/cards/bookmark/c1", "Bookmark", "Add",
         "Bottom/BookMarkButton/BookMarkActive"},
        {"un-wish", false, true, "DELETE", "/inventory/user/wishList/m1", "WishList", "Remove",
         "Bottom/BookMarkButton/WishListInActive"},
        {"wish", false, false, "POST", "/inventory/user/wishList/m1", "WishList", "Add",
         "Bottom/BookMarkButton/WishListActive"},
    };
    GameManager* game = Root();
    std::vector<std::pair<bool, Card>> marks, wishes;
    auto s1 = game->BookMarkAction.Add([&](bool on, const Card& c) { marks.push_back({on, c}); });
    auto s2 = game->WishListAction.Add([&](bool on, const Card& c) { wishes.push_back({on, c}); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        marks.clear();
        wishes.clear();
        backend.On(c.method, c.path, test::FakeReply::Ok());
        Card card = c.owned ? OwnedCopy() : NotOwned();
        if (c.owned) {
            // The flag and the id list are set together so the card starts out consistent. The
            // check at the end looks at both again.
            card.bookmarked = c.marked;
            if (c.marked) card.bookmarked_c_ids = {"c1"};
        } else {
            card.wishIt = c.marked;
        }
        // The backend and tracking logs run on through all four cases, so each case compares with
        // the counts taken before its own tap.
        size_t before = backend.CountTo(c.method, c.path);
        size_t eventsBefore = EventCount(c.event);
        BigCardView* view = Open(card);
        ASSERT_TRUE(test::UiDriver(h).Tap(kPanel + "/Bottom/BookMarkButton"));
        EXPECT_TRUE(ShownAt(c.look));
        auto& raised = c.owned ? marks : wishes;
        // Read straight after the tap without waiting for the reply: the view raises the change
        // first and confirms it with the backend afterwards.
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0].first, !c.marked);
        // The tracking event marks the end of the request. Waiting for it makes the request count
        // and the payload below final.
        ASSERT_TRUE(h.RunUntilReal([&] { return EventCount(c.event) > eventsBefore; }, 5));
        EXPECT_EQ(backend.CountTo(c.method, c.path), before + 1);
        auto calls = platform::Services::Sandbox().engagement.Log().Calls("TrackEvent");
        EXPECT_EQ(calls.back().payload.value("Action", ""), c.action);
        EXPECT_EQ(calls.back().payload.value("CardMetaId", ""), "m1");
        if (c.owned) {
            EXPECT_EQ(view->Item().bookmarked, !c.marked);
            EXPECT_EQ(view->Item().bookmarked_c_ids.size(), c.marked ? 0u : 1u) << "no id twice";
        } else {
            EXPECT_EQ(view->Item().wishIt, !c.marked);
        }
        engine::Destroy(view->GetObject());
        h.Frame();
    }
}

// The view marks the card before it has an answer, so a refusal has to take everything back: flag,
// id list and icon. Listeners hear true and then false, which lets grids that marked the card undo
// it too, and no tracking event is sent.
TEST_F(BigCardViewTest, RefusedBookmarkIsUndone) {
    GameManager* game = Root();
    std::vector<bool> raised;
    auto sub = game->BookMarkAction.Add([&](bool on, const Card&) { raised.push_back(on); });
    backend.On("PUT", "/inventory/user/cards/bookmark/c1", test::FakeReply::Status(400, "no"));
    BigCardView* view = Open(OwnedCopy());
    view->BookMarkButtonAction();
    // Already true here, before the 400 reply has been handled.
    EXPECT_TRUE(view->Item().bookmarked);
    view->BookMarkButtonAction();  // a second tap while the first is out does nothing
    ASSERT_TRUE(h.RunUntilReal([&] { return raised.size() == 2; }, 5));
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_FALSE(view->Item().bookmarked);
    EXPECT_TRUE(view->Item().bookmarked_c_ids.empty());
    EXPECT_TRUE(ShownAt("Bottom/BookMarkButton/BookMarkInActive"));
    // One request for two taps. A second one would also have raised a third event.
    EXPECT_EQ(backend.CountTo("PUT", "/inventory/user/cards/bookmark/c1"), 1u);
    EXPECT_EQ(EventCount("Bookmark"), 0u);
}

// An owned card may arrive without its copy id. The view then asks for it on opening, and while it
// has none a bookmark tap must change nothing: no flag, no icon and no request.
TEST_F(BigCardViewTest, OwnedCardWithoutCopyIdLooksItUpAndNeverBookmarksNothing) {
    bool answer = false;
    backend.On("POST", "/inventory/v7/user/cards", [&](const test::FakeRequest&) {
        answer = true;
        return test::FakeReply::Status(500, "down");
    });
    Card card = OwnedCopy();
    card.c_id.clear();
    card.u_id = "u1";
    BigCardView* view = Open(card);
    ASSERT_TRUE(h.RunUntilReal([&] { return answer; }, 5));
    h.Step(0.2);
    // The owner comes from the card's u_id, and l=1 asks for a single copy.
    EXPECT_EQ(backend.LastTo("POST", "/inventory/v7/user/cards").target, "/inventory/v7/user/cards?p=0&u_id=u1&l=1");
    view->BookMarkButtonAction();
    h.Step(0.2);
    EXPECT_FALSE(view->Item().bookmarked);
    EXPECT_TRUE(ShownAt("Bottom/BookMarkButton/BookMarkInActive"));
    // With an empty id the path would end right after "bookmark/", so that is the request that
    // must not exist.
    EXPECT_EQ(backend.CountTo("PUT", "/inventory/user/cards/bookmark/"), 0u);
}

// The copy found takes over the view, texts included: serial 7 and limit "300" replace the
// sample's "42/500" with "7/300".
TEST_F(BigCardViewTest, CopyLookupReplacesTheShownCard) {
    platform::Json copies = platform::Json::array({{{"c_id", "c9"}, {"cmId", "m1"}, {"lmt", "300"}, {"sNo", 7}}});
    backend.On("POST", "/inventory/v7/user/cards", test::FakeReply::Ok(copies));
    Card card = OwnedCopy();
    card.c_id.clear();
    BigCardView* view = Open(card);
    ASSERT_TRUE(h.RunUntilReal([&] { return view->Item().c_id == "c9"; }, 5));
    // The reply has no haveIt field, so the view must keep the card marked as owned when it swaps
    // in the copy.
    EXPECT_TRUE(view->Item().haveIt);
    EXPECT_EQ(TextAt("Card/Front/CenterCount/Text"), "7/300");
}

// The thumbnail is looked up where the grid cached it, stands in for the large
// picture, and never replaces the large picture once that shows.
TEST_F(BigCardViewTest, ALateThumbnailNeverReplacesTheLargePicture) {
    // Keeps each download open. Calling done later lets the test choose the order in which the
    // pictures arrive.
    struct Asked {
        std::string url, path;
        ShellRoot::SpriteHandler done;
    };
    std::vector<Asked> asked;
    ShellRoot::Current().home.downloadFile = [&](const std::string& url, const std::string& folder,
                                                 const std::string& name, ShellRoot::SpriteHandler done, engine::Object*) {
        // SafeJoin may refuse a path. The empty string then fails the path comparison below
        // instead of reading a missing value.
        asked.push_back({url, platform::SafeJoin(folder, name).value_or(""), std::move(done)});
    };
    Card card = OwnedCopy();
    card.thmb_img = "https://cdn.example.test/cards/1/thumb.png";
    card.img = "https://cdn.example.test/cards/1/big.png";
    BigCardView* view = Open(card);
    // The thumbnail is asked for first and the large picture second. The indexes below rely on
    // that order.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].url, card.thmb_img);
    EXPECT_EQ(asked[0].path, RemoteImageBehaviour::CachePath(card.thmb_img)) << "the grid's copy is the one found";
    auto big = CardLook::Solid("Big", {1, 1, 1, 1});
    auto thumb = CardLook::Solid("Thumb", {0, 0, 0, 1});
    // The large picture arrives first on purpose, and the thumbnail after it must then be ignored.
    asked[1].done(big);
    asked[0].done(thumb);
    EXPECT_EQ(view->playerIcon->sprite, big);
}

// The card has no ids, names or images and the detail is all defaults. Flipping, filling the back
// and sharing must get through that and leave the view open on its back.
TEST_F(BigCardViewTest, MissingImagesListsAndStatisticsShowWhatThereIs) {
    Card bare;
    bare.haveIt = true;
    BigCardView* view = Open(bare);
    view->FlipAction();
    view->cardBackView->SetView(CardBackDetail{}, bare);
    view->ShareButtonAction();
    h.Step(0.5);
    EXPECT_TRUE(h.Find(kPanel));
    EXPECT_TRUE(view->isFlipped);
}

}  // namespace

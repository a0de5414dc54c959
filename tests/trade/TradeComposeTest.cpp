#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "TradeFixture.h"
#include "account/tour/OnBoardingView.h"
#include "app/root/DataHandler.h"
#include "cards/CommonFilterAndSort.h"
#include "cards/SmallCardCell.h"
#include "trade/TradeTutorialController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "model/AppConfig.h"
#include "model/cards/CardsListExtensions.h"
#include "platform/PlayerPrefs.h"
#include "support/AppJourney.h"
#include "support/UiDriver.h"
#include "trade/CardsTableView.h"
#include "trade/CreateTradeTabView.h"
#include "trade/DurationCell.h"
#include "trade/FriendCell.h"
#include "trade/FriendSelectionViewContoller.h"
#include "trade/OpenTradeCentralAnimationHandler.h"
#include "trade/TradeCardCell.h"
#include "trade/TradeCardsTableView.h"
#include "trade/TradeCreateViewController.h"
#include "trade/TradeDurationTableView.h"
#include "trade/TradeFeatureView.h"
#include "trade/TradeSession.h"
#include "engine/ui/Image.h"
#include "trade/FriendCell.h"
#include "trade/FriendSelectionViewContoller.h"
#include "support/AppJourney.h"
#include "ui/TableView.h"

namespace tradetest {
namespace {

using platform::Json;

std::string PathOf(const engine::Object* o) {
    std::string path = o->Name();
    for (const engine::Object* p = o->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

// An owned card record as the card pages list it; with copies it stands for several.
Json CardJson(const std::string& meta, std::vector<std::string> copies) {
    Json card = {{"_id", copies.front()}, {"c_id", copies.front()}, {"cmId", meta}, {"nm", "Player " + meta},
                 {"haveIt", true}, {"cDt", "2026-01-0" + std::to_string(copies.size()) + "T00:00:00Z"}};
    if (copies.size() > 1) {
        card["c_ids"] = copies;
        card["card_count"] = copies.size();
    }
    return card;
}
Json Cards(int count, int from = 0) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i) list.push_back(CardJson("m" + std::to_string(i), {"c" + std::to_string(i)}));
    return list;
}
test::FakeReply CardPage(Json cards, bool next) {
    return test::FakeReply::Raw(200, platform::DumpJson(Json{{"status", 200}, {"message", "OK"}, {"data", cards}, {"next_page", next}}));
}

class ComposeTest : public TradeTest {
protected:
    void SetUp() override {
        TradeTest::SetUp();
        AppConfig::Instance()->remoteConfigURLForUserCardMeta = backend.Url("/cards/meta");
        AppConfig::Instance()->remoteConfigURLForStoreBrand = backend.Url("/store");
        AppConfig::Instance()->remoteConfigURLForUser = backend.Url("/user");
        platform::PlayerPrefs::DeleteKey("CardSelect");
        // The tutorial is tested on its own; here it is seen.
        platform::PlayerPrefs::SetString("CardSelect", "");
        root->TradeCost = 50;
    }
    void TearDown() override {
        platform::PlayerPrefs::DeleteKey("CardSelect");
        TradeTest::TearDown();
    }

    // The trade screen's compose tab, then its open (or direct) trade button.
    TradeCreateViewController* OpenComposer(const char* button = "OpenTradeButton") {
        // Once the trade screen is there, its compose tab is used again.
        TradeViewController* view = Screen();
        if (!view || !view->GetObject()->ActiveInHierarchy()) view = OpenTrade(DataTable{{"loadTab", 2}});
        if (!view) return nullptr;
        engine::Object* tap = view->GetObject()->Find(std::string("CreateTab/") + button);
        if (!tap || !ui.Tap(PathOf(tap))) return nullptr;
        h.Step(0.2);
        if (!Await([&] { return Composer() && !Composer()->bottomCardsTableViewLeft->UserCards().empty(); }, 4))
            return Composer();
        h.Step(0.7);
        return Composer();
    }
    template <class T>
    static T* SubScreen() {
        for (const auto& s : UIManager::Instance()->UINatigationController()->subScreenViewStack)
            if (auto* c = s ? s->GetComponent<T>() : nullptr) return c;
        return nullptr;
    }
    static TradeCreateViewController* Composer() { return SubScreen<TradeCreateViewController>(); }
    static std::vector<SmallCardCell*> Cells(CardsTableView* picker) {
        std::vector<SmallCardCell*> cells;
        engine::Object* content = picker->content.Get();
        for (size_t i = 0; content && i < content->ChildCount(); ++i)
            if (auto* c = content->GetChild(i)->GetComponent<SmallCardCell>(); c && c->GetObject()->ActiveSelf() && c->HasItem())
                cells.push_back(c);
        std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->index < b->index; });
        return cells;
    }
    // Cells of one list share a name: they are tapped where they are shown.
    bool TapAt(engine::Object* o) { return test::AppJourney::TapObject(h, o); }
    bool TapTrade(SmallCardCell* cell) { return TapAt(cell->tradeButton->GetObject()); }
    static std::vector<std::string> Slots(TradeCreateViewController* c) {
        std::vector<std::string> ids;
        for (auto& s : c->selectedCardCells) ids.push_back(s->cardData ? s->cardData->c_id : "-");
        return ids;
    }
    Json LastBody(const std::string& method, const std::string& path) {
        auto sent = Sent(method, path);
        return sent.empty() ? Json() : Parsed(sent.back().body);
    }
    static Json Parsed(const std::string& text) {
        Json out;
        return platform::ParseJson(text, out) ? out : Json();
    }
    long Count(const std::string& event) const {
        const auto events = Events();
        return std::count(events.begin(), events.end(), event);
    }

    test::UiDriver ui{h};
};

// ---- Compose ----

TEST_F(ComposeTest, AddingFillsTheFirstEmptySlotAndTappingItGivesTheCardBack) {
    backend.On("POST", "/cards/meta", CardPage(Cards(3), false));
    TradeCreateViewController* compose = OpenComposer();
    ASSERT_NE(compose, nullptr);
    auto first = Sent("POST", "/cards/meta");
    ASSERT_EQ(first.size(), 1u);
    Json body = Parsed(first[0].body);
    EXPECT_EQ(body["attributes"]["from_trade"], true);
    EXPECT_EQ(body["attributes"]["is_L_N"], false);
    EXPECT_EQ(body["attributes"]["level"], 3);
    EXPECT_NE(first[0].target.find("p=0"), std::string::npos);

    CardsTableView* give = compose->bottomCardsTableViewLeft.Get();
    auto cells = Cells(give);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(compose->proposedCardsBadge->text, "16");
    EXPECT_TRUE(compose->maxCardsTextBg->ActiveSelf());
    EXPECT_TRUE(compose->tradeCentralAnimationHandler->vraskIcon->ActiveSelf()) << "idle icon before any card";
    ASSERT_TRUE(TapTrade(cells[1]));
    h.Step(0.1);
    EXPECT_EQ(Slots(compose)[0], "c1");
    EXPECT_EQ(Slots(compose)[1], "-");
    ASSERT_EQ(compose->GiveSelection().size(), 1u);
    const Card& chosen = compose->GiveSelection()[0];
    EXPECT_TRUE(chosen.lock_status);
    EXPECT_EQ(chosen.lock_undr, "trade");
    ASSERT_EQ(chosen.locked_c_ids.size(), 1u);
    EXPECT_EQ(chosen.locked_c_ids[0].c_id, "c1");
    EXPECT_EQ(chosen.locked_c_ids[0].src_typ, "trade");
    EXPECT_EQ(compose->proposedCardsBadge->text, "15");
    EXPECT_FALSE(compose->maxCardsTextBg->ActiveSelf());
    EXPECT_TRUE(compose->tradeCentralAnimationHandler->rightArrowIcon->ActiveSelf());
    ASSERT_TRUE(TapTrade(cells[0]));
    h.Step(0.1);
    EXPECT_EQ(Slots(compose)[1], "c0");

    // An empty slot ignores taps; a filled one returns its card.
    ASSERT_TRUE(TapAt(compose->selectedCardCells[3]->GetObject()));
    EXPECT_EQ(compose->GiveSelection().size(), 2u);
    ASSERT_TRUE(TapAt(compose->selectedCardCells[0]->GetObject()));
    h.Step(0.6);
    EXPECT_EQ(Slots(compose)[0], "-");
    ASSERT_EQ(compose->GiveSelection().size(), 1u);
    EXPECT_EQ(compose->GiveSelection()[0].c_id, "c0");
    EXPECT_EQ(compose->proposedCardsBadge->text, "15");
    EXPECT_FALSE(give->UserCards()[1].lock_status) << "the listed card is free again";
    // The freed slot is the first empty one again.
    ASSERT_TRUE(TapTrade(Cells(give)[2]));
    h.Step(0.1);
    EXPECT_EQ(Slots(compose)[0], "c2");
}

TEST_F(ComposeTest, TwoCopiesOfOneCardBothCarryBothLockEntries) {
    std::vector<Card> selection;
    Card a;
    a.cmId = "m1";
    a.c_id = "c1a";
    Card b = a;
    b.c_id = "c1b";
    TradeCreateViewController::AddCard(selection, a, "");
    TradeCreateViewController::AddCard(selection, b, "");
    ASSERT_EQ(selection.size(), 2u);
    for (const Card& card : selection) {
        std::vector<std::string> ids;
        for (const auto& lock : card.locked_c_ids) ids.push_back(lock.c_id);
        EXPECT_EQ(ids, (std::vector<std::string>{"c1a", "c1b"}));
    }
    EXPECT_EQ(CardsListExtensions::GetCardIds(selection), (std::vector<std::string>{"c1a", "c1b"}));
}

TEST_F(ComposeTest, CentreIconFollowsTheSideInFrontAndTheGiveSide) {
    using Icon = OpenTradeCentralAnimationHandler::Icon;
    struct Row {
        bool giveInFront, giveHasCards, bidding;
        Icon icon;
    };
    for (const Row& row : {Row{false, true, false, Icon::CheckMark}, Row{false, true, true, Icon::CheckMark},
                           Row{false, false, false, Icon::LeftArrow}, Row{false, false, true, Icon::LeftArrow},
                           Row{true, false, false, Icon::Idle}, Row{true, false, true, Icon::Idle},
                           Row{true, true, true, Icon::CheckMark}, Row{true, true, false, Icon::RightArrow}})
        EXPECT_EQ(OpenTradeCentralAnimationHandler::IconFor(row.giveInFront, row.giveHasCards, row.bidding), row.icon)
            << row.giveInFront << row.giveHasCards << row.bidding;
}

TEST_F(ComposeTest, ANewTradeGoesOnToTheDurationPanelWithBothSides) {
    backend.On("POST", "/cards/meta", CardPage(Cards(2), false));
    TradeCreateViewController* compose = OpenComposer();
    ASSERT_NE(compose, nullptr);
    ASSERT_TRUE(TapTrade(Cells(compose->bottomCardsTableViewLeft.Get())[0]));
    h.Step(0.1);
    ASSERT_TRUE(ui.Tap(PathOf(compose->GetObject()) + "/CreateButton"));
    h.Step(0.1);
    auto* duration = SubScreen<TradeDurationTableView>();
    ASSERT_NE(duration, nullptr);
    ASSERT_NE(duration->newTradeData, nullptr);
    EXPECT_EQ(duration->newTradeData->TradeType(), ETradeType::Open);
    EXPECT_EQ(duration->newTradeData->user_info.user_id, "u1");
    ASSERT_EQ(duration->newTradeData->offered_cards.size(), 1u);
    EXPECT_EQ(duration->newTradeData->offered_cards[0].c_id, "c0");
    EXPECT_TRUE(compose->GetObject()->ActiveInHierarchy()) << "the composer stays visible below";
}

// ---- Bids ----

class BidTest : public ComposeTest {
protected:
    // The composer over a trade of u2's as the details screen opens it.
    TradeCreateViewController* OpenBid(const std::string& status, std::shared_ptr<BidUserDetails> bid) {
        if (!OpenTrade()) return nullptr;
        trade = Trade(TradeJson("T9", "u2", status, 7200));
        engine::Object* panel = root->CreateSubView(TradeCreateViewController::kPrefab, 0, std::nullopt, true);
        auto* compose = panel ? panel->GetComponent<TradeCreateViewController>() : nullptr;
        if (!compose) return nullptr;
        compose->Initialize(trade, std::move(bid), ETradeType::Open);
        Await([&] { return !compose->bottomCardsTableViewLeft->UserCards().empty(); }, 4);
        h.Step(0.7);
        return compose;
    }
    static std::shared_ptr<BidUserDetails> EarlierBid() {
        auto bid = std::make_shared<BidUserDetails>();
        bid->user_info.user_id = "u1";
        Card earlier;
        earlier.cmId = "m7";
        earlier.c_id = "c7";
        bid->proposed_cards = {earlier};
        return bid;
    }
    std::shared_ptr<TradeResponse> trade;
};

TEST_F(BidTest, ABidOnARejectedTradeStartsEmptyAndOnAPendingOneWithTheEarlierCards) {
    backend.On("POST", "/cards/meta", CardPage(Cards(2), false));
    struct Row {
        const char* status;
        std::vector<std::string> slots;
    };
    for (const Row& row : {Row{"rejected", {"-"}}, Row{"pending", {"c7"}}}) {
        SCOPED_TRACE(row.status);
        TradeCreateViewController* compose = OpenBid(row.status, EarlierBid());
        ASSERT_NE(compose, nullptr);
        EXPECT_EQ(Slots(compose)[0], row.slots[0]);
        EXPECT_FALSE(compose->preferredCardsButton->ActiveSelf()) << "a bid offers cards only";
        EXPECT_EQ(compose->proposedCardsText->text, Upper("CardsIGive"));
        EXPECT_EQ(compose->trade_id, "T9");
        UIManager::Instance()->DismissAllSubviews();
        h.Step(0.2);
    }
}

TEST_F(BidTest, ABidAsksFirstSendsOnceAndKeepsTheBidRecordUntilAccepted) {
    backend.On("POST", "/cards/meta", CardPage(Cards(2), false));
    backend.On("POST", "/trade/v1/new_trade/T9/bid", FakeReply::Status(400, "no"));
    auto bid = EarlierBid();
    TradeCreateViewController* compose = OpenBid("pending", bid);
    ASSERT_NE(compose, nullptr);
    ASSERT_TRUE(TapTrade(Cells(compose->bottomCardsTableViewLeft.Get())[0]));
    h.Step(0.1);
    ASSERT_TRUE(ui.Tap(PathOf(compose->GetObject()) + "/CreateButton"));
    h.Step(0.1);
    ASSERT_NE(Alert(), nullptr);
    EXPECT_EQ(Alert()->titleText->text, Upper("placeBid"));
    EXPECT_TRUE(Sent("POST", "/trade/v1/new_trade/T9/bid").empty()) << "nothing before Proceed";
    Alert()->RightButtonAction();
    compose->OnTradeCreateButtonAction();  // a second Proceed while the first is out
    if (Alert()) Alert()->RightButtonAction();
    Await([&] { return !compose->IsSending(); });
    h.Step(0.2);
    EXPECT_EQ(Sent("POST", "/trade/v1/new_trade/T9/bid").size(), 1u);
    ASSERT_EQ(bid->proposed_cards.size(), 1u) << "a refused bid leaves the record as it was";
    EXPECT_EQ(bid->proposed_cards[0].c_id, "c7");
    EXPECT_EQ(Count("RespondTrade"), 0);
    if (Alert()) Alert()->RightButtonAction();  // the refusal's warning

    backend.On("POST", "/trade/v1/new_trade/T9/bid", FakeReply::Ok());
    compose->OnTradeCreateButtonAction();
    ASSERT_NE(Alert(), nullptr);
    Alert()->RightButtonAction();
    Await([&] { return Composer() == nullptr; });
    Json sent = LastBody("POST", "/trade/v1/new_trade/T9/bid");
    EXPECT_EQ(sent["attributes"]["proposed_cards"], (Json::array({"c7", "c0"})));
    EXPECT_EQ(bid->proposed_cards.size(), 2u);
    EXPECT_EQ(Count("RespondTrade"), 1);
}

TEST_F(BidTest, TheTourBidSendsOneRequestWithoutAskingAndTellsTheTour) {
    backend.On("POST", "/cards/meta", CardPage(Cards(2), false));
    backend.On("POST", "/trade/v1/onboarding/T9/bid",
               FakeReply::Ok(Json{{"_id", "T9"}, {"bids", Json::array({{{"_id", "B1"}}})}}));
    TradeCreateViewController* compose = OpenBid("pending", nullptr);
    ASSERT_NE(compose, nullptr);
    root->dataHandler->userDataModel->on_boarding = 0;
    int told = 0;
    compose->OnTradeCreateAction([&](bool ok) { told += ok ? 1 : 100; });
    compose->OnTradeCreateAction([&](bool ok) { told += ok ? 1 : 100; });
    EXPECT_EQ(Alert(), nullptr);
    Await([&] { return told > 0; });
    h.Step(0.2);
    EXPECT_EQ(Sent("POST", "/trade/v1/onboarding/T9/bid").size(), 1u);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Composer(), nullptr);
    const auto pages = Events("TrackPageView");
    EXPECT_NE(std::find(pages.begin(), pages.end(), "TUTORIAL_PLACEBID"), pages.end());
    EXPECT_NE(std::find(pages.begin(), pages.end(), "TUTORIAL_CONFIRM_BID"), pages.end());
    root->dataHandler->userDataModel->on_boarding = 1;
}

TEST_F(BidTest, ARefusedTourBidTellsTheTourAndTheNextTapSendsAgain) {
    backend.On("POST", "/cards/meta", CardPage(Cards(2), false));
    backend.On("POST", "/trade/v1/onboarding/T9/bid", FakeReply::Status(500, "down"));
    TradeCreateViewController* compose = OpenBid("pending", nullptr);
    ASSERT_NE(compose, nullptr);
    root->dataHandler->userDataModel->on_boarding = 0;
    std::vector<bool> told;
    compose->OnTradeCreateAction([&](bool ok) { told.push_back(ok); });
    Await([&] { return !told.empty(); });
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_NE(Composer(), nullptr) << "the composer stays for the retry";
    if (Alert()) Alert()->RightButtonAction();  // the refusal's warning

    backend.On("POST", "/trade/v1/onboarding/T9/bid",
               FakeReply::Ok(Json{{"_id", "T9"}, {"bids", Json::array({{{"_id", "B1"}}})}}));
    compose->OnTradeCreateAction([&](bool ok) { told.push_back(ok); });
    Await([&] { return told.size() == 2; });
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_EQ(Sent("POST", "/trade/v1/onboarding/T9/bid").size(), 2u);
    root->dataHandler->userDataModel->on_boarding = 1;
}

// The tour bids the first card of the last row of cells in the three-column picker.
TEST_F(BidTest, TheTourPicksTheFirstCardOfTheLastRow) {
    for (auto [cells, index] : {std::pair{7, 6}, std::pair{6, 3}, std::pair{2, 0}, std::pair{0, -1}})
        EXPECT_EQ(OnBoardingView::TourCardIndex(cells), index) << cells << " cells";
    struct Row {
        int cards;
        size_t cells;  // the picker shows four rows
        const char* chosen;  // "" for none
    };
    for (const Row& row : {Row{14, 12, "c9"}, Row{9, 9, "c6"}, Row{6, 6, "c3"}, Row{5, 5, "c3"}, Row{2, 2, "c0"},
                           Row{0, 0, ""}}) {
        SCOPED_TRACE(row.cards);
        backend.On("POST", "/cards/meta", CardPage(Cards(row.cards), false));
        TradeCreateViewController* compose = OpenBid("pending", nullptr);
        ASSERT_NE(compose, nullptr);
        ASSERT_EQ(Cells(compose->bottomCardsTableViewLeft.Get()).size(), row.cells);
        root->dataHandler->userDataModel->on_boarding = 0;
        OnBoardingView* tour = engine::Object::Create("Tour")->AddComponent<OnBoardingView>();
        tour->tradeCreateBidObj = compose;
        tour->SelectCard();
        h.Step(0.1);
        if (*row.chosen) {
            ASSERT_EQ(compose->GiveSelection().size(), 1u);
            EXPECT_EQ(compose->GiveSelection().front().c_id, row.chosen);
            ASSERT_NE(tour->onBoardingCell.Get(), nullptr);
            EXPECT_EQ(tour->onBoardingCell->Item().c_id, row.chosen);
        } else {
            EXPECT_TRUE(compose->GiveSelection().empty());
            EXPECT_EQ(tour->onBoardingCell.Get(), nullptr);
        }
        engine::Destroy(tour->GetObject());
        root->dataHandler->userDataModel->on_boarding = 1;
        UIManager::Instance()->DismissAllSubviews();
        h.Step(0.2);
    }
}

// ---- Picker ----

TEST_F(ComposeTest, TheFirstPagesAndTheEmptyTextsOfEachSide) {
    backend.On("POST", "/cards/meta", [](const test::FakeRequest& r) {
        // The partner has none.
        return r.target.find("u_id=") != std::string::npos ? CardPage(Json::array(), false) : CardPage(Json::array(), false);
    });
    TradeCreateViewController* compose = OpenComposer();
    ASSERT_NE(compose, nullptr);
    EXPECT_TRUE(compose->bottomCardsTableViewLeft->noDataText->GetObject()->ActiveSelf());
    EXPECT_EQ(compose->bottomCardsTableViewLeft->noDataText->text, tradesession::Text("UserdoesnotOwnCards"));
    // The want side of an open trade waits for a collection.
    compose->OnRightPanelClickAction(true);
    EXPECT_EQ(compose->bottomCardsTableViewRight->noDataText->text, tradesession::Text("FilterToSetCollections"));
    compose->OnLeftPanelClickAction(true);
    EXPECT_EQ(compose->bottomCardsTableViewLeft->noDataText->text, tradesession::Text("NocardstocreateTrade"));
    UIManager::Instance()->DismissAllSubviews();
    h.Step(0.2);

    // A direct trade asks for the partner's cards at once.
    tradecompose::OpenDirectTrade("u2", "Ana");
    auto partnerRequest = [&] {
        for (const auto& r : Sent("POST", "/cards/meta"))
            if (r.target.find("u_id=") != std::string::npos) return r;
        return test::FakeRequest{};
    };
    ASSERT_TRUE(Await([&] { return !partnerRequest().target.empty() && !root->IsLoaderIsRunning(); }));
    h.Step(0.7);
    compose = Composer();
    ASSERT_NE(compose, nullptr);
    const auto partner = partnerRequest();
    EXPECT_NE(partner.target.find("u_id=u2"), std::string::npos);
    EXPECT_EQ(Parsed(partner.body)["attributes"]["is_L_N"], true);
    compose->OnRightPanelClickAction(true);
    EXPECT_TRUE(compose->bottomCardsTableViewRight->noDataText->GetObject()->ActiveSelf());
    EXPECT_EQ(compose->bottomCardsTableViewRight->noDataText->text, tradesession::Text("UserdoesnotOwnCards"));
}

// Scrolls the grid so that its item at index is shown, moving at that speed.
void ScrollTo(TradeCardsTableView* grid, int index, float speed) {
    engine::ScrollRect* scroll = grid->scrollRect.Get();
    scroll->SetVelocity({0, speed});
    scroll->content->anchoredPosition.y = static_cast<float>(index / grid->cellsPerLine) * (grid->cellHeight + grid->spacing);
    grid->UpdateVisible();
}

TEST_F(ComposeTest, AShortListInViewAsksForEachNextPageWhenItsLastCellIsBoundAndEndsOnTheLastPage) {
    std::atomic<int> pages{0};
    backend.On("POST", "/cards/meta", [&pages](const test::FakeRequest&) {
        const int n = pages++;
        return n == 0 ? CardPage(Cards(8), true) : CardPage(Cards(2, 8 + 2 * (n - 1)), n < 2);
    });
    TradeCreateViewController* compose = OpenComposer();
    ASSERT_NE(compose, nullptr);
    CardsTableView* give = compose->bottomCardsTableViewLeft.Get();
    // The full-height picker shows all eight at rest: binding the last asks for the next page, and so on.
    Await([&] { return give->UserCards().size() >= 12 && !give->IsRequesting(); });
    h.Step(0.2);
    auto sent = Sent("POST", "/cards/meta");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_NE(sent[1].target.find("p=1"), std::string::npos);
    EXPECT_NE(sent[2].target.find("p=2"), std::string::npos);
    EXPECT_EQ(give->UserCards().size(), 12u);
    EXPECT_TRUE(give->isPagingOver);
    ScrollTo(give->tradeCardsTableView.Get(), 11, 0);
    h.Step(0.2);
    EXPECT_EQ(Sent("POST", "/cards/meta").size(), 3u) << "no page after the last";
}

TEST_F(ComposeTest, TheFilterPanelsRestOutOfSightAndEachSidesFilterButtonRaisesItsOwn) {
    TradeCreateViewController* compose = OpenComposer();
    ASSERT_NE(compose, nullptr);
    auto edges = [](engine::Object* o) {
        engine::Vector3 c[4];
        engine::RectTransform::Of(o)->GetWorldCorners(c);
        return std::pair{std::min({c[0].y, c[1].y, c[2].y, c[3].y}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
    };
    const auto [screenFoot, screenTop] = edges(compose->GetObject());
    const float stripTop = screenFoot + 140;  // the send button's strip
    // The give side in front has built its filter panel; the want side's waits until it is shown.
    compose->OnRightPanelClickAction(true);
    h.Step(0.5);
    for (CardsTableView* picker : {compose->bottomCardsTableViewLeft.Get(), compose->bottomCardsTableViewRight.Get()}) {
        ASSERT_NE(picker, nullptr);
        // Each side in front in turn: the other's picker lies under it.
        if (picker == compose->bottomCardsTableViewLeft.Get()) compose->OnLeftPanelClickAction(true);
        else compose->OnRightPanelClickAction(true);
        h.Step(0.5);
        CommonFilterAndSort* filter = picker->filterHandler.Get();
        ASSERT_NE(filter, nullptr) << picker->GetObject()->Name();
        EXPECT_NEAR(edges(picker->tradeCardsTableView->GetObject()).first, stripTop, 2)
            << "the grid reaches down to the send button's strip";
        // At rest none of the panel is above the strip, where its layer would show it.
        EXPECT_LE(edges(filter->GetObject()).second, stripTop + 0.5f) << "the resting panel shows its body";
        // The side's filter button pulls it up.
        engine::Object* button = picker->GetObject()->Find("FilterButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(ui.Tap(PathOf(button)));
        h.Step(0.5);
        EXPECT_TRUE(filter->isShowing);
        const auto [foot, top] = edges(filter->GetObject());
        EXPECT_GE(foot, stripTop) << "the raised panel stands wholly above the send button's strip";
        EXPECT_LE(top, screenTop) << "the raised panel stays on the screen";
        filter->MoveDown();
        h.Step(0.5);
        EXPECT_LE(edges(filter->GetObject()).second, stripTop + 0.5f) << "let down, the panel is out of sight again";
    }
}

TEST_F(ComposeTest, SixtyCardsWhoseEndComesToRestInViewAskForTheNextPageOnce) {
    backend.On("POST", "/cards/meta", CardPage(Cards(60), true));
    TradeCreateViewController* compose = OpenComposer();
    ASSERT_NE(compose, nullptr);
    CardsTableView* give = compose->bottomCardsTableViewLeft.Get();
    TradeCardsTableView* grid = give->tradeCardsTableView.Get();
    h.Step(0.2);
    EXPECT_EQ(Sent("POST", "/cards/meta").size(), 1u) << "the first lines at rest are far from the end";
    ScrollTo(grid, 48, 0);
    ScrollTo(grid, 51, 0);  // bound again while the page is on its way
    Await([&] { return give->UserCards().size() >= 120 && !give->IsRequesting(); }, 2);
    h.Step(0.2);
    ASSERT_EQ(Sent("POST", "/cards/meta").size(), 2u);
    EXPECT_NE(Sent("POST", "/cards/meta")[1].target.find("p=1"), std::string::npos);
}

TEST_F(ComposeTest, SixtyCardsAskForTheNextPageTwelveBeforeTheEndOnlyWhileFlung) {
    backend.On("POST", "/cards/meta", CardPage(Cards(60), true));
    TradeCreateViewController* compose = OpenComposer();
    ASSERT_NE(compose, nullptr);
    TradeCardsTableView* grid = compose->bottomCardsTableViewLeft->tradeCardsTableView.Get();
    ScrollTo(grid, 48, 5);
    EXPECT_EQ(Sent("POST", "/cards/meta").size(), 1u) << "slow scrolling does not page";
    ScrollTo(grid, 0, 0);
    ScrollTo(grid, 48, 400);
    Await([&] { return Sent("POST", "/cards/meta").size() >= 2; }, 2);
    ASSERT_EQ(Sent("POST", "/cards/meta").size(), 2u);
    EXPECT_NE(Sent("POST", "/cards/meta")[1].target.find("p=1"), std::string::npos);
}

TEST_F(ComposeTest, SelectedCardsStayMarkedAfterAFilterAndOneOfTwoCopiesCanBeUnselected) {
    Json page = Cards(2);
    page.push_back(CardJson("m9", {"c9a", "c9b"}));
    backend.On("POST", "/cards/meta", CardPage(page, false));
    TradeCreateViewController* compose = OpenComposer();
    ASSERT_NE(compose, nullptr);
    CardsTableView* give = compose->bottomCardsTableViewLeft.Get();
    ASSERT_TRUE(TapTrade(Cells(give)[0]));
    h.Step(0.1);
    // Two copies picked in the copies view arrive one by one.
    Card copyA;
    copyA.cmId = "m9";
    copyA.c_id = "c9a";
    Card copyB = copyA;
    copyB.c_id = "c9b";
    SmallCardCell* grouped = Cells(give)[2];
    give->OnSelectCell(grouped, &copyA, false);
    give->OnSelectCell(grouped, &copyB, false);
    ASSERT_EQ(compose->GiveSelection().size(), 3u);

    FilterBody filter;
    filter.attributes.teams = {"4"};
    give->OnApplyFilter(filter);
    Await([&] { return !give->IsRequesting() && give->UserCards().size() == 3; });
    h.Step(0.2);
    Json sent = LastBody("POST", "/cards/meta");
    EXPECT_EQ(sent["attributes"]["teams"], Json::array({"4"}));
    EXPECT_EQ(sent["attributes"]["from_trade"], true);
    ASSERT_EQ(give->UserCards().size(), 3u);
    EXPECT_TRUE(give->UserCards()[0].lock_status);
    EXPECT_EQ(give->UserCards()[0].lock_undr, "trade");
    EXPECT_FALSE(give->UserCards()[1].lock_status);
    EXPECT_TRUE(give->UserCards()[2].lock_status);
    EXPECT_EQ(give->UserCards()[2].locked_c_ids.size(), 2u);

    // Unselecting one copy keeps the card marked for the other.
    copyA.lock_status = true;
    give->OnSelectCell(Cells(give)[2], &copyA, true);
    ASSERT_EQ(compose->GiveSelection().size(), 2u);
    EXPECT_EQ(compose->GiveSelection()[1].c_id, "c9b");
    EXPECT_TRUE(give->UserCards()[2].lock_status);
    ASSERT_EQ(give->UserCards()[2].locked_c_ids.size(), 1u);
    EXPECT_EQ(give->UserCards()[2].locked_c_ids[0].c_id, "c9b");
}

TEST_F(ComposeTest, ASeventeenthCardIsRefusedWithTheAlert) {
    backend.On("POST", "/cards/meta", CardPage(Cards(17), false));
    TradeCreateViewController* compose = OpenComposer();
    ASSERT_NE(compose, nullptr);
    CardsTableView* give = compose->bottomCardsTableViewLeft.Get();
    for (int i = 0; i < 16; ++i) {
        const Card card = give->UserCards()[static_cast<size_t>(i)];
        give->OnSelectCell(Cells(give)[0], &card, false);
    }
    ASSERT_EQ(compose->GiveSelection().size(), 16u);
    EXPECT_EQ(compose->proposedCardsBadge->text, "0");
    EXPECT_FALSE(give->CanSelectCell(nullptr));
    ASSERT_NE(Alert(), nullptr);
    EXPECT_EQ(Alert()->titleText->text, tradesession::Text("MaximumCardsTitle"));
    EXPECT_EQ(Alert()->descriptionText->text,
              tradesession::Text("YouHaveSelected") + " 16 " + tradesession::Text("Cards") + ".");
    EXPECT_EQ(compose->GiveSelection().size(), 16u);
}

TEST_F(ComposeTest, ASearchRestartDropsTheRepliesOfTheOlderList) {
    backend.On("POST", "/cards/meta", CardPage(Cards(3), false));
    TradeCreateViewController* compose = OpenComposer();
    ASSERT_NE(compose, nullptr);
    CardsTableView* give = compose->bottomCardsTableViewLeft.Get();
    backend.On("POST", "/cards/meta", [](const test::FakeRequest& r) {
        const Json body = Parsed(r.body);
        // The older search answers last.
        if (body["attributes"]["keyword"] == "a") {
            FakeReply late = CardPage(Cards(5, 10), false);
            late.delaySeconds = 0.6;
            return late;
        }
        return CardPage(Cards(1, 40), false);
    });
    ASSERT_TRUE(ui.Type(PathOf(give->searchInputfield->GetObject()), "a"));
    h.Step(0.8);
    give->searchInputfield->SetText("ab");
    h.Step(0.8);
    Await([&] { return Sent("POST", "/cards/meta").size() >= 3 && !give->IsRequesting(); });
    h.RunUntilReal([] { return false; }, 1.0);
    ASSERT_EQ(give->UserCards().size(), 1u);
    EXPECT_EQ(give->UserCards()[0].cmId, "m40");
    EXPECT_EQ(LastBody("POST", "/cards/meta")["attributes"]["keyword"], "ab");
}

// ---- Duration and feature ----

class FinishTest : public ComposeTest {
protected:
    TradeDurationTableView* OpenDuration(ETradeType type) {
        if (!OpenTrade(DataTable{{"loadTab", 2}})) return nullptr;
        engine::Object* panel = root->CreateSubView(TradeDurationTableView::kPrefab, 0, std::nullopt, false);
        auto* duration = panel ? panel->GetComponent<TradeDurationTableView>() : nullptr;
        if (!duration) return nullptr;
        auto trade = std::make_shared<TradeResponse>();
        trade->TradeType(type);
        trade->user_info.user_id = "u1";
        Card give;
        give.cmId = "m1";
        give.c_id = "c1";
        Card want;
        want.cmId = "m5";
        trade->offered_cards = {give};
        trade->preferred_cards = {want, want};
        std::shared_ptr<BidUserDetails> partner;
        if (type == ETradeType::Direct) {
            partner = std::make_shared<BidUserDetails>();
            partner->user_info.user_id = "u2";
        }
        duration->Initialize(trade, partner, nullptr);
        h.Step(0.1);
        return duration;
    }
    bool Choose(TradeDurationTableView* duration, int hours) {
        for (auto& cell : duration->cells)
            if (cell->Duration == hours) return TapAt(cell->GetObject());
        return false;
    }
    TradeFeatureView* Feature() { return SubScreen<TradeFeatureView>(); }
};

TEST_F(FinishTest, FiveDurationsAndSendingWithoutOneShowsTheAlert) {
    TradeDurationTableView* duration = OpenDuration(ETradeType::Open);
    ASSERT_NE(duration, nullptr);
    std::vector<std::string> shown;
    for (auto& cell : duration->cells) shown.push_back(cell->durationLabel->text + " " + cell->hoursLabel->text);
    const std::string h_ = Upper("Hours");
    EXPECT_EQ(shown, (std::vector<std::string>{"4 " + h_, "8 " + h_, "12 " + h_, "24 " + h_, "48 " + h_}));
    ASSERT_TRUE(ui.Tap(PathOf(duration->GetObject()) + "/Panel/SendButton"));
    h.Step(0.1);
    ASSERT_NE(Alert(), nullptr);
    EXPECT_EQ(Alert()->descriptionText->text, tradesession::Text("SelectListingDurationToProceed"));
    EXPECT_EQ(Feature(), nullptr);
    EXPECT_TRUE(Sent("POST", "/trade/v1/trade").empty());
}

TEST_F(FinishTest, ADirectTradeIsSentFromTheDurationPanelWithThePartner) {
    backend.On("POST", "/trade/v1/trade", FakeReply::Ok(TradeJson("N1", "u1", "pending", 8 * 3600, 0, "direct")));
    TradeDurationTableView* duration = OpenDuration(ETradeType::Direct);
    ASSERT_NE(duration, nullptr);
    ASSERT_TRUE(Choose(duration, 8));
    ASSERT_TRUE(ui.Tap(PathOf(duration->GetObject()) + "/Panel/SendButton"));
    Await([&] { return SubScreen<TradeDurationTableView>() == nullptr; });
    EXPECT_EQ(Feature(), nullptr) << "a direct trade is never featured";
    Json body = LastBody("POST", "/trade/v1/trade");
    const Json& a = body["attributes"];
    EXPECT_EQ(a["friend_id"], "u2");
    EXPECT_EQ(a["expiry_time"], 8);
    EXPECT_EQ(a["is_featured"], false);
    EXPECT_EQ(a["offered_cards"], Json::array({"c1"}));
    EXPECT_EQ(a["preferred_cards"], Json::array({"m5"}));
    EXPECT_EQ(a["trade_message"], "");
    EXPECT_EQ(Screen()->currentTab, TradeViewController::kMyTradesTab);
}

TEST_F(FinishTest, ThePriceLineAtEqualAndOneShortBalances) {
    struct Row {
        int coins;
        bool enabled;
    };
    for (const Row& row : {Row{50, true}, Row{49, false}}) {
        SCOPED_TRACE(row.coins);
        root->dataHandler->userDataModel->score.coins = row.coins;
        TradeDurationTableView* duration = OpenDuration(ETradeType::Open);
        ASSERT_NE(duration, nullptr);
        ASSERT_TRUE(Choose(duration, 24));
        ASSERT_TRUE(ui.Tap(PathOf(duration->GetObject()) + "/Panel/SendButton"));
        h.Step(0.1);
        TradeFeatureView* feature = Feature();
        ASSERT_NE(feature, nullptr) << "an open trade always goes through the pop-up";
        const std::string line = "50 " + Upper("Coins");
        EXPECT_EQ(feature->featureTradeCost->text, row.enabled ? line : "<color=red>" + line + "</color>");
        EXPECT_EQ(feature->featureButton->interactable, row.enabled);
        UIManager::Instance()->DismissAllSubviews();
        h.Step(0.2);
    }
}

TEST_F(FinishTest, AFailedFeaturedTradeLeavesTheBalanceAndASuccessTakesItOnceAndOpensMyTrades) {
    root->dataHandler->userDataModel->score.coins = 120;
    backend.On("POST", "/trade/v1/trade", FakeReply::Status(400, "You do not have enough coins."));
    TradeDurationTableView* duration = OpenDuration(ETradeType::Open);
    ASSERT_NE(duration, nullptr);
    ASSERT_TRUE(Choose(duration, 12));
    ASSERT_TRUE(ui.Tap(PathOf(duration->GetObject()) + "/Panel/SendButton"));
    h.Step(0.1);
    ASSERT_NE(Feature(), nullptr);
    const std::string button = PathOf(Feature()->featureButton->GetObject());
    ASSERT_TRUE(ui.Tap(button));
    Await([&] { return !Feature()->IsSending(); });
    h.Step(0.1);
    EXPECT_EQ(root->dataHandler->userDataModel->score.coins, 120);
    ASSERT_NE(Feature(), nullptr) << "the step stays open to send again";
    if (Alert()) Alert()->RightButtonAction();

    backend.On("POST", "/trade/v1/trade", FakeReply::Ok(TradeJson("N2", "u1", "pending", 12 * 3600)));
    ASSERT_TRUE(ui.Tap(button));
    Await([&] { return Feature() == nullptr; });
    h.Step(0.2);
    EXPECT_EQ(root->dataHandler->userDataModel->score.coins, 70);
    Json a = LastBody("POST", "/trade/v1/trade")["attributes"];
    EXPECT_FALSE(a.contains("friend_id"));
    EXPECT_EQ(a["is_featured"], true);
    EXPECT_EQ(a["preferred_cards"], Json::array({"m5", "m5"})) << "one catalogue id per wanted card";
    EXPECT_EQ(Sent("POST", "/trade/v1/trade").size(), 2u);
    EXPECT_EQ(SubScreen<TradeDurationTableView>(), nullptr);
    EXPECT_EQ(Screen()->currentTab, TradeViewController::kMyTradesTab);
    EXPECT_EQ(Count("InitiateTradeStep2"), 1);
}

// ---- Friends ----

TEST_F(ComposeTest, TheFriendPickerAsksOnceShowsEmptyOrNothingAndOpensTheComposerForTheFriend) {
    struct Row {
        const char* name;
        FakeReply reply;
        bool noFriendsShown;
        size_t rows;
    };
    Json two = {{"list", Json::array({{{"user_id", "u7"}, {"nick_name", "Ana"}, {"score", {{"cards", 12}, {"level", 4}}}},
                                      {{"user_id", "u8"}, {"nick_name", "Bo"}}})},
                {"count", 2}};
    const std::vector<Row> rows = {Row{"empty", FakeReply::Ok(Json{{"list", Json::array()}, {"count", 0}}), true, 0},
                                   Row{"failed", FakeReply::Status(500, "down"), false, 0},
                                   Row{"two", FakeReply::Ok(two), false, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend.On("GET", "/user/v2/user/friends", row.reply);
        const size_t before = Sent("GET", "/user/v2/user/friends").size();
        TradeViewController* view = OpenTrade(DataTable{{"loadTab", 2}});
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(ui.Tap(PathOf(view->GetObject()->Find("CreateTab/DirectTradeButton"))));
        auto* picker = SubScreen<FriendSelectionViewContoller>();
        ASSERT_NE(picker, nullptr);
        Await([&] { return Sent("GET", "/user/v2/user/friends").size() > before && !root->IsLoaderIsRunning(); });
        h.Step(0.2);
        auto sent = Sent("GET", "/user/v2/user/friends");
        EXPECT_EQ(sent.size(), before + 1);
        EXPECT_NE(sent.back().target.find("p=0&l=100"), std::string::npos);
        EXPECT_EQ(picker->noFriends->ActiveSelf(), row.noFriendsShown);
        EXPECT_EQ(picker->friends.size(), row.rows);
        if (Alert()) Alert()->RightButtonAction();
        if (row.rows == 0) {
            UIManager::Instance()->DismissAllSubviews();
            h.Step(0.2);
            continue;
        }
        std::vector<FriendCell*> cells;
        engine::Object* content = picker->tableView->ScrollViewRect()->content->GetObject();
        for (size_t i = 0; i < content->ChildCount(); ++i)
            if (auto* c = content->GetChild(i)->GetComponent<FriendCell>(); c && c->GetObject()->ActiveSelf()) cells.push_back(c);
        ASSERT_EQ(cells.size(), 2u);
        std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->Index < b->Index; });
        EXPECT_EQ(cells[0]->username->text, "ANA");
        EXPECT_EQ(cells[0]->noOfcards->text, "12");
        EXPECT_EQ(cells[0]->levelNo->text, Upper("Level") + "<size=70>4</size>");
        // A friend without a score shows neither a card count nor a level.
        EXPECT_EQ(cells[1]->username->text, "BO");
        EXPECT_EQ(cells[1]->noOfcards->text, "");
        EXPECT_EQ(cells[1]->levelNo->text, "");
        // Rebound to the other friend, a row keeps nothing of the first: no count, no level, no logo.
        ASSERT_NE(cells[0]->profilePic->sprite, nullptr);
        for (FriendCell* c : cells) c->teamLogo->sprite = cells[0]->profilePic->sprite;
        std::swap(picker->friends[0], picker->friends[1]);
        picker->tableView->Reload();
        h.Step(0.1);
        for (FriendCell* c : cells)
            if (c->BidUser.nick_name == "Bo") {
                EXPECT_EQ(c->noOfcards->text, "");
                EXPECT_EQ(c->levelNo->text, "");
                EXPECT_EQ(c->teamLogo->sprite, nullptr);
            }
        std::swap(picker->friends[0], picker->friends[1]);
        picker->tableView->Reload();
        h.Step(0.1);
        cells.clear();
        for (size_t i = 0; i < content->ChildCount(); ++i)
            if (auto* c = content->GetChild(i)->GetComponent<FriendCell>(); c && c->GetObject()->ActiveSelf()) cells.push_back(c);
        std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->Index < b->Index; });
        ASSERT_TRUE(TapAt(cells[0]->GetObject()));
        h.Step(0.1);
        TradeCreateViewController* compose = Composer();
        ASSERT_NE(compose, nullptr);
        ASSERT_NE(compose->friend_, nullptr);
        EXPECT_EQ(compose->friend_->user_info.user_id, "u7");
        EXPECT_EQ(compose->tradeType, ETradeType::Direct);
        const auto pages = Events("TrackPageView");
        EXPECT_NE(std::find(pages.begin(), pages.end(), "TRADE_DIRECT_FRND"), pages.end());
    }
}

// ---- Tutorial ----

TEST_F(ComposeTest, TheCardSelectStepShowsOnceAfterTheTourAndIsStoredAfterOneToggle) {
    platform::PlayerPrefs::DeleteKey("CardSelect");
    backend.On("POST", "/cards/meta", CardPage(Cards(5), false));
    // During the tour nothing is shown or stored (the tour opens the composer itself).
    ASSERT_NE(OpenTrade(DataTable{{"loadTab", 2}}), nullptr);
    root->dataHandler->userDataModel->on_boarding = 0;
    engine::Object* panel = root->CreateSubView(TradeCreateViewController::kPrefab, 0, std::nullopt, true);
    TradeCreateViewController* compose = panel->GetComponent<TradeCreateViewController>();
    compose->Initialize(nullptr, ETradeType::Open);
    ASSERT_TRUE(Await([&] { return !compose->bottomCardsTableViewLeft->UserCards().empty(); }));
    h.Step(0.7);
    TradeTutorialController* tutorial = TradeTutorialController::Instance();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->IsShowingTutorial());
    ASSERT_TRUE(TapTrade(Cells(compose->bottomCardsTableViewLeft.Get())[0]));
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("CardSelect"));
    UIManager::Instance()->DismissAllSubviews();
    h.Step(0.2);

    root->dataHandler->userDataModel->on_boarding = 1;
    compose = OpenComposer();
    ASSERT_NE(compose, nullptr);
    tutorial = TradeTutorialController::Instance();
    ASSERT_TRUE(tutorial->IsShowingTutorial());
    CardsTableView* give = compose->bottomCardsTableViewLeft.Get();
    engine::ScrollRect* scroll = give->tradeCardsTableView->scrollRect.Get();
    EXPECT_FALSE(scroll->vertical) << "the picker holds still under the step";
    auto cells = Cells(give);
    // Five cells: the first of the last row of three is the fourth.
    engine::Object* lifted = cells[3]->GetObject();
    ASSERT_NE(lifted->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_TRUE(lifted->GetComponent<engine::Canvas>()->overrideSorting);
    // The back key does nothing while the step shows.
    const size_t subScreens = UIManager::Instance()->GetSubViewCount();
    ui.PressBack();
    h.Step(0.1);
    EXPECT_EQ(UIManager::Instance()->GetSubViewCount(), subScreens);
    ASSERT_TRUE(TapTrade(cells[3]));
    h.Step(0.1);
    EXPECT_TRUE(platform::PlayerPrefs::HasKey("CardSelect"));
    EXPECT_FALSE(tutorial->IsShowingTutorial());
    EXPECT_TRUE(scroll->vertical);
    EXPECT_FALSE(lifted->GetComponent<engine::Canvas>()->overrideSorting);
    UIManager::Instance()->DismissAllSubviews();
    h.Step(0.2);

    compose = OpenComposer();
    ASSERT_NE(compose, nullptr);
    EXPECT_FALSE(TradeTutorialController::Instance()->IsShowingTutorial()) << "never again";
}

// The step says to tap a card: the card's picture takes the tap, and the card pointed at is whole in view.
TEST_F(ComposeTest, UnderTheCardSelectStepTheCardPointedAtIsInViewAndATapOnItsPictureAddsIt) {
    platform::PlayerPrefs::DeleteKey("CardSelect");
    backend.On("POST", "/cards/meta", CardPage(Cards(9), false));
    root->dataHandler->userDataModel->on_boarding = 1;
    TradeCreateViewController* compose = OpenComposer();
    ASSERT_NE(compose, nullptr);
    ASSERT_TRUE(TradeTutorialController::Instance()->IsShowingTutorial());
    CardsTableView* give = compose->bottomCardsTableViewLeft.Get();
    auto cells = Cells(give);
    ASSERT_GE(cells.size(), 7u);
    SmallCardCell* pointed = cells[3 * ((cells.size() - 1) / 3)];
    engine::Vector3 cell[4], view[4];
    engine::RectTransform::Of(pointed->GetObject())->GetWorldCorners(cell);
    give->tradeCardsTableView->scrollRect->ViewRect()->GetWorldCorners(view);
    EXPECT_GE(cell[0].y, view[0].y - 0.5f) << "the card pointed at is cut by the picker's foot";
    EXPECT_LE(cell[1].y, view[1].y + 0.5f) << "the card pointed at is cut by the picker's top";
    // The middle of the card's picture, well above its name strip.
    ui.TapAt({(cell[0].x + cell[2].x) / 2, cell[1].y + (cell[0].y - cell[1].y) * 0.3f});
    h.Step(0.2);
    ASSERT_EQ(compose->GiveSelection().size(), 1u) << "a tap on the card did not add it";
    EXPECT_EQ(compose->GiveSelection().front().c_id, pointed->Item().c_id);
    EXPECT_TRUE(platform::PlayerPrefs::HasKey("CardSelect"));
    EXPECT_FALSE(TradeTutorialController::Instance()->IsShowingTutorial());
}

}  // namespace
}  // namespace tradetest

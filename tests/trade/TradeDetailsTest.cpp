// The trade details screen made from its registered prefab: the fetch, the
// sixteen slots, the bid rows, accepting, rejecting and withdrawing, and the
// header's tap; and the card slot cell on its own.

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TradeFixture.h"
#include "app/alerts/AlertView.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "platform/Files.h"
#include "trade/CardCell.h"
#include "trade/OfferCell.h"
#include "trade/TradeSession.h"
#include "app/util/Extensions.h"

namespace tradetest {
namespace {

// Ids are the prefix plus the index, so Cards(3, "o") gives o0, o1 and o2. The slot test relies on
// this to tell which side of the trade a slot came from.
platform::Json Cards(int count, const std::string& prefix) {
    // Starting from an explicit array makes a count of 0 come out as an empty list, which the
    // NoneWanted case needs.
    platform::Json cards = platform::Json::array();
    for (int i = 0; i < count; ++i)
        cards.push_back({{"_id", prefix + std::to_string(i)}, {"c_id", prefix + std::to_string(i)}, {"nm", "P" + std::to_string(i)}});
    return cards;
}

// The bidder's id and nickname are written twice, at the top level and inside user_info. Card ids
// carry the bid's id, so bid b0 with two cards proposes b0-c0 and b0-c1.
platform::Json BidJson(const std::string& id, const std::string& user, const std::string& status, int cards) {
    return {{"_id", id},
            {"user_id", user},
            {"nick_name", "bidder-" + user},
            {"status", status},
            {"scores", {{"level", 2}}},
            {"user_info", {{"user_id", user}, {"nick_name", "bidder-" + user}}},
            {"proposed_cards", Cards(cards, id + "-c")}};
}

// A trade of owner with offered cards, wanted cards and bids, as the details reply gives it.
platform::Json Full(const std::string& owner, const std::string& status, int offered, int wanted,
                    std::vector<platform::Json> bids = {}, const std::string& type = "open") {
    // bids_count is taken from the list itself so that the two agree. The 7200 seconds are added
    // to kNow, the clock the fixture holds, so the trade has not expired during a test.
    platform::Json t = TradeJson("t1", owner, status, 7200, static_cast<int>(bids.size()), type);
    // TradeJson writes offered_cards_count as 2 whatever is asked for here. A badge of "20"
    // therefore has to come from the length of this list and not from that field.
    t["offered_cards"] = Cards(offered, "o");
    t["preferred_cards"] = Cards(wanted, "w");
    t["bids"] = bids;
    // The friend's record is added for direct trades alone. The bidder id expected by
    // DirectTradeGivesItsFriend matches the u2 given here.
    if (type == "direct") t["friend_details"] = {{"user_id", "u2"}, {"nick_name", "Pal"}};
    return t;
}

// Tests hold two copies of one trade: listedTrade, which stands for the list's object and is
// handed to the screen, and the screen's own tradeDetails from the fetch. Many checks read both,
// because a change made on the screen must also reach the list.
class TradeDetailsTest : public TradeTest {
protected:
    // Pushes the screen for the trade (the list's copy) with the details reply scripted.
    TradeDetailsViewController* Open(const platform::Json& listed, FakeReply reply) {
        // The reply has to be scripted before Initialize, which leads to the fetch. The route
        // follows the listed id, but the wait below names t1, so callers must list a trade with
        // that id.
        backend.On("GET", "/trade/v1/trade/" + listed["_id"].get<std::string>(), std::move(reply));
        // Kept in the fixture so that it outlives the screen; tests read it after the screen has
        // closed or changed the trade.
        listedTrade = Trade(listed);
        engine::Object* screen = root->CreateSubView(TradeDetailsViewController::kPrefab, 0, std::nullopt, true);
        auto* view = screen ? screen->GetComponent<TradeDetailsViewController>() : nullptr;
        if (!view) return nullptr;
        view->Initialize(listedTrade);
        // This shows that the request went out, not that its reply was handled, which is why a
        // second wait follows.
        Await([&] { return !Sent("GET", "/trade/v1/trade/t1").empty(); });
        // The reply is handled once the screen fills in its titles, or closes on a failure.
        Await([&] {
            // The screen is looked up again on each check instead of using view, because a failed
            // fetch closes it and view would then point to a destroyed component.
            TradeDetailsViewController* d = Details();
            return !d || (d->offeredCardsButtonTitle && !d->offeredCardsButtonTitle->text.empty());
        });
        h.Step(0.6);
        // A fresh lookup again, so a screen that closed in the meantime gives nullptr and not a
        // stale pointer.
        return Details();
    }
    // The list's copy and the fetched copy start out the same here. Use the other overload when
    // they must differ, as in the completed trade test.
    TradeDetailsViewController* Open(const platform::Json& trade) { return Open(trade, FakeReply::Ok(trade)); }
    // Walks the navigation stack, skipping empty entries, and gives nullptr once the details
    // screen is gone. Tests use that result as the sign that the screen closed.
    static TradeDetailsViewController* Details() {
        for (const auto& s : UIManager::Instance()->UINatigationController()->subScreenViewStack)
            if (auto* d = s ? s->GetComponent<TradeDetailsViewController>() : nullptr) return d;
        return nullptr;
    }
    // Keeps the slots' own order, so element 0 is the first visible slot. It reads ActiveSelf, the
    // slot's own flag, and so ignores hidden parents, unlike Shown, which needs the whole chain of
    // parents active.
    static std::vector<CardCell*> ShownSlots(TradeDetailsViewController* view) {
        std::vector<CardCell*> shown;
        for (const auto& c : view->selectedCardCells)
            if (c && c->GetObject()->ActiveSelf()) shown.push_back(c.Get());
        return shown;
    }
    // A null object counts as not shown.
    static bool Shown(const engine::Object* o) { return o && o->ActiveInHierarchy(); }
    bool Tap(const engine::Object* o) { return ui.Tap(PathOf(o)); }
    // Answers the open confirmation with its right-hand button.
    bool ConfirmYes() {
        // Returning false when no alert is open lets ASSERT_TRUE(ConfirmYes()) check two things at
        // once: that the action asked for confirmation, and that it was given.
        AlertView* alert = Alert();
        if (!alert) return false;
        alert->RightButtonAction();
        h.Frame();
        return true;
    }
    // Taps a bid row, as a person does.
    void TapRow(OfferCell* row) {
        // ASSERT_TRUE can be used only in a function returning void, hence the return type. On
        // failure it leaves this helper, and the calling test carries on.
        ASSERT_TRUE(Tap(row->button->GetObject()));
        h.Step(0.3);
    }

    std::shared_ptr<TradeResponse> listedTrade;
    // Bound to the harness h, which is inherited and so is built before this member.
    test::UiDriver ui{h};
};

TEST_F(TradeDetailsTest, AFailedFetchClosesTheScreen) {
    // The 500 makes the second wait in Open end on the missing screen and not on filled titles.
    EXPECT_EQ(Open(TradeJson("t1", "u2", "pending", 7200), FakeReply::Status(500, "gone")), nullptr);

}

// slots is how many cells are visible, while badge is the full count as text. They differ once a
// side holds more than sixteen cards.
struct SlotRow {
    std::string name;
    int offered, wanted;
    bool wantedSide;
    size_t slots;
    std::string badge;
    bool noCards;
    // GoogleTest finds this by argument lookup and prints the case's name in failures, in place of
    // the raw bytes of the struct.
    friend void PrintTo(const SlotRow& r, std::ostream* os) { *os << r.name; }
};
// The base is already a GoogleTest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class SlotsTest : public TradeDetailsTest, public ::testing::WithParamInterface<SlotRow> {};

TEST_P(SlotsTest, ASideFillsAtMostSixteenSlotsAndItsBadgeCountsAll) {
    const SlotRow& row = GetParam();
    TradeDetailsViewController* view = Open(Full("u2", "pending", row.offered, row.wanted));
    ASSERT_NE(view, nullptr);
    if (row.wantedSide) {
        // The screen opens on the offered side, so cases about the wanted cards must switch sides
        // before counting slots.
        ASSERT_TRUE(Tap(view->proposedCardButton->GetObject()));
        h.Frame();
    }
    EXPECT_EQ(ShownSlots(view).size(), row.slots);
    // For TwentyOffered this expects "20" although 16 slots are visible: the limit applies to the
    // cells and not to the number shown.
    EXPECT_EQ((row.wantedSide ? view->proposedCardBadge : view->offeredCardsBadge)->text, row.badge);
    EXPECT_EQ(Shown(view->noCardsObject.Get()), row.noCards);
    EXPECT_EQ(view->offeredCardsButtonTitle->text, Upper("OfferedCards"));
    EXPECT_EQ(view->proposedCardsButtonTitle->text, Upper("CardsIWant"));
    // Slot i shows card i.
    if (!ShownSlots(view).empty()) {
        // The guard above keeps NoneWanted from indexing an empty list. The id's prefix proves the
        // side: o0 for offered, w0 after the switch.
        EXPECT_EQ(ShownSlots(view)[0]->cardData->_id, row.wantedSide ? "w0" : "o0");
    }
}

// TwentyOffered is the case above the limit and NoneWanted the empty one. The names become part of
// the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sides, SlotsTest,
                         ::testing::Values(SlotRow{"TwentyOffered", 20, 1, false, 16, "20", false},
                                           SlotRow{"ThreeOffered", 3, 1, false, 3, "3", false},
                                           SlotRow{"NoneWanted", 3, 0, true, 0, "0", true},
                                           SlotRow{"FiveWanted", 3, 5, true, 5, "5", false}),
                         [](const auto& info) { return info.param.name; });

// The signed-in user u1 owns this trade. The bids come from u2 to u5, one of them rejected, with
// card counts that cover one card and several.
TEST_F(TradeDetailsTest, BidRowsReadTheirNumberAndCountAndARejectedBidShowsItsMark) {
    TradeDetailsViewController* view =
        Open(Full("u1", "waiting", 2, 1,
                  {BidJson("b0", "u2", "waiting", 1), BidJson("b1", "u3", "rejected", 2), BidJson("b2", "u4", "waiting", 2),
                   BidJson("b3", "u5", "waiting", 3)}));
    ASSERT_NE(view, nullptr);
    std::vector<OfferCell*> rows = view->OfferCells();
    ASSERT_EQ(rows.size(), 4u);
    struct Expect {
        std::string index, bid, count, cards;
        bool rejected;
    };
    // The two words turn plural at different points in this table: the bid word is still singular
    // in row 2 and plural in row 3, while the card word is already plural at two cards. The
    // rejected row's empty cards text is a filler and is not compared.
    const Expect expected[] = {{"1", Upper("Bid"), "1", Upper("Card"), false},
                               {"2", Upper("Bid"), "2", "", true},
                               {"3", Upper("Bids"), "2", Upper("Cards"), false},
                               {"4", Upper("Bids"), "3", Upper("Cards"), false}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->playerIndexLabel->text, expected[i].index);
        EXPECT_EQ(rows[i]->bidText->text, expected[i].bid);
        // Bidders start at u2, so row 0 must read BIDDER-U2 and row 3 BIDDER-U5.
        EXPECT_EQ(rows[i]->username->text, "BIDDER-U" + std::to_string(i + 2));
        EXPECT_EQ(Shown(rows[i]->status.Get()), expected[i].rejected);
        // The rejected mark and the card count exclude each other: a row shows one or the other.
        EXPECT_EQ(Shown(rows[i]->noOfCardsLabel->GetObject()), !expected[i].rejected);
        if (!expected[i].rejected) {
            EXPECT_EQ(rows[i]->noOfCardsLabel->text, expected[i].count);
            EXPECT_EQ(rows[i]->cardsText->text, expected[i].cards);
        }
    }
    EXPECT_FALSE(Shown(view->acceptPanel.Get()));  // an open trade waits for a choice
}

// status is the trade's and bidStatus the bid's. They vary separately because a waiting bid alone
// is not enough for it to be chosen.
struct DirectRow {
    std::string name, status, bidStatus;
    bool selected, acceptPanel;
    friend void PrintTo(const DirectRow& r, std::ostream* os) { *os << r.name; }
};
class DirectTest : public TradeDetailsTest, public ::testing::WithParamInterface<DirectRow> {};

TEST_P(DirectTest, TheOwnerOfAWaitingDirectTradeHasItsBidChosenAtOnce) {
    const DirectRow& row = GetParam();
    TradeDetailsViewController* view =
        Open(Full("u1", row.status, 2, 1, {BidJson("b0", "u2", row.bidStatus, 2)}, "direct"));
    ASSERT_NE(view, nullptr);
    // The choice must show in several places together: offeredUser, the row's toggle, the listed
    // bid cards and the accept panel. With a bid chosen, BidCards holds the 2 cards it proposes;
    // otherwise it is empty.
    EXPECT_EQ(view->offeredUser.has_value(), row.selected);
    ASSERT_EQ(view->OfferCells().size(), 1u);
    EXPECT_EQ(view->OfferCells()[0]->toggle->IsOn(), row.selected);
    EXPECT_EQ(view->BidCards().size(), row.selected ? 2u : 0u);
    EXPECT_EQ(Shown(view->acceptPanel.Get()), row.acceptPanel);
}

// Pending keeps the bid waiting and changes just the trade's status, which shows that the trade
// must be waiting too.
INSTANTIATE_TEST_SUITE_P(States, DirectTest,
                         ::testing::Values(DirectRow{"Waiting", "waiting", "waiting", true, true},
                                           DirectRow{"Pending", "pending", "waiting", false, false},
                                           // Turned down: nothing to accept until the friend bids again.
                                           DirectRow{"Rejected", "rejected", "rejected", false, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TradeDetailsTest, AcceptingAChosenBidSettlesTheTradeOnceAndListsTheCardsReceived) {
    TradeDetailsViewController* view =
        Open(Full("u1", "waiting", 2, 1, {BidJson("b0", "u2", "waiting", 3), BidJson("b1", "u3", "waiting", 1)}));
    ASSERT_NE(view, nullptr);
    // Nothing chosen: the buttons do nothing.
    view->OnAcceptAction();
    // Both handlers are called directly, since the accept panel is not up without a choice. No
    // alert may open from either.
    view->OnRejectAction();
    h.Frame();
    EXPECT_EQ(Alert(), nullptr);

    // In an open trade the owner has to pick a row first; a direct trade skips this step.
    TapRow(view->OfferCells()[0]);
    ASSERT_TRUE(view->offeredUser.has_value());
    EXPECT_EQ(view->offeredUser->_id, "b0");
    EXPECT_TRUE(Shown(view->acceptPanel.Get()));
    EXPECT_FALSE(Shown(view->OfferCells()[1]->GetObject()));  // only the chosen row stays
    EXPECT_EQ(view->BidCards().size(), 3u);

    // The silence leaves the first accept outstanding while the second one is tried below.
    backend.On("PUT", "/trade/v2/new_trade/t1/bid/b0/accept", FakeReply::Silent(0.5));
    ASSERT_TRUE(Tap(view->acceptPanel->Find("Accept")));
    ASSERT_NE(Alert(), nullptr);
    EXPECT_EQ(Alert()->descriptionText->text, tradesession::Text("WantToacceptoffer"));
    ASSERT_TRUE(ConfirmYes());
    // A second confirmed tap while the first waits sends nothing more.
    view->OnAcceptAction();
    h.Frame();
    // Whether the second tap raises an alert is left open. If it does, it is confirmed too, and
    // the request count below decides.
    if (Alert()) ConfirmYes();
    backend.On("PUT", "/trade/v2/new_trade/t1/bid/b0/accept", FakeReply::Ok());
    // The count is taken only after answering has ended and half a second more has passed, so that
    // a late duplicate would be seen.
    ASSERT_TRUE(Await([&] { return !view->IsAnswering(); }));
    h.Step(0.5);
    EXPECT_EQ(Sent("PUT", "/trade/v2/new_trade/t1/bid/b0/accept").size(), 1u);
    EXPECT_EQ(view->tradeDetails->status, "successful");
    EXPECT_EQ(listedTrade->status, "successful");  // the list's row shows it too
    EXPECT_FALSE(Shown(view->tradeRunningPanel.Get()));
    // The chosen bid b0 proposed 3 cards and b1 just 1, so 3 shows that the cards came from the
    // accepted bid.
    EXPECT_EQ(view->ReceivedCards().size(), 3u);
    auto* header = dynamic_cast<TradeCell*>(view->tradeCell.Get());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->bigState->text, Upper("TradeSuccessfull"));
    const std::vector<std::string> events = Events();
    // Events starts at the log position saved in set-up, so events from sign-in do not count. The
    // name must match the tracked string letter for letter.
    EXPECT_NE(std::find(events.begin(), events.end(), "IntiatorResponse"), events.end());
}

TEST_F(TradeDetailsTest, ARefusedAcceptChangesNothing) {
    // A waiting direct trade has its bid chosen on opening, so accept can be called without
    // tapping a row.
    TradeDetailsViewController* view = Open(Full("u1", "waiting", 2, 1, {BidJson("b0", "u2", "waiting", 1)}, "direct"));
    ASSERT_NE(view, nullptr);
    backend.On("PUT", "/trade/v2/new_trade/t1/bid/b0/accept", FakeReply::Status(409, "The cards moved."));
    view->OnAcceptAction();
    h.Frame();
    ASSERT_TRUE(ConfirmYes());
    // Both conditions matter: IsAnswering is also false before anything is sent, so on its own it
    // could end the wait too early.
    ASSERT_TRUE(Await([&] { return !Sent("PUT", "/trade/v2/new_trade/t1/bid/b0/accept").empty() && !view->IsAnswering(); }));
    h.Step(0.2);
    // The 409 must leave the fetched trade and the list's copy alike at waiting, with the running
    // panel still up and no cards received.
    EXPECT_EQ(view->tradeDetails->status, "waiting");
    EXPECT_EQ(listedTrade->status, "waiting");
    EXPECT_TRUE(Shown(view->tradeRunningPanel.Get()));
    EXPECT_TRUE(view->ReceivedCards().empty());

}

TEST_F(TradeDetailsTest, RejectingADirectTradesBidMarksTheTradeRejectedAndCloses) {
    TradeDetailsViewController* view = Open(Full("u1", "waiting", 2, 1, {BidJson("b0", "u2", "waiting", 1)}, "direct"));
    ASSERT_NE(view, nullptr);
    backend.On("PUT", "/trade/v2/new_trade/t1/bid/b0/reject", FakeReply::Ok());
    ASSERT_TRUE(Tap(view->acceptPanel->Find("Reject")));
    EXPECT_EQ(Alert()->descriptionText->text, tradesession::Text("WantTorejectoffer"));
    ASSERT_TRUE(ConfirmYes());
    // The screen closes here, so view must not be used afterwards. The remaining checks read the
    // request log and listedTrade, which the fixture keeps alive.
    ASSERT_TRUE(Await([&] { return Details() == nullptr; }));
    EXPECT_EQ(Sent("PUT", "/trade/v2/new_trade/t1/bid/b0/reject").size(), 1u);
    EXPECT_EQ(listedTrade->status, "rejected");
}

TEST_F(TradeDetailsTest, WithdrawingTakesBackTheUsersOwnBid) {
    // The user u1 is a bidder here and not the owner: b1 is theirs, and b0 belongs to u3.
    TradeDetailsViewController* view =
        Open(Full("u2", "waiting", 2, 1, {BidJson("b0", "u3", "waiting", 1), BidJson("b1", "u1", "waiting", 1)}));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Await([&] { return Shown(view->withdrawButton.Get()); }));
    // Someone else's row chosen: still the user's own bid goes.
    TapRow(view->OfferCells()[0]);
    backend.On("DELETE", "/trade/v1/trade/t1/bid/b1/delete", FakeReply::Ok());
    ASSERT_TRUE(Tap(view->withdrawButton->Find("Withdraw")));
    ASSERT_TRUE(ConfirmYes());
    ASSERT_TRUE(Await([&] { return !Sent("DELETE", "/trade/v1/trade/t1/bid/b1/delete").empty() && !view->IsAnswering(); }));
    h.Step(0.2);
    // Choosing b0 must not redirect the withdrawal, so no delete may go out for it.
    EXPECT_TRUE(Sent("DELETE", "/trade/v1/trade/t1/bid/b0/delete").empty());
    EXPECT_NE(Details(), nullptr);  // the screen stays
    // The bid is gone from the screen, from the list's trade, and its button with it.
    EXPECT_FALSE(Shown(view->withdrawButton.Get()));
    ASSERT_EQ(view->OfferCells().size(), 1u);
    EXPECT_EQ(view->OfferCells()[0]->username->text, "BIDDER-U3");
    // The screen's trade and the list's were parsed separately and each has its own bids, so the
    // bid has to be removed from both.
    EXPECT_EQ(view->tradeDetails->MyBidDetails("u1"), nullptr);
    EXPECT_EQ(listedTrade->MyBidDetails("u1"), nullptr);
    EXPECT_FALSE(listedTrade->placed_bid);
    // A second tap sends nothing for the bid that is gone.
    view->OnRejectTradeAction();
    if (Alert()) ConfirmYes();
    h.Step(0.2);
    EXPECT_EQ(Sent("DELETE", "/trade/v1/trade/t1/bid/b1/delete").size(), 1u);
}

TEST_F(TradeDetailsTest, ACompletedTradeSharesItsScreenshotWithTheAppsStoreLines) {
    AppConfig::Instance()->appStoreLink = "https://apps.example/qorv";
    AppConfig::Instance()->playStoreLink = "https://play.example/qorv";
    platform::ShareSheetSandbox& sheet = platform::Services::Sandbox().shareSheet;
    // The sandbox may already hold earlier requests, so the wait looks for growth past this count
    // and not for a non-empty list.
    const size_t before = sheet.Requests().size();
    // Listed while it ran; the fetched trade has completed.
    TradeDetailsViewController* view = Open(Full("u2", "pending", 2, 1), FakeReply::Ok(Full("u2", "successful", 2, 1)));
    ASSERT_NE(view, nullptr);
    auto* header = dynamic_cast<TradeCell*>(view->tradeCell.Get());
    ASSERT_NE(header, nullptr);
    // The same tap that opens the composer on a running trade shares the screenshot once the trade
    // is successful.
    header->OnSelectCell();
    ASSERT_TRUE(Await([&] { return sheet.Requests().size() > before; }));
    EXPECT_EQ(sheet.Requests().back().subject, "VELTRA");
    EXPECT_EQ(sheet.Requests().back().text, tradesession::Text("CompletedTradeSuccesfulPopup") +
                                                "\nApp Store: https://apps.example/qorv\nPlay Store: https://play.example/qorv");
}

// source is the account's kind and cards the number of cards in the user's score; both are put
// into the user model before the screen opens.
struct HeaderRow {
    std::string name;
    std::string owner, status, type;
    std::string source;
    int cards;
    std::string alertKey;     // empty: no alert
    bool composer;            // the composer was pushed
    std::string bidderId;     // the bidder record handed over
    friend void PrintTo(const HeaderRow& r, std::ostream* os) { *os << r.name; }
};
class HeaderTest : public TradeDetailsTest, public ::testing::WithParamInterface<HeaderRow> {};

TEST_P(HeaderTest, TheHeaderOpensTheBidComposerOnlyForAnotherUsersRunningTrade) {
    const HeaderRow& row = GetParam();
    std::optional<BidUserDetails> handed;
    // This hook replaces the composer's start, so the test can keep the bidder record it would
    // have been given.
    TradeDetailsViewController::composerStart() = [&](engine::Object*, std::shared_ptr<TradeResponse>,
                                                      const BidUserDetails& bidder, ETradeType) { handed = bidder; };
    // Works on a copy of the fixture's user and puts it back whole, so the id u1 and the name Kai
    // stay as set up.
    UserDetailsResponseModel user = *root->dataHandler->userDataModel;
    user.source = row.source;
    user.score.cards = row.cards;
    root->dataHandler->userDataModel = user;
    TradeDetailsViewController* view = Open(Full(row.owner, row.status, 2, 1, {}, row.type));
    ASSERT_NE(view, nullptr);
    auto* header = dynamic_cast<TradeCell*>(view->tradeCell.Get());
    ASSERT_NE(header, nullptr);
    header->OnSelectCell();
    h.Step(0.2);
    // The hook is static and its lambda refers to the local handed, so it is cleared before that
    // variable goes out of scope.
    TradeDetailsViewController::composerStart() = nullptr;
    // No alert becomes an empty string, which lets one comparison cover the cases with and without
    // an alert key.
    const std::string alert = Alert() ? Alert()->descriptionText->text : "";
    EXPECT_EQ(alert, row.alertKey.empty() ? "" : tradesession::Text(row.alertKey));
    const bool pushed = engine::Object::FindObjectByName("OpenTradePanel(Clone)") != nullptr;
    EXPECT_EQ(pushed, row.composer);
    // The pushed panel and the call to the hook must agree; one without the other fails the case.
    EXPECT_EQ(handed.has_value(), row.composer);
    if (handed) {
        // The bidder's identity can sit at the top level or inside user_info, so an empty
        // top-level id means the nested record is the one to read.
        const BaseUserDetails& who = handed->user_id.empty() ? handed->user_info : *handed;
        EXPECT_EQ(who.user_id, row.bidderId);
        // The trade was made with no bids, so there are no earlier cards to hand over.
        EXPECT_TRUE(handed->proposed_cards.empty());
        if (row.bidderId == "u1") {
            EXPECT_EQ(who.nick_name, "Kai");
        }
    }
}

// NoCards differs from the first case just in its card count of 0, and gets an alert in place of
// the composer. The user's own trade and a closed one do nothing, without an alert.
INSTANTIATE_TEST_SUITE_P(
    Taps, HeaderTest,
    ::testing::Values(HeaderRow{"OpenTradeWithoutABid", "u2", "pending", "open", "Email", 5, "", true, "u1"},
                      HeaderRow{"DirectTradeGivesItsFriend", "u2", "pending", "direct", "Email", 5, "", true, "u2"},
                      HeaderRow{"NoCards", "u2", "pending", "open", "Email", 0, "NocardstocreateTrade", false, ""},
                      HeaderRow{"OwnTrade", "u1", "pending", "open", "Email", 5, "", false, ""},
                      HeaderRow{"ClosedTrade", "u2", "closed", "open", "Email", 5, "", false, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(TradeDetailsTest, AGuestTappingTheHeaderGetsTheSignUpPrompt) {
    UserDetailsResponseModel user = *root->dataHandler->userDataModel;
    // The fixture's user keeps its 5 cards, so the alert expected here cannot be the one about
    // having no cards.
    user.source = "Guest";
    root->dataHandler->userDataModel = user;
    TradeDetailsViewController* view = Open(Full("u2", "pending", 2, 1));
    ASSERT_NE(view, nullptr);
    dynamic_cast<TradeCell*>(view->tradeCell.Get())->OnSelectCell();
    h.Step(0.2);
    ASSERT_NE(Alert(), nullptr);
    EXPECT_EQ(Alert()->descriptionText->text, StringExtensions::EndSentence(tradesession::Text("OnlyRegisteredUsers")));
}

// ---- The slot cell ----

// The screen's side of a slot: what it was told.
class SlotScreen : public engine::Behaviour, public ISelectCell {
public:
    // Points to the fixture's list and is not owned. It must be set before a cell reports, as
    // OnSelectCell uses it unchecked.
    std::vector<std::string>* reported = nullptr;
    void OnSelectCell(TableViewCell*, const Card* card, bool selected) override {
        // Card and state are packed into one string: k1+ for selected, k1- for not selected, and
        // none for a slot without a card.
        reported->push_back(card ? card->_id + (selected ? "+" : "-") : "none");
    }
    // The screen agrees to each selection, so when a tap is ignored the refusal comes from the
    // cell itself.
    bool CanSelectCell(TableViewCell*) override { return true; }
};

class CardCellTest : public TradeDetailsTest {
protected:
    void SetUp() override {
        // The app must be running first, because UiParent takes its object from the current view.
        TradeDetailsTest::SetUp();
        screen = engine::Object::Create("SlotScreen", UiParent())->AddComponent<SlotScreen>();
        screen->reported = &reported;
    }
    CardCell* MakeSlot() {
        auto prefab = h.Engine().GetResources().Load<engine::Prefab>(CardCell::kPrefab);
        engine::Object* o = prefab ? engine::Instantiate(prefab, UiParent()) : nullptr;
        return o ? o->GetComponent<CardCell>() : nullptr;
    }
    SlotScreen* screen = nullptr;
    // No thumbnail is set, so a test that wants an image fetched has to fill in thmb_img itself.
    static Card Copy(const std::string& id, bool locked = false, const std::string& under = "") {
        Card c;
        c._id = id;
        c.lock_status = locked;
        c.lock_undr = under;
        return c;
    }
    std::vector<std::string> reported;
};

TEST_F(CardCellTest, AnEmptySlotShowsNoImageAndAFailedThumbnailThePlaceholder) {
    CardCell* cell = MakeSlot();
    ASSERT_NE(cell, nullptr);
    cell->Load(std::nullopt, 0, screen, CardCell::ECardCellType::InfoCell, true);
    h.Frame();
    EXPECT_FALSE(cell->cardImage->Enabled());

    backend.On("GET", "/thumbs/gone.png", FakeReply::Raw(404, "", "image/png"));
    Card card = Copy("k1");
    card.thmb_img = backend.Url("/thumbs/gone.png");
    cell->Load(card, 0, screen, CardCell::ECardCellType::InfoCell, true);
    // The slot was empty until now, so the first sprite to appear is the outcome of the failed
    // download.
    ASSERT_TRUE(Await([&] { return cell->cardImage->sprite != nullptr; }));
    EXPECT_EQ(cell->cardImage->sprite, cell->placeHolder);
    EXPECT_TRUE(cell->cardImage->Enabled());
    EXPECT_EQ(cell->cardImage->color.a, 1.0f);
}

TEST_F(CardCellTest, ALateThumbnailNeverLandsOnASlotShowingAnotherCard) {
    CardCell* cell = MakeSlot();
    ASSERT_NE(cell, nullptr);
    backend.On("GET", "/thumbs/slow.png", FakeReply::Silent(0.5));
    Card first = Copy("k1");
    first.thmb_img = backend.Url("/thumbs/slow.png");
    cell->Load(first, 0, screen, CardCell::ECardCellType::InfoCell, true);
    // The second card replaces the first before the slow reply arrives. It has no thumbnail, so a
    // sprite turning up later could only belong to k1.
    cell->Load(Copy("k2"), 0, screen, CardCell::ECardCellType::InfoCell, false);
    // Runs well past the 0.5 seconds of silence, giving the late reply time to arrive.
    h.Step(1.5);
    EXPECT_EQ(cell->cardData->_id, "k2");
    EXPECT_EQ(cell->cardImage->sprite, nullptr);
}

TEST_F(CardCellTest, AnInfoCellReportsItsTapAndNeverShowsTheOverlay) {
    CardCell* cell = MakeSlot();
    ASSERT_NE(cell, nullptr);
    cell->Load(Copy("k1"), 0, screen, CardCell::ECardCellType::InfoCell, false);
    h.Frame();
    ASSERT_TRUE(Tap(cell->GetObject()));
    // The minus shows that an info cell passes on its tap without becoming selected.
    EXPECT_EQ(reported, std::vector<std::string>{"k1-"});
    EXPECT_FALSE(Shown(cell->overlay->GetObject()));
}

TEST_F(CardCellTest, ALockedServerCardShowsItsBadgesAndIgnoresTaps) {
    struct Case {
        std::string under;
        bool contestBadge;
    };
    // A card locked under a trade shows the lock alone; one locked under a contest shows the
    // contest badge as well. A new slot is made for each case so that no state carries over.
    for (const Case& c : {Case{"trade", false}, Case{"contest", true}}) {
        SCOPED_TRACE(c.under);
        CardCell* cell = MakeSlot();
        ASSERT_NE(cell, nullptr);
        cell->Load(Copy("k1", true, c.under), 0, screen, CardCell::ECardCellType::ServerCardCell, false);
        h.Frame();
        EXPECT_TRUE(cell->isLocked);
        EXPECT_TRUE(Shown(cell->lockPanel.Get()));
        EXPECT_EQ(Shown(cell->lockContestPanel.Get()), c.contestBadge);
        EXPECT_TRUE(Shown(cell->overlay->GetObject()));
        // The handler is called directly, so the lock check in the cell is what stops the report,
        // and not something covering the button.
        cell->OnSelectedCell();
        EXPECT_TRUE(reported.empty());
    }
}

TEST_F(CardCellTest, TheVipLookShowsTheVipAddMark) {
    for (bool vip : {false, true}) {
        SCOPED_TRACE(vip);
        CardCell* cell = MakeSlot();
        ASSERT_NE(cell, nullptr);
        h.Frame();
        // Set before Load, because the marks are checked straight after it with no frame in
        // between.
        cell->isVIPEnabled = vip;
        cell->Load(std::nullopt, 0, screen, CardCell::ECardCellType::None, false);
        // The two marks exclude each other, and running both values shows that the plain one goes
        // away when the VIP one appears.
        EXPECT_EQ(Shown(cell->addImage->GetObject()), !vip);
        EXPECT_EQ(Shown(cell->vipAddimage->GetObject()), vip);
    }
}

}  // namespace
}  // namespace tradetest

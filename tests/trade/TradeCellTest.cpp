// The trade cell made from its registered prefab: the bottom panel and its
// countdown, the state texts, the counts, the details header's buttons, the
// featured look and the deletes from the details header.

#include <functional>
#include <string>
#include <vector>

#include "TradeFixture.h"
#include "app/root/ShellRoot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Utf8.h"

namespace tradetest {
namespace {

// A null reference reads as off, so an EXPECT_FALSE through this helper also passes when the cell
// has no such object. Only an EXPECT_TRUE shows that the object exists.
bool On(const engine::Ref<engine::Object>& o) { return o && o->ActiveSelf(); }
bool On(const engine::Ref<engine::Button>& b) { return b && b->GetObject()->ActiveSelf(); }

// GoogleTest builds a new fixture object for each test and each parameter row, so a cell bound in
// one test never carries its state into the next. Tests about recycling therefore call Load twice
// on the same cell themselves.
class TradeCellTest : public TradeTest {
protected:
    // The base set-up runs first because MakeCell belongs to the fixture it prepares. The fatal
    // assertion keeps the test body from running when no cell was made, so the bodies use cell
    // without checking it.
    void SetUp() override {
        TradeTest::SetUp();
        cell = MakeCell();
        ASSERT_NE(cell, nullptr);
    }
    TradeCell* cell = nullptr;
};

// ---- Bottom panel and countdown ----

struct PanelRow {
    // Becomes the test's suffix through the lambda at the end of the instantiation, so it must be
    // unique among the rows and hold only letters and digits.
    const char* name;
    ETradeCellType kind;
    const char* owner;
    const char* status;
    // Seconds until the trade ends, seen from the test's server clock. A negative value is a trade
    // already past its end.
    int32_t remaining;
    bool statePanel;
    const char* shownTime;  // the countdown text, or the state key when the state panel shows
    const char* statusAfter;
};

class TradeCellPanels : public TradeCellTest, public ::testing::WithParamInterface<PanelRow> {};

// Covers what Load alone decides, with no time passed afterwards. Any closing seen here comes from
// the first countdown step, which runs inside Load: 961 seconds already reads 00:16:00, which is
// 960.
TEST_P(TradeCellPanels, TheRemainingTimePicksCountdownOrState) {
    const PanelRow& row = GetParam();
    // The record is kept in a local because binding can rewrite it: closing a row also sets the
    // trade's own status, which the last check reads back.
    auto trade = Trade(TradeJson("t1", row.owner, row.status, row.remaining));
    cell->Load(trade, 0, nullptr, row.kind);
    EXPECT_EQ(On(cell->bidStatePanelObject), row.statePanel);
    if (row.statePanel) {
        // Own rows keep both panels for the flip.
        if (row.kind != ETradeCellType::Alerts) {
            EXPECT_FALSE(On(cell->timerOnlyPanel));
        }
        EXPECT_EQ(cell->bigState->text, Upper(row.shownTime));
        // Once the state panel has taken over, no repeating step may stay scheduled, or it would
        // go on working on a row that is already settled.
        EXPECT_FALSE(cell->IsInvoking("CountDown"));
    } else {
        // Both labels are filled whichever panel is visible. The bid count picks the panel, as the
        // count tests show, so the text must be right in either.
        EXPECT_EQ(cell->timerLeft->text, row.shownTime);
        EXPECT_EQ(cell->bidTimerLeft->text, row.shownTime);
    }
    EXPECT_EQ(trade->status, row.statusAfter);
}

// The rows sit around 900 seconds. At 899 a row of kind All never starts counting and keeps its
// pending status, while at 900 it starts, steps to 899 and closes. An Alerts row with 899 left is
// closed at once, yet one past its end keeps the status waiting and only shows another text.
INSTANTIATE_TEST_SUITE_P(
    Rows, TradeCellPanels,
    ::testing::Values(
        PanelRow{"AllRowBelowTheFloorShowsItsState", ETradeCellType::All, "u2", "pending", 899, true,
                 "AwaitingYourResponse", "pending"},
        // 15 minutes left is at the floor of the countdown: its first step closes the row.
        PanelRow{"AllRowAtTheFloorClosesOnItsFirstStep", ETradeCellType::All, "u2", "pending", 900, true, "closed",
                 "closed"},
        PanelRow{"AllRowAboveTheFloorCountsDown", ETradeCellType::Featured, "u2", "pending", 961, false, "00:16:00",
                 "pending"},
        PanelRow{"OwnRowBelowTheFloorIsClosed", ETradeCellType::Alerts, "u2", "waiting", 899, true, "closed", "closed"},
        PanelRow{"OwnRowPastItsEndIsExpired", ETradeCellType::Alerts, "u2", "waiting", -5, true, "Epired", "waiting"}),
    [](const auto& info) { return std::string(info.param.name); });

// Load takes the first second off, so 965 shows as 964, or 00:16:04. Four more steps reach 960, or
// 00:16:00, and the next one would give 959, or 00:15:59, which is never shown because the row
// closes instead.
TEST_F(TradeCellTest, ACountdownFromSixteenMinutesFiveClosesTheRowAfterSixteenMinutes) {
    auto trade = Trade(TradeJson("t1", "u2", "pending", 965));
    cell->Load(trade, 0, nullptr, ETradeCellType::All);
    Pass(0.5);  // looked at between the steps
    std::vector<std::string> shown{cell->timerLeft->text};
    for (int i = 0; i < 4; ++i) {
        Pass(1.0);
        shown.push_back(cell->timerLeft->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:16:04", "00:16:03", "00:16:02", "00:16:01", "00:16:00"}));
    EXPECT_FALSE(On(cell->bidStatePanelObject));
    Pass(1.0);
    EXPECT_TRUE(On(cell->bidStatePanelObject));
    EXPECT_FALSE(On(cell->timerOnlyPanel));
    EXPECT_EQ(cell->bigState->text, Upper("closed"));
    EXPECT_EQ(trade->status, "closed");
    EXPECT_FALSE(cell->IsInvoking("CountDown"));
}

// 3600 seconds less the first step is 3599, shown as 00:59:59, which checks the carry from hours
// into minutes and seconds.
TEST_F(TradeCellTest, AnHourRollsOverAndARecycledRowKeepsTheServerTime) {
    auto trade = Trade(TradeJson("t1", "u2", "pending", 3600));
    cell->Load(trade, 0, nullptr, ETradeCellType::All);
    EXPECT_EQ(cell->timerLeft->text, "00:59:59");
    // Ten steps fall within 10.5 seconds, and the extra half keeps the reading away from the
    // moment of a step. The label goes from 3599 to 3589 seconds, or 00:59:49.
    Pass(10.5);
    EXPECT_EQ(cell->timerLeft->text, "00:59:49");
    // Bound again (a row scrolled back into view): measured from the server clock now.
    cell->Load(trade, 0, nullptr, ETradeCellType::All);
    // The second Load finds 3590 seconds left and takes its first step to 3589, so the text
    // doesn't jump. Had it started again from the 3600 in the record, the label would be back at
    // 00:59:59.
    EXPECT_EQ(cell->timerLeft->text, "00:59:49");
    // Binding also writes the current server time into the record, so the time left and the moment
    // it was measured stay a matching pair for the next bind.
    EXPECT_EQ(trade->timestamp, kNow + 10);
}

// ---- State texts ----

struct StateTextRow {
    const char* name;
    const char* owner;
    const char* type;
    const char* status;
    // Sets the record's flag only. The bid itself comes from ownBidStatus, so a row about the
    // user's bid has to set both.
    bool placedBid;
    const char* ownBidStatus;  // empty: the user has no bid
    const char* key;
    // Compared as it stands, after the upper-cased key text, so it must be written in capitals and
    // with its leading space.
    const char* suffix;
    // A pointer to member, because the colours belong to a cell and no cell exists yet when the
    // rows are built. The test reads the colour from its own cell, so changed colour values don't
    // break the rows.
    engine::Color TradeCell::*textColor;
};

class TradeCellStateTexts : public TradeCellTest, public ::testing::WithParamInterface<StateTextRow> {};

TEST_P(TradeCellStateTexts, TheEffectiveStatePicksTextAndColour) {
    const StateTextRow& row = GetParam();
    // 7200 seconds is far above the countdown's floor, so the text can't come from a row closed by
    // its time.
    platform::Json json = TradeJson("t1", row.owner, row.status, 7200, 1, row.type);
    json["placed_bid"] = row.placedBid;
    // The entry is written under u1, the user these tests act as, and replaces whatever TradeJson
    // put under bids.
    if (*row.ownBidStatus)
        json["bids"] = platform::Json::array({{{"_id", "b1"}, {"status", row.ownBidStatus}, {"user_info", {{"user_id", "u1"}}}}});
    // Alerts rows keep the state panel for the flip, so bigState has its text even while two hours
    // remain.
    cell->Load(Trade(json), 0, nullptr, ETradeCellType::Alerts);
    EXPECT_EQ(cell->bigState->text, Upper(row.key) + row.suffix);
    EXPECT_EQ(cell->bigState->color, cell->*row.textColor);
}

// The user's own bid can outweigh the trade's status: two rows have a waiting trade owned by u2,
// and the bid's status, waiting or rejected, decides between the pending and the failed look. For
// the user's own unanswered trades the type picks the key, NoBidsReceived for open and
// NoBidReceived for direct.
INSTANTIATE_TEST_SUITE_P(
    States, TradeCellStateTexts,
    ::testing::Values(
        StateTextRow{"OwnOpenWithoutBids", "u1", "open", "pending", false, "", "NoBidsReceived", "",
                     &TradeCell::noBidTextColor},
        StateTextRow{"OwnDirectWithoutAnswer", "u1", "direct", "pending", false, "", "NoBidReceived", "",
                     &TradeCell::noBidTextColor},
        StateTextRow{"OthersRunning", "u2", "open", "pending", false, "", "AwaitingYourResponse", "",
                     &TradeCell::awaitingTextColor},
        StateTextRow{"WaitingOnTheUsersBid", "u2", "open", "waiting", true, "waiting",
                     "Pendingwith", " OWNER-U2", &TradeCell::pendingTextColor},
        StateTextRow{"WaitingForTheUser", "u1", "open", "waiting", false, "", "AwaitingYourResponse", "",
                     &TradeCell::awaitingTextColor},
        StateTextRow{"TheUsersBidRejectedOnAWaitingTrade", "u2", "open", "waiting", true, "rejected",
                     "TradeRejected", "", &TradeCell::failedTextColor},
        StateTextRow{"Rejected", "u1", "direct", "rejected", false, "", "TradeRejected", "",
                     &TradeCell::failedTextColor},
        StateTextRow{"Successful", "u2", "open", "successful", false, "", "TradeSuccessfull", "",
                     &TradeCell::successTextColor},
        StateTextRow{"ClosedBeforeItsEnd", "u2", "open", "closed", false, "", "closed", "",
                     &TradeCell::expiredTextColor}),
    [](const auto& info) { return std::string(info.param.name); });

// Names and messages are typed by other players, so a tag in them must not restyle the label. The
// characters have to arrive unchanged, apart from the name's capitals, and rich text must be off
// so that they are drawn as they are.
TEST_F(TradeCellTest, OtherUsersNamesAndMessagesShowAsTextNotMarkup) {
    platform::Json json = TradeJson("t1", "u2", "pending", 7200);
    json["user_info"]["nick_name"] = "<b>boss</b>";
    json["trade_message"] = "<color=red>free</color>";
    cell->Load(Trade(json), 0, nullptr, ETradeCellType::Details);
    EXPECT_EQ(cell->userName->text, "<B>BOSS</B>");
    EXPECT_FALSE(cell->userName->supportRichText);
    EXPECT_EQ(cell->tradeMessage->text, "<color=red>free</color>");
    EXPECT_FALSE(cell->tradeMessage->supportRichText);
    EXPECT_TRUE(On(cell->tradeMessageObject));
}

// ---- Counts ----

struct CountRow {
    int offered;
    int bids;
    // Includes the blank that follows the number, so 1 is expected as "01 " and not "01".
    const char* offeredText;
    const char* cardsKey;
    const char* bidsKey;
};

class TradeCellCounts : public TradeCellTest, public ::testing::WithParamInterface<CountRow> {};

// Only the offered cards are padded to two digits; the bid count is shown plain, so one bid reads
// "1". The bid count also picks the panel: with any bid the timer sits beside the bids, with none
// it stands alone, and the two are never on together.
TEST_P(TradeCellCounts, CountsShowTwoDigitsAndTheirWord) {
    platform::Json json = TradeJson("t1", "u2", "pending", 7200, GetParam().bids);
    json["offered_cards_count"] = GetParam().offered;
    cell->Load(Trade(json), 0, nullptr, ETradeCellType::All);
    EXPECT_EQ(cell->noOfCards->text, GetParam().offeredText);
    EXPECT_EQ(cell->noOfCardsText->text, Upper(GetParam().cardsKey));
    EXPECT_EQ(cell->noOfBids->text, std::to_string(GetParam().bids));
    EXPECT_EQ(cell->bidsText->text, Upper(GetParam().bidsKey));
    EXPECT_EQ(cell->level->text, LocalizationManager::Instance().GetText("Level") + " 3");
    EXPECT_EQ(On(cell->bidsTimerPanel), GetParam().bids > 0);
    EXPECT_EQ(On(cell->timerOnlyPanel), GetParam().bids == 0);
}

// Zero is the edge case, and the two words treat it differently: no cards takes the singular Card,
// no bids the plural Bids. The singular Bid needs exactly one.
INSTANTIATE_TEST_SUITE_P(Counts, TradeCellCounts,
                         ::testing::Values(CountRow{1, 0, "01 ", "Card", "Bids"}, CountRow{0, 1, "00 ", "Card", "Bid"},
                                           CountRow{12, 2, "12 ", "Cards", "Bids"}));

// ---- The details header's buttons ----

struct HeaderRow {
    const char* name;
    const char* owner;
    const char* status;
    bool placedBid;
    // search, cancel, arrow, share, glow, tick
    std::vector<bool> shown;
};

class TradeCellHeader : public TradeCellTest, public ::testing::WithParamInterface<HeaderRow> {};

// One comparison of the whole vector catches a button left on as well as one that is missing.
TEST_P(TradeCellHeader, TheRightPanelFitsTheRoleAndTheState) {
    const HeaderRow& row = GetParam();
    platform::Json json = TradeJson("t1", row.owner, row.status, 7200);
    json["placed_bid"] = row.placedBid;
    cell->Load(Trade(json), 0, nullptr, ETradeCellType::Details);
    // The order must match the list in HeaderRow, since the values are compared by position. The
    // tick is an image, which On doesn't take, so it is read directly and must exist in the
    // prefab.
    std::vector<bool> shown{On(cell->searchButton), On(cell->cancelButton), On(cell->arrowButton),
                            On(cell->shareButton),  On(cell->glowObject),   cell->tickMark->GetObject()->ActiveSelf()};
    EXPECT_EQ(shown, row.shown);
    // The answer depends on ownership alone. It stays true for the user's own closed trade, where
    // the cancel button is hidden, and false for another's trade, where that button is for the
    // user's bid.
    EXPECT_EQ(cell->CanCancelTrade(), std::string(row.owner) == "u1");
}

// On another's pending trade a bid adds cancel and the tick while arrow and glow stay. Once the
// trade is waiting, a bid removes arrow and glow as well. Closed trades show none of the six.
INSTANTIATE_TEST_SUITE_P(
    Roles, TradeCellHeader,
    ::testing::Values(HeaderRow{"OwnRunning", "u1", "pending", false, {false, true, false, false, false, false}},
                      HeaderRow{"OwnSuccessful", "u1", "successful", false, {false, false, false, true, false, false}},
                      HeaderRow{"OwnClosed", "u1", "closed", false, {false, false, false, false, false, false}},
                      HeaderRow{"PendingWithBid", "u2", "pending", true, {false, true, true, false, true, true}},
                      HeaderRow{"PendingWithoutBid", "u2", "pending", false, {false, false, true, false, true, false}},
                      HeaderRow{"WaitingWithBid", "u2", "waiting", true, {false, true, false, false, false, true}},
                      HeaderRow{"WaitingWithoutBid", "u2", "waiting", false, {false, false, true, false, true, false}},
                      HeaderRow{"Rejected", "u2", "rejected", false, {false, false, true, false, true, false}},
                      HeaderRow{"Successful", "u2", "successful", true, {false, false, false, true, false, true}},
                      HeaderRow{"ClosedWithBid", "u2", "closed", true, {false, false, false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines a label shows, each as its text.
std::vector<std::string> ShownLines(const engine::Text& text) {
    const engine::TextLayout& layout = text.Layout();
    std::vector<std::string> lines;
    for (const engine::TextLine& line : layout.lines) {
        std::string shown;
        // A line is a range in the layout's single glyph array, with its end excluded. Each
        // codepoint is turned back into UTF-8, so accented or Chinese letters can be compared byte
        // for byte with the label's text.
        for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g)
            engine::utf8::Append(shown, layout.glyphs[g].codepoint);
        lines.push_back(shown);
    }
    return lines;
}

// Compares what the layout really placed with the label's text, so a word broken over two lines
// and letters dropped for lack of room both fail.
TEST_F(TradeCellTest, TheHeaderButtonsShowTheirLabelsWithEveryWordWholeInEveryLanguage) {
    platform::Json json = TradeJson("t1", "u2", "successful", 7200);
    json["placed_bid"] = true;
    for (const std::string& language : LocalizationManager::SupportedLanguages()) {
        // The language is loaded before the cell is bound, so each pass checks a cell bound under
        // that language.
        LocalizationManager::Instance().LoadLanguage(language);
        cell->Load(Trade(json), 0, nullptr, ETradeCellType::Details);
        for (const auto* button : {&cell->searchButton, &cell->cancelButton, &cell->shareButton}) {
            // The label is looked up with inactive objects included: a successful trade shows only
            // the share button, and the other two must be checked as well.
            const auto* label = (*button)->GetObject()->GetComponentInChildren<engine::Text>(true);
            ASSERT_NE(label, nullptr);
            const std::vector<std::string> lines = ShownLines(*label);
            ASSERT_FALSE(lines.empty()) << language << ": " << label->text;
            // Lines meet only where the label has a space, or anywhere in Chinese.
            std::string spaced = lines.front(), joined = lines.front();
            // The lines are put back together in two ways. A label "Share it" broken at its blank
            // gives "Share" and "it", and the spaced form equals the text again. Broken inside the
            // word it would give "Sha re it", which doesn't match. Chinese has no blanks between
            // words, so there the plain join counts too.
            for (size_t i = 1; i < lines.size(); ++i) {
                spaced += " " + lines[i];
                joined += lines[i];
            }
            EXPECT_TRUE(spaced == label->text || (language == "Chinese" && joined == label->text))
                << language << ": \"" << label->text << "\" shows as " << ::testing::PrintToString(lines);
        }
    }
    // The manager is one shared instance, so a language left loaded here would reach the tests
    // that run after this one in the same process.
    LocalizationManager::Instance().LoadLanguage("English");
}

// The same cell is bound twice on purpose. Load has to switch the featured parts off as well as
// the regular ones on, or a reused row would show both looks at once.
TEST_F(TradeCellTest, AFeaturedRowRecycledAsRegularShowsOnlyTheRegularLook) {
    platform::Json json = TradeJson("t1", "u2", "pending", 7200);
    json["is_featured"] = true;
    cell->Load(Trade(json), 0, nullptr, ETradeCellType::All);
    EXPECT_TRUE(On(cell->featuredArrowButton));
    EXPECT_TRUE(On(cell->featuredTopBG));
    EXPECT_EQ(cell->tradeTypeText->color, TradeCell::featuredColor);

    cell->Load(Trade(TradeJson("t2", "u2", "pending", 7200)), 1, nullptr, ETradeCellType::All);
    for (const auto* b : {&cell->featuredSearchButton, &cell->featuredCancelButton, &cell->featuredArrowButton,
                          &cell->featuredShareButton})
        EXPECT_FALSE(On(*b));
    for (const auto* o : {&cell->featuredTopBG, &cell->featuredUserBG, &cell->featuredSidePanel, &cell->featuredBottomBG})
        EXPECT_FALSE(On(*o));
    EXPECT_TRUE(On(cell->normalArrowButton));
    EXPECT_TRUE(On(cell->regTopBG));
    EXPECT_EQ(cell->tradeTypeText->color, TradeCell::non_FeaturedColor);
    EXPECT_EQ(cell->tradeTypeText->text, Upper("Open"));
}

// ---- Deletes from the details header ----

struct DeleteRow {
    const char* name;
    const char* owner;
    bool withOwnBid;
    const char* method;
    // Used both to set up the reply and to count the requests, so a delete sent to another address
    // fails the count.
    const char* path;
    int replyStatus;
    const char* title;
    // The events expected with the prefix Remove, in order. Empty for a refused delete, because
    // the lists must keep a trade or bid that the server still has.
    std::vector<std::string> events;
};

class TradeCellDelete : public TradeCellTest, public ::testing::WithParamInterface<DeleteRow> {};

// Follows one delete from the tap through the question and the request to the event. The flag
// placed_bid is set in all rows, so the OwnTrade rows also show that ownership wins over it and
// the trade, not a bid, is deleted.
TEST_P(TradeCellDelete, TheHeaderDeletesTheUsersTradeOrBidOnceAndReportsOnlyWhatWasDone) {
    const DeleteRow& row = GetParam();
    // The reply is registered before the tap, so the backend has its answer ready when the
    // confirmation sends the request.
    backend.On(row.method, row.path,
               row.replyStatus == 200 ? FakeReply::Ok() : FakeReply::Status(row.replyStatus, "cannot"));
    platform::Json json = TradeJson("t1", row.owner, "pending", 7200, 1);
    json["placed_bid"] = true;
    if (row.withOwnBid)
        json["bids"] = platform::Json::array({{{"_id", "b1"}, {"status", "pending"}, {"user_info", {{"user_id", "u1"}}}}});
    cell->Load(Trade(json), 0, nullptr, ETradeCellType::Details);
    cell->OnCancelAction();
    // The question isn't looked for until a frame has run after the tap.
    h.Frame();
    ASSERT_NE(Alert(), nullptr);
    EXPECT_EQ(Alert()->titleText->text, Upper(row.title));
    EXPECT_EQ(Alert()->rightButtonText->text, Upper("Delete"));
    Alert()->RightButtonAction();
    // The cell must count as deleting as soon as the question is confirmed, before any answer.
    // That state is what makes the second tap below do nothing.
    EXPECT_TRUE(cell->IsDeleting());
    cell->OnCancelAction();  // a second tap while the answer is on its way asks nothing
    ASSERT_TRUE(Await([&] { return !cell->IsDeleting(); }));
    h.Step(0.1);
    // Holds for refused deletes too: neither the second tap nor the error reply may leave an alert
    // waiting.
    EXPECT_TRUE(UIManager::Instance()->alertViewController->alertQueue.empty());
    EXPECT_EQ(Sent(row.method, row.path).size(), 1u);
    std::vector<std::string> removes;
    for (const std::string& e : Events())
        if (e.rfind("Remove", 0) == 0) removes.push_back(e);
    EXPECT_EQ(removes, row.events);
}

INSTANTIATE_TEST_SUITE_P(
    Deletes, TradeCellDelete,
    ::testing::Values(DeleteRow{"OwnTrade", "u1", false, "DELETE", "/trade/v1/trade/t1/delete", 200, "DeleteTrade",
                                {"RemoveMyTrade"}},
                      DeleteRow{"OwnTradeRefused", "u1", false, "DELETE", "/trade/v1/trade/t1/delete", 500, "DeleteTrade",
                                {}},
                      DeleteRow{"OwnBid", "u2", true, "DELETE", "/trade/v1/trade/t1/bid/b1/delete", 200, "deleteBid",
                                {"RemoveMyBid"}},
                      DeleteRow{"OwnBidRefused", "u2", true, "DELETE", "/trade/v1/trade/t1/bid/b1/delete", 400,
                                "deleteBid", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bid's delete address contains the bid's id, as in /bid/b1/delete, and without the user's bid
// in the record there is none to use. The tap must then not even ask, since confirming could do
// nothing.
TEST_F(TradeCellTest, WithoutTheUsersBidInTheRecordTheHeaderDeletesNothing) {
    platform::Json json = TradeJson("t1", "u2", "pending", 7200, 1);
    json["placed_bid"] = true;  // the flag says so, the bids do not
    cell->Load(Trade(json), 0, nullptr, ETradeCellType::Details);
    cell->OnCancelAction();
    h.Step(0.1);
    EXPECT_EQ(Alert(), nullptr);
    EXPECT_TRUE(UIManager::Instance()->alertViewController->alertQueue.empty());
}

}  // namespace
}  // namespace tradetest

namespace tradetest {
namespace {

// Picture requests outlive the binding that started them, and cells are reused, so an answer has
// to be matched against the trade the cell shows when it arrives.
TEST_F(TradeCellTest, ALateThumbnailLandsOnlyOnTheTradeItWasAskedFor) {
    auto png = platform::Files::ReadAll(std::string(QORV_TEST_FIXTURES_DIR) + "/endpoints/banner.png");
    ASSERT_TRUE(png);
    FakeReply late = FakeReply::Raw(200, *png, "image/png");
    late.delaySeconds = 0.5;
    backend.On("GET", "/img/late.png", late);
    backend.On("GET", "/img/now.png", FakeReply::Raw(200, *png, "image/png"));
    platform::Json first = TradeJson("t1", "u2", "pending", 7200);
    first["thumb_image_url"] = backend.Url("/img/late.png");
    cell->Load(Trade(first), 0, nullptr, ETradeCellType::All);
    // The row shows another trade before the picture comes.
    cell->Load(Trade(TradeJson("t2", "u2", "pending", 7200)), 0, nullptr, ETradeCellType::All);
    // Waits until the request has really been sent. Without this the empty picture below would
    // prove nothing, as no answer would be on its way.
    ASSERT_TRUE(Await([&] { return !Sent("GET", "/img/late.png").empty(); }));
    // Longer than the reply's delay of 0.5 seconds, so the late picture has arrived by the time
    // the sprite is checked.
    Settle(1.0);
    EXPECT_EQ(cell->playerImage->sprite, nullptr);

    // The counterpart to the check above: the same cell still takes a picture that belongs to its
    // current trade, so the empty sprite wasn't due to a cell that never loads any.
    platform::Json third = TradeJson("t3", "u2", "pending", 7200);
    third["thumb_image_url"] = backend.Url("/img/now.png");
    cell->Load(Trade(third), 0, nullptr, ETradeCellType::All);
    ASSERT_TRUE(Await([&] { return cell->playerImage->sprite != nullptr; }));
}

// Both addresses end in thumb.png and differ only in the folder, 42 or 43. A cache file named
// after the last part alone would give the second trade the first one's picture.
TEST_F(TradeCellTest, PicturesWhoseAddressesEndAlikeAreCachedApart) {
    auto png = platform::Files::ReadAll(std::string(QORV_TEST_FIXTURES_DIR) + "/endpoints/banner.png");
    ASSERT_TRUE(png);
    backend.On("GET", "/cards/42/thumb.png", FakeReply::Raw(200, *png, "image/png"));
    backend.On("GET", "/cards/43/thumb.png", FakeReply::Raw(200, *png, "image/png"));
    for (const char* id : {"42", "43"}) {
        SCOPED_TRACE(id);
        const std::string url = backend.Url(std::string("/cards/") + id + "/thumb.png");
        platform::Json trade = TradeJson(std::string("t") + id, "u2", "pending", 7200);
        trade["thumb_image_url"] = url;
        cell->Load(Trade(trade), 0, nullptr, ETradeCellType::All);
        // The second picture is fetched, not taken from the first one's file.
        ASSERT_TRUE(Await([&] {
            // A non-null sprite isn't enough, since the cell may still hold the picture of trade
            // 42 during the second pass. The sprite's name must match the cache name made from
            // this pass's full address.
            return cell->playerImage->sprite && cell->playerImage->sprite->name == ShellRoot::CacheFileName(url);
        }));
        // Exactly one request per address: none would mean the picture came from the other's file,
        // and two that it was fetched again for a single bind.
        EXPECT_EQ(Sent("GET", std::string("/cards/") + id + "/thumb.png").size(), 1u);
    }
}

}  // namespace
}  // namespace tradetest

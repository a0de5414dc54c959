// The root object's trade details routines: the information screen after its
// wait, and the bid screen that goes straight on to the bid composition.

#include <ostream>
#include <string>
#include <vector>

#include "RootSvcFixture.h"
#include "engine/ui/Text.h"
#include "trade/TradeCell.h"
#include "trade/TradeDetailsViewController.h"
#include "model/trade/TradeRecords.h"
#include "ui/TableViewCell.h"

namespace {

// Adds a host for the routines and the prepared replies for one trade, t42. The helpers read the
// stack of sub-screens afresh on each call.
class TradeScreens : public RootSvcTest {
protected:
    void SetUp() override {
        RootSvcTest::SetUp();
        host = engine::Object::Create("Host", mainCanvas)->AddComponent<engine::Behaviour>();
        // The screen fetches the whole trade; a failed fetch would close it.
        AppConfig::Instance()->remoteConfigURLForTrade = backend.Url("/trade/");
        const platform::Json trade = {{"_id", "t42"}, {"status", "pending"}, {"user_info", {{"nick_name", "Ana"}}},
                                      {"offered_cards", platform::Json::array({{{"_id", "a"}}, {{"_id", "b"}}, {{"_id", "c"}}})}};
        backend.On("GET", "/trade/v1/trade/t42", FakeReply::Ok(trade));
        // A copy of the first reply in which only the status differs. It is served at the second
        // address, so the same trade can be fetched as pending or as successful.
        platform::Json done = trade;
        done["status"] = "successful";
        backend.On("GET", "/trade/v1/new_trade/t42", FakeReply::Ok(done));
    }
    // The trade as the caller knows it before the fetch. Its id matches the prepared replies, and
    // its three cards are blank records, so only their number means something.
    static TradeResponse Trade(const std::string& status = "pending") {
        TradeResponse trade;
        trade._id = "t42";
        trade.status = status;
        trade.user_info.nick_name = "Ana";
        trade.offered_cards.resize(3);
        return trade;
    }
    // The sub-screens on the stack, bottom first, by object name.
    std::vector<std::string> SubScreens() {
        std::vector<std::string> names;
        for (const auto& screen : Stack().subScreenViewStack)
            if (screen) names.push_back(screen->Name());
        return names;
    }
    // Searches from the bottom of the stack and gives the first match, or null when no trade
    // details are open. Empty entries are passed over.
    TradeDetailsViewController* Details() {
        for (const auto& screen : Stack().subScreenViewStack)
            if (auto* d = screen ? screen->GetComponent<TradeDetailsViewController>() : nullptr) return d;
        return nullptr;
    }
    engine::Behaviour* host = nullptr;
};

TEST_F(TradeScreens, TheInformationScreenOpensAfterItsWaitAndShowsTheTrade) {
    host->StartRoutine(root->CreateTradeDetailsInfoScreen(Trade(), 1.0f));
    // 0.9 of the 1.0 second wait has passed, so nothing may be open yet. The next step brings the
    // total to 1.1 and the screen must appear.
    h.Step(0.9);
    EXPECT_TRUE(SubScreens().empty());
    h.Step(0.2);
    ASSERT_EQ(SubScreens(), (std::vector<std::string>{"TradeDetailsPanel(Clone)"}));
    TradeDetailsViewController* details = Details();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->tradeData->_id, "t42");
    auto* header = dynamic_cast<TradeCell*>(details->tradeCell.Get());
    ASSERT_NE(header, nullptr);
    // The header shows the nickname in capitals: "Ana" becomes "ANA".
    EXPECT_EQ(header->userName->text, "ANA");
    // The fetched trade's three offered cards.
    ASSERT_TRUE(h.RunUntilReal([&] { return header->noOfCards->text.find('3') != std::string::npos; }, 5));
    EXPECT_TRUE(AlertTexts().empty());
}

// One case of the bid test: the user's cards and the trade's status go in; the open sub-screens
// and the alerts, given as text keys, are expected.
struct BidRow {
    std::string name;
    // Makes the test framework print the row's name in its messages instead of the raw bytes of
    // the struct.
    friend void PrintTo(const BidRow& row, std::ostream* os) { *os << row.name; }
    int32_t cards;
    std::string status;
    std::vector<std::string> subScreens;
    std::vector<std::string> alertKeys;
};

class BidScreen : public TradeScreens, public ::testing::WithParamInterface<BidRow> {};

TEST_P(BidScreen, OpensTheBidCompositionWhenTheUserHasCardsToOffer) {
    const BidRow& row = GetParam();
    root->dataHandler->userDataModel = User(row.cards);
    std::vector<bool> answers;
    host->StartRoutine(root->CreateTradeDetailsBidScreen(Trade(row.status), [&](bool ok) { answers.push_back(ok); }));
    h.Step(0.1);
    // A list, not a single flag, so that a second answer would fail too. The answer is true in
    // every row, even where the bid composition doesn't open, because it reports the details
    // screen.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(SubScreens(), row.subScreens);
    ASSERT_NE(Details(), nullptr);
    EXPECT_EQ(Details()->tradeData->_id, "t42");
    std::vector<std::string> expected;
    // The rows hold keys because they are created before the app runs; the texts are looked up
    // here, once localization is available.
    for (const std::string& key : row.alertKeys) expected.push_back(LocalizationManager::Instance().GetText(key));
    EXPECT_EQ(AlertTexts(), expected);
}

// The composition opens on top of the details only in the first row. Without cards an alert takes
// its place. With a successful trade the details stay alone, without an alert, although the user
// has three cards.
INSTANTIATE_TEST_SUITE_P(
    Users, BidScreen,
    ::testing::Values(BidRow{"WithCards", 3, "pending", {"TradeDetailsPanel(Clone)", "OpenTradePanel(Clone)"}, {}},
                      BidRow{"WithoutCards", 0, "waiting", {"TradeDetailsPanel(Clone)"}, {"NocardstocreateTrade"}},
                      BidRow{"CompletedTrade", 3, "successful", {"TradeDetailsPanel(Clone)"}, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TradeScreens, WithoutAMainScreenTheBidScreenReportsFailure) {
    // Takes away the main screen that SetUp put on show. The routine must then answer false once
    // and leave the stack empty.
    Stack().currentView = engine::Ref<BaseView>();
    std::vector<bool> answers;
    host->StartRoutine(root->CreateTradeDetailsBidScreen(Trade(), [&](bool ok) { answers.push_back(ok); }));
    h.Step(0.1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(SubScreens().empty());
}

TEST_F(TradeScreens, AGuestTappingTheTradeGetsTheSignUpPromptInstead) {
    UserDetailsResponseModel guest = User(3);
    // The onboarding step stays at 1, and together with this source that makes the user a guest,
    // even with three cards to offer.
    guest.source = "Guest";
    root->dataHandler->userDataModel = guest;
    host->StartRoutine(root->CreateTradeDetailsInfoScreen(Trade(), 0));
    h.Step(0.1);
    ASSERT_NE(Details(), nullptr);
    auto* header = dynamic_cast<TradeCell*>(Details()->tradeCell.Get());
    ASSERT_NE(header, nullptr);
    // Calls the tap handler directly on the header cell. For a guest it must open no further
    // sub-screen, so the details stay alone on the stack and the prompt is the one alert.
    header->OnSelectCell();
    h.Frame();
    EXPECT_EQ(SubScreens(), (std::vector<std::string>{"TradeDetailsPanel(Clone)"}));
    EXPECT_EQ(AlertTexts(), (std::vector<std::string>{LocalizationManager::Instance().GetText("OnlyRegisteredUsers")}));
}

}  // namespace

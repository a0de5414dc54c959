// The battle screen's landing against scripted pending-battle and history
// replies: the button's three states, the store a just-ended battle without
// rounds opens, and the summary of one with rounds, seen from the user.

#include <string>

#include "app/root/DataHandler.h"
#include "battle/PackwarStoreView.h"
#include "battle/PackwarUserbattleView.h"
#include "battle/PackwarsViewController.h"
#include "engine/ui/Text.h"
#include "model/AppConfig.h"
#include "support/UiDriver.h"
#include "tests/app/root/RootSvcFixture.h"

namespace {

using platform::Json;
using test::FakeReply;
using test::PathOf;

// A fixed time for the scripted replies. The tests use only the distance from it, so its own value
// does not matter.
constexpr int64_t kNow = 1798200000;

class BattleLandingTest : public RootSvcTest {
protected:
    // Points the app's battle addresses at the fake backend. History and store have the same
    // replies in every test; the pending reply is left to Open() because it is what the tests
    // vary. Inventory and summary get an address but no reply here.
    void SetUp() override {
        RootSvcTest::SetUp();
        AppConfig* config = AppConfig::Instance();
        config->fetchPendingbattleinfo = backend.Url("/packwar/pending");
        config->userbattlesHistory = backend.Url("/packwar/history");
        config->listingpackwarinstore = backend.Url("/packwar/store");
        config->listingpackwarininventory = backend.Url("/packwar/inventory?");
        config->battleSummary = backend.Url("/packwar/summary/");
        // 10 played, 4 won and 2 drawn leave 4 lost, and 4 won of 8 decided battles gives the 50
        // percent checked below.
        backend.On("GET", "/packwar/history",
                   FakeReply::Ok(Json{{"battle", {{"b_cnt", 10}, {"wins", 4}, {"d_cnt", 2}, {"rnk", 7}}}}));
        backend.On("GET", "/packwar/store", FakeReply::Ok(Json::array()));
    }
    // The battle screen as the main screen, its landing's first request answered by `pending`.
    PackwarUserbattleView* Open(const std::string& pending) { return Open(FakeReply::Raw(200, pending)); }
    // The reply is registered before the screen is created, because the landing asks for the
    // pending battle as it opens. Returns null if no screen came up.
    PackwarUserbattleView* Open(FakeReply pending) {
        backend.On("GET", "/packwar/pending", std::move(pending));
        bool loaded = false;
        UIManager::Instance()->CreateScreen(PackwarsViewController::kPrefab, ScreenId::Packwars, std::nullopt, mainCanvas,
                                            nullptr, [&](BaseView*) { loaded = true; });
        EXPECT_TRUE(h.RunUntil([&] { return loaded; }, 2));
        PackwarsViewController* screen = PackwarsViewController::instance();
        return screen ? screen->landing.Get() : nullptr;
    }
    // The first pending answer reached the landing: its button left "Loading".
    bool Answered(PackwarUserbattleView* landing) {
        return h.RunUntilReal([&] {
            return backend.CountTo("GET", "/packwar/pending") >= 1 && landing->BattleStatus->text != "LOADING";
        }, 10);
    }
    void Tap(PackwarUserbattleView* landing) {
        ui.Tap(PathOf(landing->GetObject()) + "/StartButton");
        h.Step(0.2);
    }
    static PackwarStoreView* Store() { return AllLive<PackwarStoreView>(); }
    template <class T>
    static T* AllLive() {
        // Despite its name it returns one object, the first not already being destroyed, or null.
        // The filter keeps a closing store from counting as open.
        for (T* c : engine::Object::FindObjectsOfType<T>())
            if (!c->GetObject()->IsDestroying()) return c;
        return nullptr;
    }
    test::UiDriver ui{h};
};

TEST_F(BattleLandingTest, TheRecordLeavesDrawsOutAndTheButtonWaitsForThePendingAnswer) {
    PackwarUserbattleView* landing = Open(R"({"status":200,"count":0,"data":{}})");
    ASSERT_NE(landing, nullptr);
    h.Step(0.5);  // both requests wait 2 s
    EXPECT_EQ(landing->BattleStatus->text, "LOADING");
    // Tapped while both requests are still out, so the button is tested in its waiting state.
    Tap(landing);
    EXPECT_EQ(Store(), nullptr) << "a tap while loading does nothing";
    // The wins come from the history reply and the enabled button from the pending one. They
    // arrive separately, so the wait asks for both.
    ASSERT_TRUE(h.RunUntilReal([&] { return landing->battleWon->text == "4" && landing->isBattleEnabled; }, 10));
    EXPECT_EQ(landing->rank->text, "7");
    EXPECT_EQ(landing->battleLost->text, "4") << "10 played, 4 won, 2 drawn";
    EXPECT_EQ(root->userLWin.battle.w_p, 50);
    Tap(landing);
    EXPECT_NE(Store(), nullptr) << "ready, the button opens the store";
}

// One pending reply and the state it must lead to. The name becomes the end of the test's name, so
// it has to be unique and made of letters, digits or underscores.
struct PendingCase {
    const char* name;
    std::string reply;
    bool storeOpens, enabled;
};

class PendingReplies : public BattleLandingTest, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingReplies, LeadToTheirState) {
    const PendingCase& c = GetParam();
    PackwarUserbattleView* landing = Open(c.reply);
    ASSERT_TRUE(Answered(landing));
    // Gives a store time to open, and in the cases that expect none, gives a wrong one time to
    // appear.
    h.Step(0.5);
    EXPECT_EQ(Store() != nullptr, c.storeOpens);
    // The landing and the store replace each other: exactly one of them is active.
    EXPECT_EQ(landing->GetObject()->ActiveSelf(), !c.storeOpens);
    EXPECT_EQ(landing->isBattleEnabled, c.enabled);
    EXPECT_EQ(backend.CountTo("GET", "/packwar/summary/"), 0u) << "no battle to sum up";
    if (c.enabled) {
        EXPECT_EQ(landing->BattleStatus->text, "START PACK BATTLE");
    }
}

// Only an ended battle with an empty round list opens the store by itself. Empty fields, an empty
// body and a refusal all leave the landing ready. The refusal is a 500 inside the body; the HTTP
// status is 200 in every case, since Open() wraps the text that way.
INSTANTIATE_TEST_SUITE_P(
    Table, PendingReplies,
    ::testing::Values(
        PendingCase{"EndedWithoutRounds", R"({"status":200,"count":2,"data":{"_id":"B1","status":"ended","cards_distributed":[]}})",
                    true, true},
        PendingCase{"EmptyStatusAndId", R"({"status":200,"count":0,"data":{"_id":"","status":""}})", false, true},
        PendingCase{"EmptyBody", "", false, true},
        PendingCase{"Refused", R"({"status":500,"message":"down"})", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleLandingTest, ARunningBattleCountsDownAndTheButtonIgnoresTaps) {
    // The end lies 125 s after the reply's own timestamp, which shows as 2 minutes and 5 seconds,
    // 02:05.
    const std::string reply = R"({"status":200,"count":1,"timestamp":)" + std::to_string(kNow) +
                              R"(,"data":{"_id":"B1","status":"started","ended_at":)" + std::to_string(kNow + 125) + "}}";
    PackwarUserbattleView* landing = Open(reply);
    ASSERT_TRUE(Answered(landing));
    ASSERT_TRUE(landing->isPendingBattle);
    EXPECT_EQ(landing->BattleStatus->text, "02:05");
    EXPECT_TRUE(landing->battleProgress->ActiveSelf());
    EXPECT_FALSE(landing->isBattleEnabled);
    // Taken from the reply's count, which arrives together with the running battle.
    EXPECT_EQ(root->battlePackCount, 1);
    Tap(landing);
    EXPECT_EQ(Store(), nullptr) << "a tap while a battle is pending does nothing";
}

TEST_F(BattleLandingTest, AnEndedBattlesRoundsAreSeenFromTheUser) {
    // Three rounds told apart by wid: "0" is a draw, "u1" is the user and so a win, another id is
    // a loss. The w_ and l_ fields belong to the winning and losing side, not to the user and the
    // opponent.
    const std::string reply = R"({"status":200,"data":{"_id":"B1","status":"ended","cards_distributed":[
        {"wid":"0","aone":"spd","atwo":"pow","w_cim":"w0","l_cim":"l0","w_aone_v":40,"w_atwo_v":35,"l_aone_v":38,"l_atwo_v":37},
        {"wid":"u1","aone":"skl","atwo":"hnds","w_cim":"w1","l_cim":"l1","w_aone_v":90,"w_atwo_v":80,"l_aone_v":10,"l_atwo_v":20},
        {"wid":"other","aone":"strn","atwo":"bad","w_cim":"w2","l_cim":"l2","w_aone_v":70,"w_atwo_v":60,"l_aone_v":5,"l_atwo_v":6}]}})";
    PackwarUserbattleView* landing = Open(reply);
    ASSERT_TRUE(Answered(landing));
    ASSERT_EQ(landing->summariesShown, 1);
    const WarDetails& war = landing->lastSummary;
    ASSERT_EQ(war.rounds.size(), 3u);
    EXPECT_EQ(war.drawRounds, 1);
    EXPECT_EQ(war.winRounds, 1);
    EXPECT_EQ(war.lostRounds, 1);
    EXPECT_EQ(war.rounds[0].gameStatus, EBattleStatus::Draw);
    // A draw has no winner, so the user gets the w_ side, here w0.
    EXPECT_EQ(war.rounds[0].playerCard.thmb_img, "w0");
    EXPECT_EQ(war.rounds[1].player_value1, 90);
    EXPECT_EQ(war.rounds[1].parameter_2, ECardParameter::hnds);
    EXPECT_EQ(war.rounds[2].gameStatus, EBattleStatus::Loss);
    EXPECT_EQ(war.rounds[2].playerCard.thmb_img, "l2") << "a lost round shows the user's card from the losing side";
    // In the lost round the sides are swapped: the opponent gets the w_ values, so its second
    // value is 60 and not 6.
    EXPECT_EQ(war.rounds[2].opponent_value2, 60);
    // "bad" names no known value and becomes none; the round is still kept.
    EXPECT_EQ(war.rounds[2].parameter_2, ECardParameter::none);
    EXPECT_TRUE(landing->isBattleEnabled);
}

}  // namespace

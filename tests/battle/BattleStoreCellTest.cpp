// The battle-pack store's cells as the registered store panel makes them,
// filled with packs and tapped like a person would.

#include <string>

#include "app/alerts/AlertView.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "battle/PackwarStoreView.h"
#include "battle/PackwarsViewController.h"
#include "battle/StorePackItemPW.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "platform/text/Text.h"
#include "support/UiDriver.h"
#include "tests/app/root/RootSvcFixture.h"

namespace {

using test::PathOf;

// Expected texts come from the same localization the cells use, so the tests do not depend on the
// wording of a language.
std::string Loc(const std::string& key) { return LocalizationManager::Instance().GetText(key); }

// A pack with 10 in stock and none sold. Type 1 is paid in coins and type 2 in real money; a price
// of 0 with type 1 makes it the free pack.
PackDetail Pack(const char* id, double price, int32_t type) {
    PackDetail p;
    p._id = p.pmId = id;
    p.nm = "Bronze Battle Pack";
    p.price = price;
    p.price_typ = type;
    p.cnt = 10;
    p.no_of_cards = 5;
    p.desc = "Five solid cards for a quick battle";
    return p;
}

class BattleStoreCellTest : public RootSvcTest {
protected:
    // A store cell made from the panel's own cell prefab, on the main canvas.
    StorePackItemPW* Cell(const PackDetail& pack, int64_t coins = 1000, int64_t pft = 0) {
        // Balance and free-pack time are set before SetData, so the cell is filled with them
        // already in place.
        root->dataHandler->userDataModel->score.coins = static_cast<int32_t>(coins);
        root->dataHandler->userDataModel->pft = pft;
        // The panel is built once per test and kept inactive: it is needed only for the cell
        // prefab its grid refers to. Every call makes a new cell from it.
        if (!panel) {
            auto prefab = h.Engine().GetResources().Load<engine::Prefab>(PackwarsViewController::kStorePrefab);
            panel = engine::Instantiate(*prefab, topCanvas);
            panel->SetActive(false);
        }
        auto* grid = panel->Find("StoreView/Grid/Scroll")->GetComponent<PackWarStore>();
        engine::Object* o = engine::Instantiate(grid->cellPrefab, mainCanvas);
        auto* cell = o->GetComponent<StorePackItemPW>();
        cell->SetData(pack, "PackBattle", nullptr, BackendNow(), false);
        h.Step(0.1);
        return cell;
    }
    // A fixed time handed to the cell as the current one, so countdowns come out the same on every
    // run.
    int64_t BackendNow() const { return 1798200000; }
    // An unset reference counts as not shown, so a missing object fails a check instead of
    // crashing the test.
    static bool Shown(const engine::Ref<engine::Object>& o) { return o && o->ActiveSelf(); }
    AlertView* Alert() { return UIManager::Instance()->alertViewController->currentView.Get(); }
    engine::Object* panel = nullptr;
    test::UiDriver ui{h};
};

TEST_F(BattleStoreCellTest, TheDescriptionIsCutAtItsLastBlankWithin35Characters) {
    struct Case {
        const char* desc;
        const char* shown;
    };
    // The first 35 characters of the first text end with "battle"; the last blank among them is
    // before that word, so the cut comes after "quick". The second text is shorter than 35 and
    // still loses its last word. The third has no blank and stays whole, without dots.
    for (const Case& c : {Case{"Five solid cards for a quick battle every day", "Five solid cards for a quick..."},
                          Case{"Twenty-two chars text", "Twenty-two chars..."},
                          Case{"Unbroken", "Unbroken"}}) {
        PackDetail pack = Pack("bp1", 250, 1);
        pack.desc = c.desc;
        EXPECT_EQ(Cell(pack)->descriptionText->text, c.shown) << c.desc;
    }
}

TEST_F(BattleStoreCellTest, RealMoneyPacksReadTheirVipTimeInDays) {
    struct Case {
        int64_t hours;
        int32_t bonus;
        std::string text;  // empty: the VIP image is hidden
    };
    const std::string open = Loc("VipAccessFor") + " <color=#FFE673FF>";
    // 72 hours read as 3 days. 30 hours are cut down to 1 full day and take the singular word, and
    // with a bonus of 0 the part about coins is left out. 0 hours hide the image.
    for (const Case& c : {Case{72, 10, open + "3 " + Loc("Days") + "</color>& " + Loc("Get") + "<color=#FFE673FF> 10% </color> " + Loc("MoreCoins")},
                          Case{30, 0, open + "1 " + Loc("Day") + "</color>"},
                          Case{0, 0, ""}}) {
        PackDetail pack = Pack("bp_gold", 1.99, 2);
        pack.duration = c.hours;
        pack.bonus_percentage = c.bonus;
        StorePackItemPW* cell = Cell(pack);
        EXPECT_EQ(Shown(cell->vipBonusImage), !c.text.empty()) << c.hours;
        if (!c.text.empty()) {
            EXPECT_EQ(cell->vipText->text, c.text);
        }
        EXPECT_EQ(cell->pricePurchaseValueText->text, "$1.99") << "the store does not know the product";
        EXPECT_FALSE(Shown(cell->coinPanel));
    }
}

TEST_F(BattleStoreCellTest, SoldOutCellsIgnoreTheBuyButtonAndTheLastSaleMarksItAtOnce) {
    PackDetail pack = Pack("bp1", 250, 1);
    // 9 sold and 1 used make up the whole stock of 10.
    pack.sold_cnt = 9;
    pack.used_cnt = 1;
    StorePackItemPW* gone = Cell(pack);
    EXPECT_TRUE(Shown(gone->soldOutPanel));
    EXPECT_FALSE(gone->canPurchase);
    // Tapped through the interface and not called directly, so the button's own wiring is tested
    // as well.
    ui.Tap(PathOf(gone->GetObject()) + "/BuyButton");
    h.Step(0.2);
    EXPECT_EQ(Alert(), nullptr) << "nothing is asked for a sold-out pack";

    // With 8 sold and 1 used one pack is left. CheckForSoldCondition counts the sale just made,
    // reaches 10 and closes the cell without new data from the backend.
    pack.sold_cnt = 8;
    StorePackItemPW* last = Cell(pack);
    EXPECT_FALSE(Shown(last->soldOutPanel));
    last->CheckForSoldCondition();
    EXPECT_TRUE(Shown(last->soldOutPanel));
    EXPECT_FALSE(last->canPurchase);
}

TEST_F(BattleStoreCellTest, TheFreePackCountsDownThenAsksAndCanBeCancelledWithoutARequest) {
    // The free pack becomes available 90 seconds after the time given to the cell, which reads as
    // 01:30.
    StorePackItemPW* cell = Cell(Pack("bp_free", 0, 1), 1000, BackendNow() + 90);
    ASSERT_TRUE(cell->isFreePack);
    EXPECT_TRUE(Shown(cell->freePackTimer));
    EXPECT_EQ(cell->timeDisplayText->text, "01:30");
    ui.Tap(PathOf(cell->GetObject()) + "/BuyButton");
    h.Step(0.2);
    EXPECT_EQ(Alert(), nullptr) << "the countdown still runs";

    // 95 seconds take the countdown past its 90, and the price text changes to the word for free.
    h.Step(95);
    EXPECT_FALSE(Shown(cell->freePackTimer));
    EXPECT_EQ(cell->timeDisplayText->text, platform::Text::ToUpper(Loc("Free")));
    // Counted just before the tap, so the comparison at the end covers the question and its
    // cancellation.
    const size_t requests = backend.Requests().size();
    ui.Tap(PathOf(cell->GetObject()) + "/BuyButton");
    ASSERT_TRUE(h.RunUntil([&] { return Alert() != nullptr; }, 2));
    EXPECT_EQ(Alert()->Model()->description, Loc("AboutToBuyFreePack"));
    ui.Tap(PathOf(cell->GetObject()) + "/BuyButton");  // a second tap while it asks does nothing
    // The left button is the one that cancels.
    Alert()->LeftButtonAction();
    h.Step(0.2);
    EXPECT_EQ(backend.Requests().size(), requests) << "a cancelled claim sends nothing";
    // The cell must not stay marked as buying after a cancelled claim.
    EXPECT_FALSE(cell->InFlight());
}

TEST_F(BattleStoreCellTest, ACoinPackBeyondTheBalanceSaysSoInsteadOfAsking) {
    // The price is 250 and the balance 100, so the alert that opens is the one about missing coins
    // and not the question whether to buy.
    StorePackItemPW* cell = Cell(Pack("bp1", 250, 1), 100);
    ui.Tap(PathOf(cell->GetObject()) + "/BuyButton");
    ASSERT_TRUE(h.RunUntil([&] { return Alert() != nullptr; }, 2));
    EXPECT_EQ(Alert()->Model()->title, Loc("insufficientcoins"));
}

}  // namespace

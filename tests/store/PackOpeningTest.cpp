/*
 * Tests what follows a purchase on the top canvas: the pop-up that asks what to do with a pack,
 * and the set that reveals its cards. OpenPopUp and StartReveal spawn one of the two and hand it
 * its data; the tests then step time to chosen moments and look objects up by path. The pop-up
 * reports a choice and the quantity through a callback that fills chosen. The reveal ends in the
 * consolidated card list and extends the VIP time, while its "later" form locks the canvas for a
 * moment and adds to the inventory count. The step lengths are fitted to the animations, so a
 * change to an animation's duration has to be carried over to them.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/root/AndroidBack.h"
#include "app/screens/ITopPanel.h"
#include "app/screens/ScreenId.h"
#include "app/vip/VIPManager.h"
#include "cards/ConsolidatedCardsView.h"
#include "app/screens/TopPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/Files.h"
#include "store/PurchaseSuccessPopUp.h"
#include "store/StoreCardView.h"
#include "store/StorePackAnimationHandler.h"
#include "store/StorePrefabs.h"
#include "support/UiDriver.h"
#include "tests/cards/CardViewFixture.h"

namespace {
using cardtest::CardViewTest;

const std::string kPopUp = "Canvas/TopCanvas/StorePurchasePopUp(Clone)";
// Ends in a slash, so a button's name is appended directly; the other paths need one added.
const std::string kButtons = kPopUp + "/Frame/Buttons/";
const std::string kSet = "Canvas/TopCanvas/StorePackAnimSet(Clone)";
const std::string kList = "Canvas/TopCanvas/ConsolidatedView(Clone)";

// The number goes into both ids and the last name, so a card found later can be traced to its
// place in the pack: card 2 is c2, m2 and Lobo2.
Card Revealed(int n, int32_t typ = 0) {
    Card card;
    card.c_id = "c" + std::to_string(n);
    card.cmId = "m" + std::to_string(n);
    card.player_first_name = "Ana";
    card.player_last_name = "Lobo" + std::to_string(n);
    card.typ = typ;
    return card;
}

// The second card is the special one, with typ 1. Pack(3) has types 0, 1, 0, and Pack(1) has no
// special card.
std::vector<Card> Pack(int n) {
    std::vector<Card> cards;
    for (int i = 1; i <= n; ++i) cards.push_back(Revealed(i, i == 2 ? 1 : 0));
    return cards;
}

// The top bar's button pictures as the screen set them.
class RecordingTopPanel : public engine::Behaviour, public ITopPanel {
public:
    // Pictures set on the right-hand side, in the order they were set, each with its count. Calls
    // for the other side are dropped, so an empty list means that the right button was left alone.
    std::vector<std::pair<TopBarImages, int>> right;
    void SetImage(ButtonSide side, TopBarImages image, int count) override {
        if (side == ButtonSide::Right) right.push_back({image, count});
    }
};

class PackOpeningTest : public CardViewTest {
protected:
    // The VIP manager is there so that the time a reveal grants can be read back, and the
    // recording panel stands in for the top bar so that its calls can be checked.
    PackOpeningTest() {
        RegisterStorePrefabs(h.Engine().GetResources());
        GameManager* gm = Root();
        gm->vipManager = engine::Object::Create("VIP")->AddComponent<VIPManager>();
        topBar = engine::Object::Create("TopBar")->AddComponent<RecordingTopPanel>();
        handler->topPanel = topBar;
    }
    RecordingTopPanel* topBar = nullptr;
    // Folds the four fields into seconds, so that the result can be compared with the expire value
    // given to a reveal: two days are 172800.
    static int VipSeconds(const VIPManager* vip) {
        return vip->days * 86400 + vip->hours * 3600 + vip->minutes * 60 + vip->seconds;
    }
    // Each choice is appended and not overwritten, so a pop-up that reports twice leaves two
    // entries in chosen and fails the comparison. The short step lets the delayed button layout
    // take place.
    PurchaseSuccessPopUp* OpenPopUp(int buttons, int quantity) {
        auto* popup = Spawn<PurchaseSuccessPopUp>(PurchaseSuccessPopUp::kPrefab, topCanvas);
        popup->SetData(buttons, [this](int option, int count) { chosen.push_back({option, count}); }, quantity);
        h.Step(0.1);
        return popup;
    }
    // Returns without moving time on, so a test can look at the set as it is at the very start.
    // Cards may be empty, as in the "later" tests.
    StorePackAnimationHandler* StartReveal(const std::vector<Card>& cards, const char* trigger, int expire,
                                           int quantity) {
        auto* set = Spawn<StorePackAnimationHandler>(StorePackAnimationHandler::kPrefab, topCanvas);
        set->SetPackImages(nullptr, nullptr, cards, trigger, expire, quantity);
        return set;
    }
    // The card views in the set, in sibling order.
    std::vector<StoreCardView*> CardViews() {
        std::vector<StoreCardView*> views;
        engine::Object* cards = h.Find(kSet + "/Cards");
        for (size_t i = 0; cards && i < cards->ChildCount(); ++i)
            if (auto* v = cards->GetChild(i)->GetComponent<StoreCardView>()) views.push_back(v);
        return views;
    }
    // A finger down the middle of the screen by that many points.
    void SwipeDown(float points) { ui.DragAt({540, 1200}, {0, -points}, 0.2); }

    // What the device back key does in the app.
    void PressBack() {
        back->OnBackPressed();
        h.Frame();
    }
    test::UiDriver ui{h};
    AndroidBack* back = engine::Object::Create("AndroidBack")->AddComponent<AndroidBack>();
    std::vector<std::pair<int, int>> chosen;
};

TEST_F(PackOpeningTest, PopUpButtonsFollowTheCallerAndActOnce) {
    struct Case {
        int buttons, quantity;
        bool openShown, sendShown;
        const char* tap;
        int option;
        const char* action;
    };
    // Three buttons with a quantity of 2 hide OpenNow, and two buttons hide SendToInventory.
    // AddToCollection is there in every row.
    const Case cases[] = {
        {3, 1, true, true, "OpenNow", PurchaseSuccessPopUp::OpenNow, "Open"},
        {3, 1, true, true, "SendToInventory", PurchaseSuccessPopUp::SendToInventory, "SendToInventory"},
        {3, 2, false, true, "AddToCollection", PurchaseSuccessPopUp::AddToCollection, "AddToCollection"},
        {2, 1, true, false, "AddToCollection", PurchaseSuccessPopUp::AddToCollection, "AddToCollection"},
        {2, 1, true, false, "OpenNow", PurchaseSuccessPopUp::OpenNow, "Open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tap) + " of " + std::to_string(c.buttons) + " buttons, quantity " +
                     std::to_string(c.quantity));
        // The list is shared by all passes, so without this the second pass would still hold the
        // first one's choice.
        chosen.clear();
        const size_t events = EventCount("Inventory");
        OpenPopUp(c.buttons, c.quantity);
        EXPECT_EQ(Shown(h.Find(kButtons + "OpenNow")), c.openShown);
        EXPECT_EQ(Shown(h.Find(kButtons + "SendToInventory")), c.sendShown);
        EXPECT_TRUE(Shown(h.Find(kButtons + "AddToCollection")));
        EXPECT_EQ(h.Find(kPopUp + "/Frame/Title")->GetComponent<engine::Text>()->text, "CONGRATULATIONS");
        ASSERT_TRUE(ui.Tap(kButtons + c.tap + "/Button"));
        h.Step(0.05);
        EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{c.option, c.quantity}}));
        EXPECT_EQ(EventCount("Inventory"), events + 1);
        EXPECT_EQ(h.Find(kPopUp), nullptr);
    }
}

TEST_F(PackOpeningTest, TwoPressesInOneFrameActOnce) {
    OpenPopUp(3, 1);
    auto* open = h.Find(kButtons + "OpenNow/Button")->GetComponent<engine::Button>();
    auto* add = h.Find(kButtons + "AddToCollection/Button")->GetComponent<engine::Button>();
    // Raised directly, with no time passing in between, so that all three presses reach the pop-up
    // before it has gone. The first one wins, even though the second is for another choice.
    open->onClick.Raise();
    add->onClick.Raise();
    open->onClick.Raise();
    h.Step(0.05);
    EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{PurchaseSuccessPopUp::OpenNow, 1}}));
    EXPECT_EQ(h.Find(kPopUp), nullptr);
}

TEST_F(PackOpeningTest, TheSpecialLookLaysTheButtonsOutAFrameLater) {
    for (EThemeType look : {EThemeType::special, EThemeType::regular}) {
        SCOPED_TRACE(static_cast<int>(look));
        root->themeType = look;
        // The theme is set before the pop-up is made, and the 0.1 s that OpenPopUp steps takes in
        // the later frame in which the layout is applied.
        PurchaseSuccessPopUp* popup = OpenPopUp(3, 1);
        const bool special = look == EThemeType::special;
        EXPECT_EQ(popup->layoutGroup->spacing.y, special ? 70.0f : 30.0f);
        for (const auto& button : popup->buttons)
            EXPECT_EQ(button->sizeDelta.x, special ? 900.0f : 700.0f);
        // No button was pressed, so the pop-up would stay open; it is removed here to leave the
        // canvas clear for the next look.
        engine::Destroy(popup->GetObject());
        h.Step(0.05);
    }
}

TEST_F(PackOpeningTest, BackKeyClosesWithoutAChoice) {
    OpenPopUp(2, 1);
    PressBack();
    PressBack();
    h.Step(0.05);
    // Closing without a choice is still reported, as Closed with the quantity, so the caller
    // learns that the pop-up has gone. The second key press must add nothing.
    EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{PurchaseSuccessPopUp::Closed, 1}}));
    EXPECT_EQ(h.Find(kPopUp), nullptr);
}

TEST_F(PackOpeningTest, ThreeCardsComeUpOneByOneAndEndInTheList) {
    const int expire = 2 * 86400;
    StartReveal(Pack(3), StorePackAnimationHandler::kPurchase, expire, 1);
    EXPECT_TRUE(Shown(h.Find(kSet + "/BgPanel")));
    // After 1.3 s the pack animation is over, its object has been removed and the first card is
    // up. The buttons below the card need the further 0.6 s, which is why the one-card tests step
    // 2.0 s before they swipe.
    h.Step(1.3);
    EXPECT_EQ(h.Find(kSet + "/PackAnimation"), nullptr);
    ASSERT_EQ(CardViews().size(), 1u);
    EXPECT_TRUE(Shown(CardViews()[0]->GetObject()));
    h.Step(0.6);
    ASSERT_TRUE(Shown(h.Find(kSet + "/BottomSet")));
    // One card of three shows, and says so.
    auto count = [&] { return h.Find(kSet + "/Count")->GetComponent<engine::Text>()->text; };
    EXPECT_TRUE(Shown(h.Find(kSet + "/Count")));
    EXPECT_EQ(count(), "1 / 3");
    const std::string back = kSet + "/Cards/CardPanelController/Normal/Back";
    // The same button turns the card over and back again, so the second pass expects the front
    // once more.
    for (bool flipped : {true, false}) {
        ASSERT_TRUE(ui.Tap(kSet + "/BottomSet/FlipButton"));
        h.Step(0.4);
        EXPECT_EQ(Shown(h.Find(back)), flipped);
        EXPECT_EQ(CardViews()[0]->isFlipped, flipped);
    }
    // The second card is special: its special side shows.
    for (int card = 1; card <= 3; ++card) {
        SCOPED_TRACE("card " + std::to_string(card));
        SwipeDown(150);
        h.Step(0.45);
        if (card < 3) {
            std::vector<StoreCardView*> views = CardViews();
            ASSERT_EQ(views.size(), 2u) << "the next view while the previous slides out";
            // card_index counts from 0 and the loop from 1, so the view that comes in when card 1
            // is swiped away has index 1 and shows c2, with "2 / 3" as the count.
            EXPECT_TRUE(std::any_of(views.begin(), views.end(), [&](StoreCardView* v) { return v->card_index == card; }));
            // By now the previous view has finished sliding out, leaving one.
            h.Step(0.3);
            views = CardViews();
            ASSERT_EQ(views.size(), 1u);
            EXPECT_EQ(views[0]->item.c_id, "c" + std::to_string(card + 1));
            EXPECT_EQ(count(), std::to_string(card + 1) + " / 3");
            EXPECT_EQ(Shown(views[0]->specialSide.Get()), card + 1 == 2);
        }
    }
    h.Step(0.5);
    EXPECT_EQ(h.Find(kSet), nullptr);
    engine::Object* list = h.Find(kList + "/" + ConsolidatedCardsView::kChildName);
    ASSERT_NE(list, nullptr);
    auto* view = list->GetComponent<ConsolidatedCardsView>();
    ASSERT_EQ(view->items.size(), 3u);
    // Revealed does not set haveIt, so this checks that the cards are marked as owned by the time
    // they are in the list.
    for (const Card& c : view->items) EXPECT_TRUE(c.haveIt);
    // The time left runs down as the test goes on, hence a tolerance of 5 s and not an exact
    // match.
    EXPECT_NEAR(VipSeconds(root->vipManager.Get()), expire, 5);
}

TEST_F(PackOpeningTest, CloseRacingTheLastCardFinishesOnce) {
    const int expire = 2 * 86400;
    StartReveal(Pack(1), StorePackAnimationHandler::kPurchase, expire, 1);
    h.Step(2.0);
    SwipeDown(150);
    h.Step(0.5);  // the last card's end has run; the set goes 0.2 s later
    ASSERT_NE(h.Find(kSet), nullptr);
    // Whether the tap lands is left open, since the set is about to go. What counts is the
    // outcome: one list and one grant of VIP time.
    ui.Tap(kSet + "/BottomSet/CloseButton");
    h.Step(0.5);
    EXPECT_EQ(h.Find(kSet), nullptr);
    size_t lists = 0;
    // Counted by name among the children, because a lookup by path returns a single object and
    // would not show that there are two lists.
    for (size_t i = 0; i < topCanvas->ChildCount(); ++i) lists += topCanvas->GetChild(i)->Name() == "ConsolidatedView(Clone)";
    EXPECT_EQ(lists, 1u);
    // Two days granted twice would come to 345600 s, far outside the tolerance around 172800.
    EXPECT_NEAR(VipSeconds(root->vipManager.Get()), expire, 5);
}

TEST_F(PackOpeningTest, OneCardHasNoSecondViewAndOnlyALongSwipeSlides) {
    StartReveal(Pack(1), StorePackAnimationHandler::kPurchase, 0, 1);
    h.Step(2.0);
    SwipeDown(100);
    h.Step(0.45);
    ASSERT_EQ(CardViews().size(), 1u) << "100 points is not enough";
    EXPECT_NE(h.Find(kSet), nullptr);
    // One point more than before is enough: a swipe has to be longer than 100 points to send the
    // card away.
    SwipeDown(101);
    h.Step(0.45);
    // At this moment the last card may be still sliding or already gone, so 0 and 1 are both fine;
    // a second view is not.
    EXPECT_LE(CardViews().size(), 1u);
    h.Step(0.5);
    EXPECT_EQ(h.Find(kSet), nullptr);
    EXPECT_NE(h.Find(kList), nullptr);
}

TEST_F(PackOpeningTest, LaterLocksTheScreenThenCountsThePacks) {
    // The same steps with two screens showing. The count goes up on both, but the top bar's
    // picture is refreshed on the store alone.
    for (ScreenId on : {ScreenId::Store, ScreenId::Home}) {
        SCOPED_TRACE(static_cast<int>(on));
        screen = on;
        // The recording panel is shared by both passes, so what the store pass recorded has to go
        // before Home expects an empty list.
        topBar->right.clear();
        root->inventoryPacksCount = 2;
        StartReveal({}, StorePackAnimationHandler::kLater, 0, 3);
        h.Step(0.1);
        // The canvas takes no input while the set is on its way, and the background panel stays
        // hidden, unlike in a purchase reveal.
        EXPECT_FALSE(topCanvas->GetComponent<engine::CanvasGroup>()->interactable);
        EXPECT_FALSE(Shown(h.Find(kSet + "/BgPanel")));
        h.Step(1.2);
        EXPECT_EQ(h.Find(kSet), nullptr);
        EXPECT_TRUE(topCanvas->GetComponent<engine::CanvasGroup>()->interactable);
        // 2 packs before and a quantity of 3 make 5, and the top bar is given that new total.
        EXPECT_EQ(root->inventoryPacksCount, 5);
        if (on == ScreenId::Store)
            EXPECT_EQ(topBar->right, (std::vector<std::pair<TopBarImages, int>>{{TopBarImages::Inventory, 5}}));
        else
            EXPECT_TRUE(topBar->right.empty());
    }
}

TEST_F(PackOpeningTest, LockedCanvasesComeBackWhenTheSetIsDestroyedEarly) {
    auto* set = StartReveal({}, StorePackAnimationHandler::kLater, 0, 1);
    h.Step(0.1);
    // Destroyed after 0.1 s, long before the set would end by itself. The lock must be undone all
    // the same, or the canvas would stay dead to input, while the one pack is not counted.
    engine::Destroy(set->GetObject());
    h.Step(0.1);
    EXPECT_TRUE(topCanvas->GetComponent<engine::CanvasGroup>()->interactable);
    EXPECT_EQ(root->inventoryPacksCount, 0);
}

TEST_F(PackOpeningTest, TheRevealEmptiesPackImagesButKeepsThumbnails) {
    const std::string cache = platform::Files::TemporaryCachePath();
    // The folders are made first because ofstream does not create them. Each stream below is a
    // temporary that closes at the end of its statement, so both files are on disk before the
    // reveal starts.
    std::filesystem::create_directories(cache + "/PackImages");
    std::filesystem::create_directories(cache + "/TBImages");
    std::ofstream(cache + "/PackImages/p1_b") << "x";
    std::ofstream(cache + "/TBImages/thumb.png") << "x";
    StartReveal(Pack(1), StorePackAnimationHandler::kPurchase, 0, 1);
    h.Step(2.0);
    SwipeDown(150);
    h.Step(1.0);
    // The two folders lie side by side in the cache, so this pair of checks shows that the
    // clean-up keeps to PackImages and does not clear the cache as a whole.
    EXPECT_FALSE(std::filesystem::exists(cache + "/PackImages/p1_b"));
    EXPECT_TRUE(std::filesystem::exists(cache + "/TBImages/thumb.png"));
}
}  // namespace

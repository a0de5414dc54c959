#include <string>
#include <vector>

#include "app/localization/LocalizationManager.h"
#include "app/root/RootSvcFixture.h"
#include "engine/Object.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Text.h"
#include "app/billing/Purchase.h"
#include "app/screens/UIManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "store/StoreView.h"
#include "support/UiDriver.h"

namespace {

using platform::Json;
using test::FakeReply;

Json Brand(const std::string& id, const std::string& name, int ord) {
    return {{"_id", id}, {"nm", name}, {"ord", ord}, {"a_img", ""}};
}

// The store screen on the main canvas over a scripted catalogue.
class StoreScreenTest : public RootSvcTest {
protected:
    void ScriptCatalogue() {
        backend.On("GET", "/store/brands",
                   FakeReply::Ok({{"brands", Json::array({Brand("b2", "Legends", 2), Brand("b1", "Classic", 1),
                                                          Brand("b3", "Club", 3)})},
                                  {"pack_brand_ids", Json::array({"b1", "b2"})},
                                  {"box_brand_ids", Json::array({"b1"})},
                                  {"vip_pack_brand_ids", Json::array({"b3"})},
                                  {"vip_box_brand_ids", Json::array()}}));
        backend.On("GET", "/catalog/v2/coinBundle",
                   FakeReply::Ok(Json::array({{{"_id", "cb1"}, {"nm", "Bag"}, {"no_of_coins", 1000}, {"price", 0.99}}})));
    }
    StoreView* Open() {
        StoreView* view = nullptr;
        UIManager::Instance()->CreateScreen(StoreView::kPrefab, ScreenId::Store, std::nullopt, mainCanvas, nullptr,
                                            [&](BaseView* shown) { view = dynamic_cast<StoreView*>(shown); });
        EXPECT_TRUE(h.RunUntilReal([&] { return view && view->storeShown; }, 5));
        return view;
    }
    static std::vector<std::string> Names(const std::vector<BrandDetail>& brands) {
        std::vector<std::string> names;
        for (const BrandDetail& b : brands) names.push_back(b.nm);
        return names;
    }
};

// The store opens on its packs tab with the brands in display order, each tab
// with the brands that have items there, and the balance in the coin format.
TEST_F(StoreScreenTest, OpensOnItsTabsWithTheCatalogue) {
    ScriptCatalogue();
    // A tie: the balance reads as home and the profile read it.
    root->dataHandler->userDataModel->score.coins = 1250000;
    StoreView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->currentTab, 0);
    EXPECT_EQ(Names(view->packsList), (std::vector<std::string>{"Classic", "Legends"}));
    EXPECT_EQ(Names(view->boxesList), (std::vector<std::string>{"Classic"}));
    EXPECT_EQ(Names(view->vipList), (std::vector<std::string>{"Club"}));
    ASSERT_TRUE(view->coinsBundleList.has_value());
    EXPECT_EQ(view->coinsBundleList->size(), 1u);
    EXPECT_EQ(view->totalCoinsText->text, "1.3M");
    EXPECT_TRUE(view->packsTableView->GetObject()->ActiveInHierarchy());
    EXPECT_FALSE(view->coinsTableView->GetObject()->ActiveInHierarchy());
}

// Without a user record yet the balance is the fetched record's.
TEST_F(StoreScreenTest, TheBalanceComesFromAFetchedRecordWhenNoneIsHeld) {
    ScriptCatalogue();
    backend.On("GET", "/users/v2/user", FakeReply::Ok({{"user_id", "u1"}, {"score", {{"coins", 2500}}}}));
    root->dataHandler->userDataModel.reset();
    StoreView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(h.RunUntilReal([&] { return view->totalCoinsText->text == "2500"; }, 5)) << view->totalCoinsText->text;
}

// The billing catalogue is asked for only while billing has not started; the store shows either way.
TEST_F(StoreScreenTest, AsksForTheBillingCatalogueOnlyBeforeBillingStarted) {
    ScriptCatalogue();
    backend.On("GET", "/catalog/v3/appBundle", FakeReply::Ok(Json::array()));
    ASSERT_TRUE(Purchase::Instance() == nullptr || !Purchase::Instance()->IsInitialized());
    StoreView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(h.RunUntilReal([&] { return backend.CountTo("GET", "/catalog/v3/appBundle") == 1; }, 5));
}

// Under a brand's items the tab row and the tab's list hide; the balance stays
// over them; going back brings them again.
TEST_F(StoreScreenTest, ASubScreenHidesTheTabsButNotTheBalance) {
    ScriptCatalogue();
    StoreView* view = Open();
    ASSERT_NE(view, nullptr);
    engine::Object* screen = view->GetObject();
    for (int tab : {0, 2}) {
        SCOPED_TRACE(tab);
        view->OpenTab(tab);
        h.Step(0.1);
        engine::Object* list = tab == 0 ? view->packsTableView->GetObject() : view->coinsTableView->GetObject();
        ASSERT_TRUE(list->ActiveInHierarchy());
        engine::Object* sub = UIManager::Instance()->CreateSubScreen(BrandItem::kPacksPanel, 2, std::nullopt, true);
        ASSERT_NE(sub, nullptr);
        h.Frame();
        EXPECT_FALSE(screen->Find("Menu")->ActiveSelf());
        EXPECT_FALSE(list->ActiveInHierarchy());
        EXPECT_TRUE(view->xpPanel->ActiveInHierarchy());
        // Drawn after the sub-screen: later siblings paint over earlier ones.
        EXPECT_GT(view->xpPanel->Parent()->GetSiblingIndex(), sub->GetSiblingIndex());
        UIManager::Instance()->BackToPreviousScreen();
        h.Step(1);
        EXPECT_TRUE(screen->Find("Menu")->ActiveSelf());
        EXPECT_TRUE(list->ActiveInHierarchy());
    }
}

// The tabs are toggles of one group: a tapped tab turns on alone and shows its
// list; a tab asked for from code while its toggle is off changes nothing shown.
TEST_F(StoreScreenTest, ATappedTabTurnsOnAloneAndAnUnturnedOneShowsNothing) {
    ScriptCatalogue();
    StoreView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->allTabs[0]->IsOn());
    view->SelectTab(1);
    h.Step(0.1);
    EXPECT_TRUE(view->packsTableView->GetObject()->ActiveInHierarchy()) << "toggle 1 is off";
    EXPECT_FALSE(view->boxesTableView->GetObject()->ActiveInHierarchy());

    ASSERT_TRUE(test::UiDriver(h).Tap(test::PathOf(view->allTabs[2]->GetObject())));
    h.Step(0.1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view->allTabs[static_cast<size_t>(i)]->IsOn(), i == 2) << i;
    EXPECT_EQ(view->currentTab, 2);
    EXPECT_TRUE(view->coinsTableView->GetObject()->ActiveInHierarchy());
    EXPECT_FALSE(view->packsTableView->GetObject()->ActiveInHierarchy());
}

// The underline slides to the chosen tab over a fifth of a second.
TEST_F(StoreScreenTest, TheUnderlineSlidesToTheChosenTab) {
    ScriptCatalogue();
    StoreView* view = Open();
    ASSERT_NE(view, nullptr);
    engine::RectTransform* line = view->tabSelectionTrans.Get();
    const float target = engine::RectTransform::Of(view->allTabs[2]->GetObject())->anchoredPosition.x;
    view->OpenTab(2);
    h.Step(0.1);
    EXPECT_LT(line->anchoredPosition.x, target - 1);
    h.Step(0.2);
    EXPECT_FLOAT_EQ(line->anchoredPosition.x, target);
}

// A finished purchase hides the balance while the top bar counts it in, then shows it again.
TEST_F(StoreScreenTest, APurchaseHidesTheBalanceUntilTheTopBarHasCountedIt) {
    ScriptCatalogue();
    StoreView* view = Open();
    ASSERT_NE(view, nullptr);
    view->coinsTableView->OnSelectCell(nullptr, nullptr, false);
    EXPECT_TRUE(view->xpPanel->ActiveSelf());
    view->coinsTableView->OnSelectCell(nullptr, nullptr, true);
    EXPECT_FALSE(view->xpPanel->ActiveSelf());
    // The cell then changes the balance, which the top bar counts in.
    root->dataHandler->OnScoreUpdate.Raise(ScoreType::Coins, 900, true);
    h.Step(1);
    EXPECT_FALSE(view->xpPanel->ActiveSelf());
    ASSERT_TRUE(h.RunUntil([&] { return view->xpPanel->ActiveSelf(); }, 3));
}

// The free-coins button and the tab names follow the chosen language.
struct LabelCase {
    const char* language;
    std::vector<std::string> shown;  // free coins, then the four tabs
};
class StoreLabels : public StoreScreenTest, public ::testing::WithParamInterface<LabelCase> {
protected:
    void TearDown() override {
        LocalizationManager::Instance().SetLanguague("English");
        StoreScreenTest::TearDown();
    }
};

TEST_P(StoreLabels, FollowTheLanguage) {
    ScriptCatalogue();
    LocalizationManager::Instance().SetLanguague(GetParam().language);
    StoreView* view = Open();
    ASSERT_NE(view, nullptr);
    std::vector<std::string> shown;
    for (const char* path :
         {"Menu/Header/TapJoyPanel/FreeCoins/Text", "Menu/Tabs/Tab0/Text", "Menu/Tabs/Tab1/Text",
          "Menu/Tabs/Tab2/Text", "Menu/Tabs/Tab3/Text"}) {
        engine::Object* o = view->GetObject()->Find(path);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        shown.push_back(text ? text->text : std::string("<no ") + path + ">");
    }
    EXPECT_EQ(shown, GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(Languages, StoreLabels,
                         ::testing::Values(LabelCase{"English", {"FREE COINS", "PACKS", "BOXES", "COINS", "VIP"}},
                                           LabelCase{"French",
                                                     {"PIÈCES GRATUITES", "PAQUETS", "BOÎTES", "PIÈCES", "VIP"}},
                                           LabelCase{"Russian",
                                                     {"БЕСПЛАТНЫЕ МОНЕТЫ", "НАБОРЫ", "БОКСЫ", "МОНЕТЫ", "VIP"}}),
                         [](const auto& info) { return std::string(info.param.language); });

// A catalogue that cannot be had still ends the store's loading, with empty tabs.
class FailedCatalogue : public StoreScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(FailedCatalogue, StillFinishesTheLoad) {
    const FakeReply replies[] = {FakeReply::Status(500, "down"), FakeReply::Dropped(), FakeReply::Raw(200, "<html>")};
    backend.On("GET", "/store/brands", replies[GetParam()]);
    backend.On("GET", "/catalog/v2/coinBundle", replies[GetParam()]);
    StoreView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->packsList.empty());
    EXPECT_TRUE(view->brandLoaded);
    EXPECT_TRUE(view->coinsLoaded);
}
INSTANTIATE_TEST_SUITE_P(Replies, FailedCatalogue, ::testing::Values(0, 1, 2));

}  // namespace

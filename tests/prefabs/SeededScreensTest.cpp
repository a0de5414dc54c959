// The screens a user walks, filled with the seeded demo data and read as a
// person reads them: no text cut where nothing says it is cut ("…"), no two
// texts (or a text and an icon) over each other unless one is the other's badge,
// no picture without its sprite, and every control at least 44 x 44 points and
// not covered where it is tapped. A finding names the prefab (its instance in
// the path) and the part.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/screens/DataTable.h"
#include "app/screens/TopPanel.h"
#include "cards/BigCardView.h"
#include "cards/CollectionCell.h"
#include "cards/ConsolidatedCardCell.h"
#include "cards/ConsolidatedCardsView.h"
#include "cards/SmallCardCell.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "store/InventoryPackItem.h"
#include "store/PurchaseSuccessPopUp.h"
#include "store/StorePackAnimationHandler.h"
#include "store/StorePackItem.h"
#include "store/StoreView.h"
#include "trade/TradeCreateViewController.h"
#include "trade/TradeViewController.h"
#include "prefabs/ScreenReading.h"
#include "support/DemoJourney.h"

namespace {

class SeededScreens : public test::DemoJourney {
protected:
    std::string ReadScene(const std::string& screen) {
        std::string report;
        engine::Object* canvas = engine::Object::FindObjectByName("Canvas");
        if (!canvas) return "\n  " + screen + ": no canvas";
        for (const std::string& f : screenreading::Read(screen, canvas, Options())) report += "\n  " + f;
        return report;
    }
    static screenreading::Options Options() {
        screenreading::Options o;
        // The level's number is printed on its badge.
        o.overlapsByDesign = {{"Level", "LevelIcon"},
                              // In a trade the whole card is its trade toggle.
                              {"Card", "TradeButton"},
                              // A sold-out pack's cover lies over its buttons: it cannot be bought.
                              {"SoldOut", "Views"}};
        return o;
    }
};

TEST_F(SeededScreens, TheMainScreensReadCleanly) {
    ASSERT_TRUE(StartHome());
    Settle(1.5);
    std::string report = ReadScene("home");
    struct Stop {
        const char* name;
        SceneType scene;
    };
    for (const Stop& stop : {Stop{"album", SceneType::AlbumScene}, Stop{"store", SceneType::StoreScene},
                             Stop{"trade", SceneType::TradeScene}, Stop{"settings", SceneType::SettingsScene},
                             Stop{"profile", SceneType::ProfileScene}}) {
        if (!OpenScene(stop.scene)) {
            report += std::string("\n  ") + stop.name + ": did not open";
            continue;
        }
        Settle(1.5);
        Shot(std::string("seeded-") + stop.name);
        report += ReadScene(stop.name);
    }
    EXPECT_TRUE(report.empty()) << report;
}

// What opens from those screens: the side menu, each store tab, all cards and the big card, the trade composer.
TEST_F(SeededScreens, WhatOpensFromThemReadsCleanly) {
    ASSERT_TRUE(StartHome());
    Settle(1.0);
    std::string report;
    TopPanel* bar = Live<TopPanel>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(TapObject(bar->leftButton->GetObject()));
    Settle(1.0);
    Shot("seeded-side-menu");
    report += ReadScene("side menu");

    ASSERT_TRUE(OpenScene(SceneType::StoreScene, [] { return Live<StoreView>() != nullptr; }));
    Settle(1.0);
    for (int tab = 0; tab < 4; ++tab) {
        Live<StoreView>()->OpenTab(tab);
        Settle(1.0);
        Shot("seeded-store-tab" + std::to_string(tab));
        report += ReadScene("store tab " + std::to_string(tab));
    }
    // A brand's packs, from the first row of PACKS.
    Live<StoreView>()->OpenTab(0);
    Settle(0.5);
    BrandItem* brand = Live<BrandItem>();
    ASSERT_NE(brand, nullptr);
    ASSERT_TRUE(TapObject(brand->GetObject()));
    ASSERT_TRUE(Await([] { return Live<StorePackItem>() != nullptr; })) << "the brand's packs did not open";
    Settle(1.5);
    Shot("seeded-store-packs");
    report += ReadScene("a brand's packs");
    UIManager::Instance()->BackToPreviousScreen();
    Settle(0.5);

    ASSERT_TRUE(OpenScene(SceneType::AlbumScene, [] {
        return Live<CollectionCell>([](CollectionCell& c) { return c.collectionName == "allCards"; }) != nullptr;
    }));
    Settle(0.5);
    ASSERT_TRUE(TapObject(Live<CollectionCell>([](CollectionCell& c) { return c.collectionName == "allCards"; })->GetObject()));
    SmallCardCell* card = nullptr;
    ASSERT_TRUE(Await([&] { return (card = Live<SmallCardCell>([](SmallCardCell& c) { return c.HasItem() && c.index == 0; })); }));
    Settle(1.0);
    Shot("seeded-all-cards");
    report += ReadScene("all cards");
    ASSERT_TRUE(TapObject(card->GetObject()->Find("Card")));
    // A card held once opens the big card; one held several times its copies first.
    ASSERT_TRUE(Await([] { return Live<BigCardView>() || Live<ConsolidatedCardsView>(); }));
    Settle(1.0);
    if (Live<ConsolidatedCardsView>()) {
        Shot("seeded-copies");
        report += ReadScene("card copies");
        ASSERT_TRUE(TapObject(Live<ConsolidatedCardCell>()->GetObject()));
        ASSERT_TRUE(Await([] { return Live<BigCardView>() != nullptr; }));
        Settle(1.0);
    }
    Shot("seeded-big-card");
    report += ReadScene("big card");

    DataTable compose;
    compose["loadTab"] = 2;
    ASSERT_TRUE(OpenScene(SceneType::TradeScene, [] { return Live<TradeViewController>() != nullptr; }, compose));
    Settle(1.0);
    engine::Object* open = Live<TradeViewController>()->GetObject()->Find("CreateTab/OpenTradeButton");
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(TapObject(open));
    ASSERT_TRUE(Await([] { return Live<TradeCreateViewController>() != nullptr; }));
    Settle(1.5);
    Shot("seeded-compose");
    report += ReadScene("trade compose");
    EXPECT_TRUE(report.empty()) << report;
}

// The reveal of one of the demo user's waiting packs, at its first card: the
// count above it, the card with its copy's number on the plate, Flip and Close.
TEST_F(SeededScreens, TheRevealReadsCleanly) {
    ASSERT_TRUE(StartHome());
    Settle(0.5);
    ASSERT_TRUE(OpenScene(SceneType::InventoryScene, [] { return !AllLive<InventoryPackItem>().empty(); }));
    Settle(0.5);
    ASSERT_TRUE(TapObject(AllLive<InventoryPackItem>()[0]->GetObject()->Find("Open")));
    PurchaseSuccessPopUp* popup = nullptr;
    ASSERT_TRUE(Await([&] { return (popup = Live<PurchaseSuccessPopUp>()) != nullptr; }));
    Settle(0.2);
    ASSERT_TRUE(TapObject(popup->OpenObject->Find("Button")));
    StorePackAnimationHandler* reveal = nullptr;
    ASSERT_TRUE(Await([&] {
        reveal = Live<StorePackAnimationHandler>();
        return reveal && reveal->go_BottomSet && reveal->go_BottomSet->ActiveSelf();
    })) << "the reveal did not reach its first card";
    Settle(0.6);
    Shot("seeded-reveal");
    std::string report = ReadScene("reveal");
    EXPECT_TRUE(report.empty()) << report;

    // The first card's copy number, on its side's plate.
    const Card& first = reveal->cardsList.front();
    engine::Object* card = reveal->GetObject()->Find("Cards/CardPanelController(Clone)");
    if (!card) card = reveal->GetObject()->Find("Cards/CardPanelController");
    ASSERT_NE(card, nullptr);
    engine::Object* strip = card->Find(first.typ != 0 ? "Special/Serial" : "Normal/Serial");
    ASSERT_NE(strip, nullptr);
    const bool numbered = first.sNo > 0 && !first.lmt.empty() && first.lmt != "99999";
    EXPECT_EQ(strip->ActiveInHierarchy(), numbered);
    if (numbered) {
        EXPECT_EQ(strip->Find("Text")->GetComponent<engine::Text>()->text, std::to_string(first.sNo) + "/" + first.lmt);
    }
}

}  // namespace

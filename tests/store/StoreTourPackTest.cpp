// The store screen while the first-run tour runs without a tour view: the packs
// tab's stand-in pack comes from the catalogue, and the store opens whatever
// the catalogue answers.

#include <ostream>
#include <string>
#include <vector>

#include "app/root/RootSvcFixture.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "store/StorePackItem.h"
#include "store/StoreTour.h"
#include "store/StoreView.h"

namespace {

using platform::Json;
using test::FakeReply;

const std::string kBrands = "/store/brands";
const std::string kPacks = "/store/packMeta";

// Brand b0 sells only boxes, so the first pack brand is b1.
FakeReply Brands() {
    return FakeReply::Ok({{"brands", Json::array({{{"_id", "b0"}, {"nm", "Boxes only"}, {"ord", 0}},
                                                  {{"_id", "b1"}, {"nm", "Classic"}, {"ord", 1}},
                                                  {{"_id", "b2"}, {"nm", "Legends"}, {"ord", 2}}})},
                          {"pack_brand_ids", Json::array({"b1", "b2"})},
                          {"box_brand_ids", Json::array({"b0"})},
                          {"vip_pack_brand_ids", Json::array()},
                          {"vip_box_brand_ids", Json::array()}});
}
FakeReply Packs() {
    return FakeReply::Ok(Json::array({{{"_id", "p1"}, {"nm", "Starter Pack"}, {"price", 100}, {"price_typ", 1},
                                       {"cnt", 50}, {"no_of_cards", 5}, {"desc", "Five cards"}}}));
}

class StoreTourPackTest : public RootSvcTest {
protected:
    void SetUp() override {
        RootSvcTest::SetUp();
        backend.On("GET", "/catalog/v2/coinBundle",
                   FakeReply::Ok(Json::array({{{"_id", "cb1"}, {"nm", "Bag"}, {"no_of_coins", 1000}, {"price", 0.99}}})));
    }
    // The user at a position of the tour (stage 2 is the store's).
    void InTour(int stage, int step) {
        auto& user = *root->dataHandler->userDataModel;
        user.on_boarding = 0;
        user.on_boarding_stage = stage;
        user.on_boarding_step_count = step;
    }
    StoreView* Open() {
        StoreView* view = nullptr;
        UIManager::Instance()->CreateScreen(StoreView::kPrefab, ScreenId::Store, std::nullopt, mainCanvas, nullptr,
                                            [&](BaseView* shown) { view = dynamic_cast<StoreView*>(shown); });
        EXPECT_TRUE(h.RunUntilReal([&] { return view && view->storeShown; }, 5)) << "the store did not open";
        return view;
    }
    static bool Shown(StoreView* view) {
        StorePackItem* dummy = view->onboaringDummyPackObject.Get();
        return dummy && dummy->GetObject()->ActiveInHierarchy();
    }
    std::string Query(const std::string& path) { return backend.LastTo("GET", path).target; }
};

// At the store's first step the packs tab shows the first pack of the first
// pack brand, as the tour's pack; the coins tab hides it.
TEST_F(StoreTourPackTest, TheTourShowsTheFirstPackBrandsFirstPackOnThePacksTab) {
    backend.On("GET", kBrands, Brands());
    backend.On("GET", kPacks, Packs());
    InTour(2, 0);
    StoreView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(Query(kBrands).find("t=0&l=10"), std::string::npos) << Query(kBrands);
    ASSERT_EQ(backend.CountTo("GET", kPacks), 1u);
    EXPECT_NE(Query(kPacks).find("brandId=b1&l=1&vip=false"), std::string::npos) << Query(kPacks);
    // The store's part of the first step comes a second after it opened.
    ASSERT_TRUE(h.RunUntilReal([&] { return Shown(view); }, 3)) << "no tour pack on the packs tab";
    StorePackItem* dummy = view->onboaringDummyPackObject.Get();
    EXPECT_EQ(dummy->packName->text, "Starter Pack");
    EXPECT_EQ(dummy->_packData._id, "p1");
    EXPECT_EQ(dummy->packType, EPackType::Regular);
    EXPECT_EQ(view->onboaringDummyPack->_id, "p1");
    EXPECT_TRUE(view->packsTableView->GetObject()->ActiveInHierarchy());

    view->OpenTab(2);
    h.Frame();
    EXPECT_FALSE(Shown(view)) << "the coins tab shows no pack";
    EXPECT_TRUE(view->coinsTableView->GetObject()->ActiveInHierarchy());
}

// Without a tour view the packs tab brings the stand-in back.
TEST_F(StoreTourPackTest, ThePacksTabBringsItBackWhileNoTourViewIsUp) {
    backend.On("GET", kBrands, Brands());
    backend.On("GET", kPacks, Packs());
    StoreTour::Current() = StoreTour{};
    InTour(2, 1);
    StoreView* view = Open();
    ASSERT_NE(view, nullptr);
    h.Frame();
    EXPECT_FALSE(Shown(view)) << "past the first step the tab starts without it";
    view->OpenTab(0);
    h.Frame();
    EXPECT_TRUE(Shown(view));
    view->OpenTab(2);
    h.Frame();
    EXPECT_FALSE(Shown(view));
    view->OpenTab(0);
    h.Frame();
    EXPECT_TRUE(Shown(view));
}

// Outside the tour the store has no stand-in and asks for the whole catalogue.
TEST_F(StoreTourPackTest, OutsideTheTourThereIsNoStandIn) {
    backend.On("GET", kBrands, Brands());
    backend.On("GET", kPacks, Packs());
    StoreView* view = Open();
    ASSERT_NE(view, nullptr);
    h.Frame();
    EXPECT_EQ(view->onboaringDummyPackObject.Get(), nullptr);
    EXPECT_EQ(view->GetObject()->Find("Lists/PacksTable/TourPack"), nullptr);
    EXPECT_NE(Query(kBrands).find("t=0&l=100"), std::string::npos) << Query(kBrands);
    EXPECT_EQ(backend.CountTo("GET", kPacks), 0u);
    view->OpenTab(0);
    h.Frame();
    EXPECT_FALSE(Shown(view));
}

// Whatever the catalogue answers, the store opens; with no pack the tab has no stand-in.
struct TourCatalogueCase {
    const char* name;
    friend void PrintTo(const TourCatalogueCase& c, std::ostream* os) { *os << c.name; }
    FakeReply brands;
    FakeReply packs;
    size_t packRequests;
};
class TourCatalogue : public StoreTourPackTest, public ::testing::WithParamInterface<TourCatalogueCase> {};

TEST_P(TourCatalogue, StillOpensTheStore) {
    const TourCatalogueCase& c = GetParam();
    backend.On("GET", kBrands, c.brands);
    backend.On("GET", kPacks, c.packs);
    InTour(2, 0);
    StoreView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->brandLoaded);
    EXPECT_EQ(backend.CountTo("GET", kPacks), c.packRequests);
    h.RunUntilReal([] { return false; }, 1.5);
    EXPECT_FALSE(view->onboaringDummyPack.has_value());
    EXPECT_FALSE(Shown(view)) << "no empty pack is put up";
    EXPECT_TRUE(view->packsTableView->GetObject()->ActiveInHierarchy());
}

FakeReply NoPackBrands() {
    return FakeReply::Ok({{"brands", Json::array({{{"_id", "b0"}, {"nm", "Boxes only"}, {"ord", 0}}})},
                          {"pack_brand_ids", Json::array()},
                          {"box_brand_ids", Json::array({"b0"})}});
}
INSTANTIATE_TEST_SUITE_P(
    Replies, TourCatalogue,
    ::testing::Values(TourCatalogueCase{"BrandsDown", FakeReply::Status(500, "down"), Packs(), 0},
                      TourCatalogueCase{"BrandsDropped", FakeReply::Dropped(), Packs(), 0},
                      TourCatalogueCase{"BrandsUnreadable", FakeReply::Raw(200, "<html>"), Packs(), 0},
                      TourCatalogueCase{"NoPackBrand", NoPackBrands(), Packs(), 0},
                      TourCatalogueCase{"NoPack", Brands(), FakeReply::Ok(Json::array()), 1},
                      TourCatalogueCase{"PacksDown", Brands(), FakeReply::Status(500, "down"), 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The collection browser from its prefabs: the collection grid with its pseudo
// collections and search, the group and team grids with their alternating
// progress, and a team tap's chain into the card panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AlbumFixture.h"
#include "app/screens/ShellLayout.h"
#include "cards/AlbumView.h"
#include "cards/CardLook.h"
#include "cards/CardViewPanel.h"
#include "cards/CollectionCell.h"
#include "cards/CollectionGroupCell.h"
#include "cards/CollectionGroupView.h"
#include "cards/CollectionStatusViews.h"
#include "cards/CollectionTeamCell.h"
#include "cards/CollectionTeamView.h"
#include "cards/CollectionView.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/AppConfig.h"
#include "platform/Files.h"
#include "ui/RemoteImageBehaviour.h"

namespace cardtest {
namespace {

// Spring and Autumn share listing position 2, so their order rests on the name, while Winter at 1
// goes ahead of both. Spring is c1, the collection whose groups OpenGroups() replies with.
platform::Json Collections() {
    return platform::Json::array({{{"coll_id", "c1"}, {"nm", "Spring"}, {"ord_of_listing", 2}, {"theme", "1"}},
                                  {{"coll_id", "c2"}, {"nm", "Autumn"}, {"ord_of_listing", 2}},
                                  {{"coll_id", "c3"}, {"nm", "Winter"}, {"ord_of_listing", 1}}});
}

// Helpers that walk down the browser one screen at a time. A test scripts the collections reply,
// then calls OpenAlbum(), Grid() and, to go deeper, OpenGroups(); each step relies on the cells
// the one before has brought up.
class AlbumBrowser : public AlbumTest {
protected:
    CollectionView* Grid() {
        // With no album the view stays null, the wait runs out and the failure is recorded without
        // ending the test, so a caller that uses the view has to check it for null.
        CollectionView* view = album ? album->collectionView->GetComponent<CollectionView>() : nullptr;
        EXPECT_TRUE(Wait([&] { return view && view->viewLoaded && view->tabView->ActiveSelf(); }));
        h.Frame();
        return view;
    }
    std::vector<std::string> ShownNames() {
        // The search for cells promises no order, so the names are sorted by the cells' own index
        // to give the order on screen.
        std::vector<std::pair<int, std::string>> cells;
        for (CollectionCell* c : ShownOf<CollectionCell>()) cells.emplace_back(c->index, c->collectionName);
        std::sort(cells.begin(), cells.end());
        std::vector<std::string> names;
        for (auto& [i, n] : cells) names.push_back(n);
        return names;
    }
    // Null when no shown cell bears the name. The callers use the result at once, so the grid has
    // to be filled first.
    CollectionCell* CellNamed(const std::string& name) {
        for (CollectionCell* c : ShownOf<CollectionCell>())
            if (c->collectionName == name) return c;
        return nullptr;
    }
    // Opens the collection c1's groups, replied with these groups.
    std::vector<CollectionGroupCell*> OpenGroups(const platform::Json& groups) {
        // The reply is set before the tap, which sends the request. The path ends in c1, the id of
        // the Spring cell tapped below.
        backend.On("GET", "/catalog/v2/collections/c1", test::FakeReply::Ok({{"collections", platform::Json::array()},
                                                                            {"groups", groups}}));
        EXPECT_TRUE(Tap(CellNamed("Spring")->GetObject()));
        std::vector<CollectionGroupCell*> cells;
        // The cells are gathered anew on each try, and the wait ends when as many are shown as
        // there are groups. The list must therefore be short enough for every group to be in view
        // at once.
        EXPECT_TRUE(Wait([&] { return (cells = ShownOf<CollectionGroupCell>()).size() == groups.size(); }));
        std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->index < b->index; });
        return cells;
    }
};

TEST_F(AlbumBrowser, AnEmptyReplyStillShowsTheThreePseudoCollections) {
    backend.On("GET", kCollections, test::FakeReply::Ok(platform::Json::array()));
    OpenAlbum();
    CollectionView* view = Grid();
    ASSERT_NE(view, nullptr);
    // The reply held nothing, so these three entries come from the view itself. They also keep the
    // grid from counting as empty, which is why both "no collection" notices stay hidden.
    EXPECT_EQ(view->tableView->GetItemsCount(), 3);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"bookMark", "wishList", "allCards"}));
    EXPECT_FALSE(Shown(view->noCollectionObject.Get()));
    EXPECT_FALSE(Shown(album->noCollectionsText.Get()));
    EXPECT_FALSE(spinnerShown);
    EXPECT_EQ(Sent(kCollections).size(), 1u);
    EXPECT_NE(Sent(kCollections)[0].target.find("t=&l=100"), std::string::npos) << Sent(kCollections)[0].target;
}

TEST_F(AlbumBrowser, EqualListingPositionsFallBackToNamesAndTheSearchFieldFindsTheWishList) {
    backend.On("GET", kCollections, test::FakeReply::Ok(Collections()));
    OpenAlbum();
    CollectionView* view = Grid();
    ASSERT_NE(view, nullptr);
    // The pseudo collections lead, whatever the listing positions. Then comes Winter at 1, and the
    // tie at 2 puts Autumn before Spring.
    EXPECT_EQ(ShownNames(),
              (std::vector<std::string>{"bookMark", "wishList", "allCards", "Winter", "Autumn", "Spring"}));
    engine::Object* field = view->searchField->GetObject();
    // Typed in mixed case to show that the search ignores case. The later searches set the text
    // directly, which must filter the grid just as typing does.
    ASSERT_TRUE(TypeInto(field, "WiSh"));
    h.Frame();
    EXPECT_EQ(view->tableView->GetItemsCount(), 1);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"wishList"}));
    view->searchField->SetText("   ");
    h.Frame();
    // Six is the three pseudo collections plus the three in the reply.
    EXPECT_EQ(view->tableView->GetItemsCount(), 6) << "blanks are an empty search";
    view->searchField->SetText("zz");
    h.Frame();
    EXPECT_EQ(view->tableView->GetItemsCount(), 0);
    EXPECT_FALSE(Shown(view->noCollectionObject.Get())) << "a search finding nothing shows no empty state";
}

TEST_F(AlbumBrowser, GroupsAlternatePercentAndCountEveryFiveSeconds) {
    backend.On("GET", kCollections, test::FakeReply::Ok(Collections()));
    OpenAlbum();
    Grid();
    // Three edge cases: a share below one percent, a total of zero, and nothing owned of a real
    // total.
    auto groups = platform::Json::array({{{"_id", "g1"}, {"nm", "Base"}, {"user_group_count", 1}, {"user_group_total_count", 300}},
                                         {{"_id", "g2"}, {"nm", "Empty"}, {"user_group_count", 0}, {"user_group_total_count", 0}},
                                         {{"_id", "g3"}, {"nm", "None"}, {"user_group_count", 0}, {"user_group_total_count", 300}}});
    auto cells = OpenGroups(groups);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_FALSE(album->collectionView->ActiveSelf()) << "the collection grid hides under the groups";
    auto texts = [&] {
        std::vector<std::string> t;
        for (auto* c : cells) t.push_back(c->totalPercentageText->text);
        return t;
    };
    // 1 of 300 is 0.33 percent yet reads "1%", so a group that has been started doesn't look
    // untouched; 0 of 300 stays at "0%".
    EXPECT_EQ(texts(), (std::vector<std::string>{"1%", "0%", "0%"}));
    EXPECT_FLOAT_EQ(cells[1]->loadingImage->fillAmount, 0.0f) << "a zero total shows an empty bar";
    // The extra tenth carries the clock past the first five-second switch. The next step of 5.0
    // reaches 10.1 and so passes the second.
    h.Step(5.1);
    // A zero total is written as 1 in the count, so the empty group reads "0/1".
    EXPECT_EQ(texts(), (std::vector<std::string>{"1/300", "0/1", "0/300"}));
    h.Step(5.0);
    EXPECT_EQ(texts(), (std::vector<std::string>{"1%", "0%", "0%"}));
}

TEST_F(AlbumBrowser, ATeamTapAsksForTheCatalogueThenTheUserCardsAndOpensOnHave) {
    backend.On("GET", kCollections, test::FakeReply::Ok(Collections()));
    OpenAlbum();
    Grid();
    auto groups = OpenGroups(platform::Json::array({{{"_id", "g1"}, {"nm", "Base"}, {"user_group_count", 3},
                                                     {"user_group_total_count", 10}}}));
    // The teams reply carries an id and counts but no name. The name is found through id 7 in this
    // list, which must be filled before the group is tapped, and is shown in capitals.
    root->allTeams = {TeamDetailsModel{}};
    root->allTeams[0].id = 7;
    root->allTeams[0].name = "Redhaven";
    backend.On("GET", "/catalog/collection/g1/teams",
               test::FakeReply::Ok({{"_id", "g1"}, {"coll_id", "c1"},
                                    {"teams", platform::Json::array({{{"tmId", 7}, {"cnt", 10}, {"u_tm_c", 12}}})}}));
    ASSERT_TRUE(Tap(groups[0]->GetObject()));
    CollectionTeamCell* team = nullptr;
    ASSERT_TRUE(Wait([&] {
        auto shown = ShownOf<CollectionTeamCell>();
        team = shown.empty() ? nullptr : shown[0];
        return team != nullptr;
    }));
    EXPECT_EQ(team->Item.tmNm, "REDHAVEN");
    EXPECT_EQ(team->Item.collId, "c1");
    // 12 owned of 10 reads "120%" when the cell is first filled; once the timed switch comes back
    // to percent it is held at "100%".
    EXPECT_EQ(team->totalPercentageText->text, "120%");
    h.Step(5.1);
    EXPECT_EQ(team->totalPercentageText->text, "12/10");
    h.Step(5.0);
    EXPECT_EQ(team->totalPercentageText->text, "100%");

    std::vector<platform::Json> catalogue, mine;
    // The catalogue cards have no copy id; the user's three have one and share card ids m1, m4 and
    // m6 with the catalogue. Matching on the card id gives ALL 10, HAVE 3 and NEED 10 - 3 = 7.
    for (int i = 0; i < 10; ++i) catalogue.push_back(CardJson("m" + std::to_string(i), ""));
    for (int i : {1, 4, 6}) mine.push_back(CardJson("m" + std::to_string(i), "c" + std::to_string(i)));
    // The path is built from the ids picked on the way down: collection c1, group g1, team 7.
    backend.On("GET", "/catalog/collection/c1/g1/7/cards",
               test::FakeReply::Ok({{"group_count", 1}, {"cards", Cards(catalogue)}}));
    backend.On("POST", kCardMeta, test::FakeReply::Ok(Cards(mine)));
    backend.On("GET", kWishList, test::FakeReply::Ok(platform::Json::array()));
    // Taken just before the tap, so the list below holds only what the tap set off.
    const size_t before = backend.RequestCount();
    ASSERT_TRUE(Tap(team->GetObject()));
    CardViewPanel* panel = nullptr;
    ASSERT_TRUE(Wait([&] {
        panel = engine::Object::FindObjectOfType<CardViewPanel>(false);
        // Tab 1 is HAVE and tab 0 is ALL.
        return panel && panel->CurrentTab() == 1;
    }));
    auto sent = backend.Requests();
    std::vector<std::string> order;
    for (size_t i = before; i < sent.size(); ++i) order.push_back(sent[i].method + " " + sent[i].path);
    // The whole list is compared, so an extra, missing or reordered request fails the test.
    EXPECT_EQ(order, (std::vector<std::string>{"GET /catalog/collection/c1/g1/7/cards", "POST /cardmeta",
                                                "GET /inventory/user/wishList"}));
    platform::Json body = BodyOf(Sent(kCardMeta).back())["attributes"];
    EXPECT_EQ(body["collections"], "c1");
    EXPECT_EQ(body["groups"], platform::Json::array({"g1"}));
    // The team id is a number in the model but goes out as a string.
    EXPECT_EQ(body["teams"], platform::Json::array({"7"}));
    EXPECT_EQ(body["is_L_N"], false);
    EXPECT_NE(Sent(kCardMeta).back().target.find("p=0"), std::string::npos);
    h.Frame();
    EXPECT_EQ(panel->allCardsTableViewPanel->tableView->GetItemsCount(), 10);
    EXPECT_EQ(panel->haveCardsTableViewPanel->tableView->GetItemsCount(), 3);
    EXPECT_EQ(panel->needCardTableViewPanel->tableView->GetItemsCount(), 7);
    EXPECT_TRUE(Shown(panel->tabViews[1].Get()));
    EXPECT_FALSE(Shown(panel->tabViews[0].Get()));
    EXPECT_FALSE(spinnerShown) << "the chain's spinner stops when the tabs are built";
}

// A pseudo collection's list goes out without locked cards, on its first page as on later ones.
struct PseudoCase {
    // Both the name of the cell to tap and the suffix of the test's name, so it must be unique and
    // made of letters, digits or underscores, as GoogleTest demands.
    const char* name;
    const char* path;
};
// AlbumBrowser already brings in the test base class, so only the parameter interface is added; a
// second test base would make the class ambiguous.
class PseudoListTest : public AlbumBrowser, public ::testing::WithParamInterface<PseudoCase> {};

TEST_P(PseudoListTest, TheFirstPageLeavesLockedCardsOut) {
    backend.On("GET", kCollections, test::FakeReply::Ok(Collections()));
    backend.On("POST", GetParam().path, test::FakeReply::Ok(platform::Json::array()));
    OpenAlbum();
    Grid();
    ASSERT_TRUE(Tap(CellNamed(GetParam().name)->GetObject()));
    // Waits for the request and not for a screen, since only the body sent matters here.
    ASSERT_TRUE(Wait([&] { return !Sent(GetParam().path).empty(); }));
    EXPECT_EQ(BodyOf(Sent(GetParam().path)[0])["attributes"]["is_L_N"], false);
}

INSTANTIATE_TEST_SUITE_P(Lists, PseudoListTest,
                         ::testing::Values(PseudoCase{"bookMark", "/inventory/v5/user/cards/bookmark"},
                                           PseudoCase{"allCards", "/cardmeta"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlbumBrowser, ARecycledTeamCellDropsTheIconOfTheTeamItShowedBefore) {
    AppConfig* config = AppConfig::Instance();
    ASSERT_TRUE(platform::Files::EnsureDirectory(config->LogoImagesPath()));
    const auto png = platform::Files::ReadAll(std::string(QORV_TEST_FIXTURES_DIR) + "/endpoints/banner.png");
    ASSERT_TRUE(png.has_value());
    // Team icons are looked up on the device by team id, so the file must be there before the
    // team's cell is filled. Any valid picture will do.
    ASSERT_TRUE(platform::Files::WriteAtomic(config->LogoImagesPath() + "/7_icon.png", *png));
    backend.On("GET", kCollections, test::FakeReply::Ok(Collections()));
    OpenAlbum();
    Grid();
    auto groups = OpenGroups(platform::Json::array({{{"_id", "g1"}, {"nm", "Base"}, {"user_group_count", 3},
                                                     {"user_group_total_count", 10}}}));
    backend.On("GET", "/catalog/collection/g1/teams",
               test::FakeReply::Ok({{"_id", "g1"}, {"coll_id", "c1"},
                                    {"teams", platform::Json::array({{{"tmId", 7}, {"cnt", 10}, {"u_tm_c", 1}}})}}));
    ASSERT_TRUE(Tap(groups[0]->GetObject()));
    CollectionTeamCell* team = nullptr;
    ASSERT_TRUE(Wait([&] {
        auto shown = ShownOf<CollectionTeamCell>();
        team = shown.empty() ? nullptr : shown[0];
        // The cell can be shown before its icon is set, so the wait asks for the sprite too.
        // Without it there would be nothing to compare with later.
        return team && team->iconImage->sprite;
    })) << "team 7's icon shows";
    const auto iconOf7 = team->iconImage->sprite;
    auto* view = engine::Object::FindObjectOfType<CollectionTeamView>(false);
    ASSERT_NE(view, nullptr);
    CollectionTeam other;
    other.tmId = 8;  // no icon on the device
    other.tmNm = "OTHER";
    other.cnt = 5;
    // One team replaces one team, so the cell that showed team 7 is free to be used again for team
    // 8.
    view->SetData({other}, handler);
    h.Frame();
    auto shown = ShownOf<CollectionTeamCell>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Item.tmId, 8);
    // Asks only that the old icon is gone; no sprite and a default one both pass.
    EXPECT_NE(shown[0]->iconImage->sprite, iconOf7) << "the cell still shows team 7's icon";
}

TEST_F(AlbumBrowser, InTheSpecialLookAGroupShowsTheThemePlaceholderUntilItsPictureArrives) {
    auto collections = Collections();
    // Changed before the reply is scripted, so that the browser receives Spring with this theme.
    collections[0]["theme"] = "2";  // Spring, the collection OpenGroups taps
    backend.On("GET", kCollections, test::FakeReply::Ok(collections));
    OpenAlbum();
    Grid();
    auto groups = OpenGroups(platform::Json::array({{{"_id", "g1"}, {"nm", "Base"}, {"user_group_count", 1},
                                                     {"user_group_total_count", 10}}}));
    ASSERT_EQ(groups.size(), 1u);
    auto* loader = groups[0]->GetObject()->Find("MaskImage/CollectionType");
    ASSERT_NE(loader, nullptr);
    auto* image = loader->GetComponent<RemoteImageBehaviour>();
    ASSERT_NE(image, nullptr);
    const auto placeholder = CardLook::ThemePlaceholder()->texture;
    // Two separate facts: the loader has been given the placeholder, and the image is already
    // showing it. The group's data holds only an id, a name and counts, with no picture to replace
    // it.
    EXPECT_EQ(image->_LoadingTexture, placeholder);
    ASSERT_NE(image->image.Get(), nullptr);
    EXPECT_EQ(image->image->texture, placeholder) << "the picture shows the placeholder while it loads";
}

// The edges of an upright rectangle in world units, with y growing upwards.
struct Box {
    float left, bottom, right, top;
};
Box WorldBox(engine::Object* o) {
    engine::Vector3 c[4];
    engine::RectTransform::Of(o)->GetWorldCorners(c);
    // Starts from a real corner, not from zero, which would stretch the box of an object away from
    // the origin. Taking the least and greatest of all four corners makes their order irrelevant.
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const engine::Vector3& p : c) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    }
    return b;
}

// Each browser screen on the app's screen: its search field and its list span the screen's width
// (less margins), the list runs down to the screen's foot, and both lie under the top bar.
TEST_F(AlbumBrowser, EachBrowserScreenFillsTheAppsScreen) {
    // Both paths are relative to the prefab's root. CardViewPanel has two rows because its tabs
    // and its bookmark panel each have their own search field and list.
    const struct {
        const char* prefab;
        const char* search;
        const char* grid;
    } screens[] = {
        {AlbumView::kPrefab, "CollectionView/Search", "CollectionView/Grid"},
        {CollectionGroupView::kPrefab, "Search", "Grid"},
        {CollectionTeamView::kPrefab, "Search", "Grid"},
        {SubCollectionGroupView::kPrefab, "Search", "Grid"},
        {CardViewPanel::kPrefab, "TabPanel/AllTabView/View/Search", "TabPanel/AllTabView/View/Grid"},
        {CardViewPanel::kPrefab, "BookmarkPanel/AllCardTableView/Panel/Search", "BookmarkPanel/AllCardTableView/Panel/Grid"},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(std::string(s.prefab) + " " + s.grid);
        auto* screen = Spawn<engine::RectTransform>(s.prefab);
        ASSERT_NE(screen, nullptr);
        const Box whole = WorldBox(screen->GetObject());
        // These stop the test on failure, since every measure below is taken against this box.
        ASSERT_FLOAT_EQ(whole.right - whole.left, ShellLayout::kScreenWidth);
        ASSERT_FLOAT_EQ(whole.top - whole.bottom, ShellLayout::kScreenHeight);
        engine::Object* search = screen->GetObject()->Find(s.search);
        engine::Object* grid = screen->GetObject()->Find(s.grid);
        ASSERT_TRUE(search && grid);
        const float width = whole.right - whole.left;
        for (engine::Object* o : {search, grid}) {
            const Box b = WorldBox(o);
            // Three quarters of the width leaves room for side margins but catches a field or list
            // that kept a narrow size.
            EXPECT_GE(b.right - b.left, 0.75f * width) << o->Name();
            EXPECT_GE(b.left, whole.left) << o->Name();
            EXPECT_LE(b.right, whole.right) << o->Name();
            // The top 240 units belong to the top bar, so both parts must start below them.
            EXPECT_LE(b.top, whole.top - 240) << o->Name() << " under the top bar";
        }
        EXPECT_LE(WorldBox(grid).bottom - whole.bottom, 40) << "the list reaches the screen's foot";
        // Removed, and a frame run, before the next row spawns its screen, so that the screens
        // don't pile up.
        engine::Destroy(screen->GetObject());
        h.Frame();
    }
}
}  // namespace
}  // namespace cardtest

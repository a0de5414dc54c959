// The album end to end: the whole app against the local backend run in-process
// with its seed, signed in as the demo user. The side menu opens the album; a
// collection, a group and a team lead to the team's cards; a bookmark made in
// the big card shows in ALL and HAVE at once and in the bookmark list after.
// Screens are painted and kept ($QORV_SCREENSHOT_DIR, else the run's folder).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/screens/SideMenuPanel.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "cards/AlbumView.h"
#include "cards/BigCardView.h"
#include "cards/BookmarkView.h"
#include "cards/CardViewPanel.h"
#include "cards/CollectionCell.h"
#include "cards/CollectionGroupCell.h"
#include "cards/CollectionTeamCell.h"
#include "cards/CollectionView.h"
#include "cards/SmallCardCell.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "support/DemoJourney.h"

namespace {

class AlbumJourney : public test::DemoJourney {
protected:
    // Backs out of every sub-screen, to the collection grid.
    void BackToAlbum() {
        for (int i = 0; i < 6 && UIManager::Instance()->GetSubViewCount() > 0; ++i) {
            UIManager::Instance()->BackToPreviousScreen();
            Settle(0.3);
        }
    }
};

TEST_F(AlbumJourney, SideMenuToATeamsCardsThenABookmarkShowsInTheTabsAndTheBookmarkList) {
    ASSERT_TRUE(StartHome()) << "the demo user did not land home";
    Settle(0.5);

    // The side menu's MY COLLECTION opens the album scene.
    TopPanel* bar = engine::Object::FindObjectOfType<TopPanel>(true);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(TapObject(bar->leftButton->GetObject()));
    Settle(0.6);
    ModuleCell* entry = Live<ModuleCell>([](ModuleCell& c) { return c.model.nm == "MY COLLECTION"; });
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(TapObject(entry->GetObject()));
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::AlbumScene); })) << "the album did not open";
    EXPECT_EQ(UIManager::Instance()->GetCurrentScreenID(), ScreenId::Album);

    CollectionView* collections = nullptr;
    ASSERT_TRUE(Await([&] {
        collections = engine::Object::FindObjectOfType<CollectionView>(false);
        return collections && collections->viewLoaded && collections->tabView->ActiveSelf() &&
               Live<CollectionCell>([](CollectionCell& c) { return c.index == 3; });
    })) << "the collection grid did not fill";
    // The pictures of the collections in view arrive: their loading labels go.
    EXPECT_TRUE(Await([&] {
        return !Live<CollectionCell>([](CollectionCell& c) {
            engine::Object* label = c.GetObject()->Find("Views/NameLabel");
            return label && label->ActiveSelf();
        });
    })) << "collection pictures did not load";
    Settle(0.3);
    ASSERT_GT(collections->items.size(), 3u);
    EXPECT_EQ(collections->items[0].nm, "bookMark");
    EXPECT_EQ(collections->items[1].nm, "wishList");
    EXPECT_EQ(collections->items[2].nm, "allCards");
    Shot("album");
    // Each collection says how much of it is owned, and its picture came down once.
    for (int i = 0; i < 6; ++i) {
        CollectionCell* cell = Live<CollectionCell>([i](CollectionCell& c) { return c.index == i; });
        if (!cell) continue;
        SCOPED_TRACE(cell->collectionName);
        const bool pseudo = i < 3;
        EXPECT_EQ(cell->countBadge->ActiveSelf(), !pseudo);
        if (pseudo) continue;
        EXPECT_EQ(cell->countText->text, std::to_string(cell->item.coll_cnt) + " / " + std::to_string(cell->item.coll_tot_cnt));
        const std::string picture = cell->item.a_img.substr(cell->item.a_img.find("/images/"));
        size_t fetched = 0;
        for (const auto& e : server->Log()) fetched += e.target == picture;
        EXPECT_EQ(fetched, 1u) << picture;
    }

    // A collection, its first group, its first team.
    CollectionCell* first = Live<CollectionCell>([](CollectionCell& c) { return c.index == 3; });
    ASSERT_TRUE(TapObject(first->GetObject()));
    CollectionGroupCell* group = nullptr;
    ASSERT_TRUE(Await([&] { return (group = Live<CollectionGroupCell>([](auto& c) { return c.index == 0; })); }));
    Settle(0.4);
    Shot("album-groups");
    EXPECT_FALSE(collections->GetObject()->ActiveSelf()) << "the grid below stays hidden under the group list";
    ASSERT_TRUE(TapObject(group->GetObject()));
    CollectionTeamCell* team = nullptr;
    ASSERT_TRUE(Await([&] { return (team = Live<CollectionTeamCell>([](auto& c) { return c.index == 0; })); }));
    Settle(0.4);
    Shot("album-teams");
    const CollectionTeam chosen = team->Item;
    EXPECT_FALSE(chosen.tmNm.empty()) << "team names come from the teams list";
    ASSERT_TRUE(TapObject(team->GetObject()));

    CardViewPanel* panel = nullptr;
    ASSERT_TRUE(Await([&] {
        panel = engine::Object::FindObjectOfType<CardViewPanel>(false);
        return panel && panel->tabPanel->ActiveSelf() && panel->CurrentTab() == 1;
    })) << "the team's cards did not open on HAVE";
    Settle(0.6);
    const size_t all = panel->allCardsListNew.size();
    const size_t have = panel->haveCardsListNew.size();
    EXPECT_EQ(all, static_cast<size_t>(chosen.cnt));
    EXPECT_EQ(have, static_cast<size_t>(chosen.u_tm_c));
    EXPECT_EQ(panel->needCardsListNew.size(), all - have);
    Shot("team-have");

    ASSERT_TRUE(TapObject(panel->allTabs[0]->GetObject()));
    Settle(0.5);
    ASSERT_EQ(panel->CurrentTab(), 0);
    Shot("team-all");

    // An owned card of one copy, not yet bookmarked; its big card's bookmark toggle.
    SmallCardCell* cell = Live<SmallCardCell>([](SmallCardCell& c) {
        const Card& card = c.Item();
        return c.HasItem() && card.haveIt && card.CardCount() == 1 && !card.BookMarked() && !SmallCardCell::IsLocked(card);
    });
    ASSERT_NE(cell, nullptr) << "the team has no free single card to bookmark";
    const std::string cmId = cell->Item().cmId;
    const std::string copy = cell->Item().c_id;
    ASSERT_TRUE(TapObject(cell->GetObject()->Find("Card")));
    BigCardView* big = nullptr;
    ASSERT_TRUE(Await([&] {
        big = engine::Object::FindObjectOfType<BigCardView>(false);
        return big && big->bookMarkInActive && big->bookMarkInActive->ActiveInHierarchy();
    })) << "the big card did not open";
    Settle(0.8);
    ASSERT_TRUE(TapObject(big->bookMarkInActive->Parent()));
    Settle(0.3);
    auto marked = [&](const std::vector<Card>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Card& c) { return c.cmId == cmId; });
        return it != list.end() && it->BookMarked();
    };
    EXPECT_TRUE(marked(panel->allCardsTableViewPanel->items)) << "ALL marks the bookmark in place";
    EXPECT_TRUE(marked(panel->haveCardsTableViewPanel->items)) << "HAVE marks the bookmark in place";
    big->CloseAction();
    Settle(1.0);

    // The bookmark list now holds the copy.
    BackToAlbum();
    ASSERT_TRUE(Await([&] { return collections->GetObject()->ActiveSelf(); }));
    Settle(0.5);
    CollectionCell* bookmarks = Live<CollectionCell>([](CollectionCell& c) { return c.collectionName == "bookMark"; });
    ASSERT_NE(bookmarks, nullptr);
    ASSERT_TRUE(TapObject(bookmarks->GetObject()));
    BookmarkView* list = nullptr;
    ASSERT_TRUE(Await([&] {
        list = engine::Object::FindObjectOfType<BookmarkView>(false);
        return list && list->GetObject()->ActiveInHierarchy() && !list->items.empty();
    })) << "the bookmark list did not open";
    Settle(0.6);
    const auto& copies = list->Received();
    EXPECT_TRUE(std::any_of(copies.begin(), copies.end(), [&](const Card& c) { return c.c_id == copy; }))
        << "the copy bookmarked in the big card is listed";
    Shot("bookmarks");
}

}  // namespace

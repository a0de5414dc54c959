// The social screen, its rows and another user's profile, from the prefabs the
// app registers, over the fake backend.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../cards/AlbumFixture.h"
#include "account/social/GridFriendCardsTable.h"
#include "account/social/OtherUserProfileView.h"
#include "account/social/SocialFriendItem.h"
#include "account/social/SocialNewTableView.h"
#include "account/social/SocialPrefabs.h"
#include "account/social/SocialRules.h"
#include "account/social/SocialUserTableView.h"
#include "account/social/SocialView.h"
#include "app/alerts/AlertViewController.h"
#include "app/root/DataHandler.h"
#include "app/screens/ShellPrefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/text/Text.h"
#include "trade/TradeComposePrefabs.h"
#include "trade/TradeCreateViewController.h"

namespace {
using platform::Json;
using test::FakeReply;
using T = SocialFriendType;

TEST(SocialRules, FollowAndUnfollowPerTab) {
    struct Case {
        SocialTab tab;
        T before;
        bool followed;
        bool remove;
        T now;
    };
    // On All Users the row stays and its relation flips: None with Following, Follower with
    // Friend. On the other tabs a change that takes the user out of the tab's group removes the
    // row, such as following a follower back on Followers or unfollowing on Friends. A change that
    // leaves the user in the group keeps the row and its relation.
    const Case cases[] = {
        {SocialTab::AllUsers, T::None, true, false, T::Following},
        {SocialTab::AllUsers, T::Follower, true, false, T::Friend},
        {SocialTab::AllUsers, T::Friend, false, false, T::Follower},
        {SocialTab::AllUsers, T::Following, false, false, T::None},
        {SocialTab::Followers, T::Follower, true, true, T::Follower},
        {SocialTab::Friends, T::Friend, true, false, T::Friend},
        {SocialTab::Friends, T::Friend, false, true, T::Friend},
        {SocialTab::Following, T::Following, false, true, T::Following},
        {SocialTab::Followers, T::Follower, false, false, T::Follower},
    };
    for (const Case& c : cases) {
        SocialRelationChange change = socialrules::AfterFollowChange(c.tab, c.before, c.followed);
        EXPECT_EQ(change.remove, c.remove) << static_cast<int>(c.tab) << "/" << static_cast<int>(c.before);
        // Once a row is removed its new relation no longer matters, so the last column of those
        // cases is not compared.
        if (!c.remove) {
            EXPECT_EQ(change.now, c.now) << static_cast<int>(c.tab) << "/" << static_cast<int>(c.before);
        }
    }
    // A block takes the row out of All Users even without any relation. On Friends it does so for
    // a user who is a friend there, but not for one who by now is just a follower.
    EXPECT_TRUE(socialrules::BlockRemoves(SocialTab::AllUsers, T::None));
    EXPECT_TRUE(socialrules::BlockRemoves(SocialTab::Friends, T::Friend));
    EXPECT_FALSE(socialrules::BlockRemoves(SocialTab::Friends, T::Follower));
}

TEST(SocialRules, TheProfilesFollowStateAndItsLabels) {
    struct Case {
        T before, after;
        const char *opening, *label;
    };
    // Both label functions take the state before the tap. A follower's button opens as "Follow";
    // the tap makes them a friend and the label becomes "Friends". A friend's button opens with
    // the different key "Friend". A blocked user's state is not changed by a tap.
    const Case cases[] = {{T::None, T::Following, "Follow", "Following"},
                          {T::Friend, T::Follower, "Friend", "Follow"},
                          {T::Follower, T::Friend, "Follow", "Friends"},
                          {T::Following, T::None, "Following", "Follow"},
                          {T::Block, T::Block, "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(socialrules::ProfileStateAfter(c.before), c.after);
        EXPECT_EQ(socialrules::ProfileLabelKey(c.before), c.opening);
        EXPECT_EQ(socialrules::ProfileLabelKeyAfter(c.before), c.label);
    }
}

TEST(SocialRules, StaleSearchRepliesAndTheCardGridsNextPage) {
    // The first text is what the reply was asked for and the second what is typed now. With "abc"
    // typed, a reply for "ab" is stale and must not apply.
    EXPECT_TRUE(socialrules::SearchReplyApplies("ab", "abc") == false);
    EXPECT_TRUE(socialrules::SearchReplyApplies("a", "ab"));  // two characters: any reply
    EXPECT_TRUE(socialrules::SearchReplyApplies("abc", "abc"));
    struct Case {
        int index, count;
        float velocity;
        bool asks;
    };
    // Near the end of a long list speed decides: card 48 of 60 asks at velocity 20 but not at 5,
    // and card 47 does not ask even at 20. The last card asks at rest, as 10 of 11 and 0 of 1 do,
    // while 9 of 11 does not. Card 0 of 12 does not ask even at 20, so a short list is not paged
    // by merely being moved.
    for (Case c : {Case{48, 60, 20, true}, Case{48, 60, 5, false}, Case{0, 12, 20, false}, Case{47, 60, 20, false},
                   Case{10, 11, 0, true}, Case{9, 11, 0, false}, Case{0, 1, 0, true}})
        EXPECT_EQ(GridFriendCardsTable::ShouldAskNextPage(c.index, c.count, c.velocity), c.asks) << c.index << "/" << c.count;
}

// Users u0.. with creation times counting down from a start.
Json Users(int from, int n, int relation = 0, int64_t newest = 1000000) {
    Json list = Json::array();
    // Times are sent as strings. User 299 gets 1000000 - 299 = 999701, which is the cursor the
    // paging test expects for its second request.
    for (int i = from; i < from + n; ++i)
        list.push_back({{"user_id", "u" + std::to_string(i)},
                        {"nick_name", "Player" + std::to_string(i)},
                        {"relation", relation},
                        {"created_date_time", std::to_string(newest - i)}});
    return list;
}
// The count is the total the server claims and is independent of the length of the list; a test
// may send 300 users and say 900.
Json Page(const Json& list, int count) { return {{"list", list}, {"count", count}}; }

std::string QueryValue(const std::string& target, const std::string& name) {
    // The name is looked for right after "?" or "&", so that "t" is not found at the end of a
    // longer name. In "/x?l=300&t=0" the match for "&t=" starts at 8; adding the two characters of
    // "t=" and one for the separator gives 11, where the value begins. The value runs to the next
    // "&" or to the end and is not decoded.
    const std::string key = name + "=";
    size_t at = target.find("?" + key);
    if (at == std::string::npos) at = target.find("&" + key);
    if (at == std::string::npos) return "<none>";
    at += key.size() + 1;
    return target.substr(at, target.find('&', at) - at);
}

// Puts the social screen on the album fixture with a backend that answers its lists at once. A
// test that needs other data installs its own reply for a route before the request is made.
class SocialTest : public cardtest::AlbumTest {
protected:
    static constexpr const char* kAll = "/users/v2/users";
    static constexpr const char* kFriends = "/users/v2/user/friends";
    // The prefabs must be registered before Open spawns the view. By default All Users has three
    // users without a relation and the other tabs are empty.
    SocialTest() {
        RegisterSocialPrefabs(h.Engine().GetResources());
        RegisterShellPrefabs(h.Engine().GetResources());
        backend.On("GET", kAll, FakeReply::Ok(Page(Users(0, 3), 3)));
        backend.On("GET", kFriends, FakeReply::Ok(Page(Json::array(), 0)));
        backend.On("GET", "/users/v2/user/followers", FakeReply::Ok(Page(Json::array(), 0)));
        backend.On("GET", "/users/v2/user/followings", FakeReply::Ok(Page(Json::array(), 0)));
        backend.On("GET", "/users/v2/user/details", FakeReply::Ok(Json::array()));
    }
    SocialView* Open() {
        social = Spawn<SocialView>(SocialView::kPrefab);
        // The view is spawned directly and not through the navigation, so it is entered as the
        // current view by hand.
        if (social) ui->UINatigationController()->currentView = social;
        Settle(0.4);
        return social;
    }
    // Taps the tab's toggle and waits for its first page.
    void OpenTab(SocialTab tab) {
        // The tab's enum value is used as the index into allTabs, so the order of the toggles has
        // to follow the order of the enum.
        ASSERT_TRUE(Tap(social->allTabs[static_cast<size_t>(tab)]->GetObject()));
        Settle(0.4);
    }
    SocialUserTableView* List(SocialTab tab) { return social->ListOf(tab); }
    std::vector<SocialFriendItem*> Rows() {
        std::vector<SocialFriendItem*> rows;
        // Shown rows that hold no user yet are left out, since their fields say nothing.
        for (SocialFriendItem* r : ShownOf<SocialFriendItem>())
            if (r->hasModel) rows.push_back(r);
        // Sorted by id as text, so "u10" comes before "u2"; the result does not give the order on
        // the screen.
        std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->userId < b->userId; });
        return rows;
    }
    // Finds a user among the shown rows alone, so null can also mean that the user is in the list
    // but scrolled out of view. Rows are reused, so a pointer kept across a refresh may show
    // someone else.
    SocialFriendItem* Row(const std::string& id) {
        for (SocialFriendItem* r : Rows())
            if (r->userId == id) return r;
        return nullptr;
    }
    static AlertViewController* Alerts() { return UIManager::Instance()->alertViewController.get(); }
    // Presses a button of the alert with this title by calling its callback, then takes the alert
    // away: the shown one through the view, one still waiting by its model. It returns at once
    // because the queue it was walking has changed. A title that is not found counts as a failure,
    // so no test passes by answering nothing.
    void Answer(const std::string& titleKey, bool right) {
        const std::string title = platform::Text::ToUpper(LocalizationManager::Instance().GetText(titleKey));
        for (const auto& model : Alerts()->alertQueue)
            if (model->title == title) {
                if (model->buttonTapped) model->buttonTapped(right);
                if (Alerts()->CurrentAlertView()) Alerts()->RemoveAlertWithoutCallBack();
                else Alerts()->RemoveAlert(model);
                return;
            }
        ADD_FAILURE() << "no alert " << title;
    }
    SocialView* social = nullptr;
};

TEST_F(SocialTest, AllUsersPagesByTheLastUsersTimeAndEndsOnAnEmptyPage) {
    std::mutex m;
    std::vector<std::string> cursors;
    // Each page is asked for with the creation time of the last user received. The first request
    // has 0 and brings u0 to u299; the second has 999701 and brings u300 to u599; the third has
    // 999401 and gets an empty page. The lock covers the cursors, which the handler fills and the
    // test reads at the end.
    backend.On("GET", kAll, [&](const test::FakeRequest& r) {
        std::lock_guard<std::mutex> lock(m);
        const std::string t = QueryValue(r.target, "t");
        cursors.push_back(t);
        if (t == "0") return FakeReply::Ok(Page(Users(0, 300), 900));
        if (t == std::to_string(1000000 - 299)) return FakeReply::Ok(Page(Users(300, 300), 900));
        return FakeReply::Ok(Page(Json::array(), 900));
    });
    ASSERT_TRUE(Open());
    SocialUserTableView* list = List(SocialTab::AllUsers);
    ASSERT_EQ(list->items.size(), 300u);
    EXPECT_EQ(QueryValue(Sent(kAll).front().target, "l"), "300");
    // The label shows the total from the server and not the 300 users loaded so far.
    EXPECT_EQ(social->totalFriendsCount->text, "900");
    // Binding the row six before the end asks once, however often it is bound.
    list->OnAPICall();
    list->OnAPICall();
    Settle(0.3);
    ASSERT_EQ(list->items.size(), 600u);
    list->OnAPICall();
    Settle(0.3);
    // The empty page ends the paging, although 600 users are fewer than the claimed 900; the total
    // plays no part in this.
    EXPECT_TRUE(list->isPagingOver);
    EXPECT_EQ(list->items.size(), 600u);
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(cursors, (std::vector<std::string>{"0", std::to_string(1000000 - 299), std::to_string(1000000 - 599)}));
}

TEST_F(SocialTest, APageOf300AsksForMoreAndOneOf299EndsPaging) {
    std::mutex m;
    std::vector<std::string> pages;
    // This tab pages by the number "p" and not by a time as All Users does. The request is stored
    // before the reply is chosen, so a size of 1 means the first one.
    backend.On("GET", kFriends, [&](const test::FakeRequest& r) {
        std::lock_guard<std::mutex> lock(m);
        pages.push_back(QueryValue(r.target, "p"));
        return FakeReply::Ok(Page(pages.size() == 1 ? Users(0, 300, 1) : Users(300, 299, 1), 599));
    });
    ASSERT_TRUE(Open());
    OpenTab(SocialTab::Friends);
    SocialUserTableView* list = List(SocialTab::Friends);
    ASSERT_EQ(list->items.size(), 300u);
    EXPECT_FALSE(list->isPagingOver);
    // A full page of 300 moves on to page 1. The next one has 299, one short, which ends the
    // paging without a further request and sets the number back to 0.
    EXPECT_EQ(list->pageNo, 1);
    EXPECT_TRUE(Shown(social->totalFriendsCount->GetObject()->Parent()));
    list->OnAPICall();
    Settle(0.3);
    EXPECT_EQ(list->items.size(), 599u);
    EXPECT_TRUE(list->isPagingOver);
    EXPECT_EQ(list->pageNo, 0);
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(pages, (std::vector<std::string>{"0", "1"}));
}

TEST_F(SocialTest, ALateReplyForAnEarlierSearchIsDropped) {
    ASSERT_TRUE(Open());
    SocialUserTableView* list = List(SocialTab::AllUsers);
    // While two characters are typed any reply counts.
    list->searchString = "ab";
    // The search text and the page are set directly, as if typed, so that the moment of each
    // request is in the test's hands.
    list->pageNo = 0;
    backend.On("GET", kAll, FakeReply::Ok(Page(Users(10, 2), 2)));
    list->Search();
    Settle(0.3);
    EXPECT_EQ(list->items.size(), 2u);
    // A reply for "ab" arriving once "abc" is typed is dropped.
    FakeReply late = FakeReply::Ok(Page(Users(20, 5), 5));
    // The request leaves with "ab", the text changes to "abc" in the same frame, and the reply
    // comes 0.3 seconds later. The 0.8 seconds waited below are long enough for it to arrive and
    // be ignored.
    late.delaySeconds = 0.3;
    backend.On("GET", kAll, late);
    list->Search();
    list->searchString = "abc";
    Settle(0.8);
    EXPECT_EQ(list->items.size(), 2u);
    EXPECT_EQ(list->items[0].user_id, "u10");
}

TEST_F(SocialTest, FollowOnAllUsersMakesAFollowerAFriendAndAGuestIsRefused) {
    // Relation 2 stands for a follower here, so a follow has to make a friend and not merely a
    // followed user.
    backend.On("GET", kAll, FakeReply::Ok(Page(Users(0, 2, 2), 2)));
    backend.On("POST", "/users/v3/user/u0/follow", FakeReply::Ok());
    ASSERT_TRUE(Open());
    SocialFriendItem* row = Row("u0");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Shown(row->followObject.Get()));
    // A guest's tap must end in a prompt and send nothing; the same button then works once the
    // user counts as registered.
    registered = false;
    ASSERT_TRUE(Tap(row->followObject.Get()));
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(Sent("/users/v3/user/u0/follow").empty());
    registered = true;
    ASSERT_TRUE(Tap(row->followObject.Get()));
    Tap(row->followObject.Get());  // the button waits for the answer
    ASSERT_TRUE(Wait([&] { return List(SocialTab::AllUsers)->items[0].relation == T::Friend; }, 3));
    Settle(0.2);
    EXPECT_EQ(Sent("/users/v3/user/u0/follow").size(), 1u);
    // The row is looked up again, because the change of relation binds the rows anew and u0 may
    // now be in another one.
    row = Row("u0");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Shown(row->friendObject.Get()));
    EXPECT_FALSE(Shown(row->followObject.Get()));
    // One event for three taps: neither the guest's refused tap nor the one made while the request
    // was out may be counted.
    EXPECT_EQ(EventCount("FollowOrUnfollow"), 1u);
}

// A follow answered after its row was rebound to another user acts on the user tapped;
// the other user's buttons work while it is out.
TEST_F(SocialTest, AFollowReplyAfterTheRowsWereReboundActsOnTheUserTapped) {
    backend.On("GET", kAll, FakeReply::Ok(Page(Users(0, 2, 2), 2)));
    FakeReply slow = FakeReply::Ok();
    // The delay keeps u0's request open while the rows are bound again and u1 is tapped.
    slow.delaySeconds = 0.6;
    backend.On("POST", "/users/v3/user/u0/follow", slow);
    // The follow of u1 fails on purpose. If u0's answer were applied to whatever user the row
    // shows, u1 would wrongly become a friend.
    backend.On("POST", "/users/v3/user/u1/follow", FakeReply::Status(500, "down"));
    ASSERT_TRUE(Open());
    SocialUserTableView* list = List(SocialTab::AllUsers);
    SocialFriendItem* row = Row("u0");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Tap(row->followObject.Get()));
    // The rows bind again, in the other order, until the tapped row shows u1.
    std::reverse(list->items.begin(), list->items.end());
    // Which row object gets which user after a refresh is up to the list, so it is bound again up
    // to three times until the tapped row shows u1. The assertion below stops the test if that
    // never happens.
    for (int i = 0; i < 3 && row->userId != "u1"; ++i) {
        list->newTableView->Refresh();
        h.Frame();
    }
    ASSERT_EQ(row->userId, "u1");
    ASSERT_TRUE(Tap(row->followObject.Get())) << "u1's button is not held by u0's request";
    ASSERT_TRUE(Wait([&] { return !Sent("/users/v3/user/u1/follow").empty(); }, 3));
    // The user is found by id, since the list was reversed and positions no longer tell who is
    // who.
    ASSERT_TRUE(Wait([&] { return list->Find("u0")->relation == T::Friend; }, 3));
    Settle(0.2);
    EXPECT_EQ(list->Find("u1")->relation, T::Follower) << "u1's follow failed; u0's answer is not u1's";
    ASSERT_NE(Row("u0"), nullptr);
    EXPECT_TRUE(Shown(Row("u0")->friendObject.Get()));
    EXPECT_TRUE(Shown(Row("u1")->followObject.Get()));
    EXPECT_EQ(Sent("/users/v3/user/u0/follow").size(), 1u);
}

// A next page still out when the tab is left and shown again never lands as the new first page.
TEST_F(SocialTest, APageOutWhenTheTabIsLeftIsDroppedWhenItArrives) {
    backend.On("GET", kAll, [](const test::FakeRequest& r) {
        // The first page is answered at once and any later one after 0.6 seconds, so a next page
        // can be left hanging while the tabs change.
        if (QueryValue(r.target, "t") == "0") return FakeReply::Ok(Page(Users(0, 3), 3));
        FakeReply late = FakeReply::Ok(Page(Users(100, 5), 8));
        late.delaySeconds = 0.6;
        return late;
    });
    ASSERT_TRUE(Open());
    SocialUserTableView* list = List(SocialTab::AllUsers);
    ASSERT_EQ(list->items.size(), 3u);
    // Each OpenTab waits 0.4 seconds, so the page asked for here is timed to arrive once All Users
    // is open again, just when it could be mistaken for the new first page.
    list->OnAPICall();
    OpenTab(SocialTab::Friends);
    OpenTab(SocialTab::AllUsers);
    Settle(0.8);
    ASSERT_EQ(list->items.size(), 3u);
    EXPECT_EQ(list->items[0].user_id, "u0");
    EXPECT_EQ(list->Find("u100"), nullptr);
    EXPECT_EQ(Row("u100"), nullptr);
}

// The grid without paging binds every shown row and its picture and never asks for more.
TEST_F(SocialTest, TheGridWithoutPagingBindsItsRowsAndNeverAsksForAPage) {
    ASSERT_TRUE(Open());
    SocialUserTableView* list = List(SocialTab::AllUsers);
    SocialNewTableView* paged = list->newTableView.Get();
    ASSERT_NE(paged, nullptr);
    engine::Object* holder = paged->GetObject();
    // The paging view is swapped for the plain grid on the same object. The grid takes over the
    // scroll area, the cell and its measures, and reads its users from the list through
    // adataObject.
    auto* grid = holder->AddComponent<GridSocialUser>();
    grid->scrollRect = paged->scrollRect;
    grid->cellPrefab = paged->cellPrefab;
    grid->cellWidth = paged->cellWidth;
    grid->cellHeight = paged->cellHeight;
    grid->spacing = paged->spacing;
    grid->adataObject = list;
    engine::Destroy(paged);
    // A frame is run so that the destroyed view is gone before the list is pointed at the grid.
    h.Frame();
    list->newTableView = grid;
    // Paging is left open on purpose. If it were over, no request would be expected anyway and the
    // count below would prove nothing.
    list->isPagingOver = false;
    const size_t asked = Sent(kAll).size();
    list->items.clear();
    for (const Json& u : Users(50, 10)) list->items.push_back(platform::FromJson<UserDetailsResponseModel>(platform::DumpJson(u)).value());
    grid->Refresh();
    Settle(0.3);
    EXPECT_NE(Row("u50"), nullptr);
    EXPECT_EQ(Row("u50")->userNameText->text, "Player50");
    EXPECT_EQ(Sent(kAll).size(), asked) << "no next page";
}

TEST_F(SocialTest, FollowingAFollowerOnTheFollowersTabRemovesTheRowAndTheTotalStaysAtZeroOrMore) {
    // The server sends one follower but a total of 0. Removing the row would take the total to -1,
    // so this shows that it is held at 0, in the list as well as in the label.
    backend.On("GET", "/users/v2/user/followers", FakeReply::Ok(Page(Users(0, 1, 2), 0)));
    backend.On("POST", "/users/v3/user/u0/follow", FakeReply::Ok());
    ASSERT_TRUE(Open());
    OpenTab(SocialTab::Followers);
    SocialUserTableView* list = List(SocialTab::Followers);
    ASSERT_EQ(list->items.size(), 1u);
    ASSERT_TRUE(Tap(Row("u0")->followObject.Get()));
    ASSERT_TRUE(Wait([&] { return list->items.empty(); }, 3));
    EXPECT_EQ(list->totalCount, 0);
    EXPECT_EQ(social->totalFriendsCount->text, "0");
    EXPECT_TRUE(Shown(list->nodata.Get()));
}

// Swiping a second row must close the first; blocking then goes through a confirmation before the
// row leaves the list.
TEST_F(SocialTest, SwipingOpensOneRowAtATimeAndBlockRemovesIt) {
    backend.On("POST", "/users/v2/user/u1/block", FakeReply::Ok());
    ASSERT_TRUE(Open());
    test::UiDriver finger(h);
    SocialFriendItem* first = Row("u0");
    SocialFriendItem* second = Row("u1");
    ASSERT_TRUE(first && second);
    finger.DragAt(finger.Center(""), {0, 0}, 0.01);  // settle the input
    auto swipe = [&](SocialFriendItem* row) {
        engine::Vector3 c[4];
        // Corners 0 and 2 lie opposite each other, so their mean is the middle of the row, where
        // the finger goes down.
        row->GetObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        finger.DragAt({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f}, {-300, 0}, 0.3);
        Settle(0.4);
    };
    swipe(first);
    EXPECT_TRUE(first->IsOpen());
    // A bound is checked and not an exact place; the closed row further down has to be back at
    // exactly 0.
    EXPECT_LT(first->itemRect->anchoredPosition.x, -400);
    swipe(second);
    EXPECT_TRUE(second->IsOpen());
    EXPECT_FALSE(first->IsOpen());
    EXPECT_FLOAT_EQ(first->itemRect->anchoredPosition.x, 0);
    ASSERT_TRUE(Tap(second->blockObject.Get()));
    // The confirmation that a block brings up is found under the key "Unfollow"; true presses the
    // button that goes through with it.
    Answer("Unfollow", true);
    ASSERT_TRUE(Wait([&] { return List(SocialTab::AllUsers)->items.size() == 2; }, 3));
    EXPECT_EQ(List(SocialTab::AllUsers)->Find("u1"), nullptr);
    // The total drops with the row: three users were served and one was blocked, so 2 remain.
    EXPECT_EQ(List(SocialTab::AllUsers)->totalCount, 2);
    EXPECT_EQ(EventCount("BlockOrUnBlock"), 1u);
}

// ---- another user's profile ----

Json CardsPage(int from, int n) {
    // Times go up here, from 500 for card 0. The last card of a page of 60 therefore has 559, the
    // cursor that the wish list test expects.
    Json list = Json::array();
    for (int i = from; i < from + n; ++i)
        list.push_back({{"cmId", "m" + std::to_string(i)}, {"c_id", "c" + std::to_string(i)}, {"nm", "Card"},
                        {"cDt", std::to_string(500 + i)}});
    return list;
}

// Opens another user's profile from a row of the social screen. The card route serves two pages,
// 60 cards and then 5, and notes the page and the user each request asks for.
class OtherProfileTest : public SocialTest {
protected:
    static constexpr const char* kWish = "/inventory/wishList/u0";
    OtherProfileTest() {
        backend.On("POST", kCardMeta, [this](const test::FakeRequest& r) {
            std::lock_guard<std::mutex> lock(m);
            cardPages.push_back(QueryValue(r.target, "p") + "/" + QueryValue(r.target, "u_id"));
            // The request has been stored already, so the first one sees a size of 1 and starts at
            // card 0 with 60 cards. The second starts at 1 * 60 = 60 and has 5.
            FakeReply reply = FakeReply::Ok(CardsPage(static_cast<int>(cardPages.size() - 1) * 60, cardPages.size() == 1 ? 60 : 5));
            // The whole body is written out because next_page stands beside data and not inside
            // it. It is true on the first page alone, and that flag, not the length, ends the
            // paging of the cards.
            reply.raw = platform::DumpJson(Json{{"status", 200}, {"message", "OK"}, {"data", *reply.data},
                                                {"next_page", cardPages.size() == 1}});
            return reply;
        });
        backend.On("GET", kWish, FakeReply::Ok(CardsPage(0, 60)));
    }
    // Goes the user's way, through a tap on the row, so that the profile gets its user from the
    // list. Any step that fails gives null. The default relation 2 makes the user a follower.
    OtherUserProfileView* OpenProfile(int relation = 2) {
        backend.On("GET", kAll, FakeReply::Ok(Page(Users(0, 1, relation), 1)));
        if (!Open()) return nullptr;
        SocialFriendItem* row = Row("u0");
        if (!row || !Tap(row->movable.Get())) return nullptr;
        Settle(0.4);
        profile = engine::Object::FindObjectOfType<OtherUserProfileView>(false);
        return profile;
    }
    std::mutex m;
    std::vector<std::string> cardPages;
    OtherUserProfileView* profile = nullptr;
};

TEST_F(OtherProfileTest, OpensOnTheCardsTabAndPagesUntilTheFlagIsClear) {
    ASSERT_TRUE(OpenProfile());
    EXPECT_EQ(profile->playerNameText->text, "Player0");
    EXPECT_EQ(profile->followButtonText->text, platform::Text::ToUpper(LocalizationManager::Instance().GetText("Follow")));
    ASSERT_TRUE(Wait([&] { return profile->cards.size() == 60; }, 3));
    EXPECT_FALSE(profile->isPagingOver);
    profile->OnAPICall();
    profile->OnAPICall();  // one page at a time
    ASSERT_TRUE(Wait([&] { return profile->cards.size() == 65; }, 3));
    EXPECT_TRUE(profile->isPagingOver);
    // Asked again after the end, the profile must stay quiet. The list of pages below, "0/u0" and
    // "1/u0", shows that neither this call nor the tap on the open tab sent a third request, nor
    // did the doubled call above.
    profile->OnAPICall();
    Settle(0.3);
    // Tapping the open tab again does nothing.
    profile->UserAllCardsButtonAction();
    Settle(0.3);
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(cardPages, (std::vector<std::string>{"0/u0", "1/u0"}));
    EXPECT_FALSE(Shown(profile->noDataObject.Get()));
}

TEST_F(OtherProfileTest, TheWishListShowsOnePageAtATime) {
    ASSERT_TRUE(OpenProfile());
    ASSERT_TRUE(Wait([&] { return profile->cards.size() == 60; }, 3));
    profile->UserWishlistButtonAction();
    // No request being out is also true before the first one starts, so the wait asks in addition
    // that one has been sent.
    ASSERT_TRUE(Wait([&] { return !profile->IsPageRequestOut() && !Sent(kWish).empty(); }, 3));
    Settle(0.2);
    EXPECT_EQ(QueryValue(Sent(kWish).front().target, "t"), "0");
    // The last of the 60 cards has the time 500 + 59, which becomes the cursor of the next
    // request.
    EXPECT_EQ(profile->wishCardTimeStamp, "559");
    backend.On("GET", kWish, FakeReply::Ok(CardsPage(60, 3)));
    profile->OnAPICall();
    // Three cards and not 63: a new wish list page replaces the one shown, whereas the cards tab
    // adds its pages up.
    ASSERT_TRUE(Wait([&] { return profile->cards.size() == 3; }, 3));
    EXPECT_EQ(QueryValue(Sent(kWish).back().target, "t"), "559");
    // This reply has no next_page flag; with 3 cards after a page of 60, the paging is over.
    EXPECT_TRUE(profile->isPagingOver);
}

TEST_F(OtherProfileTest, FollowingAFollowerMakesAFriendAndTellsTheList) {
    backend.On("POST", "/users/v3/user/u0/follow", FakeReply::Ok());
    ASSERT_TRUE(OpenProfile(2));
    ASSERT_TRUE(Tap(profile->followButton->GetObject()));
    ASSERT_TRUE(Wait([&] { return profile->type == T::Friend; }, 3));
    EXPECT_EQ(profile->followButtonText->text, platform::Text::ToUpper(LocalizationManager::Instance().GetText("Friends")));
    // The list behind the profile must learn of the change as well, or its row would still offer
    // to follow someone who is now a friend.
    EXPECT_EQ(List(SocialTab::AllUsers)->Find("u0")->relation, T::Friend);
}

TEST_F(OtherProfileTest, AGuestsFollowIsRefusedAndNothingIsSent) {
    ASSERT_TRUE(OpenProfile(0));
    registered = false;
    ASSERT_TRUE(Tap(profile->followButton->GetObject()));
    Settle(0.2);
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(Sent("/users/v3/user/u0/follow").empty());
}

TEST_F(OtherProfileTest, TheTradeButtonOpensTheComposerOrSaysThereAreNoCards) {
    ASSERT_TRUE(OpenProfile());
    // The number of cards in the user's score decides what the button does: with 0 it explains,
    // with 5 it opens the composer.
    root->dataHandler->userDataModel->score.cards = 0;
    ASSERT_TRUE(Tap(profile->GetObject()->Find("TradeButton")));
    const std::string info = platform::Text::ToUpper(LocalizationManager::Instance().GetText("Information"));
    bool told = false;
    // Title and description must match in the same alert, since other alerts may be queued beside
    // it.
    for (const auto& model : Alerts()->alertQueue)
        told = told || (model->title == info && model->description == LocalizationManager::Instance().GetText("NocardstocreateTrade"));
    EXPECT_TRUE(told);
    // The alert is answered before the second half, so that the next tap reaches the trade button
    // again.
    Answer("Information", true);
    Settle(0.3);

    // With cards the composer opens as a direct trade with the shown user.
    RegisterTradeComposePrefabs(h.Engine().GetResources());
    root->dataHandler->userDataModel->score.cards = 5;
    ASSERT_TRUE(Tap(profile->GetObject()->Find("TradeButton")));
    engine::Object* composer = engine::Object::FindObjectByName("OpenTradePanel(Clone)");
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(UIManager::Instance()->GetSubViewCount(), 2);
    auto* compose = composer->GetComponent<TradeCreateViewController>();
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(compose->tradeType, ETradeType::Direct);
    ASSERT_TRUE(compose->friend_);
    // The composer has to carry the user whose profile was open, as a direct trade is addressed to
    // one person.
    EXPECT_EQ(compose->friend_->user_info.user_id, "u0");
}

}  // namespace

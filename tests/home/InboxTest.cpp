/*
 * Exercises the inbox at three levels: single cells loaded from hand-built notifications, the
 * alert list fed by a fake backend, and the switch between the alerts and news tabs. InboxTest
 * pins the two things the shown times depend on, the time zone and the clock, so the expected
 * strings can be literals. Item builds a notification, Cell spawns the prefab, and LoadView
 * carries the data into the texts and images that are then checked. AlertListTest adds the backend
 * and a user id; its replies have to be registered before Open, because opening the list is what
 * sends the request.
 */
#include <climits>
#include <cstdlib>
#include <ctime>

#include "HomeFixture.h"
#include "model/AppConfig.h"
#include "home/InboxView.h"
#include "home/NotificationCellView.h"
#include "home/NotificationTableView.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "support/FakeBackend.h"
#include "ui/KeyedPooler.h"
#include "engine/ui/ScrollRect.h"
#include "ui/TableView.h"

namespace hometest {
namespace {

// Local time is India's (UTC+5:30, no summer time) for the test's length.
class FixedZone {
public:
    // The old value is copied into a string because setenv may change or move the memory that
    // getenv pointed to. tzset makes the C library read TZ again, so the new zone counts from here
    // on.
    FixedZone() {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("TZ", "Asia/Kolkata", 1);
        tzset();
    }
    ~FixedZone() {
        // A TZ that was absent has to be removed again, not set to an empty string, which the C
        // library would take as UTC.
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

constexpr int64_t kDec22 = 1797897600;  // 2026-12-22 00:00 UTC

// The sent time is 20:00 UTC on the 22nd, 01:30 on the 23rd in India, so under the fixture's clock
// an item counts as today's unless a test changes it. The id is built from the kind, so two items
// of one kind share an id.
Notification Item(const std::string& kind, const std::string& relation, const std::string& message = "hello") {
    Notification n;
    n.id = "n-" + kind;
    n.message = message;
    n.sent_time = kDec22 + 20 * 3600;
    n.alert_object.level = 12;
    n.alert_object.nick_name = "Mia";
    n.alert_object.relation = relation;
    n.alert_object.notification_type = kind;
    return n;
}

class InboxTest : public HomeTest {
protected:
    // As a member it is built before SetUp and destroyed after TearDown, so the whole test body
    // runs in the fixed zone.
    FixedZone zone;
    // The initializer copies the real clock before SetUp replaces it. The clock is static, so a
    // fake left in place would reach later tests in the same process.
    std::function<int64_t()> savedNow = NotificationCellView::currentUnixTime;

    // 23 hours and 1800 seconds make 23:30 UTC, which is 05:00 the next day in India. Local and
    // UTC dates differ at this moment, so code that compared UTC dates would fail the time cases.
    void SetUp() override { NotificationCellView::currentUnixTime = [] { return kDec22 + 23 * 3600 + 1800; }; }
    void TearDown() override { NotificationCellView::currentUnixTime = savedNow; }

    NotificationCellView* Cell() { return Spawn<NotificationCellView>("Prefabs/Home/NotificationCell"); }
    // A missing sprite gives an empty string, which is what the case for a kind without an icon
    // expects.
    static std::string IconName(NotificationCellView* cell) {
        return cell->rightIcon->sprite ? cell->rightIcon->sprite->name : "";
    }
};

// The relation is the code as it stands in the payload, a digit in a string, while relationText is
// the word the cell shows for it. An empty icon means that no sprite name is expected.
struct KindCase {
    const char* name;
    const char* kind;
    const char* relation;
    const char* icon;
    const char* relationText;
};

class InboxKindTest : public InboxTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(InboxKindTest, PersonItemsShowTheirIconAndRelation) {
    const KindCase& c = GetParam();
    NotificationCellView* cell = Cell();
    cell->LoadView(Item(c.kind, c.relation, "wants your card"));
    EXPECT_EQ(IconName(cell), c.icon);
    EXPECT_EQ(cell->relationText->text, c.relationText);
    EXPECT_EQ(cell->descriptionText->text, "wants your card");
    EXPECT_EQ(cell->friendNameText->text, "Mia");
    EXPECT_EQ(cell->levelNo_Text->text, "12");
    EXPECT_TRUE(cell->levelObject->ActiveSelf());
    EXPECT_TRUE(cell->friendObject->ActiveSelf());
}

// Kind and relation are resolved separately: "Gift" has no icon but still shows BLOCKED for
// relation "4", and "Trade" keeps its icon whatever the relation. Code "0" has a word of its own,
// NONE, while the unknown "7" leaves the text empty.
INSTANTIATE_TEST_SUITE_P(Kinds, InboxKindTest,
                         ::testing::Values(KindCase{"TradeFriend", "Trade", "1", "trade", "FRIEND"},
                                           KindCase{"ChatFollower", "Chat", "2", "chat", "FOLLOWER"},
                                           KindCase{"SocialFollowing", "Social", "3", "social", "FOLLOWING"},
                                           KindCase{"OtherBlocked", "Gift", "4", "", "BLOCKED"},
                                           KindCase{"NoRelation", "Trade", "0", "trade", "NONE"},
                                           KindCase{"UnknownRelation", "Trade", "7", "trade", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InboxTest, ContestItemsShowOnlyTheirMessageAndIconEvenInARecycledCell) {
    NotificationCellView* cell = Cell();
    // Loading a person first fills the name and time and turns the blocks on. Each contest load
    // then has to clear them; in a fresh cell, code that merely left them alone could pass.
    cell->LoadView(Item("Chat", "2"));
    for (const char* kind : {"contest_Start", "contest_Winner", "season_Winner", "season_Rewards", "contest_Rewards",
                             "game_Completed"}) {
        // Item still supplies level 12, the name Mia and a sent time here, so the blanks checked
        // below follow from the kind and not from missing data.
        cell->LoadView(Item(kind, "1", std::string("you won ") + kind));
        EXPECT_EQ(cell->descriptionText->text, std::string("you won ") + kind);
        EXPECT_EQ(IconName(cell), "contest") << kind;
        EXPECT_FALSE(cell->levelObject->ActiveSelf()) << kind;
        EXPECT_FALSE(cell->friendObject->ActiveSelf()) << kind;
        EXPECT_EQ(cell->friendNameText->text, "") << kind;
        EXPECT_EQ(cell->sentTimeText->text, "") << kind;
    }
    cell->LoadView(Item("Trade", "1"));  // back to a person: the blocks return
    EXPECT_TRUE(cell->levelObject->ActiveSelf());
    EXPECT_TRUE(cell->friendObject->ActiveSelf());
}

// The sent time is in Unix seconds, UTC. The expected date form ends in a space, which is part of
// the compared text.
struct TimeCase {
    const char* name;
    int64_t sent;
    const char* text;
};

class SentTimeTest : public InboxTest, public ::testing::WithParamInterface<TimeCase> {};

// Now is 2026-12-22 23:30 UTC, which is 2026-12-23 05:00 in India.
TEST_P(SentTimeTest, TodayShowsTheTimeAndEarlierDaysTheDateInLocalTime) {
    NotificationCellView* cell = Cell();
    Notification n = Item("Trade", "1");
    n.sent_time = GetParam().sent;
    cell->LoadView(n);
    EXPECT_EQ(cell->sentTimeText->text, GetParam().text);
}

// The local day decides. 18:00 UTC is 23:30 on the 22nd in India, the day before the local now, so
// the date is shown; two hours later it is 01:30 on the 23rd and the time is shown. Thirty days
// earlier gives 23 November, which would pass for today if only the day number were compared.
INSTANTIATE_TEST_SUITE_P(
    Times, SentTimeTest,
    ::testing::Values(
        // 20:00 UTC is already 23 December locally: today, though the UTC date is the 22nd.
        TimeCase{"LocalTodayUtcYesterday", kDec22 + 20 * 3600, "01:30:00"},
        TimeCase{"LocalYesterday", kDec22 + 18 * 3600, "12/22/2026 "},
        // Same day of the month, a month earlier: a date, not a time.
        TimeCase{"SameDayOtherMonth", kDec22 + 20 * 3600 - 30LL * 86400, "11/23/2026 "},
        TimeCase{"JustNow", kDec22 + 23 * 3600 + 1799, "04:59:59"},
        // Garbage from a reply: the last date shown, not an overflow.
        TimeCase{"GarbageLate", INT64_MAX, "12/30/9999 "}, TimeCase{"GarbageEarly", INT64_MIN, "01/02/1 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InboxTest, PictureComesFromTheCacheFolderOrFallsBackToThePlaceholder) {
    NotificationCellView* cell = Cell();
    Notification n = Item("Social", "1");
    n.alert_object.profile_picture = "https://cdn.example.test/users/42/face.png?v=3";
    cell->LoadView(n);
    ASSERT_EQ(downloads.size(), 1u);
    // The cached name has to depend on more than the last path segment: the pictures of users 42
    // and 43 both end in face.png?v=3, and with a shared name one user would get the other's face.
    EXPECT_EQ(downloads[0].fileName, ShellRoot::CacheFileName(n.alert_object.profile_picture));
    EXPECT_EQ(downloads[0].folder, platform::Files::TemporaryCachePath());
    ASSERT_TRUE(cell->profileImage->sprite);
    EXPECT_EQ(cell->profileImage->sprite->name, downloads[0].fileName);
    // Another user's picture of the same file name is a file of its own.
    n.alert_object.profile_picture = "https://cdn.example.test/users/43/face.png?v=3";
    cell->LoadView(n);
    ASSERT_EQ(downloads.size(), 2u);
    EXPECT_NE(downloads[1].fileName, downloads[0].fileName);

    failingPictures = {"https://cdn.example.test/users/43/gone.png"};
    n.alert_object.profile_picture = failingPictures[0];
    // The cell still holds the picture of the load before, so the failure has to be handled on a
    // cell that already has a sprite.
    cell->LoadView(n);
    ASSERT_TRUE(cell->profileImage->sprite);
    EXPECT_NE(cell->profileImage->sprite->name, ShellRoot::CacheFileName(failingPictures[0]));
    EXPECT_GT(cell->profileImage->sprite->rect.width, 0);  // the placeholder picture
}

TEST_F(InboxTest, TappingAnItemRoutesItsPayloadAndMarksItRead) {
    std::vector<std::string> routed;
    // The hook takes the place of the real screen change and records the type and trade id, so
    // "trade_Bid:T9" shows that both fields of the payload arrived.
    ShellRoot::Current().home.switchScreen = [&routed](const Others& o) { routed.push_back(o.t + ":" + o.tradeId); };
    NotificationCellView* cell = Cell();
    Notification n = Item("Trade", "1");
    n.others.t = "trade_Bid";
    n.others.tradeId = "T9";
    cell->LoadView(n);
    cell->OnButtonAction();
    EXPECT_EQ(routed, (std::vector<std::string>{"trade_Bid:T9"}));
    EXPECT_TRUE(cell->notification->is_read);
}

// The alert list against the fake backend.
class AlertListTest : public InboxTest {
protected:
    std::unique_ptr<HomeBackend> home;

    // The base SetUp has to be called by hand because this one overrides it; without the call the
    // cells would run on the real clock. The user id "u1" becomes part of the request path that
    // the tests register.
    void SetUp() override {
        InboxTest::SetUp();
        home = std::make_unique<HomeBackend>();
        ShellRoot::Current().home.userId = [] { return std::string("u1"); };
    }
    void TearDown() override {
        home.reset();
        InboxTest::TearDown();
    }
    // Waits up to 5 real seconds for the answer, then runs one frame before the list is inspected.
    // A timeout is reported with EXPECT because gtest's ASSERT macros can't be used in a function
    // that returns a value.
    NotificationTableView* Open() {
        engine::Object* inbox = engine::Instantiate(h.Engine().GetResources().Load<engine::Prefab>("Prefabs/Home/Inbox"),
                                                    canvas);
        auto* list = inbox->Find("Content/Alerts")->GetComponent<NotificationTableView>();
        EXPECT_TRUE(h.RunUntilReal([list] { return list->HasAnswered(); }, 5));
        h.Frame();
        return list;
    }
};

TEST_F(AlertListTest, ItemsOfPageZeroFillTheList) {
    platform::Json data = platform::Json::array();
    for (const char* kind : {"Trade", "Chat", "season_Winner"}) {
        platform::Json item;
        item["id"] = std::string("n-") + kind;
        item["message"] = std::string("about ") + kind;
        item["sent_time"] = kDec22;
        item["alert_object"] = {{"notification_type", kind}, {"relation", "1"}, {"nick_name", "Ola"}, {"level", 3}};
        data.push_back(item);
    }
    // The path pins the request as well: the first page is number 0 and the limit is 49.
    home->backend.On("GET", "/notifications/u1/page/0/limit/49", test::FakeReply::Ok(data));
    NotificationTableView* list = Open();
    ASSERT_EQ(list->notificationList.size(), 3u);
    EXPECT_FALSE(list->noDataObject->ActiveSelf());
    // Rows keep the order of the reply, so key 1 is the second item, "Chat".
    auto* cell = list->tableView->CellPooler()->GetScript<NotificationCellView>(1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->descriptionText->text, "about Chat");
    EXPECT_EQ(home->backend.Requests().size(), 1u);
    // A tap marks the list's own item read, not only the cell's.
    ShellRoot::Current().home.switchScreen = [](const Others&) {};
    cell->OnButtonAction();
    // The cell and the list share the item, so the tap on row 1 shows up in entry 1 and leaves
    // entry 0 unread.
    EXPECT_TRUE(list->notificationList[1]->is_read);
    EXPECT_FALSE(list->notificationList[0]->is_read);
}

TEST_F(AlertListTest, EmptyOrFailedListShowsThePlaceholder) {
    home->backend.On("GET", "/notifications/u1/page/0/limit/49", test::FakeReply::Ok(platform::Json::array()));
    NotificationTableView* empty = Open();
    EXPECT_TRUE(empty->notificationList.empty());
    EXPECT_TRUE(empty->noDataObject->ActiveSelf());

    // A failed request must still count as answered, or Open would run into its 5 second limit.
    // For the user it looks the same as an empty reply.
    home->backend.On("GET", "/notifications/u1/page/0/limit/49", test::FakeReply::Raw(500, "oops", "text/plain"));
    NotificationTableView* failed = Open();
    EXPECT_TRUE(failed->notificationList.empty());
    EXPECT_TRUE(failed->noDataObject->ActiveSelf());
}

TEST_F(InboxTest, ArrivingWithLoadTabOneOpensTheNewsTab) {
    engine::Object* inbox = nullptr;
    {
        // The scope holds back activation until the closing brace, so the view starts with loadTab
        // already set to 1.
        engine::Engine::ActivationScope scope;
        inbox = engine::Instantiate(h.Engine().GetResources().Load<engine::Prefab>("Prefabs/Home/Inbox"), canvas);
        inbox->GetComponent<InboxView>()->SetViewData(DataTable{{"loadTab", 1}});
    }
    h.Frame();
    auto* view = inbox->GetComponent<InboxView>();
    EXPECT_TRUE(view->newsFeed->ActiveSelf());
    EXPECT_FALSE(view->alerts->ActiveSelf());
    EXPECT_FLOAT_EQ(view->glowTrans->anchoredPosition.x, InboxView::kNewsX);
    // Opening on the news tab reports two page views in this order, first the inbox itself and
    // then the tab.
    auto pages = platform::Services::Sandbox().engagement.Log().Calls("TrackPageView");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].args[0], "INBOX");
    EXPECT_EQ(pages[1].args[0], "NEWS_FEED");

    view->TapAction(0);
    EXPECT_TRUE(view->alerts->ActiveSelf());
    EXPECT_FALSE(view->newsFeed->ActiveSelf());
    EXPECT_FLOAT_EQ(view->glowTrans->anchoredPosition.x, InboxView::kAlertsX);
    // An index outside the tabs leaves the current tab as it was.
    view->TapAction(5);  // not a tab
    EXPECT_TRUE(view->alerts->ActiveSelf());
}

}  // namespace
}  // namespace hometest

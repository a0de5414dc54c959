/*
 * Checks the home screen's three moving strips: the advertising carousel, the middle feature
 * carousel and the message ticker. The shell's hooks in ShellRoot are replaced with lambdas that
 * record routes, prompts and scene starts, and a fake backend answers the banner request. Tests
 * spawn a prefab, let frames or real time pass, and compare positions, titles, requests and logged
 * events. Since the hooks capture the fixture, ShellRoot is reset both before and after each test
 * that installs them.
 */
#include <cmath>

#include "HomeFixture.h"
#include "home/ADSBannersView.h"
#include "home/BannerItem.h"
#include "home/HomeBannerMessages.h"
#include "home/HomeMiddleInfiniteScroll.h"
#include "app/screens/SceneController.h"
#include "app/root/ShellRoot.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/text/Text.h"

namespace hometest {
namespace {

// Each banner gets its own picture address, so every page needs a separate download and cache file
// name.
platform::Json Banners(int count) {
    platform::Json list = platform::Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"_id", "b" + std::to_string(i)},
                        {"typ", "ads"},
                        {"a_img", "https://cdn.example.test/ads/" + std::to_string(i) + ".png"},
                        {"link_to", "trade"},
                        {"txt", "Message " + std::to_string(i)}});
    return list;
}

class BannersTest : public HomeTest {
protected:
    std::unique_ptr<HomeBackend> home = std::make_unique<HomeBackend>();
    bool vip = false;
    std::vector<std::string> routed;
    std::vector<std::string> prompts;

    void SetUp() override {
        ShellRoot::Reset();
        // Reads vip at call time, so a test can change the flag after SetUp.
        ShellRoot::Current().isVIPEnabled = [this] { return vip; };
        auto& s = ShellRoot::Current().home;
        s.isHomeCurrent = [] { return true; };
        s.switchScreen = [this](const Others& o) { routed.push_back(o.t); };
        s.createOnboardingAlert = [this](const std::string& title, const std::string& text, bool image) {
            // Joins the three arguments with bars, so one string comparison covers title, text and
            // the image flag.
            prompts.push_back(title + "|" + text + "|" + (image ? "image" : "none"));
        };
    }
    // The hooks hold this, so they must be gone before the fixture is destroyed.
    void TearDown() override { ShellRoot::Reset(); }

    // Registers the reply before the view can ask for it, then opens the carousel as the home
    // screen would. isEnableAllowed has to be set before EnableBannerScroll, or no request is
    // sent. The waits have time limits and assert nothing: after a failed reply the second one
    // simply runs out, and the caller checks the state.
    ADSBannersView* OpenAds(const test::FakeReply& reply) {
        home->backend.On("GET", "/banners", reply);
        auto* view = Spawn<ADSBannersView>("Prefabs/Home/AdsBanners");
        h.Frame();
        view->isEnableAllowed = true;
        view->EnableBannerScroll();
        h.RunUntilReal([this] { return home->backend.Requests().size() >= 1; }, 5);
        h.RunUntilReal([view] { return view->bannerAddsScrollObject->ActiveSelf(); }, 2);
        return view;
    }
    static std::vector<float> PageXs(ADSBannersView* view) {
        std::vector<float> xs;
        // Skips children without a BannerItem, so the VIP page is left out of the positions.
        for (engine::Object* child : view->content->Children())
            if (child->GetComponent<BannerItem>()) xs.push_back(child->GetComponent<engine::RectTransform>()->LocalPosition().x);
        return xs;
    }
};

TEST_F(BannersTest, RegularUserGetsBannerPagesFromZero) {
    ADSBannersView* view = OpenAds(test::FakeReply::Ok(Banners(3)));
    EXPECT_TRUE(view->bannerAddsScrollObject->ActiveSelf());
    // Pages stand 1536 units apart, the first at 0.
    EXPECT_EQ(PageXs(view), (std::vector<float>{0, 1536, 3072}));
    EXPECT_EQ(view->content->Children().size(), 3u);
    ASSERT_EQ(home->backend.Requests().size(), 1u);
    EXPECT_EQ(home->backend.Requests()[0].target, "/banners?type=ads");
    // Every picture came back; the carousel does not ask again.
    EXPECT_EQ(downloads.size(), 3u);
    EXPECT_EQ(downloads[1].fileName, ShellRoot::CacheFileName("https://cdn.example.test/ads/1.png"));
    view->EnableBannerScroll();
    // The condition never holds, so this waits out the whole 0.2 seconds and gives an unwanted
    // second request time to show up.
    h.RunUntilReal([] { return false; }, 0.2);
    EXPECT_EQ(home->backend.Requests().size(), 1u);
}

TEST_F(BannersTest, VipUserGetsTheVipPageFirstAndBannersAfterIt) {
    vip = true;
    ADSBannersView* view = OpenAds(test::FakeReply::Ok(Banners(3)));
    ASSERT_EQ(view->content->Children().size(), 4u);
    EXPECT_EQ(view->content->Children()[0]->Name(), "VipItem(Clone)");
    EXPECT_FLOAT_EQ(view->content->Children()[0]->GetComponent<engine::RectTransform>()->LocalPosition().x, 0);
    // The VIP page takes the place at 0, so the banners begin one page width further on.
    EXPECT_EQ(PageXs(view), (std::vector<float>{1536, 3072, 4608}));
}

TEST_F(BannersTest, FailedRequestLeavesTheCarouselHiddenAndAWaitingOneAsksNothingMore) {
    ADSBannersView* view = OpenAds(test::FakeReply::Raw(500, "down", "text/plain"));
    // Waits a little longer, so that a late change after the failure would be noticed.
    h.RunUntilReal([] { return false; }, 0.3);
    EXPECT_FALSE(view->bannerAddsScrollObject->ActiveSelf());
    EXPECT_TRUE(PageXs(view).empty());

    auto* idle = Spawn<ADSBannersView>("Prefabs/Home/AdsBanners");
    h.Frame();
    idle->EnableBannerScroll();  // not allowed yet
    h.RunUntilReal([] { return false; }, 0.2);
    // The count of 1 is the first view's failed request; the second view added none.
    EXPECT_EQ(home->backend.Requests().size(), 1u);
}

TEST_F(BannersTest, PagesAreNotMadeOnceHomeIsNoLongerCurrent) {
    // Replaced before the carousel opens, so Home already counts as left when the reply arrives.
    // The scroll object is still switched on, but it stays without pages.
    ShellRoot::Current().home.isHomeCurrent = [] { return false; };
    ADSBannersView* view = OpenAds(test::FakeReply::Ok(Banners(2)));
    EXPECT_TRUE(view->bannerAddsScrollObject->ActiveSelf());
    EXPECT_TRUE(PageXs(view).empty());
}

TEST_F(BannersTest, ACarouselOnItsWayOutBuildsNoPagesFromALateReply) {
    test::FakeReply late = test::FakeReply::Ok(Banners(2));
    // Long enough that the real reply cannot arrive during the test, which leaves the direct
    // LoadItems call below as the only one.
    late.delaySeconds = 30;
    home->backend.On("GET", "/banners", late);
    auto* view = Spawn<ADSBannersView>("Prefabs/Home/AdsBanners");
    h.Frame();
    view->isEnableAllowed = true;
    view->EnableBannerScroll();
    // Taken before the Destroy call, so the check at the end does not go through the destroyed
    // view.
    engine::Object* content = view->content.Get();
    ASSERT_NE(content, nullptr);
    // No frame runs between this and LoadItems, so the view is marked for destruction but can
    // still be called. Two banners are passed, so a missing guard would show as two children.
    engine::Destroy(view->GetObject());
    // The reply handled in the frame the home screen goes in.
    view->LoadItems(std::vector<BannerDetailsModel>(2));
    EXPECT_EQ(content->ChildCount(), 0u);
    // The 30 second reply is still pending, so the backend is stopped here explicitly.
    home->backend.Stop();
}

struct LinkCase {
    const char* linkTo;
    // The screen kind expected in Others::t; empty when the link matches nothing.
    const char* kind;
};

class BannerLinkTest : public BannersTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(BannerLinkTest, TapRoutesTheKindOfItsLink) {
    // A guest would be stopped at the social link, so every row runs as a registered user.
    ShellRoot::Current().home.isRegisteredUser = [] { return true; };
    std::vector<std::string> driven;
    ShellRoot::Current().home.setStoreDriven = [&driven](const std::string& how) { driven.push_back(how); };
    auto* page = Spawn<BannerItem>("Prefabs/Home/BannerItem");
    BannerDetailsModel banner;
    banner.link_to = GetParam().linkTo;
    page->SetView(banner, nullptr);
    page->TapAction();
    // Exactly one switch is expected for each link, including the unknown ones, which pass on an
    // empty kind. The store mark and both events are expected for them as well.
    EXPECT_EQ(routed, (std::vector<std::string>{GetParam().kind}));
    EXPECT_EQ(driven, (std::vector<std::string>{"ClickOnBanner"}));
    auto names = Events();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "VisitStore");
    EXPECT_EQ(names[1], "TapInHome");
    EXPECT_TRUE(prompts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Links, BannerLinkTest,
    ::testing::Values(LinkCase{"cardhunter", "cardHunter"}, LinkCase{"pack_wars", "packBattle"},
                      LinkCase{"trade", "trade_All"}, LinkCase{"pack", "store_packs"}, LinkCase{"box", "store_boxes"},
                      LinkCase{"coin", "store_coins"}, LinkCase{"mystatus", "mystatus"},
                      LinkCase{"mycollection", "mycollection"}, LinkCase{"contest", "contest_Start"},
                      LinkCase{"casebreak", "case_breaker_active"}, LinkCase{"stadium", "stadium"},
                      LinkCase{"inventory", "inventory"}, LinkCase{"social", "social"}, LinkCase{"Trade", ""},
                      LinkCase{"", ""}),
    [](const auto& info) {
        // GoogleTest does not accept an empty name suffix, and Trade would differ from trade by
        // its capital alone, so both get names of their own.
        std::string n = info.param.linkTo;
        return n.empty() ? std::string("Empty") : n == "Trade" ? std::string("TradeCapitalised") : n;
    });

TEST_F(BannersTest, GuestTappingSocialGetsThePromptAndGoesNowhere) {
    auto* page = Spawn<BannerItem>("Prefabs/Home/BannerItem");
    // Calls the link handling directly, without a tap. No registered user hook is installed here,
    // so the player counts as a guest.
    page->SetDeepLinkData("social");
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], "WARNING|" + LocalizationManager::Instance().GetText("OnlyRegisteredUsers") + "|none");
    // switchScreen is still called once, with an empty kind, so the missing route shows as an
    // empty string and not as an empty list.
    EXPECT_EQ(routed, (std::vector<std::string>{""}));
}

TEST_F(BannersTest, BannerWithoutPictureStaysBlankAndOneWithAPictureShowsIt) {
    auto* blank = Spawn<BannerItem>("Prefabs/Home/BannerItem");
    // An empty a_img must not even start a download.
    blank->SetView(BannerDetailsModel{}, nullptr);
    EXPECT_FALSE(blank->icon->GetObject()->ActiveSelf());
    EXPECT_TRUE(downloads.empty());

    // Makes the download of this address fail. The icon has to stay hidden then, as it does with
    // no address at all.
    failingPictures = {"https://cdn.example.test/gone.png"};
    BannerDetailsModel missing;
    missing.a_img = failingPictures[0];
    blank->SetView(missing, nullptr);
    EXPECT_FALSE(blank->icon->GetObject()->ActiveSelf());

    BannerDetailsModel shown;
    shown.a_img = "https://cdn.example.test/a/b.png?x=1";
    blank->SetView(shown, nullptr);
    EXPECT_TRUE(blank->icon->GetObject()->ActiveSelf());
    EXPECT_EQ(blank->icon->sprite->name, ShellRoot::CacheFileName(shown.a_img));
    // A new version of the same picture is a new file, not the old one again.
    shown.a_img = "https://cdn.example.test/a/b.png?x=2";
    blank->SetView(shown, nullptr);
    EXPECT_EQ(blank->icon->sprite->name, ShellRoot::CacheFileName(shown.a_img));
    // The two addresses differ only after the question mark, so the query has to be part of the
    // cache name. Otherwise the old picture would be found and shown again.
    EXPECT_NE(ShellRoot::CacheFileName("https://cdn.example.test/a/b.png?x=1"), ShellRoot::CacheFileName(shown.a_img));
}

class MiddleCarouselTest : public HomeTest {
protected:
    std::unique_ptr<SceneController> controller;
    std::vector<SceneType> started;
    // 1 means that the tour is over, and 0 that it is still running, which holds automatic
    // scrolling back.
    int onBoarding = 1;

    void SetUp() override {
        ShellRoot::Reset();
        ShellRoot::Current().home.onBoarding = [this] { return onBoarding; };
        controller = std::make_unique<SceneController>();
        controller->OnSceneLoadingStart.Add([this](SceneType s) { started.push_back(s); });
        // Returns whatever controller holds at the time of the call, so a test may replace the
        // controller without installing the hook again.
        ShellRoot::Current().sceneController = [this] { return controller.get(); };
    }
    void TearDown() override { ShellRoot::Reset(); }
    // The carousel shows its titles in capitals, so the expected text is the localised one put
    // through the same conversion.
    static std::string Upper(const char* key) {
        return platform::Text::ToUpper(LocalizationManager::Instance().GetText(key));
    }
};

TEST_F(MiddleCarouselTest, TitlesFollowThePageModuloThree) {
    auto* pager = Spawn<HomeMiddleInfiniteScroll>("Prefabs/Home/MiddleCarousel");
    h.Frame();
    EXPECT_EQ(pager->titleText->text, Upper("keyTrade"));
    // 4 modulo 3 is 1, the PackBattle page; 5 below gives 2, Achievements.
    pager->SetTitle(4);
    EXPECT_EQ(pager->titleText->text, Upper("PackBattle"));
    pager->SetTitle(5);
    EXPECT_EQ(pager->titleText->text, Upper("Achievements"));
    pager->totalCount = 0;
    // 7 modulo 3 would be 1, so a missing check on totalCount would show up as the PackBattle
    // title.
    pager->SetTitle(7);  // no page 7: the title stays
    EXPECT_EQ(pager->titleText->text, Upper("Achievements"));
}

TEST_F(MiddleCarouselTest, AdvancesEveryFiveSecondsOutsideTheTourOnly) {
    auto* pager = Spawn<HomeMiddleInfiniteScroll>("Prefabs/Home/MiddleCarousel");
    // The pair of steps brackets the five second mark: still page 0 at 4.9 and page 1 at 5.1. The
    // next five seconds lead to 10.1 and page 2.
    h.Step(4.9);
    EXPECT_EQ(pager->currentPage, 0);
    h.Step(0.2);
    EXPECT_EQ(pager->currentPage, 1);
    EXPECT_EQ(pager->titleText->text, Upper("PackBattle"));
    h.Step(5.0);
    EXPECT_EQ(pager->currentPage, 2);

    onBoarding = 0;
    auto* touring = Spawn<HomeMiddleInfiniteScroll>("Prefabs/Home/MiddleCarousel");
    // Long enough for two advances, had the tour not held them back.
    h.Step(11);
    EXPECT_EQ(touring->currentPage, 0);
    onBoarding = 1;
    // The carousel is told to start once the flag has changed, and its five seconds count from
    // this call.
    touring->AutoScrollEnable();  // the tour ended
    h.Step(5.1);
    EXPECT_EQ(touring->currentPage, 1);
}

// Each page shows its feature's drawn picture and no text of its own (the title names it).
TEST_F(MiddleCarouselTest, PagesShowTheirPictures) {
    auto* pager = Spawn<HomeMiddleInfiniteScroll>("Prefabs/Home/MiddleCarousel");
    h.Frame();
    const std::pair<const char*, const char*> pages[] = {{"Trade", "trade"}, {"PackBattle", "packBattle"}, {"Achievements", "achievements"}};
    for (auto [page, picture] : pages) {
        SCOPED_TRACE(page);
        // Pages are found by object name under the panel, so renaming one in the prefab breaks
        // this lookup.
        engine::Object* o = pager->panel->GetObject()->Find(page);
        ASSERT_NE(o, nullptr);
        auto* image = o->GetComponent<engine::Image>();
        ASSERT_TRUE(image && image->sprite);
        EXPECT_EQ(image->sprite->name, picture);
        EXPECT_FALSE(o->Find("Text")->ActiveSelf());
    }
}

TEST_F(MiddleCarouselTest, PagesOpenTheirFeature) {
    auto* pager = Spawn<HomeMiddleInfiniteScroll>("Prefabs/Home/MiddleCarousel");
    h.Frame();
    // Runs one past the last page. Index 3 must start no scene and log no event, unlike a title,
    // whose page number wraps around.
    for (int i = 0; i < 4; ++i) {
        // A fresh controller each time: a switch under way would hold the next one back.
        controller = std::make_unique<SceneController>();
        // The subscription belongs to the controller just replaced, so the new one needs it again.
        controller->OnSceneLoadingStart.Add([this](SceneType s) { started.push_back(s); });
        pager->SelectItemAction(i);
    }
    // The achievements page opens the profile scene; it has none of its own in this list.
    EXPECT_EQ(started, (std::vector<SceneType>{SceneType::TradeScene, SceneType::PackwarScene, SceneType::ProfileScene}));
    std::vector<std::string> actions;
    for (const auto& call : platform::Services::Sandbox().engagement.Log().Calls("TrackEvent"))
        actions.push_back(call.args[0] + ":" + call.payload["Action"].get<std::string>());
    // Joining the event name and its Action checks both at once, in the order of the calls.
    EXPECT_EQ(actions, (std::vector<std::string>{"TapInHome:Trade", "TapInHome:PackBattle", "TapInHome:Achievements"}));
}

TEST_F(HomeTest, TickerPlacesCellsAndScrollsAtAHundredSeventyUnitsASecondWithoutEnd) {
    auto* ticker = Spawn<HomeBannerMessages>("Prefabs/Home/BannerMessages");
    h.Frame();
    std::vector<BannerDetailsModel> messages(3);
    messages[0].txt = "Short one";
    messages[1].txt = "A much longer message for the ticker";
    messages[2].txt = "Third";
    ticker->SetView(messages);
    ASSERT_EQ(ticker->items.size(), 3u);
    // Widths depend on the font and the text, so the positions below are worked out from the
    // measured values.
    const float w0 = ticker->items[0].width, w1 = ticker->items[1].width, w2 = ticker->items[2].width;
    ASSERT_GT(w0, 0);
    EXPECT_FLOAT_EQ(ticker->items[0].itemTrans->anchoredPosition.x, 300);
    // Each cell starts where the previous one ends plus 265. With a first width of 200 the second
    // cell would stand at 300 + 200 + 265 = 765.
    EXPECT_FLOAT_EQ(ticker->items[1].itemTrans->anchoredPosition.x, 300 + w0 + 265);
    EXPECT_FLOAT_EQ(ticker->items[2].itemTrans->anchoredPosition.x, 300 + w0 + 265 + w1 + 265);
    EXPECT_FLOAT_EQ(ticker->gap, -35);

    // The first scroll waits two seconds: nothing moves at 1.9, and it is under way at 2.05.
    h.Step(1.9);
    EXPECT_FALSE(ticker->IsMoving());
    h.Step(0.15);
    ASSERT_TRUE(ticker->IsMoving());
    EXPECT_FLOAT_EQ(ticker->MoveTarget(), -(w0 + 265));
    // The content moves by one cell and its space at 170 units a second, so a width of 245 would
    // take 510 / 170 = 3 seconds. Longer messages take longer, at the same speed.
    EXPECT_NEAR(ticker->MoveDuration(), (w0 + 265) / 170, 1e-4);
    h.Step(ticker->MoveDuration() + 0.05);
    // The first cell went behind the last and the next scroll has begun.
    EXPECT_FLOAT_EQ(ticker->items[0].itemTrans->anchoredPosition.x,
                    ticker->items[2].itemTrans->anchoredPosition.x + w2 + 265);
    // The cell is reused instead of a new one being made, and its index goes on from 0 to 3, the
    // place after the last cell.
    EXPECT_FLOAT_EQ(ticker->items[0].index, 3);
    EXPECT_TRUE(ticker->IsMoving());
    // Targets add up and do not start again from 0, because the content keeps moving left while
    // its cells are moved behind one another.
    EXPECT_NEAR(ticker->MoveTarget(), -(w0 + 265) - (w1 + 265), 0.5f);
    const float x = ticker->contentRectTrans->anchoredPosition.x;
    EXPECT_FLOAT_EQ(x, std::round(x));  // snapped to whole units
}

TEST_F(HomeTest, EmptyTickerStandsStill) {
    auto* ticker = Spawn<HomeBannerMessages>("Prefabs/Home/BannerMessages");
    h.Frame();
    ticker->SetView({});
    // Goes past the two second wait, when a filled ticker would begin to move.
    h.Step(3);
    EXPECT_FALSE(ticker->IsMoving());
    EXPECT_TRUE(ticker->items.empty());
}

}  // namespace
}  // namespace hometest

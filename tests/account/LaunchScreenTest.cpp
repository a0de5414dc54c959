// The login scene's landing screen, reached through the real start-up against
// a fake backend.

#include <atomic>
#include <string>
#include <vector>

#include "AccountFixture.h"
#include "account/signin/LaunchScreen.h"
#include "account/signin/LoginPrefabs.h"
#include "account/teams/SelectionPanel.h"
#include "app/alerts/AlertViewController.h"
#include "app/screens/ShellScenes.h"
#include "app/screens/TopBar.h"
#include "app/screens/TopPanel.h"
#include "app/startup/StartupFixture.h"
#include "app/vip/VIPManager.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "home/HomePrefabs.h"
#include "net/FileEncryptor.h"
#include "platform/PlayerPrefs.h"
#include "support/UiDriver.h"
#include "ui/PageScroll.h"

namespace {

// Starts the app against a fake backend until the login scene's landing screen stands, then checks
// what the screen shows, which panel it opens and what it leaves on disk. Prefabs are registered
// in the set-up, Landed() runs the start-up and hands back the screen, and the tests read the
// object tree, the recorded requests, the token files and the player prefs. Whatever the start-up
// is meant to meet, such as banners, a session, a canned reply or the top bar, has to be in place
// before Landed(). StubPanels() chooses between blank panels and the registered ones, and
// StartDecision runs one body over a table of sessions and user records.
class LaunchScreenTest : public account_test::AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        engine::Resources& resources = h.Engine().GetResources();
        RegisterLoginPrefabs(resources);
        if (!StubPanels()) return;
        // The panels the landing opens are screens of their own; these stand in for them.
        for (const char* path : {LaunchScreen::kLoginPanel, LaunchScreen::kSignUpPanel})
            resources.RegisterPrefab(path, [](engine::Object& root) { engine::RectTransform::Ensure(&root)->Stretch(); });
    }
    // True gives panels that only stretch over their parent: enough to see that one was opened,
    // but with no buttons to tap. A test that taps inside a panel has to return false here.
    virtual bool StubPanels() const { return true; }

    // The extra scene content is registered through static functions and does not go away with the
    // fixture, so it is taken out by the name WithTopBar gave it. This also runs after tests that
    // never added a bar.
    void TearDown() override {
        ShellScenes::RemoveContent(SceneType::LoginScene, "TestTopBar");
        StartupTest::TearDown();
    }

    // The scene's top bar, as the feature scenes carry it.
    void WithTopBar() {
        // Must run before Landed(), since the builder below does its work when the login scene is
        // put together. The builder captures nothing and finds the engine through
        // Engine::Current(), so it does not depend on this fixture object.
        RegisterHomePrefabs(h.Engine().GetResources());
        RegisterTopBarPrefab(h.Engine().GetResources());
        ShellScenes::AddContent(SceneType::LoginScene, "TestTopBar", [](SceneType, const SceneRoots& roots) {
            auto prefab = engine::Engine::Current()->GetResources().Load<engine::Prefab>("Prefabs/Home/TopPanel");
            // A failed ASSERT returns from the builder alone: the test is marked as failed but
            // carries on, which is why the tests check Bar() again before they use it.
            ASSERT_NE(prefab, nullptr);
            engine::Instantiate(*prefab, roots.topCanvas);
        });
    }

    // Started, the login scene shown and its transition over.
    LaunchScreen* Landed() {
        // The qualified name is needed, as this method hides the base's and would otherwise call
        // itself. The landing may already be switched off, as it is when the picker opens, and the
        // true argument lets the search find it even then. Null comes back if there is no screen,
        // so callers assert on it first.
        AccountTest::Landed();
        return engine::Object::FindObjectOfType<LaunchScreen>(true);
    }

    // Fills the banner cache the landing reads, so it has to run before Landed(). The files are
    // named by index without an extension: n = 3 writes "0", "1" and "2". All hold the same
    // picture, so a test can tell banners apart by position but not by content.
    void WriteBanners(int n) {
        const std::string folder = AppConfig::Instance()->LaunchBannersCachePath();
        ASSERT_TRUE(platform::Files::EnsureDirectory(folder));
        auto png = platform::Files::ReadAll(std::string(QORV_TEST_FIXTURES_DIR) + "/endpoints/banner.png");
        ASSERT_TRUE(png.has_value());
        for (int i = 0; i < n; ++i) ASSERT_TRUE(platform::Files::WriteAtomic(folder + "/" + std::to_string(i), *png));
    }

    // Takes a null parent and answers null, so a broken tree shows up as a failed expectation and
    // not as a crash.
    static engine::Object* Child(engine::Object* parent, const std::string& name) {
        return parent ? parent->Find(name) : nullptr;
    }
    // Counts what the fake backend has received so far, so a check for zero means something only
    // once the start-up or the action has settled.
    size_t Count(const std::string& method, const std::string& path) const { return Sent(method, path).size(); }
};

// With no session on disk the start-up has no user to fetch, and it must not make a guest on its
// own either: that waits for the new-user button.
TEST_F(LaunchScreenTest, FirstStartSendsNothingHidesTheTopBarAndShowsTheCachedBanners) {
    WithTopBar();
    WriteBanners(3);
    LaunchScreen* screen = Landed();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Count("GET", "/users/v2/user"), 0u);
    EXPECT_EQ(Count("POST", "/auth/login"), 0u);
    // The bar has to exist for the next check to mean anything: it is there but switched off,
    // which is not the same as a scene without one.
    ASSERT_NE(Bar(), nullptr);
    EXPECT_FALSE(Bar()->GetObject()->ActiveSelf());
    EXPECT_TRUE(screen->go_LaunchScreenPanel->ActiveInHierarchy());
    EXPECT_FALSE(Spinning());
    // The landing says whose it is.
    engine::Object* name = screen->go_LaunchScreenPanel->Find("AppName");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->ActiveInHierarchy());
    EXPECT_EQ(name->GetComponent<engine::Text>()->text, "QORV");

    engine::Object* content = screen->contentTransformForCarouselBanners->GetObject();
    ASSERT_EQ(content->ChildCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        engine::Object* banner = content->GetChild(i);
        // Banners lie one page apart, at x = 0, 1536 and 3072 for i = 0, 1 and 2. Swiping moves
        // their parent by the same step, so the two must change together.
        EXPECT_FLOAT_EQ(banner->GetComponent<engine::RectTransform>()->anchoredPosition.x, 1536.0f * static_cast<float>(i));
        auto* image = banner->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->Enabled());
        // Stops the test before the texture is read through a null sprite, and names the banner
        // that failed to load.
        ASSERT_NE(image->sprite, nullptr) << "banner " << i;
        EXPECT_NE(image->sprite->texture, nullptr);
    }
    LaunchScreenPageScroll* pager = screen->launchPageScroll.Get();
    EXPECT_EQ(pager->count, 3);
    EXPECT_EQ(screen->dotsPanelTransform->GetObject()->ChildCount(), 3u);
    // Only guards the three index reads below, so a longer list is accepted; the exact number of
    // dots on show is checked on the panel's children above.
    ASSERT_GE(pager->pageDots.size(), 3u);
    EXPECT_EQ(pager->pageDots[0]->sprite, pager->selectedSprite);
    EXPECT_EQ(pager->pageDots[1]->sprite, pager->unSelectedSprite);
    EXPECT_EQ(pager->pageDots[2]->sprite, pager->unSelectedSprite);
}

// The banners page under the finger (the landing's pager does not page by itself):
// a swipe left shows the next banner and its dot, one at the last stays there.
TEST_F(LaunchScreenTest, ASwipeMovesTheBannersAPageAndItsDotFollows) {
    // Three banners are the fewest that give a first, a middle and a last page, so both a normal
    // step and a swipe against the end can be seen.
    WriteBanners(3);
    LaunchScreen* screen = Landed();
    ASSERT_NE(screen, nullptr);
    LaunchScreenPageScroll* pager = screen->launchPageScroll.Get();
    engine::RectTransform* content = screen->contentTransformForCarouselBanners.Get();
    const std::string carousel = pager->GetObject()->Path();
    test::UiDriver ui(h);
    // Eleven seconds in steps of a tenth, about 110 frames without a touch: a pager that moved on
    // by a timer shorter than that would have left page 0.
    h.Step(11.0, 0.1);
    EXPECT_EQ(pager->currentPage, 0) << "the landing's banner pages only under the finger";
    // The expected page after each swipe left. The third swipe starts on the last page, 2, and has
    // to end there.
    for (int page : {1, 2, 2}) {
        SCOPED_TRACE(page);
        // Forty percent of the screen's width, negative because the finger moves left; taking it
        // from the width keeps the gesture the same at any resolution.
        ASSERT_TRUE(ui.Drag(carousel, {-engine::Screen::width * 0.4f, 0}));
        // Gives the pager a second of frames to glide to its page before the position is read.
        h.Step(1.0, 1.0 / 60);
        EXPECT_EQ(pager->currentPage, page);
        // The content moves against the page number: -1536 for page 1 and -3072 for page 2. The
        // tolerance of 2 allows for a glide that stops just short of its goal.
        EXPECT_NEAR(content->anchoredPosition.x, -1536.0f * static_cast<float>(page), 2.0f);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pager->pageDots[i]->sprite, i == page ? pager->selectedSprite : pager->unSelectedSprite) << i;
    }
    // A single swipe right leads from page 2 to page 1, so the swipe against the end left nothing
    // behind that would first have to be undone.
    ASSERT_TRUE(ui.Drag(carousel, {engine::Screen::width * 0.4f, 0}));
    h.Step(1.0, 1.0 / 60);
    EXPECT_EQ(pager->currentPage, 1);
}

// The page dots are the drawn round ones: clear in their corners, filled in their middle.
TEST_F(LaunchScreenTest, ThePageDotsAreRound) {
    WriteBanners(2);
    LaunchScreen* screen = Landed();
    ASSERT_NE(screen, nullptr);
    LaunchScreenPageScroll* pager = screen->launchPageScroll.Get();
    // Both sprites are checked, since a square one would show only in one of the dot's two states.
    for (const auto& sprite : {pager->selectedSprite, pager->unSelectedSprite}) {
        ASSERT_TRUE(sprite && sprite->texture);
        SCOPED_TRACE(sprite->name);
        const engine::Texture& t = *sprite->texture;
        // With more than two pixels each way, the middle pixel is a different one from the four
        // corners.
        ASSERT_GT(t.width, 2);
        ASSERT_GT(t.height, 2);
        // Pixels lie row by row with four bytes each, alpha last. In a texture 16 wide, the pixel
        // (15, 0) has its alpha at (0 * 16 + 15) * 4 + 3 = 63.
        auto alpha = [&t](int x, int y) { return t.pixels[(static_cast<size_t>(y) * t.width + x) * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), 0);
        EXPECT_EQ(alpha(t.width - 1, 0), 0);
        EXPECT_EQ(alpha(0, t.height - 1), 0);
        EXPECT_EQ(alpha(t.width - 1, t.height - 1), 0);
        // Above 200 and not exactly 255, so a slightly translucent dot still counts as filled.
        EXPECT_GT(alpha(t.width / 2, t.height / 2), 200);
    }
}

// Neither WithTopBar() nor WriteBanners() is called, so the landing has to cope with a missing bar
// and find nothing to page through: no banners, no dots and a count of 0.
TEST_F(LaunchScreenTest, WithoutATopBarOrABannerFolderTheLandingStillShows) {
    LaunchScreen* screen = Landed();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->go_LaunchScreenPanel->ActiveInHierarchy());
    EXPECT_EQ(screen->contentTransformForCarouselBanners->GetObject()->ChildCount(), 0u);
    EXPECT_EQ(screen->dotsPanelTransform->GetObject()->ChildCount(), 0u);
    EXPECT_EQ(screen->launchPageScroll->count, 0);
}

TEST_F(LaunchScreenTest, TheBackKeyOnTheLandingOffersToQuit) {
    LaunchScreen* screen = Landed();
    ASSERT_NE(screen, nullptr);
    AlertViewController* alerts = UIManager::Instance()->alertViewController.get();
    // The queue is empty beforehand, so the one alert found after the key press can only come from
    // it.
    ASSERT_EQ(alerts->GetAlertQueueCount(), 0);
    test::UiDriver(h).PressBack();
    h.Frame();
    ASSERT_EQ(alerts->GetAlertQueueCount(), 1);
    // The title is compared through the same lookup of the key, so the check does not depend on
    // the language in use.
    EXPECT_EQ(alerts->alertQueue.front()->title, LocalizationManager::Instance().GetText("QuitGame"));
    EXPECT_EQ(alerts->alertQueue.front()->alertType, AlertType::Confirmation);
}

// The panels' own resources are not there: the landing's buttons leave it usable.
class LaunchScreenWithoutPanelsTest : public LaunchScreenTest {
protected:
    bool StubPanels() const override { return false; }
};

TEST_F(LaunchScreenWithoutPanelsTest, TheRealPanelsTakeTheLandingsPlaceAndGiveItBack) {
    LaunchScreen* screen = Landed();
    ASSERT_NE(screen, nullptr);
    test::UiDriver ui(h);
    ASSERT_TRUE(ui.Tap(std::string(kLanding) + "/LaunchScreenPanel/ExistingUserButton"));
    // Only the landing's inner panel is switched off. The login panel is a child of the screen
    // object itself, so that object has to stay active for the panel to be seen.
    EXPECT_FALSE(screen->go_LaunchScreenPanel->ActiveInHierarchy());
    ASSERT_NE(Child(screen->GetObject(), "LoginPanel(Clone)"), nullptr);
    ASSERT_TRUE(ui.Tap(std::string(kLanding) + "/LoginPanel(Clone)/CancelButton"));
    Settle(0.1);
    EXPECT_TRUE(screen->go_LaunchScreenPanel->ActiveInHierarchy());
    // While the guest login is out the spinner takes the taps, and a second call makes no second guest.
    loginDelay = 0.5;
    ASSERT_TRUE(ui.Tap(std::string(kLanding) + "/LaunchScreenPanel/NewUserButton"));
    // The tap above has started the login and its answer is half a second away, so the spinner
    // must cover the button by now.
    EXPECT_FALSE(ui.IsTappable(std::string(kLanding) + "/LaunchScreenPanel/NewUserButton"));
    // Calling the action directly goes round the spinner, so it is the method's own check that has
    // to turn the second request down.
    screen->NewUserButtonAction(true);
    ASSERT_TRUE(Await([&] { return guestLogins == 1 && !Spinning(); }));
    // Longer than the login delay of 0.5, so a second login would have been sent and counted by
    // the next line.
    Settle(0.7);
    EXPECT_EQ(Count("POST", "/auth/login"), 1u);
    // The picker is the account area's own and is always there: it took the landing's place.
    EXPECT_FALSE(screen->GetObject()->ActiveSelf());
    // The picker hangs beside the landing, under the same parent. As a child it would vanish with
    // the landing object, which is switched off here.
    EXPECT_NE(Child(screen->GetObject()->Parent(), "SelectionPanel(Clone)"), nullptr);
    EXPECT_TRUE(API::TokenFiles::HasToken());
}

// What the landing opens on the answer of the user-record fetch.
enum class Opens { Landing, LoginPanel, SignUpPanel, Picker };

// One row of the decision table: the session on disk and the user record served for it, with the
// panel that must follow. The name becomes part of the test's name, so it has to be unique and
// made of letters, digits or underscores only.
struct DecisionCase {
    std::string name;
    API::TokenModel token;
    std::optional<platform::Json> record;  // none: the fetch fails
    Opens expected;
};

using account_test::Token;

// Each token and record is one the start-up itself sends to the login scene.
std::vector<DecisionCase> DecisionCases() {
    using J = platform::Json;
    // The rows are built while the tests are being registered, before any SetUp, so nothing here
    // may need a running engine. Neighbouring rows show which field decides: the last two differ
    // in fav_team alone, and without it the picker opens while with "t1" the login does. Likewise,
    // with on_boarding at 0 a logged-in user called "Kai" gets the picker and one without a name
    // gets the login.
    return {
        {"AFailedFetchLeavesTheLanding", Token(false), std::nullopt, Opens::Landing},
        {"ANewUserNotLoggedInGetsThePicker", Token(false), J{{"on_boarding", 0}}, Opens::Picker},
        {"AGuestWhoPlayedIsOfferedTheSignUp", Token(true, "g1", true, true),
         J{{"source", "Guest"}, {"on_boarding", 1}, {"fav_team", "t1"}}, Opens::SignUpPanel},
        {"NoNicknameOpensTheLogin", Token(true, "g1"), J{{"source", "Guest"}, {"on_boarding", 1}}, Opens::LoginPanel},
        {"TourNotStartedButLoggedInGoesDownTheTable", Token(true), J{{"on_boarding", 0}, {"on_boarding_stage", 0}},
         Opens::LoginPanel},
        {"TourNotStartedWithANameButNoTeamGetsThePicker", Token(true),
         J{{"nick_name", "Kai"}, {"on_boarding", 0}, {"on_boarding_stage", 0}}, Opens::Picker},
        {"NoFavouriteTeamGetsThePicker", Token(true), J{{"nick_name", "Kai"}, {"source", "Guest"}, {"on_boarding", 1}},
         Opens::Picker},
        {"OtherwiseTheLogin", Token(true),
         J{{"nick_name", "Kai"}, {"source", "Guest"}, {"on_boarding", 1}, {"fav_team", "t1"}}, Opens::LoginPanel},
    };
}

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StartDecision : public LaunchScreenTest, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(StartDecision, OpensThePanelTheUserNeeds) {
    const DecisionCase& c = GetParam();
    WithTopBar();
    SignIn(c.token);
    if (c.record) ServeUser(*c.record);
    else backend.On("GET", "/users/v2/user", FakeReply::Raw(500, "down", "text/plain"));
    LaunchScreen* screen = Landed();
    ASSERT_NE(screen, nullptr);
    // At least one, as the exact number of fetches is not what is tested; none would mean that the
    // landing decided without asking.
    EXPECT_GE(Count("GET", "/users/v2/user"), 1u);
    EXPECT_FALSE(Spinning());
    // The old session stays: no new guest is made.
    EXPECT_EQ(guestLogins, 0);
    EXPECT_TRUE(API::TokenFiles::HasToken());

    engine::Object* landing = screen->GetObject();
    engine::Object* login = Child(landing, "LoginPanel(Clone)");
    engine::Object* signUp = Child(landing, "SignUpMainPanel(Clone)");
    engine::Object* picker = Child(landing->Parent(), "SelectionPanel(Clone)");
    // Each line checks presence and absence at once, so an extra panel fails the row too. For
    // Opens::Landing all three pointers have to be null.
    EXPECT_EQ(login != nullptr, c.expected == Opens::LoginPanel);
    EXPECT_EQ(signUp != nullptr, c.expected == Opens::SignUpPanel);
    EXPECT_EQ(picker != nullptr, c.expected == Opens::Picker);
    ASSERT_NE(Bar(), nullptr);
    switch (c.expected) {
        case Opens::Landing:
            EXPECT_TRUE(screen->go_LaunchScreenPanel->ActiveInHierarchy());
            break;
        case Opens::LoginPanel:
            // The comparison above only records a failure and goes on, so this assert is what
            // keeps the lines below from using a null panel.
            ASSERT_NE(login, nullptr);
            EXPECT_FALSE(screen->go_LaunchScreenPanel->ActiveSelf());
            EXPECT_TRUE(login->ActiveInHierarchy());
            break;
        case Opens::SignUpPanel:
            ASSERT_NE(signUp, nullptr);
            EXPECT_FALSE(screen->go_LaunchScreenPanel->ActiveSelf());
            EXPECT_FALSE(Bar()->GetObject()->ActiveSelf());
            EXPECT_TRUE(signUp->ActiveInHierarchy());
            break;
        case Opens::Picker: {
            ASSERT_NE(picker, nullptr);
            // For the picker the whole landing object is switched off, not just its inner panel as
            // for the other two.
            EXPECT_FALSE(landing->ActiveSelf());
            EXPECT_TRUE(picker->ActiveInHierarchy());
            EXPECT_TRUE(Bar()->GetObject()->ActiveSelf());
            // The bar is set up for the picker: back on the left and next on the right, with next
            // greyed out and refusing taps when the picker opens.
            EXPECT_FALSE(Bar()->rightButton->interactable);
            EXPECT_EQ(Bar()->rightButtonImage->color, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
            EXPECT_EQ(Bar()->leftButtonImage->sprite, Bar()->backSprite);
            EXPECT_EQ(Bar()->rightButtonImage->sprite, Bar()->nextSprite);
            EXPECT_FALSE(Bar()->go_TextScroll->ActiveSelf());
            // The picker itself was handed the bar.
            auto* panel = picker->GetComponent<SelectionPanel>();
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->topPanel.Get(), Bar());
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, StartDecision, ::testing::ValuesIn(DecisionCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(LaunchScreenTest, TheNewUserButtonStartsAFreshGuestAndWritesBothFiles) {
    // A session that is not logged in, whose record cannot be fetched: the landing stays.
    SignIn(Token(false, "old-guest"));
    backend.On("GET", "/users/v2/user", FakeReply::Raw(500, "down", "text/plain"));
    // Starts at 1 so that the 0 read at the end must have been written by the new session.
    platform::PlayerPrefs::SetInt(GameManager::kOnboardPopUpKey, 1);
    LaunchScreen* screen = Landed();
    ASSERT_NE(screen, nullptr);
    // Switched on by hand after the start-up, so that finding it off later shows the new guest
    // does not inherit it.
    Root()->vipManager->isUserVIPEnabled = true;

    test::UiDriver ui(h);
    ASSERT_TRUE(ui.Tap(std::string(kLanding) + "/LaunchScreenPanel/NewUserButton"));
    ASSERT_TRUE(Await([&] { return guestLogins == 1 && !Spinning(); }));
    Settle(0.2);

    std::vector<test::FakeRequest> logins;
    for (const auto& r : backend.Requests())
        if (r.path == "/auth/login") logins.push_back(r);
    ASSERT_EQ(logins.size(), 1u);
    Json body;
    ASSERT_TRUE(platform::ParseJson(logins[0].body, body));
    EXPECT_EQ(body["loginType"], "guest");
    const std::string guestId = body["guestId"].get<std::string>();
    // Borrows the fake backend's nonce check to test the id's shape: the id with a "1" added has
    // to pass as a nonce.
    EXPECT_TRUE(test::FakeBackend::IsNonce(guestId + "1")) << guestId;  // the UUID form
    EXPECT_NE(guestId, "old-guest");

    auto token = API::TokenFiles::ReadToken();
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(token->token, "guest-token-1");
    EXPECT_TRUE(token->isLoggedIn);
    // The id on disk must be the very one that was sent, or the stored session would belong to a
    // guest the backend does not know.
    EXPECT_EQ(token->guestId, guestId);
    EXPECT_FALSE(token->isSignedUp);
    EXPECT_FALSE(token->isGuestGameSession);
    EXPECT_EQ(token->eSocialNetworkType, ESocialNetworkType::None);
    EXPECT_EQ(token->eLoginType, API::ELoginType::Guest);
    // The link-token file holds the same text.
    AppConfig* config = AppConfig::Instance();
    // Presence is checked first, as two files that both could not be read might also compare as
    // equal.
    ASSERT_TRUE(API::TokenFiles::ReadLinkToken().has_value());
    EXPECT_EQ(FileEncryptor::Read(config->LinkTokenPath()), FileEncryptor::Read(config->TokenPath()));
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(platform::PlayerPrefs::GetInt(GameManager::kOnboardPopUpKey, -1), 0);
    EXPECT_FALSE(Root()->vipManager->isUserVIPEnabled);
    EXPECT_FALSE(screen->GetObject()->ActiveSelf());
    EXPECT_NE(Child(screen->GetObject()->Parent(), "SelectionPanel(Clone)"), nullptr);
}

TEST_F(LaunchScreenTest, AFailedGuestLoginWritesNothingAndStopsTheSpinner) {
    // Replaces the usual login reply before the start-up, so the guest login made below is the one
    // that is refused.
    backend.On("POST", "/auth/login", FakeReply::Status(400, "no"));
    LaunchScreen* screen = Landed();
    ASSERT_NE(screen, nullptr);
    screen->NewUserButtonAction(false);
    ASSERT_TRUE(Await([&] { return Count("POST", "/auth/login") == 1 && !Spinning(); }));
    // Leaves time for a late write, so that the missing files below are not just files that have
    // yet to come.
    Settle(0.2);
    EXPECT_FALSE(API::TokenFiles::HasToken());
    EXPECT_FALSE(API::TokenFiles::ReadLinkToken().has_value());
}

TEST_F(LaunchScreenTest, TheAccountDeactivatedAlertShowsOnceAndOpensTheLogin) {
    // Set before the start-up because the landing looks for the key when it appears; it removes
    // the key as it raises the alert, and so a later visit stays quiet.
    platform::PlayerPrefs::SetInt(LaunchScreen::kAccountDeactivatedKey, 1);
    LaunchScreen* screen = Landed();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(LaunchScreen::kAccountDeactivatedKey));
    AlertViewController* alerts = UIManager::Instance()->alertViewController.get();
    ASSERT_EQ(alerts->GetAlertQueueCount(), 1);
    AlertViewController::Model shown = alerts->alertQueue.front();
    EXPECT_EQ(shown->title, "Alert");
    EXPECT_EQ(shown->description, "Your Account has been successfully deactivated");
    EXPECT_EQ(shown->buttonTitles, std::vector<std::string>{"Ok"});
    EXPECT_EQ(shown->alertType, AlertType::Information);
    EXPECT_EQ(shown->path, "Prefabs/Alerts/AlertView");

    ASSERT_TRUE(shown->buttonTapped);
    // Stands in for the tap on "Ok" by calling the alert's own callback, so the alert's view takes
    // no part in this test.
    shown->buttonTapped(true);
    EXPECT_NE(Child(screen->GetObject(), "LoginPanel(Clone)"), nullptr);
    EXPECT_FALSE(screen->go_LaunchScreenPanel->ActiveSelf());

    // The login scene again, as after a restart: no second alert.
    alerts->ClearAlertQueue();
    // The alert is cleared first so that it cannot be counted again below. The Ref turns false
    // once the first screen is destroyed, which is how the wait tells the old landing from the new
    // one.
    engine::Ref<LaunchScreen> first(screen);
    Root()->sceneController->SwitchScene(SceneType::LoginScene);
    ASSERT_TRUE(Await([&] {
        auto* again = engine::Object::FindObjectOfType<LaunchScreen>(true);
        return !first && again && !Root()->sceneController->IsSwitching();
    }));
    // An alert raised a little after the switch would still be caught by the count below.
    Settle(0.3);
    EXPECT_EQ(alerts->GetAlertQueueCount(), 0);
}

}  // namespace

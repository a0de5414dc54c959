// VIP time: the countdown, the banner and reward-panel timer texts, the status
// check against the backend and the notices shown when VIP time is granted.

#include <memory>
#include <string>

#include "app/startup/StartupFixture.h"
#include "app/screens/SceneHandler.h"
#include "engine/Object.h"
#include "engine/audio/AudioDevice.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "app/vip/VIPManager.h"
#include "app/vip/VIPNotices.h"
#include "app/vip/VIPTimerTexts.h"
#include "support/UiDriver.h"

namespace {

// Starts every test signed in at home and keeps borrowed pointers to the game manager and its VIP
// manager. Tests set or grant time through them, move the clock with h and then read the counters
// and timer texts.
class VIPTime : public StartupTest {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests use root and vip without
    // checking them again.
    void SetUp() override {
        StartupTest::SetUp();
        root = SignedInAtHome();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(root->vipManager);
        vip = root->vipManager.Get();
    }
    // A timer text of type T on a new object; the component is enabled at once.
    template <class T>
    engine::Text* TimerText() {
        engine::Object* o = engine::Object::Create("Timer");
        // The Text goes on before T, so it is already on the object when T is enabled.
        engine::Text* text = o->AddComponent<engine::Text>();
        o->AddComponent<T>();
        return text;
    }
    // Writes the counters directly instead of going through StartVIPTime, so the VIP flag stays as
    // it was. Days come last, as in StartVIPTime.
    void Hold(int h, int m, int s, int d) {
        vip->hours = h;
        vip->minutes = m;
        vip->seconds = s;
        vip->days = d;
    }
    // Puts each parent's name in front until the root is reached, which gives the full path a tap
    // needs. o must not be null.
    static std::string PathOf(engine::Object* o) {
        std::string path = o->Name();
        for (engine::Object* p = o->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
        return path;
    }

    GameManager* root = nullptr;
    VIPManager* vip = nullptr;
};

// From 730 days on the text gives whole years, rounded down: 800 / 365 is 2.19 and reads 2 Y.
// Below that, any days left hide the clock, so 1 day 23:59:59 reads 1 D. The clock appears at 0
// days, and minutes over 59 are shown uncarried.
TEST_F(VIPTime, TheBannerShowsYearsDaysOrAClockAsSoonAsItIsEnabled) {
    struct Case {
        int h, m, s, d;
        const char* shown;
    } cases[] = {
        {0, 0, 0, 800, "2 Y"},  {3, 2, 1, 730, "2 Y"},   {0, 0, 0, 1095, "3 Y"}, {0, 0, 0, 729, "729 D"},
        {23, 59, 59, 1, "1 D"}, {5, 0, 0, 0, "05:00:00"}, {1, 75, 0, 0, "01:75:00"}, {0, 0, 0, 0, "00:00:00"},
    };
    for (const Case& c : cases) {
        Hold(c.h, c.m, c.s, c.d);
        // No frame runs before the comparison, so the text must have been written on enabling and
        // not by a tick.
        EXPECT_EQ(TimerText<VIPBannerTimerView>()->text, c.shown) << c.h << ":" << c.m << ":" << c.s << " " << c.d << "d";
    }
}

TEST_F(VIPTime, BothTimerTextsFollowTheTicksWhileEnabled) {
    engine::Text* banner = TimerText<VIPBannerTimerView>();
    engine::Object* caption = engine::Object::Create("Caption");
    engine::Object* bottomTimer = engine::Object::Create("BottomTimer");
    engine::Text* bottom = bottomTimer->AddComponent<engine::Text>();
    // Switched off while the component goes on, so that caption is set before the component is
    // first enabled.
    bottomTimer->SetActive(false);
    bottomTimer->AddComponent<RewardBottomVIPTimer>()->caption = caption;
    bottomTimer->SetActive(true);
    EXPECT_EQ(banner->text, "00:00:00");
    EXPECT_EQ(bottom->text, "");  // nothing until the next tick, and no caption over nothing
    EXPECT_FALSE(caption->ActiveSelf());
    // The tick in the first frame borrows from the single day and leaves 23:59:59, which moves the
    // banner from days to the clock.
    vip->StartVIPTime(0, 0, 0, 1, false);
    h.Frame();
    EXPECT_EQ(banner->text, "23:59:59");
    EXPECT_EQ(bottom->text, "23:59:59");
    EXPECT_TRUE(caption->ActiveSelf()) << "the time shown says what it counts";
    h.Step(1.05);
    EXPECT_EQ(bottom->text, "23:59:58");

    // A disabled text keeps what it showed; enabled again, the banner catches up at once.
    banner->GetObject()->SetActive(false);
    bottom->GetObject()->SetActive(false);
    // Two ticks pass while both texts are off: the counters go on from 23:59:58 to 23:59:56.
    h.Step(2.05);
    EXPECT_EQ(bottom->text, "23:59:58");
    banner->GetObject()->SetActive(true);
    EXPECT_EQ(banner->text, "23:59:56");
}

TEST_F(VIPTime, AddedTimeCountsDownWithoutCarryAndEndsOnce) {
    int ended = 0;
    vip->buttonVIPUpdate = [&] { ++ended; };
    engine::Text* bottom = TimerText<RewardBottomVIPTimer>();
    vip->StartVIPTime(1, 30, 0, 0, false);
    // With true as the last argument the amounts are added unit by unit: 30 + 45 leaves 75 minutes
    // beside 1 hour, not 2:15.
    vip->StartVIPTime(0, 45, 0, 0, true);
    EXPECT_EQ(vip->hours, 1);
    EXPECT_EQ(vip->minutes, 75);
    // 2 h 15 min in all, counted in seconds from the first tick on.
    h.Step(2 * 3600 + 15 * 60 - 0.5, 0.25);
    // The first tick comes with the first frame, so after 8099.5 s the 8100th has already brought
    // the counters to zero. The flag and the callback follow within the next second.
    EXPECT_TRUE(vip->isUserVIPEnabled);
    EXPECT_EQ(bottom->text, "00:00:00");
    EXPECT_EQ(ended, 0);
    h.Step(1.0, 0.25);
    EXPECT_FALSE(vip->isUserVIPEnabled);
    EXPECT_EQ(bottom->text, "00:00:00");
    EXPECT_EQ(ended, 1);
    h.Step(3.0, 0.25);
    EXPECT_EQ(ended, 1);
}

TEST_F(VIPTime, CountersNeverGoBelowZero) {
    vip->StartVIPTime(0, 10, 0, 0, false);
    // A negative amount leaves its counter at 0, and with no time left the VIP flag is off too.
    vip->StartVIPTime(-3, -20, -5, -1, false);
    EXPECT_EQ(vip->hours, 0);
    EXPECT_EQ(vip->minutes, 0);
    EXPECT_EQ(vip->seconds, 0);
    EXPECT_EQ(vip->days, 0);
    EXPECT_FALSE(vip->isUserVIPEnabled);
}

TEST_F(VIPTime, TheStatusReplyReplacesTheCounters) {
    // Also the reply's timestamp, from which the time left is counted: an exp_at 183845 s later
    // splits into 2 d 3 h 4 min 5 s.
    constexpr int kNow = 1700000000;
    struct Case {
        const char* name;
        Json data;
        bool vipOn;
        int d, h, m, s;  // right after the check, before the first tick
    } cases[] = {
        {"running", Json::array({{{"exp_at", kNow + 2 * 86400 + 3 * 3600 + 4 * 60 + 5}}}), true, 2, 3, 4, 5},
        {"no record", Json::array(), false, 0, 0, 0, 0},
        {"expired", Json::array({{{"exp_at", kNow - 10}}}), false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // No case expects 7 days, so days leaving 7 tells the wait below that the reply has been
        // applied.
        Hold(7, 7, 7, 7);
        FakeReply reply = FakeReply::Ok(c.data);
        reply.timestamp = kNow;
        backend.On("GET", "/inventory/user_role", reply);
        vip->CheckUserVIP();
        ASSERT_TRUE(Await([&] { return vip->days != 7; })) << c.name;
        EXPECT_EQ(vip->isUserVIPEnabled, c.vipOn) << c.name;
        EXPECT_EQ(vip->days, c.d) << c.name;
        EXPECT_EQ(vip->hours, c.h) << c.name;
        EXPECT_EQ(vip->minutes, c.m) << c.name;
        // Ticks may run during the wait, so up to two seconds less are accepted: 3 to 5 in the
        // running case.
        EXPECT_LE(vip->seconds, c.s) << c.name;
        EXPECT_GE(vip->seconds, c.s - 2) << c.name;
    }
    // With VIP off, a purchase's time starts from zero.
    root->EnableVIP(90);
    EXPECT_EQ(vip->minutes, 1);
    EXPECT_EQ(vip->seconds, 30);
    EXPECT_EQ(vip->days, 0);
}

TEST_F(VIPTime, LoggingOutEndsTheRunningTimeSoTheNextUserStartsFromZero) {
    engine::Text* bottom = TimerText<RewardBottomVIPTimer>();
    // Kept through the logout's scene change, so a late tick would still show.
    engine::DontDestroyOnLoad(bottom->GetObject());
    vip->StartVIPTime(0, 0, 0, 1, false);
    h.Step(1.05);
    ASSERT_EQ(bottom->text, "23:59:58");
    root->Logout();
    EXPECT_FALSE(vip->isUserVIPEnabled);
    EXPECT_EQ(vip->days + vip->hours + vip->minutes + vip->seconds, 0);
    h.Step(2.05);
    EXPECT_EQ(bottom->text, "23:59:58");  // no tick after the logout

    // The next user's purchase of 90 s is all the VIP time there is.
    root->EnableVIP(90);
    // Time left over from the first user would show up here as 23 hours and more.
    EXPECT_EQ(vip->days, 0);
    EXPECT_EQ(vip->hours, 0);
    EXPECT_EQ(vip->minutes, 1);
    EXPECT_EQ(vip->seconds, 30);
}

TEST_F(VIPTime, AFailedStatusCheckChangesNothing) {
    vip->StartVIPTime(2, 0, 0, 0, false);
    backend.On("GET", "/inventory/user_role", FakeReply::Status(500, "busy"));
    vip->CheckUserVIP();
    ASSERT_TRUE(Await([&] { return backend.CountTo("GET", "/inventory/user_role") > 0; }));
    // The count above proves that the request arrived, not that its answer was handled; this
    // leaves time for the 500 to reach the manager.
    Settle(0.3);
    EXPECT_TRUE(vip->isUserVIPEnabled);
    // The first tick turns 2:00:00 into 1:59:59, so hours and minutes add up to 60.
    EXPECT_EQ(vip->hours + vip->minutes, 1 + 59);
}

TEST_F(VIPTime, GrantedVIPShowsThePopUpWithItsTimeUntilClosed) {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    ASSERT_TRUE(handler && handler->topCanvas);
    root->EnableVIP(3 * 3600);
    h.Frame();
    VIPPopUp* popup = engine::Object::FindObjectOfType<VIPPopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetObject()->Parent(), handler->topCanvas.Get());
    engine::Object* timer = popup->GetObject()->Find("Panel/Timer");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetComponent<engine::Text>()->text, "02:59:59");
    // The Ref turns empty once the popup is destroyed, which the plain pointer could not show.
    engine::Ref<VIPPopUp> ref(popup);
    ASSERT_TRUE(test::UiDriver(h).Tap(PathOf(popup->GetObject()) + "/Panel/CloseButton"));
    h.Frame();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(vip->isUserVIPEnabled);
}

TEST_F(VIPTime, TheVIPNoticeClosesWithATapSoundEitherWay) {
    auto audio = std::make_shared<engine::RecordingAudioDevice>();
    engine::AudioDevice::Set(audio);
    for (bool store : {false, true}) {
        engine::Object* o = engine::Object::Create("VipAlertView");
        auto* notice = o->AddComponent<VipAlertView>();
        engine::Ref<VipAlertView> ref(notice);
        // Both passes share one device, so the count is taken before each close and must rise by
        // exactly one.
        const int played = audio->PlayCount("button_tap");
        if (store) notice->OnStoreButtonAction();
        else notice->OnTapAction();
        h.Frame();
        EXPECT_FALSE(ref) << store;
        EXPECT_EQ(audio->PlayCount("button_tap"), played + 1) << store;
    }
}

}  // namespace

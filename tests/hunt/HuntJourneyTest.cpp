// The card hunt as the demo user sees it against the local backend, the
// desktop's location sandbox standing in for the phone's.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "app/localization/LocalizationManager.h"
#include "app/screens/SideMenuPanel.h"
#include "app/screens/TopPanel.h"
#include "app/util/Timer.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Input.h"
#include "engine/physics/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hunt/CardHunterController.h"
#include "hunt/CardHunterUiManager.h"
#include "hunt/Maps.h"
#include "hunt/TouchOrbit.h"
#include "model/AppConfig.h"
#include "platform/PlayerPrefs.h"
#include "platform/services/DesktopDevice.h"
#include "platform/services/Services.h"
#include "store/StorePackScrollView.h"
#include "support/DemoJourney.h"
#include "HuntJourney.h"
#include "support/UiDriver.h"

namespace {

using CardHunter::Maps;
using platform::DesktopDevice;

class HuntJourneyTest : public hunttest::HuntJourney {};

// Two seconds in, the map with one map view; the free-cover countdown was asked
// for first, then the counts; the picture's address is the static map's own.
TEST_F(HuntJourneyTest, TheHuntOpensOnTheMapWithOneViewAndTheCovers) {
    ASSERT_TRUE(OpenHunt()) << BackendLog("/hunt");
    EXPECT_EQ(Ui()->currentstate, CardHunterState::Map);
    EXPECT_EQ(MapViews().size(), 1u);
    const std::string log = BackendLog("/hunt/");
    const size_t store = log.find("GET /hunt/store"), counts = log.find("GET /hunt/consumables");
    ASSERT_NE(store, std::string::npos) << log;
    ASSERT_NE(counts, std::string::npos) << log;
    EXPECT_LT(store, counts) << log;
    EXPECT_EQ(Map()->requestedUrl,
              AppConfig::Instance()->staticMapUrl + "center=48.137154,11.576124&zoom=15&scale=2&size=1280x1280&key=" +
                      AppConfig::Instance()->staticMapKey + "&" + Map()->mapstyle);
    EXPECT_EQ(Requests("/maps/staticmap"), 1u);
    EXPECT_EQ(Requests("/hunt/venues/"), 1u);
    // The venues open now within 5 km: the fountain is open all day.
    bool fountain = false;
    for (const CardHunterPoints& v : Map()->venues) fountain = fountain || (v.id == "hv_fountain" && v.obj);
    EXPECT_TRUE(fountain);
    ASSERT_TRUE(Await([] { return Ui()->baseCoversText->text == "3"; }));
    EXPECT_EQ(Ui()->insertCoversText->text, "1");
    EXPECT_NE(LeftIcon().find("home"), std::string::npos) << LeftIcon();
    EXPECT_EQ(platform::Services::ScreenSleepTimeout().Get(), platform::ScreenSleep::NeverSleep);
    Settle(1);
    Shot("hunt_map");
}

// The captured cards and back: still one map view, the Back icon while away, Home again on the map.
TEST_F(HuntJourneyTest, CapturedCardsAndBackKeepOneMapView) {
    ASSERT_TRUE(OpenHunt());
    Ui()->CardCollection();
    ASSERT_TRUE(Await([&] { return Requests("/cards") + Requests("/users") > 0 || Ui()->stateviews.size() == 1; }));
    EXPECT_EQ(Ui()->currentstate, CardHunterState::CardCollection);
    const std::string away = LeftIcon();
    // The music fades out away from the map and back in on it.
    engine::AudioSource* music = Ui()->source.Get();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->clip) << "the hunt's loop";
    music->volume = 1;
    h.Step(0.5);
    EXPECT_NEAR(music->volume, 0.5f, 0.05f);
    Ui()->BackEvent();
    EXPECT_EQ(Ui()->currentstate, CardHunterState::Map);
    EXPECT_TRUE(Ui()->stateviews.empty());
    h.Step(0.25);
    EXPECT_NEAR(music->volume, 0.75f, 0.05f);
    EXPECT_EQ(MapViews().size(), 1u);
    EXPECT_NE(away.find("back"), std::string::npos) << away;
    EXPECT_NE(LeftIcon().find("home"), std::string::npos) << LeftIcon();
}

struct WaitCase {
    const char* name;
    double delay;
    platform::LocationServiceStatus outcome;
    bool alert;
};

class LocationWaits : public HuntJourneyTest, public ::testing::WithParamInterface<WaitCase> {};

// Up to eight one-second waits: still starting at the check at 7 s means the alert at 8 s.
TEST_P(LocationWaits, DecideBetweenTheMapAndTheAlert) {
    platform::Services::Sandbox().location.SetInitializationDelay(GetParam().delay);
    platform::Services::Sandbox().location.SetOutcome(GetParam().outcome);
    ASSERT_TRUE(StartHome());
    ASSERT_TRUE(OpenScene(SceneType::CardHunterScene, [] { return Map() != nullptr; }));
    ASSERT_TRUE(Await([] { return ShownAlert() != nullptr || Map()->pictureRequests > 0; }, 30));
    EXPECT_EQ(ShownAlert() != nullptr, GetParam().alert);
    EXPECT_EQ(Map()->pictureRequests > 0, !GetParam().alert);
}

INSTANTIATE_TEST_SUITE_P(Table, LocationWaits,
                         ::testing::Values(WaitCase{"ReadyAtSevenSeconds", 6.5, platform::LocationServiceStatus::Running, false},
                                           WaitCase{"StillStartingAtSevenSeconds", 7.5, platform::LocationServiceStatus::Running, true},
                                           WaitCase{"Failed", 0.5, platform::LocationServiceStatus::Failed, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walking 1.2 km: one new picture around the new position and one new venue list.
TEST_F(HuntJourneyTest, WalkingPastAKilometreLoadsOneNewPictureAndVenueList) {
    ASSERT_TRUE(OpenHunt());
    const float firstLat = Map()->lat;
    platform::Services::Sandbox().location.MoveMetres(1200, 0);
    ASSERT_TRUE(Await([] { return Map()->pictureRequests == 2 && Map()->maploaded; }));
    Settle(1);
    EXPECT_EQ(Map()->pictureRequests, 2);
    EXPECT_EQ(Requests("/maps/staticmap"), 2u);
    EXPECT_EQ(Requests("/hunt/venues/"), 2u);
    EXPECT_NEAR((Map()->lat - firstLat) * 111320, 1200, 5);
    EXPECT_NEAR(Map()->player->localPosition.y, 0, 0.01f) << "the marker is at the new centre";
}

// The camera falls in behind the walking player once 10 s passed without a touch.
TEST_F(HuntJourneyTest, TheCameraFollowsTheWalkingPlayerAfterTenIdleSeconds) {
    ASSERT_TRUE(OpenHunt());
    TouchOrbit* orbit = Map()->orbit.Get();
    ASSERT_NE(orbit, nullptr);
    EXPECT_TRUE(orbit->IsEnabledSelf());
    orbit->playerDirectionTime = 10;
    Screen()->IsPlayerMoving = true;
    h.Step(5);
    EXPECT_GT(orbit->playerDirectionTime, 0);
    EXPECT_LT(std::fabs(orbit->GetObject()->GetComponent<engine::Transform>()->Position().y - TouchOrbit::kFollowHeight), 100.0f);
    h.Step(8);
    // It closes in until within 3 units of its place at height 25 behind the player.
    EXPECT_NEAR(orbit->GetObject()->GetComponent<engine::Transform>()->Position().y, TouchOrbit::kFollowHeight, 3.0f);
}

// Counters: none left is red on white, some the covers colour on black.
TEST_F(HuntJourneyTest, TheCountersShowWhetherCoversAreLeft) {
    ASSERT_TRUE(OpenHunt());
    const struct {
        int value;
        engine::Color bg, ink;
    } cases[] = {{0, {1, 0, 0, 1}, engine::Color::White()},
                 {-1, {1, 0, 0, 1}, engine::Color::White()},
                 {1, Screen()->hasCoversBGColor, engine::Color::Black()}};
    for (const auto& c : cases) {
        Screen()->SetBaseCovers(c.value);
        Screen()->SetInsertCovers(c.value);
        EXPECT_EQ(Ui()->baseCoversText->text, std::to_string(c.value));
        EXPECT_EQ(Ui()->baseCoverBG->color, c.bg) << c.value;
        EXPECT_EQ(Ui()->baseCoversText->color, c.ink) << c.value;
        EXPECT_EQ(Ui()->insertCoverBG->color, c.bg) << c.value;
    }
}

// The claim: granted covers added, the pop-up blocks touches until its button,
// the countdown restarts; an early claim brings the button back; leaving the
// scene leaves no countdown behind.
TEST_F(HuntJourneyTest, ClaimingFreeCoversAndLeavingTheHunt) {
    ASSERT_TRUE(OpenHunt());
    ASSERT_TRUE(Await([] { return Ui()->claimObject->ActiveSelf() && Ui()->baseCoversText->text == "3"; }));
    EXPECT_FALSE(Ui()->timerObject->ActiveSelf());
    ASSERT_TRUE(TapObject(Ui()->claimObject.Get()));
    ASSERT_TRUE(Await([] { return Screen()->baseCovers() == 5 && Named(CardHunterUiManager::kCountdownName) == 1; }));
    EXPECT_EQ(Screen()->insertCovers(), 2);
    EXPECT_TRUE(Screen()->canBlockTouches) << "the pop-up holds the touches";
    EXPECT_TRUE(Ui()->timerObject->ActiveSelf());
    EXPECT_FALSE(Ui()->claimObject->ActiveSelf());
    // Four hours to the next claim, counting down as hours, minutes and seconds.
    // A second of game time is many painted frames of the map: slow under the sanitizers.
    EXPECT_TRUE(Await([] { return Ui()->CountDownTimerText->text.rfind("03:59:", 0) == 0; }, 30))
            << Ui()->CountDownTimerText->text;
    Shot("hunt_claimed");
    engine::Object* ok = engine::Object::FindObjectByName("OkButton");
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(TapObject(ok));
    ASSERT_TRUE(Await([] { return !Screen()->canBlockTouches; }));

    // An early claim is refused: the button comes back and the counts stay.
    Ui()->CardCaptureTimer(0);
    Ui()->OnCollectReward();
    ASSERT_TRUE(Await([] { return Ui()->claimObject->ActiveSelf(); }));
    Settle(0.5);
    EXPECT_EQ(Screen()->baseCovers(), 5);
    if (ShownAlert()) ShownAlert()->GetObject()->SetActive(false);

    ASSERT_TRUE(OpenScene(SceneType::HomeScene));
    Settle(0.5);
    EXPECT_EQ(Named(CardHunterUiManager::kCountdownName), 0u);
    EXPECT_TRUE(MapViews().empty());
    EXPECT_EQ(platform::Services::ScreenSleepTimeout().Get(), platform::ScreenSleep::SystemSetting);
}

// The way back from the capture view reports whether the user tried; from the
// map it opens the side menu.
TEST_F(HuntJourneyTest, BackFromTheCaptureViewReportsTheTry) {
    ASSERT_TRUE(OpenHunt());
    Ui()->Setstate(CardHunterState::ArView);
    Ui()->BackEvent();
    EXPECT_EQ(Ui()->currentstate, CardHunterState::Map);
    Ui()->Setstate(CardHunterState::ArView);
    Screen()->cardCaptureTried = true;
    Ui()->captureAttempts = 2;
    Ui()->BackEvent();
    const auto events = Events("CardHunt");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].dump(), R"({"Status":"No Try"})");
    EXPECT_EQ(events[1].dump(), R"({"Status":"Fail","Attempts":2})");
    EXPECT_EQ(MapViews().size(), 1u);
}

// A toast stays through a tap at 2 s and goes with one at 4 s; a single toast
// is 370..1500 high, a tips toast its text plus 119; the tips come back after
// more than six days, and an unreadable date counts as none.
TEST_F(HuntJourneyTest, ToastsHoldTheTouchesForThreeSeconds) {
    ASSERT_TRUE(OpenHunt());
    Ui()->ShowToastMessage("Short", "", "");
    EXPECT_TRUE(Screen()->canBlockTouches);
    h.Step(2);
    EXPECT_FLOAT_EQ(Toast()->sizeDelta.y, CardHunterUiManager::kMinToastHeight);
    test::UiDriver(h).TapAt({100, 100});
    h.Step(0.1);
    EXPECT_TRUE(Screen()->canBlockTouches) << "a tap at 2 s leaves it open";
    h.Step(2);
    test::UiDriver(h).TapAt({100, 100});
    h.Step(0.5);
    EXPECT_FALSE(Screen()->canBlockTouches) << "a tap at 4 s closes it";
    EXPECT_NEAR(Toast()->anchoredPosition.y, CardHunterUiManager::kToastHiddenY, 1);

    std::string longText;
    for (int i = 0; i < 400; ++i) longText += "a long toast line\n";
    Ui()->ShowToastMessage(longText, "", "");
    h.Step(0.1);
    EXPECT_FLOAT_EQ(Toast()->sizeDelta.y, CardHunterUiManager::kMaxToastHeight);

    platform::PlayerPrefs::DeleteKey("CardHunterTutorial");
    const struct {
        const char* stored;
        bool tips;
    } cases[] = {{nullptr, true}, {"not a date", true}, {"days:3", false}, {"days:8", true}};
    for (const auto& c : cases) {
        Ui()->CloseToastMessage(true);
        Toast()->sizeDelta.y = 0;
        Ui()->isShown = true;
        if (!c.stored) platform::PlayerPrefs::DeleteKey("infotoast");
        else if (std::string(c.stored).rfind("days:", 0) == 0) {
            const std::time_t then = std::time(nullptr) - std::stoi(std::string(c.stored).substr(5)) * 86400;
            std::tm local{};
            localtime_r(&then, &local);
            char text[32];
            std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
            platform::PlayerPrefs::SetString("infotoast", text);
        } else
            platform::PlayerPrefs::SetString("infotoast", c.stored);
        Ui()->MoveToastMessage();
        h.Step(0.1);
        EXPECT_EQ(!Ui()->isShown, c.tips) << (c.stored ? c.stored : "none");
        if (c.tips) {
            engine::Text* text = Toast()->GetObject()->Find("Text")->GetComponent<engine::Text>();
            EXPECT_FLOAT_EQ(Toast()->sizeDelta.y, text->PreferredHeight() + CardHunterUiManager::kTipsToastExtra);
        }
        EXPECT_EQ(platform::PlayerPrefs::GetString("infotoast").size(), 19u) << "rewritten as ISO 8601";
    }
    // The tap after a tips toast marks the tutorial done.
    h.Step(3.5);
    test::UiDriver(h).TapAt({100, 100});
    h.Step(0.1);
    EXPECT_EQ(platform::PlayerPrefs::GetString("CardHunterTutorial"), "true");
}

// The sleeve counter's plus opens the covers store for sleeves only; closing it
// reloads the counts and lets the map take touches again.
TEST_F(HuntJourneyTest, TheSleevesButtonOpensTheStoreForSleeves) {
    ASSERT_TRUE(OpenHunt());
    ASSERT_TRUE(Await([] { return Ui()->baseCoversText->text == "3"; }));
    const size_t counts = Requests("/hunt/consumables");
    ASSERT_TRUE(TapObject(Ui()->baseCoverBG->GetObject()->Find("Plus")));
    EXPECT_TRUE(Ui()->isStoreOpen);
    StorePackScrollView* store = nullptr;
    ASSERT_TRUE(Await([&] {
        store = Live<StorePackScrollView>();
        return store && !store->items.empty();
    }));
    for (const PackDetail& item : store->items) EXPECT_GT(item.b_cvrs, 0) << item.nm;
    Shot("hunt_store");
    store->OnCloseButtonAction();
    ASSERT_TRUE(Await([&] { return Requests("/hunt/consumables") > counts; }));
    h.Step(1.2);
    EXPECT_FALSE(Ui()->isStoreOpen);
}

// The side menu lists the card hunt; its row opens the hunt, whose map's back
// button opens the menu again.
TEST_F(HuntJourneyTest, TheSideMenuOpensTheHunt) {
    ASSERT_TRUE(StartHome());
    TopPanel* bar = TopPanel::Registered();
    ASSERT_NE(bar, nullptr);
    bar->HomeButtonAnimation();
    ModuleCell* row = nullptr;
    ASSERT_TRUE(Await([&] {
        row = Live<ModuleCell>([](const ModuleCell& c) { return c.model.mod_id == 14; });
        return row != nullptr && bar->isSideMenuShowing;
    })) << "the menu lists the hunt";
    EXPECT_EQ(row->title->text, "CARD HUNTER");
    Settle(0.6);
    row->TapAction();
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::CardHunterScene) && Ui() && Map() && Map()->maploaded; }));
    Settle(0.6);
    Ui()->BackEvent();
    EXPECT_TRUE(Await([&] { return TopPanel::Registered() && TopPanel::Registered()->isSideMenuShowing; }, 5));
}

// The first visit opens the tutorial and holds the touches; its close button
// brings the tips toast.
TEST_F(HuntJourneyTest, TheFirstVisitShowsTheTutorialThenTheTips) {
    platform::PlayerPrefs::DeleteKey("CardHunterTutorial");
    platform::PlayerPrefs::DeleteKey("infotoast");
    ASSERT_TRUE(OpenHunt());
    ASSERT_TRUE(Screen()->tutorialObject);
    EXPECT_TRUE(Screen()->canBlockTouches);
    Shot("hunt_tutorial");
    engine::Object* close = Screen()->tutorialObject->Find("Page/Close");
    ASSERT_TRUE(TapObject(close));
    ASSERT_TRUE(Await([] { return !Screen()->tutorialObject && !Ui()->isShown; }));
    EXPECT_EQ(Events("CardHunterSwipeTips").size(), 1u);
    EXPECT_TRUE(Screen()->canBlockTouches) << "the tips toast holds them now";
    Settle(0.5);
    Shot("hunt_tips");
}

// While the app is paused the marker stays and no new picture is asked for.
TEST_F(HuntJourneyTest, APausedAppNeitherMovesTheMarkerNorReloads) {
    ASSERT_TRUE(OpenHunt());
    Settle(0.5);
    const engine::Vector3 before = Map()->player->localPosition;
    Map()->OnApplicationPause(true);
    platform::Services::Sandbox().location.MoveMetres(1200, 0);
    Settle(1);
    EXPECT_EQ(Map()->player->localPosition.y, before.y);
    EXPECT_EQ(Map()->pictureRequests, 1);
    Map()->OnApplicationPause(false);
    EXPECT_TRUE(Await([] { return Map()->pictureRequests == 2; }));
}

// The desktop's phone: running north with Shift+W moves the marker over the
// map, and once it moved far enough the camera falls in behind it.
TEST_F(HuntJourneyTest, WalkingWithTheDesktopKeysMovesTheMarkerAndTheCameraFollows) {
    std::string error;
    ASSERT_TRUE(StartHome([&](engine::Engine& eng) {
        ASSERT_TRUE(platform::DesktopDevice::Install(eng, platform::DesktopDevice::Options{}, error)) << error;
    }));
    ASSERT_TRUE(OpenScene(SceneType::CardHunterScene, [] { return Ui() && Map() && Map()->maploaded; }));
    Settle(0.5);
    const float startY = Map()->player->localPosition.y;
    engine::Input::InjectKey(engine::KeyCode::LeftShift, true);
    engine::Input::InjectKey(engine::KeyCode::W, true);
    h.Step(70, 0.1);  // 686 m north at 9.8 m/s
    engine::Input::InjectKey(engine::KeyCode::W, false);
    engine::Input::InjectKey(engine::KeyCode::LeftShift, false);
    h.Step(3, 0.1);
    EXPECT_NEAR((Map()->player->localPosition.y - startY) * 1910.925f, 686, 15);
    EXPECT_EQ(Map()->pictureRequests, 1) << "still within 1 km of the centre";
    EXPECT_TRUE(Screen()->IsPlayerMoving);
    const engine::Vector3 camera = Map()->orbit->GetObject()->GetComponent<engine::Transform>()->Position();
    EXPECT_NEAR(camera.y, TouchOrbit::kFollowHeight, 3.0f) << "following at height 25";
    Shot("hunt_walked");
}

// The menu button opens the menu over the claim area and closes it again; while
// an overlay holds the touches it does nothing.
TEST_F(HuntJourneyTest, TheMenuOpensAndClosesUnlessTouchesAreHeld) {
    ASSERT_TRUE(OpenHunt());
    engine::Object* button = engine::Object::FindObjectByName("MenuButton");
    ASSERT_TRUE(TapObject(button));
    h.Step(1);
    EXPECT_FALSE(Ui()->canShowMenu);
    EXPECT_FALSE(Ui()->rewardpanel->ActiveSelf());
    EXPECT_FALSE(Ui()->secondLine->ActiveSelf());
    for (const auto& element : Ui()->menuElements)
        EXPECT_NEAR(element->GetComponent<engine::RectTransform>()->localScale.x, 1, 1e-3);
    Shot("hunt_menu");
    ASSERT_TRUE(TapObject(button));
    h.Step(1);
    EXPECT_TRUE(Ui()->canShowMenu);
    EXPECT_TRUE(Ui()->rewardpanel->ActiveSelf());
    EXPECT_NEAR(Ui()->backGround->GetComponent<engine::RectTransform>()->localScale.x, 0, 1e-3);
    Screen()->canBlockTouches = true;
    Ui()->SetMenuView();
    EXPECT_TRUE(Ui()->canShowMenu) << "held touches keep it shut";
}

// Not enough covers: the alert names the kind; Cancel lets the next venue tap
// through, Ok opens the store for that kind.
TEST_F(HuntJourneyTest, NotEnoughCoversOffersTheStoreForThatKind) {
    ASSERT_TRUE(OpenHunt());
    Screen()->venueLoading = true;
    Ui()->CreateCoversPopupalert(CoverType::baseCover);
    ASSERT_TRUE(Await([] { return ShownAlert() != nullptr; }));
    EXPECT_EQ(ShownAlert()->Model()->title, LocalizationManager::Instance().GetText("Notenoughcovers"));
    EXPECT_EQ(ShownAlert()->Model()->description, LocalizationManager::Instance().GetText("NoSleevesAvailable"));
    ShownAlert()->LeftButtonAction();
    ASSERT_TRUE(Await([] { return !Screen()->venueLoading; }));
    EXPECT_FALSE(Ui()->isStoreOpen);

    Ui()->CreateCoversPopupalert(CoverType::insertCover);
    ASSERT_TRUE(Await([] { return ShownAlert() != nullptr; }));
    EXPECT_EQ(ShownAlert()->Model()->description, LocalizationManager::Instance().GetText("NoHardCoversAvailable"));
    ShownAlert()->RightButtonAction();
    ASSERT_TRUE(Await([] { return Ui()->isStoreOpen; }));
    EXPECT_TRUE(Await([] { return Live<StorePackScrollView>() != nullptr; }));
}

}  // namespace

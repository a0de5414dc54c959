// Venues on the map, the lock and the capture view on the local backend: a tap
// flies to a venue, a near one locks its card, the camera view aims and
// captures it for covers counted on the backend.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HuntJourney.h"
#include "app/alerts/AlertView.h"
#include "app/util/Timer.h"
#include "cards/CardViewPanel.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hunt/ARViewController.h"
#include "hunt/CaptureController.h"
#include "hunt/CaptureDevices.h"
#include "hunt/HuntPrefabs.h"
#include "hunt/TouchOrbit.h"
#include "net/APIHandler.h"
#include "store/StoreCellKit.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

namespace {

using engine::Object;
using engine::Transform;
using hunttest::HuntJourney;
using platform::DesktopDevice;
using test::DemoBackend;

// ---- the rule's figures on their own ----

// 1500 units from the camera to the card and to the aiming point: 800 units
// between them is a 31° turn, 650 a 25° one.
TEST(HuntCaptureRule, TheAimHitsWithinFifteenDegreesAndEightHundredUnits) {
    const struct {
        float yaw, distance;
        bool hits;
    } cases[] = {{14, 700, true}, {15, 700, false}, {14, 801, false}, {-14, 800, true}, {350, 700, true}, {345, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CaptureController::Hits(c.yaw, c.distance, 0.5f), c.hits) << c.yaw << "° at " << c.distance;
    EXPECT_NEAR(ARViewController::CaptureTime(350), 10.0f / 30, 1e-5) << "350° is 10° the other way";
    auto apart = [](float degrees) { return 2 * ARViewController::kCardDistance * std::sin(degrees * 3.14159265f / 360); };
    EXPECT_NEAR(apart(30.9f), CaptureController::kCaptureDistance, 2);
    EXPECT_NEAR(apart(25.0f), CaptureController::kArrowsFrom, 2);
    EXPECT_TRUE(CaptureController::IsTap({100, 100}, {140, 100}));
    EXPECT_FALSE(CaptureController::IsTap({100, 100}, {141, 100}));
    EXPECT_FLOAT_EQ(GyroRotate::SettleFactor(200), 0.2f);
    EXPECT_FLOAT_EQ(GyroRotate::SettleFactor(5000), 1.0f) << "the settling never overshoots";
}

TEST(HuntVenueRule, CountdownsNeverRunBelowZeroAndNearIsAtLeastAHundredMetres) {
    EXPECT_FLOAT_EQ(CardHunter::Maps::SecondsLeft((10'000 + 600) * 1000LL, 10'000), 600);
    EXPECT_FLOAT_EQ(CardHunter::Maps::SecondsLeft((10'000 - 30) * 1000LL, 10'000), 0) << "an ended venue leaves at once";
    EXPECT_FLOAT_EQ(CardHunter::Maps::NearDistance(30), 100);
    EXPECT_FLOAT_EQ(CardHunter::Maps::NearDistance(250), 250);
}

// ---- journeys ----

class HuntCaptureTest : public HuntJourney {
protected:
    void TearDown() override {
        platform::Services::Sandbox().android.SetGranted("android.permission.CAMERA", true);
        platform::Services::Sandbox().gyroscope.SetYawPitch(0, 0);
        ShellRoot::Current().home.isRegisteredUser = savedRegistered_;
        HuntJourney::TearDown();
    }
    void SetUp() override {
        HuntJourney::SetUp();
        savedRegistered_ = ShellRoot::Current().home.isRegisteredUser;
    }
    static CardHunterPoints* Venue(const std::string& id) {
        for (CardHunterPoints& v : Map()->venues)
            if (v.id == id) return &v;
        return nullptr;
    }
    // The screen point over a venue's card on the map.
    static engine::Vector2 ScreenPointOf(Object* venueMarker) {
        Object* hitArea = venueMarker->Find("Map_Card");
        auto* box = hitArea->GetComponent<engine::BoxCollider>();
        const engine::Vector3 at = Transform::Ensure(hitArea)->TransformPoint(box->center);
        const engine::Vector3 screen = Map()->main->WorldToScreenPoint(at);
        return {screen.x, screen.y};
    }
    bool TapVenue(Object* marker) {
        if (!marker) return false;
        test::UiDriver(h).TapAt(ScreenPointOf(marker));
        return true;
    }
    // A venue of our own on the map, metres north of the user.
    CardHunterPoints Custom(const std::string& id, double northMetres, double eastMetres, float radius,
                            int64_t endsInSeconds) {
        CardHunterPoints v;
        v.id = id;
        v.properties.name = "Test Tower";
        v.properties.addr = "1 Test Street";
        v.geometry.coordinates = {DesktopDevice::kHuntCentreLatitude + northMetres / 111320.0,
                                  DesktopDevice::kHuntCentreLongitude +
                                          eastMetres / (111320.0 * std::cos(DesktopDevice::kHuntCentreLatitude * M_PI / 180))};
        v.radius = radius;
        v.limit_per_user = 1;
        v.evengt_end_time = (API::APIHandler::FindOrCreate()->GetCurrentTimeStamp() + endsInSeconds) * 1000;
        return v;
    }
    // The fountain gives only this card.
    void FountainGives(const std::string& metaId, int type) {
        server->WithState([&](backend::BackendState& state) {
            for (platform::Json& venue : state.store["hunt"]["venues"])
                if (venue["id"] == "hv_fountain") venue["cards"] = platform::Json::array({metaId});
            for (backend::CardMeta& meta : state.cards.metas)
                if (meta.id == metaId) meta.type = type;
            state.huntLocks.clear();
        });
    }
    size_t Requests(const std::string& method, const std::string& path) const {
        size_t n = 0;
        for (const auto& e : server->Log())
            if (e.method == method && e.target.rfind(path, 0) == 0) ++n;
        return n;
    }
    int64_t BackendSleeves() {
        int64_t n = -1;
        server->WithState([&](backend::BackendState& state) {
            n = state.FindUser(DemoBackend::kDemoUserId)->record["combo"].value("b_cvrs", int64_t{-1});
        });
        return n;
    }
    static std::string CounterText(int i) {
        return ARViewController::Instance()->coversCountText[i]->GetObject()->GetComponentInChildren<engine::Text>()->text;
    }
    std::function<bool()> savedRegistered_;
};

// The whole hunt: a tap on the near fountain flies there and locks its card;
// the capture view opens on the card's kind; two misses and a hit (the B key,
// pressed twice) send two cover uses and one capture; the details end on the
// map and the card is among the captured ones, three sleeves spent on the backend.
TEST_F(HuntCaptureTest, AVenueTappedAimedAndCapturedEndsInTheCollection) {
    ASSERT_TRUE(OpenHunt());
    FountainGives("cm00001", 0);
    ASSERT_TRUE(Await([] { return Venue("hv_fountain") && Venue("hv_fountain")->obj; }, 30));
    ASSERT_TRUE(Await([] { return Ui()->baseCoversText->text == "3"; }, 30));
    auto* near = dynamic_cast<engine::Animator*>(Venue("hv_fountain")->venuePointAnim.Get());
    ASSERT_NE(near, nullptr);
    EXPECT_TRUE(near->GetBool("Near")) << "46 m away with a 60 m radius";
    Settle(0.5);
    ASSERT_TRUE(TapVenue(Venue("hv_fountain")->obj.Get()));
    ASSERT_TRUE(Await([] { return ARViewController::Instance() != nullptr; }, 30)) << BackendLog("/hunt");
    ARViewController* view = ARViewController::Instance();
    EXPECT_EQ(Ui()->currentstate, CardHunterState::ArView);
    EXPECT_EQ(Screen()->coverType, CoverType::baseCover);
    EXPECT_EQ(Screen()->currentSelectedVenueID, "hv_fountain");
    EXPECT_TRUE(view->baseCoverCountImage->GetObject()->ActiveSelf());
    EXPECT_FALSE(view->insertCoverCountImage->GetObject()->ActiveSelf()) << "only the counter of the needed kind";
    EXPECT_EQ(CounterText(0), "3");
    EXPECT_EQ(CounterText(1), "2");
    EXPECT_EQ(Named(ARViewController::kCountdownName), 1u);
    EXPECT_NE(LeftIcon().find("back"), std::string::npos) << LeftIcon();

    // Off to the side (once the card has drawn its own bearing): arrows and a miss.
    Settle(0.2);
    view->arc->SetBearing(40);
    platform::Services::Sandbox().gyroscope.SetYawPitch(0, 0);
    Settle(0.3);
    CaptureController* rule = view->captureController.Get();
    EXPECT_TRUE(rule->rightArrow->ActiveSelf() || rule->leftArrow->ActiveSelf()) << rule->distance;
    Shot("hunt_capture_aiming");
    for (int miss = 1; miss <= 2; ++miss) {
        ASSERT_TRUE(Await([&] { return view->capture->interactable; }, 30));
        test::UiDriver(h).TapAt({300, 900});
        ASSERT_TRUE(Await([&] { return Requests("POST", "/hunt/covers/reduce") == static_cast<size_t>(miss); }, 30));
        EXPECT_TRUE(view->infoBG->ActiveSelf()) << "the hint after a miss";
    }
    EXPECT_EQ(Screen()->baseCovers(), 1);

    // Turned toward the card: the ring goes green and B captures, once.
    platform::Services::Sandbox().gyroscope.SetYawPitch(40, 0);
    ASSERT_TRUE(Await([&] { return view->capturetime < view->greenTime && view->capture->interactable; }, 30));
    Shot("hunt_capture_card");
    test::UiDriver ui(h);
    ui.PressKey(engine::KeyCode::B);
    ui.PressKey(engine::KeyCode::B);
    ASSERT_TRUE(Await([] { return Ui()->currentstate == CardHunterState::Map; }, 30));
    EXPECT_EQ(Requests("POST", "/hunt/capture/"), 1u) << BackendLog("/hunt");
    EXPECT_EQ(Requests("POST", "/hunt/covers/reduce"), 2u);
    EXPECT_EQ(BackendSleeves(), 0) << "three attempts, three sleeves";
    const std::vector<platform::Json> hunts = Events("CardHunt");
    ASSERT_FALSE(hunts.empty());
    EXPECT_EQ(hunts.back().value("Status", ""), "Success");
    EXPECT_EQ(hunts.back().value("Attempts", 0), 3);
    EXPECT_EQ(hunts.back().value("CardId", ""), "cm00001");
    EXPECT_EQ(Named(ARViewController::kCountdownName), 0u);

    Ui()->CardCollection();
    ASSERT_TRUE(Await([] {
        for (CardViewPanel* p : Object::FindObjectsOfType<CardViewPanel>(false))
            for (const Card& c : p->bookMarkList)
                if (c.cmId == "cm00001") return true;
        return false;
    }, 30)) << "the captured card among the hunt's cards";
}

// Taps on the map: a press on one venue and a release on another does nothing;
// a venue out of reach opens its panel; at 90 m a radius-50 venue locks; a
// missing camera permission only alerts; a guest gets the prompt.
TEST_F(HuntCaptureTest, TapsOnTheMapFlyToAVenueAndOpenItsPanelOrLockIt) {
    ASSERT_TRUE(OpenHunt());
    ASSERT_TRUE(Await([] { return Venue("hv_fountain") != nullptr; }, 30));
    Map()->Createpoints({Custom("far", 150, 0, 50, 600), Custom("near", 0, -90, 50, 600)});
    ASSERT_EQ(Map()->venues.size(), 2u);
    const auto timers = Object::FindObjectsOfType<Timer>(false);
    int venueTimers = 0;
    for (Timer* t : timers)
        if (t->GetObject()->Name() == "cardhunterpoints" && !t->GetObject()->IsDestroying()) {
            ++venueTimers;
            EXPECT_NEAR(t->currenttime, 600, 2);
        }
    EXPECT_EQ(venueTimers, 2) << "the fountain's countdown ended with its marker";
    Settle(0.5);
    Object* far = Venue("far")->obj.Get();
    Object* nearer = Venue("near")->obj.Get();
    const engine::Vector2 from = ScreenPointOf(far), to = ScreenPointOf(nearer);
    test::UiDriver(h).DragAt(from, {to.x - from.x, to.y - from.y}, 0.2);
    Settle(0.3);
    EXPECT_FALSE(Map()->orbit->showvenue) << "pressed on one, released on the other";

    ASSERT_TRUE(TapVenue(far));
    ASSERT_TRUE(Await([] { return Ui()->isStoreOpen; }, 30)) << "150 m with a 50 m radius: the panel";
    EXPECT_EQ(Ui()->venueTitleText->text, "Test Tower");
    EXPECT_EQ(Ui()->venueDetailsText->text, "1 Test Street");
    EXPECT_FALSE(Screen()->venueLoading);
    Shot("hunt_venue_panel");
    ASSERT_TRUE(TapObject(Ui()->bottomView->GetObject()->Find("Close")));
    ASSERT_TRUE(Await([] { return !Ui()->isStoreOpen; }, 30));

    platform::Services::Sandbox().android.SetGranted("android.permission.CAMERA", false);
    ASSERT_TRUE(TapVenue(nearer));
    ASSERT_TRUE(Await([] { return ShownAlert() != nullptr; }, 30)) << "the camera permission alert";
    EXPECT_EQ(Requests("GET", "/hunt/lock/"), 0u);
    ShownAlert()->RightButtonAction();
    platform::Services::Sandbox().android.SetGranted("android.permission.CAMERA", true);
    ASSERT_TRUE(Await([] { return ShownAlert() == nullptr; }, 30));

    ASSERT_TRUE(TapVenue(nearer));
    ASSERT_TRUE(Await([&] { return Requests("GET", "/hunt/lock/near/card") == 1; }, 30)) << "90 m: within reach";
    ASSERT_TRUE(Await([] { return ShownAlert() != nullptr; }, 30)) << "our venue is no backend's: its refusal";
    EXPECT_FALSE(Venue("near")->obj->ActiveSelf()) << "a refused lock hides the venue";
    ShownAlert()->RightButtonAction();
    ASSERT_TRUE(Await([] { return ShownAlert() == nullptr; }, 30));

    ShellRoot::Current().home.isRegisteredUser = [] { return false; };
    ASSERT_TRUE(TapVenue(far));
    ASSERT_TRUE(Await([] { return ShownAlert() != nullptr; }, 30)) << "the guest prompt";
    EXPECT_FALSE(Map()->orbit->showvenue);
    ShellRoot::Current().home.isRegisteredUser = savedRegistered_;

    // Nothing to hunt around the map's centre: a hint to explore, 15 s later.
    Map()->lat = 0;
    Map()->lng = 0;
    Map()->GetFeaturesPoints();
    engine::Text* toast = Ui()->toastMessageTrans->GetObject()->Find("Text")->GetComponent<engine::Text>();
    EXPECT_NE(toast->text, StoreCellKit::Loc("ExploreVenues"));
    // Quarter-second frames: the hint's 15 s are the engine's, and a painted map frame takes
    // long under the sanitizers.
    ASSERT_TRUE(h.RunUntilReal([&] { return toast->text == StoreCellKit::Loc("ExploreVenues"); }, 60, 0.25));
    Ui()->CloseToastMessage(true);
}

// The lock by the card's kind: a sleeve card without sleeves and a hard-cover
// card without hard covers ask for covers; any other kind captures with a hard
// cover whatever the count. Then instant venues: five for three places show
// three cards, which go when the user walks past their radius. And a capture
// view left to time out reports no attempt and returns to the map 2 s later.
TEST_F(HuntCaptureTest, LocksFollowTheCardsKindInstantVenuesAndTheTimeOut) {
    ASSERT_TRUE(OpenHunt());
    ASSERT_TRUE(Await([] { return Venue("hv_fountain") != nullptr && Screen()->map; }, 30));
    const struct {
        int type;
        const char* alert;
    } kinds[] = {{0, "NoSleevesAvailable"}, {1, "NoHardCoversAvailable"}, {2, nullptr}};
    for (const auto& k : kinds) {
        FountainGives(k.type == 1 ? "cm00011" : "cm00001", k.type);
        Screen()->SetBaseCovers(0);
        Screen()->SetInsertCovers(0);
        Screen()->currentSelctedPoint = *Venue("hv_fountain");
        Screen()->venueLoading = true;
        Screen()->map->LockCard("hv_fountain");
        if (k.alert) {
            ASSERT_TRUE(Await([] { return ShownAlert() != nullptr; }, 30)) << k.type;
            EXPECT_EQ(ShownAlert()->descriptionText->text, StoreCellKit::Loc(k.alert));
            ShownAlert()->LeftButtonAction();
            ASSERT_TRUE(Await([] { return ShownAlert() == nullptr; }, 30));
            EXPECT_FALSE(Screen()->venueLoading) << "Cancel lets the map take taps again";
            EXPECT_EQ(Ui()->currentstate, CardHunterState::Map);
        } else {
            ASSERT_TRUE(Await([] { return ARViewController::Instance() != nullptr; }, 30));
            EXPECT_EQ(Screen()->coverType, CoverType::insertCover);
        }
    }

    // The countdown runs out with no attempt.
    ARViewController* view = ARViewController::Instance();
    ASSERT_NE(view, nullptr);
    view->cardCaptureCountDownTimer->ChangeTime(1);
    ASSERT_TRUE(Await([] {
        auto events = Events("CardHunt");
        return !events.empty() && events.back().value("Status", "") == "Fail";
    }, 30));
    EXPECT_EQ(Events("CardHunt").back().value("Attempts", -1), 0);
    EXPECT_EQ(Ui()->currentstate, CardHunterState::ArView) << "the map 2 s later";
    ASSERT_TRUE(Await([] { return Ui()->currentstate == CardHunterState::Map; }, 30));

    std::vector<CardHunterPoints> five;
    for (int i = 0; i < 5; ++i) {
        CardHunterPoints v = Custom("iv" + std::to_string(i), 20, 0, 40, 900);
        v.radius = 40;
        five.push_back(v);
    }
    Map()->OnInstantVenues(true, five);
    ASSERT_TRUE(Map()->mMapInstantCardObjs);
    EXPECT_EQ(Map()->mMapInstantCardObjs->size(), 3u);
    EXPECT_EQ(Map()->mVenuDataResponce->size(), 3u) << "the rest are dropped";
    platform::Services::Sandbox().location.MoveMetres(60, 0);
    ASSERT_TRUE(Await([] { return !Map()->mMapInstantCardObjs; }, 30)) << "60 m on, past the 40 m radius";

    // An instant venue locks from any distance, and keeps its cards while it does.
    Map()->OnInstantVenues(true, five);
    ASSERT_TRUE(Map()->mMapInstantCardObjs);
    Settle(0.8);
    ASSERT_TRUE(TapVenue((*Map()->mMapInstantCardObjs)[0].Get()));
    ASSERT_TRUE(Await([&] { return Requests("GET", "/hunt/lock/iv0/card") == 1; }, 30)) << BackendLog("/hunt");
    EXPECT_TRUE(Map()->mIsInArMode);
    ASSERT_TRUE(Await([] { return ShownAlert() != nullptr; }, 30)) << "the backend never made this one";
    ShownAlert()->RightButtonAction();
    ASSERT_TRUE(Await([] { return ShownAlert() == nullptr; }, 30));

    // A capture the backend refuses (its hard cover is gone there) spends nothing:
    // the counts come back from it and the buttons take taps again.
    server->WithState([](backend::BackendState& state) {
        state.FindUser(DemoBackend::kDemoUserId)->record["combo"]["i_cvrs"] = 0;
    });
    Screen()->venueLoading = true;
    Screen()->map->LockCard("hv_fountain");
    ASSERT_TRUE(Await([] { return ARViewController::Instance() != nullptr; }, 30));
    view = ARViewController::Instance();
    Settle(0.5);
    view->arc->SetBearing(0);
    platform::Services::Sandbox().gyroscope.SetYawPitch(0, 0);
    Screen()->SetInsertCovers(1);
    ASSERT_TRUE(Await([&] { return view->capturetime < view->greenTime && view->capture->interactable; }, 30));
    test::UiDriver(h).PressKey(engine::KeyCode::B);
    ASSERT_TRUE(Await([&] { return Requests("POST", "/hunt/capture/") == 1 && view->capture->interactable; }, 30));
    ASSERT_TRUE(Await([] { return Screen()->insertCovers() == 0; }, 30)) << "the backend's count again";
    EXPECT_EQ(Ui()->currentstate, CardHunterState::ArView);

    // The app paused in the capture view: the map at once, and the map clears the instant lock's mark.
    view->OnApplicationPause(true);
    EXPECT_EQ(Ui()->currentstate, CardHunterState::Map);
    EXPECT_FALSE(Map()->mIsInArMode);
}

// The camera picture: only a back camera is opened, at 1280x720; a mirrored
// feed is flipped, a turned one turned back; a front camera alone shows nothing.
TEST(HuntCameraFeed, OnlyABackCameraIsShownTurnedUpright) {
    test::Harness h;
    platform::CameraSandbox& cameras = platform::Services::Sandbox().camera;
    const std::vector<platform::WebCamDevice> saved = cameras.Devices();
    cameras.SetVerticallyMirrored(true);
    cameras.SetRotationAngle(90);
    auto make = [] {
        Object* o = Object::Create("Feed");
        engine::RectTransform::Ensure(o);
        auto* picture = o->AddComponent<engine::RawImage>();
        auto* feed = o->AddComponent<CameraFeedFullScreen>();
        feed->background = engine::Ref<engine::RawImage>(picture);
        return feed;
    };
    CameraFeedFullScreen* back = make();
    h.Frame();
    h.Frame();
    ASSERT_TRUE(back->camAvailable);
    const auto opened = cameras.Log().Calls("Open");
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().args, (std::vector<std::string>{"Desktop camera", "1280", "720", "30"}));
    const engine::RectTransform* rect = engine::RectTransform::Of(back->GetObject());
    EXPECT_FLOAT_EQ(rect->localScale.y, -1);
    EXPECT_FLOAT_EQ(rect->localEulerAngles.z, -90);
    back->GetObject()->SetActive(false);
    EXPECT_FALSE(back->cameraTexture->IsPlaying()) << "the camera stops with the view";

    cameras.SetDevices({{"Selfie", true}});
    CameraFeedFullScreen* front = make();
    h.Frame();
    h.Frame();
    EXPECT_FALSE(front->camAvailable);
    EXPECT_EQ(front->background->texture, front->defaultBackground);
    cameras.SetDevices(saved);
    cameras.SetVerticallyMirrored(false);
    cameras.SetRotationAngle(0);
}

}  // namespace

namespace {

// The arrows by how far the aiming point is from the card: none below 650; up
// to 1200 only the sides that are far enough apart; past it always a side and
// a height arrow.
TEST(HuntCaptureArrows, ShowFromSixHundredFiftyAndThinBelowTwelveHundred) {
    test::Harness h;
    RegisterHuntPrefabs(h.Engine().GetResources());
    auto prefab = h.Engine().GetResources().Load<engine::Prefab>(ARViewController::kPrefab);
    ASSERT_TRUE(prefab);
    Object* root = engine::Instantiate(prefab, nullptr);
    h.Frame();
    h.Frame();
    ARViewController* view = root->GetComponent<ARViewController>();
    CaptureController* rule = root->GetComponent<CaptureController>();
    ASSERT_EQ(ARViewController::Instance(), view);
    platform::Services::Sandbox().gyroscope.SetYawPitch(0, 0);
    const struct {
        int bearing;
        bool right, down;
    } cases[] = {{20, false, false}, {30, false, false}, {40, true, false}, {90, true, true}};
    for (const auto& c : cases) {
        view->arc->SetBearing(c.bearing);
        h.Frame();
        h.Frame();
        EXPECT_EQ(rule->rightArrow->ActiveSelf(), c.right) << c.bearing << "° at " << rule->distance;
        EXPECT_FALSE(rule->leftArrow->ActiveSelf()) << c.bearing;
        EXPECT_FALSE(rule->UpArrow->ActiveSelf()) << c.bearing;
        EXPECT_EQ(rule->DownArrow->ActiveSelf(), c.down) << c.bearing;
    }
    view->infoBG->SetActive(true);
    h.Frame();
    EXPECT_FALSE(rule->rightArrow->ActiveSelf() || rule->DownArrow->ActiveSelf()) << "none under the hint";
    engine::Destroy(root);
    h.Frame();
    EXPECT_EQ(ARViewController::Instance(), nullptr);
}

}  // namespace

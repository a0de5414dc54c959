// The venues on the hunt map: markers with their countdowns, the highlight of
// the near ones, taps that fly the camera to a venue and lock its card, and the
// instant venues that appear around the user.

#include <algorithm>
#include <cmath>

#include "app/alerts/AlertViewController.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/ShellRoot.h"
#include "app/screens/UIManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/SpinnerHold.h"
#include "app/util/Timer.h"
#include "app/util/Utils.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Pointer.h"
#include "hunt/CardHunterController.h"
#include "hunt/CardHunterUiManager.h"
#include "hunt/Maps.h"
#include "hunt/TouchOrbit.h"
#include "net/APIHandler.h"
#include "platform/Files.h"
#include "platform/services/Services.h"
#include "store/StoreCellKit.h"

namespace CardHunter {

using engine::Object;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kVenueCountdown = "cardhunterpoints";
constexpr const char* kCardFolder = "/Cards";
constexpr double kExploreToastDelay = 15;
// One name for starting and cancelling the repeating check; CancelInvoke finds it by this string.
constexpr const char* kInstantCheck = "CheckTimerAndDistance";

CardHunterUiManager* Ui() {
    CardHunterController* screen = CardHunterController::Instance();
    return screen ? screen->uimanger.Get() : nullptr;
}

engine::Object* TopCanvas() {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    return handler ? handler->topCanvas.Get() : nullptr;
}

bool AlertOnScreen() {
    UIManager* ui = UIManager::Instance();
    return ui && ui->alertViewController && ui->alertViewController->CurrentAlertView();
}

bool PointerOverUi() {
    engine::EventSystem* events = engine::EventSystem::Current();
    return events && events->IsPointerOverGameObject();
}

platform::LocationInfo LastFix() { return platform::Services::Location().LastData(); }

float MetresTo(const platform::LocationInfo& fix, float lat, float lng) {
    return static_cast<float>(Utils::getDistanceFromLatLonInMetres(static_cast<float>(fix.latitude),
                                                                  static_cast<float>(fix.longitude), lat, lng));
}

}  // namespace

float Maps::SecondsLeft(int64_t endMs, int64_t serverNowSeconds) {
    // Subtracting as integers keeps whole seconds, since a float near today's epoch value steps by
    // 128. An end of 1700000005999 ms against 1700000000 gives 5, and an end already past gives 0.
    return static_cast<float>(std::max<int64_t>(endMs / 1000 - serverNowSeconds, 0));
}

// ---- the venue list ----

void Maps::GetFeaturesPoints() {
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) {
        engine::Debug::Log("hunt: the venue list could not be asked for");
        // Set even without a request, or Update would stay idle and the marker would not move.
        maploaded = true;
        return;
    }
    engine::Ref<Maps> self(this);
    api->GetFeaturePoints({lat, lng}, [self](bool ok, bool, const std::vector<CardHunterPoints>& list) {
        Maps* map = self.Get();
        if (!map) return;
        // A failed reply leaves the markers of the previous list standing.
        if (ok) {
            map->Createpoints(list);
            // The state is tested when the toast falls due, 15 seconds on, since the user may have
            // opened a venue by then.
            if (list.empty())
                map->Invoke("ExploreVenues", kExploreToastDelay, [] {
                    CardHunterUiManager* ui = Ui();
                    if (ui && ui->currentstate == CardHunterState::Map)
                        ui->ShowToastMessage(StoreCellKit::Loc("ExploreVenues"), "", "");
                });
        }
        // Success and failure alike release Update, which LoadRoutine had put on hold.
        map->maploaded = true;
    });
}

void Maps::Createpoints(const std::vector<CardHunterPoints>& list) {
    // The new list replaces the old one whole, so the old markers go even if nothing can be placed
    // afterwards.
    ClearVenues();
    Object* root = world.Get();
    if (!root || !mapPoint) return;
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    const int64_t now = api ? api->GetCurrentTimeStamp() : 0;
    for (const CardHunterPoints& point : list) {
        const auto at = point.geometry.location();
        if (!at) continue;  // no position to put it at
        Object* marker = engine::Instantiate(mapPoint, root);
        marker->SetName(point.properties.addr.empty() ? point.id : point.properties.addr);
        venuePoints.push_back(engine::Ref<Object>(marker));
        Transform* t = Transform::Ensure(marker);
        // Projected once, around the centre of this load; that is why a reload has to bring a
        // fresh list.
        const Vector2 p = GetPixelPostionFromLatLng(at->first, at->second);
        t->localPosition = {p.x, p.y, 0};
        t->localScale = {1 / kWorldScale, 1 / kWorldScale, 1 / kWorldScale};
        // The record is copied so it can carry its own marker, animator and timer, which the later
        // lookups go by.
        CardHunterPoints venue = point;
        venue.obj = engine::Ref<Object>(marker);
        if (Object* card = marker->Find("Map_Card/Card")) {
            venue.venuePointAnim = engine::Ref<engine::Component>(card->GetComponent<engine::Animator>());
            cardsObjects.push_back(engine::Ref<Object>(card));
        }
        // An ended venue leaves at once: the countdown never runs below zero.
        engine::Ref<Object> shown(marker);
        // Running out hides the marker but keeps the record and the marker object; both go with
        // the next ClearVenues.
        Timer* timer = Timer::Createtimer(SecondsLeft(point.evengt_end_time, now), [shown] {
            if (Object* o = shown.Get()) o->SetActive(false);
        }, kVenueCountdown);
        venue.timer = engine::Ref<engine::Component>(timer);
        venues.push_back(std::move(venue));
    }
}

// Used when a new list comes and when the map is destroyed. The timers are reached through the
// venue records, so they are ended before those records are dropped.
void Maps::ClearVenues() {
    for (CardHunterPoints& v : venues)
        if (auto* timer = dynamic_cast<Timer*>(v.timer.Get())) timer->DestroyTime();
    for (const engine::Ref<Object>& marker : venuePoints)
        if (Object* o = marker.Get()) engine::Destroy(o);
    venuePoints.clear();
    venues.clear();
    cardsObjects.clear();
}

// Matches by object identity, not by name. The pointer leads into venues and is good only until
// that vector changes, which is why the tap callback looks the venue up again.
CardHunterPoints* Maps::RegularVenueAt(Object* hit) {
    if (!hit) return nullptr;
    for (CardHunterPoints& v : venues)
        if (Object* marker = v.obj.Get(); marker && marker->Find("Map_Card") == hit) return &v;
    return nullptr;
}

CardHunterPoints* Maps::InstantVenueAt(Object* hit) {
    if (!hit || !mVenuDataResponce || !hit->Parent()) return nullptr;
    // Relies on OnInstantVenues naming each card with its venue id; renaming a card would cut it
    // off from its record.
    for (CardHunterPoints& v : *mVenuDataResponce)
        if (v.id == hit->Parent()->Name()) return &v;
    return nullptr;
}

// ---- every frame ----

void Maps::UpdateNear() {
    // While nearEvent is set the highlights keep their last state.
    if (nearEvent) return;
    const platform::LocationInfo fix = LastFix();
    for (CardHunterPoints& v : venues) {
        auto* animator = dynamic_cast<engine::Animator*>(v.venuePointAnim.Get());
        const auto at = v.geometry.location();
        if (!animator || !at) continue;
        // A venue with a radius of 40 metres lights up within 100, one with a radius of 250 within
        // 250.
        animator->SetBool("Near", MetresTo(fix, at->first, at->second) <= NearDistance(v.radius));
    }
}

void Maps::FaceCamera() {
    engine::Camera* camera = main.Get();
    if (!camera) return;
    const Vector3 eye = Transform::Ensure(camera->GetObject())->Position();
    auto face = [&](Object* o) {
        Transform* t = Transform::Ensure(o);
        // Twice the card's position less the eye is the eye mirrored through the card, so forward
        // points away from the camera and the card shows its front. A card at the origin seen from
        // 0, 8, -8 looks at 0, -8, 8.
        t->LookAt(t->Position() * 2 - eye);
    };
    for (const engine::Ref<Object>& card : cardsObjects)
        if (Object* o = card.Get()) face(o);
    if (mMapInstanceCardChildCards)
        for (const engine::Ref<Transform>& card : *mMapInstanceCardChildCards)
            if (Transform* t = card.Get()) face(t->GetObject());
    if (Transform* marker = player.Get())
        if (Object* picture = marker->GetObject()->Find("Picture")) face(picture);
}

// A tap is a press and a release on the same venue object: the press stores it in selectedEvent,
// the release compares against it and starts the camera flight. True lets Update carry on with its
// reload, leave and movement checks; false ends the frame's map work there.
bool Maps::HandleTaps() {
    CardHunterController* screen = CardHunterController::Instance();
    CardHunterUiManager* ui = Ui();
    if (!screen || !ui || ui->currentstate != CardHunterState::Map) return true;
    const engine::PointerState pointer = engine::Pointer::Current();
    if (!pointer.pressed && !pointer.released) return true;
    // Taps meant for something lying over the map, or made while a venue is loading, stop here
    // before a ray is cast.
    if (AlertOnScreen() || ui->isStoreOpen || screen->canBlockTouches || screen->venueLoading || PointerOverUi())
        return false;
    engine::Camera* camera = main.Get();
    engine::RaycastHit hit;
    if (!camera || !engine::Physics::Raycast(camera->ScreenPointToRay(pointer.position), hit) || !hit.collider)
        return true;
    Object* hitObject = hit.collider->GetObject();

    if (pointer.pressed) {
        if (!ShellRoot::IsRegisteredUser()) {
            ShellRoot::CreateOnboardingAlert(StoreCellKit::Upper(StoreCellKit::Loc("Warning")),
                                             StoreCellKit::Loc("OnlyRegisteredUsers") + ".", false);
            return false;
        }
        if (!RegularVenueAt(hitObject) && !InstantVenueAt(hitObject)) return true;
        if (!screen->CanProcedToAR()) return false;
        selectedEvent = engine::Ref<Object>(hitObject);
        return true;
    }

    const bool regular = RegularVenueAt(hitObject) != nullptr;
    // A release on another object than the one pressed does nothing, so a drag that ends on a
    // different venue does not open it.
    if ((!regular && !InstantVenueAt(hitObject)) || hitObject != selectedEvent.Get()) return true;
    selectedEvent = {};
    if (PlaySoundManager* sound = ShellRoot::SoundManager()) sound->PlaySound(sound->cardhunter_tap_tower);
    TouchOrbit* camera3d = orbit.Get();
    if (!camera3d) return true;
    engine::Ref<Maps> self(this);
    // The flight takes time, so the map and the object are held as references that can be tested
    // when it ends, and no venue pointer is carried across.
    engine::Ref<Object> target(hitObject);
    camera3d->ShowVenuetarget(hitObject, [self, target, regular] {
        Maps* map = self.Get();
        CardHunterController* now = CardHunterController::Instance();
        CardHunterUiManager* panel = Ui();
        if (!map || !now || !panel) return;
        // A reload or a clear-out during the flight may have taken the venue away.
        CardHunterPoints* venue = regular ? map->RegularVenueAt(target.Get()) : map->InstantVenueAt(target.Get());
        if (!venue) {
            // Clearing the flag lets HandleTaps accept the next press.
            now->venueLoading = false;
            return;
        }
        // Stored by value, so the selection survives a ClearVenues; LockCard reaches the marker
        // through its obj.
        now->currentSelctedPoint = *venue;
        panel->ShowVenueView(venue->properties.img_url, venue->properties.name, venue->properties.addr, !regular);
        // Holds LeaveRule off, so walking does not remove the card being captured. OnEnable clears
        // it.
        if (!regular) map->mIsInArMode = true;
    });
    return true;
}

// ---- the lock and the card's picture ----

void Maps::LockCard(const std::string& id) {
    CardHunterController* screen = CardHunterController::Instance();
    if (!screen) return;
    // The hold is copied into the reply callback, which releases it first thing, so the spinner
    // does not depend on how the lock turns out. The early return has to release it too.
    SpinnerHold hold = SpinnerHold::Take(TopCanvas());
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (id.empty() || !api) {
        if (!api) engine::Debug::Log("hunt: the lock could not be asked for");
        hold.Release();
        screen->venueLoading = false;
        return;
    }
    engine::Ref<Maps> self(this);
    api->LockCard(id, [self, hold, id](bool ok, const LockedCardResponseModel& reply) {
        hold.Release();
        CardHunterController* now = CardHunterController::Instance();
        Maps* map = self.Get();
        if (!now) return;
        if (!ok) {
            // The backend's message was shown; the venue leaves the map.
            if (Object* marker = now->currentSelctedPoint.obj.Get()) marker->SetActive(false);
            now->venueLoading = false;
            return;
        }
        // Stored before the cover check and the download, since DownloadCard takes the picture
        // address from currentSelected.
        now->currentSelected = reply;
        now->currentSelectedVenueID = id;
        const int typ = reply.data.typ;
        now->coverType = typ == 0 ? CoverType::baseCover : CoverType::insertCover;
        // Type 0 needs a base cover and type 1 an insert cover; any other type passes without one.
        // With type 1 and no insert covers left, the pop-up appears and the picture is not
        // fetched.
        const bool covered = typ == 0 ? now->baseCovers() > 0 : typ == 1 ? now->insertCovers() > 0 : true;
        if (!covered) {
            if (CardHunterUiManager* ui = now->uimanger.Get()) ui->CreateCoversPopupalert(now->coverType);
            return;
        }
        // With the map gone no download follows to end the loading, so the flag is cleared here;
        // otherwise DownloadCard's callback clears it.
        if (map) map->DownloadCard();
        else now->venueLoading = false;
    });
}

void Maps::DownloadCard() {
    CardHunterController* screen = CardHunterController::Instance();
    if (!screen) return;
    SpinnerHold hold = SpinnerHold::Take(TopCanvas());
    const std::string url = screen->currentSelected.data.ImageURL();
    engine::Ref<Maps> self(this);
    ShellRoot::DownloadFile(url, platform::Files::TemporaryCachePath() + kCardFolder, ShellRoot::CacheFileName(url),
                            [self, hold](std::shared_ptr<const engine::Sprite> picture) {
                                hold.Release();
                                CardHunterController* now = CardHunterController::Instance();
                                if (!now) return;
                                // Cleared before the picture is checked, so a failed download
                                // gives taps back as well.
                                now->venueLoading = false;
                                if (!picture || !self) return;
                                // The picture has to be in place before the state changes to the
                                // capture view.
                                now->currentselectedCard = picture;
                                if (CardHunterUiManager* ui = now->uimanger.Get()) ui->Setstate(CardHunterState::ArView);
                            });
}

// ---- instant venues ----

void Maps::GetCardHunterSettings() {
    const platform::LocationInfo fix = LastFix();
    // With cards already out the start point is left alone, because LeaveRule measures the
    // distance walked from it.
    if (!mMapInstantCardObjs && fix.timestamp > 0) {
        mStartLat = static_cast<float>(fix.latitude);
        mStartLng = static_cast<float>(fix.longitude);
    }
    CardHunterController* screen = CardHunterController::Instance();
    if (!screen) return;
    engine::Ref<Maps> self(this);
    screen->LoadSettings([self](const CardhunterSettings& reply) {
        Maps* map = self.Get();
        if (!map) return;
        map->cardHunterSettings = reply;
        // Coming back to cards that are still out replays their pop-up and starts no new check.
        if (map->mMapInstantCardObjs) {
            for (const engine::Ref<Object>& card : *map->mMapInstantCardObjs)
                if (Object* o = card.Get())
                    if (auto* animator = o->GetComponentInChildren<engine::Animator>()) animator->Play("Map_Card_PopUp", -1, 0);
            return;
        }
        map->StartInstantCheck();
    });
}

void Maps::StartInstantCheck() {
    // Keeps a single repetition running however often this is called. The waiting time in
    // mCurrentPlaceTimer is not reset here, so returning to the map goes on counting from where it
    // stood.
    CancelInvoke(kInstantCheck);
    const platform::LocationInfo fix = LastFix();
    if (fix.timestamp > 0) {
        mStartLat = static_cast<float>(fix.latitude);
        mStartLng = static_cast<float>(fix.longitude);
    }
    InvokeRepeating(kInstantCheck, 1.0, 1.0, [this] { CheckTimerAndDistance(); });
}

void Maps::CheckTimerAndDistance() {
    if (!cardHunterSettings) return;
    const CDSettings& settings = cardHunterSettings->data;
    // Tested before the count goes up: with 60 seconds set, sixty calls bring the timer to 60 and
    // the sixty-first acts on it.
    const bool timeRule = mCurrentPlaceTimer >= static_cast<float>(settings.instant_time_in_sec);
    if (!timeRule) mCurrentPlaceTimer += 1;
    const platform::LocationInfo fix = LastFix();
    // No fix counts as no distance covered, so with a radius above 0 only the timer can decide
    // then.
    distanceIS = fix.timestamp > 0 ? MetresTo(fix, mStartLat, mStartLng) : 0;
    // Either rule is enough alone: waiting long enough or getting the set distance away from the
    // start point.
    if (!timeRule && distanceIS < static_cast<float>(settings.instant_radius_in_meters)) return;
    // One request per round; DestroyAndLoadInstantVenuCard or a return to the map starts the check
    // again.
    CancelInvoke(kInstantCheck);
    mDestroyCalled = false;
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) return;
    engine::Ref<Maps> self(this);
    api->GetUserInstantCardVenu({currentlat, currentlan}, [self](bool ok, const std::vector<CardHunterPoints>& list) {
        if (Maps* map = self.Get()) map->OnInstantVenues(ok, list);
    });
}

void Maps::OnInstantVenues(bool ok, const std::vector<CardHunterPoints>& list) {
    if (!ok || list.empty()) {
        // The list of cards is not filled on this path, so returning to the map starts a fresh
        // check instead of replaying a pop-up.
        mVenuDataResponce.reset();
        return;
    }
    Object* root = world.Get();
    if (!root || !mMapInstantCard) return;
    mMapInstantCardObjs.emplace();
    mMapInstanceCardChildCards.emplace();
    mVenuDataResponce.emplace();
    const platform::LocationInfo fix = LastFix();
    // The cards belong to this spot, so LeaveRule has to measure from here and not from where the
    // wait began.
    if (fix.timestamp > 0) {
        mStartLat = static_cast<float>(fix.latitude);
        mStartLng = static_cast<float>(fix.longitude);
    }
    // Venues beyond the places to stand are not shown.
    for (size_t i = 0; i < list.size() && i < mPointsPositions.size(); ++i) {
        Transform* place = mPointsPositions[i].Get();
        if (!place) continue;
        CardHunterPoints venue = list[i];
        Object* card = engine::Instantiate(mMapInstantCard, root);
        // The name is the key by which InstantVenueAt and DestroyInstantVenuCard find the card.
        card->SetName(venue.id);
        Transform* t = Transform::Ensure(card);
        t->localScale = {1 / kWorldScale, 1 / kWorldScale, 1 / kWorldScale};
        // The card hangs under the world root, not the marker, so it stays where it was put while
        // the user walks on.
        t->SetPosition(place->Position());
        mMapInstantCardObjs->push_back(engine::Ref<Object>(card));
        if (Object* child = card->Find("Map_Card/Card"))
            mMapInstanceCardChildCards->push_back(engine::Ref<Transform>(Transform::Ensure(child)));
        if (auto* animator = card->GetComponentInChildren<engine::Animator>()) animator->Play("Map_Card_PopUp", -1, 0);
        venue.obj = engine::Ref<Object>(card);
        mVenuDataResponce->push_back(std::move(venue));
    }
    mAllowDistanceChecking = true;
}

void Maps::LeaveRule() {
    if (!mAllowDistanceChecking || !mVenuDataResponce || mVenuDataResponce->empty() || !mMapInstantCardObjs ||
        mMapInstantCardObjs->empty())
        return;
    const platform::LocationInfo fix = LastFix();
    if (fix.timestamp <= 0) return;
    mCurrentDistance = MetresTo(fix, mStartLat, mStartLng);
    // The first venue's radius stands for the whole set. mDestroyCalled keeps the removal to once,
    // until CheckTimerAndDistance clears it for the next round.
    if (mCurrentDistance > mVenuDataResponce->front().radius && !mIsInArMode && !mDestroyCalled) {
        mDestroyCalled = true;
        DestroyAndLoadInstantVenuCard();
    }
}

void Maps::DestroyAndLoadInstantVenuCard() {
    if (!mVenuDataResponce) return;
    const std::vector<CardHunterPoints> shown = *mVenuDataResponce;
    for (const CardHunterPoints& venue : shown) DestroyInstantVenuCard(venue);
    // Each call above adds one to the count: starting from 0, three shown venues bring it to 3,
    // which is not below 3, so the reset goes ahead.
    if (mCardsCapturedCount < static_cast<int>(shown.size())) return;
    CancelInvoke(kInstantCheck);
    mCardsCapturedCount = 0;
    distanceIS = 0;
    mCurrentDistance = 0;
    // Back to 0, so the next set again takes a full wait or a fresh walk.
    mCurrentPlaceTimer = 0;
    distancetravled = 0;
    mMapInstantCardObjs.reset();
    mMapInstanceCardChildCards.reset();
    mVenuDataResponce.reset();
    // Runs after the resets, so the new check begins with no cards, a zero timer and the present
    // position as its start.
    StartInstantCheck();
}

void Maps::DestroyInstantVenuCard(const CardHunterPoints& venue) {
    // Cards are matched by name, so each card carrying the id goes. The count rises even if none
    // is found, or the caller could stop short of its reset.
    if (mMapInstantCardObjs)
        for (const engine::Ref<Object>& card : *mMapInstantCardObjs)
            if (Object* o = card.Get(); o && o->Name() == venue.id) engine::Destroy(o);
    ++mCardsCapturedCount;
}

}  // namespace CardHunter

/*
 * Decides whether a tap in the capture view takes the hunted card, and carries out the result.
 * Update refreshes the arrows, then looks for a tap or the B key: a tap raises the capture
 * button's click, while B calls AngleCapture directly. AngleCapture counts the attempt and hands
 * it to Hit, which spends a cover and asks the backend for the card, or to Miss, which spends a
 * cover and gives the buttons back after a delay. The cover counts live on the hunt screen and the
 * aiming error on the view, so both are looked up afresh at each step. pending_ and captured_ keep
 * a second attempt from starting during a request or after a success.
 */
#include "hunt/CaptureController.h"

#include <cmath>

#include "app/screens/SceneHandler.h"
#include "app/screens/ShellRoot.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/SpinnerHold.h"
#include "app/util/Timer.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Text.h"
#include "hunt/ARViewController.h"
#include "hunt/CaptureDevices.h"
#include "hunt/CardHunterController.h"
#include "hunt/CardHunterUiManager.h"
#include "net/APIHandler.h"

using engine::Object;
using engine::Vector3;

namespace {

// Null when there is no hunt screen, and also while the screen has not yet found its manager, so
// callers check the result.
CardHunterUiManager* Ui() {
    CardHunterController* screen = CardHunterController::Instance();
    return screen ? screen->uimanger.Get() : nullptr;
}

void Show(const engine::Ref<Object>& o, bool shown) {
    if (Object* object = o.Get()) object->SetActive(shown);
}

engine::Object* TopCanvas() {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    return handler ? handler->topCanvas.Get() : nullptr;
}

// Without an event system no pointer counts as being over a control, and taps go through to the
// capture rule.
bool OverControl() {
    engine::EventSystem* events = engine::EventSystem::Current();
    return events && events->IsPointerOverGameObject();
}

}  // namespace

// The distance limit is inclusive and the yaw limit strict. With greenTime 0.5 and errors in units
// of 30°, a yaw of 12° gives 0.4 and passes, while 15° gives 0.5 and fails. Both tests must pass:
// at 1500 units, 800 units apart is a turn of about 31°, so for a purely sideways error the yaw
// test is the tighter one.
bool CaptureController::Hits(float yawDegrees, float distanceToCard, float greenTime) {
    return distanceToCard <= kCaptureDistance && ARViewController::CaptureTime(yawDegrees) < greenTime;
}

// The limit itself still counts: from (100, 100) to (124, 132) is exactly 40 and is a tap.
bool CaptureController::IsTap(engine::Vector2 pressedAt, engine::Vector2 releasedAt) {
    return engine::Vector2::Distance(pressedAt, releasedAt) <= kTapSlop;
}

float CaptureController::MeasureDistance() {
    engine::Transform* a = card.Get();
    engine::Transform* b = CaptureCam.Get();
    // A missing transform reads as very far away, so the capture test fails without a check of its
    // own. UpdateArrows does need its own check, because a huge distance alone would turn arrows
    // on.
    distance = a && b ? Vector3::Distance(a->Position(), b->Position()) : 1e9f;
    return distance;
}

// Applies the same limits as Hits, but to the live state: the distance is measured again here,
// while the yaw error is the value the view last stored in capturetime.
bool CaptureController::CanCapture() {
    ARViewController* view = ARViewController::Instance();
    MeasureDistance();
    return view && distance <= kCaptureDistance && view->capturetime < view->greenTime;
}

void CaptureController::UpdateArrows() {
    ARViewController* view = ARViewController::Instance();
    auto all = [this](bool shown) {
        for (const engine::Ref<Object>* arrow : {&rightArrow, &leftArrow, &UpArrow, &DownArrow}) Show(*arrow, shown);
    };
    // While the hint is up the arrows stay off. Miss raises the hint, so after a miss they return
    // only once it has gone.
    if (!view || (view->infoBG && view->infoBG->ActiveSelf())) {
        all(false);
        return;
    }
    MeasureDistance();
    // 650 units at a card distance of 1500 is a turn of about 25°; closer than that the user needs
    // no guidance. The handles are tested before the lines below use them.
    if (distance < kArrowsFrom || !card || !CaptureCam) {
        all(false);
        return;
    }
    const Vector3 aim = CaptureCam->Position(), at = card->Position();
    const Vector3 delta = aim - at;
    // Two points that nearly coincide have no usable direction, so the zero vector stands in
    // instead of dividing by a length close to zero.
    const Vector3 d = delta.Magnitude() < 0.00001f ? Vector3{0, 0, 0} : delta.Normalized();
    Show(leftArrow, d.z < 0);
    Show(rightArrow, d.z >= 0);
    Show(UpArrow, aim.y < at.y);
    Show(DownArrow, aim.y >= at.y);
    // Nearer than 1200 units, an axis that is already close enough loses its pair of arrows. No
    // component of a vector is longer than the vector, so the vertical pair goes at every distance
    // below 1200. The side pair can stay: at a distance of 1000 with an x difference of 950 it is
    // still shown.
    if (distance < kThinBelow) {
        if (std::fabs(delta.y) < kThinHeight) {
            Show(UpArrow, false);
            Show(DownArrow, false);
        }
        if (std::fabs(delta.x) < kThinSide) {
            Show(leftArrow, false);
            Show(rightArrow, false);
        }
    }
}

// Spends one cover of the card's kind on the screen's own count, which stops at zero. The view is
// refreshed afterwards so that it reads the new count.
void CaptureController::UpdateButtonStatus() {
    CardHunterController* screen = CardHunterController::Instance();
    ARViewController* view = ARViewController::Instance();
    if (!screen) return;
    if (screen->coverType == CoverType::baseCover && screen->baseCovers() > 0) screen->SetBaseCovers(screen->baseCovers() - 1);
    if (screen->coverType == CoverType::insertCover && screen->insertCovers() > 0)
        screen->SetInsertCovers(screen->insertCovers() - 1);
    if (view) view->UpdateButtonStatus();
}

// The entry point of an attempt. It does not look at AttemptOpen itself, so callers test that
// first, as Update does for both the tap and the key.
void CaptureController::AngleCapture() {
    ARViewController* view = ARViewController::Instance();
    CardHunterController* screen = CardHunterController::Instance();
    CardHunterUiManager* ui = Ui();
    if (!view || !screen || !ui) return;
    // Without a cover the user is sent to the store actions, and neither the attempt counter nor
    // the buttons change.
    if (!view->CoversAvilable()) {
        ui->StoreActions(screen->coverType);
        return;
    }
    ++view->attempts;
    ui->captureAttempts = view->attempts;
    screen->cardCaptureTried = true;
    // The buttons go off before the outcome is known. A miss brings them back by a delayed call, a
    // refused capture from the backend's reply.
    view->UpdateactionButtons(false);
    if (engine::Animator* anim = view->captureButtonAnim.Get()) anim->SetTrigger("click");
    if (PlaySoundManager* sound = ShellRoot::SoundManager()) sound->PlaySound(ESoundEffect::button_tap);
    const int kind = static_cast<int>(screen->coverType);
    if (CanCapture()) Hit(kind);
    else Miss(kind);
}

// Relies on AngleCapture having found the view and the screen, and does not test them again.
void CaptureController::Hit(int kind) {
    ARViewController* view = ARViewController::Instance();
    CardHunterController* screen = CardHunterController::Instance();
    if (Timer* timer = view->cardCaptureCountDownTimer.Get()) timer->DestroyTime();
    view->cardCaptureCountDownTimer = {};
    if (engine::Text* status = CardCaptureStatus.Get()) status->text = "captured";
    // The kind is kept as a flag for the reply, which may come when the screen has moved on to
    // another card.
    const bool sleeve = kind == static_cast<int>(CoverType::baseCover);
    if (sleeve) screen->SetBaseCovers(screen->baseCovers() - 1);
    else screen->SetInsertCovers(screen->insertCovers() - 1);
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) {
        engine::Debug::LogWarning("hunt: the capture could not be sent");
        return;
    }
    // Set only once there is a handler to send the request, since nothing but the reply clears it.
    pending_ = true;
    SpinnerHold hold = SpinnerHold::Take(TopCanvas());
    engine::Ref<CaptureController> self(this);
    api->CaptureCard(screen->currentSelectedVenueID, screen->currentSelected.data.id, [self, hold, sleeve](bool ok) {
        // Released before any check, so the spinner goes even if the view was closed while the
        // request ran.
        hold.Release();
        CaptureController* rule = self.Get();
        ARViewController* now = ARViewController::Instance();
        // The reply can outlive both objects; the handle and the fresh lookup turn that into a
        // quiet return.
        if (!rule || !now) return;
        rule->pending_ = false;
        if (ok) {
            // Not reset in this class after a success, so AttemptOpen stays false for the rest of
            // this controller's life.
            rule->captured_ = true;
            now->PlayClip(sleeve ? now->cardCollect : now->insertCardClip);
            now->CaptureComplete();
            engine::Ref<ARViewController> view(now);
            now->Invoke("ShowCardDetails", kDetailsAfter, [view] {
                if (view) view->ShowCardDetails();
            });
        } else {
            if (GyroRotate* gyro = now->gyroRotate.Get()) gyro->SetEnabled(true);
            // Refused: nothing was spent, so the counts come back from the backend and the user may try again.
            now->UpdateCoverCount();
            now->UpdateactionButtons(true);
        }
        now->DecreaseCoverCount();
    });
}

// The cover is spent first, then the view shows the failure. The buttons return after 1 second and
// the hint leaves after 2.5, so the user can try again while the hint is still up. Both delayed
// calls hold a handle to the view and do nothing if it has gone.
void CaptureController::Miss(int kind) {
    ARViewController* view = ARViewController::Instance();
    view->PlayClip(view->cardCaptureError);
    UpdateButtonStatus();
    view->FailedToCaptureCard(static_cast<CoverType>(kind));
    Show(view->infoBG, true);
    engine::Ref<ARViewController> self(view);
    view->Invoke("ButtonsBack", kButtonsBackAfter, [self] {
        if (!self) return;
        self->ShowCover();
        self->UpdateactionButtons(true);
    });
    view->Invoke("HintOff", kHintOffAfter, [self] {
        if (self) Show(self->infoBG, false);
    });
}

void CaptureController::Update() {
    UpdateArrows();
    ARViewController* view = ARViewController::Instance();
    // The desktop's key makes an attempt at once, but never a second one while a capture is under way or done.
    if (engine::Input::GetKeyDown(engine::KeyCode::B)) {
        if (AttemptOpen() && view && view->capture && view->capture->interactable) AngleCapture();
        return;
    }
    CardHunterUiManager* ui = Ui();
    // Over a control or with the store open the press is forgotten as well, so a finger that
    // slides off a button and lifts elsewhere makes no attempt.
    if (OverControl() || (ui && ui->isStoreOpen)) {
        pressed_ = false;
        return;
    }
    const engine::PointerState pointer = engine::Pointer::Current();
    if (pointer.pressed) {
        mouseDownPos = pointer.position;
        pressed_ = true;
        return;
    }
    // A release counts only after a press recorded here, and it uses that press up whether or not
    // it turns out to be a tap.
    if (!pointer.released || !pressed_) return;
    pressed_ = false;
    if (!IsTap(mouseDownPos, pointer.position) || !view) return;
    CardHunterController* screen = CardHunterController::Instance();
    if (!screen) return;
    // Kinds other than the two cover kinds pass as covered. With no cover left a tap does nothing
    // here, unlike the B key, which reaches AngleCapture's store branch.
    const bool covered = screen->coverType == CoverType::insertCover  ? screen->insertCovers() > 0
                         : screen->coverType == CoverType::baseCover ? screen->baseCovers() > 0
                                                                      : true;
    engine::Button* button = view->capture.Get();
    // Raising the click runs whatever is bound to the button, so a tap anywhere on the picture
    // behaves like a press of the button itself.
    if (covered && button && button->interactable && AttemptOpen()) button->onClick.Raise();
}

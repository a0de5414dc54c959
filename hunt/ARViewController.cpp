/*
 * Runs the AR capture view: it builds a small 3D room with a camera and a card, and in each frame
 * turns the card's bearing into a capture time and a picture position on screen. Start builds the
 * room, fills in the card's details and starts the countdown; a miss, a capture or the end of the
 * countdown then drives the animations, tweens and analytics. Cover counts and the selected card
 * come from CardHunterController, and changes of screen go through CardHunterUiManager. Delayed
 * callbacks that touch this view hold a Ref and check it first. The small relay methods at the end
 * reach the view through Instance().
 */
#include "hunt/ARViewController.h"

#include <algorithm>
#include <cmath>

#include "app/analytics/AnalyticsManager.h"
#include "app/screens/ShellRoot.h"
#include "app/sound/ATSoundManager.h"
#include "app/util/Timer.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PerEngine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hunt/CaptureController.h"
#include "hunt/CaptureDevices.h"
#include "hunt/CardHunterController.h"
#include "hunt/CardHunterUiManager.h"
#include "store/StoreCellKit.h"

using engine::Object;
using engine::RectTransform;
using engine::Transform;
using engine::Vector3;
using StoreCellKit::Loc;
using StoreCellKit::Upper;

namespace {

constexpr const char* kClipFolder = "Audio/";
constexpr float kTickingFrom = 30;

// The slot behind Instance(). Start fills it and OnDestroy empties it, so callers must expect null
// outside that span.
engine::Ref<ARViewController>& Shown() { return engine::PerRunValue<engine::Ref<ARViewController>>(); }

CardHunterController* Screen() { return CardHunterController::Instance(); }

// Null when either the controller or its manager is missing, so each caller checks the result.
CardHunterUiManager* Ui() {
    CardHunterController* screen = Screen();
    return screen ? screen->uimanger.Get() : nullptr;
}

void Show(const engine::Ref<Object>& o, bool shown) {
    if (Object* object = o.Get()) object->SetActive(shown);
}

void Trigger(const engine::Ref<engine::Animator>& animator, const char* name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

void Colour(const engine::Ref<engine::Image>& image, engine::Color c) {
    if (engine::Image* i = image.Get()) i->color = c;
}

// A null parent gives null, which lets TextAt and SetCardAttributes chain lookups without checking
// every step.
Object* Child(Object* parent, const std::string& path) { return parent ? parent->Find(path) : nullptr; }

engine::Text* TextAt(Object* parent, const std::string& path) {
    Object* o = Child(parent, path);
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

ARViewController* ARViewController::Instance() { return Shown().Get(); }

// The angle is first folded to the shortest turn from straight ahead, so left and right count
// alike: 15 degrees gives 0.5, 350 degrees counts as 10 and gives 0.33, and a card straight behind
// gives 6.
float ARViewController::CaptureTime(float yawDegrees) { return std::fabs(engine::DeltaAngle(yawDegrees, 0)) / 30.0f; }

CoverType ARViewController::Kind() const {
    CardHunterController* screen = Screen();
    return screen ? screen->coverType : CoverType::none;
}

int ARViewController::CountOfKind() const {
    CardHunterController* screen = Screen();
    if (!screen) return 0;
    // Any kind other than insertCover, none included, is answered with the base cover count.
    return Kind() == CoverType::insertCover ? screen->insertCovers() : screen->baseCovers();
}

// The room around the user: a camera at the centre the phone turns, the aiming
// point straight along its view, and the card on a pivot at the centre turned
// to its bearing, as far away as the aiming point.
void ARViewController::BuildRoom() {
    Object* world = Object::Create("ARRoom");
    room = engine::Ref<Object>(world);
    Transform::Ensure(world);
    Object* cam = Object::Create("ARCamera", world);
    Transform::Ensure(cam);
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 5000;
    arCamera = engine::Ref<engine::Camera>(camera);
    Object* aim = Object::Create("CaptureCam", cam);
    Transform::Ensure(aim)->localPosition = {0, 0, kCardDistance};
    // The tracker sits at the camera's own position and is only turned: Update points it at the
    // card and reads its local yaw as the card's bearing off the view.
    Object* tracker = Object::Create("RotateCard", cam);
    Transform::Ensure(tracker);
    Object* pivot = Object::Create("CardPivot", world);
    Transform* pivotT = Transform::Ensure(pivot);
    Object* cardObject = Object::Create("Card", pivot);
    Transform::Ensure(cardObject)->localPosition = {0, 0, kCardDistance};
    auto* placement = cardObject->AddComponent<MoveObjectInArc>();
    placement->m_camera = arCamera;
    placement->point = engine::Ref<Transform>(Transform::Ensure(cam));
    arc = engine::Ref<MoveObjectInArc>(placement);
    auto* gyro = cam->AddComponent<GyroRotate>();
    gyro->cardPivot = engine::Ref<Transform>(pivotT);
    gyroRotate = engine::Ref<GyroRotate>(gyro);
    // Update and PlaceCardPicture reach the card through this rule, not through the room, so
    // without a CaptureController neither the bearing nor the picture is updated.
    if (CaptureController* rule = captureController.Get()) {
        rule->CaptureCam = engine::Ref<Transform>(Transform::Ensure(aim));
        rule->rotateCard = engine::Ref<Transform>(Transform::Ensure(tracker));
        rule->card = engine::Ref<Transform>(Transform::Ensure(cardObject));
    }
    if (CardHunterUiManager* ui = Ui()) ui->stateviews.push_back(room);
}

void ARViewController::Start() {
    Shown() = engine::Ref<ARViewController>(this);
    BuildRoom();
    if (BaseCard) BaseCard->interactable = false;
    if (SpecialCard) SpecialCard->interactable = false;
    CardHunterController* screen = Screen();
    UpdateCoversText(screen ? screen->baseCovers() : 0, screen ? screen->insertCovers() : 0);
    if (screen) {
        if (engine::Image* picture = CardImage.Get()) picture->sprite = screen->currentselectedCard;
        SetCardAttributes(screen->currentSelected.data);
    }
    CardCaptureTimer();
    SetCardTypeOf();
    UpdateANimatiopn();
    // The request goes out first; the calls after it show whatever counts the screen holds at that
    // moment.
    UpdateCoverCount();
    UpdateCoversCountText();
    UpdateButtonStatus();
    if (engine::AudioSource* ticking = timeClickAudioSource.Get()) {
        ticking->clip = engine::Resources::Get().Load<engine::AudioClip>(kClipFolder + timerClick);
        ticking->loop = true;
        ticking->Play();
        // The looping clip is started and then switched off. Update enables the source once the
        // countdown reads kTickingFrom or less.
        ticking->SetEnabled(false);
    }
    if (Object* button = captureCardButton.Get()) {
        engine::Ref<ARViewController> self(this);
        // Eight yoyo loops of 0.5 s take 4 s, and their even number brings the button back to the
        // scale it started from before its animator is enabled.
        engine::Tweens::Scale(RectTransform::Of(button), 0.8f, 0.5f)
                ->SetLoops(8, engine::LoopType::Yoyo)
                ->OnComplete([self] {
                    if (self && self->captureButtonAnim) self->captureButtonAnim->SetEnabled(true);
                });
    }
    attempts = 0;
}

void ARViewController::UpdateCoversText(int sleeves, int hardCovers) {
    // One counter is shown and the other hidden. Only baseCover is tested, so a kind of none shows
    // the hard cover side.
    const bool base = Kind() == CoverType::baseCover;
    for (auto* image : {baseCoverCountImage.Get()})
        if (image) image->GetObject()->SetActive(base);
    for (auto* image : {insertCoverCountImage.Get()})
        if (image) image->GetObject()->SetActive(!base);
    if (engine::Text* t = baseCoversCount.Get()) {
        t->text = std::to_string(sleeves);
        t->GetObject()->SetActive(base);
    }
    if (engine::Text* t = insertCoversCount.Get()) {
        t->text = std::to_string(hardCovers);
        t->GetObject()->SetActive(!base);
    }
}

// Texts and bars are found by path below attirbutesInfo, and the name and logo below its parent. A
// path that isn't found is skipped silently, so renaming a prefab object leaves its figure
// unchanged on screen.
void ARViewController::SetCardAttributes(const Card& card) {
    Object* rows = attirbutesInfo.Get();
    if (!rows) return;
    const struct {
        const char* text;
        const char* bar;
        int value;
    } attributes[] = {{"Skill/SkillText", "Skill/SkillImage1", card.skl},
                      {"Shooting/HandsText", "Shooting/HandsImage1", card.hnds},
                      {"Defense/PowerText", "Defense/PowerImage1", card.pow},
                      {"Strength/StrengthText", "Strength/StrengthImage1", card.strn},
                      {"Speed/SpeedText", "Speed/SpeedImage1", card.speed}};
    for (const auto& a : attributes) {
        if (engine::Text* t = TextAt(rows, a.text)) t->text = std::to_string(a.value);
        // A bar is full at 1000, so a value of 750 fills three quarters of it.
        if (Object* bar = Child(rows, a.bar))
            if (auto* image = bar->GetComponent<engine::Image>()) image->fillAmount = a.value / 1000.0f;
    }
    if (engine::Text* t = TextAt(rows, "PowerRank/PowerRankText")) t->text = std::to_string(card.powRank);
    if (engine::Text* t = TextAt(rows, "Multiplier/MultiplierText")) t->text = std::to_string(card.mulplr);
    Object* panel = rows->Parent();
    if (engine::Text* name = TextAt(panel, "PlayerNameText")) name->text = Upper(card.nm);
    // The logo picture comes through a callback, so the target is held as a Ref and checked again
    // there in case the panel has gone.
    engine::Ref<Object> logo(Child(panel, "TeamLogo/logo"));
    ShellRoot::TeamLogo(std::to_string(card.tmId), [logo](std::shared_ptr<const engine::Sprite> sprite) {
        if (!sprite || !logo) return;
        if (auto* image = logo->GetComponent<engine::Image>()) image->sprite = sprite;
    });
}

void ARViewController::SetImageColors(bool failed) {
    const engine::Color kind = Kind() == CoverType::insertCover ? insertCovercolor : baseCoverColor;
    Colour(coverTintImage, failed ? failedToCapture : kind);
    Colour(rectImage, failed ? failedToCapture : kind);
    // This frame is tinted only on failure; resetting the others leaves it alone, and CanCapture
    // paints it green when it next shows it.
    if (failed) Colour(rectCanCapture, failedToCapture);
}

// Besides setting up the view in Start, this runs one second after a miss to take the failure
// colours off again.
void ARViewController::SetCardTypeOf() {
    SetImageColors(false);
    const bool insert = Kind() == CoverType::insertCover;
    Colour(rectImage, insert ? insertCovercolor : baseCoverColor);
    if (engine::Image* glow = glowEffect.Get()) glow->sprite = (insert ? insertCardContainer : baseCardContainer).GlowEffect;
    if (engine::Image* cover = buttonCover.Get()) cover->sprite = insert ? insertCover : baseCover;
}

void ARViewController::UpdateANimatiopn() {
    const bool insert = Kind() == CoverType::insertCover;
    if (engine::Animator* card = CardAnimations.Get())
        if (card->HasState(insert ? InsertCoverAnimation : baseCoverAnimation))
            card->Play(insert ? InsertCoverAnimation : baseCoverAnimation);
    Colour(coverTintImage, insert ? insertCovercolor : baseCoverColor);
}

// The counts again from the backend; the screen's counters and this view's follow the reply.
void ARViewController::UpdateCoverCount() {
    if (CardHunterController* screen = Screen()) screen->UpdateCovers();
}

// Two labels take turns as the counter. The one at shownCounter_ gets the count and the other gets
// one less, ready to roll in: with 3 covers they read 3 and 2.
void ARViewController::UpdateCoversCountText() {
    const int count = CountOfKind();
    for (int i = 0; i < 2; ++i)
        if (RectTransform* r = coversCountText[(shownCounter_ + i) % 2].Get())
            if (engine::Text* t = r->GetObject()->GetComponentInChildren<engine::Text>())
                t->text = std::to_string(i == 0 ? count : count - 1);
    CardHunterController* screen = Screen();
    UpdateCoversText(screen ? screen->baseCovers() : 0, screen ? screen->insertCovers() : 0);
}

void ARViewController::UpdateButtonStatus() {
    engine::Text* label = TextAt(capture ? capture->GetObject() : nullptr, "Text");
    if (!label) return;
    const CoverType kind = Kind();
    // A kind of none leaves the label as it was, so below this point the choice is only between
    // sleeves and hard covers.
    if (kind != CoverType::baseCover && kind != CoverType::insertCover) return;
    if (CoversAvilable()) label->text = Upper(Loc("CAPTURE"));
    else label->text = Upper(Loc("BUY")) + " " + Upper(Loc(kind == CoverType::baseCover ? "Sleeves" : "Hardcovers"));
}

// Rolls the counter on by one. The waiting label already holds the lower number, so it only has to
// slide to 0 while the shown one slides out. Both labels are needed; if either is missing, only
// the plain counts are refreshed.
void ARViewController::DecreaseCoverCount() {
    if (CardHunterController* screen = Screen()) UpdateCoversText(screen->baseCovers(), screen->insertCovers());
    RectTransform* shown = coversCountText[shownCounter_].Get();
    RectTransform* next = coversCountText[1 - shownCounter_].Get();
    if (!shown || !next) return;
    // Flipped before the tweens finish, so from here on UpdateCoversCountText treats the incoming
    // label as the shown one.
    shownCounter_ = 1 - shownCounter_;
    engine::Tweens::AnchorPosY(next, 0, 0.5f);
    engine::Ref<ARViewController> self(this);
    engine::Ref<RectTransform> leaving(shown);
    engine::Tweens::AnchorPosY(shown, -125, 0.5f)->OnComplete([self, leaving] {
        if (!self || !leaving) return;
        // Once out of sight, the old label jumps to the opposite side and takes the number for the
        // next roll: if the count is 2 by then, it reads 1.
        leaving->anchoredPosition.y = 121;
        if (engine::Text* t = leaving->GetObject()->GetComponentInChildren<engine::Text>())
            t->text = std::to_string(self->CountOfKind() - 1);
    });
}

void ARViewController::NotEnoughCovers(CoverType kind) {
    if (engine::Text* t = notEnoughCoversText.Get())
        t->text = Loc(kind == CoverType::baseCover ? "NoSleevesAvailable" : "NoHardCoversAvailable");
    Show(arBuyNow, true);
    Show(captureCardButton, false);
}

void ARViewController::UpdateactionButtons(bool interactable) {
    for (const engine::Ref<engine::Button>& b : actionsbuttons)
        if (engine::Button* button = b.Get()) button->interactable = interactable;
}

void ARViewController::ShowCover() {
    Trigger(CardHunterRectangle, "SetCover");
    Trigger(CardAnimations, "Idle");
}

bool ARViewController::CoversAvilable() const {
    CardHunterController* screen = Screen();
    if (!screen) return false;
    if (Kind() == CoverType::insertCover) return screen->insertCovers() > 0;
    if (Kind() == CoverType::baseCover) return screen->baseCovers() > 0;
    // Unlike CountOfKind, a kind of none isn't treated as base covers here, so nothing can count
    // as available before a kind is chosen.
    return false;
}

void ARViewController::PlayClip(const std::string& clip) {
    if (engine::AudioSource* source = effects.Get())
        ATSoundManager::Instance().PlaySound(source, engine::Resources::Get().Load<engine::AudioClip>(kClipFolder + clip));
}

void ARViewController::FailedToCaptureCard(CoverType kind) {
    // A miss costs a cover too. It is taken before DecreaseCoverCount runs, because that method
    // rewrites the counters from the screen's numbers.
    if (CardHunterController* screen = Screen()) screen->ReduceCover(kind);
    Trigger(CardHunterRectangle, "FailedToCaptureCard");
    Colour(rectImage, failedToCapture);
    SetImageColors(true);
    DecreaseCoverCount();
    Trigger(captureButtonAnim, "fail");
    Trigger(cardanim, "fail");
    engine::Ref<ARViewController> self(this);
    Invoke("SetCardTypeOf", 1.0, [self] {
        if (self) self->SetCardTypeOf();
    });
}

void ARViewController::CaptureComplete() {
    if (GyroRotate* gyro = gyroRotate.Get()) gyro->MovetoCenter = true;
    if (Object* button = captureCardButton.Get())
        engine::Tweens::AnchorPosY(RectTransform::Of(button), -133, 1.0f)->SetSnapping(true);
    if (CardHunterController* screen = Screen()) {
        // A reference, so the raised count stays with the screen's selected venue. With a limit of
        // 3 and 2 cards issued, this capture makes it 3 and hides the venue's marker.
        CardHunterPoints& venue = screen->currentSelctedPoint;
        venue.issued_cards_count += 1;
        if (venue.issued_cards_count >= venue.limit_per_user)
            if (Object* marker = venue.obj.Get()) marker->SetActive(false);
    }
    Trigger(CardAnimations, "CardCaptured");
    Trigger(CardHunterRectangle, "PlayCapturedCardAnimation");
    if (engine::AudioSource* ticking = timeClickAudioSource.Get()) engine::Destroy(ticking);
    // With the handle emptied, Update, CardTimerCompleted and OnDestroy all pass over the ticking
    // sound.
    timeClickAudioSource = {};
    if (RectTransform* c = congratulation.Get()) {
        c->GetObject()->SetActive(true);
        engine::Tweens::AnchorPosY(c, -180, 1.0f);
    }
    CardHunterController* screen = Screen();
    AnalyticsManager::FireAnalyticsEvent(
            "CardHunt", {{"CardId", screen ? screen->currentSelected.data.id : std::string()}, {"Status", "Success"},
                         {"Attempts", attempts}});
}

// Plays the closing sequence as a chain of callbacks: the panel slides in, the logo scales up, the
// rows follow one by one, and after fixed waits the card moves down and the view returns to the
// map. Without the panel or its rows the chain never starts, so nothing here leads back to the
// map.
void ARViewController::ShowCardDetails() {
    if (Object* button = captureCardButton.Get()) {
        if (auto* image = button->GetComponent<engine::Image>()) image->SetEnabled(false);
        // Every child is hidden first and Store is shown afterwards; in the other order the loop
        // would hide it again.
        for (Object* child : button->Children()) child->SetActive(false);
        if (Object* store = button->Find("Store")) store->SetActive(true);
        engine::Tweens::AnchorPosY(RectTransform::Of(button), 66, 1.0f)->SetSnapping(true);
    }
    if (CardHunterUiManager* ui = Ui()) Show(ui->plusButton, false);
    if (engine::Text* t = CountDownTimerText.Get()) t->GetObject()->SetActive(false);
    RectTransform* panel = attributesPanel.Get();
    Object* rows = attirbutesInfo.Get();
    if (!panel || !rows) return;
    panel->GetObject()->SetActive(true);
    engine::Ref<ARViewController> self(this);
    engine::Ref<Object> rowsRef(rows);
    engine::Tweens::AnchorPosY(panel, 0, tweenDuration)->OnComplete([self, rowsRef] {
        if (!self || !rowsRef) return;
        Object* logo = rowsRef->Parent() ? rowsRef->Parent()->Find("TeamLogo") : nullptr;
        const float d = self->tweenDuration;
        // The rows slide in one after the other.
        auto slide = std::make_shared<std::function<void(size_t)>>();
        // The function refers to itself weakly, since a shared pointer inside its own closure
        // would keep it alive forever. The start callback, the pending row tween and the 4 s
        // callback hold the strong references that keep it alive while it is needed.
        std::weak_ptr<std::function<void(size_t)>> weak = slide;
        *slide = [rowsRef, d, weak](size_t i) {
            if (!rowsRef) return;
            const std::vector<Object*> children = rowsRef->Children();
            // Ends the chain after the last row. The children are read anew at each step, so the
            // index is checked against the current list.
            if (i >= children.size()) return;
            auto next = weak.lock();
            engine::Tweens::AnchorPosX(RectTransform::Of(children[i]), 0, d)->OnComplete([next, i] {
                if (next) (*next)(i + 1);
            });
        };
        auto start = [self, slide] {
            if (!self) return;
            (*slide)(0);
            // The 4 s run from the start of the first row, not from the end of the last, so the
            // rows have to fit in: seven rows at 0.5 s each take 3.5 s, while nine would still be
            // sliding when the panel is hidden.
            self->Invoke("RowsShown", 4.0, [self, slide] {
                if (!self) return;
                Trigger(self->CardAnimations, "MoveDown");
                if (RectTransform* p = self->attributesPanel.Get()) p->GetObject()->SetActive(false);
                self->Invoke("DetailsDone", 1.2, [self] {
                    if (self) self->BackEvent();
                });
            });
        };
        // The rest hangs on start, so it is called directly when there is no logo to wait for.
        if (logo) engine::Tweens::Scale(RectTransform::Of(logo), 1.0f, d)->OnComplete(start);
        else start();
        if (self->actionsbuttons.size() > 1)
            if (engine::Button* second = self->actionsbuttons[1].Get())
                engine::Tweens::Scale(RectTransform::Of(second->GetObject()), 0.7f, 0.2f)->SetLoops(-1, engine::LoopType::Yoyo);
    });
}

void ARViewController::CardCaptureTimer() {
    // A countdown already running is kept, so a second call can't start another.
    // CardTimerCompleted empties the handle, after which a new one may be made.
    if (cardCaptureCountDownTimer) return;
    engine::Ref<ARViewController> self(this);
    cardCaptureCountDownTimer = engine::Ref<Timer>(Timer::Createtimer(countDownTime, [self] {
        if (self) self->CardTimerCompleted();
    }, kCountdownName));
}

void ARViewController::CardTimerCompleted() {
    cardCaptureCountDownTimer = {};
    // The callback captures nothing from this view and looks up the manager when it runs, so it
    // copes with the manager being gone by then.
    Invoke("TimedOut", 2.0, [] {
        if (CardHunterUiManager* ui = Ui()) ui->Setstate(CardHunterState::Map);
    });
    if (engine::AudioSource* ticking = timeClickAudioSource.Get()) ticking->mute = true;
    AnalyticsManager::FireAnalyticsEvent("CardHunt", {{"Status", "Fail"}, {"Attempts", attempts}});
}

void ARViewController::BackEvent() {
    if (CardHunterUiManager* ui = Ui()) ui->Setstate(CardHunterState::Map);
}

void ARViewController::OnStoreOpen() {
    if (CardHunterUiManager* ui = Ui()) ui->StoreActions(CoverType::none);
}

void ARViewController::ShowCapturedCardsPanel() {
    if (CardHunterUiManager* ui = Ui()) ui->Setstate(CardHunterState::CardCollection);
}

void ARViewController::OnCardsCollected() { ShowCapturedCardsPanel(); }

void ARViewController::CanCapture(bool shown) {
    if (engine::Image* frame = rectCanCapture.Get()) {
        frame->GetObject()->SetActive(shown);
        // Painted at each showing, because a miss leaves the frame in the failure colour.
        if (shown) frame->color = {0, 1, 0, 1};
    }
}

void ARViewController::ShowStartCaptureText() {
    if (engine::Text* t = CaptureButtonText.Get()) t->text = Upper(Loc("GetCover"));
}

// The card's picture stands where the camera sees the card, smaller the
// farther it is, and leaves the screen when the card is behind.
void ARViewController::PlaceCardPicture() {
    RectTransform* picture = cardPicture.Get();
    engine::Camera* camera = arCamera.Get();
    CaptureController* rule = captureController.Get();
    Transform* card = rule ? rule->card.Get() : nullptr;
    if (!picture || !camera || !card) return;
    RectTransform* parent = RectTransform::Of(picture->GetObject()->Parent());
    const engine::Rect area = parent ? parent->GetRect() : engine::Rect{};
    // A parent without a size has no place for the picture, and a zero height would also break the
    // aspect ratio computed below.
    if (area.width <= 0 || area.height <= 0) return;
    const Vector3 v = camera->WorldToViewportPoint(card->Position(), area.width / area.height);
    // z is the card's distance in front of the camera. Requiring more than 1 hides a card behind
    // it and also keeps the division for the scale away from zero.
    const bool inFront = v.z > 1;
    picture->GetObject()->SetActive(inFront);
    if (!inFront) return;
    // Viewport coordinates run from 0 to 1 with the centre at 0.5, so this is an offset from the
    // middle: x of 0.75 in an area 1000 wide lands 250 to the right.
    picture->anchoredPosition = {(v.x - 0.5f) * area.width, (v.y - 0.5f) * area.height};
    // The picture has its full size at kCardDistance and half of it at twice that distance. The
    // limits stop it at 0.2 from five times the distance on, and at 3 when the card is very near.
    const float scale = std::clamp(kCardDistance / v.z, 0.2f, 3.0f);
    picture->localScale = {scale, scale, 1};
}

void ARViewController::Update() {
    CaptureController* rule = captureController.Get();
    if (Transform* tracker = rule ? rule->rotateCard.Get() : nullptr)
        if (Transform* card = rule->card.Get()) {
            // The camera's own up direction keeps the tracker level with the view however the
            // phone is rolled, so the yaw read next is purely sideways in the picture. It must be
            // read after this turn, or it would be a frame old.
            tracker->LookAt(card->Position(), Transform::Ensure(tracker->GetObject()->Parent())->Up());
            capturetime = CaptureTime(tracker->LocalEulerAngles().y);
        }
    // The limit itself is outside: with a greenTime of 0.5, a card 12 degrees off gives 0.4 and
    // the capture colour, while 15 degrees gives exactly 0.5 and doesn't.
    Colour(circle, capturetime < greenTime ? captureColor : noncaptureColor);
    if (Timer* timer = cardCaptureCountDownTimer.Get()) {
        if (engine::AudioSource* ticking = timeClickAudioSource.Get()) ticking->SetEnabled(timer->currenttime <= kTickingFrom);
        if (engine::Text* t = CountDownTimerText.Get()) t->text.clear();
    }
    PlaceCardPicture();
}

void ARViewController::OnApplicationPause(bool paused) {
    // Going to the background gives up the hunt and returns to the map; coming back does nothing
    // here.
    if (paused) BackEvent();
}

void ARViewController::OnDestroy() {
    // Cleared only while it still points here, since another view's Start may already have put
    // itself in the slot.
    if (Instance() == this) Shown() = engine::Ref<ARViewController>();
    if (engine::AudioSource* ticking = timeClickAudioSource.Get()) engine::Destroy(ticking);
    if (Timer* timer = cardCaptureCountDownTimer.Get()) timer->DestroyTime();
    cardCaptureCountDownTimer = {};
    // The room was created without a parent, so it wouldn't go away along with this view's object.
    if (Object* world = room.Get()) engine::Destroy(world);
}

// ---- relays ----

namespace {
ARViewController* View() { return ARViewController::Instance(); }
}  // namespace

// The clip names are fields of the shown view, so with no view up these relays stay silent.
void CardHunterAudioManager::PlayLevitation() {
    if (ARViewController* v = View()) v->PlayClip(v->cardLevitate);
}

void CardHunterAudioManager::PlayCardDown() {
    if (ARViewController* v = View()) v->PlayClip(v->cardFall);
}

void CardHunterAudioManager::PlayToSlot() {
    if (ARViewController* v = View()) v->PlayClip(v->cardToSlot);
}

void CardHunterAudioManager::GlowCaptureButton() {
    if (ARViewController* v = View()) Trigger(v->captureButtonAnim, "glow");
}

void DirectionHandler::Update() {
    time += engine::Time::deltaTime;
    // The overshoot is dropped, not carried over: 0.08 plus a frame of 0.05 makes 0.13, and the
    // count restarts from 0.
    if (time >= 0.1f) time = 0;
}

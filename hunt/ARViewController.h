#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/hunt/HuntRecords.h"

namespace engine {
class Animator;
struct AudioClip;
class AudioSource;
class Button;
class Camera;
class Image;
class Object;
class RectTransform;
class Text;
class Transform;
struct Sprite;
}  // namespace engine
class CaptureController;
class GyroRotate;
class MoveObjectInArc;
class Timer;

// The pictures of one cover kind's look; only the glow is used.
struct CardImageContainer {
    std::shared_ptr<const engine::Sprite> Rect, Base, GlowEffect, RectCanCapture;
};

// The capture view: the camera picture, the hunted card floating in the room
// at a bearing the user turns to, the counters of the cover kind the card
// needs, the capture button, and the card's details once it is captured.
// One at a time, reached through Instance().
class ARViewController : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/CardHunter/ARView";
    static constexpr const char* kCountdownName = "CARD_TIMER";
    // The card stands this far from the camera, and the aiming point as far
    // along the camera's view: the distance between them is 2 × 1500 × sin(angle / 2).
    static constexpr float kCardDistance = 1500;

    static ARViewController* Instance();

    // Cover display.
    engine::Ref<engine::Text> baseCoversCount, insertCoversCount;
    engine::Ref<engine::Image> baseCoverCountImage, insertCoverCountImage;
    engine::Ref<engine::RectTransform> coversCountText[2];
    engine::Ref<engine::Text> notEnoughCoversText;
    engine::Ref<engine::Object> arBuyNow;
    // Card display.
    engine::Ref<engine::Image> CardImage;
    engine::Ref<engine::Object> attirbutesInfo;
    engine::Ref<engine::RectTransform> attributesPanel, congratulation;
    float tweenDuration = 0.2f;
    // Cover-kind look.
    engine::Ref<engine::Image> rectImage, glowEffect, coverTintImage, buttonCover, rectCanCapture, circle;
    engine::Color baseCoverColor{0.19f, 0.86f, 0.87f, 1}, insertCovercolor{0.98f, 0.76f, 0.18f, 1};
    engine::Color failedToCapture{0.9f, 0.15f, 0.15f, 1};
    engine::Color captureColor{0, 1, 0, 1}, noncaptureColor{1, 1, 1, 0.8f};
    std::shared_ptr<const engine::Sprite> baseCover, insertCover;
    CardImageContainer baseCardContainer, insertCardContainer;
    std::string baseCoverAnimation = "BaseCover", InsertCoverAnimation = "InsertCover";
    // Animators.
    engine::Ref<engine::Animator> CardHunterRectangle, CardAnimations, captureButtonAnim, cardanim,
            ShowCaptureCardsButton, CoverAnimations;
    // Buttons.
    engine::Ref<engine::Button> BaseCard, SpecialCard;
    engine::Ref<engine::Object> captureCardButton;
    engine::Ref<engine::Button> capture;
    engine::Ref<engine::Text> CaptureButtonText;
    std::vector<engine::Ref<engine::Button>> actionsbuttons;
    engine::Ref<engine::Object> SlideButton;
    // Sound.
    engine::Ref<engine::AudioSource> effects, timeClickAudioSource;
    std::string cardCollect = "card_add_to_player", cardFall = "card_movement", cardLevitate = "card_Popup",
                cardToSlot = "card_placemen_slot_appear", cardCaptureError = "trade_card_deSelect",
                insertCardClip = "insertCard_highlight", timerClick = "timer_tick";
    // Other.
    engine::Ref<engine::Text> info;
    engine::Ref<engine::Object> infoBG;
    engine::Ref<GyroRotate> gyroRotate;
    engine::Ref<CaptureController> captureController;
    engine::Ref<MoveObjectInArc> arc;
    engine::Ref<engine::Object> maincanvas;
    engine::Ref<engine::Text> CountDownTimerText;
    // The 3D room: the camera the phone turns, and the card's picture that
    // follows where the camera sees the card.
    engine::Ref<engine::Camera> arCamera;
    engine::Ref<engine::RectTransform> cardPicture;
    engine::Ref<engine::Object> room;
    // Rule state.
    float capturetime = 0;
    float greenTime = 0.5f;
    int attempts = 0;
    engine::Ref<Timer> cardCaptureCountDownTimer;
    float countDownTime = 120;
    float speed = 1;

    // The aiming error of a yaw, in units of 30°: the shortest turn to 0.
    static float CaptureTime(float yawDegrees);

    void UpdateButtonStatus();
    void UpdateCoversCountText();
    void UpdateactionButtons(bool interactable);
    void ShowCover();
    void FailedToCaptureCard(CoverType kind);
    void NotEnoughCovers(CoverType kind);
    void DecreaseCoverCount();
    void CaptureComplete();
    void ShowCardDetails();
    bool CoversAvilable() const;
    void CardCaptureTimer();
    void CardTimerCompleted();
    void SetImageColors(bool failed);
    void SetCardTypeOf();

    // Bound to the view's buttons and animation events.
    void BackEvent();
    void OnStoreOpen();
    void ShowCapturedCardsPanel();
    void OnCardsCollected();
    void UpdateCoverCount();
    void CanCapture(bool shown);
    void ShowStartCaptureText();
    // A clip of the view's on its effects source.
    void PlayClip(const std::string& clip);

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void UpdateCoversText(int sleeves, int hardCovers);
    void SetCardAttributes(const Card& card);
    void UpdateANimatiopn();
    void BuildRoom();
    void PlaceCardPicture();
    CoverType Kind() const;
    int CountOfKind() const;
    int shownCounter_ = 0;  // which of the two counter texts is in view
};

// Sound and glow relays for the capture view's animation events.
class CardHunterAudioManager : public engine::Behaviour {
public:
    void PlayLevitation();
    void PlayCardDown();
    void PlayToSlot();
    void GlowCaptureButton();
};

// Counts time in 0.1 s laps; nothing reads it.
class DirectionHandler : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> player;
    float speed = 0.5f;
    engine::Vector3 previouspos;
    engine::Ref<engine::Object> arrowParent;
    float time = 0;
    void Update() override;
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/hunt/HuntRecords.h"
#include "model/store/PackKinds.h"

namespace engine {
class AudioSource;
class Image;
class Material;
class Object;
class RectTransform;
class Text;
struct Sprite;
}  // namespace engine
class Timer;
class TouchOrbit;

// The hunt screen's states (map, capture view, captured cards), the toasts,
// the slide-out menu, the claim area with its free-cover countdown, the covers
// store and the sky; found through the object name "UImanger".
class CardHunterUiManager : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "UImanger";
    static constexpr const char* kMapView = "Prefabs/CardHunter/MapView";
    static constexpr const char* kClaimPopUp = "Prefabs/CardHunter/ClaimCoversPopUp";
    static constexpr const char* kCountdownName = "CardhunterRewardTime";
    static constexpr float kToastShownY = 200, kToastHiddenY = 1550, kToastSeconds = 0.3f;
    static constexpr float kMinToastHeight = 370, kMaxToastHeight = 1500, kTipsToastExtra = 119;
    static constexpr double kToastTapSeconds = 3;
    static constexpr int kTipsToastDays = 6;

    engine::Ref<engine::Text> CountDownTimerText;
    CardHunterState currentstate = CardHunterState::Map;
    std::string mapCanvas = kMapView;
    std::string ArPrefab = "Prefabs/CardHunter/ARView";
    std::vector<engine::Ref<engine::Object>> stateviews;
    engine::Ref<engine::Object> TopPanel, bgpanel;
    engine::Ref<TouchOrbit> touchcontroller;
    engine::Ref<engine::Object> backGround;
    std::vector<engine::Ref<engine::Object>> menuElements;
    engine::Ref<engine::Object> plusButton, firstLine, secondLine, thirdLine;
    engine::Ref<engine::Image> insertCoverBG, baseCoverBG;
    engine::Ref<engine::Text> baseCoversText, insertCoversText;
    engine::Ref<engine::Object> rewardpanel, claimObject, timerObject;
    engine::Ref<engine::Object> mapObject;
    bool canShowMenu = true;
    std::shared_ptr<engine::Material> skybox;
    float skyboxrotation = 0;
    bool isStoreOpen = false;
    engine::Ref<engine::RectTransform> toastMessageTrans;
    engine::Ref<Timer> cardCaptureCountDownTimer;
    engine::Vector2 _firstLineclosePosition{-31.7f, 33.4f}, _thirdLineclosePosition{-38.3f, -14.5f};
    engine::Vector2 _firstLineResetPosition{-40, 40}, _thirdLineResetPosition{-40, -13.7f};
    float _rotationDuration = 0.5f, _positionduration = 0.2f;
    double timeSpanDays = 0;     // days from the last tips toast to now
    double msgTime = -1e300;     // engine time of the last toast; long ago before any
    bool isShown = true;
    engine::Ref<engine::AudioSource> source;  // the background music
    std::string mapBgClipLoop = "cardhunter_music";
    int captureAttempts = 0;     // the capture view's attempts, for the way back's analytics
    // The venue panel: a venue out of reach, with its picture, name and address.
    engine::Ref<engine::RectTransform> centreView, topView, bottomView;
    engine::Ref<engine::Text> venueTitleText, venueDetailsText;
    engine::Ref<engine::Image> landMarkIcon;
    std::shared_ptr<const engine::Sprite> Defaultsprite;
    engine::Ref<engine::Object> venuePanelObject;
    static constexpr float kPanelTopY = 455, kPanelBottomY = -555, kPanelHiddenY = 1458;

    void Setstate(CardHunterState state);
    void BackEvent();
    void CardCollection();
    void SetMenuView();
    void ShowmenuView();
    void HidemenuView();
    void ShowToastMessage(const std::string& text1, const std::string& text2, const std::string& text3);
    void MoveToastMessage();
    void CloseToastMessage(bool forceClose);
    void CreateCamerapermissionAlert();
    // The venue just reached: the panel when it is out of reach, else its card.
    void ShowVenueView(const std::string& url, const std::string& titleText, const std::string& detailsText,
                       bool isDynamic);
    void HideVenueView();
    void CantreAnimation();
    void MoveTOAr();

    void GetRemainingTimeForReward();
    void CardCaptureTimer(int seconds);
    void CardTimerCompleted();
    void OnCollectReward();
    void StoreActions(CoverType kind);
    void HardCoverButtonAction();
    void SleevesCoverButtonAction();
    void StoreClosed();
    void StoreClose();
    void CreateCoversPopupalert(CoverType kind);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void LoadCapturedCards(engine::Object* panel);
    void LayoutToast(bool tips);
    void CloseMenu();
    bool claiming_ = false;
};

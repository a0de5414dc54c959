#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/util/SpinnerHold.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "model/account/UserRecords.h"
#include "model/store/StoreRecords.h"
#include "model/trade/TradeRecords.h"
#include "ui/ISelectCell.h"

namespace engine {
class Animator;
class Button;
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace engine
class BaseView;
class DataHandler;
class GameManager;
class ScoreUpdateHandler;
class SmallCardCell;
class StoreView;
class TradeCreateViewController;

// The texts and place of one tour popup.
struct PopUpDataModel {
    std::string title;        // localization key
    std::string description;  // localization key
    engine::Vector2 popUpPostion;
};
struct StepData {
    std::string key;
    PopUpDataModel dataModel;
};
struct StageData {
    std::string key;
    std::vector<StepData> values;  // entry n: step n
};
struct OnBoardingModel {
    std::vector<StageData> data;  // entry k: stage k + 1
    // The popup of a position; none where the model has no entry.
    const PopUpDataModel* Find(int32_t stage, int32_t step) const;
};

// The first-run tour over the home, store and trade screens: a guide bubble, a
// skip button and the tour's own copies of the buttons the user must press,
// while the host screen and the top bar take no input. The position (stage,
// step) is saved to the backend after every step, so the next start resumes there.
class OnBoardingView : public engine::Behaviour, public ISelectCell {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/OnBoardingView";
    static constexpr const char* kBubbleAnimator = "Animators/Tour/OnBoardingView";
    static constexpr const char* kBubbleState = "OnBoardingView";
    static constexpr const char* kReverse = "Reverse";
    static constexpr const char* kAttentionAnimator = "Animators/Tour/Attention";
    static constexpr const char* kAttentionState = "Attention";
    static constexpr const char* kTradeButtonLoop = "OnBoarding_TradButton_Popup_Loop";
    static constexpr double kWelcomeDelay = 2.0;
    static constexpr double kStepOutSeconds = 0.5;
    static constexpr double kStepOutHideSeconds = 0.35;
    static constexpr double kSkipDebounce = 0.5;
    static constexpr double kStoreItemDelay = 0.3;
    static constexpr float kCoinBundleY = -360;
    static constexpr float kTourPackY = 380;

    engine::Ref<ScoreUpdateHandler> scoreUpdateHandler;
    OnBoardingModel model;
    engine::Ref<engine::Animator> bubbleAnimator;
    engine::Ref<engine::Button> btn_Tap;
    engine::Ref<engine::Button> storeButton;
    engine::Ref<engine::Object> go_SkipButton;
    engine::Ref<engine::Object> go_BubbleGuide;
    engine::Ref<engine::Object> go_TradeButton;
    engine::Ref<engine::Object> go_DetailsVeiwTradeButton;
    engine::Ref<engine::Object> go_StorePanel;
    engine::Ref<engine::Object> go_StoreButton, go_CoinsButton, go_PacksButton, go_SideMenuButton, go_HomeButton;
    engine::Ref<engine::Object> go_DisableStoreMenuPanel;
    engine::Ref<engine::Object> go_CardImage;
    engine::Ref<engine::Image> img_Card;
    engine::Ref<engine::Object> go_TradeBidButton;
    engine::Ref<engine::RectTransform> rt_StoreTabSelectionGlow;
    engine::Ref<engine::Animator> coinsBtnAnimator, packsBtnAnimator;
    engine::Ref<engine::Text> txt_Title;
    engine::Ref<engine::Text> txt_Description;
    engine::Ref<StoreView> storeViewObj;
    engine::Ref<engine::Object> xpPanel;
    engine::Ref<GameManager> gameManager;
    // The onboarding packs of the tour's store offer; none until it was asked for.
    std::optional<std::vector<PackDetail>> packsList;
    engine::Ref<engine::Object> go_StoreItemCell;
    engine::Ref<engine::Object> go_TradeCell;
    // The bid step's composer and the card cell the tour picks in it.
    engine::Ref<TradeCreateViewController> tradeCreateBidObj;
    engine::Ref<SmallCardCell> onBoardingCell;
    // The screen that created the tour; it gets input back when the tour ends.
    engine::Ref<BaseView> hostScreen;
    std::shared_ptr<DataHandler> dataHandler;
    int32_t stageIndex = 0;
    int32_t stepCount = 0;
    std::optional<UserDetailsResponseModel> userDetails;
    TradeResponse tradeResponseData;
    bool pressed = false;

    // The name the skip event reports for a position.
    static std::string PositionName(int32_t stage, int32_t step);

    // Takes the data holder, its record and the position of that record.
    void UseDataHandler(std::shared_ptr<DataHandler> holder);

    // Run by the caller: with the flag the step advances first (1/0 to 1/1);
    // then the position is saved and, once saved, the store button shows.
    engine::Routine ShowStoreButton(bool isStepEndAnimationsRequired);
    // The bot's trade as a cell on the main canvas, with the stage-3 popup.
    void ShowBotTrade();
    void OfferBotTradeRetry();
    engine::Routine SetPopupData(int32_t stage, int32_t stepValue, double _WaitTime);
    engine::Routine PlayStepOutAnimation(bool disableBubble);
    void UpdateLoacalUserDetails();
    void FireAnalytics(int32_t stage, int32_t step);

    // Returns the step and moves past it; the tour pack was bought.
    int32_t GetStepCount() { return stepCount++; }

    // Stage 2, in the store.
    engine::Routine ShowOnboardingStorePanel();
    void CoinsButtonAction(bool updateStepValues);
    engine::Routine CoinBundleClaimAction();
    engine::Routine ShowClaimCoinsSuccess(bool updateStepValues);
    // The coin bundle was claimed: the score counter runs with the XP panel hidden.
    void OnSelectCell(TableViewCell* selectedCell, const Card* card, bool isCellSelected) override;
    // Not asked of the tour.
    bool CanSelectCell(TableViewCell*) override { return false; }
    void OnAnimationFinished();
    void PacksButtonAction(bool updateStepValues);
    engine::Routine PackItemAction();
    // The tour pack's purchase failed: the pack is offered again.
    void OnPackPurchaseFailed();
    void PackAnimationCompletionAction();
    void CardsAnimationCompletionAction(bool updateStepValues);
    void SideMenuButtonAction(bool updateStepValues);
    engine::Routine LoadSideMenu(bool isStepEndAnimationsRequired);
    void HomeButtonAction(bool updateStepValues);
    // The store screen hands itself over; the step the record holds goes on.
    void AttachStore(StoreView& store);

    void TapButtonAction();
    void StoreButtonAction();
    void TradeButtonAction(bool updateStepValues);
    void SkipButtonAction();
    void ChangeBool() { pressed = false; }
    // The last step was saved: the session is a game session now and the final popup shows.
    void OnFinishOnBoarding();

    // Stage 4, in the trade scene.
    void ShowTradeDetailsScreen(bool isTradeResponseDataRequired);
    engine::Routine LoadTradeDetailsView(TradeResponse trade);
    void TradeButtonActionOnDetailsView(bool updateStepValues);
    engine::Routine LoadTradeBidScreen(bool updateStepValues);
    engine::Routine LoadCardImage();
    void OnUserCardsUpdated(const std::string& url);
    void SelectCard();
    engine::Routine EnableTradeBidButton(int32_t stepValue);
    void OnTradeBidButtonAction();
    engine::Routine ShowTradeCompletionScreen();
    // The cell the tour bids of n card cells in a three-column grid: the first
    // of the last row; -1 for none.
    static int TourCardIndex(int n);
    // Whether the bubble's button does anything at a popup's position.
    static bool BubbleButtonActs(int32_t stage, int32_t step);
    // The card cell the tour bids: the first of the last row of the give-side grid.
    SmallCardCell* TourCardCell();
    // The host screen and the top bar take input again.
    void GiveInputBack();

    void Awake() override;
    void Start() override;

    void HideBubble();

private:
    struct Position {
        int32_t stage = 0, step = 0;
    };
    // Saves the position; on failure the position goes back to `before` and its
    // popup, the skip button and `control` come back, so the step can be retried.
    void SaveStep(int32_t onBoarding, std::function<void()> onSaved, std::optional<Position> before = std::nullopt,
                  engine::Ref<engine::Object> control = {});
    void OfferRetry(Position before, engine::Ref<engine::Object> control);
    Position Here() const { return {stageIndex, stepCount}; }
    StoreView* Store();
    void PlaceGlow();
    engine::Routine LoadCoinsBundleSection(bool updateStepValues);
    void ShowOnboardingCoinBundle();
    engine::Routine LoadPacksView(bool updateStepValues, Position before);
    void ShowPacksSection(Position before);
    void ShowOnboardingPack();
    void MakeTourPack(const std::vector<PackDetail>& packs);
    void ShowSideMenu();
    engine::Routine LoadHomeView();
    void ResumeBid(const TradeResponse& trade);
    void SaveFinalStep(Position before);
    void OfferBidAgain(Position before);
    TradeCreateViewController* Composer();
    engine::ScopedSubscription cardsSubscription_;
    // The bid went through; a retry after a failed final save only saves again.
    bool bidPosted_ = false;
    engine::ScopedSubscription hudSubscription_;
    void SkipTour();
    void OnSkipRecord(const UserDetailsResponseModel& first, SpinnerHold spinner = {});
    void FinishSkip(const UserDetailsResponseModel& first);
    BaseView* Host() const;
    engine::Object* MainCanvas() const;
};

#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/battle/WarDetails.h"
#include "model/cards/Card.h"

class BattleCardParameterCell;
class PackWarsTutorial;
class PackwarGameController;
class Timer;
namespace engine {
class AudioSource;
class Button;
class Image;
class Object;
class Text;
struct AudioClip;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}

// Whether the local card of a round opens it (choosing the two values) or answers.
enum class ECardHandState { None = 0, FirstHandCard = 1, SecondHandCard = 2 };

// The local player's side of a round and the round in progress: the card
// picked, the two values chosen, confirming, the turn countdown, the totals
// and the round message. A view binds to the fields it shows; the engine
// (PackwarGameController) drives it.
class PackwarLockedCardView : public engine::Behaviour {
public:
    static constexpr float kTurnTime = 25.0f;
    static constexpr float kTickFrom = 10.0f;   // the ticking starts with this much left
    static constexpr float kLastTapSeconds = 2.0f;  // a pick needs at least this much left
    static constexpr const char* kTimerName = "USER_TIMER";
    static constexpr const char* kTimerClip = "Audio/timer_tick";
    // The five value cells, in the order they stand.
    static constexpr std::array<ECardParameter, 5> kCells = {ECardParameter::spd, ECardParameter::skl,
                                                             ECardParameter::pow, ECardParameter::hnds,
                                                             ECardParameter::strn};

    static constexpr const char* kPlacementClip = "Audio/card_placemen_slot_appear";
    static constexpr const char* kConfirmClip = "Audio/confirm_selected_card";
    static const layout::DeclaredParts& Parts();

    engine::Ref<PackwarGameController> gameController;
    engine::Ref<PackWarsTutorial> packwarTutorial;
    std::array<engine::Ref<BattleCardParameterCell>, 5> cardParameterCells;
    engine::Ref<engine::AudioSource> commonAudioSource;
    engine::Ref<engine::Button> confirmLockButton;
    engine::Ref<engine::Object> cardConfirmedObject;
    // Where the state below is shown.
    engine::Ref<engine::Text> leftTotalLabel, rightTotalLabel, roundStatusLabel, infoLabel, playerCardNameLabel, timeLabel;
    engine::Ref<engine::Image> roundStatusImage, timeColorImage, timeBackgroundImage;
    std::optional<Card> playerCard, opponentCard;
    engine::Ref<Timer> battleTime;
    float turnTime = kTurnTime;
    ECardHandState currentHandState = ECardHandState::FirstHandCard;
    ECardParameter firstParameter = ECardParameter::none, secondParameter = ECardParameter::none;
    int selectedParametersCount = 0;
    bool isUserCardConfirmed = false;

    // What the view shows.
    std::array<bool, 5> cellSelected{};  // the chosen look of each value cell
    std::vector<ECardParameter> selectedCells;  // the chosen cells, oldest first
    bool confirmInteractable = false;
    bool cardConfirmedShown = false;  // the confirm panel
    bool ticking = false;
    engine::Ref<engine::AudioSource> timerAudio;  // the ticking sound while it plays
    std::shared_ptr<const engine::AudioClip> timerClip;
    std::string leftCardTotalText, rightCardTotalText;
    std::string roundStatusText;
    engine::Color roundStatusColor;
    std::string time;
    engine::Color timeColor, timeBackgroundColor;
    std::string infoText, playerCardNameText;

    // The countdown's colours with fraction t of the turn left: green to red.
    static engine::Color TimeColor(float t);
    static engine::Color TimeBackground(float t);

    PackwarGameController* Engine();

    // The value choice; isResetting clears it to `parameter` (none) and the round's opponent card.
    void UpdateParameter(ECardParameter parameter, bool isSelected, bool isResetting);
    // A tap on the cell of that value (ignored while picking is locked).
    void ParameterSelected(ECardParameter parameter);
    void OnCardConfirmed();
    void PlayMyTurn();
    void SetLeftCard(const std::string& cardId, ECardParameter p1, ECardParameter p2, ECardHandState state,
                     bool showScorePanel, bool showTotal);
    void CheckAndSendCardToOpponent();
    void CreateTimer();
    void ResetTimers();
    void UpdateBattleTimer(bool canPause);
    void CheckCurrentBattle(int currentBattleTime, int opponentCurrentRound, bool isTurnCompleted);
    void SetOpponentSelectedFields(const std::string& first, const std::string& second);
    void UpdateLeftCardResultText();
    void UpdateRightCardResultText();
    void SetRoundCompleteMessage(EBattleStatus status);
    void SetCardLockedView(bool shown) { cardConfirmedShown = shown; }
    void SetPlayerCardName(const Card* card);
    void PlayCardPlacementSound();
    // Links the five value cells to this view.
    void Initialize();
    // A card of the hand picked (the engine checked the turn): the slot, the flight, the confirm panel.
    void PickCard(const Card& card, engine::Object* cell);
    // The card flight from the hand's cell to the player's slot.
    void FlyCard(engine::Object* cell);
    // The two values of the round on a battle card; empty values while they are not to be known.
    void ShowValues(engine::Object* card, const Card* shown, bool withValues);
    // Tutorial step shown with the countdown paused, unless the tutorial is done or at its last step.
    void ShowTutorialStep(int step);
    // The opponent's card enters the round as its opening card or its answer.
    void PlayOpponentTurn(ECardHandState state, std::optional<Card> received);
    void SetRightCard(const Card& card, ECardHandState state);
    // Resolves the round held here; canUpdateRounds records it.
    void CalculateScore(bool canUpdateRounds);
    // Joining side: sends its own card of the round to the master, then waits 5 s.
    void SendRoundCompleteInfoToMaster();
    void CheckOpponentInBackGround();

    bool IsUserCardConfirmed() const { return isUserCardConfirmed; }
    Timer* GetTimer() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The ticking loops on a source of its own, made when it starts and removed when it stops.
    void StartTicking();
    void StopTicking();
    // The placed card as the other app reads it ("SendConfirmedCardToOpponent").
    void SendPlacedCard();
};

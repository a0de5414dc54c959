#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/battle/BattleRecords.h"
#include "model/battle/WarDetails.h"
#include "model/cards/Card.h"

namespace engine {
class Object;
class Text;
struct Sprite;
}
namespace layout {
struct DeclaredParts;
}
class PackWarsTutorial;
class PackwarLockedCardView;
class PackwarUserCardsView;
class Timer;

// The bot's names, read from the nick list resource.
struct NickNames {
    std::vector<std::string> nick;
};
JSON_RECORD(NickNames, nick)

// The local player's dealt hand as published to the room.
struct BattleUserCards {
    std::vector<Card> userCards;
};
JSON_RECORD(BattleUserCards, userCards)

// The battle engine: one battle of five rounds at a time, against a person
// (as the room's master or as the joining side) or against the app's bot.
// It creates the battle on the backend, deals, passes the turn, lets the bot
// play, reports each round and ends the battle on the landing's summary.
class PackwarGameController : public engine::Behaviour {
public:
    static constexpr const char* kBotTimer = "CHECK_BOT";
    static constexpr const char* kNickResource = "Battle/nicknames";
    static constexpr int kRounds = 5;
    static constexpr float kBotMin = 3.0f, kBotMax = 10.0f;  // the bot's thinking time
    static constexpr float kOpponentTurn = 25.0f;  // a person's turn before the bot takes over
    static constexpr float kGrace = 3.0f;
    static constexpr float kClientCardsAfter = 8.0f;
    static constexpr float kMasterResultWait = 5.0f;

    static const layout::DeclaredParts& Parts();

    engine::Ref<PackWarsTutorial> packwarTutorial;
    engine::Ref<PackwarLockedCardView> lockedCardView;
    engine::Ref<PackwarUserCardsView> userCardsView;
    std::shared_ptr<const engine::Sprite> defaultImage;  // an empty card slot's picture
    engine::Ref<engine::Object> wonMessageObject;
    // The running tab's texts, refreshed each frame from the engine's state.
    engine::Ref<engine::Text> promptLabel, matchMakingLabel;
    WarDetails warDetails;
    NickNames nickNames;
    std::string battleDivenFrom = "StartBattle";
    std::string infoText;
    std::string opponentCardNameText;
    std::string matchMakingInfoText;
    std::optional<Card> opponentCard;
    std::vector<Card> allBattleCards;
    std::vector<Card> playerCards, bestPlayerCards, tempPlayerCards;
    std::vector<Card> opponentCards, tempOpponentCards, bestOpponentCards;
    engine::Ref<Timer> botRuntime;
    std::map<std::string, std::string> opponentUserData;
    std::string battleId;
    std::string opponentNickName;
    std::string opponentPicture;  // the bot's picture address, or the opponent's "ProfilePic"
    bool isMyCardSelectionTimerCompleted = true;
    bool isBattleCompleted = false;
    bool isMyTurn = false;
    bool isBotPlaying = false;
    bool isOpponentWentBG = false;
    bool isBattleInPVP = false;
    bool isBattleStarted = false;
    bool isResponseReceivedFromMaster = false;
    bool handsDealt = false;

    // For tests and the summary popup: what each step did.
    int summaryRequests = 0;
    // The summary popup's opening (Battles III); the landing calls ShowBattleSummery.
    std::function<void(const WarDetails&, bool)> showBattleSummery;
    // Seeds the bot's random choices (names, thinking time).
    std::mt19937 random{std::random_device{}()};

    bool IsMasterClient() const;

    void Connect(bool isConnectedToPlayer);
    void UpdateOpponentUserData(const std::map<std::string, std::string>& properties);
    void GetCards(const std::string& id);
    bool CheckTurnCompletedAtMaster() const;
    void CheckTurnCompletedAtMaster(bool completed);
    void OnOpponentCardConfirmed(const std::string& modelJson);
    // A tap on a card of the hand; cell is the tapped cell (the flight starts from it).
    void CardSelected(const std::string& cardId, engine::Object* cell = nullptr);
    void OnMyTimeCompleted();
    void ClearLocalDataOnCardsExchanged(EBattleStatus status);
    void ShowBattleSummery(const WarDetails& details, bool canPlayBattleAgain);
    void OnRoomLeft(bool isPlayerLeft);
    void UpdateBattleTimer(bool canPause);
    void OnOpponentBackGroundStatus(bool isOpponentInForeground, bool isOpponentTurn);
    void ResetData(bool disabletutorial);
    void DismissAll();
    void ClearRound();

    // Turns.
    void ResetTurn();
    void CheckBotRun();
    void ShowTurnPrompt();
    Card* GetCardFromId(const std::string& id);
    void SetOpponentCardName(const Card* card);

    // Rounds.
    void CallExchangeCards(EBattleStatus status, const std::string& winnerId);
    void ExchangeCards(EBattleStatus status, const std::string& winnerId);
    void ExchangeCardsAfterResponse(EBattleStatus status);
    void CallExchageCardsAPIAtClient();
    void StartNewRound(EBattleStatus status);
    void GameComplete();

    // Failures.
    static constexpr const char* kPackSaved =
        "Oops! Something went wrong. Your unused battle pack is saved in the inventory for you to play again";
    static constexpr const char* kLostConnectivity =
        "YOU SEEM TO HAVE LOST INTERNET CONNECTIVITY TEMPORARILY, THE SYSTEM WILL COMPLETE THE GAME FOR YOU";
    static constexpr const char* kConnectionError =
        "CONNECTION ERROR HAS OCCURRED. PLEASE CHECK YOUR NETWORK CONNECTIVITY AND TRY AGAIN";
    static constexpr const char* kForfeit = "YOUR OPPONENT HAS FORFEITED THE BATTLE!\nPLEASE TRY AGAIN AFTER SOMETIME.";
    static constexpr const char* kDismissed =
        "Oops! Looks like the battle was dismissed. Please start a new battle with your saved pack";
    void BackToBattleScreen(const std::string& reason, std::function<void(bool)> callback = nullptr);
    void DismissMatch();
    void ShowBattleFailAlertGameStarted();
    void ShowBattleFailAlertGameNotStarted();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // What the screen shows at each step of the battle.
    void ShowBattleStart();
    void ShowOpponent();
    void ShowOpening();
    void ShowHand();
    void ShowBattleEnd();
    void ShowReset(bool disabletutorial);
    // The summary popup over the current main screen.
    void OpenSummaryPopUp(const WarDetails& details, bool canPlayBattleAgain);
    void ShowNewTurn();
    void ShowRoundEnd(EBattleStatus status);
    void ShowRoundResult(EBattleStatus status);
    void ShowRoundCleared();
    void ShowCardPlayed(const std::string& cardId);
    void CreateBattle();
    void FetchCards();
    void SetUpOwnHand(const std::vector<Card>& own);
    void Announce(std::function<void(PackwarGameController&)> then);
    void TwoPlayerOpening();
    void BotOpening();
    void GetClientCards();
    void StopBotTimer();
    void StartBotTimer();
    std::string RandomNick();
};

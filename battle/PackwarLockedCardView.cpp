#include "battle/PackwarLockedCardView.h"

#include <algorithm>
#include <cmath>

#include "app/util/Timer.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "battle/BattleRoomController.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarsViewController.h"
#include "model/battle/BattleBot.h"
#include "net/APIHandler.h"
#include "net/NetworkCheck.h"
#include "platform/json/JsonRecord.h"

namespace {
std::string Total(int sum) { return "TOTAL : " + std::to_string(sum); }
}  // namespace

engine::Color PackwarLockedCardView::TimeColor(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {1 - t, t, 0, 1};
}

engine::Color PackwarLockedCardView::TimeBackground(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {1 - t + 0.1f, t + 0.1f, 0.1f, 0};
}

PackwarGameController* PackwarLockedCardView::Engine() {
    if (!gameController)
        if (PackwarGameController* found = GetObject()->GetComponent<PackwarGameController>())
            gameController = engine::Ref<PackwarGameController>(found);
    return gameController.Get();
}

Timer* PackwarLockedCardView::GetTimer() const { return battleTime.Get(); }

void PackwarLockedCardView::UpdateParameter(ECardParameter parameter, bool isSelected, bool isResetting) {
    if (isResetting) {
        firstParameter = secondParameter = parameter;
        selectedParametersCount = 0;
        opponentCard.reset();
        selectedCells.clear();
        cellSelected.fill(false);
        confirmInteractable = false;
        UpdateLeftCardResultText();
        return;
    }
    auto cell = [](ECardParameter p) { return static_cast<size_t>(p); };
    if (isSelected && selectedParametersCount >= 2) {
        // A third choice drops the oldest.
        cellSelected[cell(selectedCells.front())] = false;
        selectedCells.erase(selectedCells.begin());
        selectedCells.push_back(parameter);
    } else if (isSelected) {
        selectedCells.push_back(parameter);
        ++selectedParametersCount;
    } else {
        std::erase(selectedCells, parameter);
        selectedParametersCount = std::max(0, selectedParametersCount - 1);
    }
    if (parameter != ECardParameter::none && cell(parameter) < cellSelected.size())
        cellSelected[cell(parameter)] = isSelected;
    firstParameter = selectedCells.size() > 0 ? selectedCells[0] : ECardParameter::none;
    secondParameter = selectedCells.size() > 1 ? selectedCells[1] : ECardParameter::none;
    confirmInteractable = selectedParametersCount == 2;
    UpdateLeftCardResultText();
}

void PackwarLockedCardView::ParameterSelected(ECardParameter parameter) {
    PackwarGameController* game = Engine();
    if (!game || game->isMyCardSelectionTimerCompleted) return;
    if (currentHandState == ECardHandState::SecondHandCard && opponentCard) return;  // the opponent chose them
    const size_t at = static_cast<size_t>(parameter);
    if (at >= cellSelected.size()) return;
    UpdateParameter(parameter, !cellSelected[at], false);
}

void PackwarLockedCardView::OnCardConfirmed() {
    PackwarGameController* game = Engine();
    if (!game || isUserCardConfirmed || !playerCard) return;
    if (currentHandState == ECardHandState::FirstHandCard && selectedParametersCount < 2) return;
    isUserCardConfirmed = true;
    StopTicking();
    const std::string id = playerCard->c_id;
    if (currentHandState == ECardHandState::SecondHandCard) {
        if (game->IsMasterClient()) CheckAndSendCardToOpponent();
    } else {
        game->ResetTurn();
        CheckAndSendCardToOpponent();
    }
    SetLeftCard(id, firstParameter, secondParameter, currentHandState, true);
    UpdateBattleTimer(false);
}

void PackwarLockedCardView::PlayMyTurn() {
    PackwarGameController* game = Engine();
    if (!game || !game->isMyTurn || isUserCardConfirmed) return;
    isUserCardConfirmed = true;
    engine::Ref<PackwarLockedCardView> self(this);
    NetworkCheck::CheckConnectivity([self](bool online) {
        PackwarLockedCardView* view = self.Get();
        PackwarGameController* game = view ? view->Engine() : nullptr;
        if (!game) return;
        if (!online) {
            game->BackToBattleScreen(PackwarGameController::kLostConnectivity, [self](bool back) {
                PackwarLockedCardView* v = self.Get();
                if (!back || !v) return;
                v->isUserCardConfirmed = false;
                if (API::APIHandler* api = API::APIHandler::FindOrCreate())
                    api->LogPackwarNetworkError("Network Connectivity failed");
                v->PlayMyTurn();
            });
            return;
        }
        view->currentHandState = view->opponentCard ? ECardHandState::SecondHandCard : ECardHandState::FirstHandCard;
        view->cardConfirmedShown = false;
        const BattleBot::Opening pick = BattleBot::PickCard(game->playerCards, game->allBattleCards);
        if (pick.cardId.empty()) return;
        if (view->currentHandState == ECardHandState::FirstHandCard) {
            view->firstParameter = pick.c1;
            view->secondParameter = pick.c2;
            game->ResetTurn();
        }
        view->playerCard = BattleBot::GetCardFromId(game->allBattleCards, pick.cardId);
        view->SetLeftCard(pick.cardId, view->firstParameter, view->secondParameter, view->currentHandState, true);
        view->CheckAndSendCardToOpponent();
    });
}

void PackwarLockedCardView::SetLeftCard(const std::string& cardId, ECardParameter p1, ECardParameter p2,
                                        ECardHandState state, bool showTotal) {
    PackwarGameController* game = Engine();
    if (!game) return;
    playerCard = BattleBot::GetCardFromId(game->allBattleCards, cardId);
    currentHandState = state;
    firstParameter = p1;
    secondParameter = p2;
    if (playerCard) {
        cardConfirmedShown = false;
        playerCardNameText = playerCard->Card_Full_Name();
        std::transform(playerCardNameText.begin(), playerCardNameText.end(), playerCardNameText.begin(), ::toupper);
    }
    if (showTotal) UpdateLeftCardResultText();
    if (state == ECardHandState::SecondHandCard) {
        CalculateScore(true);
        UpdateRightCardResultText();
    }
    infoText.clear();
    game->infoText.clear();
}

void PackwarLockedCardView::CheckAndSendCardToOpponent() {
    PackwarGameController* game = Engine();
    if (!game || game->isBotPlaying || !playerCard) return;
    SendPlacedCard();
}

void PackwarLockedCardView::SendPlacedCard() {
    RoomSelectedCardModel model;
    model.selectedField_1 = BattleBot::ParameterName(firstParameter);
    model.selectedField_2 = BattleBot::ParameterName(secondParameter);
    model.selectedCard = platform::ToJson(*playerCard);
    model.turnState = static_cast<int32_t>(currentHandState);
    if (BattleRoomController* room = BattleRoomManager::roomController()) room->OnMyCardConfirmed(platform::ToJson(model));
}

void PackwarLockedCardView::CreateTimer() {
    ResetTimers();
    engine::Ref<PackwarLockedCardView> self(this);
    battleTime = engine::Ref<Timer>(Timer::Createtimer(turnTime, [self] {
        if (PackwarLockedCardView* view = self.Get())
            if (PackwarGameController* game = view->Engine()) game->OnMyTimeCompleted();
    }, kTimerName));
}

void PackwarLockedCardView::ResetTimers() {
    StopTicking();
    if (Timer* timer = battleTime.Get()) timer->DestroyTime();
    battleTime = {};
}

void PackwarLockedCardView::UpdateBattleTimer(bool canPause) {
    Timer* timer = battleTime.Get();
    if (!timer) return;
    if (canPause) timer->Pausetime();
    else timer->Resumetime();
}

void PackwarLockedCardView::CheckCurrentBattle(int currentBattleTime, int opponentCurrentRound, bool isTurnCompleted) {
    PackwarGameController* game = Engine();
    if (!game) return;
    if (currentBattleTime <= 0 || opponentCurrentRound != game->warDetails.currentRound || isTurnCompleted) {
        if (PackwarsViewController* screen = PackwarsViewController::instance()) screen->LoadLandingScreen();
        return;
    }
    // The other app's report is outside input: no more than a whole turn.
    const float seconds = std::clamp(static_cast<float>(currentBattleTime), 0.0f, turnTime);
    if (Timer* timer = battleTime.Get()) {
        timer->ChangeTime(seconds);
        timer->Resumetime();
    }
}

void PackwarLockedCardView::SetOpponentSelectedFields(const std::string& first, const std::string& second) {
    firstParameter = ParameterFromName(first);
    secondParameter = ParameterFromName(second);
}

void PackwarLockedCardView::UpdateLeftCardResultText() {
    if (firstParameter == ECardParameter::none || secondParameter == ECardParameter::none || !playerCard) {
        leftCardTotalText.clear();
        return;
    }
    const int a = std::max(0, BattleBot::GetParameterScore(firstParameter, &*playerCard));
    const int b = std::max(0, BattleBot::GetParameterScore(secondParameter, &*playerCard));
    leftCardTotalText = Total(a + b);
}

void PackwarLockedCardView::UpdateRightCardResultText() {
    if (!opponentCard) return;
    rightCardTotalText = Total(BattleBot::GetParameterScore(firstParameter, &*opponentCard) +
                               BattleBot::GetParameterScore(secondParameter, &*opponentCard));
}

void PackwarLockedCardView::SetRoundCompleteMessage(EBattleStatus status) {
    PackwarGameController* game = Engine();
    switch (status) {
        case EBattleStatus::Draw:
            roundStatusText = "ITS A DRAW";
            roundStatusColor = {0, 0, 1, 1};
            break;
        case EBattleStatus::Loss: {
            std::string name = game ? game->opponentNickName : "";
            std::transform(name.begin(), name.end(), name.begin(), ::toupper);
            roundStatusText = name + " WON THIS ROUND";
            roundStatusColor = {1, 0, 0, 1};
            break;
        }
        case EBattleStatus::Won:
            roundStatusText = "YOU WON THIS ROUND";
            roundStatusColor = {0, 1, 0, 1};
            break;
    }
}

void PackwarLockedCardView::PlayOpponentTurn(ECardHandState state, std::optional<Card> received) {
    PackwarGameController* game = Engine();
    if (!game) return;
    std::optional<Card> card = received;
    if (state == ECardHandState::SecondHandCard) {
        if (game->isBotPlaying || !card) {
            const std::string id =
                BattleBot::PickCardFromCardParameter(game->opponentCards, firstParameter, secondParameter, game->allBattleCards);
            card = BattleBot::GetCardFromId(game->allBattleCards, id);
        }
        if (!card) return;
        game->opponentCard = card;
        SetRightCard(*card, state);
        return;
    }
    if (game->isBotPlaying || !card) {
        const BattleBot::Opening pick = BattleBot::PickCard(game->opponentCards, game->allBattleCards);
        card = BattleBot::GetCardFromId(game->allBattleCards, pick.cardId);
        firstParameter = pick.c1;
        secondParameter = pick.c2;
    }
    if (!card) return;
    game->opponentCard = card;
    SetRightCard(*card, state);
    game->ResetTurn();
}

void PackwarLockedCardView::SetRightCard(const Card& card, ECardHandState state) {
    PackwarGameController* game = Engine();
    if (!game) return;
    opponentCard = BattleBot::GetCardFromId(game->allBattleCards, card.c_id);
    if (!opponentCard) return;
    // The opponent's hand state is the other side of ours.
    currentHandState = state == ECardHandState::SecondHandCard ? ECardHandState::FirstHandCard : ECardHandState::SecondHandCard;
    game->SetOpponentCardName(&*opponentCard);
    UpdateRightCardResultText();
    if (state == ECardHandState::SecondHandCard) {
        currentHandState = ECardHandState::FirstHandCard;
        CalculateScore(true);
    } else {
        currentHandState = ECardHandState::SecondHandCard;
        confirmInteractable = playerCard.has_value();
    }
    game->infoText.clear();
}

void PackwarLockedCardView::CalculateScore(bool canUpdateRounds) {
    PackwarGameController* game = Engine();
    if (!game || !playerCard || !opponentCard) return;
    const BattleBot::RoundResult result = BattleBot::CalculateScore(*playerCard, *opponentCard, firstParameter, secondParameter);
    if (canUpdateRounds)
        game->warDetails.RoundStatus(*playerCard, *opponentCard, firstParameter, secondParameter,
                                     BattleBot::GetParameterScore(firstParameter, &*playerCard),
                                     BattleBot::GetParameterScore(secondParameter, &*playerCard),
                                     BattleBot::GetParameterScore(firstParameter, &*opponentCard),
                                     BattleBot::GetParameterScore(secondParameter, &*opponentCard), result.status);
    if (game->isBotPlaying || game->IsMasterClient()) game->CallExchangeCards(result.status, result.winnerId);
    else SendRoundCompleteInfoToMaster();
    ResetTimers();
}

void PackwarLockedCardView::SendRoundCompleteInfoToMaster() {
    PackwarGameController* game = Engine();
    if (!game || !playerCard) return;
    SendPlacedCard();
    CheckOpponentInBackGround();
}

void PackwarLockedCardView::CheckOpponentInBackGround() {
    engine::Ref<PackwarLockedCardView> self(this);
    Invoke("CheckOpponentInBackGround", PackwarGameController::kMasterResultWait, [self] {
        PackwarLockedCardView* view = self.Get();
        PackwarGameController* game = view ? view->Engine() : nullptr;
        if (game && !game->isResponseReceivedFromMaster) game->CallExchageCardsAPIAtClient();
    });
}

void PackwarLockedCardView::Update() {
    Timer* timer = battleTime.Get();
    if (!timer) return;
    const float left = std::max(0.0f, timer->currenttime);
    time = std::to_string(static_cast<int>(std::ceil(left)));
    const float t = turnTime > 0 ? left / turnTime : 0;
    timeColor = TimeColor(t);
    timeBackgroundColor = TimeBackground(t);
    if (left <= kTickFrom && !ticking && !isUserCardConfirmed) StartTicking();
}

void PackwarLockedCardView::Awake() { timerClip = engine::Resources::Get().Load<engine::AudioClip>(kTimerClip); }

void PackwarLockedCardView::StartTicking() {
    ticking = true;
    if (timerAudio || !timerClip) return;
    auto* source = GetObject()->AddComponent<engine::AudioSource>();
    source->clip = timerClip;
    source->loop = true;
    source->Play();
    timerAudio = engine::Ref<engine::AudioSource>(source);
}

void PackwarLockedCardView::StopTicking() {
    ticking = false;
    if (engine::AudioSource* source = timerAudio.Get()) {
        source->Stop();
        engine::Destroy(source);
    }
    timerAudio = {};
}

void PackwarLockedCardView::OnDestroy() { ResetTimers(); }

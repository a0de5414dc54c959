/*
 * Runs the player's side of a round: choosing a card and two parameters, confirming them, taking
 * in the opponent's card, scoring, and the turn's countdown. Whoever opens chooses the two
 * parameters, and the other side answers with a card compared on the same two. SetLeftCard and
 * SetRightCard place the cards; the one that completes the pair calls CalculateScore, which hands
 * the outcome to the game controller. The steps share playerCard, opponentCard, the two parameters
 * and currentHandState, so these must be set before scoring. Most texts, colours and button states
 * are plain fields that Update copies to the widgets.
 */
#include "battle/PackwarLockedCardView.h"

#include <algorithm>
#include <cmath>

#include "app/screens/PackWarsTutorial.h"
#include "app/sound/ATSoundManager.h"
#include "app/util/Timer.h"
#include "battle/BattleCardParameterCell.h"
#include "battle/PackwarUserCardsView.h"
#include "battle/RunningViewPanel.h"
#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "battle/BattleRoomController.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarsViewController.h"
#include "model/battle/BattleBot.h"
#include "net/APIHandler.h"
#include "net/NetworkCheck.h"
#include "platform/json/JsonRecord.h"
#include "platform/text/Text.h"
#include "ui/Theme.h"

namespace {
std::string Total(int sum) { return "TOTAL : " + std::to_string(sum); }

PackwarsViewController* Screen() { return PackwarsViewController::instance(); }

using Step = PackWarsTutorial::TutorialState;
// The first battle's tutorial is not finished yet.
bool Unfinished() { return PackWarsTutorial::ShowTutorialPackBattle(); }
// A missing tutorial counts as not being at the last step.
bool AtLastStep(const PackWarsTutorial* t) { return t && t->currentstate == Step::SecoundCardConfirm; }

void Play(engine::AudioSource* source, const char* clip) {
    ATSoundManager::Instance().PlaySound(source, engine::Resources::Get().Load<engine::AudioClip>(clip));
}
}  // namespace

void PackwarLockedCardView::Initialize() {
    for (const auto& cell : cardParameterCells)
        if (BattleCardParameterCell* c = cell.Get()) c->Init(this);
}

void PackwarLockedCardView::SetPlayerCardName(const Card* card) {
    playerCardNameText = card ? platform::Text::ToUpper(card->Card_Full_Name()) : "";
}

void PackwarLockedCardView::PlayCardPlacementSound() { Play(commonAudioSource.Get(), kPlacementClip); }

// Does nothing once the tutorial is finished or has reached its last step, so an earlier step
// cannot come back. While a step is explained the turn's clock stands still; OnCardConfirmed lets
// it run again.
void PackwarLockedCardView::ShowTutorialStep(int step) {
    PackWarsTutorial* tutorial = packwarTutorial.Get();
    if (!tutorial || !Unfinished() || AtLastStep(tutorial)) return;
    tutorial->ShowTutorial(static_cast<Step>(step));
    UpdateBattleTimer(true);
}

// Passes the names of both parameters in any case, but a value only when withValues is set and the
// score is above zero. A null shown therefore leaves the names with empty values.
void PackwarLockedCardView::ShowValues(engine::Object* card, const Card* shown, bool withValues) {
    PackwarsViewController* screen = Screen();
    if (!screen || !card) return;
    auto value = [&](ECardParameter p) {
        const int v = shown ? BattleBot::GetParameterScore(p, shown) : 0;
        return withValues && v > 0 ? std::to_string(v) : std::string();
    };
    screen->ShowScoreOnCard(card, value(firstParameter), value(secondParameter), BattleBot::ParameterName(firstParameter),
                            BattleBot::ParameterName(secondParameter));
}

void PackwarLockedCardView::PickCard(const Card& card, engine::Object* cell) {
    PackwarGameController* game = Engine();
    if (!game) return;
    playerCard = card;
    PackwarUserCardsView* hand = game->userCardsView.Get();
    // A pick made without a tapped cell finds the cell through the card's id, so the highlight
    // still lands on the right card.
    if (hand) hand->HighlightSelectedCard(cell ? cell : hand->CellOf(card.c_id));
    PackWarsTutorial* tutorial = packwarTutorial.Get();
    if (AtLastStep(tutorial)) {
        tutorial->DisableTutorial();
        UpdateBattleTimer(true);
    }
    // During an unfinished tutorial, a pick outside the card-selection step is remembered and
    // highlighted but goes no further: it is not placed and no sound plays.
    if (Unfinished() && tutorial && tutorial->currentstate != Step::CardSelect && !AtLastStep(tutorial)) return;
    // With the opponent's card already down, the parameters are settled, so the pick can be
    // confirmed at once. When opening, the button waits until UpdateParameter has counted two
    // choices.
    if (opponentCard) {
        currentHandState = ECardHandState::SecondHandCard;
        confirmInteractable = true;
    } else {
        currentHandState = ECardHandState::FirstHandCard;
    }
    PlayCardPlacementSound();
    FlyCard(cell ? cell : hand ? hand->CellOf(card.c_id) : nullptr);
    // The second argument is true only when the player opens the round.
    if (PackwarsViewController* screen = Screen()) screen->ApplyLeftCard(card, currentHandState == ECardHandState::FirstHandCard);
    if (!isUserCardConfirmed) SetCardLockedView(true);
    UpdateLeftCardResultText();
    infoText.clear();
    game->infoText.clear();
    if (!AtLastStep(tutorial)) ShowTutorialStep(static_cast<int>(Step::ParamterSelect));
    game->isMyCardSelectionTimerCompleted = false;
}

// Shows a copy of the tapped cell flying to the player's place; the cell itself stays in the hand.
// Without a cell there is no flight, and the rest of the pick goes on.
void PackwarLockedCardView::FlyCard(engine::Object* cell) {
    if (!cell) return;
    engine::Ref<engine::Object> from(cell);
    engine::Ref<PackwarLockedCardView> self(this);
    Invoke("FlyCard", 0.1f, [self, from] {
        PackwarLockedCardView* view = self.Get();
        engine::Object* source = from.Get();
        // The hand may have been rebuilt during the short delay, so the view, the cell and its
        // parent are all checked again.
        if (!view || !source || !source->Parent()) return;
        PackwarGameController* game = view->Engine();
        PackwarUserCardsView* hand = game ? game->userCardsView.Get() : nullptr;
        if (!hand || !hand->cardCache || !view->playerCard) return;
        // A copy of the tapped cell: the hand's cell showing the same card.
        engine::Object* copy = engine::Instantiate(hand->cardCache, source->Parent());
        if (!copy) return;
        if (auto* cell = copy->GetComponent<PackwarUserCardCell>()) cell->Load(*view->playerCard, false);
        copy->SetAsLastSibling();
        auto* rect = engine::RectTransform::Ensure(copy);
        // Read while the copy is still beside the original and applied again after the change of
        // parent, so that the flight starts exactly over the tapped cell.
        const engine::Vector3 at = engine::RectTransform::Of(source)->Position();
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        copy->SetParent(view->GetObject());
        rect->SetPosition(at);
        rect->sizeDelta = {198, 278};
        // The copy carries the cell's button; switched off, it cannot be tapped as a second card
        // in flight.
        if (auto* button = copy->GetComponent<engine::Button>()) button->interactable = false;
        engine::Tweens::LocalMove(rect, {-435, -103, 0}, 0.6f);
        engine::Tweens::Scale(rect, {1.7f, 1.7f, 1}, 0.6f);
        engine::Ref<engine::Object> flying(copy);
        // The move and the scaling take 0.6 seconds, so the copy rests at its goal for about 0.9
        // seconds before it is removed.
        view->Invoke("FlyCard", 1.5f, [flying] {
            if (engine::Object* o = flying.Get()) engine::Destroy(o);
        });
    });
}

// Runs from green with the whole turn left to red at zero. A quarter of the time left, t = 0.25,
// gives red 0.75 and green 0.25.
engine::Color PackwarLockedCardView::TimeColor(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {1 - t, t, 0, 1};
}

engine::Color PackwarLockedCardView::TimeBackground(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {1 - t + 0.1f, t + 0.1f, 0.1f, 0};
}

// Finds the controller on the same object at first need and keeps it. The result is null when
// there is none, so callers check it.
PackwarGameController* PackwarLockedCardView::Engine() {
    if (!gameController)
        if (PackwarGameController* found = GetObject()->GetComponent<PackwarGameController>())
            gameController = engine::Ref<PackwarGameController>(found);
    return gameController.Get();
}

Timer* PackwarLockedCardView::GetTimer() const { return battleTime.Get(); }

void PackwarLockedCardView::UpdateParameter(ECardParameter parameter, bool isSelected, bool isResetting) {
    // A reset forgets the choices and the opponent's card but keeps playerCard. Both parameters
    // take the value passed in, and the confirm button goes off.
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
        // The count stays at two, as one choice leaves and one enters: with A and B chosen,
        // picking C leaves B and C, and confirming remains possible.
        selectedCells.erase(selectedCells.begin());
        selectedCells.push_back(parameter);
    } else if (isSelected) {
        selectedCells.push_back(parameter);
        ++selectedParametersCount;
    } else {
        // The remaining choice moves up: taking A away from A and B makes B the first parameter,
        // and the count of one switches confirming off.
        std::erase(selectedCells, parameter);
        selectedParametersCount = std::max(0, selectedParametersCount - 1);
    }
    // Keeps none and values beyond the array from being used as an index.
    if (parameter != ECardParameter::none && cell(parameter) < cellSelected.size())
        cellSelected[cell(parameter)] = isSelected;
    // The order of choosing decides which parameter is first, and a missing choice reads as none.
    firstParameter = selectedCells.size() > 0 ? selectedCells[0] : ECardParameter::none;
    secondParameter = selectedCells.size() > 1 ? selectedCells[1] : ECardParameter::none;
    confirmInteractable = selectedParametersCount == 2;
    if (confirmInteractable && !AtLastStep(packwarTutorial.Get())) ShowTutorialStep(static_cast<int>(Step::CardConfirm));
    UpdateLeftCardResultText();
}

// A tap toggles the parameter. It is ignored once the player's selection time is up, and also
// while answering, because both sides must be compared on the opener's choice.
void PackwarLockedCardView::ParameterSelected(ECardParameter parameter) {
    PackwarGameController* game = Engine();
    if (!game || game->isMyCardSelectionTimerCompleted) return;
    if (currentHandState == ECardHandState::SecondHandCard && opponentCard) return;  // the opponent chose them
    const size_t at = static_cast<size_t>(parameter);
    // The conversion to an unsigned index turns a negative value into a very large one, so this
    // single test rejects both ends.
    if (at >= cellSelected.size()) return;
    Play(commonAudioSource.Get(), kConfirmClip);
    UpdateParameter(parameter, !cellSelected[at], false);
}

void PackwarLockedCardView::OnCardConfirmed() {
    PackwarGameController* game = Engine();
    if (!game || isUserCardConfirmed || !playerCard) return;
    // Opening needs two parameters; answering does not ask for them here, since the opponent's
    // card came with its own.
    if (currentHandState == ECardHandState::FirstHandCard && selectedParametersCount < 2) return;
    // Raised before any of the work below, so a second tap during it returns at the guard above.
    isUserCardConfirmed = true;
    StopTicking();
    // A copy, because SetLeftCard takes the id by reference and replaces playerCard, which owns
    // the original string.
    const std::string id = playerCard->c_id;
    if (currentHandState == ECardHandState::SecondHandCard) {
        // The opponent's values stay hidden until this moment; the player chooses the answer
        // without seeing them.
        if (PackwarsViewController* screen = Screen()) ShowValues(screen->oppoenentCard.Get(), opponentCard ? &*opponentCard : nullptr, true);
        // When answering, only the master sends from here. The other side's card goes out from
        // CalculateScore through SendRoundCompleteInfoToMaster, and sending it here too would
        // repeat it.
        if (game->IsMasterClient()) CheckAndSendCardToOpponent();
    } else {
        game->ResetTurn();
        CheckAndSendCardToOpponent();
    }
    SetLeftCard(id, firstParameter, secondParameter, currentHandState, false, true);
    Play(commonAudioSource.Get(), kConfirmClip);
    if (PackWarsTutorial* tutorial = packwarTutorial.Get()) tutorial->DisableTutorial();
    // Lifts a pause left by a tutorial step. After an answer that was scored, CalculateScore has
    // already removed the timer and this has no effect.
    UpdateBattleTimer(false);
}

// Plays the turn for the player with a card chosen by BattleBot, after checking that the device is
// online.
void PackwarLockedCardView::PlayMyTurn() {
    PackwarGameController* game = Engine();
    if (!game || !game->isMyTurn || isUserCardConfirmed) return;
    // Claims the turn before the connectivity check, whose answer may come later; a tap on confirm
    // or a second call in between returns early.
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
                // Must be lowered before the retry, or PlayMyTurn would stop at its own guard.
                v->isUserCardConfirmed = false;
                if (API::APIHandler* api = API::APIHandler::FindOrCreate())
                    api->LogPackwarNetworkError("Network Connectivity failed");
                v->PlayMyTurn();
            });
            return;
        }
        // Decided when the check returns and not before it, because the opponent's card may have
        // arrived meanwhile.
        view->currentHandState = view->opponentCard ? ECardHandState::SecondHandCard : ECardHandState::FirstHandCard;
        view->cardConfirmedShown = false;
        const BattleBot::Opening pick = BattleBot::PickCard(game->playerCards, game->allBattleCards);
        if (pick.cardId.empty()) return;
        // Only an opening takes the parameters that came with the pick. When answering they are
        // dropped, and the opponent's two stay in force.
        if (view->currentHandState == ECardHandState::FirstHandCard) {
            view->firstParameter = pick.c1;
            view->secondParameter = pick.c2;
            game->ResetTurn();
        }
        view->playerCard = BattleBot::GetCardFromId(game->allBattleCards, pick.cardId);
        if (PackwarsViewController* screen = Screen())
            view->ShowValues(screen->userCard.Get(), view->playerCard ? &*view->playerCard : nullptr, true);
        view->SetLeftCard(pick.cardId, view->firstParameter, view->secondParameter, view->currentHandState, false, true);
        view->CheckAndSendCardToOpponent();
    });
}

// Places the player's card for both a confirmed and an automatic turn. The card, state and
// parameters are stored first, because the totals and CalculateScore below read them from the
// fields.
void PackwarLockedCardView::SetLeftCard(const std::string& cardId, ECardParameter p1, ECardParameter p2,
                                        ECardHandState state, bool showScorePanel, bool showTotal) {
    PackwarGameController* game = Engine();
    if (!game) return;
    // Looked up again in the battle's card list by id. If that yields no card, playerCard is empty
    // and CalculateScore returns without a result.
    playerCard = BattleBot::GetCardFromId(game->allBattleCards, cardId);
    currentHandState = state;
    firstParameter = p1;
    secondParameter = p2;
    PackwarsViewController* screen = Screen();
    if (playerCard) {
        if (screen) screen->ApplyLeftCard(*playerCard, showScorePanel);
        cardConfirmedShown = false;
        SetPlayerCardName(&*playerCard);
    }
    if (showTotal) UpdateLeftCardResultText();
    // An answering card completes the pair, so the round is scored right here. An opening card
    // only clears the opponent's values, as that side has not been played yet.
    if (state == ECardHandState::SecondHandCard) {
        CalculateScore(true);
        if (screen) ShowValues(screen->oppoenentCard.Get(), opponentCard ? &*opponentCard : nullptr, true);
        UpdateRightCardResultText();
    } else if (screen) {
        ShowValues(screen->oppoenentCard.Get(), nullptr, false);
    }
    infoText.clear();
    game->infoText.clear();
    if (screen) screen->TweenRightCard(false, state == ECardHandState::FirstHandCard);
}

void PackwarLockedCardView::CheckAndSendCardToOpponent() {
    PackwarGameController* game = Engine();
    // Against a bot there is no one to send to; its turn is worked out locally in
    // PlayOpponentTurn.
    if (!game || game->isBotPlaying || !playerCard) return;
    SendPlacedCard();
}

// Needs playerCard to be set, as it is read without a check; both callers test it first.
void PackwarLockedCardView::SendPlacedCard() {
    RoomSelectedCardModel model;
    // Parameters travel as names and not as enum numbers; SetOpponentSelectedFields turns such
    // names back into parameters.
    model.selectedField_1 = BattleBot::ParameterName(firstParameter);
    model.selectedField_2 = BattleBot::ParameterName(secondParameter);
    model.selectedCard = platform::ToJson(*playerCard);
    // This is the sender's own hand state. The receiver's state is the opposite one, which is why
    // SetRightCard swaps the two.
    model.turnState = static_cast<int32_t>(currentHandState);
    if (BattleRoomController* room = BattleRoomManager::roomController()) room->OnMyCardConfirmed(platform::ToJson(model));
}

// The previous timer is removed first, so one countdown at most belongs to this view. When the
// time runs out the game controller decides what follows.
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
    // An empty reference is what tells Update and UpdateBattleTimer that no turn is being timed.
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
    // There is nothing to rejoin when no time is left, the two sides are in different rounds or
    // the turn is already over, so the player goes back to the landing screen.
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
    // A total needs the card and both parameters; until then the text is empty, so a total from an
    // earlier choice does not linger.
    if (firstParameter == ECardParameter::none || secondParameter == ECardParameter::none || !playerCard) {
        leftCardTotalText.clear();
        return;
    }
    // A negative score counts as zero: scores of 70 and -1 give "TOTAL : 70".
    const int a = std::max(0, BattleBot::GetParameterScore(firstParameter, &*playerCard));
    const int b = std::max(0, BattleBot::GetParameterScore(secondParameter, &*playerCard));
    leftCardTotalText = Total(a + b);
}

void PackwarLockedCardView::UpdateRightCardResultText() {
    // Leaves the old text in place without a card; Update shows an empty label in that case.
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
        // The braces give name a scope of its own; without them the jump to the next case would
        // pass its initialisation, which C++ does not allow.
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

// Here state is the opponent's hand, not the player's. A received card is used as it is, while a
// bot, or a call without a card, gets one picked locally from opponentCards.
void PackwarLockedCardView::PlayOpponentTurn(ECardHandState state, std::optional<Card> received) {
    PackwarGameController* game = Engine();
    if (!game) return;
    std::optional<Card> card = received;
    // The opponent answers, so a local pick is made on the two parameters the player opened with.
    // SetRightCard then completes the pair and scores the round.
    if (state == ECardHandState::SecondHandCard) {
        if (game->isBotPlaying || !card) {
            const std::string id =
                BattleBot::PickCardFromCardParameter(game->opponentCards, firstParameter, secondParameter, game->allBattleCards);
            card = BattleBot::GetCardFromId(game->allBattleCards, id);
        }
        if (!card) return;
        game->opponentCard = card;
        SetRightCard(*card, state);
        if (PackwarsViewController* screen = Screen()) ShowValues(screen->oppoenentCard.Get(), &*card, true);
        return;
    }
    if (game->isBotPlaying || !card) {
        const BattleBot::Opening pick = BattleBot::PickCard(game->opponentCards, game->allBattleCards);
        card = BattleBot::GetCardFromId(game->allBattleCards, pick.cardId);
        // A local opening brings its own parameters, and they must be in place before
        // SetRightCard, which adds up the total from them. For a received card the parameters are
        // left as they are.
        firstParameter = pick.c1;
        secondParameter = pick.c2;
    }
    if (!card) return;
    game->opponentCard = card;
    SetRightCard(*card, state);
    game->ResetTurn();
    if (PackwarsViewController* screen = Screen()) {
        // Both cards now show which parameters count but no values, so the opponent's strength is
        // revealed only when the player confirms.
        ShowValues(screen->userCard.Get(), nullptr, false);
        ShowValues(screen->oppoenentCard.Get(), nullptr, false);
    }
    ShowTutorialStep(static_cast<int>(Step::SecoundCardConfirm));
}

void PackwarLockedCardView::SetRightCard(const Card& card, ECardHandState state) {
    PackwarGameController* game = Engine();
    if (!game) return;
    // Only the id is taken from the card passed in; the values used for scoring come from this
    // app's own card list. If the id finds nothing, opponentCard is left empty and the card is not
    // shown.
    opponentCard = BattleBot::GetCardFromId(game->allBattleCards, card.c_id);
    if (!opponentCard) return;
    // The opponent's hand state is the other side of ours.
    currentHandState = state == ECardHandState::SecondHandCard ? ECardHandState::FirstHandCard : ECardHandState::SecondHandCard;
    game->SetOpponentCardName(&*opponentCard);
    UpdateRightCardResultText();
    if (PackwarsViewController* screen = Screen()) {
        screen->ApplyRightCard(*opponentCard, true);
        screen->TweenRightCard(false, false);
        // The last argument is true only when the opponent opened and the player has not picked a
        // card yet.
        screen->TweenLeftCard(false, state == ECardHandState::FirstHandCard && !playerCard);
        screen->HidecardDetails();
    }
    if (state == ECardHandState::SecondHandCard) {
        currentHandState = ECardHandState::FirstHandCard;
        CalculateScore(true);
    } else {
        currentHandState = ECardHandState::SecondHandCard;
        // A card picked before the opponent's opening arrived can be confirmed straight away;
        // otherwise PickCard enables the button later.
        confirmInteractable = playerCard.has_value();
    }
    game->infoText.clear();
}

void PackwarLockedCardView::CalculateScore(bool canUpdateRounds) {
    PackwarGameController* game = Engine();
    // Called whenever an answering card is placed, whichever side it belongs to; it waits for
    // nothing and simply returns if either card is absent.
    if (!game || !playerCard || !opponentCard) return;
    const BattleBot::RoundResult result = BattleBot::CalculateScore(*playerCard, *opponentCard, firstParameter, secondParameter);
    if (PackwarsViewController* screen = Screen()) {
        screen->HidecardDetails();
        ShowValues(screen->userCard.Get(), &*playerCard, true);
        if (RunningViewPanel* panel = screen->runningViewPanel.Get())
            if (engine::Object* timer = panel->LoadingTimer.Get()) timer->SetActive(false);
    }
    // The round is entered in the war details before the result is passed on below, so they
    // already include it by then.
    if (canUpdateRounds)
        game->warDetails.RoundStatus(*playerCard, *opponentCard, firstParameter, secondParameter,
                                     BattleBot::GetParameterScore(firstParameter, &*playerCard),
                                     BattleBot::GetParameterScore(secondParameter, &*playerCard),
                                     BattleBot::GetParameterScore(firstParameter, &*opponentCard),
                                     BattleBot::GetParameterScore(secondParameter, &*opponentCard), result.status);
    // One side settles the outcome: this app when it plays a bot or is the master. Otherwise it
    // sends its card and waits for the master's result.
    if (game->isBotPlaying || game->IsMasterClient()) game->CallExchangeCards(result.status, result.winnerId);
    else SendRoundCompleteInfoToMaster();
    // The round is decided, so the countdown ends and cannot still expire and trigger an automatic
    // turn.
    ResetTimers();
}

void PackwarLockedCardView::SendRoundCompleteInfoToMaster() {
    PackwarGameController* game = Engine();
    if (!game || !playerCard) return;
    SendPlacedCard();
    CheckOpponentInBackGround();
}

// Gives the master kMasterResultWait seconds to report the result. If none has been received by
// then, this side makes the exchange call itself, so the round does not hang on an opponent who
// has left.
void PackwarLockedCardView::CheckOpponentInBackGround() {
    engine::Ref<PackwarLockedCardView> self(this);
    Invoke("CheckOpponentInBackGround", PackwarGameController::kMasterResultWait, [self] {
        PackwarLockedCardView* view = self.Get();
        PackwarGameController* game = view ? view->Engine() : nullptr;
        if (game && !game->isResponseReceivedFromMaster) game->CallExchageCardsAPIAtClient();
    });
}

void PackwarLockedCardView::Update() {
    // Assigns a text only when it differs, so unchanged labels are left alone from frame to frame.
    auto write = [](const engine::Ref<engine::Text>& label, const std::string& text) {
        if (engine::Text* t = label.Get(); t && t->text != text) t->text = text;
    };
    write(leftTotalLabel, leftCardTotalText);
    // Hides a total from an earlier round as soon as the opponent's card is gone.
    write(rightTotalLabel, opponentCard ? rightCardTotalText : "");
    write(roundStatusLabel, roundStatusText);
    if (engine::Image* image = roundStatusImage.Get()) {
        // The round's banner is visible exactly while there is a status text, so emptying
        // roundStatusText is enough to hide it.
        if (image->GetObject()->ActiveSelf() != !roundStatusText.empty()) image->GetObject()->SetActive(!roundStatusText.empty());
        image->color = roundStatusColor;
        // Dark letters on the green of a won round, light ones on red and blue.
        if (engine::Text* t = roundStatusLabel.Get())
            t->color = roundStatusColor.g > 0.5f ? theme::kTextOnAccent : theme::kTextOnDanger;
    }
    write(infoLabel, infoText);
    write(playerCardNameLabel, playerCardNameText);
    if (engine::Object* panel = cardConfirmedObject.Get(); panel && panel->ActiveSelf() != cardConfirmedShown)
        panel->SetActive(cardConfirmedShown);
    if (engine::Button* confirm = confirmLockButton.Get()) confirm->interactable = confirmInteractable;
    // Cell i belongs to the parameter whose enum value is i, so both arrays must keep the same
    // order and cellSelected must be at least as long. The view is redrawn only when its state
    // differs, which also picks up resets and dropped choices.
    for (size_t i = 0; i < cardParameterCells.size(); ++i)
        if (BattleCardParameterCell* cell = cardParameterCells[i].Get(); cell && cell->isSelected != cellSelected[i]) {
            cell->isSelected = cellSelected[i];
            if (cell->isSelected) cell->UpdateSelectView();
            else cell->UpdateDeselectView();
        }
    Timer* timer = battleTime.Get();
    write(timeLabel, timer ? time : "");
    if (!timer) return;
    const float left = std::max(0.0f, timer->currenttime);
    // Rounded up, so 4.2 seconds left show as "5" and "0" appears only when the time is really
    // over.
    time = std::to_string(static_cast<int>(std::ceil(left)));
    // The share of the turn that is left, with a turn length of zero treated as no time left to
    // avoid dividing by it.
    const float t = turnTime > 0 ? left / turnTime : 0;
    timeColor = TimeColor(t);
    timeBackgroundColor = TimeBackground(t);
    if (engine::Image* image = timeColorImage.Get()) image->color = timeColor;
    if (engine::Image* image = timeBackgroundImage.Get()) image->color = timeBackgroundColor;
    // The ticking flag makes this start once per countdown, and a confirmed card keeps it from
    // starting again after OnCardConfirmed has stopped it.
    if (left <= kTickFrom && !ticking && !isUserCardConfirmed) StartTicking();
}

// Loaded ahead, so the first tick does not wait for the clip.
void PackwarLockedCardView::Awake() { timerClip = engine::Resources::Get().Load<engine::AudioClip>(kTimerClip); }

void PackwarLockedCardView::StartTicking() {
    // Raised even when there is no clip to play; otherwise Update would call this again in each
    // remaining frame.
    ticking = true;
    if (timerAudio || !timerClip) return;
    // The looping sound gets a source of its own, so it can be stopped without cutting off the
    // sounds on commonAudioSource.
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
        // The source was added for this countdown only, so it is removed with it; leaving it would
        // add one more component per turn.
        engine::Destroy(source);
    }
    timerAudio = {};
}

// Takes the timer and the looping sound down together with the view.
void PackwarLockedCardView::OnDestroy() { ResetTimers(); }

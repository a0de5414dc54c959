/*
 * Runs one card battle from matchmaking to the summary. Connect resets the state, the bot game or
 * the room's master creates the battle while a joining side waits for its id, and FetchCards deals
 * both hands and plays an opening. From there ResetTurn passes the turn, the locked card view
 * holds the picked cards, and a finished round goes through CallExchangeCards to StartNewRound
 * until the last one reaches GameComplete. isBotPlaying, handsDealt and battleId steer these
 * paths, and they can change while a request or delay is pending, so callbacks hold a Ref to the
 * controller, test it and read the state again.
 */
#include "battle/PackwarGameController.h"

#include <algorithm>
#include <cctype>

#include "app/alerts/AlertModel.h"
#include "app/alerts/AlertViewController.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneController.h"
#include "app/screens/UIManager.h"
#include "app/util/SpinnerHold.h"
#include "app/util/Timer.h"
#include "battle/BattleRoomController.h"
#include "battle/PackwarLockedCardView.h"
#include "battle/PackwarUserbattleView.h"
#include "battle/PackwarsViewController.h"
#include "engine/Log.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/ui/PerEngine.h"
#include "engine/ui/Text.h"
#include "model/AppConfig.h"
#include "model/battle/BattleBot.h"
#include "net/APIHandler.h"
#include "net/NetworkCheck.h"
#include "platform/json/JsonRecord.h"

namespace {

// The cast to unsigned char is needed because toupper has undefined behaviour for negative values
// other than EOF, which bytes above 127 are where char is signed.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

void LogError(const std::string& text) {
    if (API::APIHandler* api = API::APIHandler::FindOrCreate()) api->LogPackwarNetworkError(text);
}

// May be null, so the result is tested before use.
BattleRoomController* Room() { return BattleRoomManager::roomController(); }

// Null when a link of the chain is missing. The pointer leads into the shared user model, so a
// callback that runs later should hold a copy of the id, as FetchCards does, and not this pointer.
const UserDetailsResponseModel* Me() {
    SharedRoot* root = RootAccess::Root();
    if (!root || !root->dataHandler || !root->dataHandler->userDataModel) return nullptr;
    return &*root->dataHandler->userDataModel;
}

// The spinner of the start, from Connect until the opening.
SpinnerHold& StartHold() { return engine::PerRunValue<SpinnerHold>(); }

// An id that is not in the list changes nothing, so removing the same card twice is harmless.
void Remove(std::vector<Card>& list, const std::string& id) {
    std::erase_if(list, [&](const Card& c) { return c.c_id == id; });
}

}  // namespace

void PackwarGameController::Awake() {
    opponentNickName = RandomNick();
    // A view that was already assigned is kept; otherwise the one on the same object is taken.
    // Either way the view gets its reference back to this controller.
    if (!lockedCardView)
        if (auto* view = GetObject()->GetComponent<PackwarLockedCardView>()) lockedCardView = engine::Ref<PackwarLockedCardView>(view);
    if (PackwarLockedCardView* view = lockedCardView.Get()) view->gameController = engine::Ref<PackwarGameController>(this);
}

// The other methods only set infoText and matchMakingInfoText; the labels pick them up here on the
// next frame, and a label whose text already matches is not written.
void PackwarGameController::Update() {
    auto write = [](const engine::Ref<engine::Text>& label, const std::string& text) {
        if (engine::Text* t = label.Get(); t && t->text != text) t->text = text;
    };
    write(promptLabel, infoText);
    write(matchMakingLabel, matchMakingInfoText);
}

// The bot timer and the spinner hold do not live inside this object, so they are ended by hand;
// otherwise the spinner could outlast the battle.
void PackwarGameController::OnDestroy() {
    StopBotTimer();
    StartHold().Release();
}

// The list is loaded at the first call that finds it empty and kept after that. A failed load
// leaves it empty, so the next call tries again and this one answers RIVAL.
std::string PackwarGameController::RandomNick() {
    if (nickNames.nick.empty() && engine::Engine::Current())
        if (auto asset = engine::Resources::Get().Load<engine::TextAsset>(kNickResource))
            if (std::optional<NickNames> names = platform::FromJson<NickNames>(asset->text)) nickNames = *names;
    if (nickNames.nick.empty()) return "RIVAL";
    // Both bounds are inclusive, hence size - 1. The empty check above has to come first, because
    // 0 - 1 would wrap to the largest size_t.
    std::uniform_int_distribution<size_t> pick(0, nickNames.nick.size() - 1);
    return Upper(nickNames.nick[pick(random)]);
}

bool PackwarGameController::IsMasterClient() const {
    const BattleRoomController* room = Room();
    return room && room->IsMasterClient();
}

// Searches both hands. The pointer leads into allBattleCards and is void once FetchCards refills
// or ResetData clears that list, so callers use it at once or copy the card.
Card* PackwarGameController::GetCardFromId(const std::string& id) {
    for (Card& c : allBattleCards)
        if (c.c_id == id) return &c;
    return nullptr;
}

void PackwarGameController::SetOpponentCardName(const Card* card) {
    opponentCardNameText = card ? Upper(card->Card_Full_Name()) : "";
}

// ---- start ----

void PackwarGameController::Connect(bool isConnectedToPlayer) {
    // Set before anything else because the branches below and the handlers of the later replies
    // choose the bot or the two-player path by it; ResetData leaves it alone.
    isBotPlaying = !isConnectedToPlayer;
    ResetData(true);
    ShowBattleStart();
    infoText.clear();
    if (PackwarsViewController* screen = PackwarsViewController::instance()) {
        screen->SwitchTab(PackwarsViewController::kBattleTab);
        screen->SetTabsView(false);
    }
    // ResetData marks the battle as completed and not started, so both flags must be set after it.
    // With isBattleCompleted still true, ResetTurn would return at once and no turn would begin.
    isBattleCompleted = false;
    isBattleStarted = true;
    if (BattleRoomController* room = Room()) room->HideLobby();
    StartHold() = SpinnerHold::Take();
    matchMakingInfoText.clear();
    opponentPicture.clear();
    ShowOpponent();
    if (isBotPlaying) {
        CreateBattle();
        return;
    }
    // The properties arrived earlier through UpdateOpponentUserData and survive ResetData. Without
    // a Nickname entry the name held so far stays.
    auto at = opponentUserData.find("Nickname");
    if (at != opponentUserData.end()) opponentNickName = Upper(at->second);
    // The joining side creates nothing: it waits for the battle id to arrive through GetCards. The
    // delayed check, 8 seconds on, covers the case that no hand was dealt by then.
    if (!IsMasterClient()) {
        engine::Ref<PackwarGameController> self(this);
        Invoke("GetClientCards", kClientCardsAfter, [self] {
            if (self) self->GetClientCards();
        });
        return;
    }
    CreateBattle();
}

// Replaces the whole map, so keys of an earlier opponent do not linger, and a missing Nickname
// empties the name.
void PackwarGameController::UpdateOpponentUserData(const std::map<std::string, std::string>& properties) {
    opponentUserData = properties;
    auto at = properties.find("Nickname");
    opponentNickName = Upper(at != properties.end() ? at->second : "");
}

void PackwarGameController::CreateBattle() {
    const BattleRoomController* room = Room();
    const UserDetailsResponseModel* me = Me();
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    // Without the room, the user or the API no request can be built, so the start ends here with
    // the message that the pack is kept.
    if (!room || !me || !api) {
        BackToBattleScreen(kPackSaved);
        return;
    }
    isBattleInPVP = !isBotPlaying;
    // A property the opponent did not publish goes into the request as an empty string.
    auto property = [&](const char* key) {
        auto at = opponentUserData.find(key);
        return at != opponentUserData.end() ? at->second : std::string();
    };
    const platform::Json body =
        isBotPlaying ? BattleBot::BotCreateBody(room->pId, me->user_id, room->pmId)
                     : BattleBot::TwoPlayerCreateBody(room->pId, me->user_id, room->pmId, property("PackId"), property("UserId"));
    engine::Ref<PackwarGameController> self(this);
    api->CreateBattle(body, [self](bool ok, const BattleCreatedInfo& reply) {
        PackwarGameController* game = self.Get();
        if (!game) return;
        // A success without a battle id cannot be played: the pack is still the user's.
        if (!ok || reply.data.battle_info._id.empty()) {
            // The spinner is released before the alert opens, since the opening that would
            // otherwise release it is not reached on this path.
            StartHold().Release();
            game->BackToBattleScreen(kPackSaved);
            return;
        }
        // The id is stored first, then given to the room twice, as a property and as a message.
        // FetchCards below reads the stored member.
        game->battleId = reply.data.battle_info._id;
        if (BattleRoomController* r = Room()) {
            r->SetCustomProperties({{"PackBattleID", game->battleId}});
            r->SendBattleId(game->battleId);
        }
        // The role is asked again because it may have changed while the request ran; a side that
        // is no longer master leaves the fetching to its joining path.
        if (game->isBotPlaying || game->IsMasterClient()) game->FetchCards();
    });
}

// Only stores the id and asks the room how far the master is; the cards are not fetched here. The
// master ignores the call because it has the id from its own request.
void PackwarGameController::GetCards(const std::string& id) {
    if (IsMasterClient()) return;
    battleId = id;
    if (BattleRoomController* room = Room()) room->CheckTurnCompletedAtMasterEnd();
}

// True only on the master's side, and only once its user has confirmed a card in the current
// round.
bool PackwarGameController::CheckTurnCompletedAtMaster() const {
    const PackwarLockedCardView* view = lockedCardView.Get();
    return IsMasterClient() && view && view->isUserCardConfirmed;
}

// Takes the answer to that question: true sends this side back to the landing screen, false lets
// it fetch its cards and play.
void PackwarGameController::CheckTurnCompletedAtMaster(bool completed) {
    if (completed) {
        if (PackwarsViewController* screen = PackwarsViewController::instance()) screen->LoadLandingScreen();
        return;
    }
    FetchCards();
    isBattleInPVP = true;
}

void PackwarGameController::GetClientCards() {
    const BattleRoomController* room = Room();
    // The check may come late, so it does nothing when the hands are dealt, the room is gone or
    // empty, or this side has become the master.
    if (handsDealt || !room || !room->IsConnected() || room->OtherPlayerCount() == 0 || IsMasterClient()) return;
    // An id without a hand means only the fetch is outstanding. With no id there is nothing to
    // join, so the user returns to the landing screen and sees the forfeit alert.
    if (!battleId.empty()) {
        FetchCards();
        return;
    }
    if (PackwarsViewController* screen = PackwarsViewController::instance()) screen->LoadLandingScreen();
    ShowBattleFailAlertGameStarted();
}

void PackwarGameController::FetchCards() {
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) return;
    engine::Ref<PackwarGameController> self(this);
    // Role and user id are captured when the request leaves, so the reply is sorted by the state
    // at that moment even if the master changes in between.
    const bool creator = isBotPlaying || IsMasterClient();
    const UserDetailsResponseModel* me = Me();
    const std::string myId = me ? me->user_id : std::string();
    api->FetchCardsInBattle(battleId, [self, creator, myId](bool ok, const BattleCards& reply) {
        PackwarGameController* game = self.Get();
        if (!game) return;
        if (!ok) {
            StartHold().Release();
            game->BackToBattleScreen(kLostConnectivity);
            return;
        }
        const Cards& cards = reply.data.cards;
        // The own hand is the one dealt to this user: a joining side that took
        // over or became the master still plays the hand it was dealt.
        auto dealtTo = [&](const std::vector<Card>& hand) {
            return !myId.empty() && std::any_of(hand.begin(), hand.end(), [&](const Card& c) { return c.u_id == myId; });
        };
        // The user's id decides first and the role only if neither hand carries it. A joining user
        // whose id is on user_two_cards gets one = false and so hand two, even as the new master;
        // with no match, a bot game or the master takes hand one and a joining side hand two.
        const bool one = dealtTo(cards.user_one_cards) ? true : dealtTo(cards.user_two_cards) ? false : creator;
        const std::vector<Card>& own = one ? cards.user_one_cards : cards.user_two_cards;
        const std::vector<Card>& other = one ? cards.user_two_cards : cards.user_one_cards;
        // From here GetClientCards no longer fetches, and OnRoomLeft continues the battle instead
        // of asking for the hand again.
        game->handsDealt = true;
        game->opponentCards = other;
        // The temp lists lose a card when a round is sent, while playerCards and opponentCards
        // lose it only in ExchangeCardsAfterResponse. That way the request can already list what
        // is left for later rounds.
        game->tempOpponentCards = other;
        game->allBattleCards = own;
        game->allBattleCards.insert(game->allBattleCards.end(), other.begin(), other.end());
        // Read at the time of the reply, unlike creator: if the opponent left during the request
        // and isBotPlaying was set, the battle opens against the bot.
        if (game->isBotPlaying) {
            game->SetUpOwnHand(own);
            game->BotOpening();
            return;
        }
        if (BattleRoomController* room = Room()) room->SetCustomProperties({{"UserCards", platform::ToJson(BattleUserCards{own})}});
        game->SetUpOwnHand(own);
        game->TwoPlayerOpening();
    });
}

void PackwarGameController::SetUpOwnHand(const std::vector<Card>& own) {
    playerCards = own;
    tempPlayerCards = own;
    ShowHand();
}

// "YOUR OPPONENT IS ...", then the good-luck line, 0.1 s each, then the rest.
void PackwarGameController::Announce(std::function<void(PackwarGameController&)> then) {
    // The name is read here, so it must be final before the call. The two delays add up to 0.2
    // seconds before the given step runs, and each one stops if the controller is gone.
    matchMakingInfoText = "YOUR OPPONENT IS " + opponentNickName;
    engine::Ref<PackwarGameController> self(this);
    Invoke("Opening", 0.1, [self, then] {
        if (!self) return;
        self->matchMakingInfoText = "GET READY TO BATTLE. GOOD LUCK!";
        self->Invoke("Opening", 0.1, [self, then] {
            if (!self) return;
            self->matchMakingInfoText.clear();
            then(*self.Get());
        });
    });
}

void PackwarGameController::TwoPlayerOpening() {
    isMyTurn = false;
    Announce([](PackwarGameController& game) {
        auto pic = game.opponentUserData.find("ProfilePic");
        game.opponentPicture = pic != game.opponentUserData.end() ? pic->second : "";
        // ResetTurn has to come before ShowTurnPrompt, which words its line by the isMyTurn that
        // ResetTurn sets.
        game.ResetTurn();
        if (PackwarLockedCardView* view = game.lockedCardView.Get())
            view->currentHandState = game.IsMasterClient() ? ECardHandState::FirstHandCard : ECardHandState::SecondHandCard;
        StartHold().Release();
        game.ShowTurnPrompt();
        game.ClearRound();
        game.ShowOpening();
    });
}

void PackwarGameController::BotOpening() {
    if (PackwarLockedCardView* view = lockedCardView.Get()) view->currentHandState = ECardHandState::FirstHandCard;
    // Drawn before Announce so that the announcement and the later prompts show the same name.
    opponentNickName = RandomNick();
    Announce([](PackwarGameController& game) {
        // ResetTurn flips the turn in a bot game, so false here becomes true there: the user
        // places the first card, no bot timer starts and the prompt reads YOUR TURN TO PLACE A
        // CARD.
        game.isMyTurn = false;
        StartHold().Release();
        // With no avatars loaded, or an empty entry drawn, the picture address stays as it was.
        if (SharedRoot* root = RootAccess::Root(); root && !root->avatarSprites.empty()) {
            std::uniform_int_distribution<size_t> pick(0, root->avatarSprites.size() - 1);
            if (const auto& sprite = root->avatarSprites[pick(game.random)])
                game.opponentPicture = AppConfig::Instance()->avatarImagesURL + "/" + sprite->name + ".jpg";
        }
        game.ShowOpening();
        game.ResetTurn();
        game.ShowTurnPrompt();
        if (PackwarLockedCardView* view = game.lockedCardView.Get()) view->ShowTutorialStep(0);
    });
}

// ---- turns ----

void PackwarGameController::ResetTurn() {
    if (isBattleCompleted) return;
    isMyCardSelectionTimerCompleted = true;
    PackwarLockedCardView* view = lockedCardView.Get();
    // A bot game, and any battle from round 1 on, simply alternates. Before that the turn is
    // worked out from the table: an opponent's card already there makes it this user's turn,
    // otherwise the master begins unless its card is confirmed.
    if (isBotPlaying || warDetails.currentRound >= 1) isMyTurn = !isMyTurn;
    else if (view && view->opponentCard) isMyTurn = true;
    else isMyTurn = IsMasterClient() && !(view && view->isUserCardConfirmed);
    ShowNewTurn();
    // Runs against a person too, where the timer is the limit after which the bot may step in.
    if (!isMyTurn) StartBotTimer();
    if (view) {
        view->SetCardLockedView(false);
        view->CreateTimer();
    }
}

void PackwarGameController::StartBotTimer() {
    // Ending the old timer first keeps one at a time; a leftover one could trigger a second
    // opponent turn.
    StopBotTimer();
    float seconds = kOpponentTurn;
    // The bot gets a random 3 to 10 seconds; a person keeps the fixed 25.
    if (isBotPlaying) seconds = std::uniform_real_distribution<float>(kBotMin, kBotMax)(random);
    engine::Ref<PackwarGameController> self(this);
    botRuntime = engine::Ref<Timer>(Timer::Createtimer(seconds, [self] {
        if (self) self->CheckBotRun();
    }, kBotTimer));
}

void PackwarGameController::StopBotTimer() {
    if (Timer* timer = botRuntime.Get()) timer->DestroyTime();
    botRuntime = {};
}

void PackwarGameController::CheckBotRun() {
    // A silent person gets 3 more seconds, 25 + 3 = 28 in all. If a card came in meanwhile nothing
    // happens; otherwise the battle turns into a bot game and the second call passes this branch.
    if (!isBotPlaying) {
        engine::Ref<PackwarGameController> self(this);
        Invoke("CheckBotRun", kGrace, [self] {
            PackwarGameController* game = self.Get();
            if (!game) return;
            PackwarLockedCardView* view = game->lockedCardView.Get();
            if (view && view->opponentCard) return;
            game->isBotPlaying = true;
            game->CheckBotRun();
        });
        return;
    }
    engine::Ref<PackwarGameController> self(this);
    // The opponent's turn is played only once this device is known to be online. When it is not, a
    // tap on the alert checks again, and success restarts this method through the callback.
    NetworkCheck::CheckConnectivity([self](bool online) {
        PackwarGameController* game = self.Get();
        if (!game) return;
        if (!online) {
            game->BackToBattleScreen(kConnectionError, [self](bool back) {
                if (!back || !self) return;
                LogError("Network connectivity check failed");
                self->CheckBotRun();
            });
            return;
        }
        PackwarLockedCardView* view = game->lockedCardView.Get();
        // The check answers later, so the state is read afresh: the turn may have passed or the
        // battle ended.
        if (game->isMyTurn || game->isBattleCompleted || !view) return;
        // A confirmed user card means the bot answers as second hand; otherwise it opens the
        // round. No card is handed over here, in contrast to OnOpponentCardConfirmed.
        view->PlayOpponentTurn(view->isUserCardConfirmed ? ECardHandState::SecondHandCard : ECardHandState::FirstHandCard,
                               std::nullopt);
    });
}

void PackwarGameController::ShowTurnPrompt() {
    infoText = isMyTurn ? "YOUR TURN TO PLACE A CARD" : "WAITING FOR " + opponentNickName + " TO PLACE A CARD";
}

void PackwarGameController::OnOpponentCardConfirmed(const std::string& modelJson) {
    PackwarLockedCardView* view = lockedCardView.Get();
    if (!view) return;
    // The master ignores a second card for a round that already has one. After a disagreement
    // noted by OnOpponentBackGroundStatus, one message is dropped and the flag is cleared, so the
    // following one counts again.
    if ((IsMasterClient() && view->opponentCard) || isOpponentWentBG) {
        isOpponentWentBG = false;
        return;
    }
    // The message is nested: selectedCard is itself JSON text, so it takes a second parse. A
    // failure in either leaves the round untouched.
    std::optional<RoomSelectedCardModel> model = platform::FromJson<RoomSelectedCardModel>(modelJson);
    if (!model) return;
    std::optional<Card> card = platform::FromJson<Card>(model->selectedCard);
    // Only a card of the other hand still in play, on two real values.
    const bool inHand = card && std::any_of(opponentCards.begin(), opponentCards.end(),
                                            [&](const Card& c) { return c.c_id == card->c_id; });
    const ECardParameter p1 = ParameterFromName(model->selectedField_1), p2 = ParameterFromName(model->selectedField_2);
    const auto state = static_cast<ECardHandState>(model->turnState);
    if (!inHand || (state != ECardHandState::FirstHandCard && state != ECardHandState::SecondHandCard)) return;
    // Only the first hand chooses the values, so only it must name two different known ones. The
    // same name in both fields is refused from the first hand but does not matter from the second.
    if (state == ECardHandState::FirstHandCard && (p1 == ECardParameter::none || p2 == ECardParameter::none || p1 == p2))
        return;
    // The message supplies just the id; the values played are those of the card dealt at the
    // start, copied from allBattleCards.
    opponentCard = GetCardFromId(card->c_id) ? std::optional<Card>(*GetCardFromId(card->c_id)) : std::nullopt;
    view->opponentCard = opponentCard;
    if (state == ECardHandState::FirstHandCard) view->SetOpponentSelectedFields(model->selectedField_1, model->selectedField_2);
    // The person has answered, so the timer that would bring in the bot is ended before the turn
    // is played.
    StopBotTimer();
    view->PlayOpponentTurn(state, opponentCard);
}

void PackwarGameController::CardSelected(const std::string& cardId, engine::Object* cell) {
    PackwarLockedCardView* view = lockedCardView.Get();
    Timer* timer = view ? view->GetTimer() : nullptr;
    // A tap counts only on the user's own turn, with at least kLastTapSeconds left and before the
    // card is confirmed.
    if (!timer || !isMyTurn || timer->currenttime < PackwarLockedCardView::kLastTapSeconds || view->isUserCardConfirmed)
        return;
    // Checked against playerCards because GetCardFromId below would also find the opponent's cards
    // and those already played.
    if (std::none_of(playerCards.begin(), playerCards.end(), [&](const Card& c) { return c.c_id == cardId; })) return;
    if (view->playerCard && view->playerCard->c_id == cardId) return;
    if (const Card* card = GetCardFromId(cardId)) view->PickCard(*card, cell);
}

void PackwarGameController::OnMyTimeCompleted() {
    PackwarLockedCardView* view = lockedCardView.Get();
    // A card confirmed in time makes the end of the timer meaningless; otherwise the view plays
    // the turn for the user.
    if (!view || view->isUserCardConfirmed) return;
    isMyCardSelectionTimerCompleted = true;
    view->PlayMyTurn();
}

// ---- rounds ----

void PackwarGameController::CallExchangeCards(EBattleStatus status, const std::string& winnerId) {
    // The round is sent only when online. After a successful retry from the alert the method runs
    // again with the same status and winner, so the result is not worked out anew.
    engine::Ref<PackwarGameController> self(this);
    NetworkCheck::CheckConnectivity([self, status, winnerId](bool online) {
        PackwarGameController* game = self.Get();
        if (!game) return;
        if (!online) {
            game->BackToBattleScreen(kConnectionError, [self, status, winnerId](bool back) {
                if (!back || !self) return;
                LogError("Network connectivity check failed");
                self->CallExchangeCards(status, winnerId);
            });
            return;
        }
        game->ExchangeCards(status, winnerId);
    });
}

void PackwarGameController::ExchangeCards(EBattleStatus status, const std::string& winnerId) {
    PackwarLockedCardView* view = lockedCardView.Get();
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!view || !view->playerCard || !view->opponentCard || !api) return;
    // The played cards leave the temp lists before the body is built, so the lists sent hold only
    // cards for later rounds: from five cards a side, the first round sends four.
    Remove(tempPlayerCards, view->playerCard->c_id);
    Remove(tempOpponentCards, view->opponentCard->c_id);
    bestPlayerCards = tempPlayerCards;
    bestOpponentCards = tempOpponentCards;
    BattleBot::RoundResult result;
    result.status = status;
    result.winnerId = winnerId;
    const BattleExchange body =
        BattleBot::ExchangeBody(*view->playerCard, *view->opponentCard, view->firstParameter, view->secondParameter, result,
                                warDetails.currentRound, bestPlayerCards, bestOpponentCards, allBattleCards);
    engine::Ref<PackwarGameController> self(this);
    const std::string id = battleId;
    api->Exchangecards(id, platform::ToJson(body), [self, status, id](bool ok) {
        PackwarGameController* game = self.Get();
        // ResetData empties battleId and a new battle sets another one, so a late reply to an
        // earlier battle is dropped here and cannot advance the current one.
        if (!game || game->battleId != id) return;
        if (!ok) {
            // No callback is passed, so a tap on OK ends in DismissMatch whether or not the
            // network is back.
            game->BackToBattleScreen(kLostConnectivity);
            return;
        }
        game->ExchangeCardsAfterResponse(status);
    });
}

void PackwarGameController::ExchangeCardsAfterResponse(EBattleStatus status) {
    PackwarLockedCardView* view = lockedCardView.Get();
    if (!view) return;
    view->UpdateLeftCardResultText();
    view->UpdateRightCardResultText();
    if (view->playerCard) {
        Remove(playerCards, view->playerCard->c_id);
        ShowCardPlayed(view->playerCard->c_id);
    }
    // The view's card stands in when this controller holds none, as after a bot turn, which sets
    // no opponentCard here.
    if (opponentCard) Remove(opponentCards, opponentCard->c_id);
    else if (view->opponentCard) Remove(opponentCards, view->opponentCard->c_id);
    // The status sent is the master's own view of the round; ClearLocalDataOnCardsExchanged turns
    // it round on the other side.
    if (IsMasterClient() && !isBotPlaying)
        if (BattleRoomController* room = Room()) room->OnCardsExchageSuccess(status);
    StartNewRound(status);
}

void PackwarGameController::ClearLocalDataOnCardsExchanged(EBattleStatus status) {
    StartHold().Release();
    // This side has already gone on against the bot, so the master's result is not applied; the
    // master is told instead.
    if (isBotPlaying) {
        if (BattleRoomController* room = Room()) room->SendClientContinuingWithBotToMaster();
        return;
    }
    PackwarLockedCardView* view = lockedCardView.Get();
    if (!view) return;
    isResponseReceivedFromMaster = true;
    // The joining side sends no round itself here, so the pruning that ExchangeCards does for the
    // sender is done at this point.
    if (view->playerCard) Remove(tempPlayerCards, view->playerCard->c_id);
    if (view->opponentCard) Remove(tempOpponentCards, view->opponentCard->c_id);
    bestPlayerCards = tempPlayerCards;
    bestOpponentCards = tempOpponentCards;
    // The master's win is this side's loss and the reverse; a draw stays a draw.
    const EBattleStatus mine = status == EBattleStatus::Won    ? EBattleStatus::Loss
                               : status == EBattleStatus::Loss ? EBattleStatus::Won
                                                               : EBattleStatus::Draw;
    ExchangeCardsAfterResponse(mine);
}

void PackwarGameController::CallExchageCardsAPIAtClient() {
    // Set before scoring, so that a result from the master arriving later is turned away by
    // ClearLocalDataOnCardsExchanged.
    isBotPlaying = true;
    if (PackwarLockedCardView* view = lockedCardView.Get()) view->CalculateScore(false);
}

void PackwarGameController::StartNewRound(EBattleStatus status) {
    engine::Ref<PackwarGameController> self(this);
    ShowRoundEnd(status);
    // The round closes in steps: the result shows after 2 seconds, the table is cleared 3 later,
    // at 5, and after the last round GameComplete follows at 5.6.
    Invoke("StartNewRound", 2.0, [self, status] {
        PackwarGameController* game = self.Get();
        if (!game) return;
        game->opponentCardNameText.clear();
        if (PackwarLockedCardView* view = game->lockedCardView.Get()) {
            view->playerCardNameText.clear();
            view->SetRoundCompleteMessage(status);
        }
        game->ShowRoundResult(status);
        game->Invoke("StartNewRound", 3.0, [self] {
            PackwarGameController* g = self.Get();
            if (!g) return;
            g->isResponseReceivedFromMaster = false;
            // ResetTurn flips again in a bot game or from round 1 on, so the two cancel out:
            // whoever had the turn when the round ended opens the next one.
            g->isMyTurn = !g->isMyTurn;
            g->ResetTurn();
            PackwarLockedCardView* view = g->lockedCardView.Get();
            if (view) {
                view->UpdateLeftCardResultText();
                view->roundStatusText.clear();
            }
            g->ShowRoundCleared();
            // ResetTurn above may already have started a bot timer, but the bot waits at least 3
            // seconds and GameComplete stops the timer after 0.6, so no turn is played beyond the
            // last round.
            if (g->warDetails.currentRound >= kRounds)
                g->Invoke("GameComplete", 0.6, [self] {
                    if (self) self->GameComplete();
                });
            g->ShowTurnPrompt();
            if (view) view->isUserCardConfirmed = false;
            g->ClearRound();
        });
    });
}

void PackwarGameController::GameComplete() {
    PackwarLockedCardView* view = lockedCardView.Get();
    if (view) view->ResetTimers();
    ShowBattleEnd();
    // Makes a later ResetTurn, or a connectivity reply still on its way to CheckBotRun, return
    // without playing.
    isBattleCompleted = true;
    StopBotTimer();
    ++summaryRequests;
    if (PackwarsViewController* screen = PackwarsViewController::instance()) {
        // battleId is still set at this point; ResetData is what clears it, so the summary must be
        // requested before any reset.
        if (PackwarUserbattleView* landing = screen->landing.Get()) landing->GetSummary(battleId, true);
        screen->DisableGameView();
        screen->LoadLandingView();
        screen->SetTabsView(true);
    }
    engine::Ref<PackwarGameController> self(this);
    Invoke("GameComplete", 3.0, [self] {
        if (PackwarGameController* game = self.Get())
            if (PackwarLockedCardView* v = game->lockedCardView.Get()) v->ResetTimers();
    });
}

void PackwarGameController::ShowBattleSummery(const WarDetails& details, bool canPlayBattleAgain) {
    // A handler that was set replaces the built-in popup entirely.
    if (showBattleSummery) showBattleSummery(details, canPlayBattleAgain);
    else OpenSummaryPopUp(details, canPlayBattleAgain);
}

// ---- loss, errors and reset ----

void PackwarGameController::OnRoomLeft(bool isPlayerLeft) {
    PackwarsViewController* screen = PackwarsViewController::instance();
    if (isPlayerLeft) {
        if (screen) screen->LoadLandingScreen();
        return;
    }
    // Before the start only the joining side is sent away with an alert; the master stays where it
    // is.
    if (!isBattleStarted) {
        if (IsMasterClient()) return;
        if (screen) screen->LoadLandingScreen();
        ShowBattleFailAlertGameNotStarted();
        return;
    }
    if (battleId.empty()) {
        if (screen) screen->LoadLandingScreen();
        ShowBattleFailAlertGameStarted();
        return;
    }
    // A joining side without a hand keeps isBotPlaying as it is, so the reply to its fetch
    // normally leads to TwoPlayerOpening and not to BotOpening.
    if (handsDealt || IsMasterClient()) isBotPlaying = true;
    // A joining side without its hand fetches it, also when it has just become
    // the master; its opening then starts the turns.
    if (!handsDealt) {
        FetchCards();
        return;
    }
    PackwarLockedCardView* view = lockedCardView.Get();
    Timer* timer = view ? view->GetTimer() : nullptr;
    // A turn with time left goes on from where it stood. For example, with 12 seconds remaining
    // the timer resumes and the bot does not play at once.
    if (timer && timer->currenttime > 0) {
        timer->Resumetime();
        return;
    }
    if (view && view->opponentCard) return;
    // With the flag set first, CheckBotRun skips the 3 second grace; the opponent is known to be
    // gone.
    isBotPlaying = true;
    CheckBotRun();
}

void PackwarGameController::UpdateBattleTimer(bool canPause) {
    if (PackwarLockedCardView* view = lockedCardView.Get()) view->UpdateBattleTimer(canPause);
}

void PackwarGameController::OnOpponentBackGroundStatus(bool isOpponentInForeground, bool isOpponentTurn) {
    if (!isOpponentInForeground) return;
    const PackwarLockedCardView* view = lockedCardView.Get();
    const Timer* timer = view ? view->GetTimer() : nullptr;
    // The fraction is cut off, so 12.9 is reported as 12, and a missing timer as 0.
    const int seconds = timer ? static_cast<int>(timer->currenttime) : 0;
    // Exactly one side should have the turn, so equal values mean a conflict: true and true is
    // both, false and false is neither. The flag then makes OnOpponentCardConfirmed skip one card
    // message.
    const bool disagree = isOpponentTurn == isMyTurn;
    if (disagree) isOpponentWentBG = true;
    if (BattleRoomController* room = Room()) room->OnOpponentInForeground(seconds, warDetails.currentRound, disagree);
}

void PackwarGameController::BackToBattleScreen(const std::string& reason, std::function<void(bool)> callback) {
    UIManager* ui = UIManager::Instance();
    // Without an alert nobody can answer, so the callback hears false and the match is closed
    // directly.
    if (!ui || !ui->alertViewController) {
        if (callback) callback(false);
        DismissMatch();
        return;
    }
    engine::Ref<PackwarGameController> self(this);
    AlertModel model;
    model.title = "Alert";
    model.description = reason;
    model.buttonTitles = {"OK"};
    model.alertType = AlertType::Information;
    model.buttonTapped = [self, reason, callback](bool) {
        // The text itself selects the behaviour, so callers must pass these constants unchanged.
        // Any other reason closes the match on the tap without checking the network.
        const bool retries = reason == kLostConnectivity || reason == kConnectionError;
        if (!retries) {
            if (callback) callback(false);
            if (self) self->DismissMatch();
            return;
        }
        NetworkCheck::CheckConnectivity([self, callback](bool online) {
            // Online with a callback is the one outcome that keeps the battle alive. Online
            // without one, or offline, goes on to DismissMatch.
            if (online && callback) {
                callback(true);
                return;
            }
            if (!online) {
                LogError("Network connectivity check failed");
                if (callback) callback(false);
            }
            if (self) self->DismissMatch();
        });
    };
    ui->alertViewController->CreateAlert(model);
}

void PackwarGameController::DismissMatch() {
    if (BattleRoomController* room = Room()) room->Disconnect();
    if (PackwarsViewController* screen = PackwarsViewController::instance()) {
        screen->LoadLandingView();
        screen->SetTabsView(true);
    }
    // Also empties battleId, so an exchange reply still under way no longer matches and is
    // ignored.
    ResetData(true);
    if (UIManager* ui = UIManager::Instance()) ui->DismissAllSubviews();
    if (SceneController* scenes = ShellRoot::Controller()) scenes->SwitchScene(SceneType::HomeScene);
}

// Only shows the message; the callers have already moved the screen to the landing.
void PackwarGameController::ShowBattleFailAlertGameStarted() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;
    ui->alertViewController->CreateAlert("Alert", kForfeit, AlertType::Information, {"OK"}, nullptr);
}

void PackwarGameController::ShowBattleFailAlertGameNotStarted() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;
    ui->alertViewController->CreateAlert("Alert", kDismissed, AlertType::Information, {"Battle Now"}, nullptr);
}

void PackwarGameController::ResetData(bool disabletutorial) {
    ShowReset(disabletutorial);
    // Counting as completed keeps ResetTurn from starting anything until Connect opens the next
    // battle. The opponent's properties are left alone, because Connect reads the nickname from
    // them after this reset.
    isBattleCompleted = true;
    isBattleStarted = false;
    playerCards.clear();
    opponentCards.clear();
    tempPlayerCards.clear();
    tempOpponentCards.clear();
    allBattleCards.clear();
    handsDealt = false;
    battleId.clear();
    if (PackwarLockedCardView* view = lockedCardView.Get()) {
        view->ResetTimers();
        view->isUserCardConfirmed = false;
        view->leftCardTotalText.clear();
        view->rightCardTotalText.clear();
        view->roundStatusText.clear();
    }
    StopBotTimer();
    warDetails.ClearGameStatus();
    ClearRound();
}

// Drops the picks of the round but not the hands, so it serves both between rounds and as the end
// of a full reset.
void PackwarGameController::ClearRound() {
    opponentCard.reset();
    if (PackwarLockedCardView* view = lockedCardView.Get()) {
        view->playerCard.reset();
        view->UpdateParameter(ECardParameter::none, false, true);
    }
}

void PackwarGameController::DismissAll() {
    // Pending delayed steps, such as an opening or a round's end, would otherwise still run after
    // the screen is gone. The view has its own list of them, so it is cancelled separately; hands
    // and battleId stay until ResetData.
    CancelInvoke();
    if (PackwarLockedCardView* view = lockedCardView.Get()) view->CancelInvoke();
    isBattleStarted = false;
    StopBotTimer();
    StartHold().Release();
}

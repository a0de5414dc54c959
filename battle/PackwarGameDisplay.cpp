// What the pack-battle screen shows at each step of the round engine: the
// header, the hand, the battle cards, the round's result and the summary.

#include "app/screens/NavigationController.h"
#include "app/screens/PackWarsTutorial.h"
#include "app/screens/UIManager.h"
#include "battle/BattleSummeryPopUpView.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarLockedCardView.h"
#include "battle/PackwarUserCardsView.h"
#include "battle/PackwarsViewController.h"
#include "battle/RunningViewPanel.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {
// Looked up afresh on each use and may be null, for instance while the battle screen is not up, so
// callers test the result.
PackwarsViewController* Screen() { return PackwarsViewController::instance(); }
RunningViewPanel* Header() {
    PackwarsViewController* screen = Screen();
    return screen ? screen->runningViewPanel.Get() : nullptr;
}
// Accepts null and calls SetActive only when the state really changes, so repeated calls for the
// same step cost nothing and callers need no check of their own.
void Shown(engine::Object* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}
// Gives null for an empty card as well as for one without a "glow" child; Shown accepts either.
engine::Object* Glow(const engine::Ref<engine::Object>& card) { return card ? card->Find("glow") : nullptr; }
}  // namespace

void PackwarGameController::ShowBattleStart() {
    PackwarsViewController* screen = Screen();
    if (RunningViewPanel* header = Header()) {
        header->ResetTextValue();
        header->ResetPositionForHeader();
        header->SetuserDetails();
    }
    if (screen) {
        screen->SetuserDetails();
        screen->HideScoreOnCard(screen->userCard.Get());
        screen->HideScoreOnCard(screen->oppoenentCard.Get());
    }
}

void PackwarGameController::ShowOpponent() {
    if (RunningViewPanel* header = Header()) {
        header->ResetOpponentProfile();
        Shown(header->opponentProfile.Get(), true);
    }
}

void PackwarGameController::ShowOpening() {
    if (RunningViewPanel* header = Header()) {
        header->SetOpponentName(opponentNickName);
        // The name passed along with the picture comes from the opponent's user data when it has a
        // "Nickname" entry, and otherwise falls back to opponentNickName.
        auto nick = opponentUserData.find("Nickname");
        header->SetOpponentPic(opponentPicture, nick != opponentUserData.end() ? nick->second : opponentNickName);
    }
    if (PackwarsViewController* screen = Screen()) screen->ResetCard();
}

void PackwarGameController::ShowHand() {
    if (PackwarLockedCardView* view = lockedCardView.Get()) view->Initialize();
    if (PackwarUserCardsView* hand = userCardsView.Get()) {
        // The old cells are destroyed and their list emptied before the new cards go in; clearing
        // after the update would drop the entries for the new hand.
        hand->DestroyCards();
        hand->userCardObjs.clear();
        hand->UpdatePlayerCardsData(playerCards);
    }
    // The opponent's pictures are fetched ahead, so a placed card shows at once.
    for (const Card& card : opponentCards) BattlePictures::Download(card.thmb_img, nullptr);
}

void PackwarGameController::ShowNewTurn() {
    if (RunningViewPanel* header = Header()) header->ShowTurn(isMyTurn);
}

void PackwarGameController::ShowCardPlayed(const std::string& cardId) {
    if (PackwarUserCardsView* hand = userCardsView.Get()) hand->DestroyCard(cardId);
}

void PackwarGameController::ShowRoundEnd(EBattleStatus status) {
    PackwarsViewController* screen = Screen();
    if (RunningViewPanel* header = Header()) header->ResetPositionForHeader();
    if (screen) {
        screen->LoadVsAnimation();
        engine::Ref<engine::Object> vs = screen->vs;
        // The callback keeps its own reference to the sign that is up now, so 1.5 seconds later it
        // removes that one even if screen->vs has been given another meanwhile. If the sign is
        // already gone, nothing happens.
        Invoke("RemoveVs", 1.5f, [vs] {
            if (engine::Object* sign = vs.Get()) engine::Destroy(sign);
        });
        Shown(Glow(status == EBattleStatus::Won ? screen->userCard : screen->oppoenentCard), true);
    }
    // A null cell means that no card in the hand stays highlighted.
    if (PackwarUserCardsView* hand = userCardsView.Get()) hand->HighlightSelectedCard(nullptr);
}

void PackwarGameController::ShowRoundResult(EBattleStatus status) {
    // Stays up until ShowRoundCleared hides it again.
    Shown(wonMessageObject.Get(), true);
    if (PackwarsViewController* screen = Screen()) screen->ShowWonAnimation(status);
}

void PackwarGameController::ShowRoundCleared() {
    Shown(wonMessageObject.Get(), false);
    if (PackwarsViewController* screen = Screen()) {
        // Both glows are put out, because ShowRoundEnd may have lit either one depending on the
        // status.
        Shown(Glow(screen->userCard), false);
        Shown(Glow(screen->oppoenentCard), false);
        screen->HideScoreOnCard(screen->userCard.Get());
        screen->HideScoreOnCard(screen->oppoenentCard.Get());
        screen->ResetBothCards();
    }
}

void PackwarGameController::ShowBattleEnd() {
    if (RunningViewPanel* header = Header()) {
        header->ResetTextValue();
        Shown(header->LoadingTimer.Get(), false);
    }
    engine::Ref<PackwarGameController> self(this);
    Invoke("EmptySlots", 3.0f, [self] {
        // The controller can be gone by the time the three seconds are over, and the screen is
        // looked up again then rather than captured now.
        if (!self) return;
        if (PackwarsViewController* screen = Screen()) screen->ResetBothCards();
    });
}

// Empties the hand only; the two battle cards are cleared by ShowRoundCleared or ShowBattleEnd.
// The tutorial is closed only when the caller asks for it.
void PackwarGameController::ShowReset(bool disabletutorial) {
    if (PackwarUserCardsView* hand = userCardsView.Get()) {
        hand->DestroyCards();
        hand->userCardObjs.clear();
    }
    if (disabletutorial)
        if (PackWarsTutorial* tutorial = packwarTutorial.Get()) tutorial->DisableTutorial();
}

void PackwarGameController::OpenSummaryPopUp(const WarDetails& details, bool canPlayBattleAgain) {
    auto prefab = engine::Resources::Get().Load<engine::Prefab>(BattleSummeryPopUpView::kPrefab);
    UIManager* ui = UIManager::Instance();
    NavigationController* stack = ui ? ui->UINatigationController() : nullptr;
    BaseView* main = stack ? stack->CurrentView() : nullptr;
    // Without a navigation stack or a current view, the search for a canvas starts from this
    // controller's own object.
    engine::Object* parent = main ? main->GetObject() : GetObject();
    // Under the main screen's top canvas, drawn above its siblings.
    for (engine::Object* o = parent; o; o = o->Parent())
        if (o->GetComponent<engine::Canvas>()) parent = o;
    engine::Object* popup = prefab ? engine::Instantiate(prefab, parent) : nullptr;
    if (!popup) return;
    popup->SetAsLastSibling();
    if (auto* view = popup->GetComponent<BattleSummeryPopUpView>()) view->Load(details, canPlayBattleAgain);
}

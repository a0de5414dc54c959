/*
 * Fills the popup shown at the end of a battle and the turning cells inside it. The popup's Load
 * stores the battle result first, because the title, the cells, the column layout and the
 * analytics report all read that stored copy. Won rounds go to the user's column, lost rounds to
 * the opponent's, and a drawn round puts one card in each. A cell writes its texts at once, while
 * its two pictures arrive later through callbacks. Both buttons destroy the popup and hand control
 * back to the battle screen.
 */
#include "battle/BattleSummeryPopUpView.h"

#include <cmath>
#include <numbers>

#include "app/analytics/AnalyticsManager.h"
#include "app/analytics/AnalyticsVocabulary.h"
#include "app/root/ShellRoot.h"
#include "app/sound/PlaySoundManager.h"
#include "battle/BattleCardParameterCell.h"
#include "battle/PackwarUserCardsView.h"
#include "battle/PackwarsViewController.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/services/Services.h"

namespace {
void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}
void Shown(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}
void Tap() {
    if (PlaySoundManager* sound = ShellRoot::SoundManager()) sound->PlaySound(ESoundEffect::button_tap);
}

// Half a turn about the vertical axis; the faces swap edge-on.
void PoseTurn(engine::Object& cell, float t, bool toBack) {
    // Width is taken from the height scale, not from its own last value, which is zero at mid-turn
    // and could not be scaled back up. At t = 0.25 the cosine is about 0.71, so the cell is drawn
    // at 71% of its width; at 0.5 it is edge-on, and at 1 it is full again.
    auto* rect = engine::RectTransform::Ensure(&cell);
    rect->localScale.x = rect->localScale.y * std::fabs(std::cos(t * std::numbers::pi_v<float>));
    // The target side shows from t = 0.5 on and the opposite side before it. Turning to the back
    // at t = 0.3 still shows the front, while turning to the front at t = 0.3 still shows the
    // back.
    const bool backShown = t >= 0.5f ? toBack : !toBack;
    if (engine::Object* front = cell.Find("Front")) front->SetActive(!backShown);
    if (engine::Object* back = cell.Find("Back")) back->SetActive(backShown);
}
}  // namespace

// ---- a round cell ----

std::shared_ptr<const engine::AnimatorController> BattleSummeryCardCell::FlipController() {
    // Built on the first call and then shared by every caller; it is handed out as const, so no
    // cell can alter it for the others.
    static auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "BattleSummaryCardFlip";
        c->parameters = {{"Value", engine::AnimatorParameterType::Bool}, {"Back"}, {"Front"}};
        engine::AnimatorLayer layer;
        layer.defaultState = "Front";
        engine::AnimatorState front, back, toBack, toFront;
        front.name = "Front";
        back.name = "Back";
        toBack.name = "ToBack";
        toFront.name = "ToFront";
        // The resting states reuse the turn's end poses: t = 0 towards the back is the full front,
        // t = 1 is the full back.
        front.sample = [](engine::Object& o, float) { PoseTurn(o, 0, true); };
        back.sample = [](engine::Object& o, float) { PoseTurn(o, 1, true); };
        toBack.length = toFront.length = 0.3f;
        toBack.sample = [](engine::Object& o, float t) { PoseTurn(o, t, true); };
        toFront.sample = [](engine::Object& o, float t) { PoseTurn(o, t, false); };
        layer.states = {front, back, toBack, toFront};
        // With a trigger name the transition waits for that trigger; with null it has no condition
        // and leaves on exit time, which is how a finished turn settles into its resting state.
        // The state names here must match those set above.
        auto transition = [](const char* from, const char* to, const char* trigger) {
            engine::AnimatorTransition t;
            t.from = from;
            t.to = to;
            if (trigger) t.conditions = {{engine::AnimatorConditionMode::If, trigger, 0}};
            else t.hasExitTime = true;
            return t;
        };
        const auto goBack = transition("", "ToBack", "Back"), goFront = transition("", "ToFront", "Front");
        const auto restBack = transition("ToBack", "Back", nullptr), restFront = transition("ToFront", "Front", nullptr);
        layer.transitions = {goBack, goFront, restBack, restFront};
        c->layers = {layer};
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// The leading :: reaches the free function. Without it the name would resolve to this member,
// which would call itself without end.
std::string BattleSummeryCardCell::GetParameterString(ECardParameter parameter) { return ::GetParameterString(parameter); }

void BattleSummeryCardCell::Load(const TurnDetails& round) {
    cardDetails = round;
    SetView();
}

// Both sides carry the same two skill names, since a round compares the same parameters on each
// card. Each total is the plain sum of that side's two values, so 40 and 35 give 75.
void BattleSummeryCardCell::SetView() {
    const TurnDetails& r = cardDetails;
    for (const auto& t : {playerFirstSkillText, opponentFirstSkillText}) Write(t, GetParameterString(r.parameter_1));
    for (const auto& t : {playerSecondSkillText, opponentSecondSkillText}) Write(t, GetParameterString(r.parameter_2));
    Write(playerfirstSkillValueText, std::to_string(r.player_value1));
    Write(playerSecondSkillValueText, std::to_string(r.player_value2));
    Write(opponentFirstSkillValueText, std::to_string(r.opponent_value1));
    Write(opponentSecondSkillValueText, std::to_string(r.opponent_value2));
    Write(playerTotalValueText, std::to_string(r.player_value1 + r.player_value2));
    Write(opponentTotalValueText, std::to_string(r.opponent_value1 + r.opponent_value2));
    Shown(wonSymbolObject.Get(), r.gameStatus == EBattleStatus::Won);
    Shown(lostSymbolObject.Get(), r.gameStatus == EBattleStatus::Loss);
    DownloadSummaryCard(true);
    DownloadSummaryCard(false);
}

void BattleSummeryCardCell::DownloadSummaryCard(bool isPlayerCard) {
    const Card& card = isPlayerCard ? cardDetails.playerCard : cardDetails.opponentCard;
    // The callback keeps a handle, not a raw pointer, because the popup may be closed before the
    // picture arrives. If the cell is gone or no sprite came, it returns and the image stays as it
    // was.
    engine::Ref<BattleSummeryCardCell> self(this);
    BattlePictures::Download(card.thmb_img, [self, isPlayerCard](std::shared_ptr<const engine::Sprite> sprite) {
        BattleSummeryCardCell* cell = self.Get();
        if (!cell || !sprite) return;
        if (engine::Image* image = (isPlayerCard ? cell->playerCard : cell->opponentCard).Get()) image->sprite = std::move(sprite);
    });
}

void BattleSummeryCardCell::OnTapAction() { SwipeCard(); }

// Reads the side before flipping it, then fires the trigger for the new side: false becomes true
// with "Back", true becomes false with "Front". Bool and trigger must change together, or the next
// tap would ask for the side already shown.
void BattleSummeryCardCell::SwipeCard() {
    engine::Animator* a = animator.Get();
    if (!a) return;
    const bool value = a->GetBool("Value");
    a->SetBool("Value", !value);
    a->SetTrigger(value ? "Front" : "Back");
}

// ---- the popup ----

std::string BattleSummeryPopUpView::CheckRounds(int rounds) { return rounds == 1 ? "ROUND" : "ROUNDS"; }

std::string BattleSummeryPopUpView::GetTitle() const {
    if (warDetails.winRounds > warDetails.lostRounds) return "BATTLE SUMMARY - YOU WON";
    if (warDetails.lostRounds > warDetails.winRounds) return "BATTLE SUMMARY - YOU LOST";
    return "BATTLE SUMMARY - GAME DRAWN";
}

// Uses the same comparisons as GetTitle, so the reported outcome agrees with the title; change
// both together.
std::string BattleSummeryPopUpView::Status() const {
    if (warDetails.winRounds > warDetails.lostRounds) return "Won";
    if (warDetails.lostRounds > warDetails.winRounds) return "Lost";
    return "Draw";
}

// True when one column is enough: nothing lost, or nothing but losses. 3 won and 0 lost gives
// true; 0 won, 1 drawn and 2 lost gives false, because the drawn round also needs the user's
// column.
bool BattleSummeryPopUpView::CanReducePanelSize() const {
    return warDetails.lostRounds == 0 || (warDetails.winRounds == 0 && warDetails.drawRounds == 0);
}

void BattleSummeryPopUpView::Load(const WarDetails& details, bool canPlayAgain) {
    warDetails = details;
    Shown(battleAgainObject.Get(), canPlayAgain);
    Write(titleText, GetTitle());
    StartRoutine(MakeCells());
    SetColumns();
    Report();
}

// Walks the member copy, not Load's argument, so the routine does not depend on the caller's
// object staying alive. Cells follow round order within each column, and a missing prefab or
// column skips just that cell.
engine::Routine BattleSummeryPopUpView::MakeCells() {
    for (const TurnDetails& round : warDetails.rounds) {
        if (round.gameStatus == EBattleStatus::Draw) {
            // Side 0 is the player's card in the user's column, side 1 the opponent's card in the
            // other.
            for (int side = 0; side < 2; ++side) {
                engine::RectTransform* content = (side == 0 ? userCardsContent : opponentCardsContent).Get();
                engine::Object* parent = content ? content->GetObject() : nullptr;
                engine::Object* copy = drawCellCache && parent ? engine::Instantiate(drawCellCache, parent) : nullptr;
                if (auto* cell = copy ? copy->GetComponent<PackwarUserCardCell>() : nullptr)
                    cell->Load(side == 0 ? round.playerCard : round.opponentCard, true);
            }
            continue;
        }
        engine::RectTransform* content =
            (round.gameStatus == EBattleStatus::Won ? userCardsContent : opponentCardsContent).Get();
        engine::Object* parent = content ? content->GetObject() : nullptr;
        engine::Object* copy = cardCellCache && parent ? engine::Instantiate(cardCellCache, parent) : nullptr;
        if (auto* cell = copy ? copy->GetComponent<BattleSummeryCardCell>() : nullptr) cell->Load(round);
    }
    co_await engine::NextFrame();
}

void BattleSummeryPopUpView::SetColumns() {
    const WarDetails& w = warDetails;
    auto column = [](const engine::Ref<engine::RectTransform>& r) { return r ? r->GetObject() : nullptr; };
    Shown(column(opponentCardsTrans), w.lostRounds > 0);
    Shown(column(userCardsTrans), w.winRounds > 0 || w.drawRounds > 0);
    // This holds exactly when the two-column branch below does not, so the smaller panel always
    // goes with the single-column layout.
    if (CanReducePanelSize())
        if (engine::RectTransform* panel = panelTrans.Get()) panel->sizeDelta = allRoundsLostOrWonSize;
    // Gives "1 ROUND", "2 ROUNDS" and also "0 ROUNDS". Drawn rounds are not counted: 2 won and 1
    // drawn reads "2 ROUNDS" above three cells.
    auto caption = [](int n) { return std::to_string(n) + " " + CheckRounds(n); };
    if (w.lostRounds > 0 && (w.winRounds > 0 || w.drawRounds > 0)) {
        Write(lostRoundsText, caption(w.lostRounds));
        Write(wonRoundsText, caption(w.winRounds));
    } else if (w.lostRounds > 0) {
        Write(lostRoundsText, caption(w.lostRounds));
        // With the other column hidden, the remaining one moves to its anchor point in place of
        // its side position.
        if (engine::RectTransform* c = opponentCardsTrans.Get()) c->anchoredPosition = {0, 0};
    } else {
        Write(wonRoundsText, caption(w.winRounds));
        if (engine::RectTransform* c = userCardsTrans.Get()) c->anchoredPosition = {0, 0};
    }
}

// Runs once for each Load, so loading the same popup twice would report the battle twice.
void BattleSummeryPopUpView::Report() {
    reportedStatus = Status();
    AnalyticsManager::FireAnalyticsEvent(AnalyticsEvents::PackBattleCompletion,
                                         {{"PlayedWith", "BOT"}, {"UserStatus", reportedStatus}});
    platform::Services::InstallAttribution().TrackEvent(AttributionEvents::Pack_Battle, {{"af_status", reportedStatus}});
    AnalyticsManager::FireActivity(AnalyticsActivities::PackBattle_Summary);
    AnalyticsManager::FirePage(AnalyticsPages::PackBattleSummary);
}

void BattleSummeryPopUpView::OnBattleAgainButtonAction() {
    Tap();
    // After this call the handler uses no member of the popup, only the screen's static instance.
    engine::Destroy(GetObject());
    if (PackwarsViewController* screen = PackwarsViewController::instance()) screen->StartBattleAgain();
}

void BattleSummeryPopUpView::OnCloseButton() {
    Tap();
    engine::Destroy(GetObject());
    if (PackwarsViewController* screen = PackwarsViewController::instance()) screen->BackToLandingView();
}

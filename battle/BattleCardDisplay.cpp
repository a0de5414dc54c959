// The battle display operations of the pack-battle screen: the two battle
// cards, the values shown on them, the versus sign and the round's result.

#include "app/screens/PackWarsTutorial.h"
#include "app/sound/ATSoundManager.h"
#include "battle/BattleCardParameterCell.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarLockedCardView.h"
#include "battle/PackwarUserCardsView.h"
#include "battle/PackwarsViewController.h"
#include "battle/RunningViewPanel.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/battle/BattleBot.h"

namespace {
using engine::Object;
using engine::RectTransform;
using engine::Tweens;

// Null passes through both overloads, so a Find that fails can be wrapped without a check in
// between.
RectTransform* Rect(Object* o) { return o ? engine::RectTransform::Of(o) : nullptr; }
RectTransform* Rect(Object* root, const char* path) { return root ? Rect(root->Find(path)) : nullptr; }

// A missing root, child or text component leaves the call without effect.
void SetText(Object* root, const char* path, const std::string& text) {
    if (Object* o = root ? root->Find(path) : nullptr)
        if (auto* t = o->GetComponent<engine::Text>()) t->text = text;
}

void Shown(Object* o, bool on) {
    // Skips SetActive when the state already matches, so the object is not switched needlessly.
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}

void SetLocal(RectTransform* rect, engine::Vector3 at) {
    if (!rect) return;
    // A tween still running on the rect would overwrite the position set below.
    Tweens::Kill(rect);
    rect->SetLocalPosition(at);
}

// The sound goes through the audio source of the locked card view; without a game or view the
// source passed is null.
void PlayEffect(PackwarsViewController& screen, const char* clip) {
    PackwarGameController* game = screen.gameController.Get();
    PackwarLockedCardView* view = game ? game->lockedCardView.Get() : nullptr;
    ATSoundManager::Instance().PlaySound(view ? view->commonAudioSource.Get() : nullptr,
                                         engine::Resources::Get().Load<engine::AudioClip>(clip));
}
}  // namespace

// Copies the panel's references into this screen. The display methods below read those copies, so
// this has to run before they can show anything. If the battle tab or its panel is missing,
// nothing is changed.
void PackwarsViewController::BindBattleDisplay() {
    engine::Object* tab = tabViews[kBattleTab].Get();
    RunningViewPanel* panel = tab ? tab->GetComponent<RunningViewPanel>() : nullptr;
    if (!panel) return;
    runningViewPanel = engine::Ref<RunningViewPanel>(panel);
    battleScreen = panel->battleScreen;
    userCard = panel->userCard;
    oppoenentCard = panel->oppoenentCard;
    cardDetails = panel->cardDetails;
    if (PackwarGameController* game = gameController.Get()) tutorial = game->packwarTutorial;
    // The picture inside the user card marks where a chosen card flies to. OnUserCardSelect does
    // nothing while this target is unset.
    if (Object* slot = GetObject()->Find("TabViews/Running/BattleScreen/UserSlot/UserCard/Frame/MaskBG/PlaceHolderCardImage"))
        userCardPosition = engine::Ref<RectTransform>(Rect(slot));
    Shown(battleScreen.Get(), false);
    // Has to come after the references are copied, since it works on userCard and oppoenentCard.
    ResetBothCards();
}

// The leading :: selects the free function; without it the method would call itself without end.
std::string PackwarsViewController::GetParameterString(ECardParameter parameter) { return ::GetParameterString(parameter); }

void PackwarsViewController::SetuserDetails() {
    if (PackwarGameController* game = gameController.Get())
        if (PackwarUserCardsView* hand = game->userCardsView.Get()) hand->SetUserDetails();
}

void PackwarsViewController::ResetScoreView() {
    if (RunningViewPanel* panel = runningViewPanel.Get()) panel->ResetScoreView();
}

// Puts the display back to the start of a round: cards parked at the sides at full size with the
// placeholder picture, details hidden and card names cleared. It does not change whether the
// battle screen or the cards are active.
void PackwarsViewController::ResetBothCards() {
    PackwarGameController* game = gameController.Get();
    const auto placeholder = game ? game->defaultImage : nullptr;
    for (Object* card : {userCard.Get(), oppoenentCard.Get()}) {
        if (!card) continue;
        // The user card waits on the left and the opponent on the right, the same x values
        // TweenLeftCard and TweenRightCard slide out to.
        const float x = card == userCard.Get() ? -500.0f : 500.0f;
        SetLocal(Rect(card), {x, 80, 0});
        // A won or lost round ends with both cards scaled to 0, so the size must be restored or
        // they would stay invisible.
        Rect(card)->localScale = {1, 1, 1};
        if (Object* picture = card->Find("Frame/MaskBG/PlaceHolderCardImage"))
            if (auto* image = picture->GetComponent<engine::Image>()) image->sprite = placeholder;
        Shown(card->Find("Frame/info"), true);
    }
    HidecardDetails();
    if (game) {
        if (PackwarLockedCardView* view = game->lockedCardView.Get()) view->playerCardNameText.clear();
        game->SetOpponentCardName(nullptr);
    }
}

void PackwarsViewController::ResetCard() {
    // The screen is hidden by BindBattleDisplay, so it is switched on here before the cards are
    // reset.
    Shown(battleScreen.Get(), true);
    ResetBothCards();
    HidecardDetails();
}

void PackwarsViewController::HidecardDetails() {
    if (Object* screen = battleScreen.Get())
        if (Object* line = screen->Find("SilverLine")) {
            line->SetActive(false);
            // Flattened to zero width so that ScoreAnimaiton and ShowCardDetails can grow the line
            // from nothing to full width.
            Rect(line)->localScale.x = 0;
        }
    if (RunningViewPanel* panel = runningViewPanel.Get()) panel->HidecardDetails();
}

void PackwarsViewController::ScoreAnimaiton() {
    if (Object* screen = battleScreen.Get())
        if (Object* line = screen->Find("SilverLine")) {
            line->SetActive(true);
            RectTransform* rect = Rect(line);
            // Just the width grows; the current y scale is passed back as its own target.
            Tweens::Scale(rect, {1, rect->localScale.y, 1}, duration);
        }
    // The detail entries slide together to x 316, snapped to whole units on the way.
    if (Object* details = cardDetails.Get())
        for (Object* child : details->Children()) Tweens::AnchorPosX(Rect(child), 316, duration)->SetSnapping(true);
}

// Slides the user card to the middle together with one partner: the details panel when value is
// true, the opponent card when it is false. The result text on the left is updated in between, and
// the line then widens as in ScoreAnimaiton.
void PackwarsViewController::ShowCardDetails(bool value) {
    Shown(battleScreen.Get(), true);
    if (RectTransform* user = Rect(userCard.Get())) Tweens::AnchorPosX(user, 0, duration);
    if (PackwarGameController* game = gameController.Get())
        if (PackwarLockedCardView* view = game->lockedCardView.Get()) view->UpdateLeftCardResultText();
    if (RectTransform* other = Rect(value ? cardDetails.Get() : oppoenentCard.Get())) Tweens::AnchorPosX(other, 0, duration);
    if (Object* screen = battleScreen.Get())
        if (Object* line = screen->Find("SilverLine")) {
            line->SetActive(true);
            RectTransform* rect = Rect(line);
            Tweens::Scale(rect, {1, rect->localScale.y, 1}, duration);
        }
}

// Slides the user card in to x 0, or out to -500 when isOut is set. The slide starts from the
// card's present x, so a card caught halfway continues from there.
void PackwarsViewController::TweenLeftCard(bool isOut, bool showText) {
    Object* card = userCard.Get();
    if (!card) return;
    Shown(battleScreen.Get(), true);
    // The text is blanked along with hiding its box, so an old playerText does not reappear when
    // the box is shown again.
    SetText(card, "Frame/info/Text", showText ? playerText : "");
    Shown(card->Find("Frame/info"), showText);
    RectTransform* rect = Rect(card);
    engine::Vector3 at = rect->LocalPosition();
    // Sets the height to 130 at once and stops an earlier slide, leaving a purely horizontal move.
    SetLocal(rect, {at.x, 130, at.z});
    Shown(card, true);
    Tweens::AnchorPosX(rect, isOut ? -500.0f : 0.0f, 0.4f);
}

// The mirror of TweenLeftCard, with 500 as the outer position. It shows or hides the info box but
// leaves its text alone.
void PackwarsViewController::TweenRightCard(bool isOut, bool showText) {
    Object* card = oppoenentCard.Get();
    if (!card) return;
    Shown(battleScreen.Get(), true);
    Shown(card->Find("Frame/info"), showText);
    RectTransform* rect = Rect(card);
    engine::Vector3 at = rect->LocalPosition();
    SetLocal(rect, {at.x, 130, at.z});
    Shown(card, true);
    Tweens::AnchorPosX(rect, isOut ? 500.0f : 0.0f, 0.4f);
}

void PackwarsViewController::ApplyLeftCard(const Card& card, bool showScore) {
    if (RunningViewPanel* panel = runningViewPanel.Get()) panel->ApplyLeftCard(card, showScore);
}

void PackwarsViewController::ApplyRightCard(const Card& card, bool showCardImage) {
    if (RunningViewPanel* panel = runningViewPanel.Get()) panel->ApplyRightCard(card, showCardImage);
}

void PackwarsViewController::OnUserCardSelect(engine::Image* image) {
    RectTransform* target = userCardPosition.Get();
    if (!image || !target) return;
    // Aims at the slot's Position, not its local one, because the picture and the slot can have
    // different parents.
    Tweens::Move(Rect(image->GetObject()), target->Position(), duration);
}

// Shows two chosen skills and the total on a card. Empty strings mean a value is not known yet,
// and they decide how high the parts move.
void PackwarsViewController::ShowScoreOnCard(engine::Object* card, const std::string& score_1, const std::string& score_2,
                                             const std::string& parameter_1, const std::string& parameter_2) {
    auto parse = [](const std::string& name) {
        const ECardParameter p = ParameterFromName(name);
        // An unknown or empty name falls back to spd, so the label lookup below does not receive
        // none.
        return p == ECardParameter::none ? ECardParameter::spd : p;
    };
    const ECardParameter first = parse(parameter_1), second = parse(parameter_2);
    if (!card) return;
    if (Object* total = card->Find("Total")) {
        total->SetActive(true);
        RectTransform* rect = Rect(total);
        Tweens::Kill(rect);
        // The total rises to 218 only when both scores and both parameters are present. With
        // score_2 empty it goes to 75, while a complete first skill still rises to 134 and the
        // second goes to 93.
        const bool known = !score_1.empty() && !score_2.empty() && !parameter_1.empty() && !parameter_2.empty();
        // The half second of delay lets the skills start moving before the total.
        if (known) Tweens::AnchorPosY(rect, 218, duration)->SetDelay(0.5f);
        else Tweens::AnchorPosY(rect, 75, duration);
    }
    auto skill = [&](const char* path, const std::string& score, const std::string& parameter, ECardParameter p) {
        Object* o = card->Find(path);
        if (!o) return;
        RectTransform* rect = Rect(o);
        // Stops a move left from an earlier call, which would pull the skill towards its old
        // height.
        Tweens::Kill(rect);
        Tweens::AnchorPosY(rect, !parameter.empty() && !score.empty() ? 134.0f : 93.0f, duration);
        SetText(o, "PowerValue", score);
        SetText(o, "Text", ::GetParameterString(p));
    };
    skill("SelectedSkill_1", score_1, parameter_1, first);
    skill("SelectedSkill_2", score_2, parameter_2, second);
}

// Drops both skills back to y 92 immediately, without a tween; their texts and the total stay as
// they are.
void PackwarsViewController::HideScoreOnCard(engine::Object* card) {
    if (!card) return;
    for (const char* path : {"SelectedSkill_1", "SelectedSkill_2"})
        if (RectTransform* rect = Rect(card, path)) {
            Tweens::Kill(rect);
            engine::Vector3 at = rect->LocalPosition();
            rect->SetLocalPosition({at.x, 92, at.z});
        }
}

// Moves the details of the selection area out to the left and brings the friend card to x 0. Parts
// that are not found are skipped.
void PackwarsViewController::OnClickOkButton() {
    Object* tab = tabViews[kBattleTab].Get();
    if (RectTransform* details = Rect(tab, "CardsSelectionArea/CardDetailsMask/CardDetails"))
        Tweens::AnchorPosX(details, -456.6f, duration);
    if (RectTransform* friendCard = Rect(tab, "CardsSelectionArea/FriendCard")) Tweens::AnchorPosX(friendCard, 0, duration);
}

void PackwarsViewController::PlayOpponentAnimation() { PlayEffect(*this, "Audio/opponent_cards_spread"); }

void PackwarsViewController::LoadVsAnimation() {
    // The former copy goes first, so repeated calls do not pile up versus signs.
    if (Object* old = vs.Get()) engine::Destroy(old);
    auto prefab = engine::Resources::Get().Load<engine::Prefab>(kVsPrefab);
    Object* copy = prefab ? engine::Instantiate(prefab, GetObject()) : nullptr;
    if (!copy) return;
    engine::RectTransform::Ensure(copy)->anchoredPosition = {0, 30};
    vs = engine::Ref<Object>(copy);
}

// Plays the end of a round and then updates the counters. A draw sends both cards off and updates
// at once. Otherwise four steps run in a chain: resize, cross over, shrink into the meeting point,
// and punch the winner's list entry, after which the counters change. If a card, the panel or the
// game is missing, nothing happens, the counters included.
void PackwarsViewController::ShowWonAnimation(EBattleStatus status) {
    Object* user = userCard.Get();
    Object* opponent = oppoenentCard.Get();
    RunningViewPanel* panel = runningViewPanel.Get();
    PackwarGameController* game = gameController.Get();
    if (!user || !opponent || !panel || !game) return;
    // The lambdas run from tween callbacks after this method has returned, so they keep handles
    // and test them again instead of using the raw pointers.
    engine::Ref<RunningViewPanel> held(panel);
    engine::Ref<PackwarGameController> engineRef(game);
    auto counters = [held, engineRef, status] {
        // warDetails is read when the lambda runs, so the counters get the values current at the
        // end of the show.
        if (held && engineRef) held->UpdateCardValue(status, engineRef->warDetails);
    };
    if (status == EBattleStatus::Draw) {
        PlayEffect(*this, "Audio/battlepack_lose");
        RectTransform* u = Rect(user);
        RectTransform* o = Rect(opponent);
        Tweens::Kill(u);
        Tweens::Kill(o);
        // The user card leaves downwards and the opponent card upwards, each keeping its x.
        Tweens::LocalMove(u, {u->LocalPosition().x, -1200, 0}, duration);
        Tweens::LocalMove(o, {o->LocalPosition().x, 1300, 0}, duration);
        counters();
        return;
    }
    // A status other than Won or Draw is played as a loss.
    const bool won = status == EBattleStatus::Won;
    PlayEffect(*this, won ? "Audio/battlepack_win" : "Audio/battlepack_lose");
    Object* winner = won ? user : opponent;
    Object* loser = won ? opponent : user;
    Object* area = battleScreen.Get() ? battleScreen->Parent() : nullptr;
    // The winner's entry in the card lists, which step4 punches. If it is not found, step4 goes
    // straight to the counters.
    Object* target = area ? area->Find(won ? "UserCardsList/packwarUser" : "FriendCardsList/packwarUser/Panel") : nullptr;
    // The meeting point is a point of the card area; each card goes there from its own slot.
    const engine::Vector3 meetingInArea = won ? engine::Vector3{-450, -600, 0} : engine::Vector3{-450, 600, 0};
    const engine::Vector3 world = Rect(battleScreen.Get())->TransformPoint(meetingInArea);
    // LocalMove works in the space of a card's parent. Converting one shared world point per slot
    // makes both cards meet in the same place although their parents differ.
    auto meetingFor = [world](Object* card) {
        RectTransform* slot = Rect(card->Parent());
        return slot ? slot->InverseTransformPoint(world) : world;
    };
    // Worked out before the first tween starts, so the later steps share fixed targets.
    const engine::Vector3 userMeeting = meetingFor(user), opponentMeeting = meetingFor(opponent);
    engine::Ref<Object> u(user), o(opponent), w(winner), l(loser), t(target);
    engine::Ref<Object> shine(won ? panel->playerCardShine.Get() : panel->opponentCardShine.Get());
    // The steps are declared from last to first, because each lambda captures the following one by
    // value.
    const float d = duration;
    // Each step starts when the one before it ends; a card gone meanwhile ends the show.
    auto step4 = [t, d, counters] {
        if (Object* goal = t.Get()) Tweens::PunchScale(Rect(goal), {-0.5f, -0.5f, -0.5f}, d, 1, 1)->OnComplete(counters);
        else counters();
    };
    auto step3 = [u, o, userMeeting, opponentMeeting, d, step4] {
        if (!u || !o) return;
        Tweens::LocalMove(Rect(u.Get()), userMeeting, d);
        Tweens::Scale(Rect(u.Get()), 0.0f, d);
        Tweens::LocalMove(Rect(o.Get()), opponentMeeting, d);
        // The four tweens last equally long, and the continuation hangs on one of them so that
        // step4 starts once.
        Tweens::Scale(Rect(o.Get()), 0.0f, d)->OnComplete(step4);
    };
    auto step2 = [u, o, shine, d, step3] {
        if (!u || !o) return;
        Shown(shine.Get(), true);
        RectTransform* ur = Rect(u.Get());
        RectTransform* orr = Rect(o.Get());
        // The cards trade sides, the user card to x 300 and the opponent to -300, each at its own
        // height.
        Tweens::LocalMove(ur, {300, ur->LocalPosition().y, 0}, d);
        Tweens::LocalMove(orr, {-300, orr->LocalPosition().y, 0}, d)->OnComplete(step3);
    };
    // Slides left over from TweenLeftCard or TweenRightCard would compete with the steps below.
    Tweens::Kill(Rect(user));
    Tweens::Kill(Rect(opponent));
    // Drawn above the other card: the card and its slot come last among their siblings.
    winner->SetAsLastSibling();
    // Raising the card alone orders it within its slot; the slot must be raised too to cover the
    // other card's slot.
    if (Object* slot = winner->Parent()) slot->SetAsLastSibling();
    Tweens::Scale(Rect(winner), 1.1f, d);
    // The loser shrinks to 0.8 while the winner grows to 1.1 over the same time, so step2 can wait
    // on this one tween.
    Tweens::Scale(Rect(loser), 0.8f, d)->OnComplete(step2);
}

/*
 * Shows score changes raised by the data holder. Awake subscribes and asks for the level's
 * details, OnEnable and Start fill in the stored coins, and a raised change sets the texts and the
 * bar and starts the launch animation. The animation's end message then raises
 * OnAnimationCompleted and, if allowed, destroys the object.
 */
#include "app/root/ScoreUpdateHandler.h"

#include "app/root/RootAccess.h"
#include "app/screens/SceneController.h"
#include "app/screens/ShellRoot.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ScoreUpdateHandler::Awake() {
    RegisterMessage("OnAnimationFinished", [this](const std::any&) { OnAnimationFinished(); });
    if (!dataHandler)
        dataHandler = RootAccess::UserState();
    if (!dataHandler) return;
    engine::Ref<ScoreUpdateHandler> self(this);
    scoreSub_ = dataHandler->OnScoreUpdate.Add([self](ScoreType kind, int32_t value, bool canDestroy) {
        if (self) self->OnScoreUpdate(kind, value, canDestroy);
    });
    TakeUserRecord();
    // The reply may come after the first score change; until then UpdateXP leaves the bar as it
    // is.
    dataHandler->GetLevelDetails(userDetails.score.level, [self](const LevelsDetail* level) {
        if (self && level) self->nextLevelDetails = *level;
    });
}

void ScoreUpdateHandler::TakeUserRecord() {
    if (dataHandler && dataHandler->userDataModel) userDetails = *dataHandler->userDataModel;
}

void ScoreUpdateHandler::OnEnable() {
    TakeUserRecord();
    if (engine::Text* t = coinsText.Get()) t->text = std::to_string(userDetails.score.coins);
    currentXP_Value = userDetails.score.xp_points;
}

void ScoreUpdateHandler::Start() {
    currentXP_Value = userDetails.score.xp_points;
    if (engine::Text* t = coinsText.Get()) t->text = std::to_string(userDetails.score.coins);
}

void ScoreUpdateHandler::OnScoreUpdate(ScoreType kind, int value, bool canDestroy) {
    SceneController* controller = ShellRoot::Controller();
    const bool inPackBattle = controller && controller->CurrentScene() == SceneType::PackwarScene;
    // In the pack battle scene the counter stays, whatever the raiser asked.
    canDestroyAfterAnimation = inPackBattle ? false : canDestroy;
    if (GetObject()->ActiveInHierarchy()) StartRoutine(LaunchNextFrame());
    SetScore(kind, value);
}

engine::Routine ScoreUpdateHandler::LaunchNextFrame() {
    // The wait lets SetScore, called right after the routine starts, write the new texts before
    // the animation launches.
    co_await engine::NextFrame();
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Launch");
}

void ScoreUpdateHandler::SetScore(ScoreType kind, int value) {
    if (kind == ScoreType::Xp) {
        if (engine::Text* t = xpValueText.Get()) t->text = std::to_string(value);
        UpdateXP(value);
    } else if (kind == ScoreType::Coins) {
        // userDetails is a copy, so it is taken again here: the coins text shows the value passed
        // in, but the experience text comes from the record.
        TakeUserRecord();
        if (engine::Text* t = coinsText.Get()) t->text = std::to_string(value);
        if (engine::Text* t = xpValueText.Get()) t->text = std::to_string(userDetails.score.xp_points);
    }
}

void ScoreUpdateHandler::UpdateXP(int value) {
    currentXP_Value = value;
    if (!nextLevelDetails) return;
    // A level without an end shows an empty bar rather than a division by zero.
    const int end = nextLevelDetails->end_xp;
    // The fill is the share of the level's end value: 150 points with an end of 600 give 0.25.
    if (engine::Image* bar = xpFillAmount.Get())
        bar->fillAmount = end > 0 ? static_cast<float>(value) / static_cast<float>(end) : 0.0f;
}

void ScoreUpdateHandler::OnAnimationFinished() {
    // Listeners run first, while the object still exists.
    OnAnimationCompleted.Raise();
    if (canDestroyAfterAnimation) engine::Destroy(GetObject());
}

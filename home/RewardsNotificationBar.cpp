/*
 * Keeps score values as they arrive and copies them to the texts once the bar's show animation has
 * ended. OnScoreUpdate stores a value and may trigger "Show"; the end message then writes all five
 * values and starts the routine that triggers "Hide" after the delay.
 */
#include "home/RewardsNotificationBar.h"

#include "app/root/ShellRoot.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

void RewardsNotificationBar::Awake() {
    RegisterMessage("OnShowAnimationFinished", [this](const std::any&) { OnShowAnimationFinished(); });
}

void RewardsNotificationBar::SetScore(ScoreType kind, int value) {
    switch (kind) {
        case ScoreType::Coins: coins = value; break;
        case ScoreType::Xp: xp = value; break;
        case ScoreType::Level: level = value; break;
        case ScoreType::Packs: packs = value; break;
        case ScoreType::Trades: trades = value; break;
        default: break;
    }
}

void RewardsNotificationBar::OnScoreUpdate(ScoreType kind, int value) {
    SetScore(kind, value);
    // With another onboarding value the score is still stored, so it appears the next time the bar
    // is shown.
    if (ShellRoot::OnBoarding() == 1)
        if (engine::Animator* a = animator.Get()) a->SetTrigger("Show");
}

void RewardsNotificationBar::UpdateScore(ScoreType kind, int value) {
    engine::Ref<engine::Text> target;
    switch (kind) {
        case ScoreType::Coins: target = coinsText; break;
        case ScoreType::Xp: target = xpValueText; break;
        case ScoreType::Level: target = levelValueText; break;
        case ScoreType::Packs: target = packsText; break;
        case ScoreType::Trades: target = tradesValueText; break;
        default: return;
    }
    if (engine::Text* t = target.Get()) t->text = std::to_string(value);
}

void RewardsNotificationBar::OnShowAnimationFinished() {
    // Only the latest values are written: coins set to 50 and then 70 before the animation ends
    // appear as 70.
    UpdateScore(ScoreType::Coins, coins);
    UpdateScore(ScoreType::Xp, xp);
    UpdateScore(ScoreType::Level, level);
    UpdateScore(ScoreType::Packs, packs);
    UpdateScore(ScoreType::Trades, trades);
    StartRoutine(HideLater());
}

engine::Routine RewardsNotificationBar::HideLater() {
    co_await engine::Wait(kHideDelay);
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Hide");
}

/*
 * Runs the launch bar in two layers: m_Value is the target as a fraction from 0 to 1, and
 * transitoryValue_ is the fill on show. A stage change or an increment moves the target, and
 * Update then carries the fill towards it at progressSpeed per second.
 */
#include "app/startup/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/ui/Image.h"

int32_t LoadingBar::ProgressRange(GameLoadingBarType loadingType) {
    static const int32_t targets[] = {5, 30, 79, 80, 90, 100, 100};
    const auto index = static_cast<int32_t>(loadingType);
    return index >= 0 && index <= 6 ? targets[index] : 100;
}

void LoadingBar::UpdateProgressBar(GameLoadingBarType loadingType) {
    loadingBarType = loadingType;
    m_Value = std::clamp(ProgressRange(loadingType) / 100.0f, 0.0f, 1.0f);
    ChangeSpeed(loadingType);
}

void LoadingBar::UpdateProgressBar(int32_t increment) {
    const int32_t next = ProgressRange(static_cast<GameLoadingBarType>(static_cast<int32_t>(loadingBarType) + 1));
    // An increment that comes while the fill is moving is dropped, not queued. At rest on 30 in
    // stage 1, an increment of 5 sets 0.35; from 79, the next stage's target, none is taken.
    if (Value() >= next || transitoryValue_ != m_Value) return;
    m_Value = std::clamp((Value() + increment) / 100.0f, 0.0f, 1.0f);
    progressSpeed = defaultProgressSpeed / 18.0f;
}

void LoadingBar::ChangeSpeed(GameLoadingBarType loadingType) {
    switch (loadingType) {
        case GameLoadingBarType::SKOperationsInitialized:
        case GameLoadingBarType::SKOperationsFinished: progressSpeed *= 0.25f; break;
        case GameLoadingBarType::LOGOImagesDownloaded:
        case GameLoadingBarType::BannerImagesDownloaded:
        case GameLoadingBarType::FirstLaunchAPICalls: progressSpeed = defaultProgressSpeed; break;
        default: break;
    }
}

int32_t LoadingBar::Value() const { return static_cast<int32_t>(std::nearbyint(m_Value * 100.0f)); }

void LoadingBar::SetValue(float value) { m_Value = std::clamp(value / 100.0f, 0.0f, 1.0f); }

void LoadingBar::SetFillerSize(float fill) {
    if (barFill) barFill->fillAmount = fill;
}

void LoadingBar::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    SetFillerSize(0);
}

void LoadingBar::Update() {
    if (transitoryValue_ != m_Value) {
        // The min lands the fill exactly on the target, which the equality tests on these floats
        // rely on.
        transitoryValue_ = std::min({transitoryValue_ + progressSpeed * engine::Time::deltaTime, m_Value, 1.0f});
        SetFillerSize(transitoryValue_);
    }
    // Raised again on each frame while the bar stays full, so a listener that wants one call must
    // unsubscribe.
    if (triggerOnComplete && transitoryValue_ == 1.0f) OnComplete.Raise();
}

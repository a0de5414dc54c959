#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

// The fixed stages of the launch bar.
enum class GameLoadingBarType : int32_t {
    AnalyticsInitilized = 0,
    SKOperationsInitialized = 1,
    SKOperationsFinished = 2,
    LOGOImagesDownloaded = 3,
    BannerImagesDownloaded = 4,
    FirstLaunchAPICalls = 5,
    Finished = 6,
};

// A progress bar that fills towards the target of the stage last entered.
class LoadingBar : public engine::Behaviour {
public:
    engine::Ref<engine::Object> splashScreen;
    engine::Ref<engine::Image> barFill;
    engine::Ref<engine::Text> loadingInfo;
    bool triggerOnComplete = false;
    float progressSpeed = 0.75f;
    GameLoadingBarType loadingBarType = GameLoadingBarType::AnalyticsInitilized;
    float defaultProgressSpeed = 0.75f;
    float m_Value = 0;
    engine::Event<> OnComplete;

    // The stage's target in per cent; 100 outside the table.
    static int32_t ProgressRange(GameLoadingBarType loadingType);

    void UpdateProgressBar(GameLoadingBarType loadingType);
    // Moves the target forward inside the stage, only while the bar is at rest.
    void UpdateProgressBar(int32_t increment);
    void ChangeSpeed(GameLoadingBarType loadingType);
    int32_t Value() const;
    void SetValue(float value);
    void SetFillerSizeAsPercentage(float percent) { SetValue(percent); }
    float TransitoryValue() const { return transitoryValue_; }
    bool isDone() const { return m_Value == 1.0f; }
    void SetFillerSize(float fill);
    void OnProgressBarFinished() { OnComplete.Raise(); }

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override { OnComplete.RemoveAll(); }

private:
    float transitoryValue_ = 0;
    bool enabledOnce_ = false;
};

#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

class LoadingBar;
class SceneHandler;
class TimeStamps;

// The launch scene's screen: fills its bar as the start-up work reports in and,
// once full, hands over to the root object's StartGame.
class LoadingView : public engine::Behaviour {
public:
    engine::Ref<LoadingBar> loadingBar;
    engine::Ref<SceneHandler> sceneHandler;
    std::shared_ptr<TimeStamps> timestamps;

    void Start() override;

    void OnSingleLaunchAPIFinished(int increment);
    void OnFinishedLaunchDownloading();
    void OnCompleteLoadingBar();

private:
    void OnStoredLoginHandled();

    engine::ScopedSubscription completeSub_;
    engine::ScopedSubscription singleSub_;
    engine::ScopedSubscription finishedSub_;
};

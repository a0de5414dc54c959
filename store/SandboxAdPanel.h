#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Button;
class Engine;
class Text;
}  // namespace engine

// What a desktop shows for the offer wall and the video ads: a panel standing
// for the wall until it is closed, and a few seconds standing for a video,
// which can be made to fail.
class SandboxAdPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/Sandbox/AdPanel";
    static constexpr double kVideoSeconds = 3;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> bodyText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> failButton;

    // The wall's content: open until closed.
    void ShowOfferWall(std::function<void()> dismissed);
    // A video: ends by itself after kVideoSeconds, played; the fail button ends it unplayed.
    void ShowVideo(std::function<void(bool played)> done);

    // Shows the panel for the sandboxes of the current run.
    static void Install(engine::Engine& eng);

private:
    void Finish(bool played);
    void Tick();

    std::function<void(bool)> done_;
    int secondsLeft_ = 0;
};

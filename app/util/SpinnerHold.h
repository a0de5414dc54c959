#pragma once

#include <functional>
#include <memory>

namespace engine {
class Object;
}

// A hold on the loading spinner. The spinner is up while any hold lives and goes
// when the last one is released or destroyed, so a screen that goes away with its
// request out, or a reply that never comes, cannot leave it up. Copies of a hold
// are one hold: a reply's lambda can carry it, and releasing any copy releases it.
class SpinnerHold {
public:
    SpinnerHold() = default;  // holds nothing

    // Puts the spinner up (unless a hold already has) and holds it; under names
    // where it shows, by default the current scene's top canvas.
    [[nodiscard]] static SpinnerHold Take(engine::Object* under = nullptr);

    // Lets go early (every copy with it); the spinner goes when this was the last hold.
    // Safe to repeat. Const, so a reply's lambda that carries the hold needs no mutable.
    void Release() const;
    bool Holding() const;

    // Live holds of this engine run.
    static int Count();

    // What showing and hiding do; the shell connects them at start-up. Without them
    // holds are only counted.
    struct Display {
        std::function<void(engine::Object* under)> show;
        std::function<void()> hide;
    };
    static Display& Current();

private:
    struct Token;
    std::shared_ptr<Token> token_;
};

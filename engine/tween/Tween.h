#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

// A timed change driven by the frame loop (the animation phase). Start values
// are read when the delay is over. A tween whose target is destroyed stops
// without completing. Setters return the tween for chaining.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    Tween* SetDelay(float seconds) { delay_ = seconds < 0 ? 0 : seconds; return this; }
    Tween* SetEase(Ease ease) { ease_ = ease; return this; }
    // loops -1 repeats for ever.
    Tween* SetLoops(int loops, LoopType type = LoopType::Restart) { loops_ = loops == 0 ? 1 : loops; loopType_ = type; return this; }
    Tween* SetSnapping(bool snap) { snapping_ = snap; return this; }
    // Unscaled time instead of scaled time.
    Tween* SetUpdate(bool unscaled) { unscaled_ = unscaled; return this; }
    Tween* SetId(std::string id) { id_ = std::move(id); return this; }
    Tween* SetTarget(EngineObject* target) { target_ = Ref<EngineObject>(target); hasTarget_ = target != nullptr; return this; }
    Tween* OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return this; }
    Tween* OnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); return this; }
    Tween* OnKill(std::function<void()> fn) { onKill_ = std::move(fn); return this; }

    // Stops the tween; with complete, first jumps to the end and raises OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (of all loops) and completes.
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_ && !completed_; }
    bool IsComplete() const { return completed_; }
    float Delay() const { return delay_; }
    float Duration() const { return duration_; }
    // Delay plus every loop; infinite loops count once.
    float FullDuration() const { return delay_ + duration_ * static_cast<float>(loops_ < 0 ? 1 : loops_); }
    double Elapsed() const { return elapsed_; }
    int CompletedLoops() const { return completedLoops_; }
    const std::string& Id() const { return id_; }
    bool HasTarget(const EngineObject* target) const;
    bool TargetAlive() const { return !hasTarget_ || static_cast<bool>(target_); }

    // Moves the tween by dt seconds (scaled or unscaled per SetUpdate).
    void Advance(float dt);
    // Places the tween at a time since its creation (delay included).
    void Goto(double time, bool fireCallbacks = true);
    bool IsUnscaled() const { return unscaled_; }
    bool IsNested() const { return nested_; }

protected:
    explicit Tween(float duration) : duration_(duration < 0 ? 0 : duration) {}
    // Reads start values; called once when the delay is over.
    virtual void Startup() {}
    // Sets the value for a progress 0..1 along one loop, already eased.
    // loop is the index of the loop being played.
    virtual void Apply(float eased, float rawProgress, int loop, bool fireCallbacks) = 0;
    virtual bool UsesEase() const { return true; }
    void Finish(bool fireCallbacks);

    float duration_ = 0;
    float delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool snapping_ = false;
    bool unscaled_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool nested_ = false;
    int completedLoops_ = 0;
    double elapsed_ = 0;
    std::string id_;
    Ref<EngineObject> target_;
    bool hasTarget_ = false;
    std::function<void()> onComplete_, onUpdate_, onKill_;

    friend class Sequence;
    friend class Tweens;
    friend struct TweenRunner;
};

// A tween of one typed value through a getter and a setter.
template <class T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Lerper = std::function<T(const T& from, const T& to, float t, bool snap)>;

    Tweener(Getter get, Setter set, T to, float duration, Lerper lerp)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(to), lerp_(std::move(lerp)) {}

    // Starts from this value instead of the current one.
    Tweener* From(T from) {
        from_ = from;
        hasFrom_ = true;
        return this;
    }
    const T& StartValue() const { return from_; }
    const T& EndValue() const { return to_; }

protected:
    void Startup() override {
        if (!hasFrom_) from_ = get_();
    }
    void Apply(float eased, float, int, bool) override { set_(lerp_(from_, to_, eased, snapping_)); }

private:
    Getter get_;
    Setter set_;
    T from_{};
    T to_;
    bool hasFrom_ = false;
    Lerper lerp_;
};

}  // namespace engine

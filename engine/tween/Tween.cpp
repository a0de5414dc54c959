/*
 * Turns elapsed time into a loop index and an eased progress, and raises the callbacks along the
 * way. Advance and Complete both go through Goto, which waits out the delay, runs Startup once,
 * hands the progress to the subclass's Apply and ends in Finish. A killed tween ignores further
 * calls.
 */
#include "engine/tween/Tween.h"

#include <cmath>

namespace engine {

namespace {
// Frame times summed in floats land a hair short of whole durations.
constexpr double kEndSlack = 1e-5;
}  // namespace

bool Tween::HasTarget(const EngineObject* target) const {
    if (!hasTarget_ || !target) return false;
    return target_.Get() == target;
}

void Tween::Advance(float dt) {
    if (killed_ || paused_ || completed_) return;
    Goto(elapsed_ + static_cast<double>(dt));
}

void Tween::Goto(double time, bool fireCallbacks) {
    if (killed_) return;
    elapsed_ = time;
    if (time + kEndSlack < delay_) return;  // still waiting out the delay
    if (!started_) {
        if (!TargetAlive()) {
            Kill();
            return;
        }
        started_ = true;
        Startup();
    }
    if (!TargetAlive()) {
        Kill();
        return;
    }
    double local = std::max(0.0, time - delay_);
    bool infinite = loops_ < 0;
    if (duration_ <= 0) {
        Apply(1.0f, 1.0f, 0, fireCallbacks);
        if (onUpdate_) onUpdate_();
        if (!infinite || loops_ > 0) Finish(fireCallbacks);
        return;
    }
    double total = infinite ? INFINITY : static_cast<double>(duration_) * loops_;
    bool finished = !infinite && local + kEndSlack >= total;
    int loop;
    double frac;
    if (finished) {
        loop = loops_ - 1;
        frac = 1.0;
        completedLoops_ = loops_;
    } else {
        loop = static_cast<int>(std::floor(local / duration_));
        frac = local / duration_ - loop;
        // A hair before a loop boundary counts as the next loop's start: with duration 1, local
        // 0.999995 becomes loop 1, frac 0.
        if (frac > 1.0 - kEndSlack / duration_ && loop + 1 < (infinite ? INT32_MAX : loops_)) {
            ++loop;
            frac = 0.0;
        }
        completedLoops_ = loop;
        completed_ = false;
    }
    // A yoyo tween with 2 loops ends on loop 1 with frac 1, so p is 0 and it rests at its start
    // value.
    bool backwards = loopType_ == LoopType::Yoyo && (loop % 2 == 1);
    float p = static_cast<float>(backwards ? 1.0 - frac : frac);
    float eased = UsesEase() ? EaseValue(ease_, p) : p;
    Apply(eased, p, loop, fireCallbacks);
    if (killed_) return;
    if (onUpdate_) onUpdate_();
    // A sequence keeps placing finished children at their end; the completed_ test stops
    // OnComplete from repeating.
    if (finished && !completed_) Finish(fireCallbacks);
}

void Tween::Finish(bool fireCallbacks) {
    completed_ = true;
    if (fireCallbacks && onComplete_) {
        auto fn = onComplete_;  // the callback may kill this tween
        fn();
    }
}

void Tween::Complete() {
    if (killed_ || completed_ || loops_ < 0) return;
    Goto(static_cast<double>(FullDuration()) + 1.0);
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    // Must come before killed_ is set, because Goto returns at once on a killed tween.
    if (complete) Complete();
    killed_ = true;
    if (onKill_) {
        auto fn = onKill_;
        onKill_ = nullptr;
        fn();
    }
}

}  // namespace engine

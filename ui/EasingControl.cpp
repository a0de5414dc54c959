/*
 * Moves a 0..1 time forward or backward and turns it into a value, on a routine that is started
 * only for the Playing and Reversing states. Each Tick advances currentTime, recomputes the value
 * and raises the update; when a pass ends it either completes and stops or goes on to the next
 * loop. A state change made while the component is enabled retires the running routine and raises
 * runs_, which is how a loop of fixed steps notices that it has been replaced.
 */
#include "ui/EasingControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Object.h"
#include "engine/Time.h"

namespace {
bool ReachedTarget(float t, float target) {
    // The small absolute floor matters at target 0: with t also 0 the relative part is 0, and the
    // strict comparison below would never succeed.
    float tolerance = std::max(0.000001f * std::max(std::fabs(t), std::fabs(target)),
                               8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(target - t) < tolerance;
}
}  // namespace

void EasingControl::SetPlayState(PlayState target) {
    if (!IsActiveAndEnabled()) {
        // Resumes from here once the component is enabled again.
        playState = PlayState::Paused;
        previousPlayState = target;
        return;
    }
    if (target == playState) return;
    previousPlayState = playState;
    playState = target;
    OnStateChange();
    if (routine_) StopRoutine(routine_);
    routine_ = {};
    ++runs_;
    // Asks for the state again instead of using target, because a listener of OnStateChange may
    // have changed it.
    if (IsPlaying() && IsActiveAndEnabled()) routine_ = StartRoutine(TickRoutine());
}

void EasingControl::Pause() {
    if (IsPlaying()) SetPlayState(PlayState::Paused);
}

void EasingControl::Resume() {
    if (playState == PlayState::Paused) SetPlayState(previousPlayState);
}

void EasingControl::Stop() {
    SetPlayState(PlayState::Stopped);
    previousPlayState = PlayState::Stopped;
    loops = 0;
    fixedTime_ = 0.0f;
    if (endBehaviour == EndBehaviour::Reset) SeekToBeginning();
}

engine::Routine EasingControl::TickRoutine() {
    for (;;) {
        switch (timeType) {
            case TimeType::Normal:
                co_await engine::EndOfFrame();
                Tick(engine::Time::deltaTime);
                break;
            case TimeType::Real:
                co_await engine::EndOfFrame();
                Tick(engine::Time::unscaledDeltaTime);
                break;
            case TimeType::Fixed: {
                // Whole fixed steps of the scaled time that passed, as a physics step would run.
                co_await engine::NextFrame();
                const float step = engine::Time::fixedDeltaTime;
                if (step <= 0.0f) {
                    Tick(engine::Time::deltaTime);
                    break;
                }
                fixedTime_ += engine::Time::deltaTime;
                const int run = runs_;
                // With a step of 0.02 and 0.05 seconds passed this ticks twice and carries 0.01 to
                // the next frame. The runs_ test ends the loop when a Tick or one of its listeners
                // changes the state.
                while (fixedTime_ >= step && run == runs_) {
                    fixedTime_ -= step;
                    Tick(step);
                }
                if (run != runs_) co_return;  // stopped or turned by the last step
                break;
            }
        }
    }
}

void EasingControl::Tick(float elapsed) {
    const bool reversing = playState == PlayState::Reversing;
    const float target = reversing ? 0.0f : 1.0f;
    // The finiteness test also covers a duration so tiny that the division overflows.
    if (duration <= 0.0f || !std::isfinite(elapsed / duration)) {
        // A pass of no length ends at once, at its end value.
        currentTime = target;
    } else {
        float step = elapsed / duration;
        currentTime = std::clamp(reversing ? currentTime - step : currentTime + step, 0.0f, 1.0f);
    }
    const bool passEnded = ReachedTarget(currentTime, target);
    if (passEnded) currentTime = target;  // the last update lands exactly on the end value
    SetValueFromTime();
    OnUpdate();
    if (!passEnded) return;

    loops += 1;
    // A loopCount of 0 completes after one pass and 2 after three. In PingPong each direction
    // counts as a pass.
    if (loopCount >= 0 && loops > loopCount) {
        // Raised before Stop, so listeners still find the end value even when EndBehaviour::Reset
        // is about to restore startValue.
        OnComplete();
        Stop();
        return;
    }
    if (loopType == LoopType::PingPong) {
        SetPlayState(reversing ? PlayState::Playing : PlayState::Reversing);
    } else {
        SeekToBeginning();
    }
    OnLoop();
}

void EasingControl::SeekToBeginning() {
    currentTime = 0.0f;
    float old = currentValue;
    currentValue = startValue;
    currentOffset = currentValue - old;
    OnUpdate();
}

void EasingControl::SetValueFromTime() {
    // The curve works on 0..1 and is scaled here: from 20 to 60, EaseInQuad at time 0.5 gives 0.25
    // and so 30.
    float value = startValue + (endValue - startValue) * equation(0.0f, 1.0f, currentTime);
    currentOffset = value - currentValue;
    currentValue = value;
}

void EasingControl::OnEnable() {
    if (playState == PlayState::Paused) SetPlayState(previousPlayState);
}

void EasingControl::OnDisable() {
    // Sets the state directly, since SetPlayState on an inactive component would store Paused
    // itself as the state to resume.
    if (IsPlaying()) {
        if (routine_) StopRoutine(routine_);
        routine_ = {};
        ++runs_;
        // Disabled components keep what they were doing as the state to resume.
        PlayState was = playState;
        previousPlayState = was;
        playState = PlayState::Paused;
        OnStateChange();
    }
}

void EasingControl::OnUpdate() {
    if (!updateEvent.Empty()) updateEvent.Raise(this);
}
void EasingControl::OnLoop() {
    if (!loopedEvent.Empty()) loopedEvent.Raise(this);
}
void EasingControl::OnComplete() {
    if (!completedEvent.Empty()) completedEvent.Raise(this);
}
void EasingControl::OnStateChange() {
    if (!stateChangeEvent.Empty()) stateChangeEvent.Raise(this);
}

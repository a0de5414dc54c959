#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "ui/EasingEquations.h"

// Runs a normalized time from 0 to 1 over a duration on a routine of its own,
// maps it through an easing equation into startValue..endValue and raises
// events on every update, loop, completion and state change.
class EasingControl : public engine::Behaviour {
public:
    enum class TimeType { Normal = 0, Real = 1, Fixed = 2 };
    enum class PlayState { Stopped = 0, Paused = 1, Playing = 2, Reversing = 3 };
    enum class EndBehaviour { Constant = 0, Reset = 1 };
    enum class LoopType { Repeat = 0, PingPong = 1 };

    engine::Event<EasingControl*> updateEvent;
    engine::Event<EasingControl*> stateChangeEvent;
    engine::Event<EasingControl*> completedEvent;
    engine::Event<EasingControl*> loopedEvent;

    TimeType timeType = TimeType::Normal;
    PlayState playState = PlayState::Stopped;
    PlayState previousPlayState = PlayState::Stopped;
    EndBehaviour endBehaviour = EndBehaviour::Constant;
    LoopType loopType = LoopType::Repeat;
    float startValue = 0.0f;
    float endValue = 1.0f;
    float duration = 1.0f;
    int loopCount = 0;  // passes after the first; negative: endless
    EasingEquations::Equation equation = &EasingEquations::Linear;
    float currentTime = 0.0f;
    float currentValue = 0.0f;
    float currentOffset = 0.0f;
    int loops = 0;

    bool IsPlaying() const { return playState == PlayState::Playing || playState == PlayState::Reversing; }

    void SetPlayState(PlayState target);
    void Play() { SetPlayState(PlayState::Playing); }
    void Reverse() { SetPlayState(PlayState::Reversing); }
    void Pause();
    void Resume();
    void Stop();

    // Moves the time on by elapsed seconds (the tick routine calls it).
    void Tick(float elapsed);
    // Jumps to the start of a pass and raises an update.
    void SeekToBeginning();

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnUpdate();
    virtual void OnLoop();
    virtual void OnComplete();
    virtual void OnStateChange();

private:
    engine::Routine TickRoutine();
    void SetValueFromTime();
    engine::RoutineHandle routine_;
    int runs_ = 0;            // counts tick routines started or stopped
    float fixedTime_ = 0.0f;  // scaled time not yet spent in whole fixed steps
};

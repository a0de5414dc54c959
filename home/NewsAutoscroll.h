#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

// Pages a horizontal strip by itself: one page left every few seconds, and
// back to the start after the last.
class NewsAutoscroll : public engine::Behaviour {
public:
    float moveAount = 906;
    int movetimes = 0;
    int currentmoveindex = 0;
    float moveDuration = 2;
    float movespeed = 1;
    float intialpos = 0;

    void StartAutoScroll();
    void Start() override;

private:
    engine::Routine AutoMove();
    engine::Routine MoveTo(float x, float seconds);

    engine::RoutineHandle running_;
};

#pragma once

#include <functional>

#include "engine/Routine.h"

class HelperMethods {
public:
    // A routine for the caller to start: waits Seconds of scaled time, then calls back once.
    static engine::Routine CallAfter(float Seconds, std::function<void()> callback) {
        co_await engine::Wait(Seconds);
        if (callback) callback();
    }
};

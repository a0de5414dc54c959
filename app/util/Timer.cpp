/*
 * Runs a countdown from creation to its own removal. Createtimer puts the component on a new
 * object that outlives scene loads, and Starttimer sets the time and registers the callback.
 * Update then lowers currenttime by one for each elapsed second; once it is at or below zero, the
 * next Update raises m_MyEvent and calls DestroyTime. GetFormatedText reads the same currenttime,
 * so the text moves in whole seconds too.
 */
#include "app/util/Timer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

Timer* Timer::Createtimer(float duration, std::function<void()> callback, const std::string& name) {
    engine::Object* o = engine::Object::Create("timer");
    Timer* timer = o->AddComponent<Timer>();
    engine::DontDestroyOnLoad(o);
    o->SetName(name);
    timer->Starttimer(duration, std::move(callback));
    return timer;
}

void Timer::Starttimer(float duration, std::function<void()> callback) {
    currenttime = duration;
    totaltime = duration;
    // An existing event is kept, so a second call restarts the time but adds its callback beside
    // the earlier ones.
    if (!m_MyEvent) m_MyEvent = std::make_shared<engine::Event<>>();
    if (callback) m_MyEvent->Add(std::move(callback));
}

namespace {
// Two digits at least, with the sign in front, as a "D2" format gives.
std::string D2(int64_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02lld", v < 0 ? "-" : "", static_cast<long long>(std::llabs(v)));
    return buf;
}
}  // namespace

std::string Timer::GetFormatedText() {
    // Rounding to milliseconds comes first: 90.4 gives 90400, then 90 whole seconds, shown as
    // "01:30".
    t = static_cast<int64_t>(std::llround(static_cast<double>(currenttime) * 1000.0));
    int64_t totalSeconds = t / 1000;  // truncated toward zero, like a span's components
    int64_t hours = totalSeconds / 3600;
    int64_t minutes = (totalSeconds / 60) % 60;
    int64_t seconds = totalSeconds % 60;
    if (hours <= 0) return D2(minutes) + ":" + D2(seconds);
    return D2(hours) + ":" + D2(minutes) + ":" + D2(seconds);
}

void Timer::DestroyTime() {
    if (m_MyEvent) {
        m_MyEvent->RemoveAll();
        m_MyEvent.reset();
    }
    if (gameObject()) engine::Destroy(gameObject());
}

void Timer::Update() {
    if (currenttime <= 0.0f) {
        // DestroyTime releases the event, so a further Update before the object is gone finds none
        // and cannot raise twice.
        if (m_MyEvent) {
            auto event = m_MyEvent;  // a listener may call DestroyTime
            event->Raise();
            DestroyTime();
        }
        return;
    }
    if (pause) return;
    tick += engine::Time::deltaTime;
    if (tick >= 1.0f) {
        tick = 0.0f;
        currenttime -= 1.0f;
    }
}

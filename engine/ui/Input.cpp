/*
 * Queues injected device events and turns them into one consistent input state per frame. The
 * Inject methods only append to pending; Advance, run once per input phase, resets the per-frame
 * values and then applies events in order. It stops at the first event that would change the same
 * button, key or finger a second time, and leaves the rest for the next frame. The getters read
 * the state Advance left behind, so their answers hold for the whole frame.
 */
#include "engine/ui/Input.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/ui/InputState.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The state belongs to the running UiSystem. Without one, a shared static state takes its place,
// so injecting and reading still work, but what was queued there isn't carried over to a UiSystem
// that appears later.
Input::State& Input::Current() {
    static State detached;
    UiSystem* ui = UiSystem::Get();
    return ui ? ui->InputState() : detached;
}

void Input::InjectMouseMove(Vector2 position) { Current().pending.push_back({State::Kind::MouseMove, 0, false, {}, position, {}}); }
void Input::InjectMouseButton(int button, bool down) {
    Current().pending.push_back({State::Kind::MouseButton, button, down, {}, {}, {}});
}
// The delta travels in the event's position field, from which Advance adds it to scroll.
void Input::InjectScroll(Vector2 delta) { Current().pending.push_back({State::Kind::Scroll, 0, false, {}, delta, {}}); }
void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    Current().pending.push_back({State::Kind::Touch, fingerId, false, phase, position, {}});
}
void Input::InjectKey(KeyCode key, bool down) { Current().pending.push_back({State::Kind::Key, static_cast<int>(key), down, {}, {}, {}}); }
void Input::InjectText(const std::string& utf8) { Current().pending.push_back({State::Kind::Text, 0, false, {}, {}, utf8}); }

void Input::Clear() {
    State& s = Current();
    s.pending.clear();
    s.touches.clear();
    s.keys.clear();
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    for (int i = 0; i < 3; ++i) s.buttons[i] = s.buttonsDown[i] = s.buttonsUp[i] = false;
}

void Input::Advance() {
    State& s = Current();
    // Down and up flags, typed text and scroll last one frame, while held buttons and keys stay
    // until a release arrives.
    for (int i = 0; i < 3; ++i) s.buttonsDown[i] = s.buttonsUp[i] = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    s.scroll = {};
    // Touches that ended last frame are gone; the rest stand still until moved.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                    s.touches.end());
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Records what has already changed in this call. A click queued as down and up within one
    // frame is therefore seen as down now and up in the next frame, and is not lost.
    std::set<int> changedButtons, changedKeys, changedTouches;
    while (!s.pending.empty()) {
        // This reference points into the queue, so the event is popped only after the switch is
        // done with it.
        State::Pending& e = s.pending.front();
        switch (e.kind) {
            case State::Kind::MouseMove:
                s.mouse = e.position;
                s.mousePresent = true;
                break;
            case State::Kind::Scroll: s.scroll += e.position; break;
            case State::Kind::Text: s.text += e.text; break;
            case State::Kind::MouseButton: {
                if (e.code < 0 || e.code > 2) break;
                // Returning before the pop keeps this event at the front. Everything behind it
                // waits as well, which preserves the order between devices.
                if (changedButtons.count(e.code)) return;
                changedButtons.insert(e.code);
                // An edge is reported only when the state really changes; a repeated down sets no
                // new flag but still uses up this button's turn for the frame.
                if (e.down != s.buttons[e.code]) (e.down ? s.buttonsDown : s.buttonsUp)[e.code] = true;
                s.buttons[e.code] = e.down;
                s.mousePresent = true;
                break;
            }
            case State::Kind::Key: {
                if (changedKeys.count(e.code)) return;
                changedKeys.insert(e.code);
                bool held = s.keys.count(e.code) != 0;
                if (e.down && !held) {
                    s.keys.insert(e.code);
                    s.keysDown.insert(e.code);
                } else if (!e.down && held) {
                    s.keys.erase(e.code);
                    s.keysUp.insert(e.code);
                }
                break;
            }
            case State::Kind::Touch: {
                // Holds for moves too: one finger takes one event per frame, so a move queued
                // right behind its Began shows up a frame later.
                if (changedTouches.count(e.code)) return;
                changedTouches.insert(e.code);
                auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == e.code; });
                if (e.phase == TouchPhase::Began) {
                    // A finger that begins again without having ended replaces its old touch, so
                    // an id appears at most once in the list.
                    if (it != s.touches.end()) s.touches.erase(it);
                    s.touches.push_back({e.code, e.position, {}, TouchPhase::Began, 1});
                } else if (it != s.touches.end()) {
                    it->deltaPosition = e.position - it->position;
                    it->position = e.position;
                    it->phase = e.phase == TouchPhase::Stationary ? TouchPhase::Stationary : e.phase;
                }
                break;
            }
        }
        s.pending.pop_front();
    }
}

Vector2 Input::MousePosition() { return Current().mouse; }
Vector2 Input::MouseScrollDelta() { return Current().scroll; }
bool Input::MousePresent() { return Current().mousePresent; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && Current().buttons[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && Current().buttonsDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && Current().buttonsUp[b]; }
int Input::TouchCount() { return static_cast<int>(Current().touches.size()); }
Touch Input::GetTouch(int i) {
    const auto& t = Current().touches;
    // A bad index gives a default Touch, whose phase is Began, so callers should check TouchCount
    // first.
    return i >= 0 && static_cast<size_t>(i) < t.size() ? t[static_cast<size_t>(i)] : Touch{};
}
const std::vector<Touch>& Input::Touches() { return Current().touches; }
bool Input::GetKey(KeyCode k) { return Current().keys.count(static_cast<int>(k)) != 0; }
bool Input::GetKeyDown(KeyCode k) { return Current().keysDown.count(static_cast<int>(k)) != 0; }
bool Input::GetKeyUp(KeyCode k) { return Current().keysUp.count(static_cast<int>(k)) != 0; }
const std::string& Input::InputString() { return Current().text; }
bool Input::AnyKeyDown() {
    State& s = Current();
    // Mouse buttons and typed text count as keys here; touches do not.
    return !s.keysDown.empty() || s.buttonsDown[0] || s.buttonsDown[1] || s.buttonsDown[2] || !s.text.empty();
}

}  // namespace engine

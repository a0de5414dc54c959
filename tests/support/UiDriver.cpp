/*
 * Drives the UI under test by injecting touches, text and keys into engine::Input and advancing
 * the harness a frame after each one. Named objects are looked up by path and turned into a screen
 * point at their centre.
 */
#include "support/UiDriver.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace test {

using engine::Vector2;

Vector2 UiDriver::Center(const std::string& path) const {
    engine::Object* o = h_.Find(path);
    auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return {};
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (10, 20) and (30,
    // 60) give (20, 40).
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

bool UiDriver::IsTappable(const std::string& path) const {
    engine::Object* o = h_.Find(path);
    if (!o || !o->ActiveInHierarchy()) return false;
    engine::EventSystem* es = engine::EventSystem::Current();
    if (!es) return false;
    auto hits = es->RaycastAll(Center(path));
    if (hits.empty()) return false;
    engine::Object* top = hits.front().gameObject;
    // A hit on a child counts, such as a label lying on top of its button.
    return top == o || top->IsChildOf(o);
}

void UiDriver::TapAt(Vector2 screen) {
    engine::Input::InjectTouch(finger_, engine::TouchPhase::Began, screen);
    h_.Frame();
    engine::Input::InjectTouch(finger_, engine::TouchPhase::Ended, screen);
    h_.Frame();
}

bool UiDriver::Tap(const std::string& path) {
    // Asked before the touch, since the tap may change or hide the object. A covered object is
    // still touched at its centre; only the result says false.
    bool ok = IsTappable(path);
    if (!h_.Find(path)) return false;
    TapAt(Center(path));
    return ok;
}

void UiDriver::DragAt(Vector2 from, Vector2 delta, double seconds, bool lift) {
    engine::Input::InjectTouch(finger_, engine::TouchPhase::Began, from);
    h_.Frame();
    // At least one move is made, even for zero seconds. The last step has t = 1, so the drag ends
    // exactly at from + delta, which last_ keeps for Lift.
    int frames = std::max(1, static_cast<int>(std::lround(seconds / Harness::kFrame)));
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        last_ = from + delta * t;
        engine::Input::InjectTouch(finger_, engine::TouchPhase::Moved, last_);
        h_.Frame();
    }
    if (lift) Lift();
}

void UiDriver::Lift() {
    engine::Input::InjectTouch(finger_, engine::TouchPhase::Ended, last_);
    h_.Frame();
}

bool UiDriver::Drag(const std::string& path, Vector2 delta, double seconds) {
    if (!h_.Find(path)) return false;
    bool ok = IsTappable(path);
    DragAt(Center(path), delta, seconds, true);
    return ok;
}

void UiDriver::TypeText(const std::string& text) {
    // Decodes to code points first, so a multi-byte character such as "é" arrives whole in one
    // frame.
    for (uint32_t cp : engine::utf8::Decode(text)) {
        std::string one;
        engine::utf8::Append(one, cp);
        engine::Input::InjectText(one);
        h_.Frame();
    }
}

bool UiDriver::Type(const std::string& path, const std::string& text) {
    // The text is typed even when the tap reports false.
    bool ok = Tap(path);
    TypeText(text);
    return ok;
}

void UiDriver::PressKey(engine::KeyCode key) {
    engine::Input::InjectKey(key, true);
    h_.Frame();
    engine::Input::InjectKey(key, false);
    h_.Frame();
}

std::string PathOf(const engine::Object* o) {
    if (!o) return {};
    std::string path = o->Name();
    // Walks up to the root, putting each parent in front: Button, Panel/Button,
    // Canvas/Panel/Button.
    for (const engine::Object* p = o->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

}  // namespace test

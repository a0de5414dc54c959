#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/ui/Input.h"
#include "support/Harness.h"

namespace engine {
class Object;
}

namespace test {

// The path of an object from its root, as the driver names it.
std::string PathOf(const engine::Object* o);

// Works the UI the way a person does: fingers down and up on an object's centre,
// drags over several frames, typing one character a frame, the back key. Objects
// are named by path from a root ("Canvas/Panel/Button").
class UiDriver {
public:
    explicit UiDriver(Harness& harness) : h_(harness) {}

    // The centre of an object's rectangle in screen points.
    engine::Vector2 Center(const std::string& path) const;
    // Whether the topmost raycast target at the object's centre is the object or inside it.
    bool IsTappable(const std::string& path) const;

    // Touches down and up on the object's centre (two frames). False when the
    // object is missing, inactive, or covered by another object there.
    bool Tap(const std::string& path);
    void TapAt(engine::Vector2 screen);
    // Presses on the object's centre and moves by delta over `seconds`, then lifts.
    bool Drag(const std::string& path, engine::Vector2 delta, double seconds = 0.3);
    void DragAt(engine::Vector2 from, engine::Vector2 delta, double seconds = 0.3, bool lift = true);
    // Lifts a finger left down by DragAt(..., lift = false).
    void Lift();
    // Taps the field, then types the text one character per frame.
    bool Type(const std::string& path, const std::string& text);
    void TypeText(const std::string& text);
    void PressKey(engine::KeyCode key);
    // The device back key (Escape).
    void PressBack() { PressKey(engine::KeyCode::Escape); }

private:
    Harness& h_;
    int finger_ = 0;
    engine::Vector2 last_;
};

}  // namespace test

#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "ui/LayoutTree.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

// Small builders for the shell's own layouts (alerts, overlays, scene canvases).
class ShellLayout {
public:
    // The screen the app lays out on, in points: the home screens, pagers and side menu are
    // drawn for it, and a window of another size shows it scaled to fit.
    static constexpr float kScreenWidth = 1536, kScreenHeight = 2732;
    // A child filling its parent.
    static engine::Object* Stretched(const std::string& name, engine::Object* parent);
    // A child of a fixed size, anchored at the parent's centre.
    static engine::Object* Box(const std::string& name, engine::Object* parent, engine::Vector2 position,
                               engine::Vector2 size);
    static engine::Image* AddImage(engine::Object* o, engine::Color color, bool raycastTarget = true);
    static engine::Text* AddText(engine::Object* o, int fontSize, engine::Color color);
    // The text shows the key's text in the current language, upper-cased when asked, and follows language changes.
    static engine::Text* Localize(engine::Text* text, const std::string& key, bool upper = true);
    // A button with an image and a centred label "Text" under it.
    static engine::Button* MakeButton(const std::string& name, engine::Object* parent, engine::Vector2 position,
                                      engine::Vector2 size, engine::Text** label);
    // MakeButton as a layout part: the button, with its label "Text" filling it.
    static layout::Part ButtonPart(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                                   const std::string& label = "");
    // A step for a text part: Localize on its text.
    static std::function<void(engine::Object&)> Localized(const std::string& key, bool upper = true);
    // A step for a text part: its text follows the key, as the text itself keeps its case.
    static std::function<void(engine::Object&)> Keyed(const std::string& key);
    // A root canvas covering the screen, drawn in sorting order.
    static engine::Object* RootCanvas(const std::string& name, int sortingOrder);
};

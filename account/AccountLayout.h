#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {
class Button;
class Image;
class InputField;
class Object;
class ScrollRect;
class Text;
}  // namespace engine

// Small builders the account screens' prefabs share.
namespace accountlayout {

engine::Image* Panel(const std::string& name, engine::Object* parent, engine::Vector2 at, engine::Vector2 size,
                     engine::Color color);
// A best-fit text, localized from key when one is given.
engine::Text* Words(const std::string& name, engine::Object* parent, engine::Vector2 at, engine::Vector2 size, int font,
                    engine::Color color, const std::string& key = "", bool upper = true);
// A primary button with a localized label.
engine::Button* Press(const std::string& name, engine::Object* parent, engine::Vector2 at, engine::Vector2 size,
                      const std::string& key, std::function<void()> tapped);
// A figure box: a small localized label over a value text, which is returned.
engine::Text* Figure(engine::Object* parent, const std::string& name, float x, const std::string& key);
// A masked vertical scroll view whose content stacks its children from the top.
engine::ScrollRect* Column(engine::Object* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                           float spacing, engine::Object** contentOut);
// A search box whose every change goes to onChange.
engine::InputField* SearchBox(engine::Object* parent, engine::Vector2 at, engine::Vector2 size,
                              std::function<void(const std::string&)> onChange);

}  // namespace accountlayout

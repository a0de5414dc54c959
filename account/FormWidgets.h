#pragma once

// The pieces the account forms are built from, in theme colours: labels,
// buttons, one-line fields with their placeholders, and the avatar's pulse.

#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {
class AnimatorController;
struct Prefab;
class Button;
class InputField;
class Object;
class Text;
}  // namespace engine

namespace form_widgets {

constexpr float kFieldWidth = 900;
constexpr float kFieldHeight = 130;

void Localize(engine::Text* text, const char* key, bool capitalize = false);
engine::Text* Label(engine::Object* parent, const char* name, engine::Vector2 position, engine::Vector2 size,
                    int fontSize, engine::Color color);
// A button with its face and label; key (when given) localizes the label in capitals.
engine::Button* Button(const char* name, engine::Object* parent, engine::Vector2 position, engine::Vector2 size,
                       engine::Color face, engine::Color ink, const char* key);
// A one-line field with its "Text" and its localized "Placeholder". A placeholder the screen hands back
// itself (placeholderOut) gets its text once, here; the others follow the language.
engine::InputField* Field(const char* name, engine::Object* parent, engine::Vector2 position, const char* placeholderKey,
                          engine::Text** placeholderOut = nullptr);
// A prefab made by build, named for the last part of path: a list's row template.
std::shared_ptr<engine::Prefab> CellPrefab(const std::string& path, void (*build)(engine::Object&));
// The avatar button's call for attention: a gentle pulse while it runs.
std::shared_ptr<engine::AnimatorController> AttentionController();

}  // namespace form_widgets

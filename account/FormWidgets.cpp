/*
 * Assembles form pieces from ShellLayout primitives and theme values. Button and Field create
 * their objects, colour them and pass texts on to Localize, which attaches a TextLocalizer to the
 * text's object. CellPrefab and AttentionController wrap plain functions into a prefab and an
 * animator controller for the engine to run. No state is kept here between calls.
 */
#include "account/FormWidgets.h"

#include <cmath>
#include <string>

#include "app/localization/LocalizationManager.h"
#include "app/localization/TextLocalizer.h"
#include "app/screens/ShellLayout.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"

namespace form_widgets {
void Localize(engine::Text* text, const char* key, bool capitalize) {
    // Every call adds another TextLocalizer, so call this once per text.
    auto* localizer = text->GetObject()->AddComponent<TextLocalizer>();
    localizer->TargetKeys = {key};
    localizer->capitalize = capitalize;
}

engine::Text* Label(engine::Object* parent, const char* name, engine::Vector2 position, engine::Vector2 size,
                    int fontSize, engine::Color color) {
    return ShellLayout::AddText(ShellLayout::Box(name, parent, position, size), fontSize, color);
}

engine::Button* Button(const char* name, engine::Object* parent, engine::Vector2 position, engine::Vector2 size,
                       engine::Color face, engine::Color ink, const char* key) {
    engine::Text* label = nullptr;
    engine::Button* button = ShellLayout::MakeButton(name, parent, position, size, &label);
    if (engine::Graphic* graphic = button->targetGraphic.Get()) graphic->color = face;
    label->color = ink;
    label->fontSize = theme::kBody;
    // A null key attaches no localizer, which leaves the label's wording to the caller.
    if (key) Localize(label, key, true);
    return button;
}

engine::InputField* Field(const char* name, engine::Object* parent, engine::Vector2 position, const char* placeholderKey,
                          engine::Text** placeholderOut) {
    engine::Object* box = ShellLayout::Box(name, parent, position, {kFieldWidth, kFieldHeight});
    ShellLayout::AddImage(box, theme::kSurfaceRaised);
    auto* field = box->AddComponent<engine::InputField>();
    engine::Text* typed = Label(box, "Text", {0, 0}, {kFieldWidth - 60, kFieldHeight - 30}, theme::kBody, theme::kTextOnDark);
    typed->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* placeholder =
        Label(box, "Placeholder", {0, 0}, {kFieldWidth - 60, kFieldHeight - 30}, theme::kBody, theme::kTextMutedOnDark);
    placeholder->alignment = engine::TextAnchor::MiddleLeft;
    // With placeholderOut the text is read in the language of this moment and no localizer is
    // attached, so none can later overwrite what the screen writes there.
    if (placeholderOut) placeholder->text = LocalizationManager::Instance().GetText(placeholderKey);
    else Localize(placeholder, placeholderKey);
    field->textComponent = typed;
    field->placeholder = engine::Ref<engine::Graphic>(placeholder);
    if (placeholderOut) *placeholderOut = placeholder;
    return field;
}

std::shared_ptr<engine::Prefab> CellPrefab(const std::string& path, void (*build)(engine::Object&)) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->path = path;
    // "Lists/Rows/Cell" gives "Cell". Without a slash rfind returns npos, npos + 1 wraps to 0, and
    // the whole path becomes the name.
    prefab->name = path.substr(path.rfind('/') + 1);
    prefab->build = build;
    return prefab;
}

std::shared_ptr<engine::AnimatorController> AttentionController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "ProfilePicAttention";
    engine::AnimatorLayer layer;
    engine::AnimatorState pulse{"Pulse", 0.8f, true, 1.0f, {}, [](engine::Object& o, float t) {
                                    // 6.2831853 is 2π, so one unit of t is a full swing: the scale
                                    // is 1.08 at t = 0.25, 1 at 0.5 and 0.92 at 0.75.
                                    const float s = 1.0f + 0.08f * std::sin(t * 6.2831853f);
                                    engine::RectTransform::Ensure(&o)->localScale = {s, s, 1};
                                }};
    layer.states = {pulse};
    // Refers to the state by its string, so it must change together with the name given to pulse.
    layer.defaultState = "Pulse";
    controller->layers.push_back(std::move(layer));
    return controller;
}

}  // namespace form_widgets

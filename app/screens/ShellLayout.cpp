/*
 * Builds common UI pieces in code, in two styles: functions that create objects at once, and
 * layout parts or steps that a layout tree applies later. The larger builders are put together
 * from the smaller ones, so a change to a box, image or text default reaches the buttons too.
 */
#include "app/screens/ShellLayout.h"

#include "app/localization/TextLocalizer.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"

engine::Object* ShellLayout::Stretched(const std::string& name, engine::Object* parent) {
    engine::Object* o = engine::Object::Create(name, parent);
    engine::RectTransform::Ensure(o)->Stretch();
    return o;
}

engine::Object* ShellLayout::Box(const std::string& name, engine::Object* parent, engine::Vector2 position,
                                 engine::Vector2 size) {
    engine::Object* o = engine::Object::Create(name, parent);
    auto* rect = engine::RectTransform::Ensure(o);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return o;
}

engine::Image* ShellLayout::AddImage(engine::Object* o, engine::Color color, bool raycastTarget) {
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

engine::Text* ShellLayout::AddText(engine::Object* o, int fontSize, engine::Color color) {
    auto* text = o->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    // Texts take no taps, so a press on a button's label goes to the image behind it.
    text->raycastTarget = false;
    text->alignment = engine::TextAnchor::MiddleCenter;
    return text;
}

// The label pointer may be null when the caller has no use for the text. The background takes taps
// through AddImage's default and is also the button's target graphic.
engine::Button* ShellLayout::MakeButton(const std::string& name, engine::Object* parent, engine::Vector2 position,
                                        engine::Vector2 size, engine::Text** label) {
    engine::Object* o = Box(name, parent, position, size);
    engine::Image* background = AddImage(o, theme::kPrimary);
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = background;
    engine::Text* text = AddText(Stretched("Text", o), theme::kBody, theme::kTextOnPrimary);
    if (label) *label = text;
    return button;
}

engine::Object* ShellLayout::RootCanvas(const std::string& name, int sortingOrder) {
    engine::Object* o = engine::Object::Create(name);
    engine::RectTransform::Ensure(o);
    o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return o;
}

// Each call adds another localizer, so call it once per text. The case flag is set before the key,
// so a lookup made by SetTargetID already has it.
engine::Text* ShellLayout::Localize(engine::Text* text, const std::string& key, bool upper) {
    auto* localizer = text->GetObject()->AddComponent<TextLocalizer>();
    localizer->capitalize = upper;
    localizer->SetTargetID(key);
    return text;
}

// Keep in step with MakeButton: same fill, label name, ink and font size.
layout::Part ShellLayout::ButtonPart(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                                     const std::string& label) {
    return layout::Button(name).At(position.x, position.y).Size(size.x, size.y).Fill(theme::kPrimary).Holds({
        layout::Text("Text").Stretch().Ink(theme::kTextOnPrimary, theme::kBody).Says(label),
    });
}

// The step holds its own copies of key and flag, so it can run after the caller's string is gone.
// An object without a text is left alone.
std::function<void(engine::Object&)> ShellLayout::Localized(const std::string& key, bool upper) {
    return [key, upper](engine::Object& o) {
        if (auto* text = o.GetComponent<engine::Text>()) Localize(text, key, upper);
    };
}

// Leaves the localizer's case setting at its default, unlike Localized, which sets it either way.
std::function<void(engine::Object&)> ShellLayout::Keyed(const std::string& key) {
    return [key](engine::Object& o) { o.AddComponent<TextLocalizer>()->SetTargetID(key); };
}

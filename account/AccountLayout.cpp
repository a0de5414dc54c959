/*
 * Builds the widgets that account screens are assembled from, on top of ShellLayout's boxes,
 * images, texts and buttons. Words makes the labels inside Figure and SearchBox, while Column
 * takes its scroll view from cardgrid::ScrollBox and adds the stacking of rows. Each builder
 * attaches its objects under the given parent and returns the component that the caller goes on to
 * fill, style or listen to.
 */
#include "account/AccountLayout.h"

#include "app/screens/ShellLayout.h"
#include "cards/CardGridParts.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/Theme.h"

namespace accountlayout {
using engine::Object;
using engine::Vector2;

engine::Image* Panel(const std::string& name, Object* parent, Vector2 at, Vector2 size, engine::Color color) {
    return ShellLayout::AddImage(ShellLayout::Box(name, parent, at, size), color, false);
}

engine::Text* Words(const std::string& name, Object* parent, Vector2 at, Vector2 size, int font, engine::Color color,
                    const std::string& key, bool upper) {
    engine::Text* t = ShellLayout::AddText(ShellLayout::Box(name, parent, at, size), font, color);
    t->resizeTextForBestFit = true;
    // An empty key skips localization and leaves the text to the caller, as with the value line in
    // Figure.
    if (!key.empty()) ShellLayout::Localize(t, key, upper);
    return t;
}

engine::Button* Press(const std::string& name, Object* parent, Vector2 at, Vector2 size, const std::string& key,
                      std::function<void()> tapped) {
    engine::Text* label = nullptr;
    engine::Button* b = ShellLayout::MakeButton(name, parent, at, size, &label);
    // The face is looked up on the button's own object; without an Image there, the colour step is
    // skipped.
    if (auto* image = b->GetObject()->GetComponent<engine::Image>()) image->color = theme::kPrimary;
    label->color = theme::kTextOnPrimary;
    label->fontSize = theme::kBody;
    if (!key.empty()) ShellLayout::Localize(label, key);
    b->onClick.Add(std::move(tapped));
    return b;
}

engine::Text* Figure(Object* parent, const std::string& name, float x, const std::string& key) {
    Object* box = ShellLayout::Box(name, parent, {x, 0}, {260, 200});
    ShellLayout::AddImage(box, theme::kSurface, false);
    Words("Label", box, {0, 50}, {240, 56}, theme::kSmall, theme::kTextMutedOnDark, key);
    // Around the box's centre the label covers 22 to 78 and the value -70 to 10, so the two lines
    // stay apart inside the height of 200.
    return Words("Value", box, {0, -30}, {240, 80}, theme::kHeading, theme::kTextAccentOnDark);
}

engine::ScrollRect* Column(Object* parent, const std::string& name, Vector2 at, Vector2 size, float spacing,
                           Object** contentOut) {
    engine::ScrollRect* scroll = cardgrid::ScrollBox(parent, name, at, size);
    Object* content = scroll->content.Get()->GetObject();
    *contentOut = content;
    auto* rows = content->AddComponent<engine::VerticalLayoutGroup>();
    rows->spacing = spacing;
    // With height control and expansion both off, rows keep the height they were built with and
    // the group just places them, spacing apart.
    rows->childControlHeight = false;
    rows->childForceExpandHeight = false;
    rows->childControlWidth = false;
    rows->childForceExpandWidth = false;
    rows->childAlignment = engine::TextAnchor::UpperCenter;
    // Sizes the content to its stacked rows, so the scroll range follows as rows are added or
    // removed.
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    return scroll;
}

engine::InputField* SearchBox(Object* parent, Vector2 at, Vector2 size, std::function<void(const std::string&)> onChange) {
    Object* box = ShellLayout::Box("Search", parent, at, size);
    ShellLayout::AddImage(box, theme::kSurfaceRaised);
    auto* field = box->AddComponent<engine::InputField>();
    // The typed text and the hint get the same inset rectangle, so the hint sits where typing
    // appears: a 900 by 130 box gives both 840 by 110.
    engine::Text* typed = Words("Text", box, {0, 0}, {size.x - 60, size.y - 20}, theme::kBody, theme::kTextOnDark);
    typed->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* hint =
        Words("Placeholder", box, {0, 0}, {size.x - 60, size.y - 20}, theme::kBody, theme::kTextMutedOnDark, "Search");
    hint->alignment = engine::TextAnchor::MiddleLeft;
    field->textComponent = typed;
    field->placeholder = engine::Ref<engine::Graphic>(hint);
    field->onValueChanged.Add([onChange = std::move(onChange)](const std::string& v) {
        // Calling an empty std::function throws, so a box built without a handler ignores changes
        // instead.
        if (onChange) onChange(v);
    });
    return field;
}

}  // namespace accountlayout

/*
 * Drives toggles, a slider, input fields and a dropdown through simulated taps, drags and keys,
 * and checks both the resulting values and the events raised. Fixtures and tests build the
 * controls on a canvas, connect listeners that append to local lists, and run a frame so that
 * start-up work is done before input arrives. Comparing those lists shows which changes notify, in
 * what order, and which setters stay silent. Positions given to MakeImage count from the canvas
 * centre, which lies at 400, 300 on screen.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace uitest {
namespace {

using engine::Toggle;
using engine::ToggleGroup;

// Builds three toggles side by side in one group, with a shared log that shows the order of their
// events.
class ToggleTest : public UiTest {
protected:
    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        group = canvas->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            auto* img = MakeImage("T" + std::to_string(i), canvas, {-200.0f + 200.0f * static_cast<float>(i), 0}, {100, 50});
            auto* t = img->GetObject()->AddComponent<Toggle>();
            t->SetGroup(group);
            // i is captured by value because it changes with every pass of the loop. The listener
            // is added after SetGroup, so the log covers what happens once the toggle has joined.
            t->onValueChanged.Add([this, i](bool on) { log.push_back("T" + std::to_string(i) + (on ? ":on" : ":off")); });
            toggles.push_back(t);
        }
    }
    Object* canvas = nullptr;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
};

TEST_F(ToggleTest, GroupKeepsOneOnAndSwitchesTheOthersOff) {
    h.Frame();  // the group's start switches the first one on
    EXPECT_EQ(log, (std::vector<std::string>{"T0:on"}));
    log.clear();
    ui.Tap("Canvas/T2");
    // The toggle that was on reports off before the tapped one reports on.
    EXPECT_EQ(log, (std::vector<std::string>{"T0:off", "T2:on"}));
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
    log.clear();
    // Tapping the one that is on keeps it on, silently.
    ui.Tap("Canvas/T2");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(toggles[2]->IsOn());
}

TEST_F(ToggleTest, SettingInCodeFiresAndTheSilentSetterDoesNot) {
    h.Frame();
    log.clear();
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"T0:off", "T1:on"}));
    log.clear();
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(toggles[2]->IsOn());
    // The silent setter still keeps the group's rule: T1 goes off too, and neither toggle raises
    // an event.
    EXPECT_FALSE(toggles[1]->IsOn());
    log.clear();
    toggles[2]->SetIsOn(true);  // no change, no event
    EXPECT_TRUE(log.empty());
}

TEST_F(ToggleTest, AllowSwitchOffLetsTheLastOneGoOff) {
    // Set before the first frame, because the group's start would otherwise switch T0 on and log
    // it.
    group->allowSwitchOff = true;
    h.Frame();
    EXPECT_TRUE(log.empty());
    ui.Tap("Canvas/T1");
    ui.Tap("Canvas/T1");
    EXPECT_EQ(log, (std::vector<std::string>{"T1:on", "T1:off"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, CheckmarkFollowsTheValue) {
    auto* mark = MakeImage("Mark", toggles[1]->GetObject(), {0, 0}, {20, 20});
    toggles[1]->graphic = engine::Ref<engine::Graphic>(mark);
    h.Frame();
    // T0 is the one the group switched on, so T1 starts off and its mark is hidden. The later
    // change shows at once, without a frame.
    EXPECT_FALSE(mark->Enabled());
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(mark->Enabled());
}

TEST_F(UiTest, SliderFollowsTheFingerAndClampsToWholeNumbers) {
    Object* canvas = MakeCanvas("Canvas");
    auto* area = MakeImage("Slider", canvas, {0, 0}, {400, 40});
    auto* slider = area->GetObject()->AddComponent<engine::Slider>();
    RectTransform* fill = MakeRect("Fill", area->GetObject(), {0, 0}, {0, 0});
    slider->fillRect = fill;
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> values;
    slider->onValueChanged.Add([&](float v) { values.push_back(v); });
    h.Frame();
    // Slider spans x 200..600 on screen; press at 75%.
    ui.TapAt({500, 300});
    EXPECT_EQ(slider->Value(), 8);  // 7.5 rounds to 8
    // The fill follows the rounded value, 8 of 10, and not the finger's 0.75.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.8f);
    // The drag ends at x 100, left of the slider's edge at 200, and the value is held at the
    // minimum.
    ui.DragAt({500, 300}, {-400, 0});
    EXPECT_EQ(slider->Value(), 0);
    slider->SetValueWithoutNotify(42);
    EXPECT_EQ(slider->Value(), 10);
    // 42 was cut to the maximum of 10, but the last value reported is still the 0 from the drag.
    EXPECT_EQ(values.back(), 0);
}

// Prepares a field with its text and placeholder, plus a separate image to tap when a test needs
// to leave the field. Both texts ignore raycasts so that taps land on the field's own image.
class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        Object* canvas = MakeCanvas("Canvas");
        auto* box = MakeImage("Field", canvas, {0, 0}, {300, 50});
        field = box->GetObject()->AddComponent<engine::InputField>();
        text = MakeRect("Text", box->GetObject(), {0, 0}, {280, 40})->GetObject()->AddComponent<engine::Text>();
        text->raycastTarget = false;
        placeholder = MakeRect("Placeholder", box->GetObject(), {0, 0}, {280, 40})->GetObject()->AddComponent<engine::Text>();
        placeholder->text = "Nickname";
        placeholder->raycastTarget = false;
        field->textComponent = text;
        field->placeholder = engine::Ref<engine::Graphic>(placeholder);
        field->onValueChanged.Add([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.Add([this](const std::string& s) { ends.push_back(s); });
        MakeImage("Elsewhere", canvas, {300, 200}, {100, 100});
        // Lets the new controls start before a test types into them.
        h.Frame();
    }
    engine::InputField* field = nullptr;
    engine::Text* text = nullptr;
    engine::Text* placeholder = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndFillsTheText) {
    // Nothing has focus yet, so these letters are dropped. Type, unlike TypeText, is given a path
    // and leaves that field focused.
    ui.TypeText("no");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(placeholder->Enabled());
    ui.Type("Canvas/Field", "Ann");
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "Ann");
    EXPECT_EQ(text->text, "Ann");
    EXPECT_FALSE(placeholder->Enabled());
    // Characters arrive one at a time, and each one raises its own change event with the whole
    // text so far.
    EXPECT_EQ(changes, (std::vector<std::string>{"A", "An", "Ann"}));
    ui.PressKey(engine::KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "An");
    ui.PressKey(engine::KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"An"}));
}

TEST_F(InputFieldTest, TapElsewhereEndsTheEdit) {
    ui.Type("Canvas/Field", "x");
    ui.Tap("Canvas/Elsewhere");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"x"}));
}

TEST_F(InputFieldTest, HidingEndsTheEditButDestroyingOnlyDropsFocus) {
    ui.Type("Canvas/Field", "ab");
    field->GetObject()->SetActive(false);
    // Deactivating the field ends the edit at once and reports the text, before any frame runs.
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
    field->GetObject()->SetActive(true);
    ui.Type("Canvas/Field", "c");
    ASSERT_TRUE(field->IsFocused());
    engine::Destroy(field->GetObject());
    // Runs a frame with the focused field gone; the list of ended edits must not grow.
    h.Frame();
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
}

// One row of the table below: the filter settings, the typed text and what must remain. A limit of
// 0 means no limit. Characters count as UTF-16 units, not bytes: with limit 3, "ü€" uses two units
// although it is five bytes in UTF-8, and the emoji would bring the total to four, so it is left
// out whole.
struct LimitCase {
    engine::InputField::ContentType type;
    int limit;
    const char* typed;
    const char* expect;
};

// Inherits the field's set-up, so every row starts with a fresh, empty field.
class InputFieldLimits : public InputFieldTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(InputFieldLimits, LimitAndContentTypeFilterWhatIsTyped) {
    field->contentType = GetParam().type;
    field->characterLimit = GetParam().limit;
    ui.Type("Canvas/Field", GetParam().typed);
    EXPECT_EQ(field->GetText(), GetParam().expect);
}

using CT = engine::InputField::ContentType;

// Makes the readable part of the test name, such as StandardLimitedTo4 or PinUnlimited. The names
// in kTypes are picked by the enum's numeric value, so they must stay in the order of ContentType.
// GoogleTest needs unique names, so two rows with the same type and limit would clash.
std::string LimitName(const ::testing::TestParamInfo<LimitCase>& info) {
    constexpr const char* kTypes[] = {"Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric",
                                      "Name",     "EmailAddress",  "Password",      "Pin"};
    const LimitCase& c = info.param;
    return std::string(kTypes[static_cast<int>(c.type)]) +
           (c.limit ? "LimitedTo" + std::to_string(c.limit) : std::string("Unlimited"));
}

// Integers accept a minus at the front only, so "-12a3-" loses its letter and the last sign.
// Decimals keep the first point and drop the second, which turns 1.2.3 into 1.23.
INSTANTIATE_TEST_SUITE_P(Cases, InputFieldLimits,
                         ::testing::Values(LimitCase{CT::Standard, 4, "abcdef", "abcd"}, LimitCase{CT::Standard, 0, "héllo", "héllo"},
                                           LimitCase{CT::Standard, 3, "ü€😀", "ü€"},  // the emoji needs two units
                                           LimitCase{CT::IntegerNumber, 0, "-12a3-", "-123"},
                                           LimitCase{CT::DecimalNumber, 0, "1.2.3", "1.23"},
                                           LimitCase{CT::Alphanumeric, 0, "a b!c9", "abc9"}), LimitName);

TEST_F(InputFieldTest, PasswordShowsStarsAndSetTextNotifies) {
    field->contentType = CT::Password;
    field->SetText("secret");
    // The stars exist in the shown text alone; GetText and the change event carry the real
    // characters.
    EXPECT_EQ(text->text, "******");
    EXPECT_EQ(changes, (std::vector<std::string>{"secret"}));
    field->SetTextWithoutNotify("other");
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(field->GetText(), "other");
}

TEST_F(UiTest, DropdownOpensAListAndPicksAnOption) {
    Object* canvas = MakeCanvas("Canvas");
    auto* box = MakeImage("Dropdown", canvas, {0, 100}, {200, 40});
    auto* dd = box->GetObject()->AddComponent<engine::Dropdown>();
    auto* caption = MakeRect("Label", box->GetObject(), {0, 0}, {200, 40})->GetObject()->AddComponent<engine::Text>();
    // Keeps taps on the label from missing the dropdown's own image.
    caption->raycastTarget = false;
    dd->captionText = caption;
    dd->AddOptions({"Red", "Green", "Blue"});
    std::vector<int> picked;
    dd->onValueChanged.Add([&](int v) { picked.push_back(v); });
    h.Frame();
    EXPECT_EQ(caption->text, "Red");
    ui.Tap("Canvas/Dropdown");
    ASSERT_TRUE(dd->IsExpanded());
    // The open list hangs under the canvas, not under the dropdown, and its items are named by
    // zero-based index and caption.
    ASSERT_NE(h.Find("Canvas/Dropdown List/Item 2: Blue"), nullptr);
    EXPECT_TRUE(ui.Tap("Canvas/Dropdown List/Item 2: Blue"));
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->Value(), 2);
    EXPECT_EQ(caption->text, "Blue");
    EXPECT_EQ(picked, (std::vector<int>{2}));
    // Tapping outside closes without a change.
    ui.Tap("Canvas/Dropdown");
    ui.TapAt({10, 10});
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(picked.size(), 1u);
}

}  // namespace
}  // namespace uitest

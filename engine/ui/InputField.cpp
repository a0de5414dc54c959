/*
 * Edits a line or block of text while the field has focus. A click or selection gives focus,
 * Update applies the frame's typed text to a copy, and losing selection, Return in a single-line
 * field, Escape or being disabled ends the edit. Text passed to Set goes through Filter before it
 * is stored, shown and announced.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

bool InputField::Accepts(uint32_t cp, const std::string& current) const {
    // Tested ahead of the control characters, which would otherwise reject a newline in every line
    // type.
    if (cp == '\n') return lineType == LineType::MultiLineNewline;
    if (cp < 0x20 || cp == 0x7F) return false;
    switch (contentType) {
        case ContentType::IntegerNumber:
            // The minus is allowed only as the first accepted character, so "1-2" is filtered to
            // "12".
            return (cp >= '0' && cp <= '9') || (cp == '-' && current.empty());
        case ContentType::Pin: return cp >= '0' && cp <= '9';
        case ContentType::DecimalNumber:
            return (cp >= '0' && cp <= '9') || (cp == '-' && current.empty()) ||
                   (cp == '.' && current.find('.') == std::string::npos);
        // The range check comes first because isalnum is undefined for values beyond unsigned
        // char.
        case ContentType::Alphanumeric: return cp < 0x80 && std::isalnum(static_cast<int>(cp));
        default: return true;
    }
}

std::string InputField::Filter(const std::string& text) const {
    std::string out;
    size_t units = 0;
    for (uint32_t cp : utf8::Decode(text)) {
        if (!Accepts(cp, out)) continue;
        // The limit counts UTF-16 units, so a code point from 0x10000 up costs 2. With a limit of
        // 3, "ab" plus an emoji stops at "ab", and nothing after it is let in.
        size_t add = cp >= 0x10000 ? 2 : 1;
        if (characterLimit > 0 && units + add > static_cast<size_t>(characterLimit)) break;
        units += add;
        utf8::Append(out, cp);
    }
    return out;
}

void InputField::Set(const std::string& text, bool notify) {
    std::string next = Filter(text);
    // Text that filters to the present value raises no event, but the display is still refreshed.
    if (next == text_) {
        UpdateDisplay();
        return;
    }
    text_ = next;
    UpdateDisplay();
    if (notify) onValueChanged.Raise(text_);
}

void InputField::UpdateDisplay() {
    if (Text* t = textComponent.Get()) {
        if (contentType == ContentType::Password || contentType == ContentType::Pin)
            t->text = std::string(utf8::Decode(text_).size(), asteriskChar);
        else
            t->text = text_;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateDisplay();
}

void InputField::OnDisable() {
    // Hidden while editing ends the edit; being torn down just drops the focus,
    // as listeners may be gone already.
    if (focused_ && IsDestroying()) focused_ = false;
    if (focused_) EndEdit();
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable() || focused_) return;
    // Set before selecting, because OnSelect calls this method again and must find the field
    // already focused.
    focused_ = true;
    focusFrame_ = Time::frameCount;
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() != GetObject()) es->SetSelectedGameObject(GetObject());
}

void InputField::DeactivateInputField() {
    if (focused_) EndEdit();
}

void InputField::EndEdit() {
    // Cleared before the event, so a listener that deactivates the field doesn't raise it a second
    // time.
    focused_ = false;
    onEndEdit.Raise(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}
void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    std::string next = text_;
    bool ended = false;
    for (uint32_t cp : utf8::Decode(Input::InputString())) {
        if (cp == '\b') {
            utf8::PopBack(next);
        } else if (cp == '\r' || cp == '\n') {
            if (lineType == LineType::SingleLine) {
                // Whatever was typed after the line break in this frame is dropped: "ab\rcd" adds
                // only "ab".
                ended = true;
                break;
            }
            next += '\n';
        } else {
            utf8::Append(next, cp);
        }
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) utf8::PopBack(next);
    if (Input::GetKeyDown(KeyCode::Return) && lineType == LineType::SingleLine) ended = true;
    // Escape ends the edit but keeps the text; nothing is restored.
    if (Input::GetKeyDown(KeyCode::Escape)) ended = true;
    SetText(next);
    // Focus is tested again in case the edit ended during SetText, so onEndEdit isn't raised
    // twice.
    if (ended && focused_) {
        EndEdit();
        if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == GetObject()) es->SetSelectedGameObject(nullptr);
    }
}

}  // namespace engine

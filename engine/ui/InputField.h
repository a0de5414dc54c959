#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// An editable line of text. A tap focuses it; typed text goes in while it has
// focus; Return (single line), Escape (the back key) or a tap elsewhere ends the
// edit and raises onEndEdit.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
    enum class LineType { SingleLine, MultiLineNewline };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // in 16-bit units; 0 = no limit
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    char asteriskChar = '*';
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Sets the text (cut to the limit and the content type); raises onValueChanged when it changed.
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Set(const std::string& text, bool notify);
    bool Accepts(uint32_t cp, const std::string& current) const;
    std::string Filter(const std::string& text) const;
    void UpdateDisplay();
    void EndEdit();
    std::string text_;
    bool focused_ = false;
    int64_t focusFrame_ = -1;
};

}  // namespace engine

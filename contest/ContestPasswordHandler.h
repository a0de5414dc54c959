#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}
class MultiContestCell;

// The passcode popup of a contest: an empty passcode shows a warning for 2 s
// that then fades in 1 s; a passcode reserves the seat once per tap, and a
// reserved seat lets the row go on joining.
class ContestPasswordHandler : public engine::Behaviour {
public:
    static constexpr float kWarningSeconds = 2;
    static constexpr float kFadeSeconds = 1;

    engine::Ref<MultiContestCell> multiContestCell;
    std::string seasonId;
    engine::Ref<engine::InputField> passcodeInputField;
    engine::Ref<engine::Text> warningText;
    engine::Ref<engine::Text> passcodePlaceHolderText;
    std::string str_PlaceHolderTextForPasscodeField;

    static const layout::DeclaredParts& Parts();

    void SubmitButtonAction();
    void CancelButtonAction();
    void DisableWarningText();
    bool IsSending() const { return sending_; }

    void Start() override;
    void Update() override;

private:
    void Close();
    bool sending_ = false;
};

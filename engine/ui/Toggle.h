#pragma once

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch. SetIsOn raises onValueChanged when the value changes;
// SetIsOnWithoutNotify changes it silently. In a group, switching one on switches
// the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;  // shown while on

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    // The initial value a builder sets, before the toggle is live.
    void SetInitial(bool on);

    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void Start() override { ShowGraphic(); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    bool notifyingGroup_ = false;  // the group switches this off for another
    Ref<ToggleGroup> group_;
};

}  // namespace engine

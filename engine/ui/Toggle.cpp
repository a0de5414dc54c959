/*
 * Stores an on/off value and keeps the shown graphic and the group in step with it. The setters
 * and clicks end in Set, which may refuse a switch-off, then stores the value, has the group
 * switch the others off and raises the event last. Enabling registers the toggle with its group
 * and disabling removes it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ToggleGroup* Toggle::Group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = Ref<ToggleGroup>(group);
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(this);
        // A toggle that joins while on wins: the others go off and raise their events.
        if (isOn_) group->NotifyToggleOn(this, true);
    }
}

void Toggle::SetInitial(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* g = group_.Get();
    // A group that does not allow switching off keeps its last toggle on.
    if (!on && g && g->IsActiveAndEnabled() && IsActiveAndEnabled() && !g->allowSwitchOff && !notifyingGroup_) {
        // Refuses the switch-off unless another member is on. The group's own switch-offs bypass
        // this through notifyingGroup_.
        bool anotherOn = false;
        for (Toggle* t : g->ActiveToggles())
            if (t != this) anotherOn = true;
        if (!anotherOn) return;
    }
    // Stored before the group and the listeners run, so they already read the new value.
    isOn_ = on;
    ShowGraphic();
    if (on && g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine

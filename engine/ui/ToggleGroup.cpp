/*
 * Holds the member toggles and switches the others off when one turns on. Toggle::Set calls
 * NotifyToggleOn, which calls Set(false) back on the other members; notifyingGroup_ is raised
 * around that call so that Set does not refuse it.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (auto& t : toggles_)
        if (t.Get() == toggle) return;
    toggles_.push_back(Ref<Toggle>(toggle));
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Also sweeps out references that have become empty.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return !t || t.Get() == toggle; }),
                   toggles_.end());
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (Toggle* p = t.Get()) out.push_back(p);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Loops over a copy, so a listener that changes toggles_ does not invalidate the iteration.
    for (Toggle* t : Toggles()) {
        if (t == toggle || !t->IsOn()) continue;
        t->notifyingGroup_ = true;
        t->Set(false, notify);
        t->notifyingGroup_ = false;
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : Toggles()) {
        t->notifyingGroup_ = true;
        t->Set(false, notify);
        t->notifyingGroup_ = false;
    }
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || AnyTogglesOn()) return;
    std::vector<Toggle*> all = Toggles();
    // The earliest registered toggle is chosen, and its event is raised.
    if (!all.empty()) all.front()->SetIsOn(true);
}

}  // namespace engine

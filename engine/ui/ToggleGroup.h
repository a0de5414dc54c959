#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {

class Toggle;

// At most one of its toggles is on; with allowSwitchOff false, tapping the one
// that is on keeps it on.
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Switches every toggle off (raising their events unless told not to).
    void SetAllTogglesOff(bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;

    // Called by a toggle that turned on: the others turn off.
    void NotifyToggleOn(Toggle* toggle, bool notify);
    // With allowSwitchOff false, makes sure one toggle is on.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine

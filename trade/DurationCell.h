#pragma once

#include <functional>

#include "engine/Handle.h"
#include "ui/TableViewCell.h"

namespace engine {
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine

// One listing duration of the duration panel, chosen with its toggle.
class DurationCell : public TableViewCell {
public:
    int Index = 0;
    int Duration = 0;
    std::function<void(DurationCell*)> OnSelectCell;
    engine::Ref<engine::Text> durationLabel;
    engine::Ref<engine::Text> hoursLabel;
    engine::Ref<engine::Toggle> toggle;

    void Load(int item, int index, engine::ToggleGroup* group, std::function<void(DurationCell*)> action);
    void OnToggleAction();

    void Awake() override;
    void OnDestroy() override;
};

/*
 * Ties one row of a duration list to its number of hours and reports the row through a stored
 * callback when its toggle is on. Awake and Load both look up the toggle if none is assigned, so
 * either may run first.
 */
#include "trade/DurationCell.h"

#include <utility>

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "trade/TradeSession.h"

void DurationCell::Awake() {
    TableViewCell::Awake();
    if (!toggle) toggle = GetObject()->GetComponent<engine::Toggle>();
}

void DurationCell::Load(int item, int index, engine::ToggleGroup* group, std::function<void(DurationCell*)> action) {
    Duration = item;
    Index = index;
    if (!toggle) toggle = GetObject()->GetComponent<engine::Toggle>();
    if (engine::Toggle* t = toggle.Get()) t->SetGroup(group);
    OnSelectCell = std::move(action);
    if (engine::Text* label = durationLabel.Get()) label->text = std::to_string(item);
    if (engine::Text* unit = hoursLabel.Get()) unit->text = tradesession::Upper("Hours");
    GetObject()->SetActive(true);
}

void DurationCell::OnToggleAction() {
    tradesession::PlaySound(ESoundEffect::button_tap);
    engine::Toggle* t = toggle.Get();
    // A toggle that is off plays the sound but reports nothing.
    if (t && t->IsOn() && OnSelectCell) OnSelectCell(this);
}

void DurationCell::OnDestroy() { OnSelectCell = nullptr; }

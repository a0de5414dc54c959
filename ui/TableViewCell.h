#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"
#include "ui/ISelectCell.h"
#include "ui/Panel.h"

namespace engine {
class RectTransform;
}
class LayoutAnchor;
class TableView;
class Tweener;

// Base of every list cell: where it stands in its list ("Show"), where it is
// held during insert and remove animations ("Pin") and where it goes when it
// leaves ("Hide"), as positions of its panel.
class TableViewCell : public engine::Behaviour {
public:
    static constexpr float kMoveDuration = 0.5f;

    engine::Ref<TableView> tableView;
    engine::Ref<Panel> panel;
    engine::Ref<LayoutAnchor> anchor;
    Panel::PositionPtr showPosition;
    Panel::PositionPtr pinPosition;
    Panel::PositionPtr hidePosition;
    engine::Ref<ISelectCell> iSelectCell;

    // The cell's own layout rectangle, looked up on first use.
    engine::RectTransform* layoutRect();

    void Show(engine::Vector2 offset);
    void Hide();
    void Pin(engine::Vector2 offset);
    Tweener* Insert(engine::Vector2 offset);
    Tweener* Shift(engine::Vector2 offset);
    Tweener* Remove();

    void SetShowAnchors(engine::TextAnchor ownAnchor, engine::TextAnchor parentAnchor);
    void SetHideAnchors(engine::TextAnchor ownAnchor, engine::TextAnchor parentAnchor);

    bool IsPinned() const;

    // Subclasses call this first from their own Awake.
    void Awake() override;

private:
    Panel::PositionPtr FetchOrCreate(const char* name, engine::TextAnchor own, engine::TextAnchor parent);
    Tweener* Move(const Panel::PositionPtr& to);
    engine::Ref<engine::RectTransform> layoutRect_;
};

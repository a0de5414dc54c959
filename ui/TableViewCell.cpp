/*
 * Moves a cell by switching its Panel among three stored positions: Show, Hide and Pin jump there,
 * while Insert, Shift and Remove return a tween. Awake supplies the panel, and both anchor setters
 * must follow it, because a move quits early while a position it needs is null.
 */
#include "ui/TableViewCell.h"

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "ui/LayoutAnchor.h"
#include "ui/Tweener.h"

void TableViewCell::Awake() {
    engine::Object* o = GetObject();
    engine::RectTransform::Ensure(o);
    // Cells from older resources may lack the two placement components.
    anchor = o->GetComponent<LayoutAnchor>();
    if (!anchor) anchor = o->AddComponent<LayoutAnchor>();
    panel = o->GetComponent<Panel>();
    if (!panel) panel = o->AddComponent<Panel>();
    if (Panel* p = panel.Get(); p && !p->anchor) p->anchor = anchor;
}

engine::RectTransform* TableViewCell::layoutRect() {
    if (!layoutRect_) layoutRect_ = GetComponent<engine::RectTransform>();
    return layoutRect_.Get();
}

// An existing position is returned as it stands, so own and parent count only on creation: a
// recycled cell configured again keeps its first anchors.
Panel::PositionPtr TableViewCell::FetchOrCreate(const char* name, engine::TextAnchor own, engine::TextAnchor parent) {
    Panel* p = panel.Get();
    if (!p) return nullptr;
    if (auto existing = p->Item(name)) return existing;
    auto created = std::make_shared<Panel::Position>(name, own, parent, engine::Vector2{});
    p->AddPosition(created);
    return created;
}

void TableViewCell::SetShowAnchors(engine::TextAnchor ownAnchor, engine::TextAnchor parentAnchor) {
    showPosition = FetchOrCreate("Show", ownAnchor, parentAnchor);
    pinPosition = FetchOrCreate("Pin", ownAnchor, parentAnchor);
}

void TableViewCell::SetHideAnchors(engine::TextAnchor ownAnchor, engine::TextAnchor parentAnchor) {
    hidePosition = FetchOrCreate("Hide", ownAnchor, parentAnchor);
}

// Without the pinPosition test, a panel with no current position could match an unset pin and
// count as pinned.
bool TableViewCell::IsPinned() const {
    Panel* p = panel.Get();
    return p && pinPosition && p->CurrentPosition() == pinPosition;
}

void TableViewCell::Show(engine::Vector2 offset) {
    if (!panel || !showPosition) return;
    showPosition->offset = offset;
    panel->SetPosition(showPosition, false);
}

void TableViewCell::Hide() {
    if (panel && hidePosition) panel->SetPosition(hidePosition, false);
}

void TableViewCell::Pin(engine::Vector2 offset) {
    // A cell already pinned keeps its first offset until it moves elsewhere.
    if (!panel || !pinPosition || IsPinned()) return;
    pinPosition->offset = offset;
    panel->SetPosition(pinPosition, false);
}

Tweener* TableViewCell::Move(const Panel::PositionPtr& to) {
    Tweener* t = panel->SetPosition(to, true);
    if (t) t->duration = kMoveDuration;
    return t;
}

Tweener* TableViewCell::Insert(engine::Vector2 offset) {
    if (!panel || !showPosition || !hidePosition) return nullptr;
    // Both positions get one offset, so the cell slides in straight across its own slot.
    showPosition->offset = offset;
    hidePosition->offset = offset;
    panel->SetPosition(hidePosition, false);
    return Move(showPosition);
}

Tweener* TableViewCell::Shift(engine::Vector2 offset) {
    // Only a pinned cell shifts, since the pin is where the slide starts.
    if (!panel || !showPosition || !IsPinned()) return nullptr;
    showPosition->offset = offset;
    return Move(showPosition);
}

Tweener* TableViewCell::Remove() {
    if (!panel || !showPosition || !hidePosition) return nullptr;
    hidePosition->offset = showPosition->offset;
    // Jumping to the shown place first gives the slide out a fixed start.
    panel->SetPosition(showPosition, false);
    return Move(hidePosition);
}

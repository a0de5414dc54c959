/*
 * Moves a panel between named positions through its LayoutAnchor, by a snap or a tween. Awake
 * indexes the list by name, and Start snaps to the first entry unless a position was set earlier.
 */
#include "ui/Panel.h"

#include "engine/Object.h"
#include "ui/LayoutAnchor.h"
#include "ui/Tweener.h"

Tweener* Panel::Transition() const { return transition_.Get(); }

bool Panel::InTransition() const {
    Tweener* t = transition_.Get();
    return t && t->IsPlaying();
}

Panel::PositionPtr Panel::Item(const std::string& name) const {
    auto it = positionMap.find(name);
    return it == positionMap.end() ? nullptr : it->second;
}

void Panel::AddPosition(PositionPtr p) {
    // std::move merely casts here: p is emptied inside the assignment, after p->name has chosen
    // the slot. An entry with the same name is replaced.
    if (p) positionMap[p->name] = std::move(p);
}

Tweener* Panel::SetPosition(PositionPtr p, bool animated) {
    current_ = p;
    if (!p) return nullptr;
    // Keeps the old tween from working against the new move. A null p returns before this, so a
    // running tween goes on.
    if (InTransition()) transition_->Stop();
    LayoutAnchor* a = anchor.Get();
    if (!a) a = GetComponent<LayoutAnchor>();
    if (!a) return nullptr;
    if (!animated) {
        a->SnapToAnchorPosition(p->myAnchor, p->parentAnchor, p->offset);
        return nullptr;
    }
    Tweener* t = a->MoveToAnchorPosition(p->myAnchor, p->parentAnchor, p->offset);
    transition_ = t;
    return t;
}

void Panel::Awake() {
    anchor = GetComponent<LayoutAnchor>();
    // From the last entry to the first, so of two with one name the earlier stays.
    for (auto it = positionList.rbegin(); it != positionList.rend(); ++it)
        if (*it) positionMap[(*it)->name] = *it;
}

void Panel::Start() {
    if (!current_ && !positionList.empty()) SetPosition(positionList.front(), false);
}

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

class LayoutAnchor;
class Tweener;

// Named positions of one element, and moves between them at once or with a tween.
class Panel : public engine::Behaviour {
public:
    class Position {
    public:
        std::string name;
        engine::TextAnchor myAnchor = engine::TextAnchor::MiddleCenter;
        engine::TextAnchor parentAnchor = engine::TextAnchor::MiddleCenter;
        engine::Vector2 offset;

        Position() = default;
        Position(std::string n, engine::TextAnchor mine, engine::TextAnchor parent, engine::Vector2 off = {})
            : name(std::move(n)), myAnchor(mine), parentAnchor(parent), offset(off) {}
    };
    using PositionPtr = std::shared_ptr<Position>;

    std::vector<PositionPtr> positionList;
    std::map<std::string, PositionPtr> positionMap;
    engine::Ref<LayoutAnchor> anchor;

    const PositionPtr& CurrentPosition() const { return current_; }
    Tweener* Transition() const;
    bool InTransition() const;

    // The position of that name, or null.
    PositionPtr Item(const std::string& name) const;
    PositionPtr operator[](const std::string& name) const { return Item(name); }
    void AddPosition(PositionPtr p);
    // Returns the tween of an animated move, else null.
    Tweener* SetPosition(PositionPtr p, bool animated);

    void Awake() override;
    void Start() override;

private:
    PositionPtr current_;
    engine::Ref<Tweener> transition_;
};

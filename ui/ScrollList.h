#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {
class Object;
struct Prefab;
}  // namespace engine
class LoadMoreTableView;
class TableView;

// The object tree a recycling list needs: a vertical scroll view with a masked
// "Viewport" and its "Content", the pool of cells and the list over them.
class ScrollList {
public:
    // A child `name` of parent, centred at position; cellPitch is a row's height with its gap.
    static TableView* Build(engine::Object* parent, const std::string& name, engine::Vector2 position,
                            engine::Vector2 size, std::shared_ptr<const engine::Prefab> cell, int cellPitch);
    // The same with a paged list.
    static LoadMoreTableView* BuildPaged(engine::Object* parent, const std::string& name, engine::Vector2 position,
                                         engine::Vector2 size, std::shared_ptr<const engine::Prefab> cell, int cellPitch);
};

/*
 * Builds the object tree of a vertical scrolling list in code and returns the list component on
 * its root. Both public builders run the same template and differ only in the list type they add,
 * so a change to the tree reaches plain and paged lists alike.
 */
#include "ui/ScrollList.h"

#include <utility>

#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/KeyedPooler.h"
#include "ui/LoadMoreTableView.h"
#include "ui/TableView.h"

namespace {
template <class List>
List* BuildList(engine::Object* parent, const std::string& name, engine::Vector2 position, engine::Vector2 size,
                std::shared_ptr<const engine::Prefab> cell, int cellPitch) {
    engine::Object* o = engine::Object::Create(name, parent);
    auto* rect = engine::RectTransform::Ensure(o);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    auto* scroll = o->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    engine::Object* viewport = engine::Object::Create("Viewport", o);
    engine::RectTransform::Ensure(viewport)->Stretch();
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    viewport->AddComponent<engine::Image>()->color = engine::Color::White();
    engine::Object* c = engine::Object::Create("Content", viewport);
    auto* content = engine::RectTransform::Ensure(c);
    // The content hangs from the viewport's top edge, spans its width and pivots at its own top,
    // so extra height extends downwards. Because the anchors stretch sideways, a sizeDelta x of 0
    // means exactly the viewport's width.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    scroll->content = content;
    scroll->viewport = engine::RectTransform::Ensure(viewport);
    // TableView::Awake finds the scroll rect and the pooler on its own object, so both are added
    // before the list.
    o->AddComponent<IntKeyedPooler>()->template_ = std::move(cell);
    auto* list = o->AddComponent<List>();
    // The pitch goes into cellWidth although the rows are stacked: without a grid,
    // TableView::Rebuild gives cellWidth to the spacer as the one cell size.
    list->cellWidth = cellPitch;
    return list;
}
}  // namespace

TableView* ScrollList::Build(engine::Object* parent, const std::string& name, engine::Vector2 position,
                             engine::Vector2 size, std::shared_ptr<const engine::Prefab> cell, int cellPitch) {
    return BuildList<TableView>(parent, name, position, size, std::move(cell), cellPitch);
}

LoadMoreTableView* ScrollList::BuildPaged(engine::Object* parent, const std::string& name, engine::Vector2 position,
                                          engine::Vector2 size, std::shared_ptr<const engine::Prefab> cell,
                                          int cellPitch) {
    return BuildList<LoadMoreTableView>(parent, name, position, size, std::move(cell), cellPitch);
}

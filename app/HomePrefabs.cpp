#include "app/HomePrefabs.h"

#include <memory>
#include <string>

#include "app/NewsFeedCell.h"
#include "app/NewsFeedViewController.h"
#include "app/ShellLayout.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/KeyedPooler.h"
#include "ui/LayoutAnchor.h"
#include "ui/Panel.h"
#include "ui/TableView.h"

namespace {
constexpr float kWidth = 1536;
constexpr float kListHeight = 2200;
constexpr float kNewsCellHeight = 360;
const engine::Color kInk(0.1f, 0.1f, 0.12f, 1.0f);
const engine::Color kCard(0.97f, 0.97f, 0.98f, 1.0f);

// The base every list cell needs: its rect, anchor and panel.
void CellBase(engine::Object& root, float height) {
    auto* rect = engine::RectTransform::Ensure(&root);
    rect->sizeDelta = {kWidth - 80, height};
    root.AddComponent<LayoutAnchor>();
    root.AddComponent<Panel>();
}

// "Thumbnail", "HeadLine" and "Date" on a tappable card.
void BuildNewsFeedCell(engine::Object& root) {
    CellBase(root, kNewsCellHeight);
    engine::Image* background = ShellLayout::AddImage(&root, kCard);
    auto* cell = root.AddComponent<NewsFeedCell>();
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = background;
    engine::Ref<NewsFeedCell> self(cell);
    button->onClick.Add([self] {
        if (self) self->OnTapNewsFeed();
    });
    engine::Object* thumb = ShellLayout::Box("Thumbnail", &root, {-520, 0}, {360, 300});
    cell->thumbnail = ShellLayout::AddImage(thumb, engine::Color::White(), false);
    cell->thumbnail->SetEnabled(false);
    cell->headLine = ShellLayout::AddText(ShellLayout::Box("HeadLine", &root, {190, 50}, {980, 180}), 48, kInk);
    cell->date = ShellLayout::AddText(ShellLayout::Box("Date", &root, {190, -120}, {980, 60}), 34, kInk);
}

// A vertical scroll view "List" with "Viewport/Content", a pool of the given
// cells and a recycling list over it.
TableView* BuildList(engine::Object* parent, engine::Vector2 position, engine::Vector2 size,
                     std::shared_ptr<engine::Prefab> cell, int cellHeight) {
    engine::Object* o = ShellLayout::Box("List", parent, position, size);
    auto* scroll = o->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    engine::Object* viewport = ShellLayout::Stretched("Viewport", o);
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(viewport, engine::Color::White());
    engine::Object* c = engine::Object::Create("Content", viewport);
    auto* content = engine::RectTransform::Ensure(c);
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    scroll->content = content;
    scroll->viewport = engine::RectTransform::Ensure(viewport);
    auto* pooler = o->AddComponent<IntKeyedPooler>();
    pooler->template_ = std::move(cell);
    auto* list = o->AddComponent<TableView>();
    list->cellWidth = cellHeight;
    return list;
}

std::shared_ptr<engine::Prefab> CellPrefab(const std::string& name, void (*build)(engine::Object&)) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->path = "Prefabs/Home/" + name;
    prefab->name = name;
    prefab->build = build;
    return prefab;
}

// The news pane: "Content" holding the list and "LoadMore"; "WebView" kept for the cells.
void BuildNewsFeed(engine::Object& root) {
    auto* rect = engine::RectTransform::Ensure(&root);
    rect->sizeDelta = {kWidth, kListHeight + 200};
    engine::Object* content = ShellLayout::Stretched("Content", &root);
    TableView* list = BuildList(content, {0, 100}, {kWidth, kListHeight},
                                CellPrefab("NewsFeedCell", BuildNewsFeedCell), static_cast<int>(kNewsCellHeight + 20));
    auto* view = root.AddComponent<NewsFeedViewController>();
    view->tableView = list;
    view->scrollRect = list->GetObject()->GetComponent<engine::ScrollRect>();
    view->content = content;
    engine::Text* label = nullptr;
    engine::Button* more =
        ShellLayout::MakeButton("LoadMore", content, {0, -kListHeight / 2 - 20}, {600, 140}, &label);
    label->text = "+";
    engine::Ref<NewsFeedViewController> self(view);
    more->onClick.Add([self] {
        if (self) self->LoadMoreAction();
    });
    view->loadMoreObject = more->GetObject();
    engine::Object* web = ShellLayout::Stretched("WebView", &root);
    web->SetActive(false);
    view->webViewObject = web;
}
}  // namespace

void RegisterHomePrefabs(engine::Resources& resources) {
    resources.RegisterPrefab("Prefabs/Home/NewsFeedCell", BuildNewsFeedCell);
    resources.RegisterPrefab("Prefabs/Home/NewsFeed", BuildNewsFeed);
}

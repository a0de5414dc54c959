#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "support/Harness.h"
#include "ui/KeyedPooler.h"
#include "ui/LayoutAnchor.h"
#include "ui/Panel.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ToolkitShell.h"

namespace uikit {

using engine::Object;
using engine::RectTransform;
using engine::Vector2;

// A list cell that remembers what its screen filled it with.
class TestCell : public TableViewCell {
public:
    int index = -1;
    int fills = 0;
};

// A harness with an 800 x 600 screen, a canvas, and builders for lists.
class ToolkitTest : public ::testing::Test {
protected:
    ToolkitTest() {
        engine::Screen::SetSize(800, 600);
        ToolkitShell::Reset();
        canvas = Object::Create("Canvas");
        RectTransform::Ensure(canvas);
        canvas->AddComponent<engine::Canvas>();
    }
    ~ToolkitTest() override {
        ToolkitShell::Reset();
        engine::Screen::SetSize(1080, 1920);
    }

    // The cell template; counts the cells it makes.
    std::shared_ptr<engine::Prefab> CellPrefab(const std::string& name = "Cell") {
        auto prefab = std::make_shared<engine::Prefab>();
        prefab->path = "Prefabs/Test/" + name;
        prefab->name = name;
        int* counter = &cellsCreated;
        prefab->build = [counter](Object& root) {
            RectTransform::Ensure(&root);
            root.AddComponent<LayoutAnchor>();
            root.AddComponent<Panel>();
            root.AddComponent<TestCell>();
            ++*counter;
        };
        return prefab;
    }

    // A scroll view of viewSize over a content anchored at the top (vertical)
    // or the left (horizontal), with a keyed pool and a list of type L.
    // One frame runs after building, so the scroll view has taken its first
    // position and reports every later change.
    template <class L = TableView>
    L* MakeList(Vector2 viewSize, bool horizontal = false, int maxCount = 2147483647) {
        L* list = BuildList<L>(viewSize, horizontal, maxCount);
        h.Frame();
        return list;
    }
    template <class L>
    L* BuildList(Vector2 viewSize, bool horizontal, int maxCount) {
        engine::Engine::ActivationScope scope;
        Object* o = Object::Create("List", canvas);
        auto* rt = RectTransform::Ensure(o);
        rt->sizeDelta = viewSize;
        scroll = o->AddComponent<engine::ScrollRect>();
        scroll->horizontal = horizontal;
        scroll->vertical = !horizontal;
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        Object* c = Object::Create("Content", o);
        content = RectTransform::Ensure(c);
        if (horizontal) {
            content->anchorMin = {0, 0};
            content->anchorMax = {0, 1};
            content->pivot = {0, 0.5f};
            content->sizeDelta = {0, 0};
        } else {
            content->anchorMin = {0, 1};
            content->anchorMax = {1, 1};
            content->pivot = {0.5f, 1};
            content->sizeDelta = {0, 0};
        }
        scroll->content = content;
        pooler = o->AddComponent<IntKeyedPooler>();
        pooler->template_ = CellPrefab();
        pooler->maxCount = maxCount;
        L* list = o->AddComponent<L>();
        list->willShowCellAtIndex = [this](TableView*, TableViewCell* cell, int i) {
            auto* c = static_cast<TestCell*>(cell);
            c->index = i;
            ++c->fills;
            shown.push_back(i);
        };
        list->willHideCell = [this](TableView*, TableViewCell* cell) { hidden.push_back(static_cast<TestCell*>(cell)->index); };
        list->cellCountForTableView = [this](TableView*) { return count; };
        return list;
    }

    // Scrolls the content to a position and lets the scroll view report it.
    void ScrollTo(Vector2 position) {
        content->anchoredPosition = position;
        h.Frame();
    }
    std::vector<int> LiveKeys() const {
        std::vector<int> keys;
        for (auto& [k, v] : pooler->Collection)
            if (v) keys.push_back(k);
        return keys;
    }
    TestCell* CellAt(int key) const { return pooler->GetScript<TestCell>(key); }

    test::Harness h;
    Object* canvas = nullptr;
    engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    IntKeyedPooler* pooler = nullptr;
    int count = 0;
    int cellsCreated = 0;
    std::vector<int> shown, hidden;
};

}  // namespace uikit

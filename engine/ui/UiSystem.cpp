/*
 * Does the UI's work in each frame: one system advances input and processes events, another lays
 * out the root canvases. Layout gathers the nodes that have controllers, then makes two passes
 * over them per axis. Raycasts and draw lists share one tree walk, Walker, which carries
 * rectangles, transforms, group alpha and mask clips from parent to child and tags each result
 * with a sort key. RaycastAll then sorts front to back and BuildDrawList back to front. The
 * LayoutRebuilder functions run the same layout on demand.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputState.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PerEngine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

UiSystem::UiSystem(Engine& engine) : input_(std::make_unique<Input::State>()), events_(std::make_unique<EventSystem>()), engine_(&engine) {
    systems_.push_back(engine.AddSystem(Phase::Input, [this] {
        // Input moves on first, so that Process works with this frame's state.
        Input::Advance();
        events_->Process();
    }));
    systems_.push_back(engine.AddSystem(Phase::Layout, [this] { LayoutAll(); }));
}

// Defined here, where EventSystem is a complete type, because unique_ptr needs that to delete it.
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Get() { return PerEngine<UiSystem>::Get(); }
UiSystem* UiSystem::Find() { return PerEngine<UiSystem>::Find(); }

void UiSystem::AddCanvas(Canvas* canvas) {
    for (auto& c : canvases_)
        if (c.Get() == canvas) return;
    canvases_.push_back(Ref<Canvas>(canvas));
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& c) { return !c || c.Get() == canvas; }),
                    canvases_.end());
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> out;
    for (const auto& ref : canvases_) {
        Canvas* c = ref.Get();
        // Nested canvases are left out because the walks reach them from their root.
        if (!c || !c->IsActiveAndEnabled() || c->IsDestroying() || !c->IsRootCanvas()) continue;
        out.push_back(c);
    }
    // Canvases with equal layer and order keep the order in which they were added, thanks to the
    // stable sort.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingLayerID != b->sortingLayerID) return a->sortingLayerID < b->sortingLayerID;
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

namespace {

// Appends parents before their children; RunLayout relies on this order to go top-down forwards
// and bottom-up backwards. The walk passes through nodes without controllers, but a child without
// a RectTransform ends its branch.
void CollectLayoutNodes(RectTransform* rt, std::vector<RectTransform*>& out) {
    Object* o = rt->GetObject();
    const UiParts& parts = rt->Parts();
    // Only groups and fitters do work in the passes; plain elements are asked by their group.
    if (!parts.controllers.empty()) out.push_back(rt);
    for (size_t i = 0, n = o->ChildCount(); i < n; ++i) {
        Object* child = o->GetChild(i);
        if (!child->ActiveSelf()) continue;
        if (auto* crt = RectTransform::Of(child)) CollectLayoutNodes(crt, out);
    }
}

}  // namespace

namespace {
void RunLayout(std::vector<RectTransform*>& nodes) {
    // The horizontal axis is finished before the vertical one starts, so a height can depend on
    // the width just set, as with wrapped text.
    for (int axis = 0; axis < 2; ++axis) {
        // Sizes bottom-up (children before parents), then placement top-down.
        for (size_t i = nodes.size(); i-- > 0;) {
            for (const auto& [e, c] : nodes[i]->Parts().elements) {
                if (!c->IsActiveAndEnabled()) continue;
                if (axis == 0) e->CalculateLayoutInputHorizontal();
                else e->CalculateLayoutInputVertical();
            }
        }
        for (RectTransform* rt : nodes) {
            for (const auto& [ctl, c] : rt->Parts().controllers) {
                if (!c->IsActiveAndEnabled()) continue;
                if (axis == 0) ctl->SetLayoutHorizontal();
                else ctl->SetLayoutVertical();
            }
        }
    }
}
}  // namespace

void UiSystem::LayoutAll() {
    std::vector<RectTransform*> nodes;
    for (Canvas* canvas : RootCanvases()) {
        nodes.clear();
        if (auto* rt = RectTransform::Of(canvas->GetObject())) CollectLayoutNodes(rt, nodes);
        RunLayout(nodes);
    }
}

void UiSystem::LayoutSubtree(RectTransform* root) {
    // Controllers above root do not run, so a size that a parent group gives it stays as it was.
    if (!root || !root->GetObject() || !root->GetObject()->ActiveInHierarchy()) return;
    std::vector<RectTransform*> nodes;
    CollectLayoutNodes(root, nodes);
    RunLayout(nodes);
}

namespace {

// Compared by layer, then order, then seq. Graphics under the same self-sorting canvas share one
// key; seq numbers such canvases as they are visited, so with equal layer and order the later one
// lies on top.
struct SortKey {
    int layer = 0, order = 0, seq = 0;
};

struct Walker {
    // Raycast mode when hits is set; drawing mode when draws is set.
    Vector2 point;
    std::vector<std::pair<SortKey, RaycastResult>>* hits = nullptr;
    std::vector<std::pair<SortKey, DrawItem>>* draws = nullptr;
    int seq = 0;
    int depth = 0;

    // The parameters carry what the ancestors decided. Those changed here are passed by value, so
    // a new key, alpha or clip reaches the children but not the siblings. parentPoint is in the
    // parent's local space and is taken down one inverse at a time, so hit tests compare it with
    // local rectangles.
    void Visit(RectTransform* rt, const Rect& parentRect, bool hasParent, const Affine2D& parentToScreen, Vector2 parentPoint,
               bool blocked, float alpha, SortKey key, Canvas* canvas, bool clipped, Rect clip, bool receives = true) {
        Object* o = rt->GetObject();
        if (!o->ActiveSelf() || o->IsDestroying()) return;
        const UiParts& parts = rt->Parts();
        Rect r;
        Vector2 lp;
        rt->Resolve(parentRect, hasParent, r, lp);
        // A zero scale cannot be inverted for the point below, so the whole branch ends here.
        if (rt->localScale.x == 0 || rt->localScale.y == 0) return;
        Affine2D local = Affine2D::TRS(lp, rt->localEulerAngles.z, {rt->localScale.x, rt->localScale.y});
        Vector2 p = local.Inverse().Apply(parentPoint);
        Affine2D toScreen = draws ? parentToScreen * local : Affine2D{};
        if (parts.canvas && parts.canvas->IsActiveAndEnabled() && !parts.canvas->IsDestroying()) {
            if (parts.canvas->SortsOnItsOwn()) key = {parts.canvas->sortingLayerID, parts.canvas->sortingOrder, ++seq};
            canvas = parts.canvas;
            // Only a raycaster that is present but not active stops hits. Each active canvas sets
            // the flag anew, so a nested canvas does not inherit it.
            receives = !(parts.raycaster && !parts.raycaster->IsActiveAndEnabled());
        }
        if (parts.group && parts.group->IsActiveAndEnabled()) {
            const CanvasGroup& g = *parts.group;
            // A group with alpha 0.5 inside another with 0.5 gives 0.25; with ignoreParentGroups
            // it gives 0.5 and also drops a block from above.
            blocked = g.ignoreParentGroups ? !g.blocksRaycasts : (blocked || !g.blocksRaycasts);
            alpha = g.ignoreParentGroups ? g.alpha : alpha * g.alpha;
        }
        bool masking = parts.mask && parts.mask->IsActiveAndEnabled();
        // Outside the mask neither its own graphic nor its children can be hit.
        if (hits && masking && !r.Contains(p)) return;
        Graphic* g = parts.graphic;
        if (g && g->IsActiveAndEnabled()) {
            if (hits && receives && g->raycastTarget && !blocked && r.Contains(p) && g->HitTest(p)) {
                RaycastResult hit;
                hit.gameObject = o;
                hit.graphic = g;
                hit.canvas = canvas;
                hit.sortingLayer = key.layer;
                hit.sortingOrder = key.order;
                hit.depth = depth;
                hits->push_back({key, hit});
            }
            if (draws) {
                DrawItem item;
                item.graphic = g;
                item.toScreen = toScreen;
                item.rect = r;
                Color c{g->color.r * g->tint.r, g->color.g * g->tint.g, g->color.b * g->tint.b, g->color.a * g->tint.a * alpha};
                item.color = c;
                // A mask's own graphic gets the clip from above, because the clip is narrowed only
                // after this item is stored.
                item.clipped = clipped;
                item.clip = clip;
                item.visible = !(masking && !parts.mask->showMaskGraphic);
                draws->push_back({key, item});
            }
            // Counts active graphics whether hit or not, and runs on across the roots, so a
            // graphic visited later has a greater depth.
            ++depth;
        }
        if (draws && masking) {
            // Bounds of the mask's corners on screen, intersected with the clip above.
            Vector2 c0 = toScreen.Apply({r.xMin(), r.yMin()}), c1 = toScreen.Apply({r.xMax(), r.yMin()});
            Vector2 c2 = toScreen.Apply({r.xMax(), r.yMax()}), c3 = toScreen.Apply({r.xMin(), r.yMax()});
            float x0 = std::min({c0.x, c1.x, c2.x, c3.x}), x1 = std::max({c0.x, c1.x, c2.x, c3.x});
            float y0 = std::min({c0.y, c1.y, c2.y, c3.y}), y1 = std::max({c0.y, c1.y, c2.y, c3.y});
            if (clipped) {
                x0 = std::max(x0, clip.xMin());
                y0 = std::max(y0, clip.yMin());
                x1 = std::min(x1, clip.xMax());
                y1 = std::min(y1, clip.yMax());
            }
            // Rectangles that do not overlap would give a negative size, so it is clamped to an
            // empty clip: bounds of 0 to 100 above and 150 to 200 here give x0 150, x1 100 and
            // width 0.
            clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
            clipped = true;
        }
        for (size_t i = 0, n = o->ChildCount(); i < n; ++i) {
            Object* child = o->GetChild(i);
            if (!child->ActiveSelf()) continue;
            if (auto* crt = RectTransform::Of(child))
                Visit(crt, r, true, toScreen, p, blocked, alpha, key, canvas, clipped, clip, receives);
        }
    }

    void Run(const std::vector<Canvas*>& roots) {
        for (Canvas* c : roots) {
            RectTransform* rt = RectTransform::Of(c->GetObject());
            if (!rt) continue;
            Object* o = c->GetObject();
            // The walk starts at the canvas, so blocking and alpha from groups above it are worked
            // out here as starting values.
            bool blocked = !CanvasGroup::AllowsRaycasts(o->Parent());
            float alpha = o->Parent() ? CanvasGroup::EffectiveAlpha(o->Parent()) : 1.0f;
            Visit(rt, Rect(0, 0, Screen::width, Screen::height), false, Affine2D{}, point, blocked, alpha, SortKey{}, c, false, Rect());
        }
    }
};

bool KeyLess(const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
}

}  // namespace

std::vector<RaycastResult> UiSystem::RaycastAll(Vector2 screen) const {
    std::vector<std::pair<SortKey, RaycastResult>> hits;
    Walker w;
    w.point = screen;
    w.hits = &hits;
    w.Run(RootCanvases());
    // The reverse of painting order: the highest key first, and under one key the graphic visited
    // last, so depth 7 comes before depth 3.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        if (KeyLess(a.first, b.first)) return false;
        if (KeyLess(b.first, a.first)) return true;
        return a.second.depth > b.second.depth;
    });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (auto& h : hits) {
        h.second.screenPosition = screen;
        out.push_back(h.second);
    }
    return out;
}

std::vector<DrawItem> UiSystem::BuildDrawList() const {
    std::vector<std::pair<SortKey, DrawItem>> draws;
    Walker w;
    w.draws = &draws;
    w.Run(RootCanvases());
    // Must be stable: items with equal keys stay in visiting order, which paints children over
    // their parents.
    std::stable_sort(draws.begin(), draws.end(), [](const auto& a, const auto& b) { return KeyLess(a.first, b.first); });
    std::vector<DrawItem> out;
    out.reserve(draws.size());
    for (auto& d : draws) out.push_back(d.second);
    return out;
}

}  // namespace engine

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (UiSystem* ui = UiSystem::Get()) ui->LayoutSubtree(rt);
}

void LayoutRebuilder::ForceUpdateCanvases() {
    if (UiSystem* ui = UiSystem::Get()) ui->LayoutAll();
}

}  // namespace engine

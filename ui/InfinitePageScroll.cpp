/*
 * Runs an endless pager: the panel snaps to a multiple of the page distance while the page object
 * at one edge is carried round to the other end. A swipe or an auto-advance stores the new
 * currentPage, stops running routines, starts a snap that reads it, and redraws the dots.
 * currentPage is not wrapped to totalCount here; only the dot index is. Beginning a drag cancels
 * the repeating timer and ending it starts the timer again.
 */
#include "ui/InfinitePageScroll.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/PageScroll.h"

void InfinitePageScroll::Start() { Update(); }

void InfinitePageScroll::Update() {
    if (engine::RectTransform* rt = panel.Get()) positionX = rt->anchoredPosition.x;
}

void InfinitePageScroll::StartSnap(float speed) {
    // The target is worked out once from currentPage, so callers set that and stop older routines
    // first. Page 3 at distance 1536 snaps to x = -4608.
    StartRoutine(PagerSnap(panel, -static_cast<float>(currentPage) * static_cast<float>(pageDistance), speed));
}

void InfinitePageScroll::OnBeginDrag(engine::PointerEventData&) {
    dragging = true;
    CancelInvoke("ChangePage");
    // A snap still running would pull the panel against the finger.
    StopAllRoutines();
}

void InfinitePageScroll::OnDrag(engine::PointerEventData&) {}

void InfinitePageScroll::OnEndDrag(engine::PointerEventData&) {
    dragging = false;
    const int old = currentPage;
    // Clamped so that a backward swipe on page 0 stays there and rotates nothing.
    const int page = std::max(PagerSwipeTarget(positionX, old, changeValue, pageDistance), 0);
    if (page != old) Rotate(page > old);
    currentPage = page;
    StopAllRoutines();
    StartSnap(10.0f);
    if (page != old) Animate(page);
    engine::Ref<InfinitePageScroll> self(this);
    CancelInvoke("ChangePage");
    InvokeRepeating("ChangePage", 10.0, 5.0, [self] {
        if (InfinitePageScroll* s = self.Get()) s->ChangePage();
    });
}

void InfinitePageScroll::ChangePage() {
    if (!dragging) OnPageSelect(currentPage + 1);
}

void InfinitePageScroll::OnPageSelect(int index) {
    if (index != currentPage) {
        currentPage = index;
        StopAllRoutines();
        StartSnap(10.0f);
        Rotate(true);
    }
    Animate(index);
}

void InfinitePageScroll::Rotate(bool forward) {
    engine::RectTransform* rt = panel.Get();
    engine::Object* p = rt ? rt->GetObject() : nullptr;
    if (!p || p->ChildCount() == 0) return;
    engine::Object* first = p->GetChild(0);
    engine::Object* last = p->GetChild(p->ChildCount() - 1);
    auto* firstRt = engine::RectTransform::Ensure(first);
    auto* lastRt = engine::RectTransform::Ensure(last);
    if (forward) {
        engine::Vector3 pos = firstRt->LocalPosition();
        // With pages at 0, 1536 and 3072, going forward moves the first one to 4608.
        float x = lastRt->LocalPosition().x + kRotateDistance;
        first->SetAsLastSibling();
        firstRt->SetLocalPosition({x, pos.y, 0});
    } else {
        engine::Vector3 pos = lastRt->LocalPosition();
        float x = firstRt->LocalPosition().x - kRotateDistance;
        last->SetAsFirstSibling();
        lastRt->SetLocalPosition({x, pos.y, 0});
    }
}

void InfinitePageScroll::Animate(int index) {
    if (pageDots.empty() || totalCount < 1) return;
    for (auto& dot : pageDots)
        if (engine::Image* d = dot.Get()) d->sprite = unSelectedSprite;
    // Adding totalCount brings a negative remainder into range: with 5 pages, index -1 gives 4 and
    // index 7 gives 2.
    int i = ((index % totalCount) + totalCount) % totalCount;
    if (i < static_cast<int>(pageDots.size()))
        if (engine::Image* d = pageDots[i].Get()) d->sprite = selectedSprite;
}

void AdsInfinitePageScroll::Start() {
    InfinitePageScroll::Start();
    engine::Ref<InfinitePageScroll> self(this);
    InvokeRepeating("ChangePage", 4.0, 5.0, [self] {
        if (InfinitePageScroll* s = self.Get()) s->ChangePage();
    });
}

void AdsInfinitePageScroll::OnDestroy() { CancelInvoke(); }

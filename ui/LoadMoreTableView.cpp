/*
 * Keeps a load-more button inside the scrolled content and turns a press into a request for the
 * next page. Both reloads run the base class first and then place the button; a press hides it and
 * calls OnAPICall, and it stays hidden until the next placement.
 */
#include "ui/LoadMoreTableView.h"

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void LoadMoreTableView::Awake() {
    TableView::Awake();
    if (!content)
        if (engine::ScrollRect* s = ScrollViewRect()) content = s->content;
    if (engine::RectTransform* b = loadMore.Get()) b->GetObject()->SetActive(false);
}

void LoadMoreTableView::Reload() {
    TableView::Reload();
    PlaceLoadMore();
}

void LoadMoreTableView::ReloadLoadMore() {
    engine::RectTransform* c = content.Get();
    engine::Vector2 position = c ? c->anchoredPosition : engine::Vector2{};
    TableView::Reload();
    if (c) c->anchoredPosition = position;
    Refresh();
    PlaceLoadMore();
}

void LoadMoreTableView::RefreshLoadMore() {
    LoadMore();
    PlaceLoadMore();
}

void LoadMoreTableView::TakeButtonOut() {
    engine::RectTransform* b = loadMore.Get();
    engine::RectTransform* c = content.Get();
    if (!b || !c) return;
    if (engine::Object* parent = c->GetObject()->Parent()) b->GetObject()->SetParent(parent, false);
}

// The button leaves content first, so ChildCount leaves it out and a list with no other child
// shows no button. Its height is added to sizeDelta.y, so content must be sized afresh before each
// call or it keeps growing.
void LoadMoreTableView::PlaceLoadMore() {
    engine::RectTransform* b = loadMore.Get();
    engine::RectTransform* c = content.Get();
    if (!b || !c) return;
    TakeButtonOut();
    b->GetObject()->SetActive(true);
    const float x = b->anchoredPosition.x;
    if (c->GetObject()->ChildCount() == 0) {
        b->GetObject()->SetActive(false);
        return;
    }
    b->GetObject()->SetParent(c->GetObject(), false);
    const float h = b->GetRect().height;
    // With h = 80 a grid puts the button at y 60 and grows content by 100; otherwise it is 40 and
    // 80.
    if (isGridLayOutRequired) {
        b->anchoredPosition = {x, 0.75f * h};
        c->sizeDelta.y += 1.25f * h;
    } else {
        b->anchoredPosition = {x, 0.5f * h};
        c->sizeDelta.y += h;
    }
}

void LoadMoreTableView::LoadMoreAction() {
    if (!OnAPICall) return;
    ClearCache();
    TakeButtonOut();
    if (engine::RectTransform* b = loadMore.Get()) b->GetObject()->SetActive(false);
    // PageNo goes up before the call, so the owner reads the page to fetch: from 0 with a maximum
    // of 5, five presses ask for pages 1 to 5 and a sixth asks for nothing.
    if (PageNo < maxPageCount || maxPageCount == -1) {
        PageNo += 1;
        OnAPICall(this);
    }
}

void LoadMoreTableView::DisableLoadMore() {
    if (engine::RectTransform* b = loadMore.Get()) b->GetObject()->SetActive(false);
}

/*
 * Lays the messages out in a row and scrolls their parent content to the left, one cell's length
 * at a time. SetView places the cells and sets a timer for the first move; after that Update
 * drives the loop. When a move ends, ChangePosition puts the passed cell behind the last one, and
 * only then does OnPageSelect start the next move. changeTimes counts the finished moves and is
 * also the index of the cell now in front.
 */
#include "home/HomeBannerMessages.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void HomeBannerMessages::Start() {
    if (!item)
        if (engine::Engine* eng = engine::Engine::Current())
            item = eng->GetResources().Load<engine::Prefab>("Prefabs/Home/BannerMessageCell");
}

void HomeBannerMessages::SetView(const std::vector<BannerDetailsModel>& messages) {
    // SetView may run before the engine calls Start, so the prefab is loaded here; the check in
    // Start keeps one that is already set.
    Start();
    // Nothing to scroll: an empty ticker stands still.
    if (messages.empty() || !item) return;
    float sum = 0;
    for (size_t i = 0; i < messages.size(); ++i) {
        engine::Object* o = engine::Instantiate(item, content.Get());
        if (!o) continue;
        auto* cell = o->GetComponent<HomeBannerMessageCell>();
        engine::Text* text = cell ? cell->messageText.Get() : nullptr;
        if (text) text->text = messages[i].txt;
        auto* rect = o->GetComponent<engine::RectTransform>();
        if (!rect) rect = engine::RectTransform::Ensure(o);
        const float used = gap;
        // With widths of 100 the first cell stands at 300, as gap is still 0. The second stands at
        // 400 + 300 - 35 = 665.
        rect->anchoredPosition = {sum + margin + used, 0};
        gap = kNextGap;
        const float width = text ? text->PreferredWidth() : 0;
        items.push_back({static_cast<float>(i), rect, width});
        sum += margin + used + width;
    }
    max = static_cast<float>(items.size());
    if (items.empty()) return;
    engine::Ref<HomeBannerMessages> self(this);
    Invoke("ChangePage", kFirstMoveDelay, [self] {
        if (self) self->ChangePage();
    });
}

void HomeBannerMessages::ChangePage() { OnPageSelect(currentPage + 1); }

// Indexes are whole numbers kept as floats, so exact comparison finds them.
ScrollPosItem* HomeBannerMessages::ItemWithIndex(float index) {
    for (auto& entry : items)
        if (entry.index == index) return &entry;
    return nullptr;
}

void HomeBannerMessages::OnPageSelect(float page) {
    if (items.empty()) return;
    ScrollPosItem* leading = changeTimes > 0 ? ItemWithIndex(changeTimes) : &items.front();
    if (!leading) leading = &items.front();
    currentPage = page;
    // The distance from the front cell to its follower, so the follower ends where the front cell
    // began: a width of 100 gives 100 + 300 - 35 = 365. The page number has no part in it.
    ChangePositionByTween(leading->width + margin + gap);
}

void HomeBannerMessages::ChangePositionByTween(float distance) {
    engine::RectTransform* rect = contentRectTrans.Get();
    if (!rect) return;
    from_ = rect->anchoredPosition.x;
    to_ = from_ - distance;
    duration_ = distance / kSpeed;
    elapsed_ = 0;
    moving_ = true;
}

void HomeBannerMessages::Update() {
    if (!moving_) return;
    engine::RectTransform* rect = contentRectTrans.Get();
    if (!rect) {
        moving_ = false;
        return;
    }
    elapsed_ += static_cast<float>(engine::Time::deltaTime);
    // A duration of zero finishes at once instead of dividing by zero. A move of 365 units lasts
    // about 2.15 seconds.
    const float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    // Computed from the start of the move, so rounding to whole units does not add up from frame
    // to frame.
    rect->anchoredPosition.x = std::round(from_ + (to_ - from_) * t);
    if (t < 1.0f) return;
    moving_ = false;
    ChangePosition();
    OnPageSelect(currentPage + 1);
}

void HomeBannerMessages::ChangePosition() {
    if (items.empty()) return;
    // With three cells, the first call gives cell 0 the index 3 and the second gives cell 1 the
    // index 4, placed behind 3. A single cell is both moved and last, and goes behind itself.
    ScrollPosItem* moved = changeTimes == 0 ? &items.front() : ItemWithIndex(changeTimes);
    ScrollPosItem* last = ItemWithIndex(changeTimes == 0 ? max - 1 : max + changeTimes - 1);
    if (moved && last) {
        engine::RectTransform* lastRect = last->itemTrans.Get();
        engine::RectTransform* movedRect = moved->itemTrans.Get();
        if (lastRect && movedRect)
            movedRect->anchoredPosition = {lastRect->anchoredPosition.x + last->width + margin + gap, 0};
        moved->index = max + changeTimes;
    }
    changeTimes += 1;
}

#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Texture.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// An endless horizontal pager: the page objects circulate (the edge page moves
// to the other end as the user goes on), and after a swipe it advances by
// itself every few seconds.
class InfinitePageScroll : public engine::Behaviour,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    // How far a page object moves when it goes to the other end.
    static constexpr float kRotateDistance = 1536.0f;

    engine::Ref<engine::RectTransform> panel;
    int currentPage = 0;
    std::vector<engine::Ref<engine::Image>> pageDots;
    std::shared_ptr<const engine::Sprite> selectedSprite;
    std::shared_ptr<const engine::Sprite> unSelectedSprite;
    int totalCount = 0;
    bool dragging = false;
    int changeValue = 20;
    int pageDistance = 1536;
    float positionX = 0.0f;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void Start() override;
    void Update() override;
    virtual void OnPageSelect(int index);
    virtual void Animate(int index);
    // Auto-advance: the next page unless the user is dragging.
    void ChangePage();

protected:
    void Rotate(bool forward);
    void StartSnap(float speed);
};

// The ad banner: auto-advances from the start.
class AdsInfinitePageScroll : public InfinitePageScroll {
public:
    void Start() override;
    void OnDestroy() override;
    void OnPageSelect(int index) override { InfinitePageScroll::OnPageSelect(index); }
    void Animate(int index) override { InfinitePageScroll::Animate(index); }
};

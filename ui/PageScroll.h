#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Texture.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// Glides a panel's anchored x towards -(page x pageDistance), a fraction of the
// way each frame, until it is within kSnapTolerance of it or a step no longer moves it.
engine::Routine PagerSnap(engine::Ref<engine::RectTransform> panel, float target, float speed);
// The page a release at positionX leads to from page old: one on when the panel
// was pulled past changeValue to the left, one back when past it to the right.
int PagerSwipeTarget(float positionX, int old, int changeValue, int pageDistance);

// A finite horizontal pager: the scroll view drags the panel of full-width
// pages, and on release the pager snaps to the next page when the panel was
// pulled past changeValue, else back. Shows one dot per page.
class PageScroll : public engine::Behaviour,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    static constexpr float kSnapTolerance = 0.01f;

    engine::Ref<engine::RectTransform> panel;
    int count = 0;
    int currentPage = 0;
    std::vector<engine::Ref<engine::Image>> pageDots;
    std::shared_ptr<const engine::Sprite> selectedSprite;
    std::shared_ptr<const engine::Sprite> unSelectedSprite;
    bool dragging = false;
    int changeValue = 40;
    int pageDistance = 1536;
    float positionX = 0.0f;

    void Start() override;
    void Update() override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    virtual void OnPageSelect(int index);
    virtual void Animate(int index);

protected:
    void StartSnap(float speed);
};

// The launch screen's banner carousel.
class LaunchScreenPageScroll : public PageScroll {
public:
    engine::Ref<engine::Image> bannerImage;
    void SelectView(int index) { OnPageSelect(index); }
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/EventHandlers.h"
#include "model/cards/Card.h"
#include "ui/GridAdapter.h"
#include "ui/ISelectCell.h"
#include "ui/LazyList.h"

namespace engine {
class Object;
class ScrollRect;
class Text;
}  // namespace engine
class ConsolidatedCardCell;
class ConsolidatedCardsView;
class RemoteImageBehaviour;
class SmallCardCell;

// A cell of the copies grid: its image loader at "Front" and its views at "Views".
class ConsolidatedCardCellViewsHolder : public BaseItemViewsHolder {
public:
    engine::Ref<RemoteImageBehaviour> image;
    engine::Ref<engine::Object> views;
    engine::Ref<ConsolidatedCardCell> cell;
    void CollectViews() override;
};

// The copies view's grid; its models are the view's items.
class ConsolidatedCardsTableView : public GridAdapter<ConsolidatedCardCellViewsHolder> {
public:
    engine::Ref<ConsolidatedCardsView> view;
    LazyList<Card> Data;
    void Refresh(bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override;

protected:
    void UpdateCellViewsHolder(ConsolidatedCardCellViewsHolder& holder) override;
};

// The pop-up grid of several cards side by side: a card's copies, or the cards
// just bought or opened. A sideways swipe flips them all; OK closes it and binds
// the cell it came from again.
class ConsolidatedCardsView : public engine::Behaviour,
                              public engine::IBeginDragHandler,
                              public engine::IEndDragHandler,
                              public ISelectCell {
public:
    static constexpr const char* kChildName = "ConsolidatedCardTableView";
    static constexpr float kSwipeDistance = 100.0f;
    static constexpr float kSwipeAngle = 22.5f;
    static constexpr double kReloadDelay = 0.1;
    static constexpr double kTutorialDelay = 0.2;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Object> content;
    engine::Ref<ConsolidatedCardsTableView> tableView;

    std::vector<Card> items;
    engine::Ref<SmallCardCell> smallCardCell;
    bool isInTrade = false;
    bool bottomPanelHide = false;
    bool isFront = true;
    bool isDragging = false;
    engine::Vector2 startPoint;

    void SetTradeCardsData(const std::vector<Card>& cardList, SmallCardCell* cell, const std::string& title,
                           bool isInTrade, bool bottomPanelHide);
    void OkButton();
    void EnableScrollInTutorial(bool enable);
    void Reload();
    // Writes a copy's trade choice (or its undo) into the list, so a reload or a
    // recycled row shows it.
    void SetCopyChosen(const std::string& c_id, bool chosen);
    // A copy's trade toggle: the choice goes into the list, and the trade tutorial's
    // confirmation step closes the view at once.
    void OnSelectCell(TableViewCell* selectedCell, const Card* card, bool isCellSelected) override;
    bool CanSelectCell(TableViewCell*) override { return true; }
    // Whether a move of the pointer is a sideways swipe.
    static bool IsSideways(engine::Vector2 from, engine::Vector2 to);

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    void FindScroll();
    void OnBookMark(bool bookmarked, const Card& card);
    engine::Routine TutorialRoutine();

    engine::Ref<engine::ScrollRect> scroll_;
    engine::EventSubscription bookmarkSub_;
    bool listening_ = false;
};

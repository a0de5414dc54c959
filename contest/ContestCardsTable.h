#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/EventHandlers.h"
#include "model/cards/Card.h"
#include "ui/GridAdapter.h"
#include "ui/LazyList.h"

namespace engine {
class Animator;
class AnimatorController;
class LayoutElement;
class Object;
class RawImage;
class RectTransform;
class ScrollRect;
}  // namespace engine
class ContestManager;
class MyTeamController;
class RemoteImageBehaviour;

// One grid row's card: its picture, the shine while the picture loads, and the card.
class ContestCardData : public engine::Behaviour {
public:
    engine::Ref<engine::RawImage> CardIcon;
    engine::Ref<engine::Object> shineObject;
    int index = 0;
    std::optional<Card> item;
    engine::Ref<MyTeamController> teamController;

    void SetCardData(const Card& card, int at);
    // The card in large; nothing while the contest tutorial runs.
    void OnSelectCard();
};

// The views of one row: "Views" under the row's root and its picture "Views/CardImage".
class CardsHolder : public BaseItemViewsHolder {
public:
    engine::Ref<engine::Object> views;
    engine::Ref<RemoteImageBehaviour> iconRemoteImageBehaviour;
    engine::Ref<ContestCardData> data;
    void CollectViews() override;
};

// The eligible-card grid under the slots: the builder's shown cards, highest
// power rank first, the next page asked for four rows before the end.
class ContestCardsTable : public GridAdapter<CardsHolder> {
public:
    static constexpr int kPagingLead = 4;

    engine::Ref<MyTeamController> teamController;
    engine::Ref<MyTeamController> adataObject;
    engine::Ref<ContestManager> contestManage;
    std::vector<Card> posItems, previousPosItems;
    LazyList<Card> Data;

    // Shows a list; initial also keeps it as the list to come back to.
    void SetData(std::vector<Card>& cards, bool initial);
    void Refresh(bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override;
    // A card dropped on a slot (and the one it displaced) and a card dragged back.
    void removeCellCardAfterCreatingTeam(const Card& placed, const std::optional<Card>& displaced);
    void addCardBackToGroup(const std::optional<Card>& card);

    void OnEnable() override;
    void Start() override;

protected:
    void UpdateCellViewsHolder(CardsHolder& holder) override;
};

// Marks the copy a finger drags out of the grid: the only area the slots react to.
class ContestDragCopy : public engine::Behaviour {};

// The drag on a grid row: across the grid's direction (by more than half the
// threshold from it) it picks up a copy of the card, which shrinks as it follows
// the finger and is placed in the accepting slot under it; along it the grid scrolls.
class Dragcard : public engine::Behaviour,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    static constexpr float kCopyOrder = 5;
    static constexpr float kSmallest = 0.4f;

    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::Object> controller;  // the row's picture; its parent carries ContestCardData
    engine::Ref<engine::Object> artifactInfoPanel;
    engine::Ref<engine::Object> dragableObject;
    bool horizontalScroll = false;
    engine::Ref<engine::Object> copyParent;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> rootRect;
    bool alloScroll = false;
    float threshold = 45.0f;
    engine::Vector3 startPos{0, 0, 0};
    float distanceOffset = 10.0f;
    float cutOffset = 5.0f;
    engine::Ref<MyTeamController> teamController;
    engine::Ref<ContestCardsTable> contestScroll;

    void InitializeDrag(engine::LayoutElement* element, engine::Object* icon);
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    void ShowIcon();
    const Card* RowCard() const;
};

// The drag on a placed card: dropped on the grid ("TableViewCards") it leaves the
// slot and goes back to the list; dropped anywhere else it stays.
class DragOutFoeldCard : public engine::Behaviour,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    engine::Ref<engine::Object> dragableObject;
    engine::Ref<engine::Object> copyParent;
    engine::Ref<engine::Object> controller;  // the slot's picture; its parent carries ContestFieldCard
    engine::Ref<engine::RectTransform> rootRect;
    engine::Ref<MyTeamController> teamController;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
};

// A slot's trigger area: a dragged card entering it nods when the slot takes
// the drop and shakes when it does not; leaving, it nods.
class ContestSlotTrigger : public engine::Behaviour, public engine::ITriggerHandler2D {
public:
    static constexpr const char* kAccept = "ContestCard_Accept";
    static constexpr const char* kReject = "ContestCard_Reject";
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Object> highlight;
    engine::Ref<MyTeamController> teamController;

    static std::shared_ptr<const engine::AnimatorController> Controller();
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

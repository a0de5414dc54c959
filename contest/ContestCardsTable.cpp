/*
 * Shows the eligible cards in a grid and moves cards between that grid and the team's slots by
 * dragging. SetData sorts and stores the list, and UpdateCellViewsHolder binds a cell to its card
 * and hands the cell's Dragcard the builder and the grid. A drag moves a visual copy while the
 * original is hidden; on release the hits under the pointer decide, and the builder is told
 * through MarkPlaced or MarkReturned. The builder must have noted a touched card before
 * ContestSlotTrigger answers a copy that enters it.
 */
#include "contest/ContestCardsTable.h"

#include <algorithm>
#include <cmath>

#include "contest/ContestManager.h"
#include "contest/MyTeamController.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/Dragable.h"
#include "ui/RemoteImageBehaviour.h"
#include "ui/VisualCopy.h"

namespace {
void SetScale(const engine::Ref<engine::Object>& o, float s) {
    if (engine::Object* obj = o.Get()) engine::RectTransform::Ensure(obj)->localScale = {s, s, s};
}

engine::RectTransform* RootRectOf(engine::Object* o) {
    engine::Object* root = o ? o->Root() : nullptr;
    return root ? root->GetComponent<engine::RectTransform>() : nullptr;
}

// The copy that follows the finger: drawn above everything at the given order,
// with an area of its own the slots' triggers recognise.
engine::Object* DragCopy(engine::Object* source, engine::Object* parent, bool dragged) {
    engine::Object* copy = CopyVisual(source, parent);
    if (!copy) return nullptr;
    // The picture's own size, whatever the parent's: its rectangle may stretch with the row.
    if (auto* from = source->GetComponent<engine::RectTransform>()) {
        auto* rect = engine::RectTransform::Ensure(copy);
        // With all anchors on one point sizeDelta is the size itself. Under stretched anchors it
        // is added to the parent's size, so a 120 by 160 picture would come out larger by the
        // parent's extent.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = from->Size();
    }
    auto* canvas = copy->AddComponent<engine::Canvas>();
    // A nested canvas takes its parent's order unless overrideSorting is set, and sortingOrder
    // would then have no effect.
    canvas->overrideSorting = true;
    canvas->sortingOrder = static_cast<int>(Dragcard::kCopyOrder);
    copy->AddComponent<engine::GraphicRaycaster>();
    // Only a copy from the grid gets a trigger area and the marker. ContestSlotTrigger looks for
    // that marker, so a card pulled out of a slot makes no slot nod or shake.
    if (dragged) {
        copy->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
        copy->AddComponent<ContestDragCopy>();
    }
    return copy;
}

void MoveTo(const engine::Ref<engine::Object>& o, engine::Vector3 p) {
    if (engine::Object* obj = o.Get()) engine::RectTransform::Ensure(obj)->SetPosition(p);
}

std::vector<engine::RaycastResult> HitsAt(engine::Vector2 at) {
    engine::EventSystem* events = engine::EventSystem::Current();
    return events ? events->RaycastAll(at) : std::vector<engine::RaycastResult>{};
}
}  // namespace

// ---- Rows ----

void ContestCardData::SetCardData(const Card& card, int at) {
    item = card;
    index = at;
}

void ContestCardData::OnSelectCard() {
    if (item) MyTeamController::OpenCardInLarge(this, *item);
}

void CardsHolder::CollectViews() {
    engine::Object* rootObject = root ? root->GetObject() : nullptr;
    if (!rootObject) return;
    views = rootObject->Find("Views");
    if (engine::Object* picture = rootObject->Find("Views/CardImage")) iconRemoteImageBehaviour = picture->GetComponent<RemoteImageBehaviour>();
    if (engine::Object* v = views.Get()) data = v->GetComponent<ContestCardData>();
}

// ---- Grid ----

void ContestCardsTable::OnEnable() {
    if (!teamController)
        if (ContestManager* panel = GetObject()->GetComponentInParent<ContestManager>())
            if (engine::Object* team = panel->GetObject()->Find("MyTeam/Team")) teamController = team->GetComponent<MyTeamController>();
    if (!adataObject) adataObject = teamController;
    if (MyTeamController* builder = teamController.Get()) {
        posItems = builder->allEligibleCards;
        if (!posItems.empty()) Data.InitWithNewCount(static_cast<int>(posItems.size()), [this](int i) { return posItems[static_cast<size_t>(i)]; });
    }
    GridAdapterBase::OnEnable();
}

void ContestCardsTable::Start() {
    GridAdapterBase::Start();
    if (!scrollRect) scrollRect = GetObject()->GetComponent<engine::ScrollRect>();
    if (!contestManage) contestManage = GetObject()->GetComponentInParent<ContestManager>();
}

void ContestCardsTable::SetData(std::vector<Card>& cards, bool initial) {
    // The grid is emptied before posItems changes, so no cell is bound to an index of the old list
    // while the new one is being put in place.
    ResetItems(0);
    // Sorts the caller's own vector, which keeps the new order afterwards. Equal ranks keep their
    // relative order: 70, 90a, 90b becomes 90a, 90b, 70.
    std::stable_sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) { return a.powRank > b.powRank; });
    posItems = cards;
    if (initial) previousPosItems = cards;
    engine::Ref<ContestCardsTable> self(this);
    // Cards are fetched by index when asked for, from posItems as it is then. The handle and the
    // range check turn a late request, after the grid is gone or the list has shrunk, into a blank
    // Card.
    Data.InitWithNewCount(static_cast<int>(posItems.size()), [self](int i) {
        return self && i < static_cast<int>(self->posItems.size()) ? self->posItems[static_cast<size_t>(i)] : Card{};
    });
    ResetItems(Data.Count());
}

void ContestCardsTable::Refresh(bool endStationary, bool keepVelocity) {
    if (Data.Count() < 1) return;
    ResetItems(Data.Count(), endStationary, keepVelocity);
}

void ContestCardsTable::UpdateCellViewsHolder(CardsHolder& holder) {
    const int i = holder.ItemIndex;
    if (i < 0 || i >= static_cast<int>(posItems.size())) return;
    const Card& card = posItems[static_cast<size_t>(i)];
    ContestCardData* row = holder.data.Get();
    if (row) {
        row->teamController = teamController;
        if (engine::Object* shine = row->shineObject.Get()) shine->SetActive(true);
        row->SetCardData(card, i);
    }
    if (engine::Object* rootObject = holder.root ? holder.root->GetObject() : nullptr)
        if (auto* drag = rootObject->GetComponent<Dragcard>()) {
            drag->teamController = teamController;
            drag->contestScroll = engine::Ref<ContestCardsTable>(this);
            if (!drag->scrollRect) drag->scrollRect = scrollRect;
            drag->horizontalScroll = !vertical;
        }
    if (RemoteImageBehaviour* image = holder.iconRemoteImageBehaviour.Get()) {
        // The callback holds a handle and a copy of the address, not the row or card, because the
        // cell can be rebound or destroyed before the picture arrives.
        engine::Ref<ContestCardData> rowRef(row);
        const std::string url = card.thmb_img;
        image->Load(url, true, [rowRef, url](bool, bool) {
            // A row rebound to another card meanwhile keeps its own shine.
            if (ContestCardData* r = rowRef.Get(); r && r->item && r->item->thmb_img == url)
                if (engine::Object* shine = r->shineObject.Get()) shine->SetActive(false);
        });
    }
    // With 40 cells the next page is asked for when cell 36 is bound. Exactly 4 cells would give
    // index 0, which is excluded, and fewer give a negative index that never matches. Binding that
    // cell again, by scrolling back, repeats the call.
    if (i != 0 && i == GetItemsCount() - kPagingLead)
        if (MyTeamController* builder = adataObject.Get()) builder->OnAPICall();
}

void ContestCardsTable::removeCellCardAfterCreatingTeam(const Card& placed, const std::optional<Card>& displaced) {
    if (MyTeamController* builder = teamController.Get()) builder->MarkPlaced(placed, displaced);
}

void ContestCardsTable::addCardBackToGroup(const std::optional<Card>& card) {
    if (!card) return;
    if (MyTeamController* builder = teamController.Get()) builder->MarkReturned(*card);
}

// ---- Dragging a card out of the grid ----

void Dragcard::InitializeDrag(engine::LayoutElement* element, engine::Object* icon) {
    layoutElement = element;
    controller = icon;
}

void Dragcard::Start() {
    if (!scrollRect) scrollRect = GetObject()->GetComponentInParent<engine::ScrollRect>();
    rootRect = RootRectOf(GetObject());
}

// The picture is hidden by scale 0 and shown by scale 1, so its object stays active throughout.
// Running this on enable and disable keeps a row whose drag was cut short from staying blank.
void Dragcard::ShowIcon() { SetScale(controller, 1.0f); }
void Dragcard::OnEnable() { ShowIcon(); }
void Dragcard::OnDisable() { ShowIcon(); }

const Card* Dragcard::RowCard() const {
    engine::Object* icon = controller.Get();
    engine::Object* views = icon ? icon->Parent() : nullptr;
    auto* data = views ? views->GetComponent<ContestCardData>() : nullptr;
    // Points into the row's own optional, so it is good for the current card only: rebinding the
    // row changes what it points to.
    return data && data->item ? &*data->item : nullptr;
}

void Dragcard::OnBeginDrag(engine::PointerEventData& e) {
    if (engine::Object* info = artifactInfoPanel.Get()) info->SetActive(false);
    // PicksUp decides the whole gesture from its first movement: either a copy is lifted or the
    // events go on to the scroll view. alloScroll carries that choice to OnDrag and OnEndDrag.
    if (Dragable::PicksUp(Dragable::DragAngle(e.delta), horizontalScroll, threshold)) {
        alloScroll = false;
        // ContestSlotTrigger ignores entering copies until the builder has this mark, so it is set
        // before the copy exists.
        if (MyTeamController* builder = teamController.Get()) builder->MarkCardTouched();
        if (!dragableObject && controller) {
            engine::Object* parent = copyParent.Get();
            if (!parent) {
                engine::Object* p = GetObject()->Parent();
                p = p ? p->Parent() : nullptr;
                parent = p ? p->Parent() : nullptr;
            }
            engine::Object* copy = DragCopy(controller.Get(), parent, true);
            dragableObject = copy;
            if (engine::LayoutElement* le = layoutElement.Get(); le && copy && copy->Name() != "icon(Clone)") le->ignoreLayout = true;
            SetScale(controller, 0.0f);
        }
    } else {
        alloScroll = true;
        // This component receives the drag in place of the scroll view, so the event has to be
        // forwarded or the grid would not scroll.
        if (engine::ScrollRect* s = scrollRect.Get()) s->OnBeginDrag(e);
    }
    startPos = Dragable::WorldPointIn(rootRect.Get(), e.position);
    MoveTo(dragableObject, startPos);
}

void Dragcard::OnDrag(engine::PointerEventData& e) {
    if (alloScroll)
        if (engine::ScrollRect* s = scrollRect.Get()) s->OnDrag(e);
    if (engine::Object* info = artifactInfoPanel.Get()) info->SetActive(true);
    engine::Object* copy = dragableObject.Get();
    if (!copy) return;
    engine::Vector3 p = Dragable::WorldPointIn(rootRect.Get(), e.position);
    if (distanceOffset <= cutOffset) {
        cutOffset += 0.005f;
        p.y += cutOffset;
    }
    auto* rect = engine::RectTransform::Ensure(copy);
    // Shrinks per drag event, not per second: from scale 1 it takes about 60 events to reach
    // kSmallest, 0.4.
    if (rect->localScale.x > kSmallest) rect->localScale = rect->localScale - engine::Vector3{0.01f, 0.01f, 0.01f};
    rect->SetPosition(p);
}

void Dragcard::OnEndDrag(engine::PointerEventData& e) {
    startPos = {0, 0, 0};
    if (engine::Object* info = artifactInfoPanel.Get()) info->SetActive(true);
    if (alloScroll)
        if (engine::ScrollRect* s = scrollRect.Get()) s->OnEndDrag(e);
    if (!dragableObject) return;
    if (engine::LayoutElement* le = layoutElement.Get()) le->ignoreLayout = false;
    bool placed = false;
    MyTeamController* builder = teamController.Get();
    const Card* card = RowCard();
    if (builder && card) {
        // A copy, because the calls below can rebind the row that card points into.
        const Card row = *card;
        for (const auto& hit : HitsAt(e.position)) {
            engine::Object* o = hit.gameObject;
            // Hits that are not among the builder's eligible slot names are passed over. The first
            // that is ends the search, even when it is locked or has no ContestFieldCard, so a
            // slot beneath it is never tried.
            if (!o || std::find(builder->eligiblePos.begin(), builder->eligiblePos.end(), o->Name()) == builder->eligiblePos.end()) continue;
            auto* slot = o->GetComponent<ContestFieldCard>();
            if (slot && !slot->isLocked_Status) {
                if (engine::Object* overlay = slot->dataObject.Get()) overlay->SetActive(false);
                if (engine::Object* highlight = slot->selec_Bg.Get()) highlight->SetActive(false);
                // Returns the card the slot held before, if there was one, so that the builder
                // learns of both changes in one call.
                const std::optional<Card> prev = slot->SetFieldCardData(row, false, false, false);
                builder->setPositionData(row, true, o->Name());
                if (ContestCardsTable* grid = contestScroll.Get()) grid->removeCellCardAfterCreatingTeam(row, prev);
                else builder->MarkPlaced(row, prev);
                placed = true;
            }
            break;
        }
    }
    if (!placed) ShowIcon();
    engine::Destroy(dragableObject.Get());
    dragableObject.Reset();
}

// ---- Dragging a placed card out of its slot ----

void DragOutFoeldCard::OnBeginDrag(engine::PointerEventData& e) {
    rootRect = RootRectOf(GetObject());
    if (dragableObject || !controller) return;
    engine::Object* icon = controller.Get();
    auto* slot = icon->Parent() ? icon->Parent()->GetComponent<ContestFieldCard>() : nullptr;
    // An empty or locked slot starts no drag. OnDrag and OnEndDrag then find no copy and change
    // nothing.
    if (!slot || !slot->item || slot->isLocked_Status) return;
    dragableObject = DragCopy(icon, copyParent.Get() ? copyParent.Get() : icon->Root(), false);
    // Disables the image component, not its object; OnEndDrag enables it again if the card stays.
    if (engine::RawImage* image = slot->CardIcon.Get()) image->SetEnabled(false);
    MoveTo(dragableObject, Dragable::WorldPointIn(rootRect.Get(), e.position));
}

void DragOutFoeldCard::OnDrag(engine::PointerEventData& e) { MoveTo(dragableObject, Dragable::WorldPointIn(rootRect.Get(), e.position)); }

void DragOutFoeldCard::OnEndDrag(engine::PointerEventData& e) {
    if (!dragableObject) return;
    engine::Object* icon = controller.Get();
    auto* slot = icon && icon->Parent() ? icon->Parent()->GetComponent<ContestFieldCard>() : nullptr;
    bool returned = false;
    if (slot && slot->item)
        for (const auto& hit : HitsAt(e.position)) {
            if (!hit.gameObject || hit.gameObject->Name() != "TableViewCards") continue;
            // Copied first, since taking the card out of the slot can empty item.
            const Card card = *slot->item;
            if (MyTeamController* builder = teamController.Get()) {
                // The slot object's name is the position key, the same one setPositionData was
                // given on the drop.
                builder->removeCardFromPos(slot->GetObject()->Name(), card);
                if (ContestCardsTable* grid = builder->contestCardsScroll.Get()) grid->addCardBackToGroup(card);
                else builder->MarkReturned(card);
            }
            slot->removeCardPutBack();
            returned = true;
            break;
        }
    if (!returned && slot)
        if (engine::RawImage* image = slot->CardIcon.Get()) image->SetEnabled(true);
    engine::Destroy(dragableObject.Get());
    dragableObject.Reset();
}

// ---- Slot triggers ----

namespace {
// A nod: up and back to size. A shake: a few quick moves sideways.
void PoseAccept(engine::Object& o, float t) {
    // For t from 0 to 1 the scale is 1 at both ends and peaks at 1.08 when t is 0.5.
    const float s = 1.0f + 0.08f * std::sin(t * 3.14159265f);
    engine::RectTransform::Ensure(&o)->localScale = {s, s, 1};
}
void PoseReject(engine::Object& o, float t) {
    auto* rect = engine::RectTransform::Ensure(&o);
    // Turns about z through three full swings that fade by the factor 1 - t: 5.5 degrees at t =
    // 1/12, 0 at t = 1.
    rect->localEulerAngles = {0, 0, 6.0f * std::sin(t * 6 * 3.14159265f) * (1 - t)};
}
void PoseRest(engine::Object& o, float) {
    auto* rect = engine::RectTransform::Ensure(&o);
    // Resets both scale and rotation, as either pose can be cut off partway by another Play.
    rect->localScale = {1, 1, 1};
    rect->localEulerAngles = {0, 0, 0};
}
}  // namespace

std::shared_ptr<const engine::AnimatorController> ContestSlotTrigger::Controller() {
    // Built on the first call and shared by later ones; the states hold no data of a single slot.
    static auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "ContestSlot";
        engine::AnimatorLayer layer;
        engine::AnimatorState idle;
        idle.name = "Idle";
        idle.sample = PoseRest;
        engine::AnimatorState accept;
        accept.name = kAccept;
        accept.length = 0.25f;
        accept.sample = PoseAccept;
        engine::AnimatorState reject;
        reject.name = kReject;
        reject.length = 0.35f;
        reject.sample = PoseReject;
        layer.defaultState = "Idle";
        layer.states = {idle, accept, reject};
        // Each plays once and the slot comes to rest.
        for (const char* played : {kAccept, kReject}) {
            // No transition leads into the two poses; OnTriggerEnter2D and OnTriggerExit2D start
            // them by name with Play. An exit time of 1 lets the pose run its full length before
            // Idle.
            engine::AnimatorTransition back;
            back.from = played;
            back.to = "Idle";
            back.hasExitTime = true;
            back.exitTime = 1.0f;
            layer.transitions.push_back(back);
        }
        c->layers = {layer};
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

void ContestSlotTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->GetObject()->GetComponent<ContestDragCopy>()) return;
    MyTeamController* builder = teamController.Get();
    if (!builder || !builder->CardTouched()) return;
    engine::Object* h = highlight.Get();
    // The highlight being on is what counts as accepting here; a missing highlight counts as
    // refusing.
    if (engine::Animator* a = animator.Get()) a->Play(h && h->ActiveSelf() ? kAccept : kReject);
}

void ContestSlotTrigger::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other || !other->GetObject()->GetComponent<ContestDragCopy>()) return;
    if (engine::Animator* a = animator.Get()) a->Play(kAccept);
}

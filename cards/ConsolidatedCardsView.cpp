/*
 * Shows a list of cards in a recycled grid and keeps their trade choices and bookmarks while the
 * pop-up is open. The items vector is the master list; the grid's Data holds copies made from it
 * on demand. SetTradeCardsData stores the list and schedules Reload, which refills the grid, and
 * UpdateCellViewsHolder then binds each row through the cell's Load. Changes return through
 * OnSelectCell from a row and OnBookMark from the shared root, and both write to items first.
 * OkButton rebinds the originating cell and destroys the pop-up.
 */
#include "cards/ConsolidatedCardsView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/localization/LocalizationManager.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "cards/ConsolidatedCardCell.h"
#include "cards/SmallCardCell.h"
#include "cards/TradeTutorialSeam.h"
#include "cards/ViewBits.h"
#include "engine/Object.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/RemoteImageBehaviour.h"

// Without a "Front" child the image stays null, and the cell may be null too;
// UpdateCellViewsHolder tests both before use.
void ConsolidatedCardCellViewsHolder::CollectViews() {
    engine::RectTransform* rect = root.Get();
    if (!rect) return;
    engine::Object* o = rect->GetObject();
    engine::Object* front = o->Find("Front");
    image = front ? front->GetComponentInChildren<RemoteImageBehaviour>(true) : nullptr;
    views = o->Find("Views");
    cell = o->GetComponent<ConsolidatedCardCell>();
}

// The row count comes from Data, so Data must be filled before this is called.
void ConsolidatedCardsTableView::Refresh(bool contentPanelEndEdgeStationary, bool keepVelocity) {
    ResetItems(Data.Count(), contentPanelEndEdgeStationary, keepVelocity);
}

void ConsolidatedCardsTableView::UpdateCellViewsHolder(ConsolidatedCardCellViewsHolder& holder) {
    const int index = holder.ItemIndex;
    ConsolidatedCardsView* owner = view.Get();
    ConsolidatedCardCell* cell = holder.cell.Get();
    if (!owner || !cell || index < 0 || index >= Data.Count()) return;
    const Card& model = Data[index];
    // The shine covers the wait for the picture; the callback below turns it off only on success,
    // so a failed load leaves it on.
    cardviews::SetActive(cell->shineObject, true);
    SmallCardCell* origin = owner->smallCardCell.Get();
    // Passing the view's isFront lets a row that scrolls in after a swipe show the same side as
    // the rows already flipped.
    cell->Load(owner, model, owner->isFront, origin, index, origin ? &origin->Item() : nullptr, owner->isInTrade,
               owner->bottomPanelHide, origin ? origin->trade_id : std::string());
    RemoteImageBehaviour* image = holder.image.Get();
    // An empty address still loads: the loading picture replaces the row's previous card.
    if (!image) return;
    auto weak = HolderRef(&holder);
    engine::Ref<ConsolidatedCardsTableView> self(this);
    std::string url = model.thmb_img;
    image->Load(url, true, [self, weak, index, url](bool, bool success) {
        if (!success || !self || !self->IsRequestStillValid(weak, index)) return;
        // After a Reload the same index can hold another card, so the address is compared as well
        // as the request; otherwise the old picture's arrival would end the shine of the new card.
        if (index >= self->Data.Count() || self->Data[index].thmb_img != url) return;
        if (auto h = weak.lock())
            if (ConsolidatedCardCell* c = h->cell.Get()) cardviews::SetActive(c->shineObject, false);
    });
}

void ConsolidatedCardsView::FindScroll() { scroll_ = GetObject()->GetComponent<engine::ScrollRect>(); }

void ConsolidatedCardsView::Start() {
    FindScroll();
    // The flag prevents a second subscription. It stays false when there is no root, so a later
    // Start would try again.
    if (!listening_) {
        if (SharedRoot* root = RootAccess::Root()) {
            engine::Ref<ConsolidatedCardsView> self(this);
            bookmarkSub_ = root->BookMarkAction.Add([self](bool on, const Card& card) {
                if (self) self->OnBookMark(on, card);
            });
            listening_ = true;
        }
    }
}

void ConsolidatedCardsView::OnEnable() { FindScroll(); }

void ConsolidatedCardsView::OnDestroy() {
    bookmarkSub_.Remove();
    listening_ = false;
}

void ConsolidatedCardsView::SetTradeCardsData(const std::vector<Card>& cardList, SmallCardCell* cell,
                                              const std::string&, bool inTrade, bool hideBottom) {
    bottomPanelHide = hideBottom;
    isInTrade = inTrade;
    items = cardList;
    smallCardCell = cell;
    // Every caller's copies are the user's own cards, whatever title it asks for.
    cardviews::SetText(titleText, LocalizationManager::Instance().GetText("YourCards"));
    // Reload reads the fields when it runs, not these arguments, so if the list is replaced within
    // the delay, the newer one is shown.
    engine::Ref<ConsolidatedCardsView> self(this);
    Invoke("Reload", kReloadDelay, [self] {
        if (self) self->Reload();
    });
}

void ConsolidatedCardsView::Reload() {
    ConsolidatedCardsTableView* grid = tableView.Get();
    if (grid) {
        engine::Ref<ConsolidatedCardsView> self(this);
        grid->Data.Clear();
        // Cards are made by index from items as it is at that moment; an index past its end gives
        // an empty Card.
        grid->Data.InitWithNewCount(static_cast<int>(items.size()), [self](int i) {
            return self && i < static_cast<int>(self->items.size()) ? self->items[static_cast<size_t>(i)] : Card{};
        });
        grid->Refresh();
    }
    SmallCardCell* origin = smallCardCell.Get();
    if (!isInTrade || !origin) return;
    const Card& bound = origin->Item();
    // The tutorial starts only in a trade with nothing chosen yet. For a card with several copies
    // each one in sameCards is checked, so one locked copy out of three is enough to skip it; a
    // single card answers with its own lock_status.
    bool locked = bound.card_count > 1 ? std::any_of(bound.sameCards.begin(), bound.sameCards.end(),
                                                     [](const Card& c) { return c.lock_status; })
                                       : bound.lock_status;
    if (!locked) StartRoutine(TutorialRoutine());
}

engine::Routine ConsolidatedCardsView::TutorialRoutine() {
    // The wait gives the refreshed grid time to have its rows, which are looked up only
    // afterwards.
    co_await engine::Wait(kTutorialDelay);
    TradeTutorialSeam* tutorial = TradeTutorialSeam::Current();
    const auto step = TradeTutorialSeam::State::DuplicateCardSelect;
    if (!tutorial || !tutorial->CanShowTutorial(TradeTutorialSeam::Name(step))) co_return;
    engine::Object* parent = content.Get();
    if (!parent) co_return;
    std::vector<ConsolidatedCardCell*> cells;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        engine::Object* child = parent->GetChild(i);
        if (!child->ActiveSelf()) continue;
        if (auto* c = child->GetComponent<ConsolidatedCardCell>()) cells.push_back(c);
    }
    // Child order in a recycled grid need not be item order, so the cells are sorted by the index
    // they were bound with.
    std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->index < b->index; });
    if (cells.empty()) co_return;
    // Seven or more cells give the seventh, four to six the fourth, and fewer the first; five
    // cells, for example, give index 3.
    size_t pick = cells.size() >= 7 ? 6 : cells.size() >= 4 ? 3 : 0;
    if (!cells[pick]->hasItem) co_return;
    tutorial->ShowTutorial(step, cells[pick]->GetObject(), nullptr);
    // With scrolling off, the cell just handed to the tutorial cannot be dragged out of place.
    EnableScrollInTutorial(false);
}

void ConsolidatedCardsView::EnableScrollInTutorial(bool enable) {
    if (engine::ScrollRect* scroll = scroll_.Get()) scroll->SetEnabled(enable);
}

// The originating cell is loaded again from its own Item, which ToggleButton has kept up to date,
// so it shows the choices made here.
void ConsolidatedCardsView::OkButton() {
    if (SmallCardCell* origin = smallCardCell.Get())
        origin->LoadNew(origin->Item(), origin->index, origin->bottomPanelHide, nullptr, origin->isInTrade,
                        origin->iSelectCell.Get(), origin->user_id, origin->trade_id);
    // Unsubscribing here, and not only in OnDestroy, keeps bookmark events from reloading a view
    // that is already closing.
    bookmarkSub_.Remove();
    listening_ = false;
    // The view sits on a child of the pop-up's instance; the whole instance goes.
    engine::Object* instance = GetObject()->Parent() ? GetObject()->Parent() : GetObject();
    engine::Destroy(instance);
}

void ConsolidatedCardsView::OnSelectCell(TableViewCell*, const Card* card, bool isCellSelected) {
    if (!card) return;
    // Written before the tutorial check, because that check may close the view.
    SetCopyChosen(card->c_id, isCellSelected);
    TradeTutorialSeam* tutorial = TradeTutorialSeam::Current();
    const char* confirm = TradeTutorialSeam::Name(TradeTutorialSeam::State::CardConfirm);
    if (tutorial && tutorial->IsShowingTutorial() && tutorial->CanShowTutorial(confirm)) OkButton();
}

void ConsolidatedCardsView::SetCopyChosen(const std::string& c_id, bool chosen) {
    auto it = std::find_if(items.begin(), items.end(), [&](const Card& c) { return c.c_id == c_id; });
    if (it == items.end()) return;
    it->lock_status = chosen;
    it->lock_undr = chosen ? "trade" : "";
    // The grid's copies are made again from the list when their rows are next bound.
    if (ConsolidatedCardsTableView* grid = tableView.Get()) {
        const int i = static_cast<int>(it - items.begin());
        // A card not made yet needs no write: the function given to Data in Reload will read the
        // changed item.
        if (grid->Data.IsMade(i)) grid->Data[i] = *it;
    }
}

void ConsolidatedCardsView::OnBookMark(bool bookmarked, const Card& card) {
    auto it = std::find_if(items.begin(), items.end(), [&](const Card& c) { return c.c_id == card.c_id; });
    // A row can stand for several copies. If no row has the card's own c_id, the one listing it in
    // c_ids is used: a row with c_id "a" and c_ids "a" and "b" takes a bookmark for "b".
    if (it == items.end())
        it = std::find_if(items.begin(), items.end(), [&](const Card& c) {
            return std::find(c.c_ids.begin(), c.c_ids.end(), card.c_id) != c.c_ids.end();
        });
    if (it == items.end()) return;
    auto& ids = it->bookmarked_c_ids;
    if (bookmarked) {
        if (std::find(ids.begin(), ids.end(), card.c_id) == ids.end()) ids.push_back(card.c_id);
        it->bookmarked = true;
    } else {
        if (!ids.empty()) ids.erase(std::remove(ids.begin(), ids.end(), card.c_id), ids.end());
        it->bookmarked = false;
    }
    Reload();
}

// The move must cover more than 100 horizontally, and its angle, brought into 0 to 360, must lie
// within 22.5 degrees of straight right or left. A move of (-200, 50) is about 166 degrees and
// counts; (150, 100) is about 34 degrees and does not.
bool ConsolidatedCardsView::IsSideways(engine::Vector2 from, engine::Vector2 to) {
    float dx = to.x - from.x, dy = to.y - from.y;
    if (std::fabs(dx) <= kSwipeDistance) return false;
    float angle = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
    if (angle < 0) angle += 360.0f;
    return angle < kSwipeAngle || (angle >= 180.0f - kSwipeAngle && angle < 180.0f + kSwipeAngle) ||
           angle >= 360.0f - kSwipeAngle;
}

void ConsolidatedCardsView::OnBeginDrag(engine::PointerEventData& e) {
    isDragging = true;
    // Measured from where the pointer went down, so movement before the drag was recognised counts
    // towards the swipe.
    startPoint = e.pressPosition;
}

void ConsolidatedCardsView::OnEndDrag(engine::PointerEventData& e) {
    isDragging = false;
    if (!IsSideways(startPoint, e.position)) return;
    cardviews::PlaySound(ESoundEffect::swipe_cards_album);
    // Rows bound later take their side from isFront; those on screen are turned one by one below.
    // Inactive or empty children are skipped, as they get their side when next bound.
    isFront = !isFront;
    if (engine::Object* parent = content.Get())
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            engine::Object* child = parent->GetChild(i);
            auto* c = child->GetComponent<ConsolidatedCardCell>();
            if (c && c->hasItem && child->ActiveSelf()) c->ShowFlipAnimation();
        }
}

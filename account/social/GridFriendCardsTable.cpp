/*
 * Feeds a recycled grid with the cards of the profile view it points at, and asks that view for
 * more as the user nears the end. A refresh rebuilds a lazy list over the owner's cards; binding a
 * cell then draws its card, starts its picture and tests whether another page is due.
 */
#include "account/social/GridFriendCardsTable.h"

#include "account/social/OtherUserProfileView.h"
#include "cards/SmallCardCell.h"
#include "cards/ViewBits.h"
#include "engine/Object.h"
#include "engine/ui/ScrollRect.h"
#include "ui/RemoteImageBehaviour.h"

// With 60 cards, binding index 48 at a velocity above 10 asks for a page. With 8 cards, index 7
// asks at whatever velocity.
bool GridFriendCardsTable::ShouldAskNextPage(int index, int count, float velocityY) {
    if (count <= kPageLookAhead - 1) return index == count - 1;
    return index != 0 && index == count - kPageLookAhead && velocityY > kPageVelocity;
}

void GridFriendCardsTable::Refresh(bool endStationary, bool keepVelocity) {
    engine::Ref<OtherUserProfileView> owner = adataObject;
    const int count = owner ? static_cast<int>(owner->cards.size()) : 0;
    // Cards are read on demand, so the index is checked against the owner's current size; past it
    // an empty card is given.
    Data.InitWithNewCount(count, [owner](int i) {
        return owner && i < static_cast<int>(owner->cards.size()) ? owner->cards[static_cast<size_t>(i)] : Card{};
    });
    ResetItems(Data.Count(), endStationary, keepVelocity);
}

void GridFriendCardsTable::OnEnable() {
    GridAdapterBase::OnEnable();
    Refresh();
}

void GridFriendCardsTable::UpdateCellViewsHolder(MyFriendCardsViewsHolder& holder) {
    const int index = holder.ItemIndex;
    OtherUserProfileView* owner = adataObject.Get();
    SmallCardCell* cell = holder.cell.Get();
    if (!owner || !cell || index < 0 || index >= Data.Count()) return;
    const Card& card = Data[index];
    cardviews::SetActive(cell->shineObject, true);
    cell->imageUrl = card.thmb_img;
    cell->LoadNew(card, index, true, nullptr, false, nullptr, owner->user_id, "");
    if (RemoteImageBehaviour* image = holder.image.Get()) {
        auto weak = HolderRef(&holder);
        engine::Ref<GridFriendCardsTable> self(this);
        const std::string url = card.thmb_img;
        image->Load(url, true, [self, weak, index, url](bool, bool) {
            // The cell may have been rebound or the list reloaded while the picture was on its
            // way.
            if (!self || !self->IsRequestStillValid(weak, index) || self->Data[index].thmb_img != url) return;
            if (auto h = weak.lock())
                if (SmallCardCell* c = h->cell.Get()) cardviews::SetActive(c->shineObject, false);
        });
    }
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) scroll = GetObject()->GetComponent<engine::ScrollRect>();
    // OnAPICall ignores repeats while a page is out, so rebinding the same cell costs no second
    // request.
    if (ShouldAskNextPage(index, Data.Count(), scroll ? scroll->Velocity().y : 0.0f)) owner->OnAPICall();
}

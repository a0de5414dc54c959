/*
 * Feeds one list's users to a grid: Refresh points the lazy Data at the owner's items and resets
 * the row count, and each bind then reads its user through Data by index. Binding a row near the
 * end also drives paging by calling back into the owner.
 */
#include "account/social/SocialNewTableView.h"

#include "account/social/SocialFriendItem.h"
#include "account/social/SocialUserTableView.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "ui/RemoteImageBehaviour.h"

void FriendItemCellViewsHolder::CollectViews() {
    engine::RectTransform* rect = root.Get();
    if (!rect) return;
    item = rect->GetObject()->GetComponent<SocialFriendItem>();
    image = rect->GetObject()->GetComponentInChildren<RemoteImageBehaviour>(true);
}

void SocialNewTableView::Refresh(bool endStationary, bool keepVelocity) {
    engine::Ref<SocialUserTableView> owner = adataObject;
    const int count = owner ? static_cast<int>(owner->items.size()) : 0;
    // The getter holds a Ref and checks owner and bounds at each call, so an index beyond a list
    // that has since shrunk gives an empty record.
    Data.InitWithNewCount(count, [owner](int i) {
        return owner && i < static_cast<int>(owner->items.size()) ? owner->items[static_cast<size_t>(i)]
                                                                   : UserDetailsResponseModel{};
    });
    ResetItems(Data.Count(), endStationary, keepVelocity);
}

void SocialNewTableView::OnEnable() {
    GridAdapterBase::OnEnable();
    Refresh();
}

void SocialNewTableView::UpdateCellViewsHolder(FriendItemCellViewsHolder& holder) {
    const int index = holder.ItemIndex;
    SocialUserTableView* owner = adataObject.Get();
    SocialFriendItem* row = holder.item.Get();
    if (!owner || !row || index < 0 || index >= Data.Count()) return;
    const UserDetailsResponseModel& user = Data[index];
    row->pictureUrl = user.profile_picture;
    row->Load(user, owner);
    if (RemoteImageBehaviour* image = holder.image.Get()) image->Load(user.profile_picture, true);
    // With 300 users the trigger is index 294. Six users give index 0, which is excluded, and
    // fewer give a negative one, so such short lists ask for nothing here.
    if (Pages() && index != 0 && index == Data.Count() - kPageLookAhead) owner->OnAPICall();
}

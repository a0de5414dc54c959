/*
 * Fills the profile's collection rows and the sub-screen that lists one collection's groups. A tap
 * on a collection row fetches its groups, opens the sub-screen and passes them to SetData, which
 * sorts them and rebuilds the list. The grid then reads the view's shown groups by index and binds
 * one holder at a time. Pictures and replies come later, so their callbacks check that the row,
 * image or holder they were meant for is still there.
 */
#include "cards/CollectionStatusViews.h"

#include <algorithm>

#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/util/SpinnerHold.h"
#include "cards/AlbumLists.h"
#include "cards/AlbumView.h"
#include "cards/ViewBits.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/Files.h"
#include "platform/text/Text.h"
#include "ui/RemoteImageBehaviour.h"

// The fill is not capped at the top here: 12 of 10 gives 1.2, and ShowShare limits the bar to 1. A
// negative owned count gives a fill of 0.
StatusShare StatusShareOf(int32_t owned, int32_t total) {
    StatusShare s;
    // A row of no cards has nothing to fill.
    s.fill = total <= 0 ? 0.0f : std::max(0.0f, static_cast<float>(owned) / static_cast<float>(total));
    s.percent = total <= 0 ? 0 : albumlists::WholePercent(owned, s.fill);
    return s;
}

namespace {
// A template because CollectionDetails and SubCollectionDetails share no base with these members.
// Both must keep the names _fillAmount, percent and collectionPercentage for it to compile.
template <class Row>
void ShowShare(Row& row, int32_t owned, int32_t total) {
    StatusShare s = StatusShareOf(owned, total);
    if (engine::Image* bar = row._fillAmount.Get()) bar->fillAmount = std::min(1.0f, s.fill);
    row.percent = s.percent;
    cardviews::SetText(row.collectionPercentage, std::to_string(s.percent) + "%");
}
}  // namespace

void CollectionDetails::SetCollectionCellData(const Collection& data) {
    collectionsData = data;
    cardviews::SetText(collectionCellName, platform::Text::ToUpper(data.nm));
    ShowShare(*this, data.coll_cnt, data.coll_tot_cnt);
    // Switched on before the download starts, so a callback that runs at once can still switch it
    // off.
    cardviews::SetActive(shineObject, true);
    engine::Ref<engine::Image> image(collectionAlbumImage);
    engine::Ref<engine::Object> shine(shineObject);
    ShellRoot::DownloadFile(
        data.a_img, platform::Files::TemporaryCachePath(), ShellRoot::CacheFileName(data.a_img),
        [image, shine](std::shared_ptr<const engine::Sprite> sprite) {
            if (!image) return;
            // A null sprite leaves the present picture in place; the shine ends either way.
            if (sprite) image->sprite = sprite;
            if (shine) shine->SetActive(false);
        },
        collectionAlbumImage ? collectionAlbumImage->GetObject() : nullptr);
}

void CollectionDetails::OnClickSeeDetailsButton() {
    cardviews::PlaySound(ESoundEffect::button_tap);
    SpinnerHold spinner = SpinnerHold::Take();
    engine::Ref<CollectionDetails> self(this);
    API::APIHandler::FindOrCreate()->GetCollectionGroupForCollectionId(
        collectionsData.coll_id, "", "100", [self, spinner](bool ok, const std::vector<CollectionGroup>& groups) mutable {
            // Released ahead of the checks, so a failed reply or a destroyed row gives the spinner
            // back too.
            spinner.Release();
            if (!ok || !self) return;
            engine::Object* screen = OpenAlbumSubScreen(SubCollectionGroupView::kPrefab);
            auto* view = screen ? screen->GetComponentInChildren<SubCollectionGroupView>(true) : nullptr;
            if (!view) return;
            view->SetData(groups);
            cardviews::SetActive(view->scrollView, true);
        });
}

void SubCollectionDetails::SetSubCollectionCellData(const CollectionGroup& data) {
    cardviews::SetText(collectionCellName, platform::Text::ToUpper(data.nm));
    ShowShare(*this, data.user_group_count, data.user_group_total_count);
}

void MySubColectionGroupViewsHolder::CollectViews() {
    engine::RectTransform* rect = root.Get();
    if (!rect) return;
    details = rect->GetObject()->GetComponent<SubCollectionDetails>();
    engine::Object* loader = rect->GetObject()->Find("PackImageMask/CollectionPackImage");
    image = loader ? loader->GetComponent<RemoteImageBehaviour>() : nullptr;
}

// The count is fixed now, but each group is looked up when the grid asks for it. The getter
// therefore checks the index again: with a count of 8 and a shown list since cut to 3, index 5
// gives an empty group instead of a read past the end.
void GridSubCollection_Mystatus::Refresh(bool endStationary, bool keepVelocity) {
    engine::Ref<SubCollectionGroupView> view = adataObject;
    isSearch = view && view->IsSearch();
    const int count = view ? static_cast<int>(view->Shown().size()) : 0;
    Data.InitWithNewCount(count, [view](int i) {
        return view && i < static_cast<int>(view->Shown().size()) ? view->Shown()[static_cast<size_t>(i)]
                                                                  : CollectionGroup{};
    });
    ResetItems(Data.Count(), endStationary, keepVelocity);
}

void GridSubCollection_Mystatus::OnEnable() {
    GridAdapterBase::OnEnable();
    Refresh();
}

void GridSubCollection_Mystatus::UpdateCellViewsHolder(MySubColectionGroupViewsHolder& holder) {
    const int index = holder.ItemIndex;
    SubCollectionDetails* row = holder.details.Get();
    if (!row || index < 0 || index >= Data.Count()) return;
    cardviews::SetActive(row->shineObject, true);
    const CollectionGroup& group = Data[index];
    row->SetSubCollectionCellData(group);
    RemoteImageBehaviour* image = holder.image.Get();
    if (!image) return;
    auto weak = HolderRef(&holder);
    engine::Ref<GridSubCollection_Mystatus> self(this);
    // The holder may be bound to another index before the picture arrives, so the request's own
    // index is kept and compared. Both result flags are ignored: the shine ends after a failed
    // load as well.
    image->Load(group.a_img, true, [self, weak, index](bool, bool) {
        if (!self || !self->IsRequestStillValid(weak, index)) return;
        if (auto h = weak.lock())
            if (SubCollectionDetails* d = h->details.Get()) cardviews::SetActive(d->shineObject, false);
    });
}

void SubCollectionGroupView::Awake() { cardviews::SetActive(noCollectionObject, false); }

void SubCollectionGroupView::OnDisable() {
    DropSearch();
    if (auto* grid = dynamic_cast<GridSubCollection_Mystatus*>(tableView.Get())) grid->isSearch = false;
}

void SubCollectionGroupView::SetData(const std::vector<CollectionGroup>& list) {
    items = list;
    // Names are ordered without regard to case, and the raw spelling decides only between names
    // equal in upper case: "ABC" comes before "abc". Identical names keep the order they came in.
    std::stable_sort(items.begin(), items.end(), [](const CollectionGroup& a, const CollectionGroup& b) {
        const std::string ua = platform::Text::ToUpper(a.nm), ub = platform::Text::ToUpper(b.nm);
        return ua != ub ? ua < ub : a.nm < b.nm;
    });
    // Judged on the full list handed in, not on what a search leaves.
    cardviews::SetActive(noCollectionObject, items.empty());
    Rebuild();
}

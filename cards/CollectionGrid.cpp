/*
 * Feeds the grid of one browser level from its list view and binds holders to records, for
 * collections, groups and teams alike. Refresh sizes the data from the view's Shown(), so a search
 * result and the full list reach the cells by the same path. UpdateCellViewsHolder then loads the
 * cell and starts its thumbnail, with the shine and name label covering the wait. Holders are
 * reused, so what an earlier record left is reset at each bind, and late replies are checked
 * before they touch a cell.
 */
#include "cards/CollectionGrid.h"

#include <type_traits>

#include "app/screens/SceneHandler.h"
#include "cards/AlbumLists.h"
#include "cards/AlbumLook.h"
#include "cards/CollectionCell.h"
#include "cards/CollectionGroupCell.h"
#include "cards/CollectionTeamCell.h"
#include "cards/ViewBits.h"
#include "engine/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "ui/RemoteImageBehaviour.h"

template <class T, class Cell>
void CollectionGrid<T, Cell>::Refresh(bool endStationary, bool keepVelocity) {
    CollectionListView<T>* owner = adataObject.Get();
    isSearch = owner && owner->IsSearch();
    engine::Ref<CollectionListView<T>> view = adataObject;
    const int count = owner ? static_cast<int>(owner->Shown().size()) : 0;
    // Records are read from the view by index when asked for, not copied here. The list may have
    // shrunk since the count was taken: with 12 counted and 3 left, index 5 yields an empty record
    // instead of reading past the end.
    Data.InitWithNewCount(count, [view](int i) {
        const CollectionListView<T>* v = view.Get();
        return v && i < static_cast<int>(v->Shown().size()) ? v->Shown()[static_cast<size_t>(i)] : T{};
    });
    ResetItems(Data.Count(), endStationary, keepVelocity);
}

template <class T, class Cell>
void CollectionGrid<T, Cell>::OnEnable() {
    GridAdapterBase::OnEnable();
    Refresh();
}

template <class T, class Cell>
void CollectionGrid<T, Cell>::UpdateCellViewsHolder(CollectionViewsHolder& holder) {
    const int index = holder.ItemIndex;
    if (index < 0 || index >= Data.Count() || !holder.root) return;
    Cell* cell = holder.root->GetObject()->template GetComponent<Cell>();
    CollectionListView<T>* owner = adataObject.Get();
    if (!cell || !owner) return;
    RemoteImageBehaviour* image = holder.image.Get();
    if constexpr (!std::is_same_v<T, Collection>) {
        if (image) {
            // The loader's own texture is saved once, before the first overwrite; saving it at
            // every bind would record the theme placeholder as the regular one.
            if (!holder.regularLoadingKept) {
                holder.regularLoading = image->_LoadingTexture;
                holder.regularLoadingKept = true;
            }
            // A recycled holder leaves the special look with the loader's own texture.
            const bool special = themePlaceHolder && albumlook::IsSpecialLook();
            image->_LoadingTexture = special ? themePlaceHolder : holder.regularLoading;
            if (special)
                if (engine::RawImage* raw = image->image.Get()) raw->texture = themePlaceHolder;
        }
    }
    // An earlier reply may have hidden both on this holder, so they are switched on again before
    // the new picture is requested.
    cardviews::SetActive(cell->shineObject, true);
    cardviews::SetActive(holder.nameLabel, true);
    const T& model = Data[index];
    std::string url;
    if constexpr (std::is_same_v<T, Collection>) {
        cardviews::SetText(holder.nameLabel, model.nm);
        cell->Load(model, index, owner->_sceneHandler.Get());
        // The cell's Load has already set the icon of a pseudo list, so no remote request follows
        // and nothing would come to end the shine later.
        if (albumlists::IsPseudo(model.nm)) {
            cardviews::SetActive(holder.nameLabel, false);
            cardviews::SetActive(cell->shineObject, false);
            return;
        }
        url = model.a_img;
    } else if constexpr (std::is_same_v<T, CollectionGroup>) {
        cell->Load(model, index, owner->_sceneHandler.Get());
        cardviews::SetText(holder.nameLabel, model.nm);
        url = model.a_img;
    } else {
        cell->Load(model, index, owner->_sceneHandler.Get());
        cardviews::SetText(holder.nameLabel, model.tmNm);
        url = model.aImg;
    }
    // Without a loader the cell keeps its name label and shine.
    if (!image) return;
    // Bound again while its picture is still coming (the grid refreshes as it opens): that answer serves both.
    if (!url.empty() && holder.pendingUrl == url && image->_CurrentRequestedURL == url) return;
    holder.pendingUrl = url;
    auto weak = HolderRef(&holder);
    engine::Ref<CollectionGrid> self(this);
    // The index is captured by value because holder.ItemIndex may name another item when the reply
    // comes. The holder is held weakly and the grid by handle, so either may be gone by then, and
    // the cell is touched just when the grid still accepts this holder and index.
    auto done = [self, weak, index] {
        if (auto h = weak.lock()) h->pendingUrl.clear();
        if (!self || !self->IsRequestStillValid(weak, index)) return;
        auto h = weak.lock();
        if (!h || !h->root) return;
        if (Cell* c = h->root->GetObject()->template GetComponent<Cell>()) cardviews::SetActive(c->shineObject, false);
        cardviews::SetActive(h->nameLabel, false);
    };
    // The loader's two flags are not looked at, so the shine and label go off whatever they say.
    image->Load(url, true, [done](bool, bool) { done(); });
}

// The method bodies live in this source file, so each record and cell pair in use must be
// instantiated here or it will not link.
template class CollectionGrid<Collection, CollectionCell>;
template class CollectionGrid<CollectionGroup, CollectionGroupCell>;
template class CollectionGrid<CollectionTeam, CollectionTeamCell>;

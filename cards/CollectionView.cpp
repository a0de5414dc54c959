/*
 * Puts the pseudo lists ahead of the received collections and builds the grid after a short delay.
 * allItems holds a full copy, from which OnDisable restores items.
 */
#include "cards/CollectionView.h"

#include "app/screens/SceneHandler.h"
#include "app/screens/ThemeUIHandler.h"
#include "app/screens/TopPanel.h"
#include "cards/AlbumLists.h"
#include "cards/ViewBits.h"

void CollectionView::SetData(const std::vector<Collection>& collectionList, SceneHandler* sceneHandler) {
    _sceneHandler = sceneHandler;
    items = albumlists::PseudoCollections();
    items.insert(items.end(), collectionList.begin(), collectionList.end());
    cardviews::SetActive(noCollectionObject, items.empty());
    allItems = items;
    viewLoaded = true;
    engine::Ref<CollectionView> self(this);
    Invoke("ShowGrid", kShowDelay, [self] {
        if (!self) return;
        cardviews::SetActive(self->tabView, true);
        self->Rebuild();
    });
}

void CollectionView::OnEnable() {
    if (TopPanel* bar = topPanel.Get())
        if (ThemeUIHandler* theme = bar->themeUiHandler.Get()) theme->SetEnabled(false);
    // Before the first SetData there is nothing to build; later enables rebuild without the delay.
    if (viewLoaded) Rebuild();
}

void CollectionView::OnDisable() {
    // An empty allItems has nothing to restore, so items stays.
    items = allItems.empty() ? items : allItems;
    DropSearch();
}

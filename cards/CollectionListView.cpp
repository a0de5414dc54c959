/*
 * Keeps a level's search result beside its full list and refreshes the grid over whichever of the
 * two Shown() returns.
 */
#include "cards/CollectionListView.h"

#include "app/screens/SceneHandler.h"
#include "cards/AlbumLists.h"
#include "cards/ViewBits.h"
#include "engine/ui/InputField.h"
#include "model/cards/CollectionRecords.h"

template <class T>
void CollectionListView<T>::Rebuild() {
    if (GridAdapterBase* grid = tableView.Get()) grid->Refresh();
}

template <class T>
void CollectionListView<T>::DropSearch() {
    searchedItems.reset();
    // Set without notifying, so that emptying the field does not start another search; rebuilding
    // the grid is left to the caller.
    if (engine::InputField* field = searchField.Get()) field->SetTextWithoutNotify("");
}

template <class T>
void CollectionListView<T>::OnSearchEnter(const std::string& value) {
    if (!CanSearch()) return;
    auto found = albumlists::Search(items, value, [this](const T& item) { return NameOf(item); });
    if (found) {
        searchedItems = std::move(*found);
        cardviews::SetActive(noCollectionObject, false);
        Rebuild();
        return;
    }
    // No result object means no search is in force, so the full list returns and the empty notice
    // depends on items alone.
    searchedItems.reset();
    Rebuild();
    cardviews::SetActive(noCollectionObject, items.empty());
}

template class CollectionListView<Collection>;
template class CollectionListView<CollectionGroup>;
template class CollectionListView<CollectionTeam>;

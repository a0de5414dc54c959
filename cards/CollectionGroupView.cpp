/*
 * Passes a collection's groups to the base list's Fill under "SubCollections".
 */
#include "cards/CollectionGroupView.h"

#include "app/screens/SceneHandler.h"


void CollectionGroupView::SetData(const std::vector<CollectionGroup>& list, SceneHandler* handler) {
    Fill(list, handler, "SubCollections");
}

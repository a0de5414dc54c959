#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/util/SpinnerHold.h"
#include "cards/CardViewPanel.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class ScrollRect;
}
class BookmarkView;

// The bookmark view's grid; it asks the view for the next page near the end.
class CollectionBookMarkTable : public GridAdapter<MyCellViewsHolder> {
public:
    engine::Ref<CardViewPanel> adataObject;
    engine::Ref<BookmarkView> bookmarkView;
    LazyList<Card> Data;
    int tableType = 0;

    void Refresh(bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override;
    void OnEnable() override;

protected:
    void UpdateCellViewsHolder(MyCellViewsHolder& holder) override;
};

// One paged grid of the user's cards: bookmarks, the wish list or all owned
// cards. The cards as received are kept, and the grid's records are grouped
// from them again after every change, so no copy is lost to a second merge.
// One page request is in flight at a time; a reply to an older search or
// filter is dropped.
class BookmarkView : public QueriedCardView {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    engine::Ref<engine::Text> noDataText;
    bool _canShowSort = false;
    std::string _collectionName;
    engine::Ref<SceneHandler> _sceneHandler;
    bool isCardHunter = false;
    int32_t pageNo = 0;
    bool isPagingOver = false;

    void SetData(const std::vector<Card>& cardList, bool canShowSort, float positionY, SceneHandler* sceneHandler,
                 const std::string& collectionName);
    void APIcall();
    void BookMarkAction(bool isBookMarked, const Card& cardItem) override;
    void WishListAction(bool isAddedToWishlist, const Card& cardItem) override;
    bool IsRequestInFlight() const { return inFlight_; }
    const std::vector<Card>& Received() const { return copies_; }

    void OnEnable() override;

protected:
    // The first page again: the request out now answers an older query.
    void Query() override;

private:
    void Regroup();
    void ShowEmptyState();
    void OnPage(int serial, bool ok, const std::vector<Card>& cards, bool hasNext, bool paged);

    std::vector<Card> copies_;  // the cards as received, one record per copy
    int serial_ = 0;
    bool inFlight_ = false;
    SpinnerHold spinner_;  // while a page is out
};

/*
 * Shows one collection of cards in a grid and loads further pages as the user scrolls. SetData
 * fills copies_, which Regroup turns into items, the list the grid draws from. Near the end of the
 * list the grid calls APIcall, and the reply lands in OnPage, which extends copies_ and calls
 * Rebuild. Query starts again from page 0 and raises serial_, so a reply to the earlier query is
 * dropped. The bookmark and wish actions change the held cards locally and then rebuild the grid.
 */
#include "cards/BookmarkView.h"

#include <algorithm>

#include "app/localization/LocalizationManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "cards/AlbumLists.h"
#include "cards/CommonFilterAndSort.h"
#include "cards/ViewBits.h"
#include "engine/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "model/cards/CardsListExtensions.h"
#include "net/APIHandler.h"
#include "platform/text/Text.h"

using albumlists::kAllCards;
using albumlists::kBookMark;
using albumlists::kWishList;

void CollectionBookMarkTable::Refresh(bool endStationary, bool keepVelocity) {
    engine::Ref<BookmarkView> view = bookmarkView;
    const int count = view ? static_cast<int>(view->items.size()) : 0;
    // The bounds are checked again inside the function because items can shrink after count was
    // taken; an index past the end then gives a blank card instead of reading outside the vector.
    Data.InitWithNewCount(count, [view](int i) {
        return view && i < static_cast<int>(view->items.size()) ? view->items[static_cast<size_t>(i)] : Card{};
    });
    ResetItems(Data.Count(), endStationary, keepVelocity);
}

void CollectionBookMarkTable::OnEnable() {
    GridAdapterBase::OnEnable();
    Refresh();
}

void CollectionBookMarkTable::UpdateCellViewsHolder(MyCellViewsHolder& holder) {
    const int index = holder.ItemIndex;
    BookmarkView* view = bookmarkView.Get();
    if (!view || index < 0 || index >= Data.Count()) return;
    BindCardCell(*this, holder, Data[index], view->items);
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) scroll = GetObject()->GetComponent<engine::ScrollRect>();
    const float velocity = scroll ? scroll->Velocity().y : 0.0f;
    // Binding a cell near the end is what triggers paging. Several cells may ask in a row, and
    // APIcall ignores the repeats while a request is out.
    if (albumlists::ShouldAskNextPage(index, Data.Count(), velocity)) view->APIcall();
}

void BookmarkView::OnEnable() {
    if (ShellRoot::CurrentScreen() == ScreenId::CardHunter) isCardHunter = true;
    if (auto* grid = dynamic_cast<CollectionBookMarkTable*>(tableView.Get())) grid->bookmarkView = this;
}

void BookmarkView::SetData(const std::vector<Card>& cardList, bool canShowSort, float positionY,
                           SceneHandler* sceneHandler, const std::string& collectionName) {
    Listen();
    _canRemove = collectionName != kAllCards;
    if (collectionName == kWishList) cardviews::SetActive(searchInputfield, false);
    _collectionName = collectionName;
    _sceneHandler = sceneHandler;
    _canShowSort = canShowSort;
    // The cards passed in stand for page 0, so the next APIcall asks for page 1 and OnPage appends
    // to them instead of clearing.
    pageNo = 1;
    copies_ = cardList;
    for (Card& c : copies_) {
        if (collectionName == kAllCards) {
            c.haveIt = true;
        } else if (collectionName == kBookMark) {
            c.haveIt = true;
            c.bookmarked = true;
        } else {
            c.wishIt = true;
        }
    }
    Regroup();
    Rebuild();
    ShowEmptyState();
    if (canShowSort && !handler) {
        engine::Object* parent = GetObject()->Parent();
        CreateFilterPanel(parent ? parent->Parent() : nullptr, positionY, static_cast<int32_t>(FilterType::All), true);
    }
}

void BookmarkView::Regroup() {
    items = copies_;
    CardsListExtensions::GroupSameCards(items);
}

void BookmarkView::ShowEmptyState() {
    cardviews::SetActive(noDataObject, items.empty());
    if (!items.empty()) return;
    auto& texts = LocalizationManager::Instance();
    std::string text = _collectionName == kAllCards    ? texts.GetText("NoCards")
                       : _collectionName == kBookMark ? platform::Text::ToUpper(texts.GetText("NoBookmark"))
                                                      : platform::Text::ToUpper(texts.GetText("NoWishlist"));
    cardviews::SetText(noDataText, text);
}

// Clearing inFlight_ lets APIcall send at once although an older request may still be out; the
// raised serial_ makes OnPage ignore that older reply. The held cards stay until the new page 0
// arrives.
void BookmarkView::Query() {
    pageNo = 0;
    isPagingOver = false;
    ++serial_;
    inFlight_ = false;
    APIcall();
}

void BookmarkView::APIcall() {
    if (isPagingOver || _collectionName == kWishList || inFlight_) return;
    if (_collectionName != kBookMark && _collectionName != kAllCards) return;
    spinner_ = SpinnerHold::Take();
    filterBody.attributes.is_L_N = false;
    // The flag is set before the request goes out, so even a reply delivered at once finds it set
    // and clears it. Setting it afterwards would then leave it stuck on.
    inFlight_ = true;
    const int serial = serial_;
    engine::Ref<BookmarkView> self(this);
    auto* api = API::APIHandler::FindOrCreate();
    if (_collectionName == kBookMark) {
        api->GetAllBookMarkCard(filterBody, std::to_string(pageNo), "300",
                                [self, serial](bool ok, const std::vector<Card>& cards) {
                                    if (self) self->OnPage(serial, ok, cards, false, false);
                                });
        return;
    }
    if (isCardHunter) filterBody.attributes.src_typ = "card_hunter";
    const std::string asked = keyword;
    api->GetAllUserCardMetas(filterBody, pageNo,
                             [self, serial, asked](bool ok, const std::string& echoed, const std::vector<Card>& cards,
                                                   bool next) {
                                 if (!self) return;
                                 // A page for another keyword is not this list's page.
                                 self->OnPage(ok && echoed != asked ? -1 : serial, ok, cards, next, true);
                             });
}

void BookmarkView::OnPage(int serial, bool ok, const std::vector<Card>& cards, bool hasNext, bool paged) {
    // A reply from before the last Query must not touch inFlight_ or the spinner, as these by then
    // belong to the newer request.
    if (serial != serial_) return;
    inFlight_ = false;
    spinner_.Release();
    // On failure pageNo and the cards stay as they were, so the next APIcall asks for the same
    // page again.
    if (!ok) return;
    // Page 0 replaces the list and later pages extend it: after a Query, replies of 300 and then
    // 120 cards leave 300 and then 420 copies.
    if (pageNo == 0) copies_.clear();
    copies_.insert(copies_.end(), cards.begin(), cards.end());
    // All-cards replies say whether more follow, and their records go to the grid ungrouped.
    // Bookmark replies carry no such mark, so paging there goes on until an empty page comes.
    if (paged) {
        for (Card& c : copies_) c.haveIt = true;
        items = copies_;
        if (hasNext) {
            isPagingOver = false;
            ++pageNo;
        } else {
            isPagingOver = true;
            pageNo = 0;
        }
    } else if (!cards.empty()) {
        for (Card& c : copies_) c.haveIt = true;
        Regroup();
        ++pageNo;
    } else {
        isPagingOver = true;
        Regroup();
    }
    Rebuild();
    ShowEmptyState();
}

void BookmarkView::BookMarkAction(bool on, const Card& card) {
    if (_collectionName == kWishList) return;
    if (_collectionName == kBookMark) {
        auto same = [&](const Card& c) { return c.c_id == card.c_id; };
        if (on) {
            if (std::none_of(copies_.begin(), copies_.end(), same)) {
                Card copy = card;
                copy.sameCards.clear();
                copy.haveIt = true;
                copy.bookmarked = true;
                copies_.push_back(std::move(copy));
            }
        } else if (auto it = std::find_if(copies_.begin(), copies_.end(), same); it != copies_.end()) {
            // The card keeps its place while another of its copies is left.
            auto next = std::find_if(it + 1, copies_.end(), [&](const Card& c) { return c.cmId == it->cmId; });
            // With copies 1 and 2 of one card at places 0 and 5, removing copy 1 moves copy 2 into
            // place 0 and erases place 5. Only later places are searched, since an earlier copy
            // already holds the card's place.
            if (next != copies_.end()) {
                *it = std::move(*next);
                copies_.erase(next);
            } else {
                copies_.erase(it);
            }
        } else if (Card* holder = albumlists::FindByCopy(copies_, card.c_id)) {
            // One record for several copies: only that copy's bookmark goes.
            albumlists::MarkBookmark(copies_, false, card);
            if (holder->bookmarked_c_ids.empty()) copies_.erase(copies_.begin() + (holder - copies_.data()));
        }
    } else {
        albumlists::MarkBookmark(copies_, on, card);
    }
    Regroup();
    Rebuild();
    ShowEmptyState();
}

void BookmarkView::WishListAction(bool on, const Card& card) {
    if (_collectionName == kBookMark) return;
    auto same = [&](const Card& c) { return c.cmId == card.cmId; };
    if (_collectionName == kWishList) {
        // A wish is for the card and not for one copy, so cmId decides. Adding a card already
        // listed, or removing one that is not, leaves the list unchanged.
        auto it = std::find_if(copies_.begin(), copies_.end(), same);
        if (on && it == copies_.end()) {
            Card wished = card;
            wished.sameCards.clear();
            wished.wishIt = true;
            copies_.push_back(std::move(wished));
        } else if (!on && it != copies_.end()) {
            copies_.erase(it);
        }
        Regroup();
    } else {
        // Both lists get the mark because items is not regrouped on this path; marking copies_
        // alone would leave the grid with the old state.
        albumlists::MarkWish(copies_, on, card);
        albumlists::MarkWish(items, on, card);
    }
    Rebuild();
    ShowEmptyState();
}

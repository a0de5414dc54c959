// The parts the album's components read, bound by name when their prefabs are built.

#include <string>

#include "cards/AlbumView.h"
#include "cards/BookmarkView.h"
#include "cards/CardViewPanel.h"
#include "cards/CollectionCell.h"
#include "cards/CollectionGroupCell.h"
#include "cards/CollectionGroupView.h"
#include "cards/CollectionStatusViews.h"
#include "cards/CollectionTeamCell.h"
#include "cards/CollectionTeamView.h"
#include "cards/CollectionView.h"
#include "cards/CommonFilterAndSort.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/GridAdapter.h"
#include "ui/LayoutTree.h"

namespace {
// A list screen's search box, grid and empty state.
template <class View>
layout::Reads<View> ListParts(const char* name) {
    // View must have members with exactly these three names, or the instantiation fails to
    // compile. The reads are returned without Done(), so each screen can chain its own parts
    // first.
    layout::Reads<View> r(name);
    r.Part("Search", &View::searchField).Part("Grid", &View::tableView).Part("NoData", &View::noCollectionObject);
    return r;
}

// The parts the group and team cells have in common. A slash steps down to a child, so "Bar/Fill"
// is the Fill object under Bar, and renaming Bar in a prefab would break six of these paths. The
// plain and the VIP backgrounds are both bound, whichever look is on.
template <class Cell>
layout::Reads<Cell> ProgressParts(const char* name) {
    layout::Reads<Cell> r(name);
    r.Part("Icon", &Cell::iconImage)
        .Part("Name", &Cell::collectionNameText)
        .Part("Bar", &Cell::loadingBarObject)
        .Part("Bar/BgLeft", &Cell::progressBarBgLeft)
        .Part("Bar/BgRight", &Cell::progressBarBgRight)
        .Part("Bar/BgLeftVip", &Cell::progressBarBgLeft_vip)
        .Part("Bar/BgRightVip", &Cell::progressBarBgRight_vip)
        .Part("Bar/Fill", &Cell::loadingImage)
        .Part("Percent", &Cell::totalPercentageText)
        .Part("Shine", &Cell::shineObject);
    return r;
}
}  // namespace

// The set is built on the first call and kept in a function-local static, so the returned
// reference stays valid and later calls do no work. The other Parts() methods below follow the
// same pattern.
const layout::DeclaredParts& CollectionCell::Parts() {
    static const auto parts = layout::Reads<CollectionCell>("CollectionCell")
                                  .Part("Icon", &CollectionCell::iconImage)
                                  .Part("Caption", &CollectionCell::collectionNameText)
                                  .Part("Count", &CollectionCell::countBadge)
                                  .Part("Count/Text", &CollectionCell::countText)
                                  .Part("Shine", &CollectionCell::shineObject)
                                  .Done();
    return parts;
}

// Adds the special theme's object and its Width child to the shared progress parts. Both paths
// must exist in the group cell's prefab only, as the team cell does not read them.
const layout::DeclaredParts& CollectionGroupCell::Parts() {
    static const auto parts = ProgressParts<CollectionGroupCell>("CollectionGroupCell")
                                  .Part("SpecialTheme", &CollectionGroupCell::specialThemeObject)
                                  .Part("SpecialTheme/Width", &CollectionGroupCell::specialLoadingTrans)
                                  .Done();
    return parts;
}

// The shared progress parts are all this cell reads, so a change to ProgressParts changes its
// whole set.
const layout::DeclaredParts& CollectionTeamCell::Parts() {
    static const auto parts = ProgressParts<CollectionTeamCell>("CollectionTeamCell").Done();
    return parts;
}

// "Grid" is read twice: ListParts binds it to tableView and this line to tabView. Both members
// come from the same object, so renaming it in the prefab affects both.
const layout::DeclaredParts& CollectionView::Parts() {
    static const auto parts = ListParts<CollectionView>("CollectionView").Part("Grid", &CollectionView::tabView).Done();
    return parts;
}

// Here too "Grid" fills a second member, collectinoScroll, beside the shared tableView.
const layout::DeclaredParts& CollectionGroupView::Parts() {
    static const auto parts = ListParts<CollectionGroupView>("CollectionGroupView")
                                  .Part("Grid", &CollectionGroupView::collectinoScroll)
                                  .Part("SpecialTheme", &CollectionGroupView::speicalTheme)
                                  .Done();
    return parts;
}

// The same paths as CollectionGroupView, but bound to this class's own members, so a path renamed
// in both prefabs has to be changed in both places.
const layout::DeclaredParts& CollectionTeamView::Parts() {
    static const auto parts = ListParts<CollectionTeamView>("CollectionTeamView")
                                  .Part("Grid", &CollectionTeamView::collectinoScroll)
                                  .Part("SpecialTheme", &CollectionTeamView::speicalTheme)
                                  .Done();
    return parts;
}

// Unlike the group and team views, this one reads no SpecialTheme object; its second "Grid" member
// is scrollView.
const layout::DeclaredParts& SubCollectionGroupView::Parts() {
    static const auto parts =
        ListParts<SubCollectionGroupView>("SubCollectionGroupView").Part("Grid", &SubCollectionGroupView::scrollView).Done();
    return parts;
}

// Reads no search box or grid of its own: the list belongs to the CollectionView it holds as a
// part.
const layout::DeclaredParts& AlbumView::Parts() {
    static const auto parts = layout::Reads<AlbumView>("AlbumView")
                                  .Part("CollectionView", &AlbumView::collectionView)
                                  .Part("NoCollectionsText", &AlbumView::noCollectionsText)
                                  .Done();
    return parts;
}

// Uses the same three paths as ListParts but spells them out, because its members are
// searchInputfield and noDataObject rather than the names that helper expects.
const layout::DeclaredParts& CardListView::Parts() {
    static const auto parts = layout::Reads<CardListView>("CardListView")
                                  .Part("Search", &CardListView::searchInputfield)
                                  .Part("Grid", &CardListView::tableView)
                                  .Part("NoData", &CardListView::noDataObject)
                                  .Done();
    return parts;
}

// The card list's three paths plus the text inside the empty state, which this view can reach
// directly.
const layout::DeclaredParts& BookmarkView::Parts() {
    static const auto parts = layout::Reads<BookmarkView>("BookmarkView")
                                  .Part("Search", &BookmarkView::searchInputfield)
                                  .Part("Grid", &BookmarkView::tableView)
                                  .Part("NoData", &BookmarkView::noDataObject)
                                  .Part("NoData/Text", &BookmarkView::noDataText)
                                  .Done();
    return parts;
}

const layout::DeclaredParts& CardViewPanel::Parts() {
    // The lambda is called on the spot, so the loop can add parts while the static is still
    // initialised just once.
    static const auto parts = [] {
        layout::Reads<CardViewPanel> r("CardViewPanel");
        // The position here is the index in allTabs, tabText and tabViews alike: 0 is all, 1 is
        // have, 2 is need. Reordering the names would shift all three arrays together, and code
        // that indexes them would then meet the wrong tab.
        const char* tabs[] = {"AllTab", "HaveTab", "NeedTab"};
        for (size_t i = 0; i < 3; ++i) {
            // For i = 1 the loop binds "TabPanel/HaveTab", "TabPanel/HaveTab/Text" and
            // "TabPanel/HaveTabView". The view is therefore a sibling of its tab, not a child.
            const std::string tab = std::string("TabPanel/") + tabs[i];
            r.Part(tab, &CardViewPanel::allTabs, i).Part(tab + "/Text", &CardViewPanel::tabText, i).Part(tab + "View", &CardViewPanel::tabViews, i);
        }
        // The inner panels are bound to one member per tab instead of an array, so their paths
        // repeat the tab names from above and must change along with them.
        r.Part("TabPanel", &CardViewPanel::tabPanel)
            .Part("TabPanel/Selection", &CardViewPanel::tabSelectionTrans)
            .Part("TabPanel/ThemeSelection", &CardViewPanel::themeSelectionTrans)
            .Part("TabPanel/SpecialTheme", &CardViewPanel::speicalTheme)
            .Part("TabPanel/AllTabView/View", &CardViewPanel::allCardsTableViewPanel)
            .Part("TabPanel/HaveTabView/View", &CardViewPanel::haveCardsTableViewPanel)
            .Part("TabPanel/NeedTabView/View", &CardViewPanel::needCardTableViewPanel)
            .Part("BookmarkPanel", &CardViewPanel::bookmarkPanel)
            .Part("BookmarkPanel/AllCardTableView/Panel", &CardViewPanel::bookmarkTableViewPanel);
        return r.Done();
    }();
    return parts;
}

const layout::DeclaredParts& CommonFilterAndSort::Parts() {
    // The sections, lists and markers below are three arrays indexed in three different ways; each
    // loop has to keep to its own.
    static const auto parts = [] {
        layout::Reads<CommonFilterAndSort> r("CommonFilterAndSort");
        // The index is the section's place in kSectionNames, shared by the entry, its image, its
        // text and its panel.
        for (size_t i = 0; i < kSections; ++i) {
            const std::string entry = std::string("FilterPart/") + kSectionNames[i] + "Entry";
            // The entry object is read twice, once into entries and once into selectorImages, so
            // it has to supply what both members need.
            r.Part(entry, &CommonFilterAndSort::entries, i)
                .Part(entry, &CommonFilterAndSort::selectorImages, i)
                .Part(entry + "/Text", &CommonFilterAndSort::selectorTexts, i)
                .Part(std::string("FilterPart/") + kSectionNames[i] + "Panel", &CommonFilterAndSort::selectionPanels, i);
        }
        // The first value of each row, not the row's position, is the index into lists. Rows can
        // be reordered freely, but each value must stay unique and within the array. The album and
        // collection lists share one panel.
        const std::pair<int, const char*> lists[] = {{Team, "TeamPanel/TeamList"},
                                                     {AlbumRow, "CollectionPanel/AlbumList"},
                                                     {CollectionRow, "CollectionPanel/CollectionList"},
                                                     {SubCollection, "SubCollectionPanel/SubCollectionList"},
                                                     {Position, "PositionPanel/PositionList"},
                                                     {Lock, "LockPanel/LockList"},
                                                     {kSortList, "SortPanel/SortList"}};
        // What gets bound is the Content object under each list: the Lock row gives
        // "FilterPart/LockPanel/LockList/Content" in lists[Lock].
        for (const auto& [type, path] : lists)
            r.Part(std::string("FilterPart/") + path + "/Content", &CommonFilterAndSort::lists, static_cast<size_t>(type));
        // Here the position is the index: 0 team, 1 sub collection, 2 position, 3 lock. These are
        // not the list values used above, so code that reads selectAllMarkers must follow this
        // order. The sort and collection panels bind no such marker.
        const char* selectAll[] = {"TeamPanel", "SubCollectionPanel", "PositionPanel", "LockPanel"};
        for (size_t k = 0; k < 4; ++k)
            r.Part(std::string("FilterPart/") + selectAll[k] + "/SelectAll/Marker", &CommonFilterAndSort::selectAllMarkers, k);
        // Some members are not named after their objects: lockPanel holds the LockEntry object,
        // not LockPanel, and sortPart holds SortPanel. "ApplyButton" fills two members,
        // applyButton and applyButtonObject.
        r.Part("TouchBlocker", &CommonFilterAndSort::touchBlocker)
            .Part("FilterPart", &CommonFilterAndSort::filterPart)
            .Part("FilterPart/SortPanel", &CommonFilterAndSort::sortPart)
            .Part("FilterPart/LockEntry", &CommonFilterAndSort::lockPanel)
            .Part("FilterPart/SubCollectionEntry", &CommonFilterAndSort::subCollectionButton)
            .Part("ApplyButton", &CommonFilterAndSort::applyButton)
            .Part("ApplyButton", &CommonFilterAndSort::applyButtonObject)
            .Part("ResetButton", &CommonFilterAndSort::resetButtonObject)
            .Part("OkButton", &CommonFilterAndSort::okButtonObject);
        return r.Done();
    }();
    return parts;
}

// A plain entry needs only its text and one selected mark.
const layout::DeclaredParts& CommonFilterItem::Parts() {
    static const auto parts = layout::Reads<CommonFilterItem>("CommonFilterItem")
                                  .Part("Text", &CommonFilterItem::itemText)
                                  .Part("Selected", &CommonFilterItem::selectObject)
                                  .Done();
    return parts;
}

// Besides the selected mark, a sort entry reads separate Up and Down objects.
const layout::DeclaredParts& CommonFilterSortItem::Parts() {
    static const auto parts = layout::Reads<CommonFilterSortItem>("CommonFilterSortItem")
                                  .Part("Text", &CommonFilterSortItem::itemText)
                                  .Part("Selected", &CommonFilterSortItem::selectObject)
                                  .Part("Up", &CommonFilterSortItem::upSelectObject)
                                  .Part("Down", &CommonFilterSortItem::downSelectObject)
                                  .Done();
    return parts;
}

// The fill sits under Track here, not under Bar as in the progress cells, so ProgressParts cannot
// serve this class.
const layout::DeclaredParts& CollectionDetails::Parts() {
    static const auto parts = layout::Reads<CollectionDetails>("CollectionDetails")
                                  .Part("AlbumImage", &CollectionDetails::collectionAlbumImage)
                                  .Part("Name", &CollectionDetails::collectionCellName)
                                  .Part("Track/Fill", &CollectionDetails::_fillAmount)
                                  .Part("Percent", &CollectionDetails::collectionPercentage)
                                  .Part("Shine", &CollectionDetails::shineObject)
                                  .Done();
    return parts;
}

// Name, fill and percentage sit one level deeper, under Frame, while Shine stays at the top. The
// member names match those of CollectionDetails, but the paths do not, and no album image is read.
const layout::DeclaredParts& SubCollectionDetails::Parts() {
    static const auto parts = layout::Reads<SubCollectionDetails>("SubCollectionDetails")
                                  .Part("Frame/Name", &SubCollectionDetails::collectionCellName)
                                  .Part("Frame/Track/Fill", &SubCollectionDetails::_fillAmount)
                                  .Part("Frame/Percent", &SubCollectionDetails::collectionPercentage)
                                  .Part("Shine", &SubCollectionDetails::shineObject)
                                  .Done();
    return parts;
}

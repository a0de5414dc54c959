#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/VeltraBase.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "model/cards/Card.h"
#include "model/cards/FilterBody.h"
#include "ui/GridAdapter.h"
#include "ui/LazyList.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class InputField;
class Object;
class RectTransform;
class Text;
class Toggle;
struct Sprite;
}  // namespace engine
class BookmarkView;
class CardViewPanel;
class CommonFilterAndSort;
class RemoteImageBehaviour;
class SceneHandler;
class SmallCardCell;
class ThemeUIHandler;

// A card grid cell: the small card cell on its root and the thumbnail loader in it.
class MyCellViewsHolder : public BaseItemViewsHolder {
public:
    engine::Ref<SmallCardCell> cell;
    engine::Ref<RemoteImageBehaviour> image;
    void CollectViews() override;
};

// Binds one card to a grid cell as every card grid does: the shine while the
// thumbnail loads, the cell's own look, then the thumbnail through the cache.
void BindCardCell(GridAdapter<MyCellViewsHolder>& grid, MyCellViewsHolder& holder, const Card& card,
                  const std::vector<Card>& list);

// What the card grids of a panel read: a view's shown cards.
class CardListView : public engine::Behaviour {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    engine::Ref<engine::Object> noDataObject;
    engine::Ref<GridAdapterBase> tableView;
    std::vector<Card> items;
    engine::Ref<engine::InputField> searchInputfield;
    bool _canRemove = false;
    engine::Ref<CommonFilterAndSort> handler;
    std::string keyword;

    void OnDestroy() override;
    // The grid over items, and the empty state.
    void Rebuild();
    virtual void BookMarkAction(bool isBookMarked, const Card& cardItem);
    virtual void WishListAction(bool isAddedToWishlist, const Card& cardItem);

protected:
    // Follows the detail view's bookmark and wish events from the first fill on:
    // a tab not shown yet has not started, and must not miss them.
    void Listen();
    // The filter panel of the look in force, under parent at y, listened to with OnApplyFilter.
    void CreateFilterPanel(engine::Object* parent, float y, int32_t filterType, bool showLocks);
    virtual void OnApplyFilter(const FilterBody&) {}
    engine::EventSubscription bookmarkSub_, wishSub_;
};

// The ALL and NEED tabs: searched on the device.
class SmallCardView : public CardListView {
public:
    std::vector<Card> allItems;
    bool isSearchOn = false;

    void SetData(const std::vector<Card>& cardList, bool canRemove, bool canShowSort, float positionY,
                 SceneHandler* sceneHandler);
    void OnSearchEnter(const std::string& value);
    void OnTextValueChanged();
    void BookMarkAction(bool isBookMarked, const Card& cardItem) override;
    void WishListAction(bool isAddedToWishlist, const Card& cardItem) override;
};

// A list whose search and filter go to the backend as its query body.
class QueriedCardView : public CardListView {
public:
    FilterBody filterBody;

    void OnSearchWithFilterEnter(const std::string& value);
    void OnTextValueChanged();
    void OnApplyFilter(const FilterBody& body) override;
    void DelayedSearch();

protected:
    // Asks for the list again with filterBody.
    virtual void Query() = 0;
};

// The HAVE tab. One query counts; a reply to an older search or filter is dropped.
class SmallHaveCardView : public QueriedCardView {
public:
    static constexpr float kFilterY = -1690.0f;
    std::string _collectionId, _groupId, _teamId;
    engine::Ref<SceneHandler> _sceneHandler;

    void SetData(const std::vector<Card>& cardList, bool canRemove, const std::string& collectionId,
                 const std::string& groupId, const std::string& teamId, SceneHandler* sceneHandler);
    int QueriesSent() const { return serial_; }

protected:
    void Query() override;

private:
    int serial_ = 0;
};

// The card grid of the panel's tabs; tableType 0 ALL, 1 HAVE, 2 NEED.
class GridExample : public GridAdapter<MyCellViewsHolder> {
public:
    engine::Ref<CardViewPanel> adataObject;
    engine::Ref<CardListView> listView;
    LazyList<Card> Data;
    int tableType = 0;
    bool isSearchOn = false;

    void Refresh(bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override;
    void OnEnable() override;

protected:
    void UpdateCellViewsHolder(MyCellViewsHolder& holder) override;
};

// The cards of one team in ALL, HAVE and NEED tabs, or one list of the
// user's cards (bookmarks, wishes, all cards) in the bookmark view.
class CardViewPanel : public VeltraBase {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kPrefab = "Prefabs/Album/CardsViewPanel";
    static constexpr float kTabY = -1680.0f;
    // The bookmark and all-cards lists' filter panel rests wholly below the window's foot.
    static constexpr float kListY = -1840.0f;
    static constexpr float kMarkerSeconds = 0.2f;

    std::array<engine::Ref<engine::Toggle>, 3> allTabs;
    std::array<engine::Ref<engine::Text>, 3> tabText;
    std::array<engine::Ref<engine::Object>, 3> tabViews;
    engine::Ref<engine::RectTransform> tabSelectionTrans;
    engine::Ref<engine::RectTransform> themeSelectionTrans;
    engine::Ref<engine::Object> tabPanel;
    engine::Ref<engine::Object> bookmarkPanel;
    engine::Ref<engine::Object> speicalTheme;
    engine::Ref<ThemeUIHandler> themeUiHandler;
    std::shared_ptr<const engine::Sprite> vipThemeHighltSprite;
    engine::Ref<SmallCardView> allCardsTableViewPanel;
    engine::Ref<SmallCardView> needCardTableViewPanel;
    engine::Ref<SmallHaveCardView> haveCardsTableViewPanel;
    engine::Ref<BookmarkView> bookmarkTableViewPanel;

    engine::Ref<SceneHandler> _sceneHandler;
    std::string _collectionName, groupName, _collectionId, _groupId, _teamId;
    int themeType = 1;
    std::vector<Card> allCardsListNew, needCardsListNew, haveCardsListNew, bookMarkList;

    // With a catalogue list: the team's tabs; without: the list of userCardList.
    void SetData(const std::optional<std::vector<Card>>& allCardsList, const std::vector<Card>& userCardList,
                 bool canShowSort, SceneHandler* sceneHandler, const std::string& collectionId,
                 const std::string& groupId, const std::string& teamId, const std::string& collectionName);
    void SelectTab(int type);
    void buttonVIPUpdate();
    int CurrentTab() const { return currentTab_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildTabs(std::vector<Card> catalogue, std::vector<Card> userCards, const std::vector<Card>& wishList);
    int currentTab_ = -1;
};

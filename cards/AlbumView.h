#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/VeltraBase.h"
#include "cards/AlbumLists.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Texture.h"
#include "model/cards/CollectionRecords.h"
#include "model/cards/FilterBody.h"
#include "ui/GridAdapter.h"
#include "ui/LazyList.h"
#include "ui/TableViewCell.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Image;
class InputField;
class Object;
class RectTransform;
class Text;
struct Sprite;
}  // namespace engine
class RemoteImageBehaviour;
class SceneHandler;
class TopPanel;

// The views of a browser grid cell: its loading label and image loader.
class CollectionViewsHolder : public BaseItemViewsHolder {
public:
    engine::Ref<engine::Object> views;
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<RemoteImageBehaviour> image;
    void CollectViews() override;
};

// One level of the browser: its full list, the search result over it and the
// empty state. The grid reads Shown().
template <class T>
class CollectionListView : public engine::Behaviour {
public:
    engine::Ref<GridAdapterBase> tableView;
    std::vector<T> items;
    std::optional<std::vector<T>> searchedItems;
    engine::Ref<engine::Object> noCollectionObject;
    engine::Ref<engine::InputField> searchField;
    engine::Ref<SceneHandler> _sceneHandler;

    const std::vector<T>& Shown() const { return searchedItems ? *searchedItems : items; }
    bool IsSearch() const { return searchedItems.has_value(); }
    // Rebuilds the grid over what is shown.
    virtual void Rebuild();
    void OnSearchEnter(const std::string& value);

protected:
    virtual bool CanSearch() const { return true; }
    virtual std::string NameOf(const T& item) const = 0;
    void DropSearch();
};

// Shared by the group and team cells: the fill bar and the percentage that
// alternates with owned-of-total on the root object's toggle.
class CollectionProgressCell : public TableViewCell {
public:
    engine::Ref<engine::Object> shineObject;
    engine::Ref<engine::Text> totalPercentageText;
    engine::Ref<engine::Image> iconImage;
    std::vector<engine::Ref<engine::Image>> frameImages;
    engine::Ref<engine::Object> progressBarBgLeft, progressBarBgRight, progressBarBgLeft_vip, progressBarBgRight_vip;
    engine::Ref<engine::Image> loadingImage;
    engine::Ref<engine::Object> loadingBarObject;
    engine::Ref<engine::Text> collectionNameText;
    std::shared_ptr<const engine::Sprite> vipSprite, regSprite;
    int32_t index = 0;
    engine::Ref<SceneHandler> _sceneHandler;

    void Toggel(bool value);
    const albumlists::Progress& Progress() const { return progress_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void ShowProgress(int32_t owned, int32_t total);
    albumlists::Progress progress_;
    bool hasRecord_ = false;
    engine::EventSubscription toggleSub_;
};

class CollectionGroupView;
class CollectionTeamView;

class CollectionGroupCell : public CollectionProgressCell {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    CollectionGroup Item;
    engine::Ref<engine::RectTransform> specialLoadingTrans;
    engine::Ref<engine::Object> specialThemeObject;
    bool isVIPEnabled = false;
    static constexpr float kSpecialBarWidth = 430, kSpecialBarHeight = 34;

    void Load(const CollectionGroup& item, int32_t index, SceneHandler* handler);
    void TapAction();
    void OnDestroy() override;
};

class CollectionTeamCell : public CollectionProgressCell {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    CollectionTeam Item;
    void Load(const CollectionTeam& item, int32_t index, SceneHandler* handler);
    void TapAction();
};

class CollectionCell : public TableViewCell {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    engine::Ref<engine::Object> shineObject;
    std::vector<engine::Ref<engine::Image>> frameImages;
    engine::Ref<engine::Image> iconImage;
    std::shared_ptr<const engine::Sprite> regFrameSprite, vipFrameSprite;
    engine::Ref<engine::Text> collectionNameText;
    int32_t index = 0;
    Collection item;
    std::string collectionName, imageURL, id;
    engine::Ref<SceneHandler> _sceneHandler;
    FilterBody filterBody;

    void Load(const Collection& item, int32_t index, SceneHandler* handler);
    void TapAction();
    void Start() override;
};

// A browser grid over one list view; T is the record, Cell the cell component.
template <class T, class Cell>
class CollectionGrid : public GridAdapter<CollectionViewsHolder> {
public:
    engine::Ref<CollectionListView<T>> adataObject;
    LazyList<T> Data;
    int tableType = 0;
    bool isSearch = false;
    std::shared_ptr<const engine::Texture> themePlaceHolder;

    void Refresh(bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override;
    void OnEnable() override;

protected:
    void UpdateCellViewsHolder(CollectionViewsHolder& holder) override;
};

class CollectionView : public CollectionListView<Collection> {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    std::vector<Collection> allItems;
    engine::Ref<engine::Object> tabView;
    engine::Ref<TopPanel> topPanel;
    bool viewLoaded = false;
    static constexpr double kShowDelay = 0.3;

    void SetData(const std::vector<Collection>& collectionList, SceneHandler* sceneHandler);
    void OnEnable() override;
    void OnDisable() override;

protected:
    bool CanSearch() const override { return viewLoaded; }
    std::string NameOf(const Collection& c) const override { return c.nm; }
};

// The group and team levels: their grids and the 5-second toggle.
template <class T>
class ToggledListView : public CollectionListView<T> {
public:
    static constexpr float kToggleSeconds = 5.0f;
    engine::Ref<engine::Object> collectinoScroll;
    engine::Ref<engine::Object> speicalTheme;
    float toggletime = kToggleSeconds;
    bool togglevalue = false;

    void Start() override;
    void Update() override;

protected:
    // The level's list from its reply: the grid shows it and the tap's spinner stops.
    void Fill(std::vector<T> list, SceneHandler* handler, const char* activity);
};

class CollectionGroupView : public ToggledListView<CollectionGroup> {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kPrefab = "Prefabs/Album/CollectionGroupTableView";
    void SetData(const std::vector<CollectionGroup>& collectionGroupList, SceneHandler* handler);

protected:
    std::string NameOf(const CollectionGroup& g) const override { return g.nm; }
};

class CollectionTeamView : public ToggledListView<CollectionTeam> {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kPrefab = "Prefabs/Album/CollectionTeamTableView";
    void SetData(std::vector<CollectionTeam> collectionTeamList, SceneHandler* handler);

protected:
    std::string NameOf(const CollectionTeam& t) const override { return t.tmNm; }
};

class GridCollection : public CollectionGrid<Collection, CollectionCell> {};
class GridCollectionGroup : public CollectionGrid<CollectionGroup, CollectionGroupCell> {};
class GridCollectionTeam : public CollectionGrid<CollectionTeam, CollectionTeamCell> {};

// The album scene's main screen: the collection grid, with the bookmark, wish
// and all-cards lists ahead of the backend's collections.
class AlbumView : public VeltraBase {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kPrefab = "Prefabs/Views/AlbumPanel";
    static constexpr const char* kCardsPanel = "Prefabs/Album/CardsViewPanel";
    engine::Ref<engine::Object> collectionView;
    engine::Ref<engine::Object> noCollectionsText;
    std::vector<Collection> collections;

    void Awake() override;
    void Start() override;
    void OnAddSubView() override;
    void OnRemoveLastSubView() override;
};

// The browser's sub-screens are pushed as the screen stack does, hiding the one below.
engine::Object* OpenAlbumSubScreen(const std::string& path);

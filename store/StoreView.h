#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/VeltraBase.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "model/home/HomeRecords.h"
#include "model/store/PackKinds.h"
#include "model/store/StoreRecords.h"
#include "app/root/DataHandler.h"
#include "ui/GridAdapter.h"
#include "ui/ISelectCell.h"
#include "ui/LazyList.h"
#include "ui/TableViewCell.h"

namespace engine {
class Button;
class Object;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine
class SceneHandler;
class TabBarAnimationHandler;
class StorePackItem;

// The catalogue's pure rules, apart from the screen that shows them.
namespace StoreCatalogue {
// By ord, ascending, keeping the reply's order among equals.
void OrderBrands(std::vector<BrandDetail>& brands);
std::vector<BrandDetail> WithIds(const std::vector<BrandDetail>& brands, const std::vector<std::string>& ids);
// The longer of the VIP-pack and VIP-box brands; the VIP-pack brands on a tie.
std::vector<BrandDetail> VipBrands(const BrandData& data);
// Moves the entry with that id to the front and marks it; false when none has it.
template <class T>
bool Highlight(std::vector<T>& items, const std::string& id) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]._id == id) {
            T item = items[i];
            item.isHighlight = true;
            items.erase(items.begin() + static_cast<long>(i));
            items.insert(items.begin(), item);
            return true;
        }
    return false;
}
}  // namespace StoreCatalogue

// A brand list of the packs, boxes or VIP tab.
class StoreBrandScrollView : public engine::Behaviour {
public:
    std::vector<BrandDetail> items;
    std::string drivenFrom;
    engine::Ref<SceneHandler> sceneHandler;
    StoreItemType type = StoreItemType::Packs;
    engine::Ref<engine::Object> xpPanel, specialTheme;
    engine::Ref<GridAdapterBase> grid;
    void SetData(std::vector<BrandDetail> brands, std::string from, SceneHandler* handler, StoreItemType kind,
                 engine::Object* xp, engine::Object* theme);
};

// The coins tab's bundles.
class StoreCoinsScrollView : public engine::Behaviour, public ISelectCell {
public:
    std::vector<CoinsBundle> items;
    std::string drivenFrom;
    engine::Ref<SceneHandler> sceneHandler;
    engine::Ref<engine::Object> xpPanel;
    engine::Ref<GridAdapterBase> grid;
    void SetData(std::vector<CoinsBundle> bundles, std::string from, SceneHandler* handler, engine::Object* xp);
    // A cell's finished purchase starts the top bar's coin animation.
    void OnSelectCell(TableViewCell* cell, const Card* card, bool selected) override;
    bool CanSelectCell(TableViewCell*) override { return true; }
};

// One brand row; a tap opens the brand's packs, boxes or VIP items.
class BrandItem : public TableViewCell {
public:
    static constexpr const char* kPrefab = "Prefabs/Store/BrandItem";
    static constexpr const char* kPacksPanel = "Prefabs/Store/PacksScrollPanel";
    static constexpr const char* kBoxesPanel = "Prefabs/Store/BoxesScrollPanel";
    static constexpr const char* kVipPanel = "Prefabs/Store/VIPScrollPanel";
    engine::Ref<engine::Text> brandName;
    engine::Ref<engine::Object> newItem, highlight, shineObject;
    BrandDetail detail;
    StoreItemType storeType = StoreItemType::Packs;
    std::string drivenFrom;
    engine::Ref<SceneHandler> sceneHandler;
    engine::Ref<engine::Object> xpPanel, specialTheme;
    std::string highlightedId;
    void SetData(const BrandDetail& brand, const std::string& from, SceneHandler* handler, StoreItemType kind,
                 engine::Object* xp, engine::Object* theme);
    void TapAction();
    // The top bar's right button in the special look: the themed inventory icon with the pack count.
    void SetThemeInventoryIcon();
    void OnDestroy() override;

private:
    void OpenBoxes();
    void OpenVip();
};

class BrandViewsHolder : public BaseItemViewsHolder {
public:
    engine::Ref<BrandItem> cell;
    void CollectViews() override;
};
class GridStoreBrand : public GridAdapter<BrandViewsHolder> {
public:
    engine::Ref<StoreBrandScrollView> holder;
    LazyList<BrandDetail> Data;
    void Refresh(bool endStationary = false, bool keepVelocity = false) override;
    void OnEnable() override;
protected:
    void UpdateCellViewsHolder(BrandViewsHolder& h) override;
};

class StoreCoinsItem;
class CoinsViewsHolder : public BaseItemViewsHolder {
public:
    engine::Ref<StoreCoinsItem> cell;
    engine::Ref<engine::Object> icon;  // "Views/Icon"
    void CollectViews() override;
};
class GridStoreCoins : public GridAdapter<CoinsViewsHolder> {
public:
    engine::Ref<StoreCoinsScrollView> holder;
    LazyList<CoinsBundle> Data;
    void Refresh(bool endStationary = false, bool keepVelocity = false) override;
    void OnEnable() override;
protected:
    void UpdateCellViewsHolder(CoinsViewsHolder& h) override;
};

// The store scene's main screen: packs, boxes, coins and VIP tabs over the catalogue.
class StoreView : public VeltraBase, public ISelectCell {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/StorePanel";
    // The four tab toggles, one of them on; their tab bar calls SelectTab through `tabAction`.
    std::vector<engine::Ref<engine::Toggle>> allTabs;
    engine::Ref<TabBarAnimationHandler> tabBarAnimationHandler;
    engine::Ref<engine::RectTransform> tabSelectionTrans;
    engine::Ref<engine::Text> totalCoinsText, wipText;
    engine::Ref<StoreBrandScrollView> packsTableView, boxesTableView, vipTableView;
    engine::Ref<StoreCoinsScrollView> coinsTableView;
    engine::Ref<engine::Object> xpPanel, freeCoins, tapJoyPanel, specialTheme;
    // The packs tab's stand-in pack while the tour runs with no tour view up.
    engine::Ref<StorePackItem> onboaringDummyPackObject;
    std::optional<PackDetail> onboaringDummyPack;
    std::string drivenFrom;
    std::vector<BrandDetail> packsList, boxesList, vipList;
    std::optional<std::vector<CoinsBundle>> coinsBundleList;
    int currentTab = 0;
    std::optional<Others> deepLinkData;
    bool brandLoaded = false, coinsLoaded = false;
    bool storeShown = false;  // ShowStore ran

    void Start() override;
    void OnDestroy() override;
    // Called with a tab whose toggle is on; for one that is off it only redraws.
    void SelectTab(int tab);
    // Opens a tab from code: switches its toggle on, which selects it through the tab bar.
    void OpenTab(int tab);
    void FreeCoinButtonAction();
    void OpenBrand();
    void RefreshTableView();
    void UpdateScore(ScoreType kind, int32_t value, bool flag);
    void OnAddSubView() override;
    void OnRemoveLastSubView() override;
    // The first-run tour's view over the store, at the record's step.
    engine::Routine ShowOnboardingView();

    void OnSelectCell(TableViewCell* cell, const Card* card, bool selected) override;
    bool CanSelectCell(TableViewCell*) override { return true; }

private:
    void StartTour();
    // The first pack of the first pack brand, for the tour's packs tab.
    void LoadTourPack();
    void OnTourPack(int32_t status, const std::optional<PackDetail>& pack);
    // Shown only while wanted and filled: an empty cell is never put up.
    void ShowDummyPack(bool wanted);
    bool TourWithoutView() const;
    bool dummyPackWanted_ = false;
    void OnBrands(bool ok, int32_t status, const BrandData& data);
    void OnCoins(bool ok, int32_t status, const std::vector<CoinsBundle>& bundles);
    void DataLoaded(bool expired);
    void ShowStore();
    void ActivateTab(int tab);
    // The tab's toggle; none when the screen has no toggles.
    engine::Toggle* TabToggle(int tab) const;
    // Puts the underline under a tab; over 0.2 s when animated.
    void MoveTabSelection(int tab, bool animated);
    // The scene data's "loadTab"; none when it holds none.
    std::optional<int> LoadTab() const;
    // The balance on the header in the coin format.
    void ShowBalance(int64_t coins);
    // The screen's second child and the coins table's parent, hidden under sub-screens.
    void ShowMenu(bool shown);
    StoreBrandScrollView* BrandTable(int tab) const;
    engine::ScopedSubscription scoreSubscription_;
};

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/screens/VeltraBase.h"
#include "app/util/SpinnerHold.h"
#include "engine/Handle.h"
#include "model/store/StoreRecords.h"
#include "ui/GridAdapter.h"
#include "ui/LazyList.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Object;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine
class InventoryPackItemPW;
class RemoteImageBehaviour;
class SceneHandler;
class StorePackItemPW;

// The battle-pack store panel: a tab of packs to buy or claim and a tab of the
// packs the user holds. A purchase, a claim or a held pack starts a battle.
class PackwarStoreView : public VeltraBase {
public:
    static constexpr int kTabCount = 2;
    static const layout::DeclaredParts& Parts();

    std::array<engine::Ref<engine::Object>, kTabCount> tabViews;
    std::array<engine::Ref<engine::Toggle>, kTabCount> tabs;
    int currentTab = 0;
    engine::Ref<engine::RectTransform> glowTrans;
    int badgeCount = 0;
    engine::Ref<engine::Object> badge;
    engine::Ref<engine::Text> badgeText;
    engine::Ref<engine::Object> previousSelectedTabView;
    engine::Ref<engine::Object> battle;  // the landing to return to
    engine::Ref<SceneHandler> _sceneHandler;

    void SetData(engine::Object* landing);
    void OnBuyTapAction();
    void OnTabAction(int tab);
    void SelectTab(int index);
    void SwitchTab(int index);
    void SetBadge(int count);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

class PWStoreViewsHolder : public BaseItemViewsHolder {
public:
    engine::Ref<StorePackItemPW> cell;
    engine::Ref<RemoteImageBehaviour> frame, icon;
    void CollectViews() override;
};

// The store tab's grid of battle packs, listed once when it starts.
class PackWarStore : public GridAdapter<PWStoreViewsHolder> {
public:
    static constexpr float kListDelay = 1.0f;
    std::string _drivenFrom = "PackBattle";
    std::vector<PackDetail> models;
    LazyList<PackDetail> items;
    int64_t serverTimeStamp = 0;
    bool listed = false;  // the listing answered

    SpinnerHold listHold_;  // from the start until the listing answers
    void getLeaders();
    void Refresh(bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override;
    void Start() override;

protected:
    void UpdateCellViewsHolder(PWStoreViewsHolder& holder) override;
};

class PWInventoryViewsHolder : public BaseItemViewsHolder {
public:
    engine::Ref<InventoryPackItemPW> cell;
    engine::Ref<RemoteImageBehaviour> frame;
    void CollectViews() override;
};

// The inventory tab's grid of the packs the user holds, listed afresh each
// time the tab opens.
class PackWarInventory : public GridAdapter<PWInventoryViewsHolder> {
public:
    static constexpr float kListDelay = 1.0f;
    engine::Ref<PackwarStoreView> owner;
    engine::Ref<engine::Object> noData;
    std::vector<PackDetail> models;
    LazyList<PackDetail> items;
    int listings = 0;  // answered listings, for the panel and its tests

    SpinnerHold listHold_;  // from each opening until its listing answers
    void getInventoryPacks();
    void Refresh(bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void UpdateCellViewsHolder(PWInventoryViewsHolder& holder) override;

private:
    int serial_ = 0;
};

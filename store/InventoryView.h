#pragma once

#include "app/screens/VeltraBase.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "model/hunt/HuntRecords.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Object;
class Text;
}  // namespace engine
class InventoryCoverItem;
class InventoryPackTableView;

// The inventory scene's main screen: the packs waiting to be opened and the
// user's card-hunt covers, with ways to buy more of each.
class InventoryView : public VeltraBase {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kPrefab = "Prefabs/Views/InventoryPanel";
    static constexpr float kPackPanelDelay = 0.7f;
    static InventoryView* instance;

    engine::Ref<engine::Object> inventoryPackPanel, inventoryCoverPanel, packContent, mainPanel;
    engine::Ref<InventoryPackTableView> packTable;
    engine::Ref<engine::Behaviour> packMask;
    engine::Ref<InventoryCoverItem> coverItem;  // on the covers panel
    CoversDetails covers;

    void BackToMainScreen();
    void ButtonAction(int viewType);
    void OnBuyNowAction();
    void OnBuyCoversAction();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadCovers();
    engine::ScopedSubscription transitionSub_;
};

#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class GridLayoutGroup;
class Object;
class RectTransform;
class Text;
}  // namespace engine

// The pop-up after packs were bought or opened: open them now, send them to the
// inventory, or add the cards straight to the collection.
class PurchaseSuccessPopUp : public engine::Behaviour {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kPrefab = "Prefabs/Store/StorePurchasePopUp";
    // Closed: the back key shut it without a choice; the caller keeps its packs as they are.
    enum Option { Closed = -1, OpenNow = 0, SendToInventory = 1, AddToCollection = 2 };

    engine::Ref<engine::Text> openNowText, sendToInventoryText, sendToCollectionText, openText, titleText;
    engine::Ref<engine::Object> OpenObject, sendToInventoryObject, sendToCollection;
    engine::Ref<engine::GridLayoutGroup> layoutGroup;
    std::vector<engine::Ref<engine::RectTransform>> buttons;
    engine::Ref<engine::Behaviour> themeUiHandler;
    std::function<void(int, int)> buttonAction;  // (option, quantity)
    int itemQuantity = 0;
    // The packs are battle packs: "open now" goes to the battle instead.
    bool isBattlePack = false;
    engine::Vector2 themeSize{900, 177};

    void SetData(int numberOfButtons, std::function<void(int, int)> action, int quantity);
    void OpenNowAction();
    void SendToInventoryAction();
    void AddToCollectionAction();
    void CloseAction();
    // Whether a button already acted (the pop-up goes at the end of the frame).
    bool HasActed() const { return acted_; }

private:
    void Act(int option, const char* analyticsAction);
    engine::Routine SpecialLayout();
    bool acted_ = false;
};

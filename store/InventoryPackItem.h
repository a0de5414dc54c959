#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "model/store/StoreRecords.h"
#include "ui/TableViewCell.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine
class InventoryPackTableView;
class SceneHandler;

// One unopened pack of the inventory; a tap opens it.
class InventoryPackItem : public TableViewCell {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    engine::Ref<engine::Text> packName, description;
    engine::Ref<engine::Object> shineObject, normalFrameObject, vipFrameObject;
    engine::Ref<engine::Image> packImage;
    int Index = 0;
    PackDetail Item;
    bool isVIPEnabled = false;
    std::vector<std::string> pack_ids;
    engine::Ref<SceneHandler> sceneHandler;
    engine::Ref<InventoryPackTableView> list;

    void Load(const PackDetail& pack, int index, SceneHandler* handler);
    void TapAction();
    // An open request is on its way for this row's pack, or it was opened and is leaving the list.
    bool IsOpening() const { return opening_; }

    void Awake() override;

private:
    void OnOpened(const std::vector<Card>& cards);
    bool opening_ = false;
};

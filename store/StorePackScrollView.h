#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/store/PackKinds.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/store/StoreRecords.h"
#include "ui/ISelectCell.h"

namespace engine {
class Object;
class RectTransform;
class Text;
}  // namespace engine
class GridStorePack;
class SceneHandler;

// The pack list of the pack offer pop-up (chase-card packs, or the card-hunt
// covers store): the packs, where the user came from, and the rectangles whose
// sizes the root object fits to the number of packs. Its grid draws `items`.
class StorePackScrollView : public engine::Behaviour, public ISelectCell {
public:
    static constexpr const char* kPopUpPrefab = "Prefabs/Views/StorePopUPPanel";
    static constexpr const char* kPopUpName = "StorePopUPPanel(Clone)";

    engine::Ref<engine::RectTransform> m_Mask;
    engine::Ref<engine::RectTransform> m_Pattern;
    engine::Ref<engine::RectTransform> m_Frame;
    engine::Ref<engine::RectTransform> m_Scroll;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> wipText;  // the no-data text
    engine::Ref<GridStorePack> gridStorePack;

    std::vector<PackDetail> items;
    std::string drivenFrom;
    engine::Ref<SceneHandler> sceneHandler;
    engine::Ref<engine::Object> xpPanel;
    EPackType packType = EPackType::Regular;
    std::function<void()> m_callback;  // runs once the pop-up has closed
    engine::Ref<engine::Object> speiclaTheme;

    void SetData(std::vector<PackDetail> packs, std::string _drivenFrom, SceneHandler* handler,
                 engine::Object* _xpPanel, EPackType type, std::function<void()> callback,
                 engine::Object* specialTheme);
    // The close button and the device back key.
    void OnCloseButtonAction();

    // A cell's finished purchase starts the top bar's coin animation in the store.
    void OnSelectCell(TableViewCell* cell, const Card* card, bool selected) override;
    bool CanSelectCell(TableViewCell*) override { return true; }

    // The look the brand set goes back to regular with its list.
    void OnDestroy() override;

    // Two localized lines: the kind, then that it is not available.
    static std::string NoDataText(EPackType type);

private:
    bool closed_ = false;
};

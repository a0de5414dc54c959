#pragma once

#include <string>
#include <vector>

#include "app/screens/VeltraBase.h"
#include "engine/Handle.h"
#include "model/cards/CollectionRecords.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Object;
}  // namespace engine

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

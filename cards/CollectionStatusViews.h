#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cards/CollectionListView.h"
#include "cards/CollectionViewsHolder.h"
#include "model/cards/CollectionRecords.h"
#include "ui/GridAdapter.h"
#include "ui/LazyList.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine
class RemoteImageBehaviour;
class SubCollectionGroupView;

// A collection's progress row of the profile: picture, name, bar and percentage.
class CollectionDetails : public engine::Behaviour {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kRowPrefab = "Prefabs/Views/CollectionStatusRow";
    Collection collectionsData;
    engine::Ref<engine::Image> collectionAlbumImage;
    engine::Ref<engine::Text> collectionCellName;
    engine::Ref<engine::Text> collectionPercentage;
    engine::Ref<engine::Image> _fillAmount;
    engine::Ref<engine::Object> shineObject;
    int32_t percent = 0;

    void SetCollectionCellData(const Collection& collectionsData);
    void OnClickSeeDetailsButton();
};

// A group's row in the status sub-screen.
class SubCollectionDetails : public engine::Behaviour {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    engine::Ref<engine::Text> collectionCellName;
    engine::Ref<engine::Text> collectionPercentage;
    engine::Ref<engine::Image> _fillAmount;
    engine::Ref<engine::Object> shineObject;
    int32_t percent = 0;

    void SetSubCollectionCellData(const CollectionGroup& collectionsData);
};

class MySubColectionGroupViewsHolder : public BaseItemViewsHolder {
public:
    engine::Ref<SubCollectionDetails> details;
    engine::Ref<RemoteImageBehaviour> image;
    void CollectViews() override;
};

class GridSubCollection_Mystatus : public GridAdapter<MySubColectionGroupViewsHolder> {
public:
    engine::Ref<SubCollectionGroupView> adataObject;
    LazyList<CollectionGroup> Data;
    int tableType = 0;
    bool isSearch = false;

    void Refresh(bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override;
    void OnEnable() override;

protected:
    void UpdateCellViewsHolder(MySubColectionGroupViewsHolder& holder) override;
};

// The groups of one collection by name, with a name search.
class SubCollectionGroupView : public CollectionListView<CollectionGroup> {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kPrefab = "Prefabs/Views/SubCollectionScreen_Mystatus";
    engine::Ref<engine::Object> scrollView;

    void Awake() override;
    void OnDisable() override;
    void SetData(const std::vector<CollectionGroup>& collectionGroupList);

protected:
    std::string NameOf(const CollectionGroup& g) const override { return g.nm; }
};

// The row's share as the status views show it: fill 0 to 1 (0 for a total of
// 0), and a whole percentage that is never 0 while something is owned.
struct StatusShare {
    float fill = 0;
    int32_t percent = 0;
};
StatusShare StatusShareOf(int32_t owned, int32_t total);

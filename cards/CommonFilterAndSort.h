#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/VeltraBase.h"
#include "app/util/SpinnerHold.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/cards/CollectionRecords.h"
#include "model/cards/FilterBody.h"
#include "model/cards/TeamDetailsModel.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Button;
class Image;
class Object;
class Text;
struct Prefab;
struct Sprite;
}  // namespace engine
class CommonFilterAndSort;

enum class FilterType : int32_t { All = 0, Collection = 1, Contest = 2, Trade = 3, TradeNeedCard = 4 };
enum class CommonSortStatus : int32_t { Ascending = 0, Descending = 1, None = 2 };

// A row of the team, album, collection, sub-collection, position or lock list.
// It is bound to its record's id, so two records of one name are told apart.
class CommonFilterItem : public engine::Behaviour {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    engine::Ref<engine::Text> itemText;
    engine::Ref<engine::Object> selectObject;
    bool isSelected = false;
    bool isMultiSelectEnabled = false;
    engine::Color selectColor;
    engine::Color unselectColor;
    engine::Ref<CommonFilterAndSort> filterParent;
    int32_t itemType = 0;
    std::string itemId;  // the team, album, collection or group id; the label for positions and locks

    void SetData(const std::string& title, int32_t type, CommonFilterAndSort* parent, const std::string& id = "");
    void SetView();
    void TapAction();
    void SelectItem();
    void UnSelectItem();
};

// A sort row: a tap steps it Ascending -> Descending -> None -> Ascending.
class CommonFilterSortItem : public engine::Behaviour {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    engine::Ref<engine::Text> itemText;
    engine::Ref<engine::Object> selectObject;
    engine::Ref<engine::Object> upSelectObject;
    engine::Ref<engine::Object> downSelectObject;
    CommonSortStatus status = CommonSortStatus::None;
    engine::Ref<CommonFilterAndSort> filterParent;
    int32_t index = 0;  // 1 to 4

    void SetData(const std::string& title, int32_t index, CommonFilterAndSort* parent);
    void SetView();
    void TapAction();
    void UnSelectItem();
};

// The one filter-and-sort panel of the card lists. The owner creates it,
// subscribes to filterApply and calls SetType once; the panel loads what its
// sections need and, on apply, hands over the query body and slides away.
class CommonFilterAndSort : public VeltraBase {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kPrefab = "Prefabs/Filters/CommonFiltersPanel";
    static constexpr const char* kSpecialPrefab = "Prefabs/Filters/SpecialCommonFiltersPanel";
    static constexpr float kRise = 1287.0f;
    static constexpr float kSlideSeconds = 0.3f;

    // Item types, and the lists in `lists`.
    enum Item : int32_t { Team = 0, AlbumRow = 1, CollectionRow = 2, SubCollection = 3, Position = 4, Lock = 5 };
    static constexpr int kSortList = 6;
    // Selector index -> section: team, collection, sub-collection, position, sort, lock.
    static constexpr int kSections = 6;
    // Each section's name (its "<Name>Entry" button and "<Name>Panel") and its selector's text key.
    static constexpr const char* kSectionNames[kSections] = {"Team", "Collection", "SubCollection",
                                                             "Position", "Sort", "Lock"};
    static constexpr const char* kSelectorKeys[kSections] = {"FilterTeam", "FilterCollection", "FilterSubCollection",
                                                             "FilterPosition", "FilterSort", "FilterLock"};

    std::function<void(const FilterBody&)> filterApply;
    bool canShow = true;
    float positionY = 0;
    bool isShowing = false;
    std::vector<TeamDetailsModel> teams;
    std::vector<Album> albums;
    std::vector<Collection> collections;
    std::vector<CollectionGroup> collectionGroups;
    std::vector<std::string> positions;
    std::vector<std::string> lockType;
    std::vector<std::string> sorts;
    std::string selectedAlbumId;
    std::string selectedCollectionId;
    std::string prevSelectedCollectionId;
    int32_t level = 0;
    int32_t sortBy = 0;
    int32_t sortOrder = 1;
    CommonSortStatus sortStatus = CommonSortStatus::None;
    FilterType filterType = FilterType::All;
    int32_t defaultSortBy = 0;
    int32_t defaultSortOrder = 1;

    // Bound by the prefab: each list and the row template its rows are made from.
    std::array<engine::Ref<engine::Object>, 7> lists;
    std::array<std::shared_ptr<const engine::Prefab>, 7> rowTemplates;
    std::array<engine::Ref<engine::Image>, kSections> selectorImages;
    std::array<engine::Ref<engine::Text>, kSections> selectorTexts;
    std::array<engine::Ref<engine::Object>, kSections> selectionPanels;
    std::array<engine::Ref<engine::Object>, kSections> entries;
    // Select-all markers of the team, sub-collection, position and lock lists.
    std::array<engine::Ref<engine::Object>, 4> selectAllMarkers;
    engine::Ref<engine::Object> filterPart;
    engine::Ref<engine::Object> sortPart;
    engine::Ref<engine::Object> lockPanel;
    engine::Ref<engine::Object> applyButtonObject;
    engine::Ref<engine::Object> resetButtonObject;
    engine::Ref<engine::Object> okButtonObject;
    engine::Ref<engine::Button> applyButton;
    engine::Ref<engine::Button> subCollectionButton;
    engine::Ref<engine::Object> touchBlocker;
    engine::Color selectionColor;
    engine::Color normalColor;
    std::shared_ptr<const engine::Sprite> selectedSprite;
    std::shared_ptr<const engine::Sprite> normalSprite;

    void SetType(FilterType type, float yPos, bool canShowFilter, int32_t defaultSortBy, int32_t defaultSortOrder,
                 const std::vector<TeamDetailsModel>& _contestTeams);
    void MoveFilter();
    void MoveDown();
    void SelectFilter(int32_t index);
    void SelectAll(int32_t type);
    void ItemTapped(int32_t type, const std::string& selectedId, bool isSelected);
    void ItemTapped(int32_t sortBy, CommonSortStatus status);
    void SortOkButton();
    void ApplyFilter();
    void ResetFilter();
    // The body apply would hand over now.
    FilterBody BuildBody(std::vector<std::string>* analyticsNames = nullptr) const;

    // The rows of a list, in order.
    std::vector<CommonFilterItem*> Rows(int32_t type) const;
    std::vector<CommonFilterSortItem*> SortRows() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Opens a section's list and marks its selector; no sound, no fetch.
    void ShowSection(int32_t index);
    void FillRows(int32_t type, const std::vector<std::pair<std::string, std::string>>& rows);
    void FillSortRows();
    void ClearRows(int32_t type);
    void LoadAlbums();
    void LoadCollections();
    void LoadGroups();
    void StartSpinner();
    void StopOwnSpinner();
    void SetApplyInteractable(bool on);
    void SlideTo(float y);
    static int MarkerOf(int32_t type);

    SpinnerHold spinner_;  // this panel's own loads
    std::shared_ptr<int> vipSlot_;  // identifies this panel's entry in the VIP callback slot
};

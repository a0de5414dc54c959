#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "app/screens/BaseView.h"
#include "engine/Handle.h"
#include "model/contest/ContestKinds.h"
#include "model/contest/ContestRecords.h"

namespace engine {
class Object;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine
class LoadMoreTableView;
class TableView;
class TableViewCell;
namespace layout {
struct DeclaredParts;
}

// One contest list of the hub (every contest offered, or the user's), with a
// VIP and a REGULAR sub-tab. The list keeps its contests; a row shows one of
// them and shares it, so a join made from a row stays true when the row is
// reused. A reply for a sub-tab no longer chosen is dropped.
class ContestsList : public BaseView {
public:
    using EContestType = ::EContestType;
    using EContestSubType = ::EContestSubType;
    using List = std::vector<std::shared_ptr<ContestData>>;

    static constexpr std::string_view NameOf(EContestSubType type) { return ContestSubTypeName(type); }
    static constexpr float kFirstFlip = 5;
    static constexpr float kFlipInterval = 4;
    static constexpr float kSlideDuration = 0.2f;

    engine::Ref<LoadMoreTableView> tableView;
    engine::Ref<engine::Object> loadingAnimator;
    engine::Ref<engine::Object> noContestObject;
    engine::Ref<engine::Text> noContestText;
    std::array<engine::Ref<engine::Toggle>, 2> subTabs;
    engine::Ref<engine::RectTransform> subTabSelectionTrans;
    engine::Ref<engine::RectTransform> listRect;  // the list view that slides between sub-tabs

    EContestType contestType = EContestType::ALL;
    EContestSubType selectedSubTabType = EContestSubType::VIP;
    List allContests;
    List vipContests;
    List normalContests;
    bool isViewLoaded = false;
    bool isflip = false;
    float filptime = kFirstFlip;
    float startX = 0;

    static const layout::DeclaredParts& Parts();

    void GetMultiContestList();
    void SubTabSelectionAction(int index);
    int CellCountForTableView(TableView* sender) const;
    void WillShowCellAtIndex(TableView* sender, TableViewCell* cell, int index);
    bool OnAPICall(TableView* sender);
    // The reply of a list request; public for the request's callback.
    void OnReply(EContestSubType subType, const std::vector<ContestData>& contests);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void BindTable(bool on);
    void RequestLater();
    List& Kept(EContestSubType type) { return type == EContestSubType::VIP ? vipContests : normalContests; }
};

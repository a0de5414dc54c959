#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "platform/json/JsonRecord.h"

namespace engine {
class Object;
class RectTransform;
class Text;
struct Prefab;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}

// The scoring table: section titles with their rows of action and points,
// read pairwise by index. The backend scores with the same table.
struct HelpData {
    std::vector<std::string> keys;    // localization keys of the rows
    std::vector<std::string> values;  // the points shown, unchanged
};
JSON_RECORD(HelpData, keys, values)

struct VraskScroring {
    std::vector<std::string> keys;  // section titles, shown as they stand
    std::vector<HelpData> values;
};
JSON_RECORD(VraskScroring, keys, values)
using ContestRewards = VraskScroring;
using SeasonRewards = VraskScroring;

struct HelpModel {
    VraskScroring vraskScroring;
    ContestRewards contestRewards;
    SeasonRewards seasonRewards;
};
JSON_RECORD(HelpModel, vraskScroring, contestRewards, seasonRewards)

// One row: an action and its points, a rank range and its reward, or a
// user's reward.
class HelpCellView : public engine::Behaviour {
public:
    engine::Ref<engine::Text> leftText, pointsText, rankText, rankFromText, rankToText, rankFromStatus, rankToStatus,
        seperatorText;
    engine::Ref<engine::Object> bottomLine, CoinImage;

    static const layout::DeclaredParts& Parts();
    // The English ordinal suffix of n: "st", "nd", "rd" or "th".
    static std::string GetStatus(int n);

    void SetView(const std::string& key, const std::string& points, bool isLastCell, bool isReward);
    void SetContestRewards(int rankFrom, int rankTo, const std::string& points, bool isLastCell, bool isReward);
    void SetUserRewards(const std::string& left, const std::string& rank, const std::string& points, bool isLastCell,
                        bool isReward);
};

// One section of the table.
class VraskScroringSystemCell : public engine::Behaviour {
public:
    engine::Ref<engine::Object> titleObject;
    engine::Ref<engine::Object> content;
    engine::Ref<engine::Text> title;
    std::shared_ptr<const engine::Prefab> helpCellCacheObject;
    HelpData model;
    bool isRerward = false;

    static const layout::DeclaredParts& Parts();

    void SetView(const HelpData& data, const std::string& sectionTitle, bool isReward);
    void CreateHelpCell();

private:
    void FitContent();
};

// The header of the help tab.
class TipsHeaderCell : public engine::Behaviour {
public:
    engine::Ref<engine::Text> middletTitleText;

    static const layout::DeclaredParts& Parts();

    void SetData(const std::string& titleKey);
    void Start() override;
};

// The help tab: a header and one section per scoring group, built once when
// the tab is made.
class HelpView : public engine::Behaviour {
public:
    static constexpr const char* kScoringTable = "Contest/ScoringTable";
    static constexpr float kSpacing = 20;  // between the parts the content stacks

    HelpModel helpModel;
    std::shared_ptr<const engine::Prefab> vraskScroringSystemCellCacheObject;
    std::shared_ptr<const engine::Prefab> tipsHeaderCellCacheObject;
    engine::Ref<engine::Object> mainScrollViewContent;
    float contentHeight = 0;
    std::vector<engine::Ref<VraskScroringSystemCell>> cells;

    static const layout::DeclaredParts& Parts();
    // The table the app ships; empty when the resource is missing or unreadable.
    static HelpModel LoadScoringTable();

    void SetContentHeight(float height);
    // Builds the header and the sections from helpModel.
    void Build();
    void Start() override;

private:
    bool built_ = false;
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/contest/ContestRecords.h"
#include "ui/TableViewCell.h"

namespace engine {
class Image;
class Object;
class RectTransform;
class Text;
struct Prefab;
}  // namespace engine
class TableView;

// Schedule pieces a contest screen may carry without filling them: two table
// controllers that report five empty cells, a week's list cell with its
// status and arrow, and a week's block of game rows.
class ContestScheduleTable : public engine::Behaviour {
public:
    static constexpr int kCells = 5;
    engine::Ref<TableView> tableView;
    void Reload();
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};

class ContestSchedules : public ContestScheduleTable {
public:
    std::vector<ContestSchedule> packs;
    void SetData(const std::vector<ContestSchedule>& list) { packs = list; }
};

class ContestScroll : public ContestScheduleTable {
public:
    void SetData(const std::vector<ContestSchedule>&) {}
};

class ScheduleListCell : public TableViewCell {
public:
    static constexpr float kArrowSeconds = 0.2f;
    engine::Ref<engine::Text> contestTitle, status;
    engine::Ref<engine::Object> contentModel, allSchedules;  // the row template, the list it opens
    engine::Ref<engine::Image> arrowImage;

    void SetScheduleData(const ContestSchedule& week, int index);
    void showSchedules();
};

class ScheduleManger : public engine::Behaviour {
public:
    std::shared_ptr<const engine::Prefab> Schedulecell;  // a game row
    engine::Ref<engine::RectTransform> scheduleRect;
    std::vector<MatchDetail> allMatches;
    engine::Ref<engine::Object> addButton;
    std::string contestStatus;

    bool SetMatchesData(const std::vector<MatchDetail>& games, const std::string& statusWord);
};

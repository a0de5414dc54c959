/*
 * Fills the schedule views of a contest screen: table controllers that install their callbacks
 * while enabled, a week's cell that shows its status and folds its list, and a block of game rows
 * built from a prefab. OnEnable comes before Start, so the callbacks are in place for the first
 * reload. Linked widgets are reached through handles tested before use, so a view lacking some is
 * filled as far as it goes.
 */
#include "contest/ScheduleLists.h"

#include "contest/ContestFlow.h"
#include "contest/ContestManager.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "model/contest/ContestsConst.h"
#include "ui/TableView.h"

void ContestScheduleTable::OnEnable() {
    if (TableView* table = tableView.Get()) {
        table->cellCountForTableView = [](TableView*) { return kCells; };
        table->willShowCellAtIndex = [](TableView*, TableViewCell*, int) {};
    }
}

void ContestScheduleTable::OnDisable() {
    if (TableView* table = tableView.Get()) {
        // OnEnable installs both again, so a controller switched off and on keeps working.
        table->cellCountForTableView = nullptr;
        table->willShowCellAtIndex = nullptr;
    }
}

void ContestScheduleTable::Start() { Reload(); }

void ContestScheduleTable::Reload() {
    if (TableView* table = tableView.Get()) table->Reload();
}

void ScheduleListCell::SetScheduleData(const ContestSchedule& week, int index) {
    // The index counts from 0 and titles from 1: index 0 gives a title ending in "# 1".
    const std::string title = contestflow::Text("week") + " # " + std::to_string(index + 1);
    GetObject()->SetName(title);
    if (engine::Text* t = contestTitle.Get()) t->text = title;
    engine::Text* word = status.Get();
    if (!word) return;
    word->text = week.status;
    // A status matching none of the three keeps the colour the text already has.
    if (week.status == ContestsConst::COMPLETED) word->color = engine::Color(0, 1, 1, 1);
    else if (week.status == ContestsConst::RUNNING) word->color = MatchDetailCell::kRunning;
    else if (week.status == ContestsConst::SCHEDULED) word->color = ScheduleManager::kScheduled;
}

void ScheduleListCell::showSchedules() {
    engine::Object* list = allSchedules.Get();
    if (!list) return;
    // Read before the change, so this is the state being switched to: a hidden list gives true and
    // turns the arrow to 0 degrees, a shown one to 270.
    const bool open = !list->ActiveSelf();
    if (engine::Image* arrow = arrowImage.Get())
        engine::Tweens::Rotate(engine::RectTransform::Of(arrow->GetObject()), {0, 0, open ? 0.0f : 270.0f}, kArrowSeconds);
    list->SetActive(open);
    // Must follow SetActive, since the parent is laid out with or without the list.
    if (engine::Object* parent = list->Parent()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::RectTransform::Of(parent));
}

bool ScheduleManger::SetMatchesData(const std::vector<MatchDetail>& games, const std::string& statusWord) {
    allMatches = games;
    contestStatus = statusWord;
    engine::RectTransform* rect = scheduleRect.Get();
    // Without a rect or a prefab the games are stored but no rows are made.
    if (rect && Schedulecell)
        for (const MatchDetail& game : allMatches) {
            engine::Object* row = engine::Instantiate(Schedulecell, rect->GetObject());
            if (!row) continue;
            if (auto* cell = row->GetComponent<MatchDetailCell>()) cell->SetMatcheData(game, contestStatus);
            if (auto* r = engine::RectTransform::Of(row)) r->localScale = {1, 1, 1};
            row->SetActive(true);
        }
    GetObject()->SetAsLastSibling();
    if (auto* group = rect ? rect->GetObject()->GetComponent<engine::LayoutGroup>() : nullptr) {
        group->padding.top = 110;
        group->padding.bottom = 20;
    }
    return false;
}

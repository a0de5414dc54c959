#include "contest/ContestManager.h"

#include "app/root/GameManager.h"
#include "contest/ContestFlow.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "model/contest/ContestsConst.h"
#include "net/APIHandler.h"
#include "platform/PlayerPrefs.h"
#include "platform/text/Text.h"

void ContestManager::HandOver(std::shared_ptr<void> hold) {
    if (auto* panel = engine::Object::FindObjectOfType<ContestManager>()) panel->loadingHold_ = std::move(hold);
}

void ContestManager::Start() {
    BaseView::Start();
    platform::PlayerPrefs::SetString(ContestsConst::contest_id, "");
    platform::PlayerPrefs::SetString(ContestsConst::season_id, "");
    platform::PlayerPrefs::SetString(ContestsConst::contest_status, "");
    platform::PlayerPrefs::SetString(ContestsConst::season_id, seasonId);
    engine::Ref<ContestManager> self(this);
    Invoke("getAllScheduledMatches", kScheduleDelay, [self] {
        if (self) self->getAllScheduledMatches();
    });
}

void ContestManager::getAllScheduledMatches() {
    API::APIHandler* client = contestflow::Client();
    if (!client) return;
    if (!loadingHold_) loadingHold_ = contestflow::HoldSpinner();
    engine::Ref<ContestManager> self(this);
    const std::string season = seasonId;
    client->getCurrentSeasonMatches(false, season, [self, season](bool ok, const std::vector<ContestSchedule>& contests,
                                                                  const std::vector<SeasonSchedule>& seasons, double stamp) {
        ContestManager* panel = self.Get();
        // A reply for a season this panel no longer shows is dropped.
        if (!panel || panel->seasonId != season) return;
        panel->loadingHold_.reset();
        if (!ok) return;
        panel->contestSchedules = contests;
        panel->seasonSchedules = seasons;
        panel->timestamp = stamp;
        std::string title, lines;
        const std::vector<ContestSchedule>* weeks = &contests;
        if (!seasons.empty()) {
            title = seasons.front().season_name;
            weeks = &seasons.front().contest_schedules;
        } else if (!contests.empty()) {
            title = contests.front().contest_name;
        }
        for (const ContestSchedule& week : *weeks)
            lines += week.contest_name + "  " + contestflow::Upper(week.status == ContestsConst::RUNNING     ? "Running"
                                                                   : week.status == ContestsConst::COMPLETED ? "Completed"
                                                                                                             : "Scheduled") +
                     "\n";
        if (engine::Text* t = panel->titleText.Get()) t->text = platform::Text::ToUpper(title);
        if (engine::Text* t = panel->scheduleText.Get()) t->text = lines;
    });
}

bool ContestManager::LeaderBoardScrollActive() const {
    GameManager* root = GameManager::GetInstance();
    engine::Object* board = root ? root->leaderBoardSroll.Get() : nullptr;
    return board && board->ActiveInHierarchy();
}

void ContestManager::ShowMainLeaderBoard() {
    GameManager* root = GameManager::GetInstance();
    if (!root) return;
    if (engine::Object* board = root->leaderBoardSroll.Get()) board->SetActive(false);
    if (engine::Object* main = root->leaderMainBoardSroll.Get()) main->SetActive(true);
}

void ContestManager::OnDisable() {
    if (GameManager* root = GameManager::GetInstance()) {
        root->leaderBoardSroll = engine::Ref<engine::Object>();
        root->leaderMainBoardSroll = engine::Ref<engine::Object>();
    }
}

void ContestManager::OnDestroy() {
    loadingHold_.reset();
    BaseView::OnDestroy();
}

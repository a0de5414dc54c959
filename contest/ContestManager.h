#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/screens/BaseView.h"
#include "engine/Handle.h"
#include "model/contest/ContestRecords.h"

namespace engine {
class Object;
class Text;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}

// The panel of one contest, opened above the hub: it names the season it was
// opened for, whether that contest is free and joined, and loads the season's
// schedule 2 s after it starts.
class ContestManager : public BaseView {
public:
    static constexpr float kScheduleDelay = 2;

    bool isFreeContest = false;
    bool isContestJoined = false;
    std::string seasonId;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> scheduleText;
    std::vector<ContestSchedule> contestSchedules;
    std::vector<SeasonSchedule> seasonSchedules;
    double timestamp = 0;

    static const layout::DeclaredParts& Parts();
    // The open panel keeps the spinner a join started until its schedule arrives.
    static void HandOver(std::shared_ptr<void> hold);

    void getAllScheduledMatches();
    // Whether a per-user leaderboard view is on show (the top bar's back hides it first).
    bool LeaderBoardScrollActive() const;
    void ShowMainLeaderBoard();

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<void> loadingHold_;
};

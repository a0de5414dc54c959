#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/BaseView.h"
#include "app/util/SpinnerHold.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/cards/Card.h"
#include "model/contest/ContestRecords.h"
#include "model/contest/ContestsConst.h"

namespace engine {
class Image;
class Object;
class RectTransform;
class Text;
class Toggle;
struct Prefab;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}

// One game row of a week page: the clubs, the kick-off or the score, and the
// win flags of a finished game.
class ContestManager;
class MatchDetailCell : public engine::Behaviour {
public:
    static inline const engine::Color kCompleted = engine::Color(206 / 255.0f, 193 / 255.0f, 138 / 255.0f, 1);
    static inline const engine::Color kRunning = engine::Color(143 / 255.0f, 201 / 255.0f, 63 / 255.0f, 1);

    MatchDetail matchData;
    engine::Ref<engine::Text> home_team_name, away_team_name, home_team_id, away_team_id, match_date;
    engine::Ref<engine::Image> home_team_logo, away_team_logo, leftWin_image, rightWin_image, title_image;
    engine::Ref<engine::Object> toStart, scoreObject;
    std::string contestType;
    engine::Color colorwin = engine::Color(172 / 255.0f, 211 / 255.0f, 115 / 255.0f, 1);
    engine::Color colorlose = engine::Color(238 / 255.0f, 28 / 255.0f, 36 / 255.0f, 1);
    engine::Ref<ContestManager> panel;  // set when the row is placed on a page

    static const layout::DeclaredParts& Parts();

    // True for games not started or live.
    bool SetMatcheData(const MatchDetail& game, const std::string& status);
    void updateMatchData();
    void updateScoreFlasgs();
    // The panel's My team tab, without the analytics.
    void goToTeamCreationView();
};

// The week header of the schedule tab.
class ScheduleManager : public engine::Behaviour {
public:
    static inline const engine::Color kCompleted = MatchDetailCell::kCompleted;
    static inline const engine::Color kRunning = MatchDetailCell::kRunning;
    static inline const engine::Color kScheduled = engine::Color(245 / 255.0f, 187 / 255.0f, 3 / 255.0f, 1);

    engine::Ref<engine::Text> status;
    engine::Ref<engine::Object> addButton, schedulePanel;

    static const layout::DeclaredParts& Parts();
    // Shows the week's status and hands the week on show to the team builder.
    void SetScheduleData(const ContestSchedule& week);
};

// The panel of one contest, opened above the hub: the season's weeks one page
// at a time, the countdown to the next scheduled week, and the kick-off chain
// that locks, 900 s before each game, the cards of both its clubs.
class ContestManager : public BaseView {
public:
    static constexpr float kScheduleDelay = 2;
    static constexpr float kSlideSeconds = 1;
    static constexpr float kPageOffset = 2000;
    static constexpr float kMoveTabDelay = 1;
    static constexpr float kMarkerSeconds = 0.2f;
    enum Tab { kSchedule = 0, kMyTeam = 1, kLeaderboard = 2, kHelp = 3 };

    // Set by the opener.
    bool isFreeContest = false;
    bool isContestJoined = false;
    std::string seasonId;

    engine::Ref<engine::Text> seasonNameText;
    // 0 Schedule, 1 My team, 2 Leaderboard, 3 Help.
    std::array<engine::Ref<engine::Toggle>, 4> allTabs;
    std::array<engine::Ref<engine::Object>, 4> tabObjects;
    engine::Ref<engine::RectTransform> tabSelectionTrans;
    engine::Ref<engine::Object> ScheduleWeekManagerObject, ScheduleYearManagerObject;
    engine::Ref<engine::Object> schedulePages;  // where the week pages go
    engine::Ref<ScheduleManager> scheduleManager;
    std::shared_ptr<const engine::Prefab> scheduleListObject;  // a week page
    std::shared_ptr<const engine::Prefab> schedulesPanel;      // a game row

    // From the games reply.
    std::vector<ContestSchedule> allContests;
    double timestamp = 0;
    bool isMulticontest = false, hasMatch = false, hasContest = false;
    int currentRunningWeek = -1;
    std::optional<ContestSchedule> scheduled;
    int64_t start_date_time = 0;
    int64_t scheduleTime = 0;  // seconds until the scheduled week starts
    std::vector<week> allWeeks;

    int currentTab = -1;
    engine::Ref<engine::Object> previousSchedule, currentSchedule;
    bool canTouch = true;
    int toMove = -1;

    // The kick-off chain.
    std::optional<ContestSchedule> Current_contestData;
    MatchDetail Current_Currentmatch;
    int64_t ts = 0;
    int elapsedTime = 0;
    std::vector<MatchDetail> commingMatches;
    // The clubs whose cards are locked (the team builder's list).
    std::vector<int32_t> teamIds;
    // The team builder's lock; called with true when a kick-off comes within LOCK_TIME.
    std::function<void(bool)> lockCards;
    // The team builder's cards of the chosen position and its grid, while it has them.
    std::function<const std::vector<Card>*()> selectedPosCards;
    std::function<void(const std::vector<Card>&)> showCards;

    static const layout::DeclaredParts& Parts();
    // The open panel keeps the spinner a join started until its schedule arrives.
    static void HandOver(SpinnerHold hold);

    int64_t RemainingScheduleTime() const;
    void SelectTab(int index);
    void getAllScheduledMatches();
    void getAllSchedules();
    void OnGamesReply(bool ok, const std::vector<ContestSchedule>& contests, const std::vector<SeasonSchedule>& seasons,
                      double stamp);
    void createSchedule(int index);
    void removePreviousSchedules();
    void moveTab();
    void moveToCenter(engine::Object* weekCell);
    void moveToCenteryear(engine::Object* yearCell);
    void goToTeamCreationView();
    // Turns a tab's toggle on, which shows the tab.
    void ShowTab(int index);
    void SearchForPlayer(const std::string& text);
    void SetSearchBar(bool) {}
    // The cards whose full name holds the text, ignoring case and leading blanks; all of them for no text.
    static std::vector<Card> CardsMatching(const std::vector<Card>& cards, const std::string& text);
    void ScheduleTimeCountDown();
    void stopAllTimers();
    void checkForRunningMatch(int weekIndex);
    void startTimer(const MatchDetail& game, bool reduce);
    void udpateTimeRemaining();
    void addTeamIdsplayedandPlaying();
    void addTeamIdswhilePlayingPlaying();
    bool LeaderBoardScrollActive() const;
    void ShowMainLeaderBoard();

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Gather(const char* gameStatus);
    SpinnerHold loadingHold_;
    uint64_t replySerial_ = 0;
};

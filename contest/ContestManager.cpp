/*
 * Runs the contest panel: loads the season's weeks, slides between week pages, fills the game rows
 * and tracks which clubs are locked. Start queues getAllScheduledMatches, which leads to
 * getAllSchedules and its reply in OnGamesReply. The reply picks the week to open, fills the
 * strips and, when a week is running, starts a chain of timers that adds the clubs of coming games
 * to teamIds near kick-off. Time is counted in ticks from the reply's own stamp. The week strip
 * and the slides share currentTab and canTouch, which is false while a page slides out.
 */
#include "contest/ContestManager.h"
#include "app/util/SpinnerHold.h"

#include <algorithm>

#include "app/analytics/AnalyticsManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TopPanel.h"
#include "contest/ContestFlow.h"
#include "contest/ContestWeeks.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/contest/ContestDates.h"
#include "net/APIHandler.h"
#include "platform/PlayerPrefs.h"
#include "platform/text/Text.h"

namespace {
void SetShown(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* object = o.Get()) object->SetActive(on);
}

void AddOnce(std::vector<int32_t>& ids, int32_t id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}
}  // namespace

// ---- Game rows ----

bool MatchDetailCell::SetMatcheData(const MatchDetail& game, const std::string& status) {
    matchData = game;
    GetObject()->SetName(std::to_string(game.match_id));
    // Both matchData and contestType have to be set before updateMatchData, which picks texts and
    // colours from them.
    contestType = status;
    const GameStatusGroup group = GroupOfGameStatus(game.game_status);
    switch (group) {
        case GameStatusGroup::NotStarted:
            SetShown(toStart, true);
            SetShown(scoreObject, false);
            break;
        case GameStatusGroup::Live:
        case GameStatusGroup::Final:
            SetShown(toStart, false);
            SetShown(scoreObject, true);
            break;
        // An unrecognised status leaves both parts as they were; the row still gets names, logos
        // and date.
        case GameStatusGroup::Other: break;
    }
    updateMatchData();
    if (group == GameStatusGroup::Final) updateScoreFlasgs();
    return group == GameStatusGroup::NotStarted || group == GameStatusGroup::Live;
}

void MatchDetailCell::updateMatchData() {
    if (engine::Text* t = home_team_name.Get(); t && !matchData.home_team_name.empty()) t->text = matchData.home_team_name;
    if (engine::Text* t = away_team_name.Get(); t && !matchData.away_team_name.empty()) t->text = matchData.away_team_name;
    // A negative score leaves the text as it was.
    if (engine::Text* t = home_team_id.Get(); t && matchData.home_team_points >= 0) t->text = std::to_string(matchData.home_team_points);
    // The text fields home_team_id and away_team_id show points. The ids of the same name in
    // matchData choose the logos below.
    if (engine::Text* t = away_team_id.Get(); t && matchData.away_team_points >= 0) t->text = std::to_string(matchData.away_team_points);
    if (SharedRoot* root = RootAccess::Root()) {
        for (auto [id, image] : {std::pair{matchData.home_team_id, home_team_logo}, std::pair{matchData.away_team_id, away_team_logo}}) {
            // The logo can arrive after the row is destroyed, so the callback keeps its own handle
            // to the image. Without a sprite the old picture stays.
            engine::Ref<engine::Image> target = image;
            root->GetTeamLogo(std::to_string(id), [target](std::shared_ptr<const engine::Sprite> sprite) {
                engine::Image* logo = target.Get();
                if (!logo || !sprite) return;
                logo->sprite = sprite;
                logo->preserveAspect = true;
                logo->GetObject()->SetActive(true);
            });
        }
    }
    if (engine::Text* t = match_date.Get())
        t->text = KickOffText(ContestLocalTime(matchData.match_date), LocalizationManager::Instance().GetCurrentLanguage());
    engine::Image* bar = title_image.Get();
    if (contestType == ContestsConst::COMPLETED) {
        if (bar) bar->color = kCompleted;
        if (engine::Image* f = leftWin_image.Get()) f->GetObject()->SetActive(true);
        if (engine::Image* f = rightWin_image.Get()) f->GetObject()->SetActive(true);
    } else if (contestType == ContestsConst::RUNNING) {
        if (bar) bar->color = kRunning;
    } else if (contestType == ContestsConst::SCHEDULED) {
        if (bar) bar->color = kCompleted;
    }
}

void MatchDetailCell::updateScoreFlasgs() {
    engine::Image* left = leftWin_image.Get();
    engine::Image* right = rightWin_image.Get();
    if (!left || !right) return;
    const int home = matchData.home_team_points, away = matchData.away_team_points;
    if (home > 0 || away > 0) {
        left->GetObject()->SetActive(true);
        right->GetObject()->SetActive(true);
    }
    if (away > home) {
        left->color = colorwin;
        right->color = colorlose;
    } else if (away == home) {
        left->color = colorwin;
        right->color = colorwin;
    }
}

void MatchDetailCell::goToTeamCreationView() {
    if (ContestManager* p = panel.Get()) p->ShowTab(ContestManager::kMyTeam);
}

// ---- Week header ----

void ScheduleManager::SetScheduleData(const ContestSchedule& week) {
    SetShown(schedulePanel, true);
    // Hidden first and shown again only in the running branch, as the same header is reused from
    // week to week.
    SetShown(addButton, false);
    engine::Text* text = status.Get();
    if (text) text->text = week.status;
    const char* key = nullptr;
    engine::Color colour;
    if (week.status == ContestsConst::COMPLETED) {
        key = "Completed";
        colour = kCompleted;
    } else if (week.status == ContestsConst::RUNNING) {
        key = "Running";
        colour = kRunning;
        SetShown(addButton, true);
    } else if (week.status == ContestsConst::SCHEDULED) {
        key = "Scheduled";
        colour = kScheduled;
    } else {
        // An unknown status keeps its raw text in the label and leaves the stored contest id and
        // status as they were before this call.
        return;
    }
    platform::PlayerPrefs::SetString(ContestsConst::contest_status, week.status);
    platform::PlayerPrefs::SetString(ContestsConst::contest_id, week.contest_id);
    if (text) {
        text->color = colour;
        text->text = contestflow::Text(key);
    }
}

// ---- The panel ----

void ContestManager::HandOver(SpinnerHold hold) {
    // The hold is moved into the panel that is found. With no panel it ends with this parameter.
    if (auto* panel = engine::Object::FindObjectOfType<ContestManager>()) panel->loadingHold_ = std::move(hold);
}

void ContestManager::Start() {
    BaseView::Start();
    // HandOver may have come first; its hold is kept and no second one is taken.
    if (!loadingHold_.Holding()) loadingHold_ = SpinnerHold::Take();
    engine::Ref<ContestManager> self(this);
    Invoke("getAllScheduledMatches", kScheduleDelay, [self] {
        if (self) self->getAllScheduledMatches();
    });
}

void ContestManager::SelectTab(int index) {
    // A toggle that is off is refused, so an event from the tab being switched off changes no
    // page.
    if (index < 0 || index >= static_cast<int>(allTabs.size()) || !allTabs[static_cast<size_t>(index)] ||
        !allTabs[static_cast<size_t>(index)]->IsOn())
        return;
    for (size_t i = 0; i < tabObjects.size(); ++i)
        if (engine::Object* o = tabObjects[i].Get()) o->SetActive(static_cast<int>(i) == index);
    static const char* const pages[] = {"CONTEST_SCHEDULE", "CONTEST_MY_TEAM", "CONTEST_LEADERS"};
    static const char* const activities[] = {"ContestSchedule", "ContestMyTeam", "ContestLeaders"};
    // kHelp and later tabs send no analytics. Both arrays have three entries, so kHelp must not
    // exceed 3.
    if (index < kHelp) {
        AnalyticsManager::FirePage(pages[index]);
        AnalyticsManager::FireActivity(activities[index]);
    }
    engine::RectTransform* marker = tabSelectionTrans.Get();
    engine::RectTransform* toggle = engine::RectTransform::Of(allTabs[static_cast<size_t>(index)]->GetObject());
    if (marker && toggle) engine::Tweens::AnchorPosX(marker, toggle->anchoredPosition.x, kMarkerSeconds);
}

void ContestManager::ShowTab(int index) {
    engine::Toggle* toggle = index >= 0 && index < static_cast<int>(allTabs.size()) ? allTabs[static_cast<size_t>(index)].Get() : nullptr;
    if (!toggle) return;
    // Switching on a toggle that is already on is no change and would select nothing, hence the
    // direct call.
    if (toggle->IsOn()) SelectTab(index);
    else toggle->SetIsOn(true);  // the toggle's change selects the tab
}

void ContestManager::goToTeamCreationView() {
    ShowTab(kMyTeam);
    AnalyticsManager::FireActivity("ContestAddTeam");
    AnalyticsManager::FireAnalyticsEvent("ScreenEvent", {{"ScreenName", "AddTeam"}});
}

void ContestManager::moveTab() {
    // toMove is read when the delay has passed, not when the call was queued, and is used once.
    CentreStripAt(ScheduleWeekManagerObject.Get(), toMove);
    toMove = -1;
}

void ContestManager::moveToCenter(engine::Object* weekCell) {
    SharedRoot* root = RootAccess::Root();
    int n = 0;
    // While a slide runs canTouch is false and the tap is ignored before the strip moves;
    // otherwise the strip would centre on a week that createSchedule then refuses to open.
    if (!canTouch || !root || !root->currentWeek || !StripCellNumber(weekCell, n)) return;
    CentreStrip(ScheduleWeekManagerObject.Get(), weekCell);
    // Cells are numbered from 1 and allContests from 0: cell 3 opens index 2.
    createSchedule(n - 1);
}

void ContestManager::moveToCenteryear(engine::Object* yearCell) {
    SharedRoot* root = RootAccess::Root();
    if (root && root->currentYear) CentreStrip(ScheduleYearManagerObject.Get(), yearCell);
}

std::vector<Card> ContestManager::CardsMatching(const std::vector<Card>& cards, const std::string& text) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return cards;
    // Leading blanks are cut and the match ignores case: "  an" looks for "AN" and finds it in
    // "Dana". Blanks at the end stay part of the search.
    const std::string wanted = platform::Text::ToUpper(text.substr(start));
    std::vector<Card> found;
    for (const Card& card : cards)
        if (platform::Text::ToUpper(card.Card_Full_Name()).find(wanted) != std::string::npos) found.push_back(card);
    return found;
}

void ContestManager::SearchForPlayer(const std::string& text) {
    const std::vector<Card>* cards = selectedPosCards ? selectedPosCards() : nullptr;
    if (!cards || !showCards) return;
    showCards(CardsMatching(*cards, text));
}

void ContestManager::getAllScheduledMatches() {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    if (auto* bar = handler ? dynamic_cast<TopPanel*>(handler->topPanel.Get()) : nullptr)
        if (engine::Object* ticker = bar->go_TextScroll.Get()) ticker->SetActive(false);
    // season_id is written again by getAllSchedules right after; the other two stay empty until
    // SetScheduleData meets a week with a known status.
    platform::PlayerPrefs::SetString(ContestsConst::contest_id, "");
    platform::PlayerPrefs::SetString(ContestsConst::season_id, "");
    platform::PlayerPrefs::SetString(ContestsConst::contest_status, "");
    AnalyticsManager::FirePage("CONTEST_SCHEDULE");
    AnalyticsManager::FireActivity("ContestSchedule");
    AnalyticsManager::FireAnalyticsEvent("ScreenEvent", {{"ScreenName", "Contest"}});
    getAllSchedules();
}

void ContestManager::getAllSchedules() {
    platform::PlayerPrefs::SetString(ContestsConst::season_id, seasonId);
    API::APIHandler* client = contestflow::Client();
    if (!client) return;
    engine::Ref<ContestManager> self(this);
    const std::string season = seasonId;
    // Each request gets its own number. If requests 4 and 5 are out, the reply to 4 finds
    // replySerial_ at 5 and is ignored, whichever arrives first.
    const uint64_t serial = ++replySerial_;
    client->getCurrentSeasonMatches(false, season, [self, season, serial](bool ok, const std::vector<ContestSchedule>& contests,
                                                                          const std::vector<SeasonSchedule>& seasons, double stamp) {
        ContestManager* panel = self.Get();
        // A reply for another season, or an older request, is dropped.
        if (!panel || panel->seasonId != season || panel->replySerial_ != serial) return;
        panel->OnGamesReply(ok, contests, seasons, stamp);
    });
}

int64_t ContestManager::RemainingScheduleTime() const {
    // Seconds from the reply's stamp to the kick-off, negative if the kick-off came before it. The
    // stamp does not move, so the value is the same an hour later; startTimer deducts the ticks
    // for that.
    return ContestSeconds(Current_Currentmatch.match_date) - ContestSeconds(timestamp);
}

void ContestManager::OnGamesReply(bool ok, const std::vector<ContestSchedule>& contests,
                                  const std::vector<SeasonSchedule>& seasons, double stamp) {
    scheduled.reset();
    // Released before the result is looked at, so a failed request does not keep the hold. The
    // weeks already loaded stay in that case.
    loadingHold_.Release();
    if (!ok) return;
    std::string title;
    if (!seasons.empty()) {
        // When seasons come back, the first one's weeks are used and the plain list is ignored.
        allContests = seasons.front().contest_schedules;
        title = seasons.front().season_name;
        isMulticontest = true;
    } else {
        allContests = contests;
    }
    if (engine::Text* t = seasonNameText.Get()) t->text = platform::Text::ToUpper(title);
    engine::Ref<ContestManager> self(this);
    Invoke("moveTab", kMoveTabDelay, [self] {
        if (self) self->moveTab();
    });
    if (allContests.empty()) return;
    timestamp = stamp;
    // Index of the week to open when none is running: the first scheduled one, else the last.
    // Completed, completed, scheduled, scheduled gives 2; four completed weeks give 3.
    int c = static_cast<int>(allContests.size()) - 1;
    bool running = false;
    allWeeks.clear();
    for (size_t i = 0; i < allContests.size(); ++i) {
        const ContestSchedule& w = allContests[i];
        if (w.status == ContestsConst::RUNNING) {
            // createSchedule compares the index with currentTab and returns when they match, so
            // currentTab is assigned after the call.
            createSchedule(static_cast<int>(i));
            currentTab = currentRunningWeek = static_cast<int>(i);
            hasMatch = hasContest = running = true;
        } else if (!scheduled && !running && w.status == ContestsConst::SCHEDULED) {
            scheduled = w;
            start_date_time = w.start_date_time;
            scheduleTime = ContestSeconds(static_cast<double>(w.start_date_time)) - ContestSeconds(timestamp);
            // An earlier reply may have started this countdown; without the cancel two would run
            // and scheduleTime would fall by 2 a second.
            CancelInvoke("ScheduleTimeCountDown");
            InvokeRepeating("ScheduleTimeCountDown", 0, 1, [self] {
                if (self) self->ScheduleTimeCountDown();
            });
            c = static_cast<int>(i);
        }
        // Numbered from 1; moveToCenter turns a cell's number back into an index.
        allWeeks.push_back(week{static_cast<int32_t>(i + 1), w.contest_name});
    }
    if (!running) {
        createSchedule(c);
        currentTab = c;
    }
    if (engine::Object* strip = ScheduleWeekManagerObject.Get())
        if (auto* weeks = strip->GetComponent<ContestWeeks>()) weeks->SetData(allWeeks);
    if (engine::Object* strip = ScheduleYearManagerObject.Get())
        if (auto* years = strip->GetComponent<ScheduleYearManager>()) years->SetData({});
    toMove = currentTab;
    // The lock chain starts from the running week: its played and playing clubs, then its kick-offs.
    if (running) {
        // This call clears teamIds, so it has to run before the clubs of games in progress are
        // added.
        addTeamIdsplayedandPlaying();
        addTeamIdswhilePlayingPlaying();
        checkForRunningMatch(currentRunningWeek);
    }
}

void ContestManager::ScheduleTimeCountDown() {
    scheduleTime -= 1;
    // From 3 the calls give 2, 1, 0 and -1; the fourth one stops the timer.
    if (scheduleTime < 0) CancelInvoke("ScheduleTimeCountDown");
}

void ContestManager::createSchedule(int index) {
    // A change during a slide is refused: previousSchedule and currentSchedule have room for one
    // outgoing and one incoming page.
    if (!canTouch || index == currentTab || index < 0 || index >= static_cast<int>(allContests.size())) return;
    const int p = currentTab;
    currentTab = index;
    // Going to a later week, say from 2 to 5, sends the old page to -kPageOffset and starts the
    // new one at +kPageOffset; going back swaps the sides.
    const float out = p < index ? -kPageOffset : kPageOffset;
    if (engine::Object* previous = previousSchedule.Get()) {
        canTouch = false;
        engine::Ref<ContestManager> self(this);
        if (engine::Object* content = previous->Find("Content"))
            engine::Tweens::AnchorPosX(engine::RectTransform::Ensure(content), out, kSlideSeconds)->OnComplete([self] {
                if (self) self->removePreviousSchedules();
            });
        else
            removePreviousSchedules();
    } else {
        canTouch = true;
    }
    engine::Object* parent = schedulePages.Get();
    engine::Object* page = parent && scheduleListObject ? engine::Instantiate(scheduleListObject, parent) : nullptr;
    if (!page) return;
    page->SetName(std::to_string(index));
    page->SetActive(true);
    const ContestSchedule& w = allContests[static_cast<size_t>(index)];
    engine::Object* content = page->Find("Content");
    if (content) {
        auto* rect = engine::RectTransform::Ensure(content);
        rect->anchoredPosition = {-out, 0};
        for (const MatchDetail& game : w.games) {
            engine::Object* row = schedulesPanel ? engine::Instantiate(schedulesPanel, content) : nullptr;
            if (auto* cell = row ? row->GetComponent<MatchDetailCell>() : nullptr) {
                cell->panel = engine::Ref<ContestManager>(this);
                cell->SetMatcheData(game, w.status);
            }
        }
        engine::Tweens::AnchorPosX(rect, 0, kSlideSeconds);
    }
    if (ScheduleManager* header = scheduleManager.Get()) header->SetScheduleData(w);
    currentSchedule = page;
    // The first page has nothing to replace, so it becomes the one the next change slides out.
    if (!previousSchedule) previousSchedule = page;
}

void ContestManager::removePreviousSchedules() {
    if (engine::Object* previous = previousSchedule.Get()) engine::Destroy(previous);
    canTouch = true;
    previousSchedule = currentSchedule;
    currentSchedule = engine::Ref<engine::Object>();
}

void ContestManager::stopAllTimers() {
    // The names have to match those given to InvokeRepeating; queued one-time calls are not
    // cancelled here.
    CancelInvoke("udpateTimeRemaining");
    CancelInvoke("ScheduleTimeCountDown");
}

void ContestManager::checkForRunningMatch(int weekIndex) {
    if (weekIndex < 0 || weekIndex >= static_cast<int>(allContests.size())) return;
    ContestSchedule& w = allContests[static_cast<size_t>(weekIndex)];
    // Sorts the week inside allContests itself, by kick-off, because the front of commingMatches
    // is taken as the next game to lock.
    std::stable_sort(w.games.begin(), w.games.end(),
                     [](const MatchDetail& a, const MatchDetail& b) { return a.match_date < b.match_date; });
    Current_contestData = w;
    for (const MatchDetail& game : w.games)
        if (game.game_status == ContestsConst::scheduled) commingMatches.push_back(game);
    if (!commingMatches.empty()) startTimer(commingMatches.front(), false);
}

void ContestManager::startTimer(const MatchDetail& game, bool reduce) {
    Current_Currentmatch = game;
    ts = RemainingScheduleTime();
    // The remaining time is measured from the old stamp, so later games deduct the ticks since: a
    // kick-off 10800 s after it, with 3600 ticks gone, starts at 7200.
    if (reduce) ts -= elapsedTime;
    auto queued = std::find_if(commingMatches.begin(), commingMatches.end(),
                               [&](const MatchDetail& m) { return m.match_id == game.match_id && m.id == game.id; });
    // game may refer to the very element erased here, so it is copied to Current_Currentmatch
    // first and not read afterwards.
    if (queued != commingMatches.end()) commingMatches.erase(queued);
    engine::Ref<ContestManager> self(this);
    CancelInvoke("udpateTimeRemaining");
    InvokeRepeating("udpateTimeRemaining", 0, 1, [self] {
        if (self) self->udpateTimeRemaining();
    });
}

void ContestManager::udpateTimeRemaining() {
    ++elapsedTime;
    ts -= 1;
    // Locking happens once LOCK_TIME or less remains, not at the kick-off itself. A game already
    // inside that span locks on its first tick.
    if (ts > ContestsConst::LOCK_TIME) return;
    AddOnce(teamIds, Current_Currentmatch.away_team_id);
    AddOnce(teamIds, Current_Currentmatch.home_team_id);
    if (lockCards) lockCards(true);
    CancelInvoke("udpateTimeRemaining");
    // Games are taken one at a time; two with the same kick-off lock on consecutive runs of the
    // timer.
    if (!commingMatches.empty()) startTimer(commingMatches.front(), true);
}

// Only the running week's clubs: a club that played in an earlier week is free again.
void ContestManager::Gather(const char* gameStatus) {
    if (currentRunningWeek < 0 || currentRunningWeek >= static_cast<int>(allContests.size())) return;
    for (const MatchDetail& game : allContests[static_cast<size_t>(currentRunningWeek)].games)
        if (game.game_status == gameStatus) {
            AddOnce(teamIds, game.home_team_id);
            AddOnce(teamIds, game.away_team_id);
        }
}

void ContestManager::addTeamIdsplayedandPlaying() {
    teamIds.clear();
    Gather(ContestsConst::complete);
}

void ContestManager::addTeamIdswhilePlayingPlaying() { Gather(ContestsConst::inprogress); }

bool ContestManager::LeaderBoardScrollActive() const {
    SharedRoot* root = RootAccess::Root();
    engine::Object* board = root ? root->leaderBoardSroll.Get() : nullptr;
    // A board that is active itself but under a hidden parent counts as not showing.
    return board && board->ActiveInHierarchy();
}

void ContestManager::ShowMainLeaderBoard() {
    SharedRoot* root = RootAccess::Root();
    if (!root) return;
    if (engine::Object* board = root->leaderBoardSroll.Get()) board->SetActive(false);
    if (engine::Object* main = root->leaderMainBoardSroll.Get()) main->SetActive(true);
}

void ContestManager::OnDisable() {
    stopAllTimers();
    if (SharedRoot* root = RootAccess::Root()) {
        // Clears the root's handles, so LeaderBoardScrollActive answers false until a new board is
        // set.
        root->leaderBoardSroll = engine::Ref<engine::Object>();
        root->leaderMainBoardSroll = engine::Ref<engine::Object>();
    }
}

void ContestManager::OnDestroy() {
    // Covers a panel closed before its reply came.
    loadingHold_.Release();
    BaseView::OnDestroy();
}

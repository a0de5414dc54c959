// The contest hub against the local backend run in-process with its seed: the
// lists and their rows, the join flow's checks (guest, VIP, passcode, coins),
// what it sends, and the popups. Each screen is painted and kept as a picture
// ($QORV_SCREENSHOT_DIR, else the run's own folder).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/alerts/AlertView.h"
#include "app/root/DataHandler.h"
#include "app/root/GameManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/UIManager.h"
#include "contest/ContestFlow.h"
#include "contest/ContestManager.h"
#include "contest/ContestPasswordHandler.h"
#include "contest/ContestRewardsHandler.h"
#include "contest/ContestsList.h"
#include "contest/HelpView.h"
#include "cards/LeaderBoardCell.h"
#include "contest/LeaderBoards.h"
#include "contest/MultiContestCell.h"
#include "contest/MultiContestManager.h"
#include "contest/MyTeamController.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/tween/Tweens.h"
#include "platform/PlayerPrefs.h"
#include "support/DemoJourney.h"
#include "support/UiDriver.h"
#include "ui/LoadMoreTableView.h"

namespace {

constexpr const char* kDemoUserId = test::DemoBackend::kDemoUserId;

class ContestHubJourney : public test::DemoJourney {
protected:
    // The demo user with these coins and, unless vip, no VIP time, in the contest hub.
    void OpenHub(int64_t coins, bool vip = true) {
        server->WithState([&](backend::BackendState& state) {
            backend::UserAccount* user = state.FindUser(kDemoUserId);
            user->record["score"]["coins"] = coins;
            if (!vip) user->vipExpiresAt = 0;
        });
        ASSERT_TRUE(StartHome()) << "the demo user did not land home";
        ASSERT_TRUE(OpenScene(SceneType::ContestScene, [&] { return List() && !List()->allContests.empty(); }))
            << "the hub shows no contests";
        Settle(0.5);
    }
    static MultiContestManager* Hub() { return engine::Object::FindObjectOfType<MultiContestManager>(); }
    static ContestsList* List(int tab = 0) {
        MultiContestManager* hub = Hub();
        engine::Object* view = hub ? hub->tabViews[static_cast<size_t>(tab)].Get() : nullptr;
        return view ? view->GetComponent<ContestsList>() : nullptr;
    }
    // The row on show for a season; null when none shows it.
    static MultiContestCell* Row(const std::string& season, int tab = 0) {
        ContestsList* list = List(tab);
        engine::ScrollRect* scroll = list && list->tableView ? list->tableView->ScrollViewRect() : nullptr;
        if (!scroll || !scroll->content) return nullptr;
        engine::Object* content = scroll->content->GetObject();
        for (size_t i = 0; i < content->ChildCount(); ++i)
            if (auto* cell = content->GetChild(i)->GetComponent<MultiContestCell>();
                cell && cell->GetObject()->ActiveInHierarchy() && cell->data && cell->data->season_id == season)
                return cell;
        return nullptr;
    }
    void ShowRegular() {
        ASSERT_TRUE(TapObject(List()->subTabs[1]->GetObject()));
        ASSERT_TRUE(Await([&] {
            return List() && List()->selectedSubTabType == EContestSubType::REGULAR && Row("season_private") &&
                   engine::Tweens::ActiveCount() == 0;
        }));
        Settle(0.6);
    }
    // How many requests of this method reached a path holding `part`.
    int Sent(const std::string& method, const std::string& part) const {
        int n = 0;
        for (const auto& e : server->Log())
            if (e.method == method && e.target.find(part) != std::string::npos) ++n;
        return n;
    }
    // Joining requests: reserve, release and pay (the panel's schedule is no part of joining).
    int SentToContests() const {
        int n = 0;
        for (const auto& e : server->Log())
            if (e.target.find("/contests/season/") != std::string::npos && e.target.find("/games") == std::string::npos) ++n;
        return n;
    }
    bool TapJoin(const std::string& season) {
        MultiContestCell* row = Row(season);
        return row && TapObject(row->joinButton.Get());
    }
    bool AlertSays(const std::string& text) {
        AlertView* alert = ShownAlert();
        return alert && alert->descriptionText && alert->descriptionText->text.find(text) != std::string::npos;
    }
    static std::string Localized(const std::string& key);
    // The hub, then the panel of the season the demo user plays, settled.
    void OpenLivePanel(ContestManager*& panel) {
        ASSERT_NO_FATAL_FAILURE(OpenHub(12500));
        MultiContestCell::OpenPanel(true, true, "season_live");
        ASSERT_TRUE(Await([&] {
            panel = engine::Object::FindObjectOfType<ContestManager>();
            return panel && panel->currentTab >= 0 && panel->canTouch;
        }));
        Settle(1.5);
    }
    int64_t ShownCoins() const {
        GameManager* root = GameManager::GetInstance();
        return root->dataHandler->userDataModel->score.coins;
    }
};

std::string ContestHubJourney::Localized(const std::string& key) { return contestflow::Text(key); }

// The rows show what each contest is; a guest and a player without VIP time
// meet their alerts and nothing is sent.
TEST_F(ContestHubJourney, RowsShowTheirContestsAndTheChecksSendNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenHub(12500, false));
    Shot("contest-hub-vip");
    MultiContestCell* lounge = Row("vip_lounge");
    ASSERT_NE(lounge, nullptr);
    EXPECT_TRUE(lounge->vipFrame->ActiveSelf());
    EXPECT_TRUE(lounge->freeTag->ActiveSelf());
    EXPECT_EQ(lounge->nameText->text, "VIP LOUNGE");
    MultiContestCell* cup = Row("vip_coins");
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->priceText->text, "1000");
    EXPECT_TRUE(cup->coinObject->ActiveSelf());
    EXPECT_EQ(cup->limitedUsersText->text.substr(cup->limitedUsersText->text.find('/')), "/40");

    // VIP-only for a player without VIP time.
    ASSERT_TRUE(TapJoin("vip_lounge"));
    ASSERT_TRUE(Await([&] { return AlertSays(Localized("VipUsersContest")); }));
    EXPECT_EQ(SentToContests(), 0);
    ShownAlert()->RightButtonAction();

    ASSERT_NO_FATAL_FAILURE(ShowRegular());
    Shot("contest-hub-regular");
    MultiContestCell* mixed = Row("season_mixed");
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->priceText->text.substr(0, 6), "500 / ") << mixed->priceText->text;
    MultiContestCell* cupNight = Row("contest_cup");
    ASSERT_NE(cupNight, nullptr);
    EXPECT_FALSE(cupNight->priceText->text.empty());
    EXPECT_TRUE(cupNight->statusLabel->ActiveSelf());

    // A guest gets the guest alert only.
    ShellRoot::Current().home.isRegisteredUser = [] { return false; };
    ASSERT_TRUE(TapJoin("season_weekend"));
    ASSERT_TRUE(Await([&] { return ShownAlert() != nullptr; }));
    Settle(0.5);
    EXPECT_EQ(SentToContests(), 0);
    EXPECT_EQ(engine::Object::FindObjectOfType<ContestManager>(), nullptr);
}

// An empty passcode warns for 2 s and fades in 1 s, sending nothing; an accepted
// passcode reserves, and Cancel on the confirmation releases the seat once.
TEST_F(ContestHubJourney, APasscodeContestWarnsReservesAndReleasesOnCancel) {
    ASSERT_NO_FATAL_FAILURE(OpenHub(12500));
    ASSERT_NO_FATAL_FAILURE(ShowRegular());
    ASSERT_TRUE(TapJoin("season_private"));
    ContestPasswordHandler* popup = nullptr;
    ASSERT_TRUE(Await([&] { return (popup = engine::Object::FindObjectOfType<ContestPasswordHandler>()) != nullptr; }));
    Settle(0.5);
    Shot("contest-passcode");
    ASSERT_TRUE(TapObject(popup->GetObject()->Find("Frame/Submit")));
    h.Step(0.1);
    engine::Text* warning = popup->warningText.Get();
    ASSERT_TRUE(warning->GetObject()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(warning->color.a, 1);
    h.Step(1.8);
    EXPECT_FLOAT_EQ(warning->color.a, 1) << "the warning stays for 2 s";
    h.Step(0.6);
    EXPECT_LT(warning->color.a, 1) << "then it fades";
    EXPECT_GT(warning->color.a, 0);
    h.Step(1.0);
    EXPECT_FLOAT_EQ(warning->color.a, 0);
    EXPECT_EQ(Sent("PUT", "/reserve"), 0);

    popup->passcodeInputField->SetText("KICKOFF7");
    ASSERT_TRUE(TapObject(popup->GetObject()->Find("Frame/Submit")));
    ASSERT_TRUE(Await([&] { return AlertSays(Localized("WouldYouLiketoProceed")); }));
    EXPECT_EQ(Sent("PUT", "/reserve"), 1);
    EXPECT_EQ(engine::Object::FindObjectOfType<ContestPasswordHandler>(), nullptr) << "the popup closed";
    Shot("contest-coin-confirmation");
    ShownAlert()->LeftButtonAction();
    ASSERT_TRUE(Await([&] { return Sent("DELETE", "/unreserve") == 1; }));
    Settle(0.5);
    EXPECT_EQ(Sent("DELETE", "/unreserve"), 1);
    EXPECT_EQ(Sent("PUT", "/coin-payment"), 0);
}

// Coins equal to the price are enough: the seat is reserved and paid once
// however often Join and Proceed are tapped, the balance on show drops once,
// and the panel opens. One coin less shows the alert and sends nothing.
TEST_F(ContestHubJourney, CoinsEqualToThePricePayOnceAndOneLessIsRefusedAtHome) {
    ASSERT_NO_FATAL_FAILURE(OpenHub(499));
    ASSERT_NO_FATAL_FAILURE(ShowRegular());
    ASSERT_TRUE(TapJoin("season_coins"));
    ASSERT_TRUE(Await([&] { return AlertSays(Localized("InsufficientCoinsForContest")); }));
    EXPECT_EQ(SentToContests(), 0);
    ShownAlert()->RightButtonAction();

    GameManager::GetInstance()->dataHandler->userDataModel->score.coins = 500;
    server->WithState([&](backend::BackendState& state) { state.FindUser(kDemoUserId)->record["score"]["coins"] = 500; });
    // A double tap: both taps land before the confirmation shows.
    MultiContestCell* row = Row("season_coins");
    ASSERT_NE(row, nullptr);
    row->joinButton->GetComponent<engine::Button>()->onClick.Raise();
    row->joinButton->GetComponent<engine::Button>()->onClick.Raise();
    ASSERT_TRUE(Await([&] { return AlertSays(Localized("WouldYouLiketoProceed")); }));
    AlertView* confirmation = ShownAlert();
    confirmation->RightButtonAction();
    ASSERT_TRUE(Await([&] { return engine::Object::FindObjectOfType<ContestManager>() != nullptr; }))
        << BackendLog("/contests") << (ShownAlert() ? ShownAlert()->descriptionText->text : std::string("no alert"));
    Settle(1.0);
    EXPECT_EQ(ShownAlert(), nullptr) << "no second confirmation was queued";
    EXPECT_EQ(Sent("PUT", "/reserve"), 1);
    EXPECT_EQ(Sent("PUT", "/coin-payment"), 1);
    EXPECT_EQ(BackendCoins(), 0);
    EXPECT_EQ(ShownCoins(), 0) << "the shown balance drops by the price once";
    ContestManager* panel = engine::Object::FindObjectOfType<ContestManager>();
    EXPECT_EQ(panel->seasonId, "season_coins");
    EXPECT_TRUE(panel->isContestJoined);
    EXPECT_EQ(Hub()->contestManager.Get(), panel);
    ASSERT_TRUE(Await([&] { return panel->currentTab >= 0 && !panel->seasonNameText->text.empty(); }, 10));
    EXPECT_EQ(panel->seasonNameText->text, "GOLDEN BOOT LEAGUE");
}

// A free contest with unlimited seats opens its panel with no request; leaving
// it unjoined asks, and Ok releases the seat once.
TEST_F(ContestHubJourney, AFreeContestWithoutSeatsSendsNothingAndReleasesOnLeaving) {
    ASSERT_NO_FATAL_FAILURE(OpenHub(12500));
    ASSERT_NO_FATAL_FAILURE(ShowRegular());
    ASSERT_TRUE(TapJoin("season_weekend"));
    ASSERT_TRUE(Await([&] { return engine::Object::FindObjectOfType<ContestManager>() != nullptr; }));
    Settle(0.5);
    EXPECT_EQ(SentToContests(), 0);
    EXPECT_TRUE(ShellRoot::Contest().has_value());
    EXPECT_TRUE(ShellRoot::Contest()->isFreeContest);
    test::UiDriver(h).PressBack();
    ASSERT_TRUE(Await([&] { return ShownAlert() != nullptr; })) << ShellRoot::SubViewCount() << " " << static_cast<int>(ShellRoot::CurrentScreen());
    ShownAlert()->RightButtonAction();
    ASSERT_TRUE(Await([&] { return Sent("DELETE", "/season_weekend/unreserve") == 1; }));
    ASSERT_TRUE(Await([&] { return engine::Object::FindObjectOfType<ContestManager>() == nullptr; }));
    Settle(0.5);
    EXPECT_EQ(SentToContests(), 1);
}

// The store link of a free contest not joined asks first; Ok gives the seat up and
// leaves the panel without opening the store.
TEST_F(ContestHubJourney, TheStoreLinkOfAFreeContestNotJoinedAsksAndGivesTheSeatUp) {
    ASSERT_NO_FATAL_FAILURE(OpenHub(12500));
    ASSERT_NO_FATAL_FAILURE(ShowRegular());
    ASSERT_TRUE(TapJoin("season_weekend"));
    ContestManager* panel = nullptr;
    ASSERT_TRUE(Await([&] { return (panel = engine::Object::FindObjectOfType<ContestManager>()) != nullptr; }));
    Settle(2.5);
    ASSERT_TRUE(TapObject(panel->allTabs[ContestManager::kMyTeam]->GetObject()));
    Settle(0.5);
    auto* builder = panel->tabObjects[ContestManager::kMyTeam]->GetComponentInChildren<MyTeamController>();
    ASSERT_NE(builder, nullptr);
    ASSERT_TRUE(TapObject(builder->getMorePacks->GetObject()));
    ASSERT_TRUE(Await([&] { return AlertSays(Localized("QuitTheContest")); }));
    ShownAlert()->RightButtonAction();
    ASSERT_TRUE(Await([&] { return Sent("DELETE", "/season_weekend/unreserve") == 1; }));
    ASSERT_TRUE(Await([&] { return engine::Object::FindObjectOfType<ContestManager>() == nullptr; }));
    Settle(0.5);
    EXPECT_NE(ShellRoot::CurrentScreen(), ScreenId::Store);
}

// The completed season the demo user played: its rewards popup, and the help tab.
TEST_F(ContestHubJourney, TheRewardsPopupAndTheHelpTabShowTheirTables) {
    ASSERT_NO_FATAL_FAILURE(OpenHub(12500));
    ASSERT_NO_FATAL_FAILURE(ShowRegular());
    engine::ScrollRect* scroll = List()->tableView->ScrollViewRect();
    scroll->content->anchoredPosition.y += 1800;
    ASSERT_TRUE(Await([&] { return Row("season_past") != nullptr; }));
    Settle(0.5);
    MultiContestCell* past = Row("season_past");
    EXPECT_TRUE(past->viewButton->ActiveSelf());
    EXPECT_TRUE(past->rewardButton->ActiveSelf());
    EXPECT_FALSE(past->joinButton->ActiveSelf());
    EXPECT_FLOAT_EQ(past->nameText->color.a, MultiContestCell::kCompletedTitleAlpha);
    Shot("contest-hub-completed");
    ASSERT_TRUE(TapObject(past->rewardButton.Get()));
    ContestRewardsHandler* rewards = nullptr;
    ASSERT_TRUE(Await([&] { return (rewards = engine::Object::FindObjectOfType<ContestRewardsHandler>()) != nullptr; }));
    Settle(0.5);
    EXPECT_TRUE(rewards->userrewardPanel->ActiveSelf());
    EXPECT_EQ(rewards->userContestRows->ChildCount(), 1u);
    EXPECT_EQ(rewards->mainPanel->sizeDelta, ContestRewardsHandler::kUserMain);
    EXPECT_EQ(rewards->closeButton->anchoredPosition, ContestRewardsHandler::kUserClose);
    Shot("contest-user-rewards");
    ASSERT_TRUE(TapObject(rewards->closeButton->GetObject()));
    ASSERT_TRUE(Await([&] { return engine::Object::FindObjectOfType<ContestRewardsHandler>() == nullptr; }));

    ASSERT_TRUE(TapObject(past->rewardPanel.Get()));
    ASSERT_TRUE(Await([&] { return (rewards = engine::Object::FindObjectOfType<ContestRewardsHandler>()) != nullptr; }));
    Settle(0.5);
    EXPECT_EQ(rewards->contestRows->ChildCount(), 3u);
    EXPECT_EQ(rewards->seasonRows->ChildCount(), 3u);
    EXPECT_EQ(rewards->mainPanel->sizeDelta, ContestRewardsHandler::kTiersMain);
    Shot("contest-reward-tiers");
    rewards->CloseButtonAction();

    ASSERT_TRUE(TapObject(Hub()->tabs[2]->GetObject()));
    ASSERT_TRUE(Await([&] { return Hub()->tabViews[2]->ActiveInHierarchy(); }));
    Settle(0.6);
    HelpView* help = Hub()->tabViews[2]->GetComponent<HelpView>();
    ASSERT_EQ(help->cells.size(), 4u);
    EXPECT_EQ(help->cells[0]->content->ChildCount(), 8u);
    Shot("contest-help");
}

// The season the demo user plays: the running week of four, its games kicked
// off, live and to come, the clubs of the next kick-off locked.
TEST_F(ContestHubJourney, TheLiveSeasonShowsItsRunningWeek) {
    ContestManager* panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenLivePanel(panel));
    EXPECT_EQ(panel->currentTab, 2);
    EXPECT_EQ(panel->allWeeks.size(), 4u);
    EXPECT_EQ(panel->seasonNameText->text, "AUTUMN LEAGUE");
    EXPECT_EQ(platform::PlayerPrefs::GetString("contest_status"), "RUNNING");
    ASSERT_TRUE(panel->Current_contestData.has_value());
    const auto& games = panel->Current_contestData->games;
    ASSERT_EQ(games.size(), 4u);
    EXPECT_EQ(games[0].game_status, "complete");
    EXPECT_EQ(games[0].home_team_points, 1);
    EXPECT_EQ(games[0].away_team_points, 2);
    EXPECT_EQ(games[1].game_status, "inprogress");
    EXPECT_EQ(games[2].game_status, "scheduled");
    // Within 900 s of its kick-off, the 10-minute game's clubs are locked at the timer's first step.
    EXPECT_NE(std::find(panel->teamIds.begin(), panel->teamIds.end(), games[2].home_team_id), panel->teamIds.end());
    EXPECT_EQ(panel->Current_Currentmatch.match_id, games[3].match_id);
    Shot("contest-panel-live");

    // The running week's board, then the season's.
    ASSERT_TRUE(TapObject(panel->allTabs[ContestManager::kLeaderboard]->GetObject()));
    auto* tab = panel->tabObjects[ContestManager::kLeaderboard]->GetComponent<WeekWiseLeaderBoard>();
    ASSERT_TRUE(Await([&] { return tab->weekly->usersData.size() > 50; }))
        << tab->weekly->usersData.size() << " " << tab->currentTab << " " << BackendLog("/leaderboard");
    Settle(0.5);
    EXPECT_EQ(tab->weekly->usersData[0].user_id, kDemoUserId) << "the own row first";
    EXPECT_TRUE(tab->seasonToggleButton->GetObject()->ActiveSelf());
    Shot("contest-leaderboard-week");
    ASSERT_TRUE(TapObject(tab->seasonToggleButton->GetObject()));
    ASSERT_TRUE(Await([&] { return tab->seasonal->usersData.size() > 50; }));
    Settle(0.5);
    Shot("contest-leaderboard-season");

    // Another player's cards: the third row of the season board.
    LeaderBoardCell* third = nullptr;
    ASSERT_TRUE(Await([&] {
        engine::ScrollRect* scroll = tab->seasonal->tableView->ScrollViewRect();
        engine::Object* content = scroll && scroll->content ? scroll->content->GetObject() : nullptr;
        for (size_t i = 0; content && i < content->ChildCount(); ++i)
            if (auto* row = content->GetChild(i)->GetComponent<LeaderBoardCell>();
                row && row->GetObject()->ActiveInHierarchy() && row->leaderData.rank == 3)
                third = row;
        return third != nullptr;
    }));
    const std::string player = third->leaderData.user_id;
    ASSERT_TRUE(TapObject(third->GetObject()->Find("Back")));
    UserCardsView* cards = tab->seasonal->userView.Get();
    ASSERT_TRUE(Await([&] { return cards->usersData.size() == 11; })) << BackendLog("/cards");
    EXPECT_EQ(Sent("GET", "/leaderboard/season/season_live/cards?"), 1) << BackendLog("leaderboard");
    EXPECT_EQ(cards->user_points.user_id, player) << "the tapped row's player";
    EXPECT_EQ(cards->sleceteduser->LeaderPoints->text, "3");
    double sum = 0;
    for (const CardsPoint& c : cards->usersData) sum += c.points;
    EXPECT_EQ(LeaderBoardCell::PointsText(sum), cards->sleceteduser->LeaderRank->text) << "the cards add up to the player's points";
    Settle(0.5);
    Shot("contest-user-cards");
    panel->ShowMainLeaderBoard();
    EXPECT_TRUE(tab->seasonal->GetObject()->ActiveSelf());

    // My team, help, and back to the schedule, whose strip moves to the last week.
    ASSERT_TRUE(TapObject(panel->allTabs[ContestManager::kHelp]->GetObject()));
    ASSERT_TRUE(Await([&] { return panel->tabObjects[ContestManager::kHelp]->ActiveSelf(); }));
    Settle(0.5);
    Shot("contest-panel-help");
    ASSERT_TRUE(TapObject(panel->allTabs[ContestManager::kSchedule]->GetObject()));
    Settle(0.3);
    engine::Object* strip = panel->ScheduleWeekManagerObject.Get();
    ASSERT_TRUE(test::UiDriver(h).Drag(test::PathOf(strip), {-360, 0}, 0.4));
    ASSERT_TRUE(Await([&] { return panel->currentTab == 3 && panel->canTouch && engine::Tweens::ActiveCount() == 0; }));
    EXPECT_EQ(platform::PlayerPrefs::GetString("contest_status"), "SCHEDULED");
    Settle(0.3);
    Shot("contest-panel-next-week");
    panel->createSchedule(2);
    ASSERT_TRUE(Await([&] { return panel->canTouch && engine::Tweens::ActiveCount() == 0; }));
    ASSERT_TRUE(TapObject(panel->scheduleManager->addButton.Get()));
    EXPECT_TRUE(panel->tabObjects[ContestManager::kMyTeam]->ActiveSelf()) << "add team opens My team";
    EXPECT_TRUE(panel->allTabs[ContestManager::kMyTeam]->IsOn());
    Settle(0.5);
    EXPECT_EQ(ShownAlert(), nullptr) << "a week without a saved team shows no alert";
    Shot("contest-my-team");
    auto* builder = panel->tabObjects[ContestManager::kMyTeam]->GetComponentInChildren<MyTeamController>();
    ASSERT_TRUE(TapObject(builder->Slot("flex2")->GetObject()));
    ASSERT_TRUE(Await([&] { return builder->flexObject->ActiveSelf(); }));
    Settle(0.3);
    Shot("contest-flex-popup");
}

}  // namespace

#include "contest/ContestCardsTable.h"
#include "contest/ContestTutorial.h"
#include "engine/ui/RectTransform.h"

namespace {

// The live season's panel on its My team tab.
class LiveTeamJourney : public ContestHubJourney {
protected:
    void OpenLiveTeam(MyTeamController*& builder) {
        ContestManager* panel = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenLivePanel(panel));
        ASSERT_TRUE(TapObject(panel->allTabs[ContestManager::kMyTeam]->GetObject()));
        builder = panel->tabObjects[ContestManager::kMyTeam]->GetComponentInChildren<MyTeamController>();
    }
};

engine::Vector2 CentreOf(engine::Object* o) {
    engine::Vector3 c[4];
    o->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// The live season's running week against the local backend: the seeded team
// fills the slots, a slot lists its cards from the backend, a card dragged onto
// it is saved, and the backend keeps it under the team.
TEST_F(LiveTeamJourney, ACardDraggedOntoASlotIsSavedToTheTeam) {
    MyTeamController* builder = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenLiveTeam(builder));
    ASSERT_TRUE(Await([&] { return builder->team_id == "seed-team-1"; })) << BackendLog("/team");
    Settle(0.5);
    Shot("contest-team-seeded");

    // A slot whose card may still change lists its position's cards.
    std::string slotName;
    for (const char* name : {"df1", "df2", "df3", "mf1", "mf2", "fw1", "fw2", "gk"}) {
        ContestFieldCard* slot = builder->Slot(name);
        if (slot->isLocked_Status) continue;
        if (!TapObject(slot->GetObject())) continue;
        if (Await([&] { return !builder->isCalling && builder->preTab == name; }, 10) && !builder->selectedPosCards.empty()) {
            slotName = name;
            break;
        }
    }
    ASSERT_FALSE(slotName.empty()) << BackendLog("/eligible");
    ContestCardsTable* grid = builder->contestCardsScroll.Get();
    ASSERT_TRUE(Await([&] { return grid->GetItemsCount() > 0 && grid->VisibleHolderCount() > 0; }));
    Settle(0.5);
    Shot("contest-team-grid-live");

    // The row lying most sideways of the slot is dragged onto it.
    engine::Object* slot = builder->Slot(slotName)->GetObject();
    const engine::Vector2 to = CentreOf(slot);
    engine::Object* row = nullptr;
    float best = 90;
    for (int i = grid->VisibleRange().x; i <= grid->VisibleRange().y; ++i)
        if (CardsHolder* holder = grid->GetItemViewsHolderIfVisible(i)) {
            const engine::Vector2 from = CentreOf(holder->root->GetObject());
            const float angle = std::atan2(std::fabs(to.y - from.y), std::fabs(to.x - from.x)) * 57.2958f;
            if (angle < best) best = angle, row = holder->root->GetObject();
        }
    ASSERT_NE(row, nullptr);
    ASSERT_LT(best, 67.5f);
    const Card card = *row->Find("Views")->GetComponent<ContestCardData>()->item;
    const engine::Vector2 from = CentreOf(row);
    test::UiDriver ui(h);
    ui.DragAt(from, {to.x - from.x, to.y - from.y}, 0.6, false);
    Shot("contest-team-drag");
    ui.Lift();
    ASSERT_TRUE(builder->Slot(slotName)->hasPlaced);
    EXPECT_EQ(builder->Slot(slotName)->item->c_id, card.c_id);
    Settle(0.5);

    ASSERT_TRUE(TapObject(builder->udpateButton->GetObject()));
    ASSERT_TRUE(Await([&] { return AlertSays("Your team is saved."); })) << BackendLog("/team");
    Shot("contest-team-saved");
    ShownAlert()->RightButtonAction();
    Settle(1.0);
    Shot("contest-team-after");
    server->WithState([&](backend::BackendState& state) {
        const backend::CardCopy* copy = state.cards.FindCopy(kDemoUserId, card.c_id);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->lockKind, "contest");
        EXPECT_EQ(copy->lockId, "seed-team-1");
    });
}

// A first visit without a saved team: the tutorial points at the slot of the
// first eligible card's position, over the dimmed builder.
TEST_F(LiveTeamJourney, AFirstVisitWithoutATeamShowsTheTutorial) {
    platform::PlayerPrefs::DeleteKey("ContestTutorialCompleted");
    server->WithState([](backend::BackendState& state) {
        state.contests["teams"] = platform::Json::array();
        for (auto& copy : state.cards.owned[kDemoUserId])
            if (copy.lockKind == "contest") copy.lockKind.clear(), copy.lockId.clear();
    });
    MyTeamController* builder = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenLiveTeam(builder));
    ASSERT_TRUE(Await([&] { return builder->tutorialObj.Get() != nullptr; })) << BackendLog("/eligible");
    Settle(0.5);
    EXPECT_TRUE(ContestTutorialHandler::Tutorial()->IsShowing());
    Shot("contest-tutorial-live");
    // Its slot takes the tap through the overlay.
    ASSERT_TRUE(TapObject(builder->tutorialObj.Get()));
    EXPECT_FALSE(ContestTutorialHandler::Tutorial()->IsShowing());
    ASSERT_TRUE(Await([&] { return ContestTutorialHandler::Tutorial()->IsShowing(); })) << "the placement step";
    Settle(0.5);
    Shot("contest-tutorial-place-live");
    platform::PlayerPrefs::SetString("ContestTutorialCompleted", "ContestTutorialCompleted");
}

}  // namespace

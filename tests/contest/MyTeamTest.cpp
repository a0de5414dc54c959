// The My team tab of the registered contest panel with its team requests
// scripted: filling the slots from a saved team, locks, the body the save
// sends, a failed save, and the countdown of a week not started.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/root/GameManager.h"
#include "app/screens/ShellLayout.h"
#include "contest/ContestFlow.h"
#include "contest/ContestManager.h"
#include "contest/ContestPrefabs.h"
#include "contest/MultiContestCell.h"
#include "contest/MyTeamController.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/PlayerPrefs.h"
#include "platform/json/Json.h"
#include "support/Harness.h"

namespace {

Card SlotCard(int club, const std::string& position) {
    Card c;
    c.c_id = "c" + std::to_string(club);
    c.plyrPos = position;
    c.tmId = club;
    c.plyrId = club * 100 + static_cast<int>(position.size());
    c.player_first_name = "P";
    c.player_last_name = std::to_string(club);
    return c;
}

class MyTeam : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::Object::Create("GameManager")->AddComponent<GameManager>();
        RegisterContestPrefabs(h.Engine().GetResources());
        auto prefab = h.Engine().GetResources().Load<engine::Prefab>(MultiContestCell::kPanelPrefab);
        engine::Object* o = engine::Instantiate(prefab, ShellLayout::RootCanvas("Canvas", 0));
        panel = o->GetComponent<ContestManager>();
        h.Frame();
        panel->CancelInvoke("getAllScheduledMatches");
        builder = o->Find("MyTeam/Team")->GetComponent<MyTeamController>();
        builder->fetchTeam = [this](auto done) { fetches.push_back(std::move(done)); };
        builder->saveTeam = [this](const platform::Json& body, auto done) {
            saves.push_back(platform::DumpJson(body));
            saveDone = std::move(done);
        };
        builder->fetchEligible = [this](const std::string& position, int page, int limit, auto done) {
            eligible.push_back(position + "@" + std::to_string(page) + "/" + std::to_string(limit));
            eligibleDone = std::move(done);
        };
        platform::PlayerPrefs::SetString("contest_id", "w3");
        platform::PlayerPrefs::SetString("season_id", "s1");
    }
    void Open(const std::string& status) {
        platform::PlayerPrefs::SetString("contest_status", status);
        panel->ShowTab(ContestManager::kMyTeam);
        h.Frame();
    }
    static int Count(const std::string& text, const std::string& key) {
        int n = 0;
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) ++n;
        return n;
    }
    test::Harness h;
    GameManager* root = nullptr;
    ContestManager* panel = nullptr;
    MyTeamController* builder = nullptr;
    std::vector<std::function<void(bool, const ContestTeam&)>> fetches;
    std::vector<std::string> saves;
    std::function<void(bool, const createTeamID&)> saveDone;
    std::vector<std::string> eligible;
    std::function<void(bool, const std::vector<Card>&)> eligibleDone;
};

TEST_F(MyTeam, ASavedTeamFillsItsSlotsLocksPlayingClubsAndSavesEachKeyOnce) {
    panel->teamIds = {4};  // club 4 kicks off within the lock time
    Open("RUNNING");
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(builder->topOnPostion->text, contestflow::Text("TapOnAnyPosition"));
    ContestTeam team;
    team.team_id = "t1";
    int club = 1;
    for (const TeamSlot& slot : kTeamSlots) *CardOfSlot(team, slot.name) = SlotCard(club++, slot.position);
    team.flex2.plyrPos.clear();  // an empty slot
    fetches[0](true, team);
    EXPECT_EQ(builder->team_id, "t1");
    EXPECT_EQ(builder->teamDetailsObject.SlotCount(), 10u);
    EXPECT_FALSE(builder->teamDetailsObject.Has("flex2"));
    EXPECT_FALSE(builder->Slot("flex2")->hasPlaced);
    EXPECT_TRUE(builder->Slot("df3")->isLocked_Status) << "club 4's card is locked while the week runs";
    EXPECT_TRUE(builder->Slot("df3")->lockImage->ActiveSelf());
    EXPECT_FALSE(builder->Slot("df2")->isLocked_Status);

    // Two saves: each key once in each body; the second reply fetches the team again.
    builder->createandUpdateTeam();
    ASSERT_EQ(saves.size(), 1u);
    saveDone(true, createTeamID{"t1"});
    EXPECT_EQ(platform::PlayerPrefs::GetString("team_id"), "t1");
    EXPECT_EQ(fetches.size(), 2u);
    EXPECT_TRUE(panel->isContestJoined);
    builder->createandUpdateTeam();
    ASSERT_EQ(saves.size(), 2u);
    for (const char* key : {"\"vip\"", "\"contest_id\"", "\"season_id\"", "\"gk\""}) EXPECT_EQ(Count(saves[1], key), 1) << key;
    EXPECT_EQ(Count(saves[1], "\"flex2\""), 0);
    EXPECT_NE(saves[1].find("\"player_name\":\"P1\""), std::string::npos);
}

TEST_F(MyTeam, AFailedSaveKeepsTheChangesUnsavedAndTheSaveUsable) {
    Open("RUNNING");
    fetches[0](false, ContestTeam{});
    EXPECT_TRUE(builder->team_id.empty());
    EXPECT_TRUE(builder->Slot("gk")->plusImage->Enabled()) << "an empty, usable slot";
    builder->setPositionData(SlotCard(2, "goalkeeper"), true, "gk");
    root->isTeamUpdated = true;
    builder->createandUpdateTeam();
    builder->createandUpdateTeam();
    ASSERT_EQ(saves.size(), 1u) << "one save while one is on its way";
    EXPECT_FALSE(builder->udpateButton->interactable);
    saveDone(false, createTeamID{});
    EXPECT_TRUE(root->isTeamUpdated);
    EXPECT_TRUE(builder->udpateButton->interactable);
    EXPECT_TRUE(builder->team_id.empty());
}

TEST_F(MyTeam, AWeekNotStartedCountsDownAndStartsOnTheLastStep) {
    ContestSchedule next;
    next.contest_id = "w3";
    next.status = "SCHEDULED";
    panel->scheduled = next;
    panel->scheduleTime = 3605;  // 1 h 0 min 5 s
    Open("SCHEDULED");
    EXPECT_TRUE(fetches.empty());
    EXPECT_TRUE(builder->NoContests->ActiveSelf());
    EXPECT_EQ(builder->noContestText->text, contestflow::Text("NextContestStartsIn"));
    EXPECT_EQ(builder->timerText->text, "01h:00m:03s") << "04s, then the first step at once";
    h.Step(3603.5, 1.0);  // steps 2 to 3,604
    EXPECT_EQ(builder->timerText->text, "00h:00m:00s");
    EXPECT_FALSE(panel->hasContest);
    h.Step(1.0, 1.0);  // the 3,605th
    EXPECT_TRUE(panel->hasContest);
    EXPECT_TRUE(builder->isActiveContest);
    EXPECT_FALSE(builder->NoContests->ActiveSelf());
    EXPECT_EQ(builder->topOnPostion->text, contestflow::Text("TapOnAnyPosition"));
}

TEST_F(MyTeam, ATappedSlotListsItsPositionOnceAndOnlyItAcceptsADrop) {
    panel->teamIds = {1};
    Open("RUNNING");
    ContestTeam team;
    team.team_id = "t1";
    team.gk = SlotCard(1, "goalkeeper");  // club 1 plays: locked
    fetches[0](true, team);
    engine::Object* df2 = builder->Slot("df2")->GetObject();
    ASSERT_TRUE(df2->GetComponent<engine::Button>()->interactable);
    df2->GetComponent<engine::Button>()->onClick();
    df2->GetComponent<engine::Button>()->onClick();  // the same slot again
    h.Step(1.2);
    EXPECT_EQ(eligible, (std::vector<std::string>{"df2@0/50"}));
    EXPECT_EQ(builder->eligiblePos, (std::vector<std::string>{"df2"}));
    EXPECT_NE(builder->postionDrag->text.find(" DF "), std::string::npos) << builder->postionDrag->text;
    EXPECT_TRUE(builder->Slot("df2")->selec_Bg->ActiveSelf());
    EXPECT_FALSE(builder->Slot("df1")->selec_Bg->ActiveSelf());
    builder->Slot("df1")->GetObject()->GetComponent<engine::Button>()->onClick();
    EXPECT_EQ(builder->tagName, "df2") << "no other slot while a request is on its way";
    std::vector<Card> page(50, SlotCard(3, "defender"));
    page[0] = SlotCard(1, "defender");  // a club whose cards are locked
    eligibleDone(true, page);
    EXPECT_EQ(builder->allEligibleCards.size(), 50u);
    EXPECT_EQ(builder->pageNo, 1);
    EXPECT_FALSE(builder->isPagingOver);
    EXPECT_EQ(builder->selectedPosCards.size(), 49u) << "club 1 left out";
    ASSERT_NE(panel->selectedPosCards, nullptr);
    EXPECT_EQ(panel->selectedPosCards()->size(), 49u) << "the panel's search reads the position's cards";

    // The next page once, however often the grid asks while it is on its way.
    builder->OnAPICall();
    builder->OnAPICall();
    ASSERT_EQ(eligible, (std::vector<std::string>{"df2@0/50", "df2@1/50"}));
    eligibleDone(true, std::vector<Card>(12, SlotCard(5, "defender")));
    EXPECT_EQ(builder->allEligibleCards.size(), 62u);
    EXPECT_TRUE(builder->isPagingOver);
    EXPECT_EQ(builder->pageNo, 0);
    builder->OnAPICall();
    EXPECT_EQ(eligible.size(), 2u) << "paging is over";

    // A locked slot shows its card and lists nothing.
    builder->setTagName(builder->Slot("gk")->GetObject());
    h.Step(1.2);
    EXPECT_EQ(eligible.size(), 2u);
    EXPECT_EQ(builder->tagName, "df2");
}

TEST_F(MyTeam, AFlexSlotListsThePositionChosenInThePopupAndTakesTheDropUnderItsOwnKey) {
    Open("RUNNING");
    fetches[0](false, ContestTeam{});
    builder->Slot("flex2")->GetObject()->GetComponent<engine::Button>()->onClick();
    engine::Object* popup = builder->flexObject.Get();
    ASSERT_TRUE(popup->ActiveSelf());
    engine::Object* cells = popup->Find("Frame/Cells");
    ASSERT_EQ(cells->ChildCount(), 3u);
    EXPECT_EQ(cells->GetChild(1)->Name(), "mf1");
    EXPECT_EQ(cells->GetChild(1)->GetComponent<FlexSelectionCell>()->durationLabel->text, contestflow::Upper("MidFielder"));
    cells->GetChild(1)->GetComponent<engine::Toggle>()->SetIsOn(true);
    popup->GetComponent<FlexPosSelectionTable>()->setTagName();
    EXPECT_FALSE(popup->ActiveSelf());
    h.Step(1.2);
    EXPECT_EQ(eligible, (std::vector<std::string>{"mf1@0/50"}));
    EXPECT_EQ(builder->eligiblePos, (std::vector<std::string>{"flex2"}));
    EXPECT_TRUE(builder->Slot("flex2")->selec_Bg->ActiveSelf());
    EXPECT_FALSE(builder->Slot("mf1")->selec_Bg->ActiveSelf()) << "only the flex slot takes the drop";
    EXPECT_NE(builder->postionDrag->text.find(" MF "), std::string::npos);
    builder->setPositionData(SlotCard(6, "midfielder"), true, "flex2");  // the drop
    EXPECT_TRUE(builder->teamDetailsObject.Has("flex2"));
    EXPECT_FALSE(builder->teamDetailsObject.Has("mf1"));

    // Confirming without a choice clears every highlight.
    eligibleDone(true, {});
    builder->Slot("flex1")->GetObject()->GetComponent<engine::Button>()->onClick();
    popup->GetComponent<FlexPosSelectionTable>()->setTagName();
    for (const TeamSlot& slot : kTeamSlots) EXPECT_FALSE(builder->Slot(slot.name)->selec_Bg->ActiveSelf()) << slot.name;
}

TEST_F(MyTeam, ACompletedWeekShowsEverySlotUntouchable) {
    Open("COMPLETED");
    ContestTeam team;
    team.team_id = "t9";
    team.gk = SlotCard(1, "goalkeeper");
    fetches[0](true, team);
    EXPECT_EQ(builder->topOnPostion->text, contestflow::Text("ContestCompleted"));
    EXPECT_TRUE(builder->Slot("gk")->isLocked_Status);
    EXPECT_FALSE(builder->Slot("df1")->button->interactable);
    EXPECT_TRUE(builder->Slot("df1")->lockImage->ActiveSelf());
}

}  // namespace

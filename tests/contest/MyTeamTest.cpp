// The My team tab of the registered contest panel with its team requests
// scripted: filling the slots from a saved team, locks, the body the save
// sends, a failed save, and the countdown of a week not started.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/root/GameManager.h"
#include "app/screens/ShellLayout.h"
#include "app/screens/ShellRoot.h"
#include "contest/ContestCardsTable.h"
#include "contest/ContestFlow.h"
#include "contest/ContestTutorial.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "platform/image/PngWriter.h"
#include "support/UiDriver.h"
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
#include "platform/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include <cmath>
#include "platform/json/Json.h"
#include "support/Harness.h"

namespace {

// Everything but the position comes from the club number. The player id is club * 100 plus the
// length of the position word, so club 1 as "goalkeeper" (10 letters) gets 110 and club 3 as
// "defender" (8 letters) gets 308. Two cards of one club and one position therefore share a player
// id, and a test that lists many cards has to set distinct ids itself.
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

// Fixture that replaces the controller's three request functions with ones that only record the
// call and keep its callback. Nothing answers by itself: a test plays the backend by calling the
// stored callback, and can look at the state between a request and its reply.
class MyTeam : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::Object::Create("GameManager")->AddComponent<GameManager>();
        // Must run before the Load below, which asks the same resources for the panel by its path.
        RegisterContestPrefabs(h.Engine().GetResources());
        auto prefab = h.Engine().GetResources().Load<engine::Prefab>(MultiContestCell::kPanelPrefab);
        engine::Object* o = engine::Instantiate(prefab, ShellLayout::RootCanvas("Canvas", 0));
        panel = o->GetComponent<ContestManager>();
        h.Frame();
        // Withdraws the call scheduled under this name, so that stepping the clock later cannot
        // run it over the schedule fields a test sets by hand.
        panel->CancelInvoke("getAllScheduledMatches");
        builder = o->Find("MyTeam/Team")->GetComponent<MyTeamController>();
        // Every fetch callback is kept, because a successful save fetches the team again. Tests
        // answer by index, or with back() for the newest.
        builder->fetchTeam = [this](auto done) { fetches.push_back(std::move(done)); };
        // The body is turned into text at once, so each entry shows what was sent at that moment.
        // Only the latest callback is kept.
        builder->saveTeam = [this](const platform::Json& body, auto done) {
            saves.push_back(platform::DumpJson(body));
            saveDone = std::move(done);
        };
        // Each request is recorded as position@page/limit: "df2@0/50" asks for the first page of
        // 50 cards for df2.
        builder->fetchEligible = [this](const std::string& position, int page, int limit, auto done) {
            eligible.push_back(position + "@" + std::to_string(page) + "/" + std::to_string(limit));
            eligibleDone = std::move(done);
        };
        platform::PlayerPrefs::SetString("contest_id", "w3");
        platform::PlayerPrefs::SetString("season_id", "s1");
        // The tutorial has its own tests.
        platform::PlayerPrefs::SetString("ContestTutorialCompleted", "ContestTutorialCompleted");
    }
    // Removes the marker set in SetUp so that it is not left behind for a later test in the same
    // process.
    void TearDown() override { platform::PlayerPrefs::DeleteKey("ContestTutorialCompleted"); }
    // The status is written before the tab is shown, because what the tab does depends on it: with
    // "RUNNING" one team fetch is waiting afterwards, with "SCHEDULED" there is none and the
    // countdown shows instead.
    void Open(const std::string& status) {
        platform::PlayerPrefs::SetString("contest_status", status);
        panel->ShowTab(ContestManager::kMyTeam);
        h.Frame();
    }
    // Counts in the raw text, because a parsed object would usually keep just one of two equal
    // keys and hide the duplicate the tests look for. The search goes on one character after each
    // hit.
    static int Count(const std::string& text, const std::string& key) {
        int n = 0;
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) ++n;
        return n;
    }
    // Declared first, so it is built before the other members and destroyed after them, the stored
    // callbacks included.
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
    // Clubs count up from 1 in the order of kTeamSlots, so each slot has a club of its own and the
    // fourth, df3, gets club 4, the one locked above.
    for (const TeamSlot& slot : kTeamSlots) *CardOfSlot(team, slot.name) = SlotCard(club++, slot.position);
    // Only the position is cleared while the ids and names stay, so the position alone decides
    // that a slot counts as empty. Ten filled slots remain.
    team.flex2.plyrPos.clear();  // an empty slot
    fetches[0](true, team);
    EXPECT_EQ(builder->team_id, "t1");
    EXPECT_EQ(builder->teamDetailsObject.SlotCount(), 10u);
    EXPECT_FALSE(builder->teamDetailsObject.Has("flex2"));
    EXPECT_FALSE(builder->Slot("flex2")->hasPlaced);
    EXPECT_TRUE(builder->Slot("df3")->isLocked_Status) << "club 4's card is locked while the week runs";
    EXPECT_TRUE(builder->Slot("df3")->lockImage->ActiveSelf());
    // Club 3 sits here and is not in teamIds: the lock goes by the card's club and does not spread
    // to the whole team.
    EXPECT_FALSE(builder->Slot("df2")->isLocked_Status);

    // Two saves: each key once in each body; the second reply fetches the team again.
    builder->createandUpdateTeam();
    ASSERT_EQ(saves.size(), 1u);
    // The fetch this reply starts is left unanswered, so the second save below goes out while it
    // is still waiting.
    saveDone(true, createTeamID{"t1"});
    EXPECT_EQ(platform::PlayerPrefs::GetString("team_id"), "t1");
    EXPECT_EQ(fetches.size(), 2u);
    EXPECT_TRUE(panel->isContestJoined);
    builder->createandUpdateTeam();
    ASSERT_EQ(saves.size(), 2u);
    // The second body is the telling one: if it were added to the first instead of built anew,
    // these keys would be counted twice.
    for (const char* key : {"\"vip\"", "\"contest_id\"", "\"season_id\"", "\"gk\""}) EXPECT_EQ(Count(saves[1], key), 1) << key;
    EXPECT_EQ(Count(saves[1], "\"flex2\""), 0);
    // The name is first and last name joined without a space: "P" and "1" from SlotCard for club
    // 1.
    EXPECT_NE(saves[1].find("\"player_name\":\"P1\""), std::string::npos);
}

TEST_F(MyTeam, AFailedSaveKeepsTheChangesUnsavedAndTheSaveUsable) {
    Open("RUNNING");
    // A failed fetch leaves no team id, yet the slots must stay usable, or a user without a saved
    // team could never build one.
    fetches[0](false, ContestTeam{});
    EXPECT_TRUE(builder->team_id.empty());
    EXPECT_TRUE(builder->Slot("gk")->plusImage->Enabled()) << "an empty, usable slot";
    builder->setPositionData(SlotCard(2, "goalkeeper"), true, "gk");
    // Set by hand, since no drag takes place here. It gives the check after the failed reply
    // something to lose: the flag has to survive, because the change is still unsaved.
    root->isTeamUpdated = true;
    builder->createandUpdateTeam();
    // Called again before any reply, so the check below sees whether the pending save holds the
    // second one back.
    builder->createandUpdateTeam();
    ASSERT_EQ(saves.size(), 1u) << "one save while one is on its way";
    EXPECT_FALSE(builder->udpateButton->interactable);
    // The failed reply has to end the pending state as well, otherwise the button would stay
    // disabled and the user could not try again.
    saveDone(false, createTeamID{});
    EXPECT_TRUE(root->isTeamUpdated);
    EXPECT_TRUE(builder->udpateButton->interactable);
    EXPECT_TRUE(builder->team_id.empty());
}

TEST_F(MyTeam, AWeekNotStartedCountsDownAndStartsOnTheLastStep) {
    ContestSchedule next;
    next.contest_id = "w3";
    next.status = "SCHEDULED";
    // The week and its remaining seconds are set before the tab opens, since the countdown starts
    // from them on opening.
    panel->scheduled = next;
    panel->scheduleTime = 3605;  // 1 h 0 min 5 s
    Open("SCHEDULED");
    EXPECT_TRUE(fetches.empty());
    EXPECT_TRUE(builder->NoContests->ActiveSelf());
    EXPECT_EQ(builder->noContestText->text, contestflow::Text("NextContestStartsIn"));
    // After n steps the label shows 3604 - n seconds. One step has run by now, which gives 3603,
    // or 1 h 0 min 3 s.
    EXPECT_EQ(builder->timerText->text, "01h:00m:03s") << "04s, then the first step at once";
    // The extra half second ends the wait between two ticks, so rounding cannot decide whether the
    // last one ran. Step 3,604 brings the label to zero, and the week starts one step later.
    h.Step(3603.5, 1.0);  // steps 2 to 3,604
    EXPECT_EQ(builder->timerText->text, "00h:00m:00s");
    EXPECT_FALSE(panel->hasContest);
    h.Step(1.0, 1.0);  // the 3,605th
    EXPECT_TRUE(panel->hasContest);
    EXPECT_TRUE(builder->isActiveContest);
    EXPECT_FALSE(builder->NoContests->ActiveSelf());
    EXPECT_EQ(builder->topOnPostion->text, contestflow::Text("TapOnAnyPosition"));
}

// Follows one position from the tap through two pages of cards. The order matters, because a tap
// on another slot is ignored until the pending reply has been given.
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
    // Gives a second request, had the repeated tap started one, time to show up in the record.
    h.Step(1.2);
    EXPECT_EQ(eligible, (std::vector<std::string>{"df2@0/50"}));
    EXPECT_EQ(builder->eligiblePos, (std::vector<std::string>{"df2"}));
    // The spaces around DF make sure the short form stands as a word of its own and is not found
    // inside another one.
    EXPECT_NE(builder->postionDrag->text.find(" DF "), std::string::npos) << builder->postionDrag->text;
    EXPECT_TRUE(builder->Slot("df2")->selec_Bg->ActiveSelf());
    EXPECT_FALSE(builder->Slot("df1")->selec_Bg->ActiveSelf());
    // The reply for df2 is still owed here. If this tap were taken, those cards would arrive for
    // the wrong slot.
    builder->Slot("df1")->GetObject()->GetComponent<engine::Button>()->onClick();
    EXPECT_EQ(builder->tagName, "df2") << "no other slot while a request is on its way";
    std::vector<Card> page(50, SlotCard(3, "defender"));
    // SlotCard gives all fifty the same ids, so they are made distinct here: cards d0 to d49,
    // players 300 to 349.
    for (size_t i = 0; i < page.size(); ++i) page[i].c_id = "d" + std::to_string(i), page[i].plyrId = 300 + static_cast<int>(i);
    page[0].tmId = 1;  // a club whose cards are locked
    eligibleDone(true, page);
    // Two lists are kept apart: allEligibleCards holds whatever the backend sent, selectedPosCards
    // what may be placed. A reply of 50 fills the limit, so another page may follow and the page
    // number moves to 1.
    EXPECT_EQ(builder->allEligibleCards.size(), 50u);
    EXPECT_EQ(builder->pageNo, 1);
    EXPECT_FALSE(builder->isPagingOver);
    EXPECT_EQ(builder->selectedPosCards.size(), 49u) << "club 1 left out";
    // The panel holds a function, not a list, so it must be set before the next line calls it.
    ASSERT_NE(panel->selectedPosCards, nullptr);
    EXPECT_EQ(panel->selectedPosCards()->size(), 49u) << "the panel's search reads the position's cards";

    // The next page once, however often the grid asks while it is on its way.
    builder->OnAPICall();
    builder->OnAPICall();
    ASSERT_EQ(eligible, (std::vector<std::string>{"df2@0/50", "df2@1/50"}));
    // Twelve cards are fewer than the limit of 50, which marks the last page: the total grows to
    // 62, paging ends and the page number returns to 0.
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
    // The locked slot must not become the chosen one either: df2 keeps its place as the target.
    EXPECT_EQ(builder->tagName, "df2");
}

// Two names are in play here: the position chosen in the popup decides which cards are requested,
// while the flex slot stays the one that accepts the drop and the key the card is stored under.
TEST_F(MyTeam, AFlexSlotListsThePositionChosenInThePopupAndTakesTheDropUnderItsOwnKey) {
    Open("RUNNING");
    fetches[0](false, ContestTeam{});
    builder->Slot("flex2")->GetObject()->GetComponent<engine::Button>()->onClick();
    engine::Object* popup = builder->flexObject.Get();
    ASSERT_TRUE(popup->ActiveSelf());
    engine::Object* cells = popup->Find("Frame/Cells");
    // One cell for each position a flex slot can take. The cell's object name is the tag that goes
    // into the request, so the middle one asks for "mf1".
    ASSERT_EQ(cells->ChildCount(), 3u);
    EXPECT_EQ(cells->GetChild(1)->Name(), "mf1");
    EXPECT_EQ(cells->GetChild(1)->GetComponent<FlexSelectionCell>()->durationLabel->text, contestflow::Upper("MidFielder"));
    cells->GetChild(1)->GetComponent<engine::Toggle>()->SetIsOn(true);
    // This call confirms the popup. It closes the popup and starts the listing for the switched-on
    // cell.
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
    // If the requested position were used as the key, the card would end up in mf1 and could
    // replace the player there.
    EXPECT_FALSE(builder->teamDetailsObject.Has("mf1"));

    // Confirming without a choice clears every highlight.
    eligibleDone(true, {});
    // This tap counts only because the pending list was answered just before. No cell is switched
    // on this time, so the confirmation has no position to list.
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
    // df1 has no card, so the finished week closes empty slots as well as filled ones. In a
    // running week the lock depends on the club of the card.
    EXPECT_FALSE(builder->Slot("df1")->button->interactable);
    EXPECT_TRUE(builder->Slot("df1")->lockImage->ActiveSelf());
}

// ---- The grid, the drags and the tutorial ----

engine::Vector2 CentreOf(engine::Object* o) {
    engine::Vector3 c[4];
    o->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    // The corners come in order around the rectangle, so 0 and 2 lie opposite each other and their
    // midpoint is the centre.
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// Cards of clubs 20.. with distinct players and power ranks rising with the index.
std::vector<Card> Defenders(int n, int from = 0) {
    std::vector<Card> cards;
    // A second page can continue where the first stopped: Defenders(12, 50) gives cards d50 to d61
    // with players 2050 to 2061, none of them in Defenders(50).
    for (int i = from; i < from + n; ++i) {
        Card c = SlotCard(20 + i, "defender");
        c.c_id = "d" + std::to_string(i);
        c.plyrId = 2000 + i;
        c.powRank = i;
        cards.push_back(c);
    }
    return cards;
}

// Adds the steps that lead to a filled grid, and a driver for real touches, so these tests go
// through the rows and drags and not only through the controller's methods.
class TeamGrid : public MyTeam {
protected:
    // The running week, no saved team, df3 chosen and a page of cards listed.
    void ListDefenders(const std::vector<Card>& cards, const char* slot = "df3") {
        panel->hasContest = true;
        Open("RUNNING");
        // A failed fetch stands for a user without a saved team and leaves every slot free.
        fetches[0](false, ContestTeam{});
        builder->Slot(slot)->GetObject()->GetComponent<engine::Button>()->onClick();
        h.Step(1.2);
        eligibleDone(true, cards);
        // One more frame after the reply, so that the grid has built its rows before a test looks
        // for them.
        h.Frame();
    }
    ContestCardsTable* Grid() const { return builder->contestCardsScroll.Get(); }
    // The row showing the card at index i of the grid.
    engine::Object* Row(int i) const {
        // Null when the index is scrolled out of view or its holder has no object. Callers assert
        // on the result before they use it.
        CardsHolder* holder = Grid()->GetItemViewsHolderIfVisible(i);
        return holder && holder->root ? holder->root->GetObject() : nullptr;
    }
    // Writes the current picture to the test's temporary folder for a person to look at. Nothing
    // is compared with it.
    void Paint(const std::string& name) {
        engine::Renderer renderer(540, 960);
        renderer.Render();
        platform::PngWriter::Write(renderer.Snapshot(), (std::string(::testing::TempDir()) + name + ".png"));
    }
    // Refers to the harness of the base fixture, which is already built when this member is
    // initialised.
    test::UiDriver ui{h};
};

TEST_F(TeamGrid, TheGridShowsThePositionsCardsByPowerRankAndPagesOnce) {
    // Exactly 50 cards, a full page, so that paging stays open and the scroll below has a next
    // page to ask for.
    ListDefenders(Defenders(50));
    ASSERT_NE(Grid(), nullptr);
    EXPECT_TRUE(builder->contesCardsObject->ActiveSelf());
    EXPECT_EQ(Grid()->GetItemsCount(), 50);
    EXPECT_EQ(Grid()->posItems.front().powRank, 49) << "highest first";
    EXPECT_EQ(Grid()->posItems.back().powRank, 0);
    // Scrolled to the end, the row four before it asks for the next page, once.
    auto* scroll = builder->contesCardsObject->GetComponent<engine::ScrollRect>();
    scroll->SetVerticalNormalizedPosition(0);
    h.Step(0.3);
    // The asking row stays in view for many frames during the step, yet there must be one request
    // for page 1, not one per frame.
    EXPECT_EQ(eligible, (std::vector<std::string>{"df3@0/50", "df3@1/50"}));
    eligibleDone(true, Defenders(12, 50));
    h.Frame();
    EXPECT_EQ(Grid()->GetItemsCount(), 62);
    EXPECT_TRUE(builder->isPagingOver);
    // The filter offers every team but the locked ones, and leaves the shared list alone.
    root->allTeams = {TeamDetailsModel{}, TeamDetailsModel{}};
    root->allTeams[0].id = 7;
    root->allTeams[1].id = 8;
    panel->teamIds = {7};
    // Of teams 7 and 8, the first is locked, so one is left to offer. The filter works on a copy,
    // as the size check on the shared list confirms.
    ASSERT_EQ(builder->GetTeamData().size(), 1u);
    EXPECT_EQ(builder->GetTeamData()[0].id, 8);
    EXPECT_EQ(root->allTeams.size(), 2u);
}

// Uses the same row for both gestures, because the angle of the first movement alone decides
// between scrolling the grid and picking up the card. Afterwards the card is dragged back out of
// its slot.
TEST_F(TeamGrid, ASidewaysDragPlacesTheCardAndAnUpwardOneScrolls) {
    ListDefenders(Defenders(20));
    engine::Object* slot = builder->Slot("df3")->GetObject();
    const engine::Vector2 target = CentreOf(slot);
    // 80 degrees on a vertical grid scrolls it and places nothing.
    engine::Object* row = Row(0);
    ASSERT_NE(row, nullptr);
    const engine::Vector2 from = CentreOf(row);
    ui.DragAt(from, {30, 170}, 0.3);
    EXPECT_FALSE(builder->Slot("df3")->hasPlaced);
    EXPECT_EQ(Grid()->GetItemsCount(), 20);
    // 30 degrees picks it up; the copy follows the finger and shrinks, and the slot nods.
    builder->contesCardsObject->GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(1);
    // Lets the grid settle at the top before positions are measured. The row is looked up again
    // after it, since scrolling may have given index 0 to another row object.
    h.Step(0.5);
    row = Row(0);
    ASSERT_NE(row, nullptr);
    // A copy, not a reference: placing the card takes it out of posItems, and the card is still
    // needed afterwards.
    const Card top = Grid()->posItems[0];
    const engine::Vector2 start = CentreOf(row);
    const engine::Vector2 d{target.x - start.x, target.y - start.y};
    // Guards the test itself. If the layout changed so that the slot lay more above than beside
    // the row, the drag would scroll and the later failures would mislead.
    ASSERT_LT(std::atan2(std::fabs(d.y), std::fabs(d.x)) * 180 / 3.14159f, 45.0f) << "the slot lies sideways of the row";
    // The last argument leaves the finger down, so the dragged copy can be checked in mid-air.
    // Lift() below makes the drop.
    ui.DragAt(start, d, 0.5, false);
    Dragcard* drag = row->GetComponent<Dragcard>();
    ASSERT_TRUE(drag->dragableObject) << "picked up";
    EXPECT_LE(drag->dragableObject->GetComponent<engine::RectTransform>()->localScale.x, 0.75f);
    EXPECT_EQ(slot->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName(ContestSlotTrigger::kAccept), true);
    Paint("contest-team-dragging");
    ui.Lift();
    // The copy exists only during the drag. If one stayed after the drop, it would lie over the
    // team.
    EXPECT_FALSE(drag->dragableObject);
    ContestFieldCard* field = builder->Slot("df3");
    ASSERT_TRUE(field->hasPlaced);
    EXPECT_EQ(field->item->c_id, top.c_id);
    EXPECT_TRUE(builder->teamDetailsObject.Has("df3"));
    EXPECT_TRUE(root->isTeamUpdated);
    EXPECT_TRUE(builder->udpateButton->interactable);
    EXPECT_EQ(Grid()->GetItemsCount(), 19) << "the placed player leaves the list";
    Paint("contest-team-grid");

    // Back onto the grid: the slot empties, its key goes, the card is listed once.
    builder->allEligibleCards.push_back(top);  // the backend listed it as well
    // Moves straight down to the height of the grid's centre, with x unchanged. With the slot at y
    // 700 and the grid at 300, the distance is -(700 - 300) = -400.
    ui.DragAt(CentreOf(field->showCard.Get()), {0, -(CentreOf(field->showCard.Get()).y - CentreOf(builder->contesCardsObject.Get()).y)}, 0.4);
    EXPECT_FALSE(field->hasPlaced);
    EXPECT_FALSE(builder->teamDetailsObject.Has("df3"));
    // The card now reaches the grid from two sides, the slot and the backend's list. They count as
    // one, so 19 becomes 20 and not 21.
    EXPECT_EQ(Grid()->GetItemsCount(), 20) << "listed once";
    EXPECT_TRUE(builder->temporaryCards.empty()) << "placed and taken out again";
}

TEST_F(TeamGrid, ADropOnALockedSlotLeavesTheCardInTheGrid) {
    panel->hasContest = true;
    panel->teamIds = {1};
    Open("RUNNING");
    ContestTeam team;
    team.team_id = "t1";
    team.df1 = SlotCard(1, "defender");  // its club plays: locked
    fetches[0](true, team);
    builder->Slot("df2")->GetObject()->GetComponent<engine::Button>()->onClick();
    h.Step(1.2);
    eligibleDone(true, Defenders(5));
    h.Frame();
    builder->eligiblePos.push_back("df1");  // as if df1 took the drop
    // The last of the five rows, which holds the card with the lowest power rank. Since df1 was
    // added to the accepting slots by hand, the lock is all that can refuse the drop.
    engine::Object* row = Row(4);
    ASSERT_NE(row, nullptr);
    const engine::Vector2 from = CentreOf(row), to = CentreOf(builder->Slot("df1")->GetObject());
    ui.DragAt(from, {to.x - from.x, to.y - from.y}, 0.5);
    EXPECT_EQ(builder->Slot("df1")->item->c_id, "c1") << "the locked card stays";
    EXPECT_EQ(Grid()->GetItemsCount(), 5);
    // The row's picture is hidden during a drag by its scale. A refused drop has to restore it, or
    // the card would be listed without being visible.
    EXPECT_FLOAT_EQ(row->GetComponent<Dragcard>()->controller->GetComponent<engine::RectTransform>()->localScale.x, 1.0f)
        << "the row's picture shows again";
}

// removedCards holds the player ids in use by the team, which the grid leaves out. The test swaps
// saved card B for card A without saving, then checks that leaving the tab restores that list.
TEST_F(TeamGrid, HidingTheTabUndoesWhatWasNotSaved) {
    panel->hasContest = true;
    Open("RUNNING");
    ContestTeam team;
    team.team_id = "t1";
    team.df3 = Defenders(1, 40)[0];  // B
    fetches[0](true, team);
    EXPECT_EQ(builder->removedCards, (std::vector<int32_t>{2040}));
    builder->Slot("df3")->GetObject()->GetComponent<engine::Button>()->onClick();
    h.Step(1.2);
    eligibleDone(true, Defenders(3));
    h.Frame();
    const Card a = Grid()->posItems[0];
    // Together with the next two calls this does by hand what a drop does: the slot takes A and
    // hands back the B it held, the team data stores A under the slot's key, and the grid swaps A
    // for B.
    const std::optional<Card> b = builder->Slot("df3")->SetFieldCardData(a, false, false, false);
    builder->setPositionData(a, true, "df3");
    Grid()->removeCellCardAfterCreatingTeam(a, b);
    // The grid puts the highest rank first, so A is the third of the three defenders, player 2002.
    EXPECT_EQ(builder->removedCards, (std::vector<int32_t>{a.plyrId})) << "A used, B free";
    panel->ShowTab(ContestManager::kSchedule);
    h.Frame();
    EXPECT_EQ(builder->removedCards, (std::vector<int32_t>{2040})) << "B used again, A free";
    EXPECT_TRUE(builder->temporaryCards.empty());
}

// Runs the grid fixture with the tutorial still to be done, so opening a running week starts it.
class ContestTutorialFlow : public TeamGrid {
protected:
    void SetUp() override {
        TeamGrid::SetUp();
        // Comes after the base SetUp, which has just written this marker. The other way round the
        // tutorial would count as done.
        platform::PlayerPrefs::DeleteKey("ContestTutorialCompleted");
        ShellRoot::Current().topBar.currentScene = [] { return SceneType::ContestScene; };
    }
    void TearDown() override {
        ShellRoot::Current().topBar.currentScene = nullptr;
        TeamGrid::TearDown();
    }
    ContestTutorial* Tutorial() const { return ContestTutorialHandler::Tutorial(); }
    // Needs an existing tutorial, so tests assert that Tutorial() is not null before they call
    // this.
    std::string ShownText() const { return Tutorial()->tutorialPrefab->Find("Text")->GetComponent<engine::Text>()->text; }
};

TEST_F(ContestTutorialFlow, AMidfielderIsPointedAtThenPlacedThenSaved) {
    panel->hasContest = true;
    Open("RUNNING");
    fetches[0](false, ContestTeam{});
    // While the tutorial is pending, opening the tab asks for cards of all positions without any
    // tap. The midfielder in the reply makes the tutorial point at mf2.
    ASSERT_EQ(eligible, (std::vector<std::string>{"all@0/50"}));
    eligibleDone(true, {SlotCard(3, "midfielder")});
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_TRUE(Tutorial()->IsShowing());
    EXPECT_EQ(ShownText(), platform::Text::ToUpper(contestflow::Text("ContestTutorialMidfielder")));
    EXPECT_EQ(builder->tutorialObj.Get(), builder->Slot("mf2")->GetObject());
    EXPECT_TRUE(builder->Slot("mf2")->GetObject()->GetComponent<engine::Canvas>()->overrideSorting) << "lifted";
    Paint("contest-tutorial-position");
    // Tapping mf2 hides it; its cards bring the placement step.
    builder->Slot("mf2")->GetObject()->GetComponent<engine::Button>()->onClick();
    EXPECT_FALSE(Tutorial()->IsShowing());
    EXPECT_FALSE(builder->Slot("mf2")->GetObject()->GetComponent<engine::Canvas>()->overrideSorting);
    h.Step(1.2);
    eligibleDone(true, {SlotCard(4, "midfielder")});
    h.Frame();
    EXPECT_TRUE(Tutorial()->IsShowing());
    EXPECT_FALSE(Tutorial()->tutorialPrefab->Find("hand")->ActiveSelf()) << "no hand while placing";
    EXPECT_TRUE(builder->contesCardsObject->GetComponent<engine::Canvas>()->overrideSorting);
    Paint("contest-tutorial-place");
    // The row tap does nothing while it runs; a drop shows the save step.
    builder->setPositionData(SlotCard(4, "midfielder"), true, "mf2");
    EXPECT_EQ(ShownText(), platform::Text::ToUpper(contestflow::Text("ContestTutorialSave")));
    EXPECT_TRUE(builder->udpateButton->GetObject()->GetComponent<engine::Canvas>()->overrideSorting);
    builder->createandUpdateTeam();
    EXPECT_FALSE(Tutorial()->IsShowing());
    // No reply is given to the save here, so it is starting the save that completes the tutorial,
    // not its success.
    EXPECT_TRUE(platform::PlayerPrefs::HasKey("ContestTutorialCompleted"));
}

TEST_F(ContestTutorialFlow, AnotherSlotEndsThePointingAndAFinishedWeekCompletesIt) {
    panel->hasContest = true;
    Open("RUNNING");
    fetches[0](false, ContestTeam{});
    eligibleDone(true, {SlotCard(3, "midfielder")});
    // The tutorial points at mf2, but the user picks mf1. The pointing ends, and the marker stays
    // unset so that the tutorial can come back.
    builder->Slot("mf1")->GetObject()->GetComponent<engine::Button>()->onClick();
    h.Step(1.2);
    eligibleDone(true, {SlotCard(4, "midfielder")});
    h.Frame();
    EXPECT_FALSE(Tutorial()->IsShowing()) << "no placement step for mf1";
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("ContestTutorialCompleted"));
    // A failed "all" request hides it and leaves it pending.
    panel->ShowTab(ContestManager::kSchedule);
    Open("RUNNING");
    // Each opening adds a fetch, and the first was answered long ago, so the newest one is taken
    // from the end.
    fetches.back()(false, ContestTeam{});
    eligibleDone(false, {});
    EXPECT_FALSE(Tutorial()->GetObject()->ActiveSelf());
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("ContestTutorialCompleted"));
    // A week not running marks it done without showing it.
    panel->ShowTab(ContestManager::kSchedule);
    Open("COMPLETED");
    fetches.back()(false, ContestTeam{});
    EXPECT_TRUE(platform::PlayerPrefs::HasKey("ContestTutorialCompleted"));
}

}  // namespace

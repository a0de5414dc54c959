// The team edit list, which nothing in the app opens yet: hosted on a bare panel
// over the home screen, its items from the registered "Prefabs/User_Profile/TeamItem".

#include <string>
#include <vector>

#include "AccountFixture.h"
#include "account/teams/TeamCell.h"
#include "account/teams/TeamEditPanelView.h"
#include "app/screens/ShellLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace account_test {
namespace {

class TeamEditPanelTest : public AccountTest {
protected:
    // Builds the panel by hand under the scene handler's top canvas, so the shell must already be
    // running: both tests call this after Launch and AtHome. The content, button and action are
    // set right after AddComponent and before the two frames, so the panel has them once its
    // frames run. Callers get it back with its items in place.
    TeamEditPanelView* OpenPanel() {
        engine::Object* host = ShellLayout::Stretched("TeamEditPanel", ShellRoot::GetSceneHandler()->topCanvas.Get());
        engine::Object* content = ShellLayout::Box("Content", host, {0, 0}, {1000, 1600});
        content->AddComponent<engine::VerticalLayoutGroup>();
        engine::Button* save = ShellLayout::MakeButton("Save", host, {0, -860}, {400, 120}, nullptr);
        // Starts disabled, so finding it enabled later shows that the panel switched it on.
        save->interactable = false;
        auto* panel = host->AddComponent<TeamEditPanelView>();
        panel->content = engine::RectTransform::Ensure(content);
        panel->saveButton = save;
        // A call without a cell is recorded as -1, which makes it show up as a wrong id in the
        // comparison.
        panel->action = [this](TeamCell* cell) { reported.push_back(cell ? cell->team.id : -1); };
        h.Frame();
        h.Frame();
        return panel;
    }
    // Keeps the child order of the content, so an index here is a position in the list. Children
    // without a TeamCell are skipped.
    static std::vector<TeamCell*> Items(TeamEditPanelView* panel) {
        std::vector<TeamCell*> items;
        engine::Object* content = panel->content->GetObject();
        for (size_t i = 0; i < content->ChildCount(); ++i)
            if (auto* cell = content->GetChild(i)->GetComponent<TeamCell>()) items.push_back(cell);
        return items;
    }
    // Returns a list and not a single id, so two marks at once, or none, fail the comparison as
    // well as a wrong one.
    static std::vector<int> Marked(TeamEditPanelView* panel) {
        std::vector<int> ids;
        for (TeamCell* cell : Items(panel))
            if (cell->IsMarked()) ids.push_back(cell->team.id);
        return ids;
    }

    // Ids passed to the panel's action, in call order.
    std::vector<int> reported;
};

TEST_F(TeamEditPanelTest, MarksTheUsersTeamAndMovesTheMarkOnATap) {
    // Four teams are served but three items are expected: 104, the one with the extra true, gets
    // none. The user's team_id is the string "102", while the cells carry the number 102.
    ServeTeams(Json::array({Team(101, "Northbridge Rovers"), Team(102, "Redhaven City"), Team(104, "Hidden Town", true),
                            Team(105, "Eastwick Athletic")}));
    SignIn();
    ServeUser(Json{{"user_id", "u1"}, {"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 1}, {"team_id", "102"}});
    Launch();
    ASSERT_TRUE(AtHome());
    TeamEditPanelView* panel = OpenPanel();

    std::vector<std::string> names;
    for (TeamCell* cell : Items(panel)) names.push_back(cell->teamNameText->text);
    EXPECT_EQ(names, (std::vector<std::string>{"NORTHBRIDGE ROVERS", "REDHAVEN CITY", "EASTWICK ATHLETIC"}));
    EXPECT_EQ(Marked(panel), std::vector<int>{102});
    ASSERT_NE(panel->prevTeamCell.Get(), nullptr);
    EXPECT_EQ(panel->prevTeamCell->team.id, 102);
    EXPECT_FALSE(panel->saveButton->interactable);

    // Index 2 is team 105, because 104 has no item between 102 and 105.
    ASSERT_TRUE(TapObject(Items(panel)[2]->GetObject()));
    EXPECT_EQ(Marked(panel), std::vector<int>{105});
    EXPECT_EQ(panel->prevTeamCell->team.id, 105);
    EXPECT_TRUE(panel->saveButton->interactable);
    // A single entry means that marking 102 on opening did not call the action and the tap called
    // it once.
    EXPECT_EQ(reported, std::vector<int>{105});
}

// The user has no team_id here, so both teams are listed but there is no mark and no previous
// cell.
TEST_F(TeamEditPanelTest, WithoutATeamNothingIsMarked) {
    ServeTeams(Json::array({Team(101, "Northbridge Rovers"), Team(102, "Redhaven City")}));
    SignIn();
    ServeUser(Json{{"user_id", "u1"}, {"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 1}});
    Launch();
    ASSERT_TRUE(AtHome());
    TeamEditPanelView* panel = OpenPanel();
    EXPECT_EQ(Items(panel).size(), 2u);
    EXPECT_TRUE(Marked(panel).empty());
    EXPECT_EQ(panel->prevTeamCell.Get(), nullptr);
}

}  // namespace
}  // namespace account_test

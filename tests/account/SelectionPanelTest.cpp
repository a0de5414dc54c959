// The favourite-team picker as a new user meets it: NEW USER on the landing,
// then the team list, the search, the top bar's Next and the save.

#include <string>
#include <vector>

#include "AccountFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "model/AppConfig.h"
#include "net/FileEncryptor.h"
#include "platform/PlayerPrefs.h"
#include "platform/json/Json.h"

namespace account_test {
namespace {

// Three "RED" teams, one of them hidden from the pickers.
}  // namespace
// The ids matter as well as the names: REDHAVEN CITY is 102, which the save tests expect as
// team_id. The names are mixed case here, while the tests expect the rows in capitals.
Json FewTeams() {
    return Json::array({Team(101, "Northbridge Rovers"), Team(102, "Redhaven City"), Team(103, "Red Star"),
                        Team(104, "Old Red Lions", true), Team(105, "Eastwick Athletic")});
}
namespace {

// More teams than the list shows at once.
Json ManyTeams() {
    Json list = Json::array();
    // The number is padded to two digits, from "Team 01" (id 201) to "Team 30" (id 230), so a
    // search for "team 0" finds the first nine teams and not the tenth.
    for (int i = 1; i <= 30; ++i) list.push_back(Team(200 + i, "Team " + std::string(i < 10 ? "0" : "") + std::to_string(i)));
    return list;
}

using PickerTest = AccountTest;

// The rows must keep the file's order, so RED STAR stays third, and OLD RED LIONS, marked hidden,
// leaves no gap before EASTWICK ATHLETIC. The bar's left button must be both dead to taps and
// without its picture while the picker shows.
TEST_F(PickerTest, ListsTheTeamsOfTheFileInOrderWithoutHiddenOnes) {
    ServeTeams(FewTeams());
    SelectionPanel* picker = NewUser();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(Names(), (std::vector<std::string>{"NORTHBRIDGE ROVERS", "REDHAVEN CITY", "RED STAR", "EASTWICK ATHLETIC"}));
    EXPECT_EQ(picker->headingText->text, "CHOOSE YOUR FAVOURITE TEAM");
    EXPECT_FALSE(Bar()->leftButton->interactable);
    EXPECT_FALSE(Bar()->leftButtonImage->IsEnabledSelf());
}

// One search: the text typed and the rows expected, in list order and in capitals as the rows show
// them. The name becomes part of the test's name, so it must be unique and hold letters and digits
// only.
struct SearchCase {
    std::string name;
    std::string typed;
    std::vector<std::string> shown;
};

class PickerSearch : public AccountTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(PickerSearch, FindsByNameIgnoringCaseAndLeadingBlanks) {
    const SearchCase& c = GetParam();
    ServeTeams(FewTeams());
    SelectionPanel* picker = NewUser();
    ASSERT_NE(picker, nullptr);
    // Typed into the search field, one character a frame.
    test::UiDriver ui(h);
    // Typing goes through the real field, so the list is filtered by each partial text on the way
    // ("r", "rE", "rEd") and must end up right for the last one.
    ASSERT_TRUE(ui.Type("Canvas/MainCanvas/SelectionPanel(Clone)/Search", c.typed));
    h.Frame();
    EXPECT_EQ(Names(), c.shown);
}

// Blanks count differently by place. "  red" loses its leading blanks and finds both visible
// teams; "red " keeps its last blank, which RED STAR has after RED and REDHAVEN CITY has not.
// Three blanks come down to an empty search, which brings the full list back. "lions" stands only
// in the hidden team's name, so it finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, PickerSearch,
    ::testing::ValuesIn(std::vector<SearchCase>{
        {"AnyCase", "rEd", {"REDHAVEN CITY", "RED STAR"}},
        {"LeadingBlanksDropped", "  red", {"REDHAVEN CITY", "RED STAR"}},
        {"TrailingBlankKept", "red ", {"RED STAR"}},
        {"BlanksOnlyEndTheSearch", "   ", {"NORTHBRIDGE ROVERS", "REDHAVEN CITY", "RED STAR", "EASTWICK ATHLETIC"}},
        {"HiddenTeamNeverFound", "lions", {}},
        {"NoMatch", "zzz", {}},
    }),
    [](const auto& info) { return info.param.name; });

// The tick must belong to the team's name and not to the row object, because scrolling and
// searching give the same row objects other teams.
TEST_F(PickerTest, TheTickFollowsTheChosenNameAcrossRecyclingAndSearch) {
    ServeTeams(ManyTeams());
    SelectionPanel* picker = NewUser();
    ASSERT_NE(picker, nullptr);
    const std::vector<std::string> first = Names();
    // At least three rows must show, so TEAM 02 can be tapped without scrolling.
    ASSERT_GE(first.size(), 3u);
    ASSERT_LT(first.size(), 30u) << "the list recycles only when it holds more than it shows";
    ASSERT_TRUE(TapTeam("TEAM 02"));
    // Rows are fetched anew on each call, since what a row shows changes after a scroll or search;
    // the result names the ticked teams, so a tick left on a recycled row would appear under the
    // wrong name.
    auto ticked = [] {
        std::vector<std::string> names;
        for (SelectedItem* row : Rows())
            if (row->IsTicked()) names.push_back(row->teamNameText->text);
        return names;
    };
    EXPECT_EQ(ticked(), std::vector<std::string>{"TEAM 02"});

    // Scrolled to the end the row objects show other teams, none ticked.
    engine::ScrollRect* scroll = picker->content->GetObject()->GetComponentInParent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // A vertical position of 0 is the end of the list and 1 its start. The frame after each move
    // lets the rows take their new teams before they are read.
    scroll->SetNormalizedPosition({0, 0});
    h.Frame();
    EXPECT_EQ(Names().back(), "TEAM 30");
    EXPECT_TRUE(ticked().empty());
    scroll->SetNormalizedPosition({0, 1});
    h.Frame();
    EXPECT_EQ(Names().front(), "TEAM 01");
    EXPECT_EQ(ticked(), std::vector<std::string>{"TEAM 02"});

    // A search shows the chosen team ticked too, wherever its row stands.
    picker->tableView->OnSearchEnter("team 0");
    // "team 0" keeps TEAM 01 to TEAM 09, so the chosen TEAM 02 is among the results.
    h.Frame();
    EXPECT_EQ(ticked(), std::vector<std::string>{"TEAM 02"});
}

TEST_F(PickerTest, EveryChoiceIsRememberedButTheHintShowsOnce) {
    ServeTeams(FewTeams());
    SelectionPanel* picker = NewUser();
    ASSERT_NE(picker, nullptr);
    // Counts the hint's clones among the bar's direct children, so a second copy would show as 2
    // instead of passing as present.
    auto hints = [] {
        int n = 0;
        engine::Object* bar = Bar()->GetObject();
        for (size_t i = 0; i < bar->ChildCount(); ++i) n += bar->GetChild(i)->Name() == "TeamSelectionHint(Clone)";
        return n;
    };
    EXPECT_EQ(hints(), 0);
    // The third choice goes back to the first team, so the stored name must be overwritten each
    // time, not only when a team is new. After each tap exactly one row is ticked, which shows
    // that the earlier tick was taken away.
    for (const char* team : {"RED STAR", "NORTHBRIDGE ROVERS", "RED STAR"}) {
        SCOPED_TRACE(team);
        ASSERT_TRUE(TapTeam(team));
        EXPECT_EQ(platform::PlayerPrefs::GetString(SelectionPanel::kSelectedTeamKey), team);
        EXPECT_EQ(picker->str_SelectedPlayerName, team);
        EXPECT_EQ(hints(), 1);
        int ticks = 0;
        for (SelectedItem* row : Rows()) ticks += row->IsTicked();
        EXPECT_EQ(ticks, 1);
    }
    // Still the last child after three choices: nothing was added to the bar behind the hint.
    engine::Object* bar = Bar()->GetObject();
    EXPECT_EQ(bar->GetChild(bar->ChildCount() - 1)->Name(), "TeamSelectionHint(Clone)");
}

TEST_F(PickerTest, NextIsGreyUntilATeamIsChosenThenLit) {
    ServeTeams(FewTeams());
    ASSERT_NE(NewUser(), nullptr);
    TopPanel* bar = Bar();
    EXPECT_FALSE(bar->rightButton->interactable);
    EXPECT_EQ(bar->rightButtonImage->color, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(bar->rightButtonImage->sprite, bar->nextSprite);
    EXPECT_FALSE(bar->go_RighButtonGlow->ActiveSelf());
    // A grey Next saves nothing.
    TapNext();
    // A request takes time to reach the backend, so the check for none waits a little; made at
    // once, it would pass even if a save were on its way.
    Settle(0.3);
    EXPECT_TRUE(Sent("POST", "/users/v2/user").empty());

    // One tap on a team must turn all four signs together: the button's response, its colour, its
    // sprite and the glow.
    ASSERT_TRUE(TapTeam("REDHAVEN CITY"));
    EXPECT_TRUE(bar->rightButton->interactable);
    EXPECT_EQ(bar->rightButtonImage->color, engine::Color::White());
    EXPECT_EQ(bar->rightButtonImage->sprite, bar->backGlow);
    EXPECT_TRUE(bar->go_RighButtonGlow->ActiveSelf());
}

// Who saves the team, and how.
struct SaveCase {
    std::string name;
    std::optional<API::TokenModel> session;  // none: a new guest from the landing
    Json record;                              // the account's record, for a stored session
    // The verb expected for the save; the test also checks that the other one was not sent.
    std::string method;
    // Compared as exact text, so the order of the keys counts as well as their values.
    std::string attributes;
};

class PickerSave : public AccountTest, public ::testing::WithParamInterface<SaveCase> {};

// Both ways in meet at the picker: a stored session is written and its record served before the
// app lands, while a guest comes through NEW USER. From there the steps are the same, and only the
// verb and the attributes differ.
TEST_P(PickerSave, SavesTheTeamWithTheFirstStageThenGoesHome) {
    const SaveCase& c = GetParam();
    ServeTeams(FewTeams());
    if (c.session) {
        SignIn(*c.session);
        ServeUser(c.record);
        Landed();
    } else {
        ASSERT_NE(NewUser(), nullptr);
    }
    ASSERT_NE(Picker(), nullptr);
    ASSERT_TRUE(TapTeam("REDHAVEN CITY"));
    ASSERT_TRUE(TapNext());
    ASSERT_TRUE(AtHome());
    // Creating and updating share one path, so only the verb tells them apart. For a POST case
    // this looks for a stray PUT, and the other way round.
    const std::string other = c.method == "POST" ? "PUT" : "POST";
    EXPECT_TRUE(Sent(other, "/users/v2/user").empty());
    std::vector<test::FakeRequest> saves = Sent(c.method, "/users/v2/user");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(Attributes(saves[0]), c.attributes);
    EXPECT_FALSE(Spinning());
}

// In each row REDHAVEN CITY gives team_id "102", sent as text like the stage "1". Both stored
// records have on_boarding 0 and the test expects the picker to open for them. Their source comes
// back unchanged in the save, and the new guest's is "Guest".
INSTANTIATE_TEST_SUITE_P(
    Rows, PickerSave,
    ::testing::ValuesIn(std::vector<SaveCase>{
        {"ANewGuestCreatesItsDetails", std::nullopt, Json(),
         "POST", R"({"fav_team":"REDHAVEN CITY","team_id":"102","on_boarding_stage":"1","source":"Guest"})"},
        {"ASocialAccountUpdatesItsRecord", Session("", API::ELoginType::Social),
         Json{{"nick_name", "Kai"}, {"source", "Social"}, {"on_boarding", 0}},
         "PUT", R"({"fav_team":"REDHAVEN CITY","team_id":"102","on_boarding_stage":"1","source":"Social"})"},
        // An e-mail account is no social one: it keeps its source.
        {"AnEmailAccountStaysAnEmailAccount", Session("", API::ELoginType::Email),
         Json{{"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 0}},
         "PUT", R"({"fav_team":"REDHAVEN CITY","team_id":"102","on_boarding_stage":"1","source":"Email"})"},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(PickerTest, ARefusedSaveKeepsTheChoiceAndNextTriesAgain) {
    ServeTeams(FewTeams());
    SignIn(Session("", API::ELoginType::Social));
    ServeUser(Json{{"nick_name", "Kai"}, {"source", "Social"}, {"on_boarding", 0}});
    int puts = 0;
    // The first save is refused with 500 and later ones succeed, so the same handler serves both
    // presses of Next.
    backend.On("PUT", "/users/v2/user", [&puts](const test::FakeRequest&) {
        return ++puts == 1 ? FakeReply::Status(500, "Try later") : FakeReply::Ok();
    });
    Landed();
    ASSERT_TRUE(TapTeam("RED STAR"));
    ASSERT_TRUE(TapNext());
    // The counter rises when the request arrives, before the app has dealt with the reply; waiting
    // for the spinner to go as well makes sure the refusal was handled.
    ASSERT_TRUE(Await([&] { return puts == 1 && !Spinning(); }));
    // Leaves time for a mistaken move to home to show before the scene is checked.
    Settle(0.6);
    EXPECT_TRUE(ActiveIs(SceneType::LoginScene));
    ASSERT_NE(Picker(), nullptr);
    EXPECT_EQ(Picker()->str_SelectedPlayerName, "RED STAR");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].description, "Try later");

    // No team is tapped again: the second save must work from the choice that was kept.
    ASSERT_TRUE(TapNext());
    ASSERT_TRUE(AtHome());
    EXPECT_EQ(puts, 2);
}

TEST_F(PickerTest, NextSendsOneSaveAtATime) {
    ServeTeams(FewTeams());
    ASSERT_NE(NewUser(), nullptr);
    FakeReply slow = FakeReply::Ok();
    // The slow reply keeps the first save open while the second press arrives. With an instant
    // reply the two might not overlap and the test would prove little.
    slow.delaySeconds = 0.6;
    backend.On("POST", "/users/v2/user", slow);
    ASSERT_TRUE(TapTeam("RED STAR"));
    ASSERT_TRUE(TapNext());
    // The spinner covers the bar; a second press straight from the bar is refused too.
    Bar()->buttonPressed.Raise(true);
    ASSERT_TRUE(AtHome());
    EXPECT_EQ(Sent("POST", "/users/v2/user").size(), 1u);
}

TEST_F(PickerTest, WithoutASessionNextMakesTheGuestFirst) {
    ServeTeams(FewTeams());
    int logins = 0;
    // The login made on NEW USER gets 503 and the next one succeeds, so the app reaches the picker
    // without a session and Next has to log in itself.
    backend.On("POST", "/auth/login", [&logins](const test::FakeRequest&) {
        return ++logins == 1 ? FakeReply::Status(503, "Busy") : FakeReply::Ok(Json{{"token", "late-guest"}});
    });
    ASSERT_NE(NewUser(), nullptr);
    ASSERT_TRUE(Await([&] { return logins == 1 && !Spinning(); }));
    // The rest of the test means something only if no token was stored by the failed login.
    ASSERT_FALSE(API::TokenFiles::HasToken());
    ASSERT_TRUE(TapTeam("RED STAR"));
    ASSERT_TRUE(TapNext());
    ASSERT_TRUE(AtHome());
    EXPECT_EQ(logins, 2);
    auto token = API::TokenFiles::ReadToken();
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(token->token, "late-guest");
    std::vector<test::FakeRequest> saves = Sent("POST", "/users/v2/user");
    ASSERT_EQ(saves.size(), 1u);
    // The save must carry the token from the second login, which holds only if Next waits for that
    // login before it sends the save.
    EXPECT_EQ(saves[0].Header("Authorization"), "Bearer late-guest");
}

TEST_F(PickerTest, WithoutASessionAFailedGuestLoginAlertsAndKeepsNext) {
    ServeTeams(FewTeams());
    backend.On("POST", "/auth/login", FakeReply::Dropped());
    ASSERT_NE(NewUser(), nullptr);
    ASSERT_TRUE(Await([&] { return !Spinning(); }));
    ASSERT_TRUE(TapTeam("RED STAR"));
    AlertViewController* alertView = UIManager::Instance()->alertViewController.get();
    // The login on NEW USER has already failed too. Emptying the queue here means the single alert
    // awaited below can only come from pressing Next.
    alertView->ClearAlertQueue();
    ASSERT_TRUE(TapNext());
    ASSERT_TRUE(Await([&] { return alertView->GetAlertQueueCount() == 1 && !Spinning(); }));
    EXPECT_EQ(alertView->alertQueue.front()->description, LocalizationManager::Instance().GetText("GuestLoginFailed"));
    EXPECT_TRUE(Sent("POST", "/users/v2/user").empty());
    EXPECT_FALSE(API::TokenFiles::HasToken());
    // The failure must leave the picker ready for another try: Next still answers, no save is
    // marked as running and the scene has not changed.
    EXPECT_TRUE(Bar()->rightButton->interactable);
    EXPECT_FALSE(Picker()->IsSaving());
    EXPECT_TRUE(ActiveIs(SceneType::LoginScene));
}

// The teams file is the launch download's; without a readable one there is nothing to choose.
struct TeamsFileCase {
    std::string name;
    std::optional<std::string> fileBytes;  // written raw; none: no file
    // Chooses how the bytes are written: through the encryptor, as the app expects to read them,
    // or plain.
    bool encrypt;
};

class PickerWithoutTeams : public AccountTest, public ::testing::WithParamInterface<TeamsFileCase> {};

TEST_P(PickerWithoutTeams, ShowsAnEmptyListAndAGreyNext) {
    const TeamsFileCase& c = GetParam();
    // With the download refused, the list can come only from the file prepared below, which is
    // written before NewUser so that it is there when the app looks for it.
    backend.On("GET", "/teams/mobile/teams", FakeReply::Raw(500, "down", "text/plain"));
    const std::string path = AppConfig::Instance()->TeamsInfoPath();
    if (c.fileBytes) {
        // The gtest macro guards against a dangling else, so the else below belongs to the test of
        // encrypt even without braces.
        if (c.encrypt) ASSERT_TRUE(FileEncryptor::Write(path, *c.fileBytes));
        else ASSERT_TRUE(platform::Files::WriteAtomic(path, *c.fileBytes));
    }
    SelectionPanel* picker = NewUser();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->tableView->teamsList.empty());
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(Bar()->rightButton->interactable);
    EXPECT_EQ(Bar()->rightButtonImage->color, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

// Each row fails one step later than the one before: no file; a well-formed list that was never
// encrypted; bytes that decrypt but are not JSON; JSON whose "list" is the number 7. All four must
// end in an empty list and a grey Next, not in a crash or a half-filled picker.
INSTANTIATE_TEST_SUITE_P(Rows, PickerWithoutTeams,
                         ::testing::ValuesIn(std::vector<TeamsFileCase>{
                             {"NoFile", std::nullopt, false},
                             {"NotEncrypted", std::string("{\"list\":[{\"id\":1,\"name\":\"A\"}]}"), false},
                             {"NotJson", std::string("this is no teams list"), true},
                             {"ListNotAList", std::string("{\"list\":7}"), true},
                         }),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace account_test

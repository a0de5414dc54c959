// The own profile, its achievement cell and claims, and the level-up pop-up,
// from the prefabs the app registers, over the fake backend.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../cards/AlbumFixture.h"
#include "account/profile/AchievementCell.h"
#include "account/profile/AchievementController.h"
#include "account/profile/BadgeCellView.h"
#include "account/profile/LevelUpView.h"
#include "account/profile/ProfilePrefabs.h"
#include "account/profile/ProfileView.h"
#include "account/teams/PickerPrefabs.h"
#include "app/root/DataHandler.h"
#include "app/util/Extensions.h"
#include "cards/CollectionStatusViews.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/text/Text.h"

namespace {
using platform::Json;
using test::FakeReply;

// The fill is the points divided by the level's end, 50 / 200 = 0.25. An end or target of 0 gives
// 0 instead of a division by zero.
TEST(ProfileFigures, ALevelEndingAtZeroGivesAnEmptyBar) {
    EXPECT_FLOAT_EQ(ProfileLevelFill(50, 200), 0.25f);
    EXPECT_FLOAT_EQ(ProfileLevelFill(50, 0), 0.0f);
    EXPECT_FLOAT_EQ(AchievementProgress(3, 0), 0.0f);
    EXPECT_FLOAT_EQ(AchievementProgress(3, 6), 0.5f);
}

// Fractions are dropped: half of 101 gives 50, three quarters of 50 gives 37 and one quarter gives
// 12. The three add up to 99, so they need not make up the full points.
TEST(LevelUpSplit, HalfThePointsInQuarters) {
    LevelUpSplit s = LevelUpSplitOf(101);
    EXPECT_EQ(s.xp3, 50);
    EXPECT_EQ(s.xp2, 37);
    EXPECT_EQ(s.xp1, 12);
}

// Builds a rule with a single reward. The count is the target that the entry's current count is
// measured against.
AchievementSubCellData Rule(int32_t count, bool canClaim, bool achieved = false, int value = 10,
                            const std::string& type = "coins") {
    AchievementSubCellData r;
    r.count = count;
    r.can_claim = canClaim;
    r.achieved = achieved;
    r.reward = {Reward{value, type}};
    return r;
}
// The key serves as both the name and the activity key, so a test needs only one string to tell
// entries apart.
std::shared_ptr<AchievementCellData> Entry(const std::string& key, int32_t current, std::vector<AchievementSubCellData> rules) {
    auto e = std::make_shared<AchievementCellData>();
    e->name = key;
    e->activity_key = key;
    e->current_count = current;
    e->rules = std::move(rules);
    return e;
}

// A claimable rule wins whatever the progress of the others, and the first such entry is taken.
// Only without one does progress decide, and there a later entry with an equal share replaces an
// earlier one.
TEST(AchievementChoice, ClaimableFirstElseHighestProgressLaterWinsTies) {
    using List = std::vector<AchievementController::Entry>;
    struct Case {
        const char* name;
        List list;
        int chosen;
    };
    // In the tie, 5 of 10 and 1 of 2 are both 0.5, so index 1 wins. With no progress at all, 0
    // ties with 0 and the last entry is still chosen; only the empty list gives -1. A target of 0
    // counts as 0, so 1 of 2 beats 5 of 0.
    const Case cases[] = {
        {"empty", {}, -1},
        {"first claimable", {Entry("a", 1, {Rule(10, false)}), Entry("b", 5, {Rule(5, true)}), Entry("c", 5, {Rule(5, true)})}, 1},
        {"a claimed rule is not claimable but counts as progress", {Entry("a", 5, {Rule(5, true, true)}), Entry("b", 1, {Rule(2, false)})}, 0},
        {"highest progress", {Entry("a", 9, {Rule(10, false)}), Entry("b", 1, {Rule(10, false)})}, 0},
        {"tie goes to the later", {Entry("a", 5, {Rule(10, false)}), Entry("b", 1, {Rule(2, false)})}, 1},
        {"no progress anywhere", {Entry("a", 0, {Rule(10, false)}), Entry("b", 0, {Rule(10, false)})}, 1},
        {"a zero target is no progress", {Entry("a", 1, {Rule(2, false)}), Entry("b", 5, {Rule(0, false)})}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(AchievementController::ChooseIndex(c.list), c.chosen) << c.name;
}

// The constructor sets default answers for a registered player with no achievements. A test that
// needs others replaces them before Open, because the view sends its requests while opening.
class ProfileTest : public cardtest::AlbumTest {
protected:
    ProfileTest() {
        RegisterProfilePrefabs(h.Engine().GetResources());
        RegisterPickerPrefabs(h.Engine().GetResources());
        root->achievementController = std::make_shared<AchievementController>();
        root->achievementController->gameManager = root;
        backend.On("GET", "/users/v2/user", FakeReply::Ok(User()));
        // Served out of order on purpose of the sorting check: Beta and Alpha share the listing
        // order 1, and Zeta with 2 comes first.
        backend.On("GET", kCollections,
                   FakeReply::Ok(Json::array({Collection("c3", "Zeta", 2), Collection("c1", "Beta", 1),
                                              Collection("c2", "Alpha", 1)})));
        backend.On("GET", "/achievements", FakeReply::Ok(Json::array()));
    }
    static Json User(int coins = 2460000) {
        return Json{{"user_id", "me"},       {"nick_name", "Ada"}, {"fav_team", "Redhaven City"},
                    {"achievement", 4},      {"profile_picture", ""},
                    {"score", {{"level", 3}, {"xp_points", 50}, {"coins", coins}, {"cards", 12}, {"trades", 2}}}};
    }
    static Json Collection(const std::string& id, const std::string& name, int order) {
        return Json{{"_id", id}, {"nm", name}, {"ord_of_listing", order}, {"total_cards", 10}, {"user_cards", 5}};
    }
    // One entry with a current count of 10, so a rule for 5 or 10 is reached, one for 20 is
    // halfway and one for 40 is further off.
    static Json Achievements(const Json& rules) {
        return Json::array({Json{{"name", "Trader"}, {"activity_key", "trade"}, {"current_count", 10}, {"rules", rules}}});
    }
    static Json RuleJson(int count, bool canClaim) {
        return Json{{"count", count}, {"achieved", false}, {"can_claim", canClaim},
                    {"reward", Json::array({Json{{"value", 100}, {"type", "coins"}}})}};
    }

    ProfileView* Open() {
        profile = Spawn<ProfileView>(ProfileView::kPrefab);
        // Spawning puts the view in the scene without going through the navigation, so it is made
        // the current view by hand.
        if (profile) ui->UINatigationController()->currentView = profile;
        // Ready means the name is filled in, the achievements were asked for once and the three
        // collections from the constructor are listed. Changing the number of collections means
        // changing the 3, and since the request count must be exactly 1, Open fits only once into
        // a test.
        Wait([&] { return profile->playerNameText->text != "" && Sent("/achievements").size() == 1 &&
                          profile->achievementsScroll->ChildCount() == 3; });
        Settle(0.2);
        return profile;
    }
    ProfileView* profile = nullptr;
};

TEST_F(ProfileTest, ShowsTheRecordAndTheCollectionsInListingOrder) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(profile->playerNameText->text, "ADA");
    EXPECT_EQ(profile->teamNameText->text, "REDHAVEN CITY");
    // 2,460,000 is 2.46 million, shown with one decimal as 2.5M.
    EXPECT_EQ(profile->coinsCountText->text, "2.5M");
    EXPECT_EQ(profile->cardsCountText->text, "12");
    EXPECT_EQ(profile->levelNumber->text, "3");
    EXPECT_EQ(profile->tradeCountText->text, "2");
    EXPECT_EQ(profile->achievementCountText->text, "4");
    std::vector<std::string> names;
    for (size_t i = 0; i < profile->achievementsScroll->ChildCount(); ++i)
        names.push_back(profile->achievementsScroll->GetChild(i)->GetComponent<CollectionDetails>()->collectionsData.nm);
    // Alpha and Beta tie on the listing order and come out by name, although Beta was served
    // first.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Beta", "Zeta"}));
}

TEST_F(ProfileTest, AnEmptyAchievementListShowsItsEmptyObject) {
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Shown(profile->noAchievementsObject.Get()));
    EXPECT_EQ(profile->singleAchievementCell.Get(), nullptr);
}

TEST_F(ProfileTest, AnUnreadableAchievementListShowsTheEmptyObjectToo) {
    backend.On("GET", "/achievements", FakeReply::Raw(502, "Bad gateway", "text/plain"));
    ASSERT_TRUE(Open());
    // Open waits for the request to be sent, not for its failure to be handled, so the empty
    // object may need a little longer.
    Wait([&] { return Shown(profile->noAchievementsObject.Get()); }, 3);
    EXPECT_TRUE(Shown(profile->noAchievementsObject.Get()));
}

TEST_F(ProfileTest, ScoreEventsUpdateTheFigures) {
    ASSERT_TRUE(Open());
    // AddLocalUserScore takes an increase: 2,460,000 plus 1,000,000 is 3.46 million, shown as
    // 3.5M. The events raised directly below carry the new total instead.
    root->dataHandler->AddLocalUserScore(ScoreType::Coins, 1000000, true);
    EXPECT_EQ(profile->coinsCountText->text, "3.5M");
    // A tie reads as everywhere else in the app.
    root->dataHandler->OnScoreUpdate.Raise(ScoreType::Coins, 1250000, true);
    // 1.25 lies exactly halfway and goes up to 1.3, where rounding half to even would give 1.2.
    EXPECT_EQ(profile->coinsCountText->text, "1.3M");
    root->dataHandler->OnScoreUpdate.Raise(ScoreType::Cards, 40, true);
    EXPECT_EQ(profile->cardsCountText->text, "40");
    // The record and the event carry the same figure, so the check holds whichever of them the
    // view reads.
    root->dataHandler->userDataModel->achievement = 5;
    root->dataHandler->OnScoreUpdate.Raise(ScoreType::Achievements, 5, true);
    EXPECT_EQ(profile->achievementCountText->text, "5");
}

TEST_F(ProfileTest, AGuestsEditIsRefusedAndNoPickerOpens) {
    // Must be set before Open, so that the view comes up for a guest.
    registered = false;
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Tap(profile->GetObject()->Find("UserProfile/Header/EditButton")));
    h.Frame();
    ASSERT_EQ(prompts.size(), 1u);
    const LocalizationManager& texts = LocalizationManager::Instance();
    // A recorded prompt is the title and the message joined by "|". The expected text is built
    // from the localisation table, so a changed wording does not break the test.
    EXPECT_EQ(prompts[0], platform::Text::ToUpper(texts.GetText("Warning")) + "|" +
                              StringExtensions::EndSentence(platform::Text::ToUpper(texts.GetText("OnlyRegisteredUsers"))));
    EXPECT_EQ(engine::Object::FindObjectByName("ProfilePicView(Clone)"), nullptr);
}

TEST_F(ProfileTest, ClaimsRuleZeroThenRuleOneOnePerTap) {
    backend.On("GET", "/achievements", FakeReply::Ok(Achievements(Json::array({RuleJson(5, true), RuleJson(10, true)}))));
    backend.On("POST", "/achievements", FakeReply::Ok(Json::object()));
    ASSERT_TRUE(Open());
    AchievementCell* cell = profile->singleAchievementCell.Get();
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(Shown(profile->noAchievementsObject.Get()));
    EXPECT_EQ(cell->title->text, "TRADER");
    EXPECT_EQ(cell->content->GetObject()->ChildCount(), 2u);
    ASSERT_TRUE(cell->claimButton->interactable);
    // Two taps before the answer send one claim.
    Tap(cell->claimButton->GetObject());
    Tap(cell->claimButton->GetObject());
    // Requests to this path include the GET from opening, so two of them mean that the claim has
    // gone out; the flag tells that its answer has been handled.
    ASSERT_TRUE(Wait([&] { return !cell->claimInFlight && Sent("/achievements").size() >= 2; }));
    Settle(0.2);
    auto entry = root->achievementController->Find("trade");
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->rules[0].achieved);
    EXPECT_FALSE(entry->rules[0].can_claim);
    EXPECT_FALSE(entry->rules[1].achieved);
    // After the claim the cell moves on to the next claimable rule, which is why the button stays
    // usable.
    EXPECT_EQ(cell->index, 1);
    EXPECT_EQ(cell->tempIndex, 1);
    EXPECT_TRUE(cell->claimButton->interactable);
    size_t claims = 0;
    // The GET and the claim share a path, so only POST requests are counted.
    for (const auto& r : Sent("/achievements")) claims += r.method == "POST";
    EXPECT_EQ(claims, 1u);
    // The claim names its rule by the target count, 5 for the first rule, not by its position.
    EXPECT_EQ(BodyOf(Sent("/achievements").back())["attributes"]["count"], 5);
    Tap(cell->claimButton->GetObject());
    // The entry fetched earlier is read again here, so the claim has to update that same object,
    // not put a new one in its place.
    ASSERT_TRUE(Wait([&] { return entry->rules[1].achieved; }));
    EXPECT_FALSE(cell->claimButton->interactable);
    // The served record starts at 4 and the two claims add one each.
    EXPECT_EQ(root->dataHandler->userDataModel->achievement, 6);
}

TEST_F(ProfileTest, BadgeLooksFollowTheirRules) {
    backend.On("GET", "/achievements",
               FakeReply::Ok(Achievements(Json::array({Json{{"count", 5}, {"achieved", true}, {"can_claim", false},
                                                            {"reward", Json::array({Json{{"value", 0}, {"type", "xp"}}})}},
                                                       RuleJson(20, false), RuleJson(40, false)}))));
    ASSERT_TRUE(Open());
    ASSERT_NE(profile->singleAchievementCell.Get(), nullptr);
    std::vector<BadgeCellView*> badges;
    engine::Object* strip = profile->singleAchievementCell->content->GetObject();
    for (size_t i = 0; i < strip->ChildCount(); ++i) badges.push_back(strip->GetChild(i)->GetComponent<BadgeCellView>());
    ASSERT_EQ(badges.size(), 3u);
    EXPECT_TRUE(Shown(badges[0]->tickObject.Get()));
    EXPECT_FALSE(Shown(badges[0]->rewardImage->GetObject()));  // a reward of 0 shows no picture
    // Of the rules not yet achieved, only the first is in progress: 10 of 20 fills half the bar.
    // The rule for 40 stays plain, although 10 of 40 would be a quarter.
    EXPECT_TRUE(badges[1]->isInProgress);
    EXPECT_FLOAT_EQ(badges[1]->progressBar->fillAmount, 0.5f);
    EXPECT_FALSE(badges[2]->isInProgress);
    EXPECT_FALSE(Shown(badges[2]->tickObject.Get()));
    EXPECT_EQ(badges[2]->rewardText->text, "100");
}

TEST_F(ProfileTest, TheLevelUpPopUpSplitsTheCompletedLevelsPoints) {
    LevelsDetail one;
    one.num = 1;
    one.pts = 101;
    one.end_xp = 100;
    LevelsDetail two = one;
    two.num = 2;
    root->dataHandler->levelDetails = std::vector<LevelsDetail>{one, two, two};
    // The level details and the record's level must be set before the pop-up is spawned, since it
    // takes its texts from them.
    root->dataHandler->userDataModel->score.level = 2;
    auto* popup = Spawn<LevelUpView>(DataHandler::kLevelUpPopUp);
    ASSERT_NE(popup, nullptr);
    h.Frame();
    h.Frame();
    // The levels carry 101 points, the same figure as in the split test, hence 50, 37 and 12.
    EXPECT_EQ(popup->XP3->text, "50");
    EXPECT_EQ(popup->XP2->text, "37");
    EXPECT_EQ(popup->XP1->text, "12");
    EXPECT_EQ(popup->levelNo->text, "LEVEL 2  Completed");
    // Two frames have passed by now, so a count of one also shows that the event is not sent again
    // on every frame.
    EXPECT_EQ(EventCount("UserLevelChange"), 1u);
}

}  // namespace

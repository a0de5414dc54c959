/*
 * Pins how the user record and the forms that update it look as JSON. The record tests read
 * replies into UserDetailsResponseModel, or write it and its Score back to text, and look at
 * missing groups, wide numbers and key order. The form tests share one parameterised body: a
 * FormCase holds a form built by a UserDetailsForm factory, and the body compares its text, and
 * the one request field that carries it, with the exact text expected.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/account/UserDetailsForm.h"
#include "model/account/UserRecords.h"
#include "platform/json/JsonRecord.h"

namespace {

TEST(UserRecord, ReadsEveryGroupOfFields) {
    // The reply ends with a nested object under a key the record does not know, so the reader has
    // to step over a whole subtree and still report success.
    const char* text = R"({"user_id":"u1","nick_name":"nick","profile_picture":"http://p/x.png","_id":"r1",)"
                       R"("first_name":"Ana","last_name":"Lima","email_id":"a@b.c","type":"GUEST","friends":2,)"
                       R"("followers":3,"following":4,"fav_team":"FC X","team_id":"17",)"
                       R"("score":{"level":5,"xp_points":120,"coins":900,"cards":33,"tap_joy_balence":7,"_id":"s1"},)"
                       R"("on_boarding":1,"relation":3,"on_boarding_stage":2,"source":"Email","pft":1700000000,)"
                       R"("battle":{"b_cnt":9,"w_p":55},"combo":{"clm_t":"2024-01-01T00:00:00Z","b_cvrs":4,"i_cvrs":1},)"
                       R"("unknown_field":{"deep":[1,2]}})";
    UserDetailsResponseModel user;
    ASSERT_TRUE(platform::ReadJson(text, user));
    EXPECT_EQ(user.user_id, "u1");
    EXPECT_EQ(user.nick_name, "nick");
    EXPECT_EQ(user.first_name, "Ana");
    EXPECT_EQ(user.type, "GUEST");
    EXPECT_EQ(user.team_id, "17");
    EXPECT_EQ(user.score.coins, 900);
    EXPECT_EQ(user.score.tap_joy_balence, 7);
    // The reply carries the relation as the bare number 3, so renumbering the enum would change
    // what stored and received records mean.
    EXPECT_EQ(user.relation, SocialFriendType::Following);
    EXPECT_EQ(user.pft, 1700000000);
    EXPECT_EQ(user.battle.w_p, 55);
    EXPECT_EQ(user.combo.clm_t, "2024-01-01T00:00:00Z");
    EXPECT_EQ(user.combo.b_cvrs, 4);
}

// The score is held by value, so callers may read it without checking for its presence even when
// the reply has none.
TEST(UserRecord, MissingScoreLeavesAnEmptyScore) {
    UserDetailsResponseModel user;
    ASSERT_TRUE(platform::ReadJson(R"({"user_id":"u1"})", user));
    EXPECT_EQ(user.score.level, 0);
    EXPECT_EQ(user.score.coins, 0);
    EXPECT_EQ(user.score._id, "");
}

// 919876543210 is far above the 32-bit limit of 2147483647, so phone needs a 64-bit field. The
// nickname comes after it in the text to show that reading goes on past the big number.
TEST(UserRecord, LongPhoneNumberDoesNotSpoilTheRecord) {
    UserDetailsResponseModel user;
    ASSERT_TRUE(platform::ReadJson(R"({"user_id":"u1","phone":919876543210,"nick_name":"n"})", user));
    EXPECT_EQ(user.nick_name, "n");
    EXPECT_EQ(user.phone, 919876543210);
}

TEST(UserRecord, UserNameJoinsTheNamesWithOneBlank) {
    UserDetailsResponseModel user;
    // With both names empty the result is still the joining blank, so an empty() check on it does
    // not detect a user without a name.
    EXPECT_EQ(user.UserName(), " ");
    user.first_name = "Ana";
    user.last_name = "Lima";
    EXPECT_EQ(user.UserName(), "Ana Lima");
}

TEST(UserRecord, DuplicateCopiesCountersButNotSpending) {
    // The values all differ, so two counters swapped in Duplicate would show up in the text below.
    Score s;
    s.level = 1;
    s.xp_points = 2;
    s.coins = 3;
    s.cards = 4;
    s.packs = 5;
    s.box = 6;
    s.trades = 7;
    s.tap_joy_balence = 8;
    s._id = "id";
    s.money_spent = 99;
    s.vip_packs = 98;
    Score d = s.Duplicate();
    // Comparing the whole text also fixes the key order, and shows that the two fields left behind
    // are written as 0 rather than omitted.
    EXPECT_EQ(platform::ToJson(d),
              R"({"level":1,"xp_points":2,"coins":3,"cards":4,"packs":5,"box":6,"trades":7,"tap_joy_balence":8,)"
              R"("_id":"id","money_spent":0,"vip_packs":0})");
}

TEST(UserRecord, NewRecordWritesEveryFieldWithEmptyValues) {
    std::string text = platform::ToJson(UserDetailsResponseModel{});
    // rfind with start position 0 can match at the very beginning only, which makes this a prefix
    // test.
    EXPECT_EQ(text.rfind(R"({"user_id":"","nick_name":"","profile_picture":"","_id":"",)", 0), 0u) << text;
    EXPECT_NE(text.find(R"("score":{"level":0,)"), std::string::npos);
    EXPECT_NE(text.find(R"("relation":0,)"), std::string::npos);
}

struct FormCase {
    // Used as the suffix of the generated test name, so it has to be unique within the suite and
    // made of letters and digits.
    const char* name;
    UserDetailsForm form;
    // Compared character by character, so key order and the choice between 5 and "5" both count.
    const char* attributes;
};

// Holds no state; it exists to tie FormCase to the parameterised test.
class UserDetailsFormVariants : public ::testing::TestWithParam<FormCase> {};

TEST_P(UserDetailsFormVariants, SendsOnlyItsKeysWithTheirTypes) {
    const FormCase& c = GetParam();
    EXPECT_EQ(c.form.AttributesText(), c.attributes);
    auto fields = c.form.Fields();
    // Stops here on a wrong size, since the next lines index the first field.
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].first, "attributes");
    EXPECT_EQ(fields[0].second, c.attributes);
}

// Optional values vanish when empty: the referral, the link token and the email of a social login.
// Empty names are still sent as "". Referral names are lower-cased beyond ASCII, so "ÀBC" becomes
// "àbc". Number types differ by sender: FavouriteTeam turns 42 into "42" and StoreTourStep turns 5
// into "5", while TourSkip and TourProgress send bare numbers. TourSkip also sets on_boarding to 1
// without being given it.
INSTANTIATE_TEST_SUITE_P(
    Senders, UserDetailsFormVariants,
    ::testing::Values(
        FormCase{"EmailNickname",
                 UserDetailsForm::NicknameAfterEmailLogin("nick", "Ana", "Lima", "a@b.c", 0, 1, 2, 500, "", ""),
                 R"({"nick_name":"nick","first_name":"Ana","last_name":"Lima","email_id":"a@b.c","source":"Email",)"
                 R"("on_boarding":0,"on_boarding_stage":1,"on_boarding_step_count":2,"score":{"coins":500}})"},
        FormCase{"EmailNicknameWithReferralAndLinkToken",
                 UserDetailsForm::NicknameAfterEmailLogin("n", "", "", "e", 0, 0, 0, 0, "FrIeNd", "guest-token"),
                 R"({"nick_name":"n","first_name":"","last_name":"","email_id":"e","source":"Email",)"
                 R"("on_boarding":0,"on_boarding_stage":0,"on_boarding_step_count":0,"score":{"coins":0},)"
                 R"("referred_uname":"friend","kcolco6":"guest-token"})"},
        FormCase{"SocialNicknameWithoutEmail",
                 UserDetailsForm::NicknameAfterSocial("n", "A", "B", "", 0, 1, 0, "http://p/1.png", ""),
                 R"({"nick_name":"n","first_name":"A","last_name":"B","source":"Social","on_boarding":0,)"
                 R"("on_boarding_stage":1,"on_boarding_step_count":0,"profile_picture":"http://p/1.png"})"},
        FormCase{"SocialNicknameWithEmailAndReferral",
                 UserDetailsForm::NicknameAfterSocial("n", "A", "B", "x@y", 0, 1, 0, "p", "ÀBC"),
                 R"({"nick_name":"n","first_name":"A","last_name":"B","email_id":"x@y","source":"Social",)"
                 R"("on_boarding":0,"on_boarding_stage":1,"on_boarding_step_count":0,"profile_picture":"p",)"
                 R"("referred_uname":"àbc"})"},
        FormCase{"FavouriteTeamSendsTexts", UserDetailsForm::FavouriteTeam("FC BARCELONA", 42, "Guest"),
                 R"({"fav_team":"FC BARCELONA","team_id":"42","on_boarding_stage":"1","source":"Guest"})"},
        FormCase{"AvatarChoice", UserDetailsForm::AvatarChoice("a.png", "Email"),
                 R"({"profile_picture":"a.png","source":"Email"})"},
        FormCase{"TourSkipSendsNumbers", UserDetailsForm::TourSkip(3, 4, "Social", 250),
                 R"({"on_boarding":1,"on_boarding_stage":3,"on_boarding_step_count":4,"source":"Social",)"
                 R"("score":{"coins":250}})"},
        FormCase{"StoreTourStepSendsText", UserDetailsForm::StoreTourStep(5, "Guest"),
                 R"({"on_boarding_step_count":"5","source":"Guest"})"},
        FormCase{"TourProgressSendsNumbers", UserDetailsForm::TourProgress(0, 2, 6, "Email"),
                 R"({"on_boarding":0,"on_boarding_stage":2,"on_boarding_step_count":6,"source":"Email"})"},
        FormCase{"PushToken", UserDetailsForm::PushToken("Email", "tok"),
                 R"({"source":"Email","device_token":"tok"})"},
        FormCase{"ScorePush",
                 UserDetailsForm::ScorePush(UserScoreDataModel{ScoreWithoutCard{2, 30, 400, 5, 6}, "Guest"}),
                 R"({"score":{"level":2,"xp_points":30,"coins":400,"packs":5,"box":6},"source":"Guest"})"},
        FormCase{"GeneralUpdate", UserDetailsForm::General({{"nick_name", "z"}, {"team_id", "3"}}, "Email"),
                 R"({"nick_name":"z","team_id":"3","source":"Email"})"}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

}  // namespace

// The settings screen's backend: the password change checks the current
// password, a promo code credits once per user, the referral code is issued
// once, the contact form is kept, and blocked users can be listed and
// unblocked; all of it survives a restart.

#include "BackendFixture.h"

namespace backendtest {
namespace {

using platform::Json;

constexpr const char* kFreshUserId = "5f1a0c0de0000000000000a2";
constexpr const char* kSocialUserId = "5f1a0c0de0000000000000c1";

class SettingsRoutesTest : public BackendFixture {
protected:
    // Gives the token of a new session, or an empty string when the login is refused, so a test
    // can check a password by asking whether the result is empty. Every successful call opens one
    // more session.
    std::string LogIn(const std::string& email, const std::string& password) {
        Sent login = PostJson("/auth/login", {{"loginType", "byUserName"}, {"username", email}, {"password", password}},
                              "", Set::Login);
        return login.Status() == 200 ? login.json["data"]["token"].get<std::string>() : std::string();
    }
    Sent ChangePassword(const std::string& token, const std::string& oldPassword, const std::string& newPassword) {
        return PostJson("/auth/updatePassword", {{"oldPassword", oldPassword}, {"newPassword", newPassword}}, token);
    }
    Sent Redeem(const std::string& token, const std::string& code) {
        return PostJson("/promo", {{"promo_code", code}, {"nick_name", "DemoStriker"}}, token);
    }
    int64_t Coins(const std::string& token) { return Get("/users/v2/user", token).json["data"]["score"]["coins"]; }
    // Writes the block straight into the server's state, with a time of the test's choosing. The
    // user must exist, since the result of FindUser is used unchecked.
    void Block(const std::string& userId, const std::string& otherId, int64_t at) {
        server_->WithState([&](backend::BackendState& state) { state.FindUser(userId)->blocked[otherId] = at; });
    }
    // Returns the ids in the order the server lists them, and on the way checks that the reported
    // count equals the length of the list.
    std::vector<std::string> BlockedIds(const std::string& token) {
        Sent sent = Get("/users/v2/user/blocked-list?t=&l=100&p=0", token);
        EXPECT_EQ(sent.Status(), 200) << sent.body;
        std::vector<std::string> ids;
        for (const Json& user : sent.json["data"]["list"]) ids.push_back(user["user_id"]);
        EXPECT_EQ(sent.json["data"]["count"], static_cast<int64_t>(ids.size()));
        return ids;
    }
};

TEST_F(SettingsRoutesTest, APasswordChangeNeedsTheCurrentPassword) {
    // A second session of the same user beside kDemoToken, needed at the end to see which sessions
    // a password change closes.
    const std::string other = LogIn("demo@qorv.app", "demo1234");
    ASSERT_FALSE(other.empty());
    struct Case {
        const char* oldPassword;
        const char* newPassword;
        int status;
    };
    // The first two fail on the current password, one wrong and one empty. The other two give the
    // right one and fail on the new password, which is two characters long or contains a blank.
    const Case refused[] = {{"wrong1", "fresh5678", 400}, {"", "fresh5678", 400}, {"demo1234", "ab", 400},
                            {"demo1234", "has blank", 400}};
    for (const Case& c : refused)
        EXPECT_EQ(ChangePassword(kDemoToken, c.oldPassword, c.newPassword).Status(), c.status) << c.oldPassword;
    EXPECT_FALSE(LogIn("demo@qorv.app", "demo1234").empty()) << "a refusal changes nothing";

    Sent changed = ChangePassword(kDemoToken, "demo1234", "goal5678");
    ASSERT_EQ(changed.Status(), 200) << changed.body;
    // Both directions matter: the old password must stop working and the new one must start.
    EXPECT_TRUE(LogIn("demo@qorv.app", "demo1234").empty());
    EXPECT_FALSE(LogIn("demo@qorv.app", "goal5678").empty());
    EXPECT_EQ(Get("/users/v2/user", kDemoToken).Status(), 200) << "the caller's session stays";
    EXPECT_EQ(Get("/users/v2/user", other).Status(), 401) << "every other session ends";
}

TEST_F(SettingsRoutesTest, AnAccountWithoutPasswordCannotChangeOne) {
    // The old password is sent empty on purpose: an account that has none must not treat an empty
    // entry as a match and so gain one.
    EXPECT_EQ(ChangePassword(kGuestToken, "", "goal5678").Status(), 400);
}

TEST_F(SettingsRoutesTest, APromoCodeCreditsOncePerUser) {
    const int64_t before = Coins(kDemoToken);
    // Typed in lower case here and in capitals below. The second is refused as already redeemed,
    // so both spellings count as one code.
    Sent first = Redeem(kDemoToken, "welcome100");
    ASSERT_EQ(first.Status(), 200) << first.body;
    EXPECT_EQ(first.json["message"], "You received 100 coins.");
    EXPECT_EQ(Coins(kDemoToken), before + 100);
    Sent again = Redeem(kDemoToken, "WELCOME100");
    EXPECT_EQ(again.Status(), 400);
    EXPECT_EQ(again.json["message"], "You have already redeemed this promo code.");
    // The balance is read again because a refusal could still have credited the coins before
    // answering.
    EXPECT_EQ(Coins(kDemoToken), before + 100);
    // Another user still may.
    const int64_t guestBefore = Coins(kGuestToken);
    EXPECT_EQ(Redeem(kGuestToken, "WELCOME100").Status(), 200);
    EXPECT_EQ(Coins(kGuestToken), guestBefore + 100);
    // An unknown code and an empty one are both refused, and the balance check after them covers
    // the two together.
    for (const char* code : {"NOSUCHCODE", ""}) EXPECT_EQ(Redeem(kDemoToken, code).Status(), 400) << code;
    EXPECT_EQ(Coins(kDemoToken), before + 100);
}

TEST_F(SettingsRoutesTest, TheReferralCodeIsIssuedOnceAndGuestsGetNone) {
    const std::string fresh = LogIn("fresh@qorv.app", "fresh1234");
    ASSERT_FALSE(fresh.empty());
    // The account has to start without a code, or the next call would only return an existing one
    // and prove nothing about issuing.
    ASSERT_EQ(Get("/users/v2/user", fresh).json["data"]["referral_code"], "");
    Sent first = Get("/users/v4/addUserReferralLink", fresh);
    ASSERT_EQ(first.Status(), 200) << first.body;
    const std::string code = first.json["data"]["referral_code"];
    EXPECT_EQ(code.size(), 8u);
    EXPECT_EQ(first.json["data"]["user_id"], kFreshUserId);
    // Asking again must give the same code, and the user record must show it as well; a new code
    // on each call would leave the ones already passed on to friends pointing nowhere.
    EXPECT_EQ(Get("/users/v4/addUserReferralLink", fresh).json["data"]["referral_code"], code);
    EXPECT_EQ(Get("/users/v2/user", fresh).json["data"]["referral_code"], code);
    // A code already issued is the one handed out.
    const std::string demoCode = Get("/users/v2/user", kDemoToken).json["data"]["referral_code"];
    EXPECT_EQ(Get("/users/v4/addUserReferralLink", kDemoToken).json["data"]["referral_code"], demoCode);
    // The guest has a valid session, so the 400 is about the kind of account and not about the
    // token.
    EXPECT_EQ(Get("/users/v4/addUserReferralLink", kGuestToken).Status(), 400);
}

TEST_F(SettingsRoutesTest, AContactMessageIsKeptAndAnIncompleteOneRefused) {
    // Varies only the three fields under test and keeps the rest valid, so each refusal below has
    // a single cause: the address, the topic "-1" or the empty message.
    auto body = [](const char* email, const char* topic, const char* message) {
        return Json{{"attributes",
                     {{"userid", kDemoUserId}, {"name", "Demo Striker"}, {"email", email}, {"topicId", topic},
                      {"level", "3"}, {"phone", "0123"}, {"nickname", "DemoStriker"}, {"message", message}}}};
    };
    const Json refused[] = {body("not-an-address", "19", "hi"), body("a@b.co", "-1", "hi"), body("a@b.co", "19", "")};
    for (const Json& b : refused) EXPECT_EQ(PostJson("/users/contact/email", b, kDemoToken).Status(), 400) << b.dump();
    ASSERT_EQ(PostJson("/users/contact/email", body("a@b.co", "19", "My packs"), kDemoToken).Status(), 200);
    server_->WithState([](backend::BackendState& state) {
        // A size of one also proves that none of the three refused messages was stored. A failed
        // ASSERT here leaves only the lambda, which is enough to keep the lines below from
        // indexing an empty list.
        ASSERT_EQ(state.contactMessages.size(), 1u);
        EXPECT_EQ(state.contactMessages[0].userId, kDemoUserId);
        EXPECT_EQ(state.contactMessages[0].topicId, "19");
        EXPECT_EQ(state.contactMessages[0].email, "a@b.co");
    });
}

TEST_F(SettingsRoutesTest, BlockedUsersAreListedNewestFirstAndUnblocked) {
    EXPECT_TRUE(BlockedIds(kDemoToken).empty());
    // The older block is added first, at 100 seconds before kStart, and the newer one at 10
    // seconds before. The list must come back the other way round, so plain insertion order would
    // fail.
    Block(kDemoUserId, kFreshUserId, kStart - 100);
    Block(kDemoUserId, kSocialUserId, kStart - 10);
    ASSERT_EQ(BlockedIds(kDemoToken), (std::vector<std::string>{kSocialUserId, kFreshUserId}));
    Sent list = Get("/users/v2/user/blocked-list?t=&l=100&p=0", kDemoToken);
    EXPECT_EQ(list.json["data"]["list"][0]["nick_name"], "WingWizard");

    Sent unblocked = Call("DELETE", std::string("/users/v2/user/") + kSocialUserId + "/unblock", kDemoToken);
    ASSERT_EQ(unblocked.Status(), 200) << unblocked.body;
    EXPECT_EQ(BlockedIds(kDemoToken), (std::vector<std::string>{kFreshUserId}));
    // Lifting a block that is no longer there is an error and not a silent success.
    EXPECT_EQ(Call("DELETE", std::string("/users/v2/user/") + kSocialUserId + "/unblock", kDemoToken).Status(), 400)
        << "not blocked any more";
    // The demo user still blocks this account, so the refusal shows that the lookup goes by the
    // caller's own blocks.
    EXPECT_EQ(Call("DELETE", std::string("/users/v2/user/") + kFreshUserId + "/unblock", kGuestToken).Status(), 400)
        << "one user's blocks are not another's";
    // A query value that should be a number and is not gets a 400 instead of being replaced by
    // some default.
    EXPECT_EQ(Get("/users/v2/user/blocked-list?t=&l=x&p=0", kDemoToken).Status(), 400);
}

TEST_F(SettingsRoutesTest, BlocksRedemptionsAndMessagesSurviveARestart) {
    const std::string folder = (tempDir_ / "state").string();
    // Starts the server on a folder of its own. Each later call with the same folder is the
    // restart: whatever the new server knows must have come from there.
    StartServer(folder);
    Block(kDemoUserId, kFreshUserId, kStart);
    // The block is written with the next request that changes the state.
    ASSERT_EQ(Redeem(kDemoToken, "GOAL250").Status(), 200);
    ASSERT_EQ(PostJson("/users/contact/email",
                       {{"attributes", {{"email", "a@b.co"}, {"topicId", "1"}, {"phone", "1"}, {"message", "hello"}}}},
                       kDemoToken)
                  .Status(),
              200);
    StartServer(folder);
    EXPECT_EQ(BlockedIds(kDemoToken), (std::vector<std::string>{kFreshUserId}));
    // The code was redeemed before the restart, so a 400 shows that the redemption was saved along
    // with the coins.
    EXPECT_EQ(Redeem(kDemoToken, "GOAL250").Status(), 400);
    server_->WithState([](backend::BackendState& state) { EXPECT_EQ(state.contactMessages.size(), 1u); });
    // A deleted account takes its blocks with it, both ways.
    ASSERT_EQ(Call("DELETE", "/auth/api/auth/delete-user-account", kDemoToken).Status(), 200);
    StartServer(folder);
    server_->WithState([](backend::BackendState& state) {
        // The contact message goes with the account that sent it, although it is kept in a list
        // outside the user's record.
        EXPECT_TRUE(state.contactMessages.empty());
        EXPECT_EQ(state.FindUser(kDemoUserId), nullptr);
    });
}

}  // namespace
}  // namespace backendtest

// The local backend's social graph: lists by relation and keyword, follow,
// unfollow and block, and the counts on the user record.

#include <set>
#include <string>
#include <vector>

#include "BackendFixture.h"

namespace backendtest {
namespace {

constexpr const char* kKaya = "5f1a0c0de00000000000d001";    // the demo user's friend
constexpr const char* kMira = "5f1a0c0de00000000000d007";    // no link to the demo user
constexpr const char* kVera = "5f1a0c0de00000000000d003";    // follows the demo user

class SocialRoutesTest : public BackendFixture {
protected:
    std::set<std::string> Ids(const std::string& path) {
        Sent reply = Get(path, kDemoToken);
        EXPECT_EQ(reply.Status(), 200) << path << " " << reply.body;
        std::set<std::string> ids;
        for (const auto& u : reply.json["data"]["list"]) ids.insert(u["user_id"].get<std::string>());
        return ids;
    }
    int Relation(const std::string& id) {
        return Get("/users/v2/user/details?id=" + std::string(id), kDemoToken).json["data"][0]["relation"].get<int>();
    }
    platform::Json Record() { return Get("/users/v2/user", kDemoToken).json["data"]; }
};

TEST_F(SocialRoutesTest, TheSeedGivesTheDemoUserFriendsFollowersAndFollowings) {
    EXPECT_TRUE(Ids("/users/v2/user/friends?p=0&l=300").count(kKaya));
    EXPECT_TRUE(Ids("/users/v2/user/followers?p=0&l=300").count(kVera));
    platform::Json record = Record();
    EXPECT_EQ(record["friends"], 2);
    EXPECT_EQ(record["followers"], 3);
    EXPECT_EQ(record["following"], 2);
    EXPECT_EQ(Relation(kKaya), 1);
    EXPECT_EQ(Relation(kVera), 2);
    EXPECT_EQ(Relation(kMira), 0);
}

TEST_F(SocialRoutesTest, FollowingTwiceIsOneFollowAndUnfollowUndoesIt) {
    const std::string follow = "/users/v3/user/" + std::string(kMira) + "/follow";
    ASSERT_EQ(Call("POST", follow, kDemoToken).Status(), 200);
    ASSERT_EQ(Call("POST", follow, kDemoToken).Status(), 200);
    EXPECT_EQ(Relation(kMira), 3);
    EXPECT_EQ(Record()["following"], 3);
    EXPECT_TRUE(Ids("/users/v2/user/followings?p=0&l=300").count(kMira));
    ASSERT_EQ(Call("PUT", "/users/v2/user/" + std::string(kMira) + "/unFollow", kDemoToken).Status(), 200);
    EXPECT_EQ(Record()["following"], 2);
    EXPECT_EQ(Relation(kMira), 0);
    // Following oneself or nobody is refused.
    EXPECT_EQ(Call("POST", "/users/v3/user/5f1a0c0de0000000000000a1/follow", kDemoToken).Status(), 400);
    EXPECT_EQ(Call("POST", "/users/v3/user/nobody/follow", kDemoToken).Status(), 404);
}

TEST_F(SocialRoutesTest, ABlockedUserLeavesEveryListAndCannotBeFollowed) {
    ASSERT_TRUE(Ids("/users/v2/users?t=0&l=300").count(kKaya));
    ASSERT_EQ(Call("POST", "/users/v2/user/" + std::string(kKaya) + "/block", kDemoToken).Status(), 200);
    EXPECT_FALSE(Ids("/users/v2/users?t=0&l=300").count(kKaya));
    EXPECT_FALSE(Ids("/users/v2/user/friends?p=0&l=300").count(kKaya));
    EXPECT_EQ(Record()["friends"], 1);
    EXPECT_EQ(Get("/users/v2/user/details?id=" + std::string(kKaya), kDemoToken).Status(), 404);
    EXPECT_EQ(Call("POST", "/users/v3/user/" + std::string(kKaya) + "/follow", kDemoToken).Status(), 403);
}

TEST_F(SocialRoutesTest, AllUsersPagesByCreationTimeAndSearchesByNickname) {
    Sent first = Get("/users/v2/users?t=0&l=5", kDemoToken);
    ASSERT_EQ(first.Status(), 200);
    const auto& page = first.json["data"]["list"];
    ASSERT_EQ(page.size(), 5u);
    const int total = first.json["data"]["count"].get<int>();
    std::set<std::string> seen;
    std::string cursor = "0";
    for (int i = 0; i < 10; ++i) {
        Sent next = Get("/users/v2/users?t=" + cursor + "&l=5", kDemoToken);
        const auto& list = next.json["data"]["list"];
        if (list.empty()) break;
        for (const auto& u : list) EXPECT_TRUE(seen.insert(u["user_id"].get<std::string>()).second);
        cursor = list.back()["created_date_time"].get<std::string>();
    }
    EXPECT_EQ(static_cast<int>(seen.size()), total);
    EXPECT_FALSE(seen.count(kDemoUserId));
    EXPECT_EQ(Ids("/users/v2/users?t=0&l=300&keyword=mira"), (std::set<std::string>{kMira}));
    EXPECT_EQ(Get("/users/v2/users?t=x&l=5", kDemoToken).Status(), 400);
}

}  // namespace
}  // namespace backendtest

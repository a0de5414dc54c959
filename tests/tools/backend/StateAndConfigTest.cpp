#include "BackendFixture.h"

#include <sys/stat.h>

#include "tools/backend/ServiceConfig.h"

namespace backendtest {
namespace {

using platform::Json;

class StateAndConfigTest : public BackendFixture {};

TEST_F(StateAndConfigTest, AccountsAndSessionsSurviveARestartWithTheStateFolder) {
    std::string folder = (tempDir_ / "state").string();
    StartServer(folder);
    std::string token = NewGuest("9a9a9a9a-0000-4000-8000-000000000001");
    ASSERT_FALSE(token.empty());
    ASSERT_EQ(SendForm("PUT", "/users/v2/user", {{"attributes", R"({"nick_name":"Saved","source":"Guest"})"}}, token).Status(), 200);

    StartServer(folder);  // a new process reading the saved state
    Sent user = Get("/users/v2/user", token);
    ASSERT_EQ(user.Status(), 200) << user.body;
    EXPECT_EQ(user.json["data"]["nick_name"], "Saved");
    EXPECT_EQ(PostJson("/auth/login", {{"loginType", "byUserName"}, {"username", "demo@qorv.app"}, {"password", "demo1234"}},
                       "", Set::Login)
                      .Status(),
              200);

    // The database holds session and password digests: owner only, no password or token in clear.
    struct stat info {};
    ASSERT_EQ(stat((folder + "/backend.db").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    auto text = platform::Files::ReadAll(folder + "/backend.db");
    ASSERT_TRUE(text);
    *text += platform::Files::ReadAll(folder + "/backend.db-wal").value_or("");
    std::string digest;
    server_->WithState([&](backend::BackendState& state) { digest = state.FindByEmail("demo@qorv.app")->password.digest; });
    EXPECT_EQ(text->find("demo1234"), std::string::npos);
    EXPECT_EQ(text->find(token), std::string::npos);
    EXPECT_EQ(text->find("seed-demo-token"), std::string::npos);
    ASSERT_FALSE(digest.empty());
    EXPECT_NE(text->find(digest), std::string::npos);

    auto log = platform::Files::ReadAll(folder + "/requests.log");
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("PUT /users/v2/user [Generic] 200"), std::string::npos);
}

TEST_F(StateAndConfigTest, ADamagedStateFileIsReportedNotServed) {
    std::string folder = (tempDir_ / "broken").string();
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(platform::Files::WriteAtomic(folder + "/state.json", "{\"version\":1,\"users\":"));
    backend::BackendServer::Options options;
    options.stateDir = folder;
    backend::BackendServer broken(options);
    std::string error;
    EXPECT_FALSE(broken.Start(0, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(StateAndConfigTest, TheConfigurationGivesPathsAndIsRewrittenForAPort) {
    std::string text = R"({"a":"http://127.0.0.1:8080/banners?type=","b":"https://example.com","c":"/TeamLogos",
                           "d":"","signingKey":"k","appId":"x"})";
    auto config = backend::ServiceConfig::FromJson(text);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->PathOf("a"), "/banners");
    EXPECT_EQ(config->PathOf("b"), "");
    EXPECT_EQ(config->PathOf("c"), "");
    EXPECT_EQ(config->PathOf("missing"), "");
    EXPECT_EQ(config->signingKey(), "k");

    auto rewritten = backend::ServiceConfig::RewriteForPort(text, 4321);
    ASSERT_TRUE(rewritten);
    Json json;
    ASSERT_TRUE(platform::ParseJson(*rewritten, json));
    EXPECT_EQ(json["a"], "http://127.0.0.1:4321/banners?type=");
    EXPECT_EQ(json["b"], "http://127.0.0.1:4321");
    EXPECT_EQ(json["c"], "/TeamLogos");
    EXPECT_EQ(json["signingKey"], "k");
    EXPECT_EQ(json.begin().key(), "a");  // order kept

    EXPECT_FALSE(backend::ServiceConfig::FromJson("[1]"));
    EXPECT_FALSE(backend::ServiceConfig::FromJson(R"({"appId":"x"})"));  // no signing key
    EXPECT_FALSE(backend::ServiceConfig::RewriteForPort("nope", 1));
}

}  // namespace
}  // namespace backendtest

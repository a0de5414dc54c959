// Requests, multipart requests and downloads give up after their time-out: a
// short one against a reply held back longer than it ends each in failure.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "platform/Files.h"

namespace {

using test::FakeReply;

class TimeOutTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        saved_ = *Config();
        Config()->remoteConfigURLForUser = backend.Url("/users");
        SignIn();
        api->Init();
        ASSERT_NE(api->nativeAPIHandler, nullptr);
        api->nativeAPIHandler->timeOutValue = 1;
        API::APIHandler::downloadTimeoutSeconds = 1;
    }
    void TearDown() override {
        API::APIHandler::downloadTimeoutSeconds = API::APIHandler::kDownloadTimeoutSeconds;
        *Config() = saved_;
        NetFixture::TearDown();
    }
    // A reply that would succeed, held back past the time-out.
    static FakeReply Late(FakeReply reply) {
        reply.delaySeconds = 3;
        return reply;
    }

private:
    AppConfig saved_;
};

struct TimeOutCase {
    const char* name;
    const char* method;
    const char* route;
    // Starts the call; done gets its success flag.
    std::function<void(API::APIHandler&, const std::string& base, std::function<void(bool)> done)> call;
};

TEST_F(TimeOutTest, EachKindOfTransferEndsInFailureAtItsTimeOut) {
    const std::vector<TimeOutCase> cases = {
        {"request", "GET", "/users/v2/user",
         [](API::APIHandler& api, const std::string&, std::function<void(bool)> done) {
             api.GetUserDetails([done](bool ok, const UserDetailsResponseModel&) { done(ok); });
         }},
        {"multipart request", "PUT", "/users/v2/user",
         [](API::APIHandler& api, const std::string&, std::function<void(bool)> done) {
             api.UpdateUserDetails({{"attributes", R"({"source":"Email"})"}}, [done](bool ok, auto) { done(ok); });
         }},
        {"download", "GET", "/files/teams.zip",
         [](API::APIHandler& api, const std::string& base, std::function<void(bool)> done) {
             api.Download(base + "/files/teams.zip", platform::Files::TemporaryCachePath(), "teams.zip", done);
         }},
    };
    for (const TimeOutCase& c : cases) {
        SCOPED_TRACE(c.name);
        backend.On(c.method, c.route, Late(FakeReply::Ok()));
        std::optional<bool> result;
        c.call(*api, backend.Url(""), [&result](bool ok) { result = ok; });
        // Well before the held-back reply would come.
        ASSERT_TRUE(Await([&] { return result.has_value(); }, 2.5));
        EXPECT_FALSE(*result);
    }
}

}  // namespace

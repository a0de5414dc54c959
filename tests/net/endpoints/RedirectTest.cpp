// A backend reply that points elsewhere is a failure: the signed request is
// never sent on, so its signature, nonce and app id stay with the backend.

#include <string>

#include "EndpointFixture.h"
#include "model/account/UserRecords.h"

namespace {

using Json = platform::Json;
using test::FakeReply;

class RedirectTest : public SignedInEndpointFixture {};

TEST_F(RedirectTest, ARedirectedBackendReplyFailsAndTheOtherOriginHearsNothing) {
    test::FakeBackend other;
    ASSERT_TRUE(other.Running());
    other.On("GET", "/users/v2/user", FakeReply::Ok(Json{{"_id", "someone-else"}, {"nick_name", "Mallory"}}));
    for (int code : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(code);
        FakeReply moved = FakeReply::Raw(code, "", "text/plain");
        moved.headers = {{"Location", other.Url("/users/v2/user")}};
        backend.On("GET", "/users/v2/user", moved);
        auto calls = Run([&](auto report) {
            api->GetUserDetails([report](bool ok, const UserDetailsResponseModel& user) {
                report(Said(Flag(ok), user.nick_name));
            });
        });
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], Said(Flag(false), std::string()));
    }
    EXPECT_EQ(other.RequestCount(), 0u);
}

}  // namespace

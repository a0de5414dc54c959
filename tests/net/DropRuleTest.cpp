/*
 * Checks when a request is dropped unsent because the token it needs is missing or unusable.
 * IsAuthorized is first tested alone on header lists. The fixture tests then store, remove or
 * damage the token files, make a call, let the frame loop run, and compare the backend's request
 * count with the outcome the caller got. The token files outlast a single call, so each case
 * prepares its own state first.
 */
#include <optional>
#include <string>

#include "NetFixture.h"
#include "net/FileEncryptor.h"
#include "platform/Files.h"

namespace {

TEST(IsAuthorizedTest, OnlyTheSecondBlankSeparatedPieceCounts) {
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {"Bearer tok", true},
        {"Bearer tok with blanks", true},  // only the piece before the next blank is looked at
        {"Bearer ", false},
        {"Bearer", false},
        {"Bearer  tok", false},  // two blanks: the second piece is empty
        {"", false},
        {std::nullopt, true},  // no Authorization header at all
    };
    for (const auto& [value, authorized] : cases) {
        // An unrelated header is present in every case, so the list is never empty, even without
        // Authorization.
        API::HeaderMap headers = {{"appversion", "1"}};
        // Keeps two cases apart: an empty Authorization value is refused, while a request without
        // that header passes because it needs no token.
        if (value) headers.emplace_back("Authorization", *value);
        EXPECT_EQ(APIHandlerNativeAndroid::IsAuthorized(headers), authorized) << value.value_or("<none>");
    }
}

// Adds a route that always answers OK, so a Failed outcome cannot come from the server's reply.
class DropRuleTest : public NetFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, before the route is added to its backend.
        NetFixture::SetUp();
        backend.On("POST", "/v3/buy", test::FakeReply::Ok());
    }

    // Sends a Generic request; true when the backend saw it.
    std::optional<API::ReplyOutcome> SendGeneric(bool& sent) {
        // The callback writes to this local through a reference, and it does so during the step
        // below, while the local still exists.
        std::optional<API::ReplyOutcome> outcome;
        api->Call<BaseResponse>({.name = "Buy", .method = API::RequestMethod::Post}, backend.Url("/v3/buy"), "{}",
                                [&](API::ReplyOutcome o, const BaseResponse&) { outcome = o; });
        EXPECT_FALSE(outcome.has_value()) << "the callback runs from the frame loop, not inside the call";
        harness.Step(0.1);
        // The count covers the whole test, so this is right only as long as nothing was sent
        // earlier in the same test.
        sent = backend.RequestCount() > 0;
        return outcome;
    }
};

TEST_F(DropRuleTest, EmptyOrMissingSessionSendsNothingAndFailsOnTheNextFrame) {
    const char* cases[] = {"empty token", "no token file", "torn token file"};
    for (const char* name : cases) {
        SCOPED_TRACE(name);
        std::string scenario = name;
        if (scenario == "empty token") SignIn("", "ref");
        if (scenario == "no token file") API::TokenFiles::DeleteToken();
        // Starts from a valid token file and cuts off its last three bytes, so the file exists but
        // can no longer be read back. Signing in again is necessary because the case before
        // deleted the token.
        if (scenario == "torn token file") {
            SignIn("tok", "ref");
            std::string path = FileEncryptor::WithSuffix(Config()->TokenPath());
            auto bytes = platform::Files::ReadAll(path);
            // Makes sure there is enough content to cut, so the subtraction below cannot wrap
            // around.
            ASSERT_TRUE(bytes && bytes->size() > 8);
            ASSERT_TRUE(platform::Files::WriteSecret(path, bytes->substr(0, bytes->size() - 3)));
        }
        // Starts as true, so the check passes only if the helper really reports that nothing was
        // sent.
        bool sent = true;
        auto outcome = SendGeneric(sent);
        EXPECT_FALSE(sent);
        ASSERT_TRUE(outcome.has_value()) << "a dropped request must still answer its caller";
        EXPECT_EQ(*outcome, API::ReplyOutcome::Failed);
        // A drop is reported to the caller alone; the user sees no alert.
        EXPECT_TRUE(alerts.empty());
    }
}

// A stored token with a blank or control character inside is never sent, in
// part or whole: the request is dropped and its caller hears a failure.
TEST_F(DropRuleTest, AStoredTokenWithAnInnerBlankIsNotSent) {
    // A blank, a tab and the control character 0x7f. For "tok en", sending just the piece before
    // the blank would present a different token, so the whole request is dropped.
    for (const char* token : {"tok en", "tok\ten", "tok\x7f"}) {
        SCOPED_TRACE(token);
        SignIn(token, "ref");
        bool sent = true;
        auto outcome = SendGeneric(sent);
        EXPECT_FALSE(sent);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(*outcome, API::ReplyOutcome::Failed);
    }
}

TEST_F(DropRuleTest, SetsWithoutABearerNeedNoTokenFile) {
    API::TokenFiles::DeleteToken();
    backend.On("GET", "/open", test::FakeReply::Ok());
    // The last entry is a call that names no header set at all, which must work without a token as
    // well.
    const std::optional<EHeaderType> sets[] = {EHeaderType::Login, EHeaderType::Basic, EHeaderType::None,
                                               std::nullopt};
    for (const auto& set : sets) {
        std::optional<API::ReplyOutcome> outcome;
        api->Call<BaseResponse>({.name = "Open", .headers = set}, backend.Url("/open"), "",
                                [&](API::ReplyOutcome o, const BaseResponse&) { outcome = o; });
        ASSERT_TRUE(Await([&] { return outcome.has_value(); }));
        EXPECT_EQ(*outcome, API::ReplyOutcome::Success);
    }
    // One request for each of the four sets, which proves they all reached the backend.
    EXPECT_EQ(backend.RequestCount(), 4u);
}

TEST_F(DropRuleTest, TokenSetIsDroppedWithoutARefreshToken) {
    // The access token is present and only the refresh token is empty, so the drop shows that the
    // Token set depends on the latter.
    SignIn("tok", "");
    std::optional<API::ReplyOutcome> outcome;
    api->Call<BaseResponse>({.name = "Refresh", .method = API::RequestMethod::Post, .headers = EHeaderType::Token},
                            backend.Url("/v3/buy"), "", [&](API::ReplyOutcome o, const BaseResponse&) { outcome = o; });
    harness.Step(0.1);
    EXPECT_EQ(backend.RequestCount(), 0u);
    EXPECT_EQ(outcome, API::ReplyOutcome::Failed);
}

}  // namespace

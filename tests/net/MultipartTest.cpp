/*
 * Checks multipart form requests: the layout of the body, the boundary, and the signature, which
 * covers the compact JSON of the fields and not the body bytes. Send issues one request, waits for
 * its answer and returns what the backend received; Signature then rebuilds the expected hash from
 * those received headers. The boundary derives from LocalClock, so tests that need a known one set
 * the clock source, which NetFixture resets on teardown.
 */
#include <string>
#include <vector>

#include "NetFixture.h"
#include "platform/crypto/Md5.h"

namespace {

using API::ReplyOutcome;
using Fields = APIHandlerNativeAndroid::FormFields;

class MultipartTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        SignIn("tok");
        Config()->signingKey = "key";
        backend.On("POST", "/v3/user", test::FakeReply::Ok());
        backend.On("PUT", "/v3/user", test::FakeReply::Ok());
    }

    test::FakeRequest Send(const Fields& fields, API::RequestMethod method = API::RequestMethod::MultipartPost) {
        bool done = false;
        api->CallMultipart<BaseResponse>({.name = "User", .method = method}, backend.Url("/v3/user"), fields,
                                         [&](ReplyOutcome o, const BaseResponse&) {
                                             EXPECT_EQ(o, ReplyOutcome::Success);
                                             done = true;
                                         });
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(Await([&] { return done; }));
        return backend.Last();
    }

    // The nonce is new for each request, so the expected hash is computed from the one received.
    // The hashed text is the Authorization value, the key, the nonce and the fields, as in "Bearer
    // tok", "key", the nonce and {"a":"1"} joined without separators.
    static std::string Signature(const test::FakeRequest& r, const std::string& signedText) {
        return platform::Md5::Hex(r.Header("Authorization") + "key" + r.Header("nonce") + signedText);
    }
};

TEST_F(MultipartTest, BodyHasOnePartPerFieldAndTheClosingBoundary) {
    API::LocalClock::SetSource([] { return 0.0; });  // 1970-01-01 00:00 local
    auto request = Send({{"a", "1"}, {"b", "x"}});
    const std::string boundary = "---------------------------89f7ff5f7b58000";
    EXPECT_EQ(request.Header("Content-Type"), "multipart/form-data; boundary=" + boundary);
    // Each delimiter is the boundary from the header with two more dashes in front. The last one
    // also ends in two dashes, with no line break after it.
    EXPECT_EQ(request.body, "--" + boundary + "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n" +
                                "--" + boundary + "\r\nContent-Disposition: form-data; name=\"b\"\r\n\r\nx\r\n" +
                                "--" + boundary + "--");
    EXPECT_EQ(request.Header("signature"), Signature(request, R"({"a":"1","b":"x"})"));
    EXPECT_TRUE(test::FakeBackend::CheckHeaderSet(request, EHeaderType::Generic));
}

TEST_F(MultipartTest, PutUsesThePutMethodAndEmptyNamesAreLeftOutOfTheBody) {
    auto request = Send({{"", "skip"}, {"attributes", "{\"source\":\"Guest\"}"}}, API::RequestMethod::MultipartPut);
    EXPECT_EQ(request.method, "PUT");
    auto fields = request.FormFields();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"attributes", "{\"source\":\"Guest\"}"}));
}

TEST_F(MultipartTest, BoundaryCountsTicksSinceTheYearOne) {
    // A tick is 100 nanoseconds, so one second adds 0x989680 to the hex value: 7b58000 becomes
    // 84e1680 in the last seven digits. The number is lowercase and not padded, so the zero date
    // gives a single "0" after the 27 dashes.
    const std::pair<double, std::string> cases[] = {
        {0.0, "89f7ff5f7b58000"},
        {1.0, "89f7ff5f84e1680"},  // one second is 10,000,000 ticks
        {API::LocalClock::kZeroDate, "0"},
    };
    for (const auto& [local, hex] : cases) {
        // The source takes its own copy of the value, because it stays installed after this loop
        // variable is gone.
        API::LocalClock::SetSource([local = local] { return local; });
        EXPECT_EQ(APIHandlerNativeAndroid::CreateFormDataBoundary(), std::string(27, '-') + hex);
    }
}

struct EscapeCase {
    const char* name;
    Fields fields;
    std::string compact;
};

TEST_F(MultipartTest, SignatureCoversTheCompactJsonOfTheFields) {
    const EscapeCase cases[] = {
        {"plain", {{"a", "1"}}, R"({"a":"1"})"},
        {"quote and backslash", {{"q\"", "a\\b"}}, R"({"q\"":"a\\b"})"},
        {"short escapes", {{"c", "\b\f\n\r\t"}}, R"({"c":"\b\f\n\r\t"})"},
        {"other controls", {{"c", std::string("\x01\x1f", 2)}}, R"({"c":"\u0001\u001f"})"},
        {"delete and beyond ASCII", {{"c", "\x7f\xc3\xa9"}}, R"({"c":"\u007f\u00e9"})"},
        {"outside the BMP", {{"e", "\xf0\x9f\x98\x80"}}, R"({"e":"\ud83d\ude00"})"},
        {"missing value", {{"a", std::nullopt}, {"b", ""}}, R"({"a":null,"b":""})"},
        {"no blanks added", {{"a b", "c d"}}, R"({"a b":"c d"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = Send(c.fields);
        EXPECT_EQ(request.Header("signature"), Signature(request, c.compact));
    }
}

TEST_F(MultipartTest, UrlIsBroughtToItsAbsoluteForm) {
    // The route is registered under the escaped path, since the blank in the URL passed below is
    // sent as %20.
    backend.On("POST", "/v3/user%20x", test::FakeReply::Ok());
    bool done = false;
    api->CallMultipart<BaseResponse>({.name = "User", .method = API::RequestMethod::MultipartPost},
                                     backend.Url("/v3/user x"), {{"a", "1"}},
                                     [&](ReplyOutcome, const BaseResponse&) { done = true; });
    ASSERT_TRUE(Await([&] { return done; }));
    EXPECT_EQ(backend.Last().target, "/v3/user%20x");
}

}  // namespace

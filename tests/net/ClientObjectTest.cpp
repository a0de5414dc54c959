/*
 * Checks the client's single persistent object, the events raised from response codes, the number
 * and escaping helpers for URLs, the shell hooks' defaults and a multipart call with a wrong body.
 * Tests on NetFixture work with its api, backend and harness, while the URL tests call static
 * helpers. The connection flag, the device info and the hooks are shared across tests, so a test
 * that depends on one sets it first or restores it afterwards.
 */
#include <string>

#include "NetFixture.h"
#include "engine/Object.h"
#include "net/UrlArgs.h"
#include "platform/Device.h"

namespace {

class ClientObjectTest : public NetFixture {};

TEST_F(ClientObjectTest, ClientLivesOnOnePersistentObjectNamedAPIHandler) {
    ASSERT_NE(api->GetObject(), nullptr);
    EXPECT_EQ(api->GetObject()->Name(), "APIHandler");
    ASSERT_NE(api->nativeAPIHandler, nullptr);
    // Kept only to compare addresses after the second Init; nativeAPIHandler remains the owner.
    APIHandlerNativeAndroid* transport = api->nativeAPIHandler.get();
    EXPECT_EQ(API::APIHandler::FindOrCreate(), api);
    api->Init();
    EXPECT_EQ(api->nativeAPIHandler.get(), transport) << "Init makes the transport once";
    EXPECT_EQ(transport->timeOutValue, 60);
}

TEST_F(ClientObjectTest, ResponseCodeRaisesTheConnectionEvents) {
    // The flag is static and may hold a value from an earlier test. Cleared here, it makes the
    // first 200 count as a reconnection.
    API::APIHandler::internectConnected = false;
    int connected = 0;
    std::vector<std::pair<int64_t, std::string>> lost;
    auto a = api->OnInternectConnected.Add([&] { ++connected; });
    auto b = api->OnInternectDisconnect.Add([&](int64_t code, std::string message) { lost.emplace_back(code, message); });
    api->ResponseCode(200, "");
    api->ResponseCode(204, "");
    EXPECT_EQ(connected, 1) << "raised only when the flag was clear";
    // A failing code clears the flag and raises the disconnect event with a fixed message in place
    // of "busy". That is why the next 200 raises the connected event a second time.
    api->ResponseCode(503, "busy");
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0], (std::pair<int64_t, std::string>{503, "CheckYourInternet"}));
    EXPECT_FALSE(API::APIHandler::internectConnected);
    api->ResponseCode(200, "");
    EXPECT_EQ(connected, 2);
}

TEST(UrlArgsTest, NumbersAreWrittenWithADotWhateverTheLocale) {
    // With a comma as the device's separator, a formatter that followed the locale would write
    // "1,5" and break the URL.
    platform::Device::Info().numberDecimalSeparator = ",";
    const std::pair<double, std::string> doubles[] = {
        {1.5, "1.5"}, {0.1, "0.1"}, {-2.25, "-2.25"}, {3, "3"}, {28.6139, "28.6139"}, {1e21, "1e+21"},
    };
    for (const auto& [value, text] : doubles) EXPECT_EQ(API::UrlArgs::Number(value), text);
    // A float needs its own shortest form: widened to double first, 0.1f would print as
    // 0.10000000149011612.
    EXPECT_EQ(API::UrlArgs::Number(0.1f), "0.1");
    EXPECT_EQ(API::UrlArgs::Number(77.2090f), "77.209");
    // Takes the comma back out of the shared device info, so later tests do not inherit it.
    platform::Device::Reset();
}

TEST(UrlArgsTest, AbsoluteUriEncodesOnlyWhatAUriCannotHold) {
    // An existing %20 stays as it is; escaping its percent sign again would give %2520. A
    // character outside ASCII is escaped byte by byte in UTF-8, so é becomes %C3%A9.
    const std::pair<std::string, std::string> cases[] = {
        {"http://h/v3/a?b=1&c=%20", "http://h/v3/a?b=1&c=%20"},
        {"http://h/a b", "http://h/a%20b"},
        {"http://h/\xc3\xa9", "http://h/%C3%A9"},
        {"http://h/{x}|\"", "http://h/%7Bx%7D%7C%22"},
    };
    for (const auto& [url, expected] : cases) EXPECT_EQ(API::UrlArgs::AbsoluteUri(url), expected);
}

}  // namespace

namespace {

TEST(ShellHooksTest, EachEngineRunStartsFromTheDefaults) {
    {
        // The braces end the first run before the second begins. The hook set inside must not
        // survive them; by default GetText returns its key.
        test::Harness first;
        API::ShellHooks::Current().getText = [](const std::string&) { return std::string("from the first run"); };
        EXPECT_EQ(API::ShellHooks::GetText("Ok"), "from the first run");
    }
    test::Harness second;
    EXPECT_EQ(API::ShellHooks::GetText("Ok"), "Ok");
    EXPECT_EQ(API::ShellHooks::SelectedLanguage(), "English");
    EXPECT_EQ(API::ShellHooks::Region(), "English");
}

class MisuseTest : public NetFixture {};

TEST_F(MisuseTest, MultipartRowWithABodyTextFailsWithoutSending) {
    SignIn();
    std::optional<API::ReplyOutcome> outcome;
    // The text "{}" is what makes this multipart call invalid. The caller still gets its answer,
    // from the frame loop, hence the step before the checks.
    api->Call<BaseResponse>({.name = "Form", .method = API::RequestMethod::MultipartPost}, backend.Url("/f"), "{}",
                            [&](API::ReplyOutcome o, const BaseResponse&) { outcome = o; });
    harness.Step(0.1);
    EXPECT_EQ(outcome, API::ReplyOutcome::Failed);
    EXPECT_EQ(backend.RequestCount(), 0u);
}

}  // namespace

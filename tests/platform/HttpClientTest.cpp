/*
 * Runs the HTTP client against a real server on the loopback address and checks what went over the
 * wire as well as what the callback got. Completions are delivered by engine frames on the main
 * thread, so a test has to keep running frames, through SendAndWait or RunUntilReal, until the
 * answer is in. A response is either an answer with some status, even 500, or a failure with an
 * error kind, status 0 and no body. Server replies can be delayed, and the timing tests rely on
 * those delays lying between their own limits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/Files.h"
#include "platform/http/HttpClient.h"
#include "platform/http/MultipartForm.h"
#include "support/Gzip.h"
#include "support/Harness.h"
#include "support/LoopbackServer.h"

using platform::HttpClient;
using platform::HttpError;
using platform::HttpMethod;
using platform::HttpRequest;
using platform::HttpResponse;

namespace {

// The order of the members matters. HttpClient::Instance() belongs to the current engine, so the
// harness that makes the engine must come before the reference.
class HttpClientTest : public ::testing::Test {
protected:
    test::Harness h;
    test::LoopbackServer server;
    HttpClient& http = HttpClient::Instance();

    // Sends and runs frames until the callback ran; the response it got.
    std::optional<HttpResponse> SendAndWait(HttpRequest request, double seconds = 10) {
        // Stays empty if no answer came within the given seconds, which callers check before they
        // use it.
        std::optional<HttpResponse> got;
        http.Send(std::move(request), [&](const HttpResponse& r) { got = r; });
        h.RunUntilReal([&] { return got.has_value(); }, seconds);
        return got;
    }

    static HttpRequest Request(HttpMethod method, std::string url, std::string body = {},
                               platform::HttpHeaders headers = {}) {
        HttpRequest r;
        r.method = method;
        r.url = std::move(url);
        r.body = std::move(body);
        r.headers = std::move(headers);
        return r;
    }
};

// sendsBody tells whether the server must see a Content-Length. It is separate from body because
// an empty POST still has to announce a length of 0, while an empty DELETE need not.
struct MethodCase {
    HttpMethod method;
    const char* name;
    std::string body;
    bool sendsBody;
};

TEST_F(HttpClientTest, EachMethodArrivesWithItsHeadersAndBody) {
    const MethodCase cases[] = {
        {HttpMethod::Get, "GET", "", false},
        {HttpMethod::Post, "POST", R"({"attributes":{"a":1}})", true},
        {HttpMethod::Put, "PUT", R"({"x":"\u00e9"})", true},
        {HttpMethod::Delete, "DELETE", R"({"id":"7"})", true},
        {HttpMethod::Post, "POST", "", true},
        {HttpMethod::Delete, "DELETE", "", false},
    };
    for (const auto& c : cases) {
        std::string path = std::string("/echo/") + c.name;
        server.On(c.name, path, test::LoopbackReply::Of(201, std::string("reply to ") + c.name));
        // Counting first proves that exactly one request arrived, and so that the last logged one
        // belongs to this case.
        size_t before = server.RequestCount();
        // The header with the empty name is meant to be skipped without failing the request,
        // unlike a header value with a line break, which is refused.
        auto got = SendAndWait(Request(c.method, server.Url(path + "?q=1&id=a"), c.body,
                                       {{"Content-Type", "application/json"},
                                        {"Authorization", "Bearer abc def"},
                                        {"", "left out"},
                                        {"nonce", "n-1"}}));
        ASSERT_TRUE(got.has_value()) << c.name;
        EXPECT_TRUE(got->Answered()) << got->errorMessage;
        EXPECT_EQ(got->status, 201);
        EXPECT_EQ(got->body, std::string("reply to ") + c.name);
        // The server was given no content type here, so this is the default of LoopbackReply::Of.
        EXPECT_EQ(got->Header("content-type"), "application/json");

        ASSERT_EQ(server.RequestCount(), before + 1);
        const test::LoggedRequest req = server.Requests().back();
        EXPECT_EQ(req.method, c.name);
        EXPECT_EQ(req.target, path + "?q=1&id=a") << "the URL goes out as it stands";
        EXPECT_EQ(req.Header("Authorization"), "Bearer abc def");
        EXPECT_EQ(req.Header("nonce"), "n-1");
        // With an Expect header the client would hold the body back until the server sent an
        // interim reply.
        EXPECT_FALSE(req.HasHeader("Expect"));
        if (c.method != HttpMethod::Get) {
            EXPECT_EQ(req.body, c.body) << c.name;
        }
        if (c.sendsBody) {
            EXPECT_EQ(req.Header("Content-Length"), std::to_string(c.body.size())) << c.name;
        }
    }
}

TEST_F(HttpClientTest, BodyWithoutContentTypeIsNotFormEncoded) {
    server.On("POST", "/raw", test::LoopbackReply::Of(200, "ok"));
    auto got = SendAndWait(Request(HttpMethod::Post, server.Url("/raw"), "a=1&b=2"));
    ASSERT_TRUE(got && got->Answered());
    auto req = server.Requests().back();
    // The body looks like form fields, but the client must not label it as such on its own.
    EXPECT_FALSE(req.HasHeader("Content-Type"));
    EXPECT_EQ(req.body, "a=1&b=2");
}

TEST_F(HttpClientTest, MultipartBodyArrivesAsBuilt) {
    server.On("PUT", "/form", test::LoopbackReply::Of(200, "{}"));
    // The boundary is passed in so that the exact bytes of the body can be written down below.
    platform::MultipartForm form("---------------------------8dd24a6f0c3b1e2");
    form.AddText("a", "1");
    form.AddText("", "skipped");
    form.AddText("b", "x \xC3\xA9");
    // Each part opens with two dashes more than the boundary itself has, and the closing line adds
    // two at its end with no line break after it. The field with the empty name leaves no part.
    const std::string expected =
        "-----------------------------8dd24a6f0c3b1e2\r\n"
        "Content-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n"
        "-----------------------------8dd24a6f0c3b1e2\r\n"
        "Content-Disposition: form-data; name=\"b\"\r\n\r\nx \xC3\xA9\r\n"
        "-----------------------------8dd24a6f0c3b1e2--";
    // Checked before sending, so a later mismatch points to the transfer and not to the form.
    ASSERT_EQ(form.Body(), expected);
    auto got = SendAndWait(
        Request(HttpMethod::Put, server.Url("/form"), form.Body(), {{"Content-Type", form.ContentType()}}));
    ASSERT_TRUE(got && got->Answered());
    auto req = server.Requests().back();
    EXPECT_EQ(req.Header("Content-Type"), "multipart/form-data; boundary=---------------------------8dd24a6f0c3b1e2");
    EXPECT_EQ(req.body, expected);
}

TEST_F(HttpClientTest, ServerErrorWithBodyIsAnAnswer) {
    server.On("GET", "/boom", test::LoopbackReply::Of(500, "<html>Internal Server Error</html>", "text/html"));
    auto got = SendAndWait(Request(HttpMethod::Get, server.Url("/boom")));
    ASSERT_TRUE(got.has_value());
    // Answered() only says that the server replied; IsSuccessStatus() judges the status. Code that
    // handles server errors needs both.
    EXPECT_TRUE(got->Answered());
    EXPECT_FALSE(got->IsSuccessStatus());
    EXPECT_EQ(got->status, 500);
    EXPECT_EQ(got->body, "<html>Internal Server Error</html>");
}

TEST_F(HttpClientTest, FailuresToCommunicateAreNotAnswers) {
    std::string refusedUrl;
    {
        test::LoopbackServer closed;
        refusedUrl = closed.Url("/x");
    }  // its port is free again: nothing listens there
    server.On("GET", "/slow", test::LoopbackReply::Of(200, "late", "text/plain", 1.0));

    struct Case {
        const char* name;
        HttpRequest request;
        HttpError expected;
    };
    // Built apart from the table because it needs its own time limit: 0.2 s against a reply that
    // is held for 1 s.
    HttpRequest slow = Request(HttpMethod::Get, server.Url("/slow"));
    slow.timeoutSeconds = 0.2;
    // Names under .invalid are reserved and never resolve. The TLS case speaks https to the plain
    // server, so the handshake fails. The line break in the X-A value would otherwise start a
    // second header, X-B, on the wire.
    const Case cases[] = {
        {"refused", Request(HttpMethod::Get, refusedUrl), HttpError::ConnectFailed},
        {"dns", Request(HttpMethod::Get, "http://no-such-host.invalid/x"), HttpError::NameResolution},
        {"timeout", slow, HttpError::Timeout},
        {"tls to a plain server", Request(HttpMethod::Get, "https://127.0.0.1:" + std::to_string(server.Port()) + "/"),
         HttpError::Tls},
        {"file scheme", Request(HttpMethod::Get, "file:///etc/hostname"), HttpError::InvalidRequest},
        {"header injection", Request(HttpMethod::Get, server.Url("/x"), "", {{"X-A", "1\r\nX-B: 2"}}),
         HttpError::InvalidRequest},
        {"empty url", Request(HttpMethod::Get, ""), HttpError::InvalidRequest},
    };
    for (const auto& c : cases) {
        auto got = SendAndWait(c.request);
        ASSERT_TRUE(got.has_value()) << c.name;
        EXPECT_FALSE(got->Answered()) << c.name;
        EXPECT_EQ(got->error, c.expected) << c.name << ": " << platform::HttpErrorName(got->error) << " "
                                          << got->errorMessage;
        // No status or body may be left over from a failed exchange, or a caller could take it for
        // an answer.
        EXPECT_EQ(got->status, 0) << c.name;
        EXPECT_TRUE(got->body.empty()) << c.name;
    }
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    server.On("GET", "/slow", test::LoopbackReply::Of(200, "late", "text/plain", 0.3));
    bool called = false;
    auto op = http.Get(server.Url("/slow"), {}, [&](const HttpResponse&) { called = true; });
    // Waits until the server has the request, so Cancel hits a transfer that is under way and not
    // one still queued.
    h.RunUntilReal([&] { return server.RequestCount() == 1; }, 5);
    op->Cancel();
    // Cancelling takes effect at once. The operation is done and no longer counted before another
    // frame runs.
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Response().error, HttpError::Cancelled);
    EXPECT_EQ(http.ActiveCount(), 0u);
    // The reply is due 0.3 s after the request, so 500 ms of frames go past the moment when it
    // would have been delivered.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    h.RunUntilReal([&] { return std::chrono::steady_clock::now() > until; }, 2);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, CompletionRunsOnlyOnTheMainThreadInsideAFrame) {
    // The answer comes a little after the request arrives, so it is waiting, undelivered, when the frames stop.
    server.On("GET", "/ok", test::LoopbackReply::Of(200, "ok", "text/plain", 0.2));
    bool called = false, onMain = false, inFrame = false;
    http.Get(server.Url("/ok"), {}, [&](const HttpResponse&) {
        called = true;
        onMain = h.Engine().MainThread().IsMainThread();
        inFrame = h.Engine().InFrame();
    });
    // However long the answer has been waiting, it is delivered by a frame.
    h.RunUntilReal([&] { return server.RequestCount() == 1; }, 5);
    // The reply leaves after 0.2 s, so it has arrived by the end of this sleep, during which no
    // frame runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Empties the main thread's queue by hand. Being on the right thread is not enough: the
    // callback must still wait for a frame.
    h.Engine().MainThread().Drain();
    EXPECT_FALSE(called) << "nothing is delivered outside the frame loop";
    ASSERT_TRUE(h.RunUntilReal([&] { return called; }, 5));
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(inFrame);
}

TEST_F(HttpClientTest, CallbackMayStartAnotherRequestAndThrowingIsContained) {
    server.On("GET", "/first", test::LoopbackReply::Of(200, "1"));
    server.On("GET", "/second", test::LoopbackReply::Of(200, "2"));
    std::string second;
    http.Get(server.Url("/first"), {}, [&](const HttpResponse&) {
        http.Get(server.Url("/second"), {}, [&](const HttpResponse& r) {
            // Set before the throw, so the wait below ends even though this callback never returns
            // normally.
            second = r.body;
            throw std::runtime_error("handler bug");
        });
    });
    ASSERT_TRUE(h.RunUntilReal([&] { return !second.empty(); }, 5));
    EXPECT_EQ(second, "2");
    h.Frame();  // the client keeps working after a throwing callback
    EXPECT_EQ(http.ActiveCount(), 0u);
}

// An empty component, needed only because a routine has to be started on one.
struct Waiter : engine::Behaviour {};

// The url is taken by value because the routine goes on after the call that made it, when a
// temporary would be gone. The client and the list are references and have to outlive the routine.
engine::Routine FetchTwice(HttpClient& http, std::string url, std::vector<std::string>& out) {
    auto first = http.Get(url);
    // Suspends until the request is done. The handle is kept in a variable, so the response can
    // still be read afterwards.
    co_await first;
    out.push_back(first->Response().body);
    auto second = http.Get(url);
    co_await second;
    out.push_back(std::to_string(second->Response().status));
}

TEST_F(HttpClientTest, RoutineAwaitsARequest) {
    server.On("GET", "/n", test::LoopbackReply::Of(200, "body"));
    auto* host = engine::Object::Create("host")->AddComponent<Waiter>();
    std::vector<std::string> out;
    host->StartRoutine(FetchTwice(http, server.Url("/n"), out));
    // Two entries mean that both awaits resumed. The first entry is a body and the second a
    // status, so both parts of a response are covered.
    ASSERT_TRUE(h.RunUntilReal([&] { return out.size() == 2; }, 5));
    EXPECT_EQ(out, (std::vector<std::string>{"body", "200"}));
}

TEST_F(HttpClientTest, DownloadsToFileWithProgress) {
    std::string bytes(300000, '\0');
    // The pattern starts 0, 31, 62 and repeats only every 251 bytes, so a lost, doubled or swapped
    // chunk would almost surely show in the comparison.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 % 251);
    server.On("GET", "/file.bin", test::LoopbackReply::Of(200, bytes, "application/octet-stream"));
    server.On("GET", "/missing.png", test::LoopbackReply::Of(404, "no such image", "text/plain"));

    std::string target = h.CacheDir() + "/TBImages/file.bin";
    HttpRequest r = Request(HttpMethod::Get, server.Url("/file.bin"));
    r.downloadPath = target;
    uint64_t lastReceived = 0;
    int progressCalls = 0;
    r.onProgress = [&](uint64_t received, uint64_t) {
        // The count may stand still between two calls but must not go back. The second argument is
        // not used here.
        EXPECT_GE(received, lastReceived);
        lastReceived = received;
        ++progressCalls;
    };
    auto got = SendAndWait(r);
    ASSERT_TRUE(got && got->IsSuccessStatus()) << (got ? got->errorMessage : "no answer");
    // The bytes went to the file, so they are not held in memory a second time.
    EXPECT_TRUE(got->body.empty());
    EXPECT_EQ(platform::Files::ReadAll(target), bytes);
    EXPECT_GT(progressCalls, 0);
    EXPECT_EQ(lastReceived, bytes.size());

    std::string missing = h.CacheDir() + "/TBImages/missing.png";
    HttpRequest m = Request(HttpMethod::Get, server.Url("/missing.png"));
    // Only a successful reply is written to the path. The text of this 404 comes back in the body,
    // where a caller can read it.
    m.downloadPath = missing;
    got = SendAndWait(m);
    ASSERT_TRUE(got && got->Answered());
    EXPECT_EQ(got->status, 404);
    EXPECT_EQ(got->body, "no such image");
    EXPECT_FALSE(std::filesystem::exists(missing)) << "an error page is not saved as the file";
    for (const auto& e : std::filesystem::directory_iterator(h.CacheDir() + "/TBImages"))
        EXPECT_EQ(e.path().filename(), "file.bin") << "no partial file is left behind";
}

// Bodies are capped after decompression, so neither a compressed bomb nor a
// huge plain body is ever held whole, in memory or on disk.
TEST_F(HttpClientTest, BodiesOverTheLimitFailWithoutBeingHeld) {
    // 1 GiB of zeros, which gzip packs very small, so the limit has to be applied to the unpacked
    // bytes.
    constexpr size_t kInflated = 1ull << 30;
    const std::string bomb = test::GzipOfZeros(kInflated);
    test::LoopbackReply gz = test::LoopbackReply::Of(200, bomb, "application/octet-stream");
    // The reply is already compressed. This header is what tells the client to unpack it.
    gz.headers = {{"Content-Encoding", "gzip"}};
    server.On("GET", "/bomb", gz);
    server.On("GET", "/big", test::LoopbackReply::Of(200, std::string(3u << 20, 'x'), "application/octet-stream"));
    test::LoopbackReply small = test::LoopbackReply::Of(200, test::Gzip("{\"ok\":1}"), "application/octet-stream");
    small.headers = {{"Content-Encoding", "gzip"}};
    server.On("GET", "/small", small);

    // The peak never goes down, so it is read only after the replies have been built. What the
    // server side needed for them then does not count against the client.
    const size_t before = test::PeakResidentBytes();
    struct Case {
        const char* name;
        const char* path;
        uint64_t limit;
        bool toFile;
        HttpError expected;
    };
    // The plain body has 3 MiB, so it fails under a limit of 1 MiB and passes under 4 MiB. The
    // compressed one is tried in memory and to a file, as the two ways of storing a body must both
    // stop at 16 MiB.
    const Case cases[] = {
        {"gzip bomb in memory", "/bomb", 16u << 20, false, HttpError::TooLarge},
        {"gzip bomb to a file", "/bomb", 16u << 20, true, HttpError::TooLarge},
        {"declared length over the limit", "/big", 1u << 20, false, HttpError::TooLarge},
        {"big body under its limit", "/big", 4u << 20, false, HttpError::None},
        {"small compressed body", "/small", 1u << 10, false, HttpError::None},
    };
    for (const auto& c : cases) {
        HttpRequest r = Request(HttpMethod::Get, server.Url(c.path));
        r.maxBodyBytes = c.limit;
        const std::string file = h.CacheDir() + "/caps/" + c.name;
        if (c.toFile) r.downloadPath = file;
        auto got = SendAndWait(r, 60);
        ASSERT_TRUE(got.has_value()) << c.name;
        EXPECT_EQ(got->error, c.expected) << c.name << ": " << got->errorMessage;
        if (c.expected == HttpError::TooLarge) {
            // The part received before the limit was reached is thrown away and not handed over as
            // if it were the body.
            EXPECT_TRUE(got->body.empty()) << c.name;
            EXPECT_EQ(got->status, 0) << c.name;
        }
        if (c.toFile) {
            EXPECT_FALSE(std::filesystem::exists(file)) << "no file, not even a partial one";
        }
    }
    // Sent without a limit of its own, which shows that ordinary compressed replies work with the
    // default settings.
    auto small2 = SendAndWait(Request(HttpMethod::Get, server.Url("/small")));
    ASSERT_TRUE(small2 && small2->IsSuccessStatus());
    EXPECT_EQ(small2->body, "{\"ok\":1}") << "gzip replies are still decoded";
    // The bound of 200 MiB leaves room for normal use, yet lies far below the 1024 MiB that
    // holding the unpacked body would take.
    EXPECT_LT(test::PeakResidentBytes() - before, 200u << 20) << "a 1 GiB bomb never came near memory";
}

TEST_F(HttpClientTest, TransferThatStallsFailsAsATimeOut) {
    server.On("GET", "/held", test::LoopbackReply::Of(200, "late", "text/plain", 3.0));
    HttpRequest r = Request(HttpMethod::Get, server.Url("/held"));
    // The three times are in order: the client gives up after 1 s without data, the test waits 2.5
    // s, and the server would answer after 3 s. An answer within the wait can therefore only be
    // the time-out.
    r.stallSeconds = 1;
    auto got = SendAndWait(r, 2.5);
    ASSERT_TRUE(got.has_value()) << "a held connection gives up long before its server would answer";
    EXPECT_EQ(got->error, HttpError::Timeout);
}

TEST(HttpClientEngines, NewEngineGetsAFreshClient) {
    // Declared outside the inner block, so a late delivery during the second engine's frames would
    // still be seen.
    std::optional<HttpResponse> first;
    {
        test::Harness h;
        test::LoopbackServer server;
        // The delay of 0.2 s makes sure that the request is unanswered when the block ends, as no
        // frame runs in it.
        server.On("GET", "/a", test::LoopbackReply::Of(200, "a", "text/plain", 0.2));
        HttpClient::Instance().Get(server.Url("/a"), {}, [&](const HttpResponse& r) { first = r; });
    }  // the engine ends with the request in flight
    test::Harness h;
    test::LoopbackServer server;
    server.On("GET", "/b", test::LoopbackReply::Of(200, "b"));
    std::optional<HttpResponse> second;
    // Instance() is asked for again. A reference kept from the first engine must not be used here.
    HttpClient::Instance().Get(server.Url("/b"), {}, [&](const HttpResponse& r) { second = r; });
    ASSERT_TRUE(h.RunUntilReal([&] { return second.has_value(); }, 5));
    EXPECT_EQ(second->body, "b");
    EXPECT_FALSE(first.has_value()) << "a request of a finished run is not delivered into the next";
}

// A certificate nobody vouches for must fail, not be trusted silently.
TEST(HttpClientTls, UnverifiedPeerIsRefused) {
    test::Harness h;
    std::string dir = h.CacheDir();
    // The certificate is self-signed, so no known authority stands behind it. -nodes leaves the
    // key without a pass phrase, so the server can load it without a prompt.
    std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " + dir +
                      "/key.pem -out " + dir + "/cert.pem >/dev/null 2>&1";
    // A machine without the openssl command skips the test, which says nothing about the client.
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "openssl command not available";
    test::LoopbackServer server(dir + "/cert.pem", dir + "/key.pem");
    // Without this check, a server that failed to load its certificate could be mistaken for a
    // refusal by the client.
    ASSERT_TRUE(server.Running());
    server.On("GET", "/secure", test::LoopbackReply::Of(200, "secret"));
    std::optional<HttpResponse> got;
    HttpClient::Instance().Get(server.Url("/secure"), {}, [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(h.RunUntilReal([&] { return got.has_value(); }, 10));
    EXPECT_EQ(got->error, HttpError::Tls) << got->errorMessage;
    // The reply "secret" must not reach the caller along with the error.
    EXPECT_TRUE(got->body.empty());
}

}  // namespace

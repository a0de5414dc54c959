// Input a client should not send: each kind gets the refusal envelope with a
// message and leaves the state as it was.

#include "BackendFixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace backendtest {
namespace {

using platform::Json;

// The tests here call Probe before and after a bad request and compare the two results. What is
// checked is therefore what the read routes return, not the server's memory.
class BadInputTest : public BackendFixture {
protected:
    // What a client reads back of the state a route changes, without the time stamp.
    Json Probe(const std::string& probe) {
        // A probe name that matches no branch leaves sent empty. Its Status() is then -1, so the
        // check below fails instead of two null values comparing as equal.
        Sent sent;
        if (probe == "user") sent = Get("/users/v2/user", kDemoToken);
        else if (probe == "bonus") sent = Get("/purchase/v2/user/rewards", kGuestToken);
        else if (probe == "trades") {
            Request r;
            r.method = "PUT";
            r.path = "/trade/v2/myTrades?t=0&l=100";
            r.token = kDemoToken;
            r.body = R"({"attributes":{"keyword":""}})";
            sent = Send(r);
        }
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and can't be used
        // in a function that returns Json. After a failed read the caller still gets whatever came
        // back.
        EXPECT_EQ(sent.Status(), 200) << probe << ": " << sent.body;
        Json seen = sent.json;
        // Erasing by key needs an object, so a reply that was not JSON, held as null, skips this
        // step.
        if (seen.is_object()) seen.erase("timestamp");
        return seen;
    }
};

struct Route {
    const char* name;
    const char* method;
    const char* path;
    Set set;
    const char* token;
    const char* probe;  // the state the route changes, as Probe reads it
};

// A kind of bad input: what it does to a request meant for route.
struct Kind {
    const char* name;
    // A std::function and not a plain function pointer, because the oversized kind captures a
    // local string. It runs after the route's method, path, set and token are filled in, and
    // writes only the body or the form.
    std::function<void(BackendFixture::Request&, const Route&)> make;
    bool rawMultipart = false;  // sent with a form content type around a body that is no form
};

// Crosses four routes with five kinds of input, 20 requests in all. Each pass probes the state,
// sends one request, checks the refusal and probes again.
TEST_F(BadInputTest, EachKindIsRefusedWithAMessageAndChangesNothing) {
    // The login has no session, so its token is empty and its probe falls back on the demo user's
    // account.
    const Route routes[] = {
            {"user update", "PUT", "/users/v2/user", Set::Generic, kDemoToken, "user"},
            {"bonus claim", "POST", "/purchase/user/rewards", Set::Generic, kGuestToken, "bonus"},
            {"trade", "POST", "/trade/v1/trade", Set::Generic, kDemoToken, "trades"},
            {"guest login", "POST", "/auth/login", Set::Login, "", "user"},
    };
    // 2 << 20 is 2,097,152 characters; with the 17 characters of JSON around it the body is
    // 2,097,169 bytes. The string is declared before kinds because a lambda there holds it by
    // reference.
    const std::string oversized(2 << 20, 'x');
    const Kind kinds[] = {
            {"over the size cap",
             [&](Request& r, const Route&) { r.body = R"({"attributes":")" + oversized + R"("})"; }},
            {"malformed multipart", [](Request& r, const Route&) { r.body = "--nope\r\nno headers, no end"; }, true},
            {"bad JSON", [](Request& r, const Route&) { r.body = R"({"attributes":{"timeZone":)"; }},
            {"a JSON array", [](Request& r, const Route&) { r.body = "[1,2]"; }},
            {"wrong types",
             [](Request& r, const Route& route) {
                 // The path is wrapped in std::string so that the text is compared and not two
                 // pointers. Each body in this kind is readable JSON, so a parse error can't be
                 // what gets it refused.
                 if (std::string(route.path) == "/users/v2/user")
                     r.form = {{"attributes", R"({"first_name":5,"nick_name":["x"]})"}};
                 else if (std::string(route.path) == "/purchase/user/rewards")
                     r.body = R"({"attributes":{"timeZone":7}})";
                 else if (std::string(route.path) == "/trade/v1/trade")
                     r.body = R"({"attributes":{"offered_cards":["c1"],"preferred_cards":["c9"],"expiry_time":24,)"
                              R"("is_featured":"yes","trade_message":5}})";
                 else
                     r.body = std::string(R"({"loginType":"guest","guestId":5})");
             }},
    };
    for (const auto& route : routes) {
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(route.name) + ": " + kind.name);
            // Read afresh on each pass, so a request that did change something fails its own pass
            // and not the ones after it.
            const Json before = Probe(route.probe);
            Request r;
            r.method = route.method;
            r.path = route.path;
            r.set = route.set;
            r.token = route.token;
            kind.make(r, route);
            Sent sent;
            if (kind.rawMultipart) {
                // Prepare signs the broken body as it stands, and the same bytes are sent below.
                // The body opens with "--nope" while the content type names the boundary zzz, so
                // no delimiter in it can match.
                Prepared p = Prepare(r);
                httplib::Client client("127.0.0.1", server_->port());
                auto result = client.send([&] {
                    httplib::Request raw;
                    raw.method = r.method;
                    raw.path = r.path;
                    raw.headers = p.headers;
                    raw.set_header("Content-Type", "multipart/form-data; boundary=zzz");
                    raw.body = p.body;
                    return raw;
                }());
                // Without a reply there is no result to read, so the test has to stop before the
                // pointer is used.
                ASSERT_TRUE(result);
                sent.httpStatus = result->status;
                sent.body = result->body;
                // Resets the value to null when parsing fails, so that Status() gives -1 and the
                // object check below fails, whatever the parser left behind.
                if (!platform::ParseJson(sent.body, sent.json)) sent.json = nullptr;
            } else {
                sent = Send(r);
            }
            // The kinds may be refused with different codes, so the whole range 400 to 499 is
            // accepted. A 500 would mean that the input got as far as an internal error.
            EXPECT_GE(sent.httpStatus, 400);
            EXPECT_LT(sent.httpStatus, 500) << sent.body.substr(0, 300);
            // Reading the message needs an object. This is an ASSERT, so a reply of another shape
            // ends the whole test, the remaining pairs included.
            ASSERT_TRUE(sent.json.is_object()) << sent.body.substr(0, 300);
            EXPECT_EQ(sent.Status(), sent.httpStatus);
            EXPECT_FALSE(sent.json.value("message", "").empty());
            EXPECT_TRUE(sent.json.contains("timestamp"));
            EXPECT_FALSE(sent.json.contains("data")) << sent.body.substr(0, 300);
            EXPECT_EQ(Probe(route.probe), before);
        }
    }
}

// These requests go out as the demo user and name trades that are not in the state. The demo
// user's trade list is compared around each one, the plain GET included.
TEST_F(BadInputTest, UnknownIdsAreRefusedWithAMessageAndChangeNothing) {
    struct Case {
        const char* method;
        const char* path;
        const char* body;
    };
    const Case cases[] = {
            {"POST", "/trade/v1/new_trade/000000000000000000000000/bid", R"({"attributes":{"proposed_cards":["c2"]}})"},
            {"PUT", "/trade/v2/new_trade/000000000000000000000000/bid/000000000000000000000001/accept", "{}"},
            {"DELETE", "/trade/v1/trade/000000000000000000000000/delete", ""},
            {"GET", "/trade/v1/trade/no-such-trade", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        const Json before = Probe("trades");
        Request r;
        r.method = c.method;
        r.path = c.path;
        r.token = kDemoToken;
        r.body = c.body;
        Sent sent = Send(r);
        EXPECT_GE(sent.httpStatus, 400) << sent.body;
        EXPECT_LT(sent.httpStatus, 500) << sent.body;
        EXPECT_EQ(sent.Status(), sent.httpStatus);
        EXPECT_FALSE(sent.json.value("message", "").empty()) << sent.body;
        EXPECT_EQ(Probe("trades"), before);
    }
}

}  // namespace
}  // namespace backendtest

namespace backendtest {
namespace {

// Sends raw bytes on a new connection and reads until the server closes it.
std::string RawExchange(int port, const std::string& bytes) {
    // A bare socket is used so that the test decides each byte of the request, which the HTTP
    // client would not allow.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    // A failed connection skips the exchange and returns an empty string, which the caller reads
    // as status 0.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        // send may take fewer bytes than offered, so done tracks how far it got. An error only
        // ends the sending: the server may refuse a long body before reading all of it, and its
        // reply is still read below.
        for (size_t done = 0; done < bytes.size();) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
            // SIGPIPE would end the test process.
            ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        char buffer[4096];
        // recv returns 0 only once the server closes, so the request has to ask for "Connection:
        // close" or this loop would keep waiting on an open connection.
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return reply;
}

// A million levels of nesting is refused as unreadable by one route of every
// family, signed or not, and the backend goes on answering.
TEST_F(BadInputTest, AMillionNestedLevelsAreRefusedEverywhereAndTheBackendKeepsServing) {
    struct Case {
        const char* family;
        const char* method;
        const char* path;
        Set set;
        const char* token;
    };
    const Case cases[] = {
            {"account login", "POST", "/auth/login", Set::Login, ""},
            {"account user", "PUT", "/users/v2/user", Set::Generic, kDemoToken},
            {"home", "POST", "/notifications", Set::Generic, kDemoToken},
            {"store", "POST", "/purchase/user/rewards", Set::Generic, kGuestToken},
            {"shop", "POST", "/purchase/v3/buy/with/coin", Set::Generic, kDemoToken},
            {"purchase", "POST", "/iap/purchase", Set::Generic, kDemoToken},
            {"inventory", "PUT", "/purchase/v3/user/packs", Set::Generic, kDemoToken},
            {"cover", "POST", "/hunt/covers/purchase", Set::Generic, kDemoToken},
            {"media", "GET", "/teams/mobile/teams", Set::Headerless, ""},
            {"trade", "POST", "/trade/v1/trade", Set::Generic, kDemoToken},
            {"card", "POST", "/purchase/v7/user/cards?p=0&u_id=&l=5", Set::Generic, kDemoToken},
            {"social", "POST", "/users/v3/user/5f1a0c0de0000000000000b1/follow", Set::Generic, kDemoToken},
            {"settings", "POST", "/users/contact/email", Set::Generic, kDemoToken},
            {"reward", "GET", "/purchase/v2/user/rewards", Set::Generic, kGuestToken},
    };
    const std::string arrays(1000000, '[');
    // The opening {"attributes": is 14 characters long, so 999,986 braces bring this body to the
    // same 1,000,000 bytes as the arrays.
    const std::string inMember = R"({"attributes":)" + std::string(1000000 - 14, '{');
    for (const auto& c : cases) {
        // Going over pointers avoids copying the strings into the list, and the address tells the
        // trace which body is in use.
        for (const std::string* deep : {&arrays, &inMember}) {
            SCOPED_TRACE(std::string(c.family) + (deep == &arrays ? ": arrays" : ": objects in a member"));
            Request r;
            r.method = c.method;
            r.path = c.path;
            r.set = c.set;
            r.token = c.token;
            r.body = *deep;
            Sent sent;
            if (r.method == "GET") {
                // cpp-httplib's client sends no body with a GET; a hostile client does.
                Prepared p = Prepare(r);
                // "Connection: close" is what lets RawExchange finish, as it reads until the
                // server hangs up.
                std::string raw = "GET " + r.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
                for (const auto& [name, value] : p.headers) raw += name + ": " + value + "\r\n";
                raw += "Content-Type: application/json\r\nContent-Length: " + std::to_string(p.body.size()) + "\r\n\r\n" + p.body;
                const std::string reply = RawExchange(server_->port(), raw);
                const size_t blank = reply.find("\r\n\r\n");
                // In "HTTP/1.1 400" the version takes 8 characters and a space follows, so the
                // code is the 3 characters from index 9. A shorter reply counts as 0 and fails the
                // check for 400.
                sent.httpStatus = reply.size() > 12 ? std::atoi(reply.substr(9, 3).c_str()) : 0;
                sent.body = blank == std::string::npos ? std::string() : reply.substr(blank + 4);
                if (!platform::ParseJson(sent.body, sent.json)) sent.json = nullptr;
            } else {
                sent = Send(r);
            }
            EXPECT_EQ(sent.httpStatus, 400) << sent.body.substr(0, 300);
            EXPECT_EQ(sent.Status(), 400) << sent.body.substr(0, 300);
            EXPECT_FALSE(sent.json.value("message", "").empty());
        }
        // Checked after both bodies of a route. If the backend has stopped answering, the test
        // ends here and names the family that did it, instead of failing every later case.
        ASSERT_EQ(Get("/users/v2/user", kDemoToken).Status(), 200) << c.family;
    }
    // As a form field too.
    Request form;
    form.method = "PUT";
    form.path = "/users/v2/user";
    form.token = kDemoToken;
    // The form itself is well formed; the nesting sits in the text of one field, so it is met only
    // when that field is read as JSON.
    form.form = {{"attributes", arrays}};
    EXPECT_EQ(Send(form).httpStatus, 400);
    EXPECT_EQ(Get("/users/v2/user", kDemoToken).Status(), 200);
}

}  // namespace
}  // namespace backendtest

namespace backendtest {
namespace {

// Text fields are bounded: a sign-up or social sign-in with names of 900 KB
// and a contact form carrying 900 KB of other attributes are refused, and
// nothing is kept; the same requests with ordinary texts go through.
TEST_F(BadInputTest, LongTextFieldsAreRefusedAndNothingIsKept) {
    // 921,600 characters, less than half of what the size cap test sends.
    const std::string huge(900 * 1024, 'n');
    struct Case {
        const char* name;
        const char* path;
        Set set;
        const char* token;
        Json body;
    };
    // The builders fill in everything but the text under test, so a refused request and its
    // accepted twin differ in little else.
    auto signUp = [](const std::string& first, const std::string& email) {
        return Json{{"firstName", first}, {"secondName", "Lee"}, {"email", email}, {"password", "pa55word"}, {"guestId", ""}};
    };
    auto social = [](const std::string& first) {
        return Json{{"loginType", "byUserId"}, {"oAuthProvider", "Facebook"}, {"socialNetworkId", "fb-77"}, {"at", "access"},
                    {"firstName", first}, {"lastName", "Lee"}, {"username", "fb77@example.com"}};
    };
    auto contact = [](const std::string& extra) {
        return Json{{"attributes",
                     {{"email", "a@b.co"}, {"topicId", "19"}, {"message", "My packs"}, {"phone", "1"}, {"description", extra}}}};
    };
    const Case refused[] = {
            {"sign-up", "/auth/register", Set::Login, "", signUp(huge, "long@example.com")},
            {"sign-up address", "/auth/register", Set::Login, "", signUp("Ana", std::string(600, 'a') + "@example.com")},
            {"social sign-in", "/auth/login", Set::Login, "", social(huge)},
            {"contact form", "/users/contact/email", Set::Generic, kDemoToken, contact(huge)},
    };
    size_t users = 0, messages = 0;
    // Each call overwrites users and messages, but make_pair copies them, so the pair kept in
    // before stays as it was.
    auto counts = [&] {
        server_->WithState([&](backend::BackendState& state) {
            users = state.users.size();
            messages = state.contactMessages.size();
        });
        return std::make_pair(users, messages);
    };
    const auto before = counts();
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        Sent sent = PostJson(c.path, c.body, c.token, c.set);
        EXPECT_EQ(sent.Status(), 400) << sent.body.substr(0, 300);
        EXPECT_FALSE(sent.json.value("message", "").empty());
        EXPECT_EQ(counts(), before);
    }
    EXPECT_EQ(PostJson("/auth/register", signUp("Ana", "short@example.com"), "", Set::Login).Status(), 200);
    EXPECT_EQ(PostJson("/auth/login", social("Ana"), "", Set::Login).Status(), 200);
    EXPECT_EQ(PostJson("/users/contact/email", contact("a few words"), kDemoToken).Status(), 200);
    // The sign-up and the social sign-in add one account each and the contact form adds one
    // message. Starting from 4 users and 0 messages, say, this expects 6 and 1.
    EXPECT_EQ(counts(), std::make_pair(before.first + 2, before.second + 1));
}

}  // namespace
}  // namespace backendtest

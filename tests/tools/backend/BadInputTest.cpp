// Input a client should not send: each kind gets the refusal envelope with a
// message and leaves the state as it was.

#include "BackendFixture.h"

namespace backendtest {
namespace {

using platform::Json;

class BadInputTest : public BackendFixture {
protected:
    // What a client reads back of the state a route changes, without the time stamp.
    Json Probe(const std::string& probe) {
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
        EXPECT_EQ(sent.Status(), 200) << probe << ": " << sent.body;
        Json seen = sent.json;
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
    std::function<void(BackendFixture::Request&, const Route&)> make;
    bool rawMultipart = false;  // sent with a form content type around a body that is no form
};

TEST_F(BadInputTest, EachKindIsRefusedWithAMessageAndChangesNothing) {
    const Route routes[] = {
            {"user update", "PUT", "/users/v2/user", Set::Generic, kDemoToken, "user"},
            {"bonus claim", "POST", "/purchase/user/rewards", Set::Generic, kGuestToken, "bonus"},
            {"trade", "POST", "/trade/v1/trade", Set::Generic, kDemoToken, "trades"},
            {"guest login", "POST", "/auth/login", Set::Login, "", "user"},
    };
    const std::string oversized(2 << 20, 'x');
    const Kind kinds[] = {
            {"over the size cap",
             [&](Request& r, const Route&) { r.body = R"({"attributes":")" + oversized + R"("})"; }},
            {"malformed multipart", [](Request& r, const Route&) { r.body = "--nope\r\nno headers, no end"; }, true},
            {"bad JSON", [](Request& r, const Route&) { r.body = R"({"attributes":{"timeZone":)"; }},
            {"a JSON array", [](Request& r, const Route&) { r.body = "[1,2]"; }},
            {"wrong types",
             [](Request& r, const Route& route) {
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
            const Json before = Probe(route.probe);
            Request r;
            r.method = route.method;
            r.path = route.path;
            r.set = route.set;
            r.token = route.token;
            kind.make(r, route);
            Sent sent;
            if (kind.rawMultipart) {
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
                ASSERT_TRUE(result);
                sent.httpStatus = result->status;
                sent.body = result->body;
                if (!platform::ParseJson(sent.body, sent.json)) sent.json = nullptr;
            } else {
                sent = Send(r);
            }
            EXPECT_GE(sent.httpStatus, 400);
            EXPECT_LT(sent.httpStatus, 500) << sent.body.substr(0, 300);
            ASSERT_TRUE(sent.json.is_object()) << sent.body.substr(0, 300);
            EXPECT_EQ(sent.Status(), sent.httpStatus);
            EXPECT_FALSE(sent.json.value("message", "").empty());
            EXPECT_TRUE(sent.json.contains("timestamp"));
            EXPECT_FALSE(sent.json.contains("data")) << sent.body.substr(0, 300);
            EXPECT_EQ(Probe(route.probe), before);
        }
    }
}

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

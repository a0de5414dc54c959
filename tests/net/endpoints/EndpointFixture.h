#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/AppConfig.h"
#include "net/APIHandler.h"
#include "net/APIHandlerNativeAndroid.h"
#include "net/LocalClock.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "platform/Files.h"
#include "platform/PlayerPrefs.h"
#include "platform/json/Json.h"
#include "platform/json/JsonRecord.h"
#include "support/FakeBackend.h"
#include "support/Harness.h"

// An engine, a fake backend that every configured address points at (each
// service under its own path), the client, and shell services that record
// alerts. "Warning", "Success" and "Information" translate, so a fixed title
// shows apart from a localized one. The user is "u1" once SignIn has written
// a session; vip is the VIP timer's flag.
class EndpointFixture : public ::testing::Test {
protected:
    void SetUp() override {
        API::ShellHooks::Reset();
        API::LocalClock::Reset();
        auto& hooks = API::ShellHooks::Current();
        hooks.queueAlert = [this](API::AlertRequest alert) {
            events.push_back("alert:" + alert.title);
            requestsSentAtAlert.push_back(APIHandlerNativeAndroid::apiCounter);
            alerts.push_back(std::move(alert));
        };
        hooks.getText = [](const std::string& key) {
            if (key == "Warning") return std::string("Warnung");
            if (key == "Success") return std::string("Erfolg");
            if (key == "Information") return std::string("Hinweis");
            return key;
        };
        hooks.logout = [this] { ++logouts; };
        hooks.stopLoadingSpinner = [this] { ++spinnerStops; };
        hooks.signedInUserId = [] { return std::string("u1"); };
        hooks.isUserVIPEnabled = [this] { return vip; };
        ASSERT_TRUE(backend.Running());
        AppConfig* config = AppConfig::Instance();
        ASSERT_NE(config, nullptr);
        saved_ = *config;
        test::PointConfigAt(*config, backend.Url());
        config->SCHEDULES_INFO_PATH = "/schedules.json";
        api = API::APIHandler::FindOrCreate();
    }

    void TearDown() override {
        if (AppConfig* config = AppConfig::Instance()) *config = saved_;
        API::ShellHooks::Reset();
        API::LocalClock::Reset();
    }

    void SignIn(const std::string& token = "tok") {
        API::TokenModel session;
        session.token = token;
        session.refreshToken = "ref";
        session.isLoggedIn = true;
        ASSERT_TRUE(API::TokenFiles::WriteToken(session));
    }

    static std::string SchedulesPath() { return AppConfig::Instance()->SchedulesInfoPath(); }

    // Frames, in real time too, until pred holds (the backend answers on its own thread).
    bool Await(const std::function<bool()>& pred, double seconds = 5) { return harness.RunUntilReal(pred, seconds); }
    // A few frames in real time, to see that nothing more happens.
    void Settle(double seconds = 0.3) {
        harness.RunUntilReal([] { return false; }, seconds);
    }

    // Calls send, which reports each callback through the given function, and
    // waits for the first callback, or, when none is expected, for the request
    // and a moment more. Returns every report.
    std::vector<std::string> Run(const std::function<void(std::function<void(std::string)>)>& send,
                                 bool expectCall = true) {
        std::vector<std::string> calls;
        size_t before = backend.RequestCount();
        send([this, &calls](std::string s) {
            events.push_back("callback");
            calls.push_back(std::move(s));
        });
        if (expectCall) EXPECT_TRUE(Await([&] { return !calls.empty(); })) << "no callback";
        else EXPECT_TRUE(Await([&] { return backend.RequestCount() > before; })) << "nothing sent";
        Settle(expectCall ? 0.05 : 0.3);
        return calls;
    }

    test::Harness harness;
    test::FakeBackend backend;
    API::APIHandler* api = nullptr;
    std::vector<API::AlertRequest> alerts;
    std::vector<std::string> events;  // alerts and callbacks in the order they happened
    std::vector<int32_t> requestsSentAtAlert;  // the transport's request count when each alert was queued
    int logouts = 0;
    int spinnerStops = 0;
    bool vip = false;

private:
    AppConfig saved_;
};

// The same with a session written before the test starts.
class SignedInEndpointFixture : public EndpointFixture {
protected:
    void SetUp() override {
        EndpointFixture::SetUp();
        SignIn();
    }
};

// Words joined by blanks: the summary a test compares.
template <class... T>
std::string Said(const T&... parts) {
    std::ostringstream out;
    bool first = true;
    ((out << (first ? "" : " ") << parts, first = false), ...);
    return out.str();
}

inline const char* Flag(bool value) { return value ? "true" : "false"; }

inline std::string Bracket(const std::string& text) { return "[" + text + "]"; }

inline platform::Json Members(const char* text) { return platform::Json::parse(text); }

// ---- One endpoint as a table row: its request and every kind of reply ----

using Report = std::function<void(std::string)>;

// A call whose callback takes only a success flag.
inline std::function<void(API::APIHandler&, Report)> FlagOnly(
    std::function<void(API::APIHandler&, std::function<void(bool)>)> call) {
    return [call](API::APIHandler& api, Report report) { call(api, [report](bool ok) { report(Flag(ok)); }); };
}

inline constexpr int64_t kStamp = 1700000123;

enum class Stamp { Text, Number };             // how the reply writes its timestamp
enum class Clock { Never, Always, OnSuccess };  // which replies move the server clock; Always: refusals too

// The status alert a refusal shows.
struct AlertKind {
    const char* title;      // shown for a 400 and a 401; none: silent
    bool withReply = true;  // carries the reply text, so a 426 without an update link shows no alert
    bool on400 = true;      // false: only the logout and update alerts show
    // false: the 401 alert's title and the 426 rounds are left unchecked.
    bool checks426 = true;
};
inline constexpr AlertKind kLocalized{"Warnung"};
inline constexpr AlertKind kFixed{"Warning"};
inline constexpr AlertKind kLocalizedNoReply{"Warnung", false};
inline constexpr AlertKind kFixedNoReply{"Warning", false};
inline constexpr AlertKind kSilent{nullptr, false};
inline constexpr AlertKind kOnly401And426{"Warnung", true, false};

struct EndpointCase {
    const char* name;
    const char* method;
    const char* route;   // path the backend answers
    const char* target;  // path and query as sent
    std::optional<EHeaderType> headers;  // none: the request carries no backend header
    std::optional<std::string> body;     // as sent and signed; nothing: not compared here
    Stamp stamp;
    Clock clock;
    AlertKind alert;
    platform::Json okFields;  // members of the 200 reply besides status, message and timestamp
    std::function<void(API::APIHandler&, Report)> call;
    std::string ok, refused, failed;  // the callback's summaries; "uncalled": no callback at all
    std::string refused401 = {};      // empty: as refused
    std::string update = {};          // after the 426; empty: refused when an alert shows or none is due, else failed
    const char* alert400 = nullptr;   // title of the 400 alert when it differs
    const char* okAlert = nullptr;    // title of an alert on success
    bool okAlertFirst = false;        // that alert comes before the callback
    std::vector<std::pair<std::string, std::string>> form = {};  // multipart fields as sent
};

inline void PrintTo(const EndpointCase& c, std::ostream* os) { *os << c.name; }

inline std::string NameOf(const ::testing::TestParamInfo<EndpointCase>& info) { return info.param.name; }

// Signs in when the row's requests are signed, then plays the row against a
// 200, a 400, a 401, a 426 without an update link, an empty reply and an
// unreadable one.
class EndpointTable : public EndpointFixture, public ::testing::WithParamInterface<EndpointCase> {
protected:
    // Runs the call against reply and waits for the callback (or a moment when none is expected).
    std::vector<std::string> Exchange(const EndpointCase& c, test::FakeReply reply, bool expectCall = true) {
        backend.On(c.method, c.route, reply);
        api->currentTimestamp = 0;
        alerts.clear();
        events.clear();
        std::vector<std::string> calls;
        size_t before = backend.RequestCount();
        c.call(*api, [&](std::string s) {
            events.push_back("callback");
            calls.push_back(std::move(s));
        });
        if (expectCall) {
            EXPECT_TRUE(Await([&] { return !calls.empty(); })) << "no callback";
        } else {
            EXPECT_TRUE(Await([&] { return backend.RequestCount() > before; }));
            Settle();
        }
        Settle(0.05);
        return calls;
    }

    // The row's own request (a refused round may also send an error report).
    test::FakeRequest RequestOf(const EndpointCase& c) {
        auto all = backend.Requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->path == c.route) return *it;
        ADD_FAILURE() << "no request to " << c.route;
        return {};
    }

    static platform::Json StampValue(const EndpointCase& c) {
        return c.stamp == Stamp::Text ? platform::Json(std::to_string(kStamp)) : platform::Json(kStamp);
    }

    static test::FakeReply Ok(const EndpointCase& c) {
        platform::Json body = platform::Json::object();
        body["status"] = 200;
        body["message"] = "OK";
        body["timestamp"] = StampValue(c);
        for (const auto& [key, value] : c.okFields.items()) body[key] = value;
        return test::FakeReply::Raw(200, platform::DumpJson(body));
    }

    static test::FakeReply Refused(const EndpointCase& c, int status, const char* message = "nope") {
        test::FakeReply reply = test::FakeReply::Status(status, message);
        reply.timestamp = StampValue(c);
        return reply;
    }

    static std::string Only(const std::vector<std::string>& calls) {
        return calls.size() == 1 ? calls[0] : "calls: " + std::to_string(calls.size());
    }
    // What Only gives for an expected summary.
    static std::string Expected(const std::string& summary) { return summary == "uncalled" ? "calls: 0" : summary; }
};

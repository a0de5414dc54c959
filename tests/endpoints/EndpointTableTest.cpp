// Every endpoint of the account, social, home and collection families as one
// table: the request as sent and signed, and what the callback gets for a 200,
// a refusal, a 401, an empty reply and an unreadable one, with the clock.

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "EndpointFixture.h"
#include "model/cards/Card.h"
#include "model/cards/CardBackDetail.h"
#include "model/cards/CollectionRecords.h"
#include "model/cards/FilterBody.h"
#include "model/cards/TeamDetailsModel.h"
#include "model/account/AccountRecords.h"
#include "model/home/HomeRecords.h"
#include "model/account/LoginRecords.h"
#include "model/account/UserDetailsForm.h"
#include "platform/json/JsonRecord.h"
#include "model/store/StoreRecords.h"

namespace {

using Json = platform::Json;
using test::FakeReply;

// Every fake 200, 400 and 401 reply carries this value. It differs from 0, which Exchange writes
// into currentTimestamp before each call, so the clock reads 1700000123 only if the reply moved
// it.
constexpr int64_t kStamp = 1700000123;

// Text sends the string "1700000123" and Int the number 1700000123. Both must end as the same
// integer in currentTimestamp, so a row has to name the form its endpoint's reply uses.
enum class Stamp { Text, Int };            // how the reply writes its timestamp
// Says when a reply's timestamp reaches currentTimestamp: Never leaves it at 0 even after a 200,
// Always takes it from a 200 and from a 400 refusal, and OnSuccess takes it from the 200 but not
// from the 400. An empty reply must leave 0 whatever the row says.
enum class Moves { Never, Always, OnSuccess };
// The alert a refusal raises. Localized expects the title passed through getText ("Warnung"),
// Fixed expects the untranslated "Warning". Silent expects no alert for 400 or 401, while
// Only401And426 expects none for 400 but one for 401.
enum class Refusal { Localized, Fixed, Silent, Only401And426 };

// Builds the callback's summary text.
struct Summary {
    std::ostringstream out;
    // Being a member, this operator can be called on a temporary, and it returns the same object,
    // so a row can write (Summary() << a << b).str() in one expression.
    template <class T>
    Summary& operator<<(const T& value) {
        // The space goes before each value once something has been written. An empty string still
        // counts as a value: "false", an empty user id and 0 give "false  0" with two spaces,
        // which is the text the GetUserDetails row expects.
        if (out.tellp() > 0) out << ' ';
        out << value;
        return *this;
    }
    // Returns a copy, so the text outlives the temporary Summary it was built in.
    std::string str() const { return out.str(); }
};

// A stream writes a bool as 1 or 0 by default. The words keep a flag apart from the counts beside
// it in a summary.
inline const char* B(bool flag) { return flag ? "true" : "false"; }

using Report = std::function<void(std::string)>;

// One row of the table, filled by position, so the order of the members must match every
// initializer below. The last two have defaults and may be left out; a row that needs okAlert but
// has no form passes {} in between.
struct EndpointCase {
    // Becomes the last part of the test's name through NameOf, so it may hold only letters, digits
    // and underscores and must be unique within its suite. Two rows for one endpoint therefore
    // carry different names.
    const char* name;
    API::Endpoint endpoint;
    const char* method;
    // Written without the query and with escapes decoded: the FollowUser row registers
    // /users/v3/user/u/1/follow here, while its target holds u%2F1. Keeping both lets the test
    // find the route and still check the escaping.
    const char* route;   // path the backend answers
    const char* target;  // path and query as sent
    // Also decides whether the test signs in: Generic and Token do, the others don't. With nullopt
    // the request must carry no backend header at all, as for the two team endpoints.
    std::optional<EHeaderType> headers;
    // With nullopt the comparison is skipped. The multipart rows use that and have their fields
    // checked through form instead.
    std::optional<std::string> body;  // as sent; nothing: not compared here
    Stamp stamp;
    Moves moves;
    Refusal refusal;
    // Must be a JSON object, since Ok walks its members. A member named status, message or
    // timestamp would replace the standard one.
    Json okFields;  // members of the 200 reply besides status, message and timestamp
    // Adapts one client method to a common shape: it makes the call with fixed arguments and turns
    // whatever the method's own callback receives into one text for Report. The arguments chosen
    // here must agree with target, body and form in the same row.
    std::function<void(API::APIHandler&, Report)> call;
    // refused is compared after both the 400 and the 401, failed after both the empty and the
    // unreadable reply. "uncalled" changes the wait as well as the comparison: Exchange then lets
    // time pass and the expected text becomes "calls: 0".
    std::string ok, refused, failed;  // summaries; "uncalled": no callback at all
    std::vector<std::pair<std::string, std::string>> form = {};  // multipart fields as sent
    // When null, the 200 reply must raise no alert at all. Otherwise exactly one is expected, with
    // this title and the reply's message "OK" as its description.
    const char* okAlert = nullptr;  // title of an alert on success
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndpointCase. Without it a failing row would be printed as the raw bytes of the struct instead
// of its name.
void PrintTo(const EndpointCase& c, std::ostream* os) { *os << c.name; }

// The expected body for a call that is given Filter(keyword). It goes through the same serializer
// as any FilterBody, so a row checks that the client sends the filter whole and unchanged, not how
// the JSON itself is worded.
std::string FilterText(const std::string& keyword) {
    FilterBody body;
    body.attributes.keyword = keyword;
    return platform::ToJson(body);
}

// The argument that belongs with FilterText. Both must set the same members, or the body sent and
// the body expected drift apart.
FilterBody Filter(const std::string& keyword) {
    FilterBody body;
    body.attributes.keyword = keyword;
    return body;
}

// Shared by the rows whose callback gets just a flag and a list of cards: a success with the
// single card from Cards() gives "true 1", a failure "false 0".
std::string CardsSummary(bool ok, const std::vector<Card>& cards) {
    return (Summary() << B(ok) << cards.size()).str();
}

// One card, so a row that reads the list correctly reports a size of 1, which differs from the 0
// of an empty list on failure.
Json Cards() { return Json::parse(R"([{"c_id":"c1","cmId":"m1"}])"); }

// Parses the extra members of a 200 reply. Members("{}") is for endpoints that need nothing beyond
// the standard three: the loop in Ok then adds nothing.
Json Members(const char* text) { return Json::parse(text); }

// EndpointFixture already derives from testing::Test, so only the parameter interface is added
// here. GoogleTest builds a new fixture for each row, which gives each its own fake backend and
// empty records; the five exchanges within a row share them.
class EndpointTable : public EndpointFixture, public ::testing::WithParamInterface<EndpointCase> {
protected:
    // What one exchange produced. calls keeps every callback rather than the last one, so a
    // callback that runs twice is noticed. request stays default-constructed when nothing reached
    // the backend.
    struct Outcome {
        std::vector<std::string> calls;
        test::FakeRequest request;
    };

    // Writes the same moment in the row's form, for accepted and refused replies alike.
    Json StampValue(const EndpointCase& c) const {
        return c.stamp == Stamp::Text ? Json(std::to_string(kStamp)) : Json(kStamp);
    }

    // Runs the call against reply and waits for the callback (or a moment when none is expected).
    Outcome Exchange(const EndpointCase& c, FakeReply reply, bool expectCall) {
        // The same method and route get a new reply in each block of the test, so this must come
        // before the call that is meant to receive it.
        backend.On(c.method, c.route, reply);
        // The clock and both records start afresh for each exchange. Otherwise a timestamp moved
        // by the 200 would still be there when the empty reply is checked for 0, and alerts[0]
        // could belong to an earlier block.
        api->currentTimestamp = 0;
        alerts.clear();
        events.clear();
        Outcome outcome;
        // The backend counts requests over the whole test, five exchanges in all, so arrival is
        // judged against the count before this call and not against zero.
        size_t before = backend.RequestCount();
        // Writes into the local outcome by reference, so the callback has to run while this
        // function is still waiting below.
        c.call(*api, [&](std::string s) {
            // Recorded in the same list as the fixture's "alert:" entries, which is what lets the
            // test check whether an alert came before the callback.
            events.push_back("callback");
            outcome.calls.push_back(std::move(s));
        });
        if (expectCall) {
            EXPECT_TRUE(Await([&] { return !outcome.calls.empty(); })) << "no callback";
        } else {
            // With no callback to wait for, the request's arrival at the backend is the sign that
            // the call was made. The pause after it gives an unexpected callback time to show up;
            // checking at once would pass even if one were still on its way.
            EXPECT_TRUE(Await([&] { return backend.RequestCount() > before; }));
            Settle();
        }
        // Runs a few more frames even after the callback has come, so that a second callback or an
        // alert raised just after it is still counted in this exchange.
        Settle(0.05);
        // Read only if a new request arrived. Otherwise Last() could hand back the request of an
        // earlier exchange, and the comparisons would look at the wrong one.
        if (backend.RequestCount() > before) outcome.request = backend.Last();
        return outcome;
    }

    // Builds the accepted reply, with 200 both as the HTTP status and inside the body. For
    // UserLogin the body holds status 200, message "OK", timestamp 1700000123 as a number, and the
    // data object with its two tokens.
    FakeReply Ok(const EndpointCase& c) const {
        Json body = Json::object();
        body["status"] = 200;
        body["message"] = "OK";
        body["timestamp"] = StampValue(c);
        // The row's own members go in last, next to the three standard ones and not nested under a
        // key, so a row has to write "data" itself.
        for (const auto& [key, value] : c.okFields.items()) body[key] = value;
        return FakeReply::Raw(200, platform::DumpJson(body));
    }

    // "nope" is the text the tests look for in the alert's description and, for UpdatePassword, in
    // the callback. The timestamp is set here too, since a refusal can also move the clock.
    FakeReply Refused(const EndpointCase& c, int status) const {
        FakeReply reply = FakeReply::Status(status, "nope");
        reply.timestamp = StampValue(c);
        return reply;
    }

    // Folds the number of callbacks into the text compared: one call gives its summary, none gives
    // "calls: 0" and two give "calls: 2". A missing or repeated callback thus fails with a
    // readable message, and no row needs a separate count.
    static std::string Only(const Outcome& o) { return o.calls.size() == 1 ? o.calls[0] : "calls: " + std::to_string(o.calls.size()); }
};

// Runs five exchanges in a row on one fixture, each with another kind of reply. Request line,
// headers and body are checked for the 200 alone, as the call is the same every time; the later
// blocks look at the callback, the alerts and, except for the 401 and the unreadable reply, the
// clock.
TEST_P(EndpointTable, SendsItsRequestAndHandlesEveryKindOfReply) {
    const EndpointCase& c = GetParam();
    // The session is written before the first exchange and stays for all five. Rows with Login or
    // Basic headers, or with none, run without the test writing a session, so they show that the
    // call works signed out.
    if (c.headers && (*c.headers == EHeaderType::Generic || *c.headers == EHeaderType::Token)) SignIn();

    {
        // Names the kind of reply in each failure message of the block, since all five blocks make
        // the same kinds of checks for the same row.
        SCOPED_TRACE("200");
        Outcome o = Exchange(c, Ok(c), true);
        EXPECT_EQ(Only(o), c.ok);
        EXPECT_EQ(o.request.method, c.method);
        EXPECT_EQ(o.request.target, c.target);
        if (c.headers) EXPECT_TRUE(test::FakeBackend::CheckHeaderSet(o.request, *c.headers));
        else EXPECT_TRUE(o.request.BackendHeaderNames().empty()) << "a header-less request carries no backend header";
        if (c.body) {
            EXPECT_EQ(o.request.body, *c.body);
        }
        // Compares names, values and order, so an additional field in the multipart body fails the
        // row as well.
        if (!c.form.empty()) {
            EXPECT_EQ(o.request.FormFields(), c.form);
        }
        // Always and OnSuccess agree for a 200; the refusal block below is where they differ.
        EXPECT_EQ(api->currentTimestamp, c.moves == Moves::Never ? 0 : kStamp);
        if (c.okAlert) {
            // ASSERT rather than EXPECT, because the next lines index alerts[0] and must not run
            // on an empty list.
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0].title, c.okAlert);
            EXPECT_EQ(alerts[0].description, "OK");
            // For a row with okAlert "Erfolg", events should read "alert:Erfolg" and then
            // "callback". Code in a callback may thus count on the alert having been queued
            // already.
            EXPECT_EQ(events.front(), std::string("alert:") + c.okAlert) << "the success alert comes first";
        } else {
            EXPECT_TRUE(alerts.empty());
        }
    }
    {
        SCOPED_TRACE("refused with 400");
        // The last argument picks the way of waiting: a row marked "uncalled" can't wait for a
        // callback, since that would run into the timeout and fail.
        Outcome o = Exchange(c, Refused(c, 400), c.refused != "uncalled");
        EXPECT_EQ(Only(o), c.refused == "uncalled" ? "calls: 0" : c.refused);
        // OnSuccess falls on the 0 side here, together with Never, although the refused reply
        // carries a timestamp too.
        EXPECT_EQ(api->currentTimestamp, c.moves == Moves::Always ? kStamp : 0);
        if (c.refusal == Refusal::Localized || c.refusal == Refusal::Fixed) {
            ASSERT_EQ(alerts.size(), 1u);
            // The fixture translates "Warning" to "Warnung", so the title shows whether the client
            // looked it up or used the fixed English word. The description is the server's message
            // in both cases.
            EXPECT_EQ(alerts[0].title, c.refusal == Refusal::Fixed ? "Warning" : "Warnung");
            EXPECT_EQ(alerts[0].description, "nope");
        } else {
            EXPECT_TRUE(alerts.empty());
        }
    }
    {
        SCOPED_TRACE("refused with 401");
        // The callback must get the same result as for the 400; what differs is the alert, whose
        // button has to log the user out.
        Outcome o = Exchange(c, Refused(c, 401), c.refused != "uncalled");
        EXPECT_EQ(Only(o), c.refused == "uncalled" ? "calls: 0" : c.refused);
        // Only Silent is exempt here. An Only401And426 row, which expected no alert for the 400,
        // needs one now.
        if (c.refusal == Refusal::Silent) {
            EXPECT_TRUE(alerts.empty());
        } else {
            ASSERT_EQ(alerts.size(), 1u);
            // Taken just before the tap, so the check is for exactly one more logout caused by the
            // button, whatever the counter held. The handler is called directly, as no real alert
            // is on screen.
            int before = logouts;
            alerts[0].buttonTapped(true);
            EXPECT_EQ(logouts, before + 1) << "the 401 alert's button logs out";
        }
    }
    {
        SCOPED_TRACE("empty reply");
        // The connection ends with no reply to read. The caller learns of it through the failed
        // summary alone: even a row whose refusals raise alerts must raise none here, and there is
        // no timestamp to take.
        Outcome o = Exchange(c, FakeReply::Dropped(), c.failed != "uncalled");
        EXPECT_EQ(Only(o), c.failed == "uncalled" ? "calls: 0" : c.failed);
        EXPECT_TRUE(alerts.empty());
        EXPECT_EQ(api->currentTimestamp, 0);
    }
    {
        SCOPED_TRACE("unreadable reply");
        // The body is HTML, so there is no status or message to read from it. It counts as no
        // reply and not as a refusal, despite the HTTP status 500: the callback gets the failed
        // summary and no alert appears.
        Outcome o = Exchange(c, FakeReply::Raw(500, "<html>busy</html>", "text/html"), c.failed != "uncalled");
        EXPECT_EQ(Only(o), c.failed == "uncalled" ? "calls: 0" : c.failed);
        EXPECT_TRUE(alerts.empty());
    }
}

// Passed to each INSTANTIATE_TEST_SUITE_P below. It replaces the default running number, so a row
// can be picked by name, for example
// Account/EndpointTable.SendsItsRequestAndHandlesEveryKindOfReply/UserLogin.
std::string NameOf(const ::testing::TestParamInfo<EndpointCase>& info) { return info.param.name; }

// ---- Account and session ----

API::EmailLoginModel EmailLogin() {
    // The UserLogin row's expected body repeats these two values by hand, so a change here has to
    // be made there too. The loginType member of that body is not set in this function.
    API::EmailLoginModel model;
    model.username = "a@b.c";
    model.password = "pw";
    return model;
}

// Used twice in the RegisterUser row, once as the argument and once through ToJson as the expected
// body, so both sides always hold the same data.
API::RegisterModel Registration() {
    API::RegisterModel model;
    model.firstName = "Ana";
    model.secondName = "Lima";
    model.email = "a@b.c";
    model.password = "pw";
    return model;
}

// Both the fields handed to the client and the fields expected in the multipart body, for adding
// and for updating user details. The JSON is the text of a single field named attributes, not the
// body of the request.
const std::vector<std::pair<std::string, std::string>> kForm = {
    {"attributes", R"({"profile_picture":"p.png","source":"Email"})"}};

// Turns a method whose callback gets a single bool into the call of a row. The inner function
// takes std::function<void(bool)>, so row lambdas can declare their callback as auto and pass it
// straight on.
auto Flag = [](std::function<void(API::APIHandler&, std::function<void(bool)>)> f) {
    return [f](API::APIHandler& api, Report report) { f(api, [report](bool ok) { report(B(ok)); }); };
};

// Deleting and deactivating share one callback type, so one adapter serves both and the flag picks
// the method.
auto Removal = [](bool deactivate) {
    return [deactivate](API::APIHandler& api, Report report) {
        // The last flag separates the two ways to fail: a refusal gives "false 0 false", an empty
        // or unreadable reply "false 0 true". The status is 0 for a refusal too, not 400, so it
        // can't be used to tell them apart.
        auto cb = [report](bool ok, const UserAccountDeleteDeactivateModel& reply, bool noReply) {
            report((Summary() << B(ok) << reply.status << B(noReply)).str());
        };
        if (deactivate) api.DeactivateUserAccount(cb);
        else api.DeleteUserDetails(cb);
    };
};

INSTANTIATE_TEST_SUITE_P(
    Account, EndpointTable,
    ::testing::Values(
        EndpointCase{"UserLogin", API::Endpoint::UserLogin, "POST", "/auth/login", "/auth/login", EHeaderType::Login,
                     R"({"loginType":"byUserName","username":"a@b.c","password":"pw"})", Stamp::Int, Moves::Never,
                     Refusal::Localized, Members(R"({"data":{"token":"T","refreshToken":"R"}})"),
                     [](API::APIHandler& api, Report report) {
                         api.UserLogin(API::ELoginType::Email, EmailLogin(), false,
                                       [report](bool ok, const API::TokenModel& session) {
                                           // The brackets make an empty value visible: a failed
                                           // login must hand over a session without tokens,
                                           // written as "false [] []".
                                           report((Summary() << B(ok) << "[" + session.token + "]" << "[" + session.refreshToken + "]").str());
                                       });
                     },
                     "true [T] [R]", "false [] []", "false [] []"},
        EndpointCase{"RegisterUser", API::Endpoint::RegisterUser, "POST", "/auth/register", "/auth/register",
                     EHeaderType::Login, platform::ToJson(Registration()), Stamp::Int, Moves::Never,
                     Refusal::Localized, Members("{}"),
                     Flag([](API::APIHandler& api, auto cb) { api.RegisterUser(Registration(), false, cb); }), "true",
                     "false", "false", {}, "Erfolg"},
        EndpointCase{"ForgotPasswordEscapesTheAddress", API::Endpoint::ForgotPassword, "GET", "/auth/forgot-pwd",
                     "/auth/forgot-pwd?q=a%2Bb%40c.de", EHeaderType::Login, "", Stamp::Int, Moves::Never,
                     Refusal::Localized, Members("{}"),
                     Flag([](API::APIHandler& api, auto cb) { api.ForgotPassword("a+b@c.de", cb); }), "true", "false",
                     "false", {}, "Erfolg"},
        EndpointCase{"UpdatePassword", API::Endpoint::UpdatePassword, "POST", "/auth/updatePassword",
                     "/auth/updatePassword", EHeaderType::Generic, R"({"oldPassword":"o","newPassword":"n"})",
                     Stamp::Int, Moves::Never, Refusal::Localized, Members("{}"),
                     [](API::APIHandler& api, Report report) {
                         api.UpdatePassword(API::UpdatePasswordModel{"o", "n"},
                                            [report](bool ok, const std::string& message) {
                                                // The server's message reaches the callback for a
                                                // refusal as well, giving "false [nope]". With no
                                                // readable reply the message is empty.
                                                report((Summary() << B(ok) << "[" + message + "]").str());
                                            });
                     },
                     "true [OK]", "false [nope]", "false []"},
        EndpointCase{"GetUserDetails", API::Endpoint::GetUserDetails, "GET", "/users/v2/user", "/users/v2/user",
                     EHeaderType::Generic, "", Stamp::Text, Moves::Always, Refusal::Localized,
                     Members(R"({"data":{"user_id":"u1","score":{"coins":5}}})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetUserDetails([report](bool ok, const UserDetailsResponseModel& user) {
                             // On failure the callback still gets a user, but with an empty id and
                             // 0 coins, so callers must look at the flag and not at the fields.
                             report((Summary() << B(ok) << user.user_id << user.score.coins).str());
                         });
                     },
                     "true u1 5", "false  0", "false  0"},
        EndpointCase{"AddUserDetails", API::Endpoint::AddUserDetails, "POST", "/users/v2/user", "/users/v2/user",
                     EHeaderType::Generic, std::nullopt, Stamp::Text, Moves::Always, Refusal::Localized,
                     Members("{}"),
                     Flag([](API::APIHandler& api, auto cb) { api.AddUserDetails(kForm, "", "", "", cb); }), "true",
                     "false", "false", kForm},
        EndpointCase{"UpdateUserDetails", API::Endpoint::UpdateUserDetails, "PUT", "/users/v2/user",
                     "/users/v2/user", EHeaderType::Generic, std::nullopt, Stamp::Text, Moves::Always,
                     Refusal::Localized, Members("{}"),
                     Flag([](API::APIHandler& api, auto cb) { api.UpdateUserDetails(kForm, "", "", "", cb); }),
                     "true", "false", "false", kForm},
        EndpointCase{"DeleteUserDetails", API::Endpoint::DeleteUserDetails, "DELETE",
                     "/auth/api/auth/delete-user-account", "/auth/api/auth/delete-user-account",
                     EHeaderType::Generic, "", Stamp::Text, Moves::Never, Refusal::Silent, Members("{}"),
                     Removal(false), "true 200 false", "false 0 false", "false 0 true"},
        EndpointCase{"DeactivateUserAccount", API::Endpoint::DeactivateUserAccount, "DELETE",
                     "/auth/api/auth/deactivate-user-account", "/auth/api/auth/deactivate-user-account",
                     EHeaderType::Generic, "", Stamp::Text, Moves::Never, Refusal::Silent, Members("{}"),
                     Removal(true), "true 200 false", "false 0 false", "false 0 true"},
        EndpointCase{"UpdateLogOutDetails", API::Endpoint::UpdateLogOutDetails, "POST", "/logout", "/logout",
                     EHeaderType::Generic, "", Stamp::Int, Moves::Always, Refusal::Localized, Members("{}"),
                     Flag([](API::APIHandler& api, auto cb) { api.UpdateLogOutDetails(false, cb); }), "true",
                     "false", "false"},
        EndpointCase{"UpdateContactTokenDetailsAcceptsAnyReadableReply", API::Endpoint::UpdateContactTokenDetails,
                     "POST", "/users/contact/email", "/users/contact/email", EHeaderType::Generic, std::nullopt,
                     Stamp::Text, Moves::Never, Refusal::Silent, Members("{}"),
                     Flag([](API::APIHandler& api, auto cb) {
                         // The flag means that a readable reply came back, not that it was
                         // accepted: the row expects "true" for the 400 and the 401 too, and
                         // "false" just for the empty and the unreadable reply.
                         api.UpdateContactTokenDetails("u1", "Ana Lima", "ana", 3, "a@b.c", 2, "123", "help", cb);
                     }),
                     "true", "true", "false"},
        EndpointCase{"ClaimPromoCodeRewards", API::Endpoint::ClaimPromoCodeRewards, "POST", "/promo", "/promo",
                     EHeaderType::Generic, R"({"promo_code":"P1","nick_name":"ana"})", Stamp::Text, Moves::Always,
                     Refusal::Localized, Members("{}"),
                     [](API::APIHandler& api, Report report) {
                         api.ClaimPromoCodeRewards(false, "P1", "ana", [report](bool ok, const std::string& message) {
                             // Unlike UpdatePassword, a refusal hands over an empty message here;
                             // the server's "nope" appears only in the alert.
                             report((Summary() << B(ok) << "[" + message + "]").str());
                         });
                     },
                     "true [OK]", "false []", "false []"},
        EndpointCase{"GetReferralSettings", API::Endpoint::GetReferralSettings, "GET", "/users/v4/dashboard/referral",
                     "/users/v4/dashboard/referral", EHeaderType::Generic, "", Stamp::Text, Moves::OnSuccess,
                     Refusal::Fixed,
                     Members(R"({"data":[{"price_from":4.5,"bonus":[{"ref_coins":30},{"ref_coins":60}]},)"
                             R"({"price_from":9,"bonus":[{"ref_coins":90}]}]})"),
                     [](API::APIHandler& api, Report report) {
                         // The reply holds two entries with three bonuses in all. The expected
                         // "true 30 4.5" takes the first bonus of the first entry and that entry's
                         // price; the values 60, 90 and 9 are there to expose a wrong pick.
                         api.GetReferralSettings([report](bool ok, const ReferralBonus& bonus, double priceFrom) {
                             report((Summary() << B(ok) << bonus.ref_coins << priceFrom).str());
                         });
                     },
                     "true 30 4.5", "false 0 0", "false 0 0"},
        EndpointCase{"GetUserReferralCode", API::Endpoint::GetUserReferralCode, "GET", "/users/v4/addUserReferralLink",
                     "/users/v4/addUserReferralLink", EHeaderType::Generic, "", Stamp::Text, Moves::OnSuccess,
                     Refusal::Fixed, Members(R"({"data":{"user_id":"u1","referral_code":"RC"}})"),
                     [](API::APIHandler& api, Report report) {
                         // noReply is true for the empty and the unreadable reply and false for a
                         // refusal, which lets a caller tell a server that said no from one that
                         // gave no usable answer.
                         api.GetUserReferralCode([report](bool ok, const std::string& code, bool noReply) {
                             report((Summary() << B(ok) << "[" + code + "]" << B(noReply)).str());
                         });
                     },
                     "true [RC] false", "false [] false", "false [] true"},
        EndpointCase{"GetProfilePics", API::Endpoint::GetProfilePics, "GET", "/avatars", "/avatars",
                     EHeaderType::Generic, "", Stamp::Text, Moves::Always, Refusal::Localized,
                     Members(R"({"ts":5,"data":{"feature_trade_cost":25,"coin":[{"role":"Regular","coins":50}]}})"),
                     [](API::APIHandler& api, Report report) {
                         // The reply also has a member ts with the value 5. The clock must still
                         // end at 1700000123, so it has to come from timestamp and not from ts.
                         api.GetProfilePics([report](bool ok, const AvatarDataResponseModel& data) {
                             report((Summary() << B(ok) << data.feature_trade_cost << data.coin.size()).str());
                         });
                     },
                     "true 25 1", "false 0 0", "false 0 0"},
        EndpointCase{"GetAchievementsList", API::Endpoint::GetAchievementsList, "GET", "/achievements",
                     "/achievements", EHeaderType::Generic, "", Stamp::Text, Moves::Never, Refusal::Localized,
                     Members(R"({"data":[{"name":"Trader","activity_key":"trade","rules":[{"count":3}]}]})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetAchievementsList(
                             [report](const std::optional<std::vector<AchievementCellData>>& list) {
                                 // A refusal calls back with no list at all, which is not the same
                                 // as an empty one. For an empty or unreadable reply this method
                                 // doesn't call back, so code waiting on it can't rely on the
                                 // callback to end the wait.
                                 if (!list) return report("none");
                                 // front() needs at least one element. The 200 reply of this row
                                 // holds one achievement with one rule, which gives "1 trade 1".
                                 report((Summary() << list->size() << list->front().activity_key
                                                   << list->front().rules.size())
                                            .str());
                             });
                     },
                     "1 trade 1", "none", "uncalled"},
        EndpointCase{"UpdateAchivementClaimDetails", API::Endpoint::UpdateAchivementClaimDetails, "POST",
                     "/achievements", "/achievements", EHeaderType::Generic,
                     R"({"attributes":{"count":3,"activity_key":"trade"}})", Stamp::Int, Moves::Never,
                     Refusal::Localized, Members(R"({"data":{"xp":10}})"),
                     Flag([](API::APIHandler& api, auto cb) { api.UpdateAchivementClaimDetails(3, "trade", cb); }),
                     "true", "false", "false"}),
    NameOf);

// ---- Social ----

auto UserList = [](auto method, std::string page, std::string key) {
    // Serves the friends, followers and following lists, whose methods share one signature. The
    // page arrives as p and the fixed "300" as l; an empty key leaves the keyword parameter out
    // altogether, as the friends row shows with ?p=1&l=300.
    return [method, page, key](API::APIHandler& api, Report report) {
        (api.*method)(false, page, "300", key,
                      [report](bool ok, const std::vector<UserDetailsResponseModel>& list, int32_t count,
                               const std::string& searchKey) {
                          // On success the callback gets back the key it was called with, so a
                          // caller can match a reply to its search. On failure the key is empty,
                          // even where "x" was asked for.
                          report((Summary() << B(ok) << list.size() << count << "[" + searchKey + "]").str());
                      });
    };
};

// The search methods take the text first and have no key in their callback. In contrast to the
// list methods they send keyword= even when the text is empty. SearchForUsers is given page "5"
// and still sends t=0, while the other three put their page into p.
auto UserSearch = [](auto method, std::string text, std::string page) {
    return [method, text, page](API::APIHandler& api, Report report) {
        (api.*method)(text, false, page, "100",
                      [report](bool ok, const std::vector<UserDetailsResponseModel>& list, int32_t count) {
                          report((Summary() << B(ok) << list.size() << count).str());
                      });
    };
};

// The id "u/1" contains a slash on purpose for the check: it must be sent as u%2F1, or it would
// split into two path segments and name another resource.
auto UserAction = [](void (API::APIHandler::*method)(const std::string&, bool, std::function<void(bool)>)) {
    return [method](API::APIHandler& api, Report report) {
        (api.*method)("u/1", false, [report](bool ok) { report(B(ok)); });
    };
};

// count is 7 although the list holds one user, so a summary of "1 7" proves that the count is
// taken from the reply and not from the size of the list.
const char* kPage = R"({"data":{"list":[{"user_id":"u1","created_date_time":"2024-05-01T10:00:00.000Z"}],"count":7}})";

// Every row here signs in, reads its timestamp as text and moves the clock on refusals too.
// UnBlockUser is the one among the four user actions that raises a success alert.
INSTANTIATE_TEST_SUITE_P(
    Social, EndpointTable,
    ::testing::Values(
        EndpointCase{"GetAllUsersEscapesTheKeyword", API::Endpoint::GetAllUsers, "GET", "/users/v2/users",
                     "/users/v2/users?t=0&l=300&keyword=ana%20%26%20bo", EHeaderType::Generic, "", Stamp::Text,
                     Moves::Always, Refusal::Localized, Members(kPage),
                     [](API::APIHandler& api, Report report) {
                         // The keyword is sent as ana%20%26%20bo, because a bare ampersand would
                         // end the parameter, and comes back to the callback unescaped. On success
                         // t is the reply's timestamp as text, 1700000123, and not the "0" passed
                         // in.
                         api.GetAllUsers("0", "300", "ana & bo",
                                         [report](bool ok, const UserCountResponseModel& page, const std::string& t,
                                                  const std::string& key) {
                                             report((Summary() << B(ok) << page.list.size() << page.count << t
                                                               << "[" + key + "]")
                                                        .str());
                                         });
                     },
                     "true 1 7 1700000123 [ana & bo]", "false 0 0 0 []", "false 0 0 0 []"},
        EndpointCase{"GetAllUsersNextPageByCursor", API::Endpoint::GetAllUsers, "GET", "/users/v2/users",
                     "/users/v2/users?t=2024-05-01T10%3A00%3A00.000Z&l=300", EHeaderType::Generic, "", Stamp::Text,
                     Moves::Always, Refusal::Localized, Members(kPage),
                     [](API::APIHandler& api, Report report) {
                         // Passes a date as the cursor, whose colons must become %3A. The empty
                         // keyword is left out of the query here, unlike in SearchForUsers on the
                         // same path.
                         api.GetAllUsers("2024-05-01T10:00:00.000Z", "300", "",
                                         [report](bool ok, const UserCountResponseModel& page, const std::string&,
                                                  const std::string&) {
                                             report((Summary() << B(ok) << page.list.size()).str());
                                         });
                     },
                     "true 1", "false 0", "false 0"},
        EndpointCase{"GetFriendsListWithoutKeyword", API::Endpoint::GetFriendsList, "GET", "/users/v2/user/friends",
                     "/users/v2/user/friends?p=1&l=300", EHeaderType::Generic, "", Stamp::Text, Moves::Always,
                     Refusal::Localized, Members(kPage), UserList(&API::APIHandler::GetFriendsList, "1", ""),
                     "true 1 7 []", "false 0 0 []", "false 0 0 []"},
        EndpointCase{"GetFollowersList", API::Endpoint::GetFollowersList, "GET", "/users/v2/user/followers",
                     "/users/v2/user/followers?p=0&l=300&keyword=x", EHeaderType::Generic, "", Stamp::Text,
                     Moves::Always, Refusal::Localized, Members(kPage),
                     UserList(&API::APIHandler::GetFollowersList, "0", "x"), "true 1 7 [x]", "false 0 0 []",
                     "false 0 0 []"},
        EndpointCase{"GetFollowingList", API::Endpoint::GetFollowingList, "GET", "/users/v2/user/followings",
                     "/users/v2/user/followings?p=0&l=300&keyword=x", EHeaderType::Generic, "", Stamp::Text,
                     Moves::Always, Refusal::Localized, Members(kPage),
                     UserList(&API::APIHandler::GetFollowingList, "0", "x"), "true 1 7 [x]", "false 0 0 []",
                     "false 0 0 []"},
        EndpointCase{"SearchForUsersSendsAnEmptyKeyword", API::Endpoint::SearchForUsers, "GET", "/users/v2/users",
                     "/users/v2/users?t=0&l=100&keyword=", EHeaderType::Generic, "", Stamp::Text, Moves::Always,
                     Refusal::Localized, Members(kPage), UserSearch(&API::APIHandler::SearchForUsers, "", "5"),
                     "true 1 7", "false 0 0", "false 0 0"},
        EndpointCase{"SearchForFriends", API::Endpoint::SearchForFriends, "GET", "/users/v2/user/friends",
                     "/users/v2/user/friends?p=2&l=100&keyword=a%20b", EHeaderType::Generic, "", Stamp::Text,
                     Moves::Always, Refusal::Localized, Members(kPage),
                     UserSearch(&API::APIHandler::SearchForFriends, "a b", "2"), "true 1 7", "false 0 0",
                     "false 0 0"},
        EndpointCase{"SearchForFollowers", API::Endpoint::SearchForFollowers, "GET", "/users/v2/user/followers",
                     "/users/v2/user/followers?p=0&l=100&keyword=", EHeaderType::Generic, "", Stamp::Text,
                     Moves::Always, Refusal::Localized, Members(kPage),
                     UserSearch(&API::APIHandler::SearchForFollowers, "", "0"), "true 1 7", "false 0 0",
                     "false 0 0"},
        EndpointCase{"SearchForFollowing", API::Endpoint::SearchForFollowing, "GET", "/users/v2/user/followings",
                     "/users/v2/user/followings?p=0&l=100&keyword=q", EHeaderType::Generic, "", Stamp::Text,
                     Moves::Always, Refusal::Localized, Members(kPage),
                     UserSearch(&API::APIHandler::SearchForFollowing, "q", "0"), "true 1 7", "false 0 0",
                     "false 0 0"},
        EndpointCase{"GetUserForId", API::Endpoint::GetUserForId, "GET", "/users/v2/user/details",
                     "/users/v2/user/details?id=u%201", EHeaderType::Generic, "", Stamp::Text, Moves::Always,
                     Refusal::Localized, Members(R"({"data":[{"user_id":"u9","relation":1},{"user_id":"x"}]})"),
                     [](API::APIHandler& api, Report report) {
                         // The reply's data is a list, and the first entry, u9, is the one handed
                         // over; the second is there to show a wrong choice. A refusal and a
                         // missing reply both give an empty optional, so this callback can't tell
                         // them apart.
                         api.GetUserForId("u 1", false, [report](const std::optional<UserDetailsResponseModel>& user) {
                             report(user ? user->user_id : "none");
                         });
                     },
                     "u9", "none", "none"},
        EndpointCase{"FollowUser", API::Endpoint::FollowUser, "POST", "/users/v3/user/u/1/follow",
                     "/users/v3/user/u%2F1/follow", EHeaderType::Generic, "", Stamp::Text, Moves::Always,
                     Refusal::Localized, Members("{}"), UserAction(&API::APIHandler::FollowUser), "true", "false",
                     "false"},
        EndpointCase{"UnfollowUser", API::Endpoint::UnfollowUser, "PUT", "/users/v2/user/u/1/unFollow",
                     "/users/v2/user/u%2F1/unFollow", EHeaderType::Generic, "", Stamp::Text, Moves::Always,
                     Refusal::Localized, Members("{}"), UserAction(&API::APIHandler::UnfollowUser), "true", "false",
                     "false"},
        EndpointCase{"BlockUser", API::Endpoint::BlockUser, "POST", "/users/v2/user/u/1/block",
                     "/users/v2/user/u%2F1/block", EHeaderType::Generic, "", Stamp::Text, Moves::Always,
                     Refusal::Localized, Members("{}"), UserAction(&API::APIHandler::BlockUser), "true", "false",
                     "false"},
        EndpointCase{"UnBlockUser", API::Endpoint::UnBlockUser, "DELETE", "/users/v2/user/u/1/unblock",
                     "/users/v2/user/u%2F1/unblock", EHeaderType::Generic, "", Stamp::Text, Moves::Always,
                     Refusal::Localized, Members("{}"), UserAction(&API::APIHandler::UnBlockUser), "true", "false",
                     "false", {}, "Erfolg"},
        EndpointCase{"GetBlockedUsers", API::Endpoint::GetBlockedUsers, "GET", "/users/v2/user/blocked-list",
                     "/users/v2/user/blocked-list?t=&l=100&p=0", EHeaderType::Generic, "", Stamp::Text,
                     Moves::Always, Refusal::Localized, Members(R"({"data":{"count":1,"list":[{"user_id":"b1"}]}})"),
                     [](API::APIHandler& api, Report report) {
                         // The empty cursor is still sent, as t= with no value, and the parameters
                         // go out in the order t, l, p. The target is compared as text, so that
                         // order matters.
                         api.GetBlockedUsers("", "100", "0",
                                             [report](bool ok, const std::vector<BlockedUserDetails>& list) {
                                                 report((Summary() << B(ok) << list.size()).str());
                                             });
                     },
                     "true 1", "false 0", "false 0"}),
    NameOf);

// ---- Home ----

auto Banners = [](std::string type) {
    // The type goes into the query and also decides the headers: "ads" needs the signed-in Generic
    // set, "login" the Basic set, so that banners can be fetched before there is a session.
    return [type](API::APIHandler& api, Report report) {
        api.GetBannersData(type, [report](bool ok, const std::vector<BannerDetailsModel>& list) {
            report((Summary() << B(ok) << list.size()).str());
        });
    };
};

// The base address for notifications ends in a slash, unlike the others in the fixture. The client
// must append u1/page/2/limit/49 directly; one more slash would miss the route.
INSTANTIATE_TEST_SUITE_P(
    Home, EndpointTable,
    ::testing::Values(
        EndpointCase{"GetBannersDataAds", API::Endpoint::GetBannersData, "GET", "/banners", "/banners?type=ads",
                     EHeaderType::Generic, "", Stamp::Text, Moves::Always, Refusal::Localized,
                     Members(R"({"data":[{"c_dt":"d1","a_img":"x"},{"c_dt":"d2"}]})"), Banners("ads"), "true 2",
                     "false 0", "false 0"},
        EndpointCase{"GetBannersDataLoginNeedsNoToken", API::Endpoint::GetLoginBannersData, "GET", "/banners",
                     "/banners?type=login", EHeaderType::Basic, "", Stamp::Text, Moves::Always, Refusal::Localized,
                     Members(R"({"data":[{"c_dt":"d1"}]})"), Banners("login"), "true 1", "false 0", "false 0"},
        EndpointCase{"GetAllUnreadNotifications", API::Endpoint::GetAllUnreadNotifications, "GET",
                     "/notifications/u1/page/2/limit/49", "/notifications/u1/page/2/limit/49", EHeaderType::Generic,
                     "", Stamp::Text, Moves::Always, Refusal::Localized,
                     Members(R"({"data":[{"id":"n1","others":{"t":"trade_Bid"},"sent_time":1700000000}]})"),
                     [](API::APIHandler& api, Report report) {
                         // The test passes just the user and page 2. The limit of 49 in the
                         // expected path is added by the client, so a change of page size there
                         // shows up in this row.
                         api.GetAllUnreadNotifications(false, "u1", 2,
                                                       [report](bool ok, const std::vector<Notification>& list) {
                                                           report((Summary() << B(ok) << list.size()).str());
                                                       });
                     },
                     "true 1", "false 0", "false 0"},
        EndpointCase{"UpdateNotificationDetails", API::Endpoint::UpdateNotificationDetails, "POST", "/notifications/",
                     "/notifications/", EHeaderType::Generic, R"({"notification_id":"n1","user_id":"u1"})",
                     Stamp::Text, Moves::Always, Refusal::Localized, Members("{}"),
                     Flag([](API::APIHandler& api, auto cb) { api.UpdateNotificationDetails(false, "n1", "u1", cb); }),
                     "true", "false", "false"},
        EndpointCase{"GetLatestInsertCards", API::Endpoint::GetLatestInsertCards, "GET", "/inserts", "/inserts",
                     EHeaderType::Generic, "", Stamp::Text, Moves::Always, Refusal::Localized,
                     Members(R"({"data":[{"_id":"i1","src":"Store","cnt":2}]})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetLatestInsertCards([report](bool ok, const std::vector<HomeInsertCardModel>& list) {
                             report((Summary() << B(ok) << list.size()).str());
                         });
                     },
                     "true 1", "false 0", "false 0"},
        EndpointCase{"GetUnlockedModules", API::Endpoint::GetUnlockedModules, "GET", "/inventory/v3/getModulesStatus",
                     "/inventory/v3/getModulesStatus", EHeaderType::Generic, "", Stamp::Text, Moves::OnSuccess,
                     Refusal::Fixed,
                     Members(R"({"ts":1,"data":{"modules":[{"mod_id":5}],"available_modules":[{"uniq_no":5},)"
                             R"({"uniq_no":6,"status":1}]}})"),
                     [](API::APIHandler& api, Report report) {
                         // One module and two available ones: the differing sizes make "true 1 2"
                         // fail if the two lists are swapped.
                         api.GetUnlockedModules([report](bool ok, const std::vector<Modules>& modules,
                                                         const std::vector<UnlockedModule>& available) {
                             report((Summary() << B(ok) << modules.size() << available.size()).str());
                         });
                     },
                     "true 1 2", "false 0 0", "false 0 0"}),
    NameOf);

// ---- Collection ----

auto CardsCall = [](std::function<void(API::APIHandler&, API::APIHandler::CardsCallback)> f) {
    // The counterpart of Flag for methods that take a CardsCallback. Every row using it shares the
    // summaries "true 1" and "false 0".
    return [f](API::APIHandler& api, Report report) {
        f(api, [report](bool ok, const std::vector<Card>& cards) { report(CardsSummary(ok, cards)); });
    };
};

// The two team rows at the end have no header set, so they run without signing in, and the test
// checks that no backend header is sent. In most of this family a reply leaves the clock alone, so
// the Moves value needs checking when a row is copied.
INSTANTIATE_TEST_SUITE_P(
    Collection, EndpointTable,
    ::testing::Values(
        EndpointCase{"GetAlbums", API::Endpoint::GetAlbums, "GET", "/catalog/v2/albums", "/catalog/v2/albums?t=&l=100",
                     EHeaderType::Generic, "", Stamp::Text, Moves::Never, Refusal::Localized,
                     Members(R"({"data":[{"_id":"a1","nm":"A"}]})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetAlbums("", "100", [report](bool ok, const std::vector<Album>& list) {
                             report((Summary() << B(ok) << list.size()).str());
                         });
                     },
                     "true 1", "false 0", "false 0"},
        EndpointCase{"GetAllCollectionForAlbumId", API::Endpoint::GetAllCollectionForAlbumId, "GET",
                     "/catalog/v2/albums/all/collections", "/catalog/v2/albums/all/collections?t=&l=100",
                     EHeaderType::Generic, "", Stamp::Text, Moves::Never, Refusal::Localized,
                     Members(R"({"data":[{"coll_id":"c1"},{"coll_id":"c2"}]})"),
                     [](API::APIHandler& api, Report report) {
                         // The album id "all" is placed in the path like any other id, giving
                         // /albums/all/collections.
                         api.GetAllCollectionForAlbumId("all", "", "100",
                                                        [report](bool ok, const std::vector<Collection>& list) {
                                                            report((Summary() << B(ok) << list.size()).str());
                                                        });
                     },
                     "true 2", "false 0", "false 0"},
        EndpointCase{"GetCollectionGroupForCollectionId", API::Endpoint::GetCollectionGroupForCollectionId, "GET",
                     "/catalog/v2/collections/c1", "/catalog/v2/collections/c1?t=&l=100", EHeaderType::Generic, "",
                     Stamp::Text, Moves::Never, Refusal::Localized,
                     Members(R"({"data":{"collections":[{"_id":"s"}],"groups":[{"_id":"g1"},{"_id":"g2"}]}})"),
                     [](API::APIHandler& api, Report report) {
                         // The reply holds one entry under collections and two under groups. The
                         // expected size of 2 shows that the callback gets the groups.
                         api.GetCollectionGroupForCollectionId(
                             "c1", "", "100", [report](bool ok, const std::vector<CollectionGroup>& list) {
                                 report((Summary() << B(ok) << list.size()).str());
                             });
                     },
                     "true 2", "false 0", "false 0"},
        EndpointCase{"GetTeamsForCollectionIdAndGroupId", API::Endpoint::GetTeamsForCollectionIdAndGroupId, "GET",
                     "/catalog/collection/g1/teams", "/catalog/collection/g1/teams?t=&l=", EHeaderType::Generic, "",
                     Stamp::Text, Moves::Never, Refusal::Localized,
                     Members(R"({"data":{"_id":"g1","teams":[{"tmId":3}]}})"),
                     [](API::APIHandler& api, Report report) {
                         // Despite the method's name, the group id is the single argument and the
                         // single id in the path. The t and l parameters are sent without values.
                         api.GetTeamsForCollectionIdAndGroupId("g1", [report](bool ok, const CollectionTeamData& data) {
                             report((Summary() << B(ok) << "[" + data._id + "]" << data.teams.size()).str());
                         });
                     },
                     "true [g1] 1", "false [] 0", "false [] 0"},
        EndpointCase{"GetCardForCollectionIdAndGroupId", API::Endpoint::GetCardForCollectionIdAndGroupId, "GET",
                     "/catalog/collection/c1/g1/12/cards", "/catalog/collection/c1/g1/12/cards?t=&l=",
                     EHeaderType::Generic, "", Stamp::Text, Moves::Never, Refusal::Localized,
                     Members(R"({"data":{"group_count":4,"cards":[{"c_id":"x"}]}})"),
                     CardsCall([](API::APIHandler& api, auto cb) {
                         // Collection, group and the number 12 become path segments in the order
                         // of the arguments, so swapping the two ids would miss the route.
                         api.GetCardForCollectionIdAndGroupId("c1", "g1", 12, cb);
                     }),
                     "true 1", "false 0", "false 0"},
        EndpointCase{"GetAllUserCardMetasPage2", API::Endpoint::GetAllUserCardMetas, "POST", "/cardmeta",
                     "/cardmeta?p=2&l=60", EHeaderType::Generic, FilterText("mess"), Stamp::Text, Moves::Never,
                     Refusal::Fixed, Json{{"data", Cards()}, {"next_page", true}},
                     [](API::APIHandler& api, Report report) {
                         // The page goes into the query, together with a limit of 60 that the
                         // client adds, while the filter travels as the body. The callback gets
                         // the filter's keyword back on success and an empty one on failure.
                         api.GetAllUserCardMetas(Filter("mess"), 2,
                                                 [report](bool ok, const std::string& keyword,
                                                          const std::vector<Card>& cards, bool next) {
                                                     report((Summary() << B(ok) << "[" + keyword + "]"
                                                                       << cards.size() << B(next))
                                                                .str());
                                                 });
                     },
                     "true [mess] 1 true", "false [] 0 false", "false [] 0 false"},
        EndpointCase{"GetFriendAllCards", API::Endpoint::GetFriendAllCards, "POST", "/cardmeta",
                     "/cardmeta?p=0&l=60&u_id=f1", EHeaderType::Generic, FilterText("k"), Stamp::Text, Moves::Always,
                     Refusal::Fixed, Json{{"data", Cards()}, {"next_page", false}},
                     [](API::APIHandler& api, Report report) {
                         // Uses the same path as GetAllUserCardMetas and differs by u_id=f1 in the
                         // query. Its callback takes the cards before the keyword, the other way
                         // round from that method, and it moves the clock where that one doesn't.
                         api.GetFriendAllCards(Filter("k"), "f1", 0,
                                               [report](bool ok, const std::vector<Card>& cards,
                                                        const std::string& keyword, bool next) {
                                                   report((Summary() << B(ok) << cards.size() << "[" + keyword + "]"
                                                                     << B(next))
                                                              .str());
                                               });
                     },
                     "true 1 [k] false", "false 0 [] false", "false 0 [] false"},
        EndpointCase{"GetUserCardIDsFromMeta", API::Endpoint::GetUserCardIDsFromMeta, "POST",
                     "/inventory/v7/user/cards", "/inventory/v7/user/cards?p=0&u_id=u1&l=1", EHeaderType::Generic,
                     R"({"attributes":{"card_meta_id":"m1"}})", Stamp::Text, Moves::Always, Refusal::Fixed,
                     Json{{"data", Cards()}},
                     [](API::APIHandler& api, Report report) {
                         // The body is passed in as ready JSON text and must be sent unchanged.
                         // The number 1 becomes the limit l, not the page, which the client sends
                         // as 0.
                         api.GetUserCardIDsFromMeta(R"({"attributes":{"card_meta_id":"m1"}})", "u1", 1,
                                                    [report](bool ok, const std::vector<Card>& cards, bool timeout) {
                                                        // timeout is true for the unreadable reply as well
                                                        // as the empty one, and false for a refusal, so it
                                                        // stands for "no usable reply" and not strictly for
                                                        // time running out.
                                                        report((Summary() << B(ok) << cards.size() << B(timeout)).str());
                                                    });
                     },
                     "true 1 false", "false 0 false", "false 0 true"},
        EndpointCase{"BookMarkUserCard", API::Endpoint::BookMarkUserCard, "PUT", "/inventory/user/cards/bookmark/c1",
                     "/inventory/user/cards/bookmark/c1", EHeaderType::Generic, "", Stamp::Text, Moves::Never,
                     Refusal::Localized, Members("{}"),
                     Flag([](API::APIHandler& api, auto cb) { api.BookMarkUserCard("c1", cb); }), "true", "false",
                     "false"},
        EndpointCase{"RemoveBookmarkUserCard", API::Endpoint::RemoveBookmarkUserCard, "DELETE",
                     "/inventory/user/cards/bookmark/c1", "/inventory/user/cards/bookmark/c1", EHeaderType::Generic,
                     "", Stamp::Text, Moves::Never, Refusal::Localized, Members("{}"),
                     Flag([](API::APIHandler& api, auto cb) { api.RemoveBookmarkUserCard("c1", cb); }), "true",
                     "false", "false"},
        EndpointCase{"GetAllBookMarkCard", API::Endpoint::GetAllBookMarkCard, "POST",
                     "/inventory/v5/user/cards/bookmark", "/inventory/v5/user/cards/bookmark?p=0&l=300",
                     EHeaderType::Generic, FilterText(""), Stamp::Text, Moves::Never, Refusal::Localized,
                     Json{{"data", Cards()}},
                     CardsCall([](API::APIHandler& api, auto cb) { api.GetAllBookMarkCard(Filter(""), "0", "300", cb); }),
                     "true 1", "false 0", "false 0"},
        EndpointCase{"WishlistUserCard", API::Endpoint::WishlistUserCard, "POST", "/inventory/user/wishList/m1",
                     "/inventory/user/wishList/m1", EHeaderType::Generic, "", Stamp::Text, Moves::Never,
                     Refusal::Localized, Members("{}"),
                     Flag([](API::APIHandler& api, auto cb) { api.WishlistUserCard("m1", cb); }), "true", "false",
                     "false"},
        EndpointCase{"RemoveWishlistUserCard", API::Endpoint::RemoveWishlistUserCard, "DELETE",
                     "/inventory/user/wishList/r1", "/inventory/user/wishList/r1", EHeaderType::Generic, "",
                     Stamp::Text, Moves::Never, Refusal::Localized, Members("{}"),
                     Flag([](API::APIHandler& api, auto cb) { api.RemoveWishlistUserCard("r1", cb); }), "true",
                     "false", "false"},
        EndpointCase{"GetAllWishlistCard", API::Endpoint::GetAllWishlistCard, "GET", "/inventory/user/wishList",
                     "/inventory/user/wishList?t=&l=150", EHeaderType::Generic, "", Stamp::Text, Moves::Never,
                     Refusal::Localized, Json{{"data", Cards()}},
                     CardsCall([](API::APIHandler& api, auto cb) { api.GetAllWishlistCard("", "150", cb); }), "true 1",
                     "false 0", "false 0"},
        EndpointCase{"GetFriendAllWishlistCards", API::Endpoint::GetFriendAllWishlistCards, "GET",
                     "/inventory/wishList/f1", "/inventory/wishList/f1?t=cur&l=60", EHeaderType::Generic, "",
                     Stamp::Text, Moves::Always, Refusal::Localized, Json{{"data", Cards()}},
                     CardsCall([](API::APIHandler& api, auto cb) { api.GetFriendAllWishlistCards("f1", "cur", "60", cb); }),
                     "true 1", "false 0", "false 0"},
        EndpointCase{"ChaseCard", API::Endpoint::ChaseCard, "GET", "/catalog/v2/chase/card/c1",
                     "/catalog/v2/chase/card/c1?t=&l=", EHeaderType::Generic, "", Stamp::Int, Moves::Always,
                     Refusal::Localized, Members(R"({"data":[{"_id":"p1","nm":"Chase"}],"count":1})"),
                     [](API::APIHandler& api, Report report) {
                         // Both paging arguments are empty, yet t= and l= are still part of the
                         // request. This is one of the few rows here whose timestamp comes as a
                         // number.
                         api.ChaseCard("c1", "", "", [report](bool ok, const std::vector<PackDetail>& packs) {
                             report((Summary() << B(ok) << packs.size()).str());
                         });
                     },
                     "true 1", "false 0", "false 0"},
        EndpointCase{"GetCardBackDetailAlertsOnlyForLogoutAndUpdate", API::Endpoint::GetCardBackDetail, "GET",
                     "/cardback/api/cardback/details", "/cardback/api/cardback/details?cardId=m1",
                     EHeaderType::Generic, "", Stamp::Int, Moves::Always, Refusal::Only401And426,
                     Members(R"({"data":{"teamName":"T","season":{"goals":2}}})"),
                     [](API::APIHandler& api, Report report) {
                         // A card without back details is an ordinary case for the 400 block: the
                         // callback gets false and an empty detail, and no alert is raised. The
                         // 401 still needs its alert, so the user can be logged out.
                         api.GetCardBackDetail(false, "m1", [report](bool ok, const CardBackDetail& detail) {
                             report((Summary() << B(ok) << "[" + detail.teamName + "]").str());
                         });
                     },
                     "true [T]", "false []", "false []"},
        EndpointCase{"GetNeedCards", API::Endpoint::GetNeedCards, "POST", "/store/collection/cards",
                     "/store/collection/cards?p=1&l=60", EHeaderType::Generic, FilterText(""), Stamp::Text,
                     Moves::Never, Refusal::Localized, Json{{"data", Cards()}},
                     CardsCall([](API::APIHandler& api, auto cb) { api.GetNeedCards("1", "60", Filter(""), cb); }),
                     "true 1", "false 0", "false 0"},
        EndpointCase{"GetTeamsListCarriesNoHeader", API::Endpoint::GetTeamsList, "GET", "/teams/mobile/teams",
                     "/teams/mobile/teams", std::nullopt, "", Stamp::Text, Moves::Always, Refusal::Localized,
                     Members(R"({"data":{"zip_url":"z","list":[{"id":1}],"zip_last_modified_time":"9"}})"),
                     [](API::APIHandler& api, Report report) {
                         // model.list holds one team and the address is "z", so "true [z] 1" shows
                         // that both the text and the nested list were read from data.
                         api.GetTeamsList([report](bool ok, const TeamsZipModel& model) {
                             report((Summary() << B(ok) << "[" + model.zip_url + "]" << model.list.size()).str());
                         });
                     },
                     "true [z] 1", "false [] 0", "false [] 0"},
        EndpointCase{"GetTeamDetails", API::Endpoint::GetTeamDetails, "GET", "/teams/teams", "/teams/teams?teamId=7",
                     std::nullopt, "", Stamp::Text, Moves::Always, Refusal::Localized,
                     Members(R"({"data":{"id":7,"name":"X"}})"),
                     [](API::APIHandler& api, Report report) {
                         // The id is sent as teamId=7 and the same 7 comes back in the reply; on
                         // failure the team handed over has the id 0.
                         api.GetTeamDetails(7, false, [report](bool ok, const TeamDetailsModel& team) {
                             report((Summary() << B(ok) << team.id).str());
                         });
                     },
                     "true 7", "false 0", "false 0"}),
    NameOf);

// Rows are found by position: the first and last of each family show a shift.
TEST(EndpointRows, EachEndpointFindsTheRowOfItsName) {
    // These are the names of the endpoints' own rules, not the case names used in the table above,
    // which can say more, such as GetAllUsersEscapesTheKeyword. An endpoint added or moved in the
    // enumeration needs its rule at the same position; when a family gets a new first or last
    // member, this list should follow.
    const std::pair<API::Endpoint, const char*> rows[] = {
        {API::Endpoint::UserLogin, "UserLogin"},
        {API::Endpoint::UpdateAchivementClaimDetails, "UpdateAchivementClaimDetails"},
        {API::Endpoint::GetAllUsers, "GetAllUsers"},
        {API::Endpoint::GetBlockedUsers, "GetBlockedUsers"},
        {API::Endpoint::GetBannersData, "GetBannersData"},
        {API::Endpoint::GetLoginBannersData, "GetLoginBannersData"},
        {API::Endpoint::GetUnlockedModules, "GetUnlockedModules"},
        {API::Endpoint::GetAlbums, "GetAlbums"},
        {API::Endpoint::ChaseCard, "ChaseCard"},
        {API::Endpoint::GetCardBackDetail, "GetCardBackDetail"},
        {API::Endpoint::GetTeamDetails, "GetTeamDetails"},
    };
    for (const auto& [endpoint, name] : rows) EXPECT_EQ(API::EndpointRule(endpoint).name, name);
}

}  // namespace

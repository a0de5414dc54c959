// The login panel as EXISTING USER opens it, through the real start-up against
// a fake backend: the e-mail form, the forgot-password form, the nickname panel
// and the screen's side of the social sign-ins.

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "AccountFixture.h"
#include "account/signin/AppleSignInManager.h"
#include "account/signin/LaunchScreen.h"
#include "account/signin/LoginScreen.h"
#include "account/signin/LoginValidation.h"
#include "account/signin/SocialLoginBody.h"
#include "account/signin/SocialNetworkingManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/social/FBManager.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/PlayerPrefs.h"
#include "platform/image/PngWriter.h"
#include "platform/services/Services.h"
#include "platform/text/Text.h"
#include "app/alerts/AlertView.h"
#include "app/screens/UIManager.h"
#include "engine/ui/Button.h"
#include "support/AppJourney.h"
#include "support/UiDriver.h"

namespace {

using account_test::Json;

// Opens the login panel from the landing and plays its forms and social sign-ins against a fake
// backend and sandboxed platform services. Opened() runs the start-up and taps the button, Type(),
// Tap() and LogIn() act on objects below this path, and the results are read from the request
// bodies in logins, the token files, the event log and the scene reached. Replies, user records
// and queued sign-in answers have to be set before the step that uses them. Some tests leave the
// panel out and check the e-mail pattern, the social login body, the picture's address, logging
// out or the Apple adapter directly.
constexpr const char* kPanel = "Canvas/MainCanvas/LaunchScreen(Clone)/LoginPanel(Clone)";

// Expected texts go through the same lookup as the screen's, so the tests compare keys and hold in
// any language.
std::string L(const std::string& key) { return LocalizationManager::Instance().GetText(key); }

// Each helper makes its own short-lived driver, so tests can mix typing, tapping and direct calls
// on the screen in any order.
class LoginScreenTest : public account_test::AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        // The reply leaves the names empty and carries an e-mail of its own, so a test can tell
        // from the stored session which fields came from the reply and which from the request. A
        // test that sets another reply for this route gets no entries in logins.
        backend.On("POST", "/auth/login", [this](const test::FakeRequest& r) {
            logins.push_back(r.body);
            return FakeReply::Ok(Json{{"token", "account-token"}, {"refreshToken", "r2"}, {"firstName", ""},
                                      {"lastName", ""}, {"email", "reply@x"}});
        });
        backend.On("GET", "/auth/forgot-pwd", FakeReply::Ok(Json("")));
    }

    // The landing, then EXISTING USER.
    LoginScreen* Opened() {
        // Answers null if the button cannot be tapped or no panel appears, so callers assert
        // before using the result. Only for starts that stay on the landing: with a session that
        // opens the panel by itself the button is not there to tap.
        Landed();
        if (!test::UiDriver(h).Tap(std::string(kLanding) + "/LaunchScreenPanel/ExistingUserButton")) return nullptr;
        Settle(0.2);
        return Screen();
    }
    // Finds the panel even when it is inactive, so null means that it is gone and not merely
    // hidden; tests use it as the sign that the panel has closed.
    static LoginScreen* Screen() { return engine::Object::FindObjectOfType<LoginScreen>(true); }
    static std::string P(const std::string& rest) { return std::string(kPanel) + "/" + rest; }
    bool Type(const std::string& field, const std::string& text) { return test::UiDriver(h).Type(P(field), text); }
    bool Tap(const std::string& path) { return test::UiDriver(h).Tap(P(path)); }
    // Types the form and taps LOGIN.
    void LogIn(const std::string& email, const std::string& password) {
        // An empty argument leaves its field untouched and does not clear it, so a test that logs
        // in repeatedly has to empty the fields itself.
        if (!email.empty()) {
            ASSERT_TRUE(Type("LoginForm/Email", email));
        }
        if (!password.empty()) {
            ASSERT_TRUE(Type("LoginForm/Password", password));
        }
        // The same assert rule holds here as above: a failed tap ends only this helper, and the
        // test goes on to its own checks.
        ASSERT_TRUE(Tap("LoginForm/LoginButton"));
        Settle(0.3);
    }
    // The last "Login" event: the home screen fires events of its own after it.
    static platform::ServiceCall LastEvent() {
        // Starts out blank, so without a matching event the result has no arguments and the
        // caller's checks fail on that.
        platform::ServiceCall last;
        for (const auto& call : platform::Services::Sandbox().engagement.Log().Calls("TrackEvent"))
            if (!call.args.empty() && call.args[0] == "Login") last = call;
        return last;
    }
    static size_t Pages(const std::string& page) {
        size_t n = 0;
        // Adds 1 for a match and 0 otherwise; the test for emptiness comes first so that a call
        // without arguments is not indexed.
        for (const auto& call : platform::Services::Sandbox().engagement.Log().Calls("TrackPageView"))
            n += !call.args.empty() && call.args[0] == page;
        return n;
    }


    // The raw bodies in the order they arrived, which lets tests compare the exact text and the
    // order of its fields.
    std::vector<std::string> logins;
};

TEST(LoginValidationTest, TheEmailPatternTakesLettersOfEveryScript) {
    struct Case {
        const char* email;
        bool valid;
    };
    // The part after the last dot decides many rows: "co", "com" and "123" pass, while one letter
    // ("c") or five ("abcde") do not. Digits are allowed there, as is an address in brackets, but
    // a space anywhere or an empty local part is refused.
    const Case cases[] = {{"a@b.co", true},       {"a@b.c", false},        {"a@b.abcde", false}, {"a@b", false},
                          {"a@[1.2.3.4]", true},  {"é@ü.de", true},        {"jo.doe-x@mail.example.com", true},
                          {"a@b.123", true},      {"a b@c.de", false},     {" a@b.co", false},   {"@b.co", false},
                          {"ann@mail.co.uk", true}, {"иван@почта.ru", true}};
    for (const Case& c : cases) EXPECT_EQ(LoginValidation::IsValidEmail(c.email), c.valid) << c.email;
}

TEST_F(LoginScreenTest, AFormThatFailsItsChecksWarnsAndSendsNothing) {
    struct Row {
        const char* email;
        const char* password;
        const char* key;
    };
    // The rows also fix the order of the checks. With both fields empty the message is about the
    // e-mail, so the address is judged first; "MandatoryFields" appears only when the address is
    // good and the password is missing.
    const Row rows[] = {{"", "", "ValidEmail"},          {"", "secret1", "ValidEmail"},
                        {"a@b.co", "", "MandatoryFields"}, {"a@b.c", "secret1", "ValidEmail"},
                        {"a@b.abcde", "secret1", "ValidEmail"}, {"a@b", "secret1", "ValidEmail"}};
    LoginScreen* screen = Opened();
    ASSERT_NE(screen, nullptr);
    for (const Row& row : rows) {
        // Needed because LogIn() skips empty values: without it the third row would still hold
        // "secret1" from the second, and its password would not be missing.
        screen->emailInputField->SetText("");
        screen->passwordInputField->SetText("");
        LogIn(row.email, row.password);
        EXPECT_TRUE(screen->warningText->GetObject()->ActiveSelf()) << row.email;
        EXPECT_EQ(screen->warningText->text, L(row.key)) << row.email << " / " << row.password;
    }
    EXPECT_TRUE(logins.empty()) << "no login went out";
}

TEST_F(LoginScreenTest, AnEmailLoginStoresTheSessionAndGoesHome) {
    // The record is served from the start, but without a session nobody asks for it until the
    // login has succeeded.
    ServeUser(Json{{"user_id", "u7"}, {"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 1}});
    LoginScreen* screen = Opened();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->titleText->text, platform::Text::ToUpper(L("SignIn")));
    EXPECT_FALSE(screen->appleButtonObject->ActiveSelf()) << "the Apple button is hidden";
    // Letters beyond ASCII have to pass the form's check and reach the request, the token file and
    // the event unchanged.
    LogIn("é@ü.de", "secret1");
    ASSERT_TRUE(AtHome());
    ASSERT_EQ(logins.size(), 1u);
    Json body;
    ASSERT_TRUE(platform::ParseJson(logins[0], body));
    EXPECT_EQ(body["loginType"], "byUserName");
    EXPECT_EQ(body["username"], "é@ü.de");
    EXPECT_EQ(body["password"], "secret1");
    auto token = API::TokenFiles::ReadToken();
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(token->token, "account-token");
    EXPECT_TRUE(token->isLoggedIn);
    EXPECT_TRUE(token->isSignedUp);
    EXPECT_EQ(token->guestId, "");
    // The address typed by the user wins over the "reply@x" in the login reply.
    EXPECT_EQ(token->email, "é@ü.de");
    EXPECT_EQ(token->eSocialNetworkType, ESocialNetworkType::None);
    EXPECT_EQ(token->eLoginType, API::ELoginType::Email);
    auto event = LastEvent();
    // The event's name is its only argument; the details travel in the payload.
    ASSERT_EQ(event.args.size(), 1u);
    EXPECT_EQ(event.args[0], "Login");
    // Compared as text, so the order of the fields counts as well. "u7" comes from the user record
    // and not from the login reply, so the event can be sent only once that record is in.
    EXPECT_EQ(platform::DumpJson(event.payload),
              R"({"UserId":"u7","LoginThrough":"Email","Email":"é@ü.de","Status":"Success"})");
}

// A registered guest's account has no nickname yet: the login completes it before home.
TEST_F(LoginScreenTest, AnEmailLoginOfAnAccountWithoutANicknameOpensTheNicknamePanel) {
    // The source is already "Email" here, so it is the empty nickname alone that leads to the
    // panel.
    ServeUser(Json{{"user_id", "u9"}, {"nick_name", ""}, {"source", "Email"}, {"on_boarding", 1}});
    LoginScreen* screen = Opened();
    ASSERT_NE(screen, nullptr);
    LogIn("ana@lee.co", "secret1");
    ASSERT_TRUE(Await([&] { return screen->go_NickNamePanel->ActiveInHierarchy(); }));
    EXPECT_FALSE(screen->go_LoginPanel->ActiveInHierarchy());
    // The way the user signed in has to be remembered while the nickname panel is open, since the
    // login form is hidden by then.
    EXPECT_EQ(screen->loginType, API::ELoginType::Email);
}

TEST_F(LoginScreenTest, ARefusedLoginFiresTheFailEventAndKeepsTheForm) {
    // Takes the place of the set-up's reply, so this refusal is not recorded in logins.
    backend.On("POST", "/auth/login", FakeReply::Status(400, "The e-mail address or the password is wrong."));
    LoginScreen* screen = Opened();
    ASSERT_NE(screen, nullptr);
    LogIn("ann@mail.co.uk", "wrong1");
    // Waits for both: the spinner gone and an alert raised, so the form is free again and the user
    // has been told.
    ASSERT_TRUE(Await([&] { return !Spinning() && !alerts.empty(); }));
    // A failed login reports neither the user id nor the address that was typed.
    EXPECT_EQ(platform::DumpJson(LastEvent().payload), R"({"LoginThrough":"Email","Status":"Fail"})");
    EXPECT_FALSE(API::TokenFiles::ReadToken().has_value());
    EXPECT_TRUE(screen->go_LoginPanel->ActiveSelf());
}

// An account that still carries the guest source completes its nickname; the
// save's attributes, in order, and where it leads with and without the link file.
struct NicknameRow {
    // Whether a guest's link token lies on disk before the login; its text is then sent along with
    // the save.
    bool linkFile;
    // An empty string means the field is left alone. It must not be null, as its first character
    // is read to decide.
    const char* referral;
    // The exact text of the saved attributes, so their order and any extra field count as well.
    const char* expected;
    SceneType next;
};

// Runs one journey through the nickname panel for both cases, so that they differ only in what the
// row says.
class NicknameSaveTest : public LoginScreenTest {
protected:
    void Run(const NicknameRow& row) {
        // The nickname is filled in, so here it is the "Guest" source that calls for the panel.
        // Level and experience points are served although the save sends only the coins, which
        // lets the end of the run check that they are not lost.
        ServeUser(Json{{"user_id", "u8"}, {"nick_name", "guesty"}, {"source", "Guest"}, {"on_boarding", 1},
                       {"on_boarding_stage", 3}, {"on_boarding_step_count", 2},
                       {"score", {{"coins", 750}, {"level", 4}, {"xp_points", 90}}}});
        // The link file has to be on disk before the panel saves; writing it ahead of the start-up
        // also shows that the e-mail login leaves it in place until then.
        if (row.linkFile) {
            API::TokenModel link = account_test::Token(true, "g-1");
            link.token = "guest-link";
            ASSERT_TRUE(API::TokenFiles::WriteLinkToken(link));
        }
        LoginScreen* screen = Opened();
        ASSERT_NE(screen, nullptr);
        LogIn("ann@mail.co.uk", "secret1");
        ASSERT_TRUE(Await([&] { return screen->go_NickNamePanel->ActiveInHierarchy(); }));
        EXPECT_FALSE(screen->go_LoginPanel->ActiveSelf());
        // Exactly one page view, so opening the panel is not reported twice.
        EXPECT_EQ(Pages("NICK_NAME"), 1u);

        // Save without a nickname, then without an avatar: each says what is missing.
        ASSERT_TRUE(Tap("NickNamePanel/SaveButton"));
        EXPECT_EQ(screen->nickNameWarningText->text, L("NicknameShouldNotBeEmpty"));
        ASSERT_TRUE(Type("NickNamePanel/NickName", "Neo"));
        // Typed before the second failed save, so the code also has to survive that refusal to
        // reach the final request.
        if (*row.referral) {
            ASSERT_TRUE(Type("NickNamePanel/ReferralCode", row.referral));
        }
        ASSERT_TRUE(Tap("NickNamePanel/SaveButton"));
        EXPECT_EQ(screen->nickNameWarningText->text, L("ChooseAvatarImage"));
        EXPECT_TRUE(screen->go_ProfilePicImage->Enabled()) << "the avatar calls for attention";
        Paint("nickname-panel");
        // Two taps on Save have been turned down by now, so the single request counted later
        // belongs to the third.
        EXPECT_TRUE(Sent("PUT", "/users/v2/user").empty());

        // Sets the choice directly in place of picking an avatar on screen; it is the last thing
        // the save was waiting for.
        screen->selectedProfilePic = "http://host/avatar_02.jpg";
        ASSERT_TRUE(Tap("NickNamePanel/SaveButton"));
        // Saved: the panel is gone and the switch has begun.
        ASSERT_TRUE(Await([&] { return Screen() == nullptr && Target() == row.next; }));
        auto puts = Sent("PUT", "/users/v2/user");
        ASSERT_EQ(puts.size(), 1u);
        EXPECT_EQ(Attributes(puts[0]), row.expected);
        // Holds for both rows: a link token that was there has been used up, so it cannot be sent
        // a second time.
        EXPECT_FALSE(API::TokenFiles::ReadLinkToken().has_value());
        // The opposite of a fresh guest, for whom the landing writes 0 under the same key.
        EXPECT_EQ(platform::PlayerPrefs::GetInt(GameManager::kOnboardPopUpKey, -1), 1);
        // The saved fields on the record the backend sent: nothing else is lost.
        const auto& record = Root()->dataHandler->userDataModel;
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->nick_name, "Neo");
        // The save turns the source from "Guest" into "Email", so the next login no longer asks
        // for a nickname on that account.
        EXPECT_EQ(record->source, "Email");
        EXPECT_EQ(record->user_id, "u8");
        // This value was never part of the save, so it is still here only if the saved fields were
        // laid over the old record and did not replace it.
        EXPECT_EQ(record->score.xp_points, 90);
        EXPECT_TRUE(Await([&] { return ActiveIs(row.next) && !Root()->sceneController->IsSwitching(); }));
    }
};

// The referral code is typed as "FriEnd9" and sent as "friend9", in lower case. The text of the
// link token, "guest-link", goes out under the key kcolco6.
TEST_F(NicknameSaveTest, WithTheLinkFileAndAReferralCodeItLinksTheGuestAndGoesHome) {
    Run({true, "FriEnd9",
         R"({"nick_name":"Neo","first_name":"","last_name":"","email_id":"ann@mail.co.uk","source":"Email","on_boarding":1,"on_boarding_stage":3,"on_boarding_step_count":2,"score":{"coins":750},"referred_uname":"friend9","kcolco6":"guest-link"})",
         SceneType::HomeScene});
}

// Without a code or a link file both keys are left out altogether and not sent as empty strings,
// and the app goes back to the login scene instead of home.
TEST_F(NicknameSaveTest, WithoutEitherTheLoginSceneDecidesAfresh) {
    Run({false, "",
         R"({"nick_name":"Neo","first_name":"","last_name":"","email_id":"ann@mail.co.uk","source":"Email","on_boarding":1,"on_boarding_stage":3,"on_boarding_step_count":2,"score":{"coins":750}})",
         SceneType::LoginScene});
}

TEST_F(LoginScreenTest, ForgotPasswordSendsTheAddressAndReturnsToTheLoginForm) {
    LoginScreen* screen = Opened();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Tap("LoginForm/ForgotPassword"));
    EXPECT_TRUE(screen->isForgotScreen);
    EXPECT_EQ(screen->titleText->text, platform::Text::ToUpper(L("ForgotPassword")));
    // The forgot-password form is the login form with parts switched off, so each part hidden here
    // has to come back when the form is left.
    EXPECT_FALSE(screen->passwordInputField->GetObject()->ActiveSelf());
    EXPECT_FALSE(screen->go_SocialMediaPanel->ActiveSelf());
    EXPECT_FALSE(screen->newUserButton->GetObject()->ActiveSelf());
    // Looks the label up anew on each call, because the same button reads "Send" here and "Login"
    // again afterwards.
    auto label = [&] { return screen->rt_LoginButton->GetObject()->GetComponentInChildren<engine::Text>(true)->text; };
    EXPECT_EQ(label(), platform::Text::ToUpper(L("Send")));

    ASSERT_TRUE(Tap("LoginForm/LoginButton"));
    // An empty address is reported as a missing field on this form, whereas the login form calls
    // it an invalid e-mail.
    EXPECT_EQ(screen->warningText->text, L("MandatoryFields"));
    ASSERT_TRUE(Type("LoginForm/Email", "ann.q@mail"));
    ASSERT_TRUE(Tap("LoginForm/LoginButton"));
    EXPECT_EQ(screen->warningText->text, L("ValidEmail"));
    // None of the refused attempts may have reached the backend, or the one request counted at the
    // end would not be the good one.
    EXPECT_TRUE(Sent("GET", "/auth/forgot-pwd").empty());

    // The pattern takes no "+": the address travels percent-encoded all the same.
    ASSERT_TRUE(Type("LoginForm/Email", "ann+q@mail.co.uk"));
    ASSERT_TRUE(Tap("LoginForm/LoginButton"));
    EXPECT_EQ(screen->warningText->text, L("ValidEmail"));
    // Sets the whole text at once, so nothing of the refused address can be left in the field.
    screen->emailInputField->SetText("ann.q@mail.co.uk");
    ASSERT_TRUE(Tap("LoginForm/LoginButton"));
    // The form goes back to logging in by itself once the backend has answered, with no further
    // tap.
    ASSERT_TRUE(Await([&] { return !screen->isForgotScreen; }));
    auto sent = Sent("GET", "/auth/forgot-pwd");
    ASSERT_EQ(sent.size(), 1u);
    // The "@" has to travel as %40 inside the query, while dots go through as they are.
    EXPECT_EQ(sent[0].target, "/auth/forgot-pwd?q=ann.q%40mail.co.uk");
    EXPECT_EQ(screen->titleText->text, platform::Text::ToUpper(L("SignIn")));
    EXPECT_EQ(label(), platform::Text::ToUpper(L("keyLogin")));
    EXPECT_TRUE(screen->passwordInputField->GetObject()->ActiveSelf());
}

TEST_F(LoginScreenTest, CancelLeavesTheForgotFormFirstThenTheWholePanel) {
    LoginScreen* screen = Opened();
    ASSERT_NE(screen, nullptr);
    // Kept in hand because the landing outlives the panel, and its inner panel must show again at
    // the end.
    auto* launch = engine::Object::FindObjectOfType<LaunchScreen>(true);
    EXPECT_FALSE(launch->go_LaunchScreenPanel->ActiveSelf());
    ASSERT_TRUE(Tap("LoginForm/ForgotPassword"));
    ASSERT_TRUE(Tap("CancelButton"));
    EXPECT_FALSE(screen->isForgotScreen);
    EXPECT_NE(Screen(), nullptr) << "the panel stays";
    // The back key does the same as Cancel: with the forgot form already closed, it now closes the
    // whole panel.
    test::UiDriver(h).PressBack();
    Settle(0.2);
    // The panel is destroyed by now, so the screen pointer taken at the start must not be used any
    // more.
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_TRUE(launch->go_LaunchScreenPanel->ActiveSelf());
}

// The screen's side of a social sign-in: the body it sends, the session it stores, where it goes.
TEST_F(LoginScreenTest, ASocialSignInSendsTheProfileAndStoresTheSession) {
    // A guest in the tour opens the login panel; after the sign-in the account's own record comes back.
    backend.On("GET", "/users/v2/user", [](const test::FakeRequest& r) {
        // One route serves two users, told apart by the token in the request: the guest still in
        // the tour before the sign-in, and the finished account once the new token is in use.
        const bool account = r.Header("Authorization").find("account-token") != std::string::npos;
        return !account ? FakeReply::Ok(Json{{"user_id", "g1"}, {"source", "Guest"}, {"on_boarding", 0}})
                              : FakeReply::Ok(Json{{"user_id", "s1"}, {"nick_name", "Sam"}, {"source", "Guest"},
                                                   {"type", "USER"}, {"on_boarding", 1}});
    });
    // The profile has no e-mail, which is why the user name in the request below is empty.
    platform::SocialProfile profile{"google-7", "", "Sam", "Reed", "", "", "id-token-7", "", ""};
    // Queued before the tap, since the sandbox answers from this queue when the button starts the
    // sign-in.
    platform::Services::Sandbox().google.QueueSuccess(profile);
    SignIn(account_test::Token(true, "guest-42", false, false, API::ELoginType::Guest));
    Landed();
    // Nobody taps here: a logged-in guest without a nickname makes the landing open the login
    // panel itself, so Opened() would not find its button.
    ASSERT_TRUE(Await([&] { return Screen() != nullptr; })) << "the launch screen opens the login panel";
    LoginScreen* screen = Screen();
    Settle(0.2);
    EXPECT_TRUE(screen->go_LoginPanel->ActiveSelf());
    ASSERT_TRUE(Tap("SocialButtons/Google"));
    // A non-guest account's source reads Social, so it goes home rather than to the nickname panel.
    ASSERT_TRUE(AtHome());
    ASSERT_EQ(logins.size(), 1u);
    // The guest id comes from the session on disk, which lets the backend tie the new account to
    // the guest who was playing.
    EXPECT_EQ(logins[0],
              R"({"loginType":"byUserId","socialNetworkId":"google-7","oAuthProvider":"GooglePlus","guestId":"guest-42","username":"","firstName":"Sam","lastName":"Reed","at":"id-token-7"})");
    auto token = API::TokenFiles::ReadToken();
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(token->firstName, "Sam") << "the body's names where the reply left them empty";
    EXPECT_EQ(token->lastName, "Reed");
    EXPECT_EQ(token->email, "reply@x") << "no social user name: the reply's e-mail stays";
    EXPECT_EQ(token->eLoginType, API::ELoginType::Social);
    EXPECT_EQ(token->eSocialNetworkType, ESocialNetworkType::GPlus);
    // With no social user name there is no "Email" field at all, where the e-mail login has one.
    EXPECT_EQ(platform::DumpJson(LastEvent().payload), R"({"UserId":"s1","LoginThrough":"GPlus","Status":"Success"})");
}

TEST_F(LoginScreenTest, ACancelledOrFailedSignInOnlyStopsTheSpinner) {
    auto& sandbox = platform::Services::Sandbox();
    // Answers are used up in the order they are queued: the first Google tap is cancelled, the
    // second fails, and the Facebook tap is cancelled.
    sandbox.google.QueueCancel();
    sandbox.google.QueueFailure("DEVELOPER_ERROR", 10);
    sandbox.facebook.QueueCancel();
    LoginScreen* screen = Opened();
    ASSERT_NE(screen, nullptr);
    for (const char* button : {"SocialButtons/Google", "SocialButtons/Google", "SocialButtons/Facebook"}) {
        ASSERT_TRUE(Tap(button)) << button;
        // Waiting for the spinner each time matters, as it would swallow the next button's tap.
        ASSERT_TRUE(Await([&] { return !Spinning(); })) << button;
        Settle(0.2);
        EXPECT_TRUE(screen->go_LoginPanel->ActiveSelf());
    }
    // No request and no token: without a profile from the network there is nothing to log in with.
    EXPECT_TRUE(logins.empty());
    EXPECT_FALSE(API::TokenFiles::ReadToken().has_value());
}

// A Facebook kit that cannot start answers the panel: the spinner goes, the user is told, and the next tap signs in.
TEST_F(LoginScreenTest, AFacebookKitThatCannotStartAnswersThePanel) {
    ServeUser(Json{{"user_id", "f1"}, {"nick_name", "Fay"}, {"source", "Social"}, {"type", "USER"}, {"on_boarding", 1}});
    auto& facebook = platform::Services::Sandbox().facebook;
    // Only the next start of the kit fails, so the first tap meets the failure and the second one
    // finds a kit that works.
    facebook.FailNextInitialize();
    LoginScreen* screen = Opened();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Tap("SocialButtons/Facebook"));
    AlertViewController* alerts = UIManager::Instance()->alertViewController.get();
    // Both conditions are needed: the spinner has to be gone for the alert's button to take the
    // tap further down.
    ASSERT_TRUE(Await([&] { return !Spinning() && alerts->CurrentAlertView() != nullptr; }))
        << "the panel was left under its spinner";
    EXPECT_EQ(alerts->CurrentAlertView()->Model()->description, L("SocialSignInUnavailable"));
    EXPECT_FALSE(Root()->IsLoaderIsRunning());
    EXPECT_TRUE(logins.empty());
    Settle(0.3);
    Paint("login_facebook_cannot_start");
    // Taps the button object itself, as the alert does not lie below the login panel's path.
    ASSERT_TRUE(test::AppJourney::TapObject(h, alerts->CurrentAlertView()->rightButton->GetObject()));
    Settle(0.3);
    EXPECT_EQ(alerts->CurrentAlertView(), nullptr);
    EXPECT_TRUE(screen->go_LoginPanel->ActiveSelf());
    // No Facebook answer has been queued, so this sign-in runs on what the sandbox gives by
    // default.
    ASSERT_TRUE(Tap("SocialButtons/Facebook"));
    ASSERT_TRUE(AtHome()) << "the second tap did not sign in";
    // Two starts in all: the failed one and the one the second tap makes. A failure must not be
    // remembered as if the kit were ready.
    EXPECT_EQ(facebook.Log().Count("Initialize"), 2u);
    EXPECT_EQ(logins.size(), 1u);
}

// Facebook: the profile and the picture both answer before the screen hears; the picture is kept as "fbpic".
TEST_F(LoginScreenTest, FacebookAnswersWithThePictureStoredAsFbpic) {
    // The picture is served by the fake backend as well, so the download runs through the real
    // path without leaving the machine.
    backend.On("GET", "/pictures/me.png", FakeReply::Raw(200, Fixture("banner.png"), "image/png"));
    // The nickname is empty, yet the user goes home: the panel is not asked of an account whose
    // source is "Social" and whose type is "USER".
    ServeUser(Json{{"user_id", "f1"}, {"nick_name", ""}, {"source", "Social"}, {"type", "USER"}, {"on_boarding", 1}});
    // The query is part of the address on purpose: the full address has to keep it, while the base
    // address drops it.
    const std::string picture = backend.Url("/pictures/me.png") + "?size=256";
    platform::Services::Sandbox().facebook.QueueSuccess(
        {"fb-9", "", "Fay", "Bell", "", picture, "fb-token", "female", ""});
    LoginScreen* screen = Opened();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Tap("SocialButtons/Facebook"));
    ASSERT_TRUE(AtHome());
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0],
              R"({"loginType":"byUserId","socialNetworkId":"fb-9","oAuthProvider":"Facebook","guestId":"","username":"","firstName":"Fay","lastName":"Bell","at":"fb-token"})")
        << "no e-mail in the profile: the user name stays empty";
    // Two forms of the same address are kept: the whole one with its query, and the scheme and
    // host alone.
    EXPECT_EQ(FBManager::FB_PROFILE_IMAGE_URL(), picture);
    EXPECT_EQ(FBManager::FB_PROFILE_IMAGE_BASE_URL(), backend.Url(""));
    EXPECT_TRUE(platform::Files::Exists(AppConfig::Instance()->ProfilePicsPath() + "/fbpic"));
    auto& log = platform::Services::Sandbox().facebook.Log();
    ASSERT_EQ(log.Count("Login"), 1u);
    // The permissions are compared as a list, so their order counts too.
    EXPECT_EQ(log.Last("Login").args, (std::vector<std::string>{"public_profile", "email"}));
}

TEST(SocialLoginBodyTest, EachNetworkFillsTheBodyFromItsProfile) {
    FacebookUserInfo fb;
    fb.id = "fb-1";
    fb.firstName = "Fay";
    fb.lastName = "Bell";
    fb.email = "fay@x.io";
    fb.fbAT = "fb-at";
    // Each network puts a different secret into the body's "at" field: Facebook its access token,
    // Google the id token, and Apple the authorization code.
    SNUserInfo google;
    // Last name and e-mail stay unset, to show that missing values are sent as empty strings and
    // not left out.
    google.id = "g-1";
    google.firstName = "Gil";
    google.authToken = "g-id-token";
    AppleIDCredential apple;
    apple.User = "a-1";
    apple.authorizationCode = "code-bytes";
    // A copy that only adds the name and the e-mail, so the two Apple cases differ in nothing else
    // from the profile.
    AppleIDCredential appleNamed = apple;
    appleNamed.hasFullName = true;
    appleNamed.givenName = "Ada";
    appleNamed.familyName = "Ng";
    appleNamed.email = "ada@x.io";
    API::TokenModel guest;
    guest.guestId = "guest-1";
    struct Case {
        const char* name;
        SocialUserInfo info;
        // No session and a session without a guest id must come out the same, with an empty
        // guestId; the Google and the nameless Apple cases cover one each.
        std::optional<API::TokenModel> session;
        const char* body;
    };
    const Case cases[] = {
        {"Facebook", fb, guest,
         R"({"loginType":"byUserId","socialNetworkId":"fb-1","oAuthProvider":"Facebook","guestId":"guest-1","username":"fay@x.io","firstName":"Fay","lastName":"Bell","at":"fb-at"})"},
        {"Google", google, std::nullopt,
         R"({"loginType":"byUserId","socialNetworkId":"g-1","oAuthProvider":"GooglePlus","guestId":"","username":"","firstName":"Gil","lastName":"","at":"g-id-token"})"},
        {"AppleWithoutName", apple, API::TokenModel{},
         R"({"loginType":"byUserId","socialNetworkId":"a-1","oAuthProvider":"Apple","guestId":"","username":"","firstName":"","lastName":"","at":"code-bytes"})"},
        {"AppleNamed", appleNamed, guest,
         R"({"loginType":"byUserId","socialNetworkId":"a-1","oAuthProvider":"Apple","guestId":"guest-1","username":"ada@x.io","firstName":"Ada","lastName":"Ng","at":"code-bytes"})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ToJson(SocialLoginBody::From(c.info, c.session)), c.body) << c.name;
}

TEST(FacebookPictureHostTest, TheBaseAddressKeepsOnlySchemeAndHost) {
    // Path and query are cut off. In the second case the query follows the port directly, so the
    // host must end at a "?" as well as at a "/"; the port itself stays. Without a scheme the
    // answer is empty.
    EXPECT_EQ(FBManager::SchemeAndHost("https://pics.example.net/v1/u/9.jpg?height=256&x=1"), "https://pics.example.net");
    EXPECT_EQ(FBManager::SchemeAndHost("http://127.0.0.1:8080?x"), "http://127.0.0.1:8080");
    EXPECT_EQ(FBManager::SchemeAndHost("no-scheme/path"), "");
}

TEST_F(LoginScreenTest, LogoutSignsOutOfTheChosenNetworkOnly) {
    // Only the start-up is needed here, so the test waits for the manager to exist and opens no
    // panel.
    Launch();
    ASSERT_TRUE(Await([&] { return SocialNetworkingManager::Instance() != nullptr; }));
    SocialNetworkingManager* social = SocialNetworkingManager::Instance();
    auto& sandbox = platform::Services::Sandbox();
    EXPECT_EQ(social->currentActiveSN, VeltraSN::Veltra_FB) << "Facebook until a screen chooses";
    // The counts are running totals over all the rows, not calls made by one row.
    struct Row {
        VeltraSN chosen;
        size_t facebook, google, apple;
    };
    // Facebook has to be signed in first, or its logout would have nothing to end and the count of
    // 1 below would not come about.
    sandbox.facebook.QueueSuccess(sandbox.facebook.DefaultProfile());
    bool in = false;
    sandbox.facebook.Login([&](const platform::SignInResult&) { in = true; });
    // The callback writes to a local variable, so the test must not go on before it has run.
    ASSERT_TRUE(Await([&] { return in; }));
    // Apple adds nothing to any count, Google then adds its one, and Facebook brings its own to 1.
    // The repeated Facebook row stays at 1, because the first logout has already ended that
    // session.
    for (Row row : {Row{VeltraSN::Veltra_Apple, 0, 0, 0}, Row{VeltraSN::Veltra_GPlus, 0, 1, 0},
                    Row{VeltraSN::Veltra_FB, 1, 1, 0}, Row{VeltraSN::Veltra_FB, 1, 1, 0}}) {
        social->currentActiveSN = row.chosen;
        social->Logout();
        EXPECT_EQ(sandbox.facebook.Log().Count("Logout"), row.facebook);
        EXPECT_EQ(sandbox.google.Log().Count("Logout"), row.google);
        EXPECT_EQ(sandbox.apple.Log().Count("Logout"), row.apple);
    }
    EXPECT_EQ(social->status, SocialNetworkingManager::LoginStatusCode::LoggingOut);
}

TEST_F(LoginScreenTest, ARevokedAppleIdIsForgottenWhenTheAdapterStarts) {
    struct Row {
        std::optional<platform::CredentialState> state;
        bool kept;
    };
    // Only a definite "revoked" or "not found" drops the stored id. A missing state stands for a
    // check that gave no answer, and the id is kept then so that a passing failure does not sign
    // the user out.
    const Row rows[] = {{platform::CredentialState::Revoked, false}, {platform::CredentialState::NotFound, false},
                        {platform::CredentialState::Authorized, true}, {platform::CredentialState::Transferred, true},
                        {std::nullopt, true}};
    for (const Row& row : rows) {
        // Written anew for every row, since the rows before may have removed it, and before the
        // adapter is created, because the check runs as it starts.
        platform::PlayerPrefs::SetString(AppleSignInManager::kAppleUserIdKey, "apple-5");
        platform::Services::Sandbox().apple.SetCredentialState("apple-5", row.state);
        auto* apple = engine::Object::Create("Apple")->AddComponent<AppleSignInManager>();
        Settle(0.2);
        EXPECT_TRUE(apple->HasAuthManager());
        EXPECT_EQ(platform::PlayerPrefs::HasKey(AppleSignInManager::kAppleUserIdKey), row.kept)
            << (row.state ? static_cast<int>(*row.state) : -1);
        // Removes the adapter so that an earlier one cannot touch the id the next row stores.
        engine::Destroy(apple->GetObject());
    }
    // A revocation the service reports later forgets the id too.
    platform::PlayerPrefs::SetString(AppleSignInManager::kAppleUserIdKey, "apple-5");
    engine::Object::Create("Apple")->AddComponent<AppleSignInManager>();
    // Lets the adapter finish its first check and start listening; a revocation sent before that
    // could pass unheard.
    Settle(0.1);
    platform::Services::Sandbox().apple.RevokeCredentials();
    Settle(0.1);
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(AppleSignInManager::kAppleUserIdKey));
}

}  // namespace

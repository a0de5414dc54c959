// The sign-up panel the landing offers a guest who finished the tour, through
// the real start-up against a fake backend: the password rule, the form's
// warnings, the registration, the existing-user and cancel ways out, and the
// social nickname save's attributes.

#include <cstdlib>
#include <string>
#include <vector>

#include "AccountFixture.h"
#include "account/signin/LoginScreen.h"
#include "account/signin/LoginValidation.h"
#include "account/signin/SignUpScreen.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/ShellLayout.h"
#include "engine/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "model/AppConfig.h"
#include "platform/Files.h"
#include "platform/image/PngWriter.h"
#include "platform/services/Services.h"
#include "support/UiDriver.h"

namespace {

using account_test::Json;

// The place of the panel in the scene, which P puts in front of every control's path. The
// "(Clone)" endings are part of the names of objects made from prefabs, so renaming a prefab or
// moving the panel breaks all taps and typing in this fixture.
constexpr const char* kPanel = "Canvas/MainCanvas/LaunchScreen(Clone)/SignUpMainPanel(Clone)";

std::string L(const std::string& key) { return LocalizationManager::Instance().GetText(key); }

TEST(PasswordRuleTest, FiveToTwentyCharactersOfTheSet) {
    struct Case {
        std::string password;
        const char* message;  // "" when it passes
    };
    // Length is counted in characters and not in bytes: "ab£cd" has five characters in six bytes
    // and passes, while "a£££" has seven bytes but four characters and is refused. Twenty is the
    // last length that passes. "abcdé" and "abc<d" are long enough but hold a character outside
    // the set, and both get the same message as a wrong length.
    const Case cases[] = {
        {"", "PasswordShouldNotBeEmpty"},
        {"abcd", "NumberOfCharacters"},
        {"abcde", ""},
        {std::string(20, 'a'), ""},
        {std::string(21, 'a'), "NumberOfCharacters"},
        {"ab cde", "NumberOfCharacters"},
        {"ab£cd", ""},  // the pound sign is one character, though two bytes
        {"a£££", "NumberOfCharacters"},
        {"[]/!$%^&*()-_+{};:'@#.?", "NumberOfCharacters"},  // the whole set, but 23 long
        {"a[]/!$%^&*()-_+{}", ""},
        {"abcde\xC3", "NumberOfCharacters"},  // a torn character
        {"abcdé", "NumberOfCharacters"},
        {"abc<d", "NumberOfCharacters"},
    };
    for (const Case& c : cases) {
        // The message starts with a text that no case expects, so a call that left it alone would
        // be noticed. A password that passes must clear it.
        std::string message = "unchanged";
        const bool ok = SignUpScreen::ValidatePassword(c.password, message);
        EXPECT_EQ(ok, *c.message == 0) << c.password;
        EXPECT_EQ(message, *c.message ? L(c.message) : std::string()) << c.password;
    }
}

TEST(SignUpFormTest, TheFirstMessageThatAppliesWins) {
    using Form = LoginValidation::SignUpForm;
    struct Case {
        const char* name;
        Form form;
        const char* key;  // "" when the form may be sent
    };
    const Case cases[] = {
        {"AllEmptyAsksForTheEmail", {"", "", "", "", ""}, "ValidEmail"},
        {"ABadEmail", {"A", "B", "a@b", "secret1", "secret1"}, "ValidEmail"},
        {"AShortPassword", {"A", "B", "a@b.co", "abc", "abc"}, "NumberOfCharacters"},
        {"AnEmptyPassword", {"A", "B", "a@b.co", "", ""}, "PasswordShouldNotBeEmpty"},
        {"NoConfirmation", {"A", "B", "a@b.co", "secret1", ""}, "keyConfirmPassword"},
        {"ADifferentConfirmation", {"A", "B", "a@b.co", "secret1", "secret2"}, "PasswordNotMatch"},
        {"NoFirstName", {"", "B", "a@b.co", "secret1", "secret1"}, "MandatoryFields"},
        {"NoLastName", {"A", "", "a@b.co", "secret1", "secret1"}, "MandatoryFields"},
        {"Complete", {"A", "B", "a@b.co", "secret1", "secret1"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoginValidation::SignUpWarning(c.form), *c.key ? L(c.key) : std::string()) << c.name;
}

TEST(SocialSignUpAttributesTest, EachNetworkInItsOwnOrder) {
    // The record supplies the tour's progress and the picture held so far. Its avatar_03 differs
    // from the avatar_05 passed in the call, so the expected texts show which of the two each
    // network uses.
    UserDetailsResponseModel record;
    record.on_boarding = 1;
    record.on_boarding_stage = 4;
    record.on_boarding_step_count = 4;
    record.profile_picture = "avatar_03.jpg";
    FacebookUserInfo fb;
    fb.firstName = "Ann";
    fb.lastName = "Lee";
    fb.email = "ann@x.co";
    // No email is set for this profile, and the expected text for it has no email_id.
    SNUserInfo g;
    g.firstName = "Bo";
    g.lastName = "Ek";
    AppleIDCredential apple;
    apple.hasFullName = true;
    apple.givenName = "Cy";
    apple.familyName = "Do";
    apple.email = "cy@x.co";
    // The three network types are turned into the common SocialUserInfo. The table below keeps
    // pointers to these objects, so they have to live until the loop is done.
    const SocialUserInfo fbInfo = fb, gInfo = g, appleInfo = apple;
    struct Case {
        ESocialNetworkType network;
        const SocialUserInfo* profile;
        const char* referral;
        const char* expected;
    };
    // The texts are compared literally, so the order of the keys counts and differs: Facebook puts
    // the referral before the picture, Google after it. Facebook sends the picture from the call,
    // the other two the one in the record. Apple leaves out the tour's progress. A referral is
    // sent in small letters, so "KAI" becomes "kai", and is left out when there is none.
    const Case cases[] = {
        {ESocialNetworkType::Facebook, &fbInfo, "KAI",
         R"({"nick_name":"Nick","first_name":"Ann","last_name":"Lee","source":"Social","on_boarding":1,)"
         R"("on_boarding_stage":4,"on_boarding_step_count":4,"referred_uname":"kai","profile_picture":"avatar_05.jpg",)"
         R"("email_id":"ann@x.co"})"},
        {ESocialNetworkType::GPlus, &gInfo, "Kai",
         R"({"nick_name":"Nick","first_name":"Bo","last_name":"Ek","source":"Social","on_boarding":1,)"
         R"("on_boarding_stage":4,"on_boarding_step_count":4,"profile_picture":"avatar_03.jpg","referred_uname":"kai"})"},
        {ESocialNetworkType::Apple, &appleInfo, "",
         R"({"nick_name":"Nick","first_name":"Cy","last_name":"Do","source":"Social","profile_picture":"avatar_03.jpg",)"
         R"("email_id":"cy@x.co"})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SignUpScreen::SocialAttributes(c.network, c.profile, record, "Nick", c.referral, "avatar_05.jpg"),
                  c.expected)
            << static_cast<int>(c.network);
}

// Brings a guest to the sign-up panel through the real start-up and keeps what the app sends to
// the registration route. The base fixture supplies the app, the fake backend and the token files.
class SignUpScreenTest : public account_test::AccountTest {
protected:
    // The size is set before the base set-up, so that whatever is laid out from then on already
    // uses it.
    void SetUp() override {
        // The screen the app lays out on.
        engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
        AccountTest::SetUp();
        // The handler reads registerReply when a request arrives, not when it is installed, so a
        // test may change the reply at any time before it taps the button. It also stores the
        // body, which makes the number of entries the number of requests.
        backend.On("POST", "/auth/register", [this](const test::FakeRequest& r) {
            registrations.push_back(r.body);
            return registerReply;
        });
    }

    // A guest who played the tour starts at home; the login scene's landing offers the sign-up panel.
    SignUpScreen* Opened() {
        API::TokenModel guest = account_test::Token(true, "g1", false, true, API::ELoginType::Guest);
        SignIn(guest);
        // The same guest token is stored a second time as the link token. The two files then go
        // separate ways: a registration drops the session and keeps the link, an existing user
        // gives up both.
        EXPECT_TRUE(API::TokenFiles::WriteLinkToken(guest));
        ServeUser(Json{{"user_id", "u1"}, {"nick_name", "Kai"}, {"source", "Guest"}, {"on_boarding", 1},
                       {"fav_team", "t1"}});
        Launch();
        // Null tells the caller that the app never got home; the tests assert on it before they
        // use the panel.
        if (!AtHome()) return nullptr;
        Root()->sceneController->SwitchScene(SceneType::LoginScene);
        // The result of the wait is not looked at, because a panel that never came shows up as a
        // null return below.
        Await([] { return Screen() != nullptr; });
        Settle(0.2);
        return Screen();
    }
    static SignUpScreen* Screen() { return engine::Object::FindObjectOfType<SignUpScreen>(true); }
    static std::string P(const std::string& rest) { return std::string(kPanel) + "/" + rest; }
    bool Type(const std::string& field, const std::string& text) { return test::UiDriver(h).Type(P(field), text); }
    bool Tap(const std::string& path) { return test::UiDriver(h).Tap(P(path)); }
    static std::string FileBytes(const std::string& path) {
        auto bytes = platform::Files::ReadAll(path);
        return bytes ? *bytes : std::string("<none>");
    }
    static std::string TokenPath() { return AppConfig::Instance()->TokenPath(); }
    static platform::ServiceCall LastSignUpEvent() {
        platform::ServiceCall last;
        // The log is walked to its end and the latest match wins. With no SignUp event at all, an
        // empty call is returned, which then fails the comparison of its payload. Arguments are
        // checked for being there before the first one is read.
        for (const auto& call : platform::Services::Sandbox().engagement.Log().Calls("TrackEvent"))
            if (!call.args.empty() && call.args[0] == "SignUp") last = call;
        return last;
    }
    // Everything but the confirmation is valid: "ab£cd1" has six characters of the allowed set. A
    // test therefore decides with its one argument whether the form passes. A field that cannot be
    // typed into ends this helper but not the calling test.
    void FillForm(const std::string& confirmation) {
        ASSERT_TRUE(Type("SignUpForm/FirstName", "Ann"));
        ASSERT_TRUE(Type("SignUpForm/LastName", "Lee"));
        ASSERT_TRUE(Type("SignUpForm/Email", "ann@lee.co"));
        ASSERT_TRUE(Type("SignUpForm/Password", "ab£cd1"));
        ASSERT_TRUE(Type("SignUpForm/ConfirmPassword", confirmation));
    }

    void TearDown() override {
        AccountTest::TearDown();
        // The screen size is shared by the whole process and not owned by the fixture. Without
        // this line, tests that run later would be laid out at the size set above.
        engine::Screen::SetSize(1080, 1920);
    }

    std::vector<std::string> registrations;
    FakeReply registerReply = FakeReply::Ok(Json(""));
};

TEST_F(SignUpScreenTest, ARegistrationCarriesTheGuestAndOpensTheLoginPanel) {
    SignUpScreen* screen = Opened();
    ASSERT_NE(screen, nullptr);
    // Neither the Apple button nor the nickname panel belongs to the plain email form, so both
    // must be hidden when the panel opens.
    EXPECT_FALSE(screen->appleButtonObject->ActiveSelf());
    EXPECT_FALSE(screen->go_NickNamePanel->ActiveSelf());
    Paint("signup");
    FillForm("ab£cd1");
    Paint("signup-typed");
    ASSERT_TRUE(Tap("SignUpForm/SignUpButton"));
    // The login panel appears after the reply to the registration, so the stored requests and
    // token files are complete once it is there.
    ASSERT_TRUE(Await([&] { return engine::Object::FindObjectOfType<LoginScreen>(true) != nullptr; }));
    Settle(0.2);

    ASSERT_EQ(registrations.size(), 1u);
    Json body;
    ASSERT_TRUE(platform::ParseJson(registrations[0], body));
    EXPECT_EQ(body["firstName"], "Ann");
    EXPECT_EQ(body["secondName"], "Lee");
    EXPECT_EQ(body["email"], "ann@lee.co");
    EXPECT_EQ(body["password"], "ab£cd1");
    // The guest's id goes along with the form, which lets the backend tie the new account to what
    // this guest has played.
    EXPECT_EQ(body["guestId"], "g1");
    EXPECT_FALSE(API::TokenFiles::ReadToken().has_value()) << "the guest's session is given up";
    auto link = API::TokenFiles::ReadLinkToken();
    ASSERT_TRUE(link.has_value()) << "the link stays for the new account's first login";
    EXPECT_EQ(link->guestId, "g1");
    EXPECT_EQ(Screen(), nullptr) << "the sign-up panel is gone";
    EXPECT_EQ(platform::DumpJson(LastSignUpEvent().payload),
              R"({"SignUpThrough":"Email","Email":"ann@lee.co","Status":"Success"})");
}

TEST_F(SignUpScreenTest, AFormThatFailsWarnsAndSendsNothing) {
    SignUpScreen* screen = Opened();
    ASSERT_NE(screen, nullptr);
    // "other1" would itself pass the password rule, so the difference between the two fields is
    // all that can stop this form.
    FillForm("other1");
    ASSERT_TRUE(Tap("SignUpForm/SignUpButton"));
    Settle(0.2);
    EXPECT_TRUE(screen->warningText->GetObject()->ActiveSelf());
    EXPECT_EQ(screen->warningText->text, L("PasswordNotMatch"));
    EXPECT_TRUE(registrations.empty());
}

TEST_F(SignUpScreenTest, ARefusedRegistrationKeepsTheFormAndTheSession) {
    // The reply is changed before the button is tapped; the handler picks it up when the request
    // comes in.
    registerReply = FakeReply::Status(400, "An account with this e-mail address already exists.");
    SignUpScreen* screen = Opened();
    ASSERT_NE(screen, nullptr);
    FillForm("ab£cd1");
    ASSERT_TRUE(Tap("SignUpForm/SignUpButton"));
    // A refusal opens no other panel that could be waited for, so a fixed time is given. The count
    // below makes sure that the request really went out and that the form did not stay open for
    // lack of a tap.
    Settle(0.5);
    EXPECT_EQ(registrations.size(), 1u);
    EXPECT_EQ(Screen(), screen) << "the form stays";
    EXPECT_TRUE(API::TokenFiles::ReadToken().has_value());
    EXPECT_FALSE(Spinning());
}

TEST_F(SignUpScreenTest, AnExistingUserGivesUpTheGuestLink) {
    ASSERT_NE(Opened(), nullptr);
    ASSERT_TRUE(Tap("SignUpForm/ExistingUserButton"));
    ASSERT_TRUE(Await([&] { return engine::Object::FindObjectOfType<LoginScreen>(true) != nullptr; }));
    // In contrast to a new registration, the link goes too: an account that already exists must
    // not take over this guest at its next login.
    EXPECT_FALSE(API::TokenFiles::ReadLinkToken().has_value());
    EXPECT_FALSE(API::TokenFiles::ReadToken().has_value());
    EXPECT_TRUE(registrations.empty());
}

TEST_F(SignUpScreenTest, CancelTakesTheGuestHomeWithTheSessionUntouched) {
    ASSERT_NE(Opened(), nullptr);
    // The raw bytes of both files are kept, which is stricter than comparing tokens: even a
    // rewrite with the same meaning but other text would be noticed.
    const std::string before = FileBytes(TokenPath());
    const std::string linkBefore = FileBytes(AppConfig::Instance()->LinkTokenPath());
    ASSERT_TRUE(Tap("CancelButton"));
    ASSERT_TRUE(AtHome());
    EXPECT_EQ(FileBytes(TokenPath()), before);
    EXPECT_EQ(FileBytes(AppConfig::Instance()->LinkTokenPath()), linkBefore);
}

}  // namespace

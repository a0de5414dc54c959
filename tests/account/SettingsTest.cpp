// The settings screen as the settings scene loads it, through the real start-up
// against a fake backend: the entries each kind of user sees, the guard of the
// registered-only entries, the switches, logout, account deletion and
// deactivation.

#include "SettingsFixture.h"

namespace settings_test {

// Each kind of user sees its own entries: guests the sign-up, social accounts no change of password.
void ExpectEntries(SettingsTableView* list, bool signUp, bool changePassword) {
    // A fatal assertion leaves just this helper, which is why it returns void. The calling test
    // carries on after a null list, so a caller must not use the list afterwards without its own
    // check.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->guestUser->ActiveSelf(), signUp);
    EXPECT_EQ(list->changePasswordObject->ActiveSelf(), changePassword);
    // The localized word for "version" has to occur somewhere in the label; the rest of the label
    // is not compared, so a change there does not break the test.
    EXPECT_NE(list->versionText->text.find(LocalizationManager::Instance().GetText("version")), std::string::npos);
}
TEST_F(SettingsTest, AGuestSeesTheSignUpEntry) {
    // A guest also sees the change-password entry. It is not hidden but guarded when tapped, which
    // ExpectGuestPrompts checks.
    ExpectEntries(Opened("Guest"), true, true);
    Paint("settings-guest");
}
TEST_F(SettingsTest, ASocialAccountSeesNoChangeOfPassword) { ExpectEntries(Opened("Social"), false, false); }
TEST_F(SettingsTest, AnEmailAccountSeesBoth) { ExpectEntries(Opened("Email"), false, true); }

// Change password and blocked users are for registered users: anyone else gets the guest prompt.
void SettingsTest::ExpectGuestPrompts() {
    // The alert queue is emptied before each tap, so that the WARNING found below belongs to this
    // entry and cannot be left over from the round before.
    for (const char* entry : {"ChangePassword", "BlockedUsers"}) {
        Alerts()->ClearAlertQueue();
        ASSERT_TRUE(TapEntry(entry));
        auto prompt = Alert("WARNING");
        ASSERT_NE(prompt, nullptr) << entry;
        EXPECT_EQ(prompt->path, "Prefabs/Alerts/OnboardigAlertView");
        const std::string notice = platform::Text::ToUpper(LocalizationManager::Instance().GetText("OnlyRegisteredUsers"));
        // The description is compared by its first characters, as long as the upper-cased notice,
        // so further text may follow the notice.
        EXPECT_EQ(prompt->description.substr(0, notice.size()), notice);
        EXPECT_EQ(prompt->description.back(), '.');
        // Together with the check above, the last two characters settle that the text ends in
        // exactly one stop: an ending "X." passes and "X.." fails, as would happen if a stop were
        // added to a text that already had one.
        EXPECT_NE(prompt->description.substr(prompt->description.size() - 2), "..") << "one stop";
        Alerts()->RemoveAlertWithoutCallBack();
        Settle(0.1);
    }
}
TEST_F(SettingsTest, AGuestIsPromptedForRegisteredOnlyEntries) {
    // This account is a guest opened with 1, while the next test opens an email account with 0.
    // Each thus fails a different condition, being registered or being through with the tour, and
    // either one is enough for the prompt.
    ASSERT_NE(Opened("Guest", 1), nullptr);
    ExpectGuestPrompts();
}
TEST_F(SettingsTest, APlayerStillInTheTourIsPromptedToo) {
    ASSERT_NE(Opened("Email", 0), nullptr);
    ExpectGuestPrompts();
}

TEST_F(SettingsTest, ThePushSwitchIsStoredAndShownNextTime) {
    SettingsTableView* list = Opened();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(test::UiDriver(h).Tap(std::string(kList) + "/PushSwitch/On"));
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Notifications"), 1);
    EXPECT_TRUE(NotificationManager::Instance()->IsNotificationEnabled());
    ASSERT_TRUE(test::UiDriver(h).Tap(std::string(kList) + "/SoundSwitch/Off"));
    // The default of 1 matters: if the switch had stored nothing, the call would return 1 and the
    // check would fail. Reading 0 proves that the value was written.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Sound", 1), 0);
    // Going home and back makes the settings scene load again, so the switches checked below have
    // to take their state from what was stored and not from the taps.
    Root()->sceneController->SwitchScene(SceneType::HomeScene);
    ASSERT_TRUE(AtHome());
    Root()->sceneController->SwitchScene(SceneType::SettingsScene);
    // All three conditions are needed: the scene is the active one, its list exists, and the scene
    // controller has finished switching. Reading the switches earlier could meet a half-loaded
    // screen.
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::SettingsScene) && List() && !Root()->sceneController->IsSwitching(); }));
    Settle(0.2);
    // The list is fetched again because the earlier pointer belongs to the scene that was left.
    list = List();
    // In both pairs index 0 is the off toggle and index 1 the on toggle. Push was switched on, so
    // [1] is set and [0] clear; sound was switched off, so sound_toggles[0] is set.
    EXPECT_TRUE(list->notification_toggles[1]->IsOn());
    EXPECT_FALSE(list->notification_toggles[0]->IsOn());
    EXPECT_TRUE(list->sound_toggles[0]->IsOn()) << "sound shows off";
    EXPECT_EQ(list->notification_toggles[1]->GetObject()->GetComponentInChildren<engine::Text>(true)->color,
              engine::Color::White());
}

TEST_F(SettingsTest, LogoutAsksFirstAndForgetsTheSessionAndTheGuestLink) {
    ASSERT_NE(Opened(), nullptr);
    SetSomePreferences();
    // The key is set by hand so that its removal by the logout can be seen below; without it the
    // HasKey check would pass for nothing.
    platform::PlayerPrefs::SetInt(GameManager::kOnboardPopUpKey, 1);
    ASSERT_TRUE(TapEntry("Logout"));
    auto confirm = Alert("Logout");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->buttonTitles, (std::vector<std::string>{"NO", "YES"}));
    // The flag picks the button: false is the first title, NO, and true the second, YES. After NO
    // the dialogue has been used up, so the entry must be tapped again to get another.
    Answer("Logout", false);
    Settle(0.1);
    EXPECT_TRUE(API::TokenFiles::ReadToken().has_value()) << "NO keeps the session";
    ASSERT_TRUE(TapEntry("Logout"));
    Answer("Logout", true);
    // Arrival at the login scene is awaited first, since the token files are read straight from
    // storage and would still be there while the logout is under way.
    ASSERT_TRUE(AtLogin());
    EXPECT_FALSE(API::TokenFiles::ReadToken().has_value());
    EXPECT_FALSE(API::TokenFiles::ReadLinkToken().has_value()) << "the next account must not link this guest";
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(GameManager::kOnboardPopUpKey));
    // A logout takes out selected keys, unlike a deletion, after which this same preference is
    // gone.
    EXPECT_EQ(platform::PlayerPrefs::GetString("SelectedTeam"), "t1") << "other preferences stay";
}

TEST_F(SettingsTest, ADeletedAccountLeavesOnlySoundAndMusic) {
    backend.On("DELETE", kDeletePath, FakeReply::Ok(Json("")));
    ASSERT_NE(Opened(), nullptr);
    SetSomePreferences();
    ConfirmDeletion();
    ASSERT_TRUE(AtLogin());
    EXPECT_EQ(Sent("DELETE", kDeletePath).size(), 1u);
    // The deletion drops the preferences in general but leaves sound and music at 1, so the two
    // checks that follow guard against a plain wipe that would leave them without a value.
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("SelectedTeam"));
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Sound"), 1);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Music"), 1);
    EXPECT_FALSE(API::TokenFiles::ReadToken().has_value());
    EXPECT_FALSE(API::TokenFiles::ReadLinkToken().has_value());
    EXPECT_TRUE(alerts.empty()) << "never the backend client's status alert";
}

// Runs one failing deletion from the open screen to its alert and checks that nothing was lost:
// the scene, the session and the preferences stay and the spinner stops. Title and buttons are
// what tells a refusal from a missing answer. The alert is left unanswered, so a caller can go on
// to press one of its buttons.
void SettingsTest::ExpectFailedDeletion(FakeReply reply, const std::string& title, const std::vector<std::string>& buttons) {
    backend.On("DELETE", kDeletePath, reply);
    ASSERT_NE(Opened(), nullptr);
    SetSomePreferences();
    ConfirmDeletion();
    // The alert comes with the outcome of the request, some frames after the confirmation, so it
    // is awaited; the checks below would otherwise look at a deletion still in progress.
    ASSERT_TRUE(Await([&] { return Alert(title) != nullptr; }));
    EXPECT_EQ(Alert(title)->buttonTitles, buttons);
    EXPECT_TRUE(ActiveIs(SceneType::SettingsScene));
    EXPECT_TRUE(API::TokenFiles::ReadToken().has_value());
    EXPECT_EQ(platform::PlayerPrefs::GetString("SelectedTeam"), "t1");
    EXPECT_FALSE(Spinning());
    EXPECT_TRUE(alerts.empty()) << "never the backend client's status alert";
}
TEST_F(SettingsTest, ARefusedDeletionKeepsEverythingAndSaysSo) {
    ExpectFailedDeletion(FakeReply::Status(400, "no"), "Account Deactivation", {"OK"});
}
TEST_F(SettingsTest, ADeletionWithoutAnswerOffersHomeOrReload) {
    ExpectFailedDeletion(FakeReply::Dropped(), "INFORMATION", {"RETURN HOME", "RELOAD"});
    // True presses the second button, here RELOAD; the first one would be RETURN HOME.
    Answer("INFORMATION", true);
    Settle(0.2);
    EXPECT_NE(engine::Object::FindObjectOfType<DeleteUserAccountDialogue>(true), nullptr) << "RELOAD reopens it";
}

// The reply comes once the user has left the settings: the account is gone on the server, so the session goes too.
class RemovalAfterSettingsTest : public SettingsTest, public ::testing::WithParamInterface<bool> {};

// The order of steps makes the case: the request is out, the settings list is destroyed, and then
// the reply arrives. The sign-out must therefore not depend on the view that started the request.
// The parameter chooses between deactivation (true) and deletion (false).
TEST_P(RemovalAfterSettingsTest, StillSignsOut) {
    const bool deactivate = GetParam();
    FakeReply slow = FakeReply::Ok(Json(""));
    // The delay has to outlast the scene switch below. With a quick reply the settings would still
    // be open when it came, and the test would no longer cover a late one.
    slow.delaySeconds = 1.0;
    backend.On("DELETE", deactivate ? kDeactivatePath : kDeletePath, slow);
    ASSERT_NE(Opened(), nullptr);
    if (deactivate) {
        ASSERT_TRUE(TapEntry("DeactivateAccount"));
        Answer("Deactivate Account ?", true);
    } else {
        ConfirmDeletion();
    }
    // A turning spinner shows that the request has gone out before the scene is left; otherwise
    // leaving might simply mean that nothing was sent.
    ASSERT_TRUE(Spinning());
    ShellRoot::SwitchScene(SceneType::HomeScene);
    ASSERT_TRUE(Await([&] { return List() == nullptr; }));
    ASSERT_TRUE(AtLogin()) << "the removed account's session stayed";
    EXPECT_FALSE(API::TokenFiles::ReadToken().has_value());
    // The spinner must stop although the view that was waiting for the reply no longer exists.
    EXPECT_FALSE(Spinning());
    EXPECT_FALSE(API::TokenFiles::ReadLinkToken().has_value());
}

// Bool() yields false and true, and the lambda turns them into the readable suffixes Deletion and
// Deactivation. GoogleTest wants such names unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Removals, RemovalAfterSettingsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Deactivation" : "Deletion"; });

TEST_F(SettingsTest, ADeactivatedAccountKeepsItsPreferencesAndTheLandingSaysSoOnce) {
    backend.On("DELETE", kDeactivatePath, FakeReply::Ok(Json("")));
    ASSERT_NE(Opened(), nullptr);
    SetSomePreferences();
    ASSERT_TRUE(TapEntry("DeactivateAccount"));
    auto confirm = Alert("Deactivate Account ?");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->buttonTitles, (std::vector<std::string>{"Cancel", "Proceed"}));
    Answer("Deactivate Account ?", true);
    ASSERT_TRUE(AtLogin());
    EXPECT_EQ(Sent("DELETE", kDeactivatePath).size(), 1u);
    // This is where deactivation differs from deletion: the session and the guest link go, but the
    // chosen team is kept.
    EXPECT_EQ(platform::PlayerPrefs::GetString("SelectedTeam"), "t1");
    EXPECT_FALSE(API::TokenFiles::ReadToken().has_value());
    EXPECT_FALSE(API::TokenFiles::ReadLinkToken().has_value());
    // The alert is awaited before the key is checked, because the key has to survive the scene
    // change to bring the alert up and is gone once it has been shown.
    ASSERT_TRUE(Await([&] { return Alert("Alert") != nullptr; })) << "the landing's deactivation alert";
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(LaunchScreen::kAccountDeactivatedKey)) << "shown once";
}

TEST(ChangePasswordFormTest, TheFirstFailingCheckWins) {
    struct Case {
        const char* oldText;
        const char* newText;
        const char* confirm;
        const char* key;  // "" when the change may be sent
    };
    // The rows fix the order of the checks. With just the old password filled in, the new one is
    // asked for, although the confirmation is missing too. "new£12" against "new£13" has a valid
    // length and valid characters, so it gets as far as the comparison and fails there.
    const Case cases[] = {
        {"", "", "", "EnterTheOldPassword"},
        {"old12", "", "", "EnterTheNewPassword"},
        {"old12", "new£12", "", "ConfirmPassword"},
        {"old12", "ne w12", "ne w12", "NumberOfCharacters"},
        {"old12", "abc", "abc", "NumberOfCharacters"},  // the app's rule applies to the new password
        {"old12", "aaaaaaaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaaaaaaa", "NumberOfCharacters"},  // 21
        {"old12", "new£12", "new£13", "PasswordNotMatch"},
        {"old12", "new£12", "new£12", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangePasswordView::SaveWarning(c.oldText, c.newText, c.confirm),
                  *c.key ? LocalizationManager::Instance().GetText(c.key) : std::string())
            << c.newText;
}

TEST_F(SettingsTest, AChangedPasswordSignsTheUserOut) {
    backend.On("POST", "/auth/updatePassword", FakeReply::Status(200, "Your password has been changed."));
    ASSERT_NE(Opened(), nullptr);
    ASSERT_TRUE(TapEntry("ChangePassword"));
    Settle(0.2);
    auto* view = engine::Object::FindObjectOfType<ChangePasswordView>(true);
    ASSERT_NE(view, nullptr);
    test::UiDriver ui(h);
    // Each frame the fields left with text are checked, the old password as well.
    ASSERT_TRUE(ui.Type(PathOf(view->oldPassword->GetObject()), "ab"));
    // A single frame runs with the field still focused, so "ab", though shorter than the five
    // characters the rule wants, must not be reported yet. Leaving the field below lets the check
    // of the following frames show it.
    h.Frame();
    EXPECT_FALSE(view->go_errorMessage->ActiveSelf()) << "not while it is typed";
    view->oldPassword->DeactivateInputField();
    Settle(0.1);
    ASSERT_TRUE(view->go_errorMessage->ActiveSelf());
    EXPECT_EQ(view->go_errorMessage->GetComponent<engine::Text>()->text,
              LocalizationManager::Instance().GetText("NumberOfCharacters"));
    // The field is emptied first, so that it holds just what is typed next.
    view->oldPassword->SetText("");
    ASSERT_TRUE(ui.Type(PathOf(view->oldPassword->GetObject()), "old12"));
    ASSERT_TRUE(ui.Type(PathOf(view->newPassword->GetObject()), "abc"));
    ASSERT_TRUE(ui.Type(PathOf(view->confirmNewPassword->GetObject()), "abc"));
    // "abc" matches its confirmation and every field is filled, so the length rule alone stops the
    // request here.
    ASSERT_TRUE(TapObject(view->GetObject()->Find("Card/ActionButton")));
    EXPECT_TRUE(view->go_errorMessage->ActiveSelf());
    EXPECT_TRUE(Sent("POST", "/auth/updatePassword").empty()) << "a password the rule refuses is not sent";
    view->newPassword->SetText("");
    view->confirmNewPassword->SetText("");
    ASSERT_TRUE(ui.Type(PathOf(view->newPassword->GetObject()), "new£12"));
    ASSERT_TRUE(ui.Type(PathOf(view->confirmNewPassword->GetObject()), "new£12"));
    Paint("settings-change-password");
    ASSERT_TRUE(TapObject(view->GetObject()->Find("Card/ActionButton")));
    ASSERT_TRUE(Await([&] { return Alert("Password Changed") != nullptr; }));
    auto sent = Sent("POST", "/auth/updatePassword");
    ASSERT_EQ(sent.size(), 1u);
    // The body is compared as text, so the order of the keys counts, and the pound sign must
    // travel as it was typed. The confirmation is not part of the request.
    EXPECT_EQ(sent[0].body, R"({"oldPassword":"old12","newPassword":"new£12"})");
    EXPECT_EQ(engine::Object::FindObjectOfType<ChangePasswordView>(true), nullptr) << "the panel is gone";
    // The session ends after this alert is answered; until then the panel is already gone but the
    // login scene has not been asked for.
    Answer("Password Changed", true);
    ASSERT_TRUE(AtLogin());
    EXPECT_FALSE(API::TokenFiles::ReadToken().has_value());
}

TEST_F(SettingsTest, APromoCodeGoesOutInCapitalsOncePerTap) {
    backend.On("POST", "/promo", FakeReply::Status(200, "You received 100 coins."));
    ASSERT_NE(Opened(), nullptr);
    ASSERT_TRUE(TapEntry("PromoCode"));
    Settle(0.2);
    auto* view = engine::Object::FindObjectOfType<PromoCodeView>(true);
    ASSERT_NE(view, nullptr);
    engine::Object* redeem = view->GetObject()->Find("Card/ActionButton");
    // The first tap comes with nothing typed: the panel warns in its own label and stays open for
    // the code.
    ASSERT_TRUE(TapObject(redeem));
    EXPECT_TRUE(view->errorMessageText->GetObject()->ActiveSelf());
    EXPECT_EQ(view->errorMessageText->text, LocalizationManager::Instance().GetText("PlzEnterPromoCodeToRedeem"));
    ASSERT_TRUE(test::UiDriver(h).Type(PathOf(view->promoCodeField->GetObject()), "goal24"));
    EXPECT_EQ(view->promoCodeField->GetText(), "GOAL24");
    Paint("settings-promo-code");
    // Both calls are made without a frame between them, so the second meets the first claim while
    // it is still out. Just one request may result.
    view->OnRedeemAction();
    view->OnRedeemAction();
    ASSERT_TRUE(Await([&] { return Alert(LocalizationManager::Instance().GetText("Information")) != nullptr; }));
    auto sent = Sent("POST", "/promo");
    ASSERT_EQ(sent.size(), 1u) << "one claim per tap";
    EXPECT_EQ(sent[0].body, R"({"promo_code":"GOAL24","nick_name":"Kai"})");
    EXPECT_EQ(Alert(LocalizationManager::Instance().GetText("Information"))->description, "You received 100 coins.");
    EXPECT_EQ(engine::Object::FindObjectOfType<PromoCodeView>(true), nullptr);
}

TEST_F(SettingsTest, ARefusedPromoCodeKeepsThePanel) {
    backend.On("POST", "/promo", FakeReply::Status(400, "This code has been used."));
    ASSERT_NE(Opened(), nullptr);
    ASSERT_TRUE(TapEntry("PromoCode"));
    Settle(0.2);
    auto* view = engine::Object::FindObjectOfType<PromoCodeView>(true);
    ASSERT_NE(view, nullptr);
    view->promoCodeField->SetText("USED1");
    view->OnRedeemAction();
    // Both halves are needed: the spinner is also still before the request starts, so waiting for
    // it alone could end too early.
    ASSERT_TRUE(Await([&] { return !Sent("POST", "/promo").empty() && !Spinning(); }));
    Settle(0.2);
    // The pointer is compared with the one from before, which rules out a panel that was closed
    // and opened afresh.
    EXPECT_EQ(engine::Object::FindObjectOfType<PromoCodeView>(true), view);
}

}  // namespace settings_test

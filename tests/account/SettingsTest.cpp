// The settings screen as the settings scene loads it, through the real start-up
// against a fake backend: the entries each kind of user sees, the guard of the
// registered-only entries, the switches, logout, account deletion and
// deactivation.

#include <cstdlib>
#include <string>
#include <vector>

#include "AccountFixture.h"
#include "account/LaunchScreen.h"
#include "account/SettingsPanels.h"
#include "account/SettingsView.h"
#include "app/alerts/AlertViewController.h"
#include "app/deeplinks/NotificationManager.h"
#include "app/root/DataHandler.h"
#include "app/screens/UIManager.h"
#include "app/screens/ShellLayout.h"
#include "engine/Object.h"
#include "engine/ui/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "app/localization/LocalizationManager.h"
#include "model/AppConfig.h"
#include "platform/text/Text.h"
#include "platform/Files.h"
#include "platform/PlayerPrefs.h"
#include "platform/image/PngWriter.h"
#include "support/UiDriver.h"

namespace {

using account_test::Json;

constexpr const char* kList = "Canvas/MainCanvas/SettingsPanel(Clone)/SettingsList";
constexpr const char* kDeletePath = "/auth/api/auth/delete-user-account";
constexpr const char* kDeactivatePath = "/auth/api/auth/deactivate-user-account";

class SettingsTest : public account_test::AccountTest {
protected:
    // The screen the app lays out on.
    void SetUp() override {
        engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
        AccountTest::SetUp();
        AppConfig::Instance()->remoteConfigURLForPromoCode = backend.Url("/promo");
    }
    void TearDown() override {
        AccountTest::TearDown();
        engine::Screen::SetSize(1080, 1920);
    }
    // Signed in, at home, then the settings scene with the data holder's record of that source.
    SettingsTableView* Opened(const std::string& source = "Email", int onBoarding = 1) {
        API::TokenModel session = LoggedIn();
        session.eLoginType = source == "Guest" ? API::ELoginType::Guest : API::ELoginType::Email;
        SignIn(session);
        EXPECT_TRUE(API::TokenFiles::WriteLinkToken(session));
        ServeUser(Json{{"user_id", "u1"}, {"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 1},
                       {"fav_team", "t1"}});
        Launch();
        if (!AtHome()) return nullptr;
        Root()->dataHandler->userDataModel->source = source;
        Root()->dataHandler->userDataModel->on_boarding = onBoarding;
        Root()->sceneController->SwitchScene(SceneType::SettingsScene);
        if (!Await([&] { return ActiveIs(SceneType::SettingsScene) && !Root()->sceneController->IsSwitching() && List(); }))
            return nullptr;
        Settle(0.3);
        return List();
    }
    static SettingsTableView* List() { return engine::Object::FindObjectOfType<SettingsTableView>(true); }
    // Taps an entry once nothing (a closing alert) covers it any more.
    bool TapEntry(const std::string& entry) {
        const std::string path = std::string(kList) + "/" + entry + "/Button";
        Await([&] { return test::UiDriver(h).IsTappable(path); }, 2);
        return test::UiDriver(h).Tap(path);
    }
    static engine::Object* Entry(const std::string& name) {
        return engine::Object::FindObjectByName(std::string(kList) + "/" + name);
    }
    static AlertViewController* Alerts() { return UIManager::Instance()->alertViewController.get(); }
    // The queued alert with that title; none when there is none.
    static std::shared_ptr<AlertModel> Alert(const std::string& title) {
        for (const auto& model : Alerts()->alertQueue)
            if (model->title == title) return model;
        return nullptr;
    }
    // Answers the queued alert with that title as its view does: the callback, then the alert goes.
    static void Answer(const std::string& title, bool right) {
        auto model = Alert(title);
        ASSERT_NE(model, nullptr) << title;
        if (model->buttonTapped) model->buttonTapped(right);
        if (Alerts()->CurrentAlertView()) Alerts()->RemoveAlertWithoutCallBack();
        else Alerts()->RemoveAlert(model);
    }
    static std::string PathOf(const engine::Object* o) {
        std::string path = o->Name();
        for (const engine::Object* p = o->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
        return path;
    }
    bool AtLogin() {
        return Await([&] { return ActiveIs(SceneType::LoginScene) && !Root()->sceneController->IsSwitching(); });
    }
    // Opens the deletion dialogue and confirms it; the request goes out.
    void ConfirmDeletion() {
        ASSERT_TRUE(TapEntry("DeleteAccount"));
        Settle(0.2);
        auto* dialogue = engine::Object::FindObjectOfType<DeleteUserAccountDialogue>(true);
        ASSERT_NE(dialogue, nullptr);
        EXPECT_FALSE(dialogue->ProceedButton->interactable) << "proceed waits for the check box";
        EXPECT_FLOAT_EQ(dialogue->ProceedButtonText->color.a, 0.5f);
        dialogue->CheckBox->SetIsOn(true);
        EXPECT_TRUE(dialogue->ProceedButton->interactable);
        EXPECT_FLOAT_EQ(dialogue->ProceedButtonText->color.a, 1.0f);
        Settle(0.2);
        Paint("settings-delete-dialogue");
        ASSERT_TRUE(TapObject(dialogue->ProceedButton->GetObject()));
        auto confirm = Alert("Delete Account ?");
        ASSERT_NE(confirm, nullptr);
        ASSERT_EQ(confirm->buttonTitles, (std::vector<std::string>{"Cancel", "Delete"}));
        Answer("Delete Account ?", true);
    }
    void ExpectGuestPrompts();
    void ExpectFailedDeletion(FakeReply reply, const std::string& title, const std::vector<std::string>& buttons);
    void SetSomePreferences() {
        platform::PlayerPrefs::SetString("SelectedTeam", "t1");
        platform::PlayerPrefs::SetInt("Sound", 0);
        platform::PlayerPrefs::Save();
    }
};

// Each kind of user sees its own entries: guests the sign-up, social accounts no change of password.
void ExpectEntries(SettingsTableView* list, bool signUp, bool changePassword) {
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->guestUser->ActiveSelf(), signUp);
    EXPECT_EQ(list->changePasswordObject->ActiveSelf(), changePassword);
    EXPECT_NE(list->versionText->text.find(LocalizationManager::Instance().GetText("version")), std::string::npos);
}
TEST_F(SettingsTest, AGuestSeesTheSignUpEntry) {
    ExpectEntries(Opened("Guest"), true, true);
    Paint("settings-guest");
}
TEST_F(SettingsTest, ASocialAccountSeesNoChangeOfPassword) { ExpectEntries(Opened("Social"), false, false); }
TEST_F(SettingsTest, AnEmailAccountSeesBoth) { ExpectEntries(Opened("Email"), false, true); }

// Change password and blocked users are for registered users: anyone else gets the guest prompt.
void SettingsTest::ExpectGuestPrompts() {
    for (const char* entry : {"ChangePassword", "BlockedUsers"}) {
        Alerts()->ClearAlertQueue();
        ASSERT_TRUE(TapEntry(entry));
        auto prompt = Alert("WARNING");
        ASSERT_NE(prompt, nullptr) << entry;
        EXPECT_EQ(prompt->path, "Prefabs/Alerts/OnboardigAlertView");
        const std::string notice = platform::Text::ToUpper(LocalizationManager::Instance().GetText("OnlyRegisteredUsers"));
        EXPECT_EQ(prompt->description.substr(0, notice.size()), notice);
        EXPECT_EQ(prompt->description.back(), '.');
        EXPECT_NE(prompt->description.substr(prompt->description.size() - 2), "..") << "one stop";
        Alerts()->RemoveAlertWithoutCallBack();
        Settle(0.1);
    }
}
TEST_F(SettingsTest, AGuestIsPromptedForRegisteredOnlyEntries) {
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
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Sound", 1), 0);
    Root()->sceneController->SwitchScene(SceneType::HomeScene);
    ASSERT_TRUE(AtHome());
    Root()->sceneController->SwitchScene(SceneType::SettingsScene);
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::SettingsScene) && List() && !Root()->sceneController->IsSwitching(); }));
    Settle(0.2);
    list = List();
    EXPECT_TRUE(list->notification_toggles[1]->IsOn());
    EXPECT_FALSE(list->notification_toggles[0]->IsOn());
    EXPECT_TRUE(list->sound_toggles[0]->IsOn()) << "sound shows off";
    EXPECT_EQ(list->notification_toggles[1]->GetObject()->GetComponentInChildren<engine::Text>(true)->color,
              engine::Color::White());
}

TEST_F(SettingsTest, LogoutAsksFirstAndForgetsTheSessionAndTheGuestLink) {
    ASSERT_NE(Opened(), nullptr);
    SetSomePreferences();
    platform::PlayerPrefs::SetInt(GameManager::kOnboardPopUpKey, 1);
    ASSERT_TRUE(TapEntry("Logout"));
    auto confirm = Alert("Logout");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->buttonTitles, (std::vector<std::string>{"NO", "YES"}));
    Answer("Logout", false);
    Settle(0.1);
    EXPECT_TRUE(API::TokenFiles::ReadToken().has_value()) << "NO keeps the session";
    ASSERT_TRUE(TapEntry("Logout"));
    Answer("Logout", true);
    ASSERT_TRUE(AtLogin());
    EXPECT_FALSE(API::TokenFiles::ReadToken().has_value());
    EXPECT_FALSE(API::TokenFiles::ReadLinkToken().has_value()) << "the next account must not link this guest";
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(GameManager::kOnboardPopUpKey));
    EXPECT_EQ(platform::PlayerPrefs::GetString("SelectedTeam"), "t1") << "other preferences stay";
}

TEST_F(SettingsTest, ADeletedAccountLeavesOnlySoundAndMusic) {
    backend.On("DELETE", kDeletePath, FakeReply::Ok(Json("")));
    ASSERT_NE(Opened(), nullptr);
    SetSomePreferences();
    ConfirmDeletion();
    ASSERT_TRUE(AtLogin());
    EXPECT_EQ(Sent("DELETE", kDeletePath).size(), 1u);
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("SelectedTeam"));
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Sound"), 1);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Music"), 1);
    EXPECT_FALSE(API::TokenFiles::ReadToken().has_value());
    EXPECT_FALSE(API::TokenFiles::ReadLinkToken().has_value());
    EXPECT_TRUE(alerts.empty()) << "never the backend client's status alert";
}

void SettingsTest::ExpectFailedDeletion(FakeReply reply, const std::string& title, const std::vector<std::string>& buttons) {
    backend.On("DELETE", kDeletePath, reply);
    ASSERT_NE(Opened(), nullptr);
    SetSomePreferences();
    ConfirmDeletion();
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
    Answer("INFORMATION", true);
    Settle(0.2);
    EXPECT_NE(engine::Object::FindObjectOfType<DeleteUserAccountDialogue>(true), nullptr) << "RELOAD reopens it";
}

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
    EXPECT_EQ(platform::PlayerPrefs::GetString("SelectedTeam"), "t1");
    EXPECT_FALSE(API::TokenFiles::ReadToken().has_value());
    EXPECT_FALSE(API::TokenFiles::ReadLinkToken().has_value());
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
    ASSERT_TRUE(ui.Type(PathOf(view->oldPassword->GetObject()), "old12"));
    ASSERT_TRUE(ui.Type(PathOf(view->newPassword->GetObject()), "abc"));
    ASSERT_TRUE(ui.Type(PathOf(view->confirmNewPassword->GetObject()), "abc"));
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
    EXPECT_EQ(sent[0].body, R"({"oldPassword":"old12","newPassword":"new£12"})");
    EXPECT_EQ(engine::Object::FindObjectOfType<ChangePasswordView>(true), nullptr) << "the panel is gone";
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
    ASSERT_TRUE(TapObject(redeem));
    EXPECT_TRUE(view->errorMessageText->GetObject()->ActiveSelf());
    EXPECT_EQ(view->errorMessageText->text, LocalizationManager::Instance().GetText("PlzEnterPromoCodeToRedeem"));
    ASSERT_TRUE(test::UiDriver(h).Type(PathOf(view->promoCodeField->GetObject()), "goal24"));
    EXPECT_EQ(view->promoCodeField->GetText(), "GOAL24");
    Paint("settings-promo-code");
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
    ASSERT_TRUE(Await([&] { return !Sent("POST", "/promo").empty() && !Spinning(); }));
    Settle(0.2);
    EXPECT_EQ(engine::Object::FindObjectOfType<PromoCodeView>(true), view);
}

}  // namespace

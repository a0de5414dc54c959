#pragma once

// The settings screen as the settings scene loads it, through the real start-up
// against a fake backend, with helpers to open it, tap its entries and answer
// its alerts.

#include <cstdlib>
#include <string>
#include <vector>
#include "AccountFixture.h"
#include "account/settings/SettingsPanels.h"
#include "account/settings/SettingsView.h"
#include "account/signin/LaunchScreen.h"
#include "app/alerts/AlertViewController.h"
#include "app/deeplinks/NotificationManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/screens/ShellLayout.h"
#include "app/screens/UIManager.h"
#include "engine/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/AppConfig.h"
#include "platform/Files.h"
#include "platform/PlayerPrefs.h"
#include "platform/image/PngWriter.h"
#include "platform/text/Text.h"
#include "support/UiDriver.h"

namespace settings_test {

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

}  // namespace settings_test

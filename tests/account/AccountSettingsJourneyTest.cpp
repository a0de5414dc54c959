// The account behind the side menu's Settings, the whole app against the local
// backend run in-process with its seed, driven by taps. A seeded guest with
// progress signs up, logs in to the new account and finds the progress at home,
// then deletes the account and is back at the landing. A registered user
// unblocks a user in the settings and redeems a promo code once. Each step is
// painted and kept ($QORV_SCREENSHOT_DIR, else the cache folder).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "account/settings/BlockedUsersTableView.h"
#include "account/settings/SettingsPanels.h"
#include "account/settings/SettingsView.h"
#include "account/signin/LaunchScreen.h"
#include "account/signin/LoginScreen.h"
#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/GameManager.h"
#include "app/screens/SideMenuPanel.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "app/util/Utils.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "home/HomeView.h"
#include "net/APIHandler.h"
#include "net/TokenFiles.h"
#include "support/DemoJourney.h"
#include "support/UiDriver.h"
#include "tools/backend/BackendState.h"

namespace {

// Prefix for TapEntry, which appends the entry's name and "/Button".
constexpr const char* kSettingsList = "Canvas/MainCanvas/SettingsPanel(Clone)/SettingsList";

// Shared steps of the journeys below. They act through the screen but can also read the backend's
// state directly, so a test can check that what is shown and what is stored agree.
class AccountSettingsJourney : public test::DemoJourney {
protected:
    // The side menu's SETTINGS, from whichever scene shows the top bar.
    void OpenSettings() {
        TopPanel* bar = Live<TopPanel>();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(TapObject(bar->leftButton->GetObject())) << "the side menu button is covered";
        ModuleCell* entry = nullptr;
        // The menu's cells are looked for again on each round, because they may appear some time
        // after the tap. The match is on the module's name in its model, not on the label drawn.
        ASSERT_TRUE(Await([&] {
            return (entry = Live<ModuleCell>([](ModuleCell& cell) { return cell.model.nm == "SETTINGS"; })) != nullptr;
        })) << "no SETTINGS in the side menu";
        // The cell can be found before the menu has come to rest, so the tap is held back a
        // little.
        Settle(0.6);
        ASSERT_TRUE(TapObject(entry->GetObject()));
        ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::SettingsScene); })) << "the settings did not open";
    }
    // Waits for the button to become tappable before tapping it. If the wait runs out, no tap is
    // made and the result is false.
    bool TapEntry(const std::string& entry) {
        const std::string path = std::string(kSettingsList) + "/" + entry + "/Button";
        test::UiDriver ui(h);
        return Await([&] { return ui.IsTappable(path); }, 5) && ui.Tap(path);
    }
    // Taps the shown alert's button with that label; false when no alert shows one.
    bool TapAlertButton(const std::string& label) {
        AlertView* alert = nullptr;
        Await([&] { return (alert = ShownAlert()) != nullptr; }, 5);
        if (!alert) return false;
        Settle(0.3);
        // The right button is tried first, so it wins if both carry the label. Each label is
        // tested for null before its text is read.
        if (alert->rightButtonText && alert->rightButtonText->text == label) return TapObject(alert->rightButton->GetObject());
        if (alert->leftButtonText && alert->leftButtonText->text == label) return TapObject(alert->leftButton->GetObject());
        // An alert with other labels is reported by its title, which tells a wrong alert apart
        // from one that did not come; the latter returns false above without a message.
        ADD_FAILURE() << "the alert \"" << alert->titleText->text << "\" has no " << label << " button";
        return false;
    }
    // An empty result can mean no alert, an alert with another title or an empty description.
    // Callers therefore wait for a non-empty text rather than for an empty one.
    std::string Shown(const std::string& title) {
        AlertView* alert = ShownAlert();
        return alert && alert->titleText->text == title ? alert->descriptionText->text : "";
    }
    // Expected labels come from the same localization table the app uses, so the tests don't
    // depend on the wording.
    static std::string Text(const std::string& key) { return LocalizationManager::Instance().GetText(key); }
    // A copy of the account as the backend holds it; none when it is gone.
    std::optional<platform::Json> Held(const std::string& userId) {
        // The record is copied inside the callback, while the state is at hand. The caller gets a
        // snapshot that later requests don't change, which lets a test compare an account before
        // and after a step.
        std::optional<platform::Json> record;
        server->WithState([&](backend::BackendState& state) {
            if (const backend::UserAccount* user = state.FindUser(userId)) record = user->record;
        });
        return record;
    }
    static int64_t Coins(const platform::Json& record) { return record["score"]["coins"].get<int64_t>(); }
};

// The seeded guest: KINGSPORT FC, 3000 coins, 40 cards, past the tour.
class GuestSignUpJourney : public AccountSettingsJourney {
protected:
    // The backend finds the account by this id. The id below is a different one: it is stored on
    // the device together with the guest's session.
    static constexpr const char* kGuestUser = "5f1a0c0de0000000000000b1";
    static constexpr const char* kGuestId = "0b7c6d2e-4f1a-4c3b-9e8d-7a6b5c4d3e2f";
    // Replaces the inherited set-up without calling it, so the server, the stored session and the
    // screenshot folder are all prepared here. The session has to be on disk before StartHome, as
    // the app is meant to come up already signed in as this guest.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::DemoBackend::Start(server));
        API::TokenModel session;
        session.token = "seed-guest-token";
        session.refreshToken = "seed-guest-refresh";
        ASSERT_TRUE(API::TokenFiles::StoreGuestStart(session, kGuestId));
        ASSERT_TRUE(API::TokenFiles::MarkGuestGameSession(true));
        shots = test::DemoBackend::ShotsDir();
    }
    void ExpectHomeShows(const std::string& coins, const std::string& team) {
        HomeView* home = nullptr;
        // The view is fetched anew on each round, since a scene change can replace it. Coins and
        // team have to match in the same round, and on failure the message prints the last values
        // seen.
        EXPECT_TRUE(Await([&] {
            home = Live<HomeView>();
            return home && home->coinsText->text == coins && home->teamNameText->text == team;
        })) << (home ? home->coinsText->text + " " + home->teamNameText->text : std::string("no home view"));
    }
};

// The same user id is looked up from start to end. That is the point of the journey: signing up
// turns the guest's account into an e-mail account in place, so progress, link and deletion all
// concern one record.
TEST_F(GuestSignUpJourney, AGuestSignsUpFromSettingsKeepsTheProgressThenDeletesTheAccount) {
    ASSERT_TRUE(StartHome()) << "the guest did not land home";
    auto guest = Held(kGuestUser);
    ASSERT_TRUE(guest.has_value());
    ASSERT_EQ((*guest)["source"], "Guest");
    // The baseline for the later check: the seed's 3000 coins should read 8000 after the bonus of
    // 5000.
    const int64_t coins = Coins(*guest);
    const std::string coinText = Utils::CoinText(coins);
    ExpectHomeShows(coinText, "KINGSPORT FC");
    // The guest's sign-up prompt, its buttons in words; the guest goes on as a guest.
    ASSERT_TRUE(Await([&] { return ShownAlert() != nullptr; }))
        << "no sign-up prompt";
    Settle(0.5);
    Shot("account-1-guest-home");
    AlertView* prompt = ShownAlert();
    EXPECT_EQ(prompt->leftButtonText->text, Text("GuestUser"));
    // Fails if the button shows the raw localization key, a case the line above would miss if the
    // lookup handed the key back.
    EXPECT_NE(prompt->leftButtonText->text, "GuestUser");
    EXPECT_EQ(prompt->rightButtonText->text, Text("SignUp"));
    ASSERT_TRUE(TapAlertButton(Text("GuestUser")));
    // The prompt has to be gone before the side menu is tapped, or it could take the tap.
    ASSERT_TRUE(Await([&] { return ShownAlert() == nullptr; }));

    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    Settle(0.5);
    Shot("account-2-guest-settings");
    ASSERT_TRUE(TapEntry("SignUp"));

    test::UiDriver ui(h);
    const std::string signUp = "Canvas/MainCanvas/LaunchScreen(Clone)/SignUpMainPanel(Clone)/SignUpForm";
    // The form lives under the launch screen, so both the switch to the login scene and a tappable
    // button are awaited before typing.
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::LoginScene) && ui.IsTappable(signUp + "/SignUpButton"); }))
        << "the sign-up form did not show";
    Settle(0.3);
    ASSERT_TRUE(ui.Type(signUp + "/FirstName", "Kim"));
    ASSERT_TRUE(ui.Type(signUp + "/LastName", "Park"));
    ASSERT_TRUE(ui.Type(signUp + "/Email", "kim.park@qorv.app"));
    // The pound sign lies outside ASCII, so the sign-up and the later login must encode the
    // password alike for the two to match.
    ASSERT_TRUE(ui.Type(signUp + "/Password", "kick£off9"));
    ASSERT_TRUE(ui.Type(signUp + "/ConfirmPassword", "kick£off9"));
    Settle(0.2);
    Shot("account-3-signup-filled");
    ASSERT_TRUE(ui.Tap(signUp + "/SignUpButton"));

    const std::string login = "Canvas/MainCanvas/LaunchScreen(Clone)/LoginPanel(Clone)/LoginForm";
    ASSERT_TRUE(Await([&] { return engine::Object::FindObjectOfType<LoginScreen>(true) != nullptr; }))
        << "registered, the login panel did not open";
    // Checked between registration and login, the one stretch where the account is already an
    // e-mail account, the session is gone and only the link token remains on the device.
    auto registered = Held(kGuestUser);
    ASSERT_TRUE(registered.has_value()) << "the guest's own account carries the registration";
    EXPECT_EQ((*registered)["source"], "Email");
    EXPECT_FALSE(API::TokenFiles::ReadToken().has_value()) << "the guest's session is gone";
    ASSERT_TRUE(API::TokenFiles::ReadLinkToken().has_value()) << "the guest's link is kept for the login";
    Settle(0.3);
    Shot("account-4-registered");
    // The registration's success alert, if one shows, is dismissed by its button.
    if (AlertView* alert = ShownAlert()) {
        // Uses whatever label the right button carries, so this step doesn't depend on the alert's
        // wording.
        ASSERT_TRUE(TapAlertButton(alert->rightButtonText->text));
    }
    Settle(0.3);
    ASSERT_TRUE(ui.Type(login + "/Email", "kim.park@qorv.app"));
    ASSERT_TRUE(ui.Type(login + "/Password", "kick£off9"));
    Shot("account-5-login-typed");
    ASSERT_TRUE(ui.Tap(login + "/LoginButton"));
    // The new account is named before home.
    auto* loginScreen = engine::Object::FindObjectOfType<LoginScreen>(true);
    // The null test is part of the wait, so a missing login screen ends in a failed assertion, not
    // a crash.
    ASSERT_TRUE(Await([&] { return loginScreen && loginScreen->go_NickNamePanel->ActiveInHierarchy(); })) << "no nickname step";
    const std::string nickname = "Canvas/MainCanvas/LaunchScreen(Clone)/LoginPanel(Clone)/NickNamePanel";
    ASSERT_TRUE(ui.Type(nickname + "/NickName", "KimPark"));
    // The picture is set directly instead of through taps, and before the save button is pressed.
    loginScreen->selectedProfilePic = "avatar_01.png";
    ASSERT_TRUE(ui.Tap(nickname + "/SaveButton"));
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::HomeScene); })) << "the login did not lead home";

    // The guest's own progress, once, on the account and on screen, with the sign-up bonus.
    auto account = Held(kGuestUser);
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ((*account)["source"], "Email");
    EXPECT_EQ((*account)["fav_team"], "KINGSPORT FC");
    // With 3000 coins at the start only 8000 passes: 3000 would mean no bonus, 5000 lost progress
    // and 11000 progress added twice.
    EXPECT_EQ(Coins(*account), coins + 5000) << "the guest's coins and the bonus, neither lost nor counted twice";
    EXPECT_EQ((*account)["score"]["cards"], (*guest)["score"]["cards"]);
    auto token = API::TokenFiles::ReadToken();
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(token->eLoginType, API::ELoginType::Email);
    ExpectHomeShows(Utils::CoinText(coins + 5000), "KINGSPORT FC");
    // The client's own record must carry the guest's id as well, so the login has led to the
    // converted account and not to a second one.
    EXPECT_EQ(GameManager::GetInstance()->dataHandler->userDataModel->user_id, kGuestUser);
    Settle(0.5);
    Shot("account-6-registered-home");

    // Settings, DELETE ACCOUNT: the dialogue's box, PROCEED, then the confirmation's Delete.
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_TRUE(TapEntry("DeleteAccount"));
    DeleteUserAccountDialogue* dialogue = nullptr;
    ASSERT_TRUE(Await([&] { return (dialogue = engine::Object::FindObjectOfType<DeleteUserAccountDialogue>(true)); }));
    Settle(0.3);
    // Checked before the box is ticked and again after, so a button that is enabled from the start
    // fails the test.
    EXPECT_FALSE(dialogue->ProceedButton->interactable);
    Shot("account-7-delete-dialogue");
    ASSERT_TRUE(TapObject(dialogue->CheckBox->GetObject()));
    Settle(0.1);
    ASSERT_TRUE(dialogue->ProceedButton->interactable) << "the ticked box lets the user proceed";
    Shot("account-8-delete-ticked");
    ASSERT_TRUE(TapObject(dialogue->ProceedButton->GetObject()));
    Settle(0.3);
    Shot("account-9-delete-confirm");
    ASSERT_TRUE(TapAlertButton("Delete"));
    // The scene alone is not enough; the landing's screen must be live in it too.
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::LoginScene) && Live<LaunchScreen>(); }))
        << "not back at the landing";
    Settle(0.5);
    Shot("account-10-landing");
    // Both files are checked, since a leftover link token could tie a later login to the deleted
    // account.
    EXPECT_FALSE(API::TokenFiles::ReadToken().has_value());
    EXPECT_FALSE(API::TokenFiles::ReadLinkToken().has_value());
    EXPECT_FALSE(Held(kGuestUser).has_value()) << "the backend still holds the account";
    // Starts as true so that the check below fails if the callback does not run.
    bool known = true;
    // The lookup by e-mail adds to the one by id: it would also find the address on an account
    // with another id.
    server->WithState([&](backend::BackendState& state) { known = state.FindByEmail("kim.park@qorv.app") != nullptr; });
    EXPECT_FALSE(known);
}

// The seeded demo user, signed in by e-mail.
class SettingsPagesJourney : public AccountSettingsJourney {
protected:
    static constexpr const char* kDemoUser = test::DemoBackend::kDemoUserId;
    // The user who gets blocked; the list shows this account as ChipShotChen.
    static constexpr const char* kChen = "5f1a0c0de00000000000d00f";
    static std::vector<BlockedUserItem*> Rows() {
        std::vector<BlockedUserItem*> rows;
        // Rows that are not active in the hierarchy are left out, so a row the list merely hides
        // counts as gone.
        for (BlockedUserItem* row : engine::Object::FindObjectsOfType<BlockedUserItem>(false))
            if (row->GetObject()->ActiveInHierarchy()) rows.push_back(row);
        return rows;
    }
    size_t BlocksHeld() {
        // A start value that matches neither the 1 nor the 0 the test expects, so a count that was
        // not read cannot pass.
        size_t n = 99;
        server->WithState([&](backend::BackendState& state) { n = state.FindUser(kDemoUser)->blocked.size(); });
        return n;
    }
    // Opens the promo panel, types the code and taps REDEEM.
    PromoCodeView* Redeem(const std::string& code) {
        if (!TapEntry("PromoCode")) return nullptr;
        PromoCodeView* view = nullptr;
        Await([&] { return (view = engine::Object::FindObjectOfType<PromoCodeView>(true)); }, 5);
        if (!view) return nullptr;
        Settle(0.3);
        // Typing and tapping are checked without stopping, so the view is returned even when one
        // of them fails. After a successful claim the panel closes, so the caller should then only
        // compare the pointer with null.
        EXPECT_TRUE(test::UiDriver(h).Type(test::PathOf(view->promoCodeField->GetObject()), code));
        EXPECT_TRUE(TapObject(view->GetObject()->Find("Card/ActionButton")));
        return view;
    }
};

TEST_F(SettingsPagesJourney, AUserBlockedOnTheSocialSideIsUnblockedInTheSettings) {
    ASSERT_TRUE(StartHome()) << "the demo user did not land home";
    bool blocked = false;
    // The block is made through the API client, not by taps, because only the unblocking is under
    // test. The callback writes to a local variable, so the wait below must come before the test
    // goes on.
    API::APIHandler::FindOrCreate()->BlockUser(kChen, true, [&](bool ok) { blocked = ok; });
    ASSERT_TRUE(Await([&] { return blocked; })) << "the block did not land";
    ASSERT_EQ(BlocksHeld(), 1u);

    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_TRUE(TapEntry("BlockedUsers"));
    BlockedUsersTableView* list = nullptr;
    ASSERT_TRUE(Await([&] {
        list = engine::Object::FindObjectOfType<BlockedUsersTableView>(true);
        // A finished load and exactly one row are both required, so the list is not judged while
        // it is still filling.
        return list && list->IsLoaded() && Rows().size() == 1;
    })) << "the blocked list did not show its row";
    Settle(0.5);
    BlockedUserItem* row = Rows().front();
    EXPECT_EQ(row->nickNameText->text, "ChipShotChen");
    EXPECT_FALSE(list->noDataobject->ActiveSelf());
    Shot("settings-journey-blocked");
    ASSERT_TRUE(TapObject(row->GetObject()->Find("UnBlockButton")));
    // The row has to vanish and the empty-list notice has to appear, both in the same round.
    ASSERT_TRUE(Await([&] { return Rows().empty() && list->noDataobject->ActiveSelf(); })) << "the row stayed";
    Settle(0.3);
    Shot("settings-journey-unblocked");
    // The screen alone could drop the row without the request having worked, so the backend's own
    // list is counted too.
    EXPECT_EQ(BlocksHeld(), 0u) << "the backend still lists the block";
}

// The code is entered in lower case first and in upper case the second time. The refusal therefore
// also shows that a change of case does not make it a new code.
TEST_F(SettingsPagesJourney, APromoCodeCreditsItsCoinsOnce) {
    ASSERT_TRUE(StartHome()) << "the demo user did not land home";
    const int64_t before = Coins(*Held(kDemoUser));
    ASSERT_NO_FATAL_FAILURE(OpenSettings());

    ASSERT_NE(Redeem("welcome100"), nullptr);
    // Waits for an alert with this title, as the claim is answered some time after the tap.
    ASSERT_TRUE(Await([&] { return !Shown(Text("Information")).empty(); })) << "no answer to the claim";
    EXPECT_EQ(Shown(Text("Information")), "You received 100 coins.");
    Shot("settings-journey-promo-redeemed");
    EXPECT_EQ(engine::Object::FindObjectOfType<PromoCodeView>(true), nullptr) << "the panel closes";
    EXPECT_EQ(Coins(*Held(kDemoUser)), before + 100);
    // Closes the success alert so that it does not cover the settings list when the panel is
    // opened again.
    ASSERT_TRUE(TapAlertButton(ShownAlert()->rightButtonText->text));
    Settle(0.3);

    // The same code again: refused, nothing credited, the panel stays for another code.
    PromoCodeView* again = Redeem("WELCOME100");
    ASSERT_NE(again, nullptr);
    // Either an alert or the panel's inline message ends the wait; the alert's title is checked
    // separately below.
    ASSERT_TRUE(Await([&] { return ShownAlert() != nullptr ||
                                   again->errorMessageText->GetObject()->ActiveSelf(); }))
        << "the refusal did not show";
    Settle(0.3);
    Shot("settings-journey-promo-refused");
    EXPECT_FALSE(Shown(Text("Warning")).empty()) << "the backend's refusal is shown";
    // Compares the pointer, not just its presence: the very panel that sent the code must still be
    // open.
    EXPECT_EQ(engine::Object::FindObjectOfType<PromoCodeView>(true), again);
    // Still 100 above the start; a second credit would make it 200.
    EXPECT_EQ(Coins(*Held(kDemoUser)), before + 100) << "a code pays once";
}

}  // namespace

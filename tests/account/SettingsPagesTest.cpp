// The pages the settings entries open, through the registered prefabs: refer a
// friend, language, terms and the policy pages, contact support, the tutorial
// and the blocked users.

#include <algorithm>
#include <cmath>

#include "SettingsFixture.h"
#include "account/settings/BlockedUsersTableView.h"
#include "account/settings/SettingsPages.h"
#include "app/util/Extensions.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "platform/services/Services.h"
#include "ui/TableView.h"

namespace settings_test {
namespace {

// Looks the key up in the language loaded at the moment of the call, so the same expectation
// follows a language switch made earlier in the test.
std::string Text(const std::string& key) { return LocalizationManager::Instance().GetText(key); }

// The fixture's List() makes the same call and still returns the settings list while it is hidden.
// A null from here therefore means the page is gone, not merely inactive.
template <class T>
T* Find() {
    return engine::Object::FindObjectOfType<T>(true);
}

// Adds a backend reply for the referral terms and puts the language back afterwards. A test that
// needs other terms registers its own reply for the same path before it calls Opened(), because
// that call launches the app.
class SettingsPagesTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // One tier with its bonus nested in a second array. The page tests look for 9.99 from
        // price_from and 500 from ref_coins; they do not check price_to or ben_coins.
        backend.On("GET", "/users/v4/dashboard/referral",
                   FakeReply::Ok(Json::array({{{"price_from", 9.99},
                                               {"price_to", 99.0},
                                               {"desc", "tier"},
                                               {"bonus", Json::array({{{"ref_coins", 500}, {"ben_coins", 250}}})}}})));
    }
    void TearDown() override {
        // The localization manager is a singleton that tests leave in German, in another language
        // or with an unknown name. Without this reload the next test would compare its English
        // literals with the wrong texts.
        LocalizationManager::Instance().LoadLanguage("English");
        SettingsTest::TearDown();
    }
    // The settings list open, its referral terms in.
    SettingsTableView* Ready(const std::string& source = "Email") {
        SettingsTableView* list = Opened(source);
        // The result of the wait is dropped, so the list comes back even if the terms never
        // arrive. Such a test then fails on the page's texts rather than here. A null list skips
        // the wait.
        if (list) Await([&] { return list->referralBonus.has_value(); }, 3);
        return list;
    }
    // Picks the tracked events of one name out of the sandbox's engagement log. The name is the
    // first argument, and the check for an empty argument list must come before that access.
    static std::vector<platform::ServiceCall> Events(const std::string& name) {
        std::vector<platform::ServiceCall> found;
        for (const auto& call : platform::Services::Sandbox().engagement.Log().Calls("TrackEvent"))
            if (!call.args.empty() && call.args[0] == name) found.push_back(call);
        return found;
    }
    // Returns a reference to the sandbox's own list, which grows as shares are made. Tests note
    // the size beforehand and compare against it, and check that size before they read back().
    static const std::vector<platform::ShareRequest>& Shares() { return platform::Services::Sandbox().shareSheet.Requests(); }
};

// ---- Refer a friend ----

TEST(ReferFriendTextTest, NumbersShowInTheirShortestRoundTripForm) {
    struct Case {
        double value;
        const char* text;
    };
    // The shortest text that reads back as the same double: 0.1 stays "0.1" without trailing
    // digits, 10 has no decimal point, and 1e-7 has a two-digit exponent. NaN has no numeric text
    // and becomes "0".
    const Case cases[] = {{9.99, "9.99"}, {10, "10"}, {0.1, "0.1"}, {12.5, "12.5"}, {1e-7, "1e-07"}, {NAN, "0"}};
    for (const Case& c : cases) EXPECT_EQ(ReferFriendView::NumberText(c.value), c.text) << c.value;
}

TEST_F(SettingsPagesTest, TheReferralPageShowsTheTermsAndTheInviteSharesAFetchedCode) {
    backend.On("GET", "/users/v4/addUserReferralLink", FakeReply::Ok(Json{{"user_id", "u1"}, {"referral_code", "AB12CD34"}}));
    ASSERT_NE(Ready(), nullptr);
    ASSERT_TRUE(TapEntry("ReferAFriend"));
    Settle(0.3);
    auto* view = Find<ReferFriendView>();
    ASSERT_NE(view, nullptr);
    // The amount is price_from with a dollar sign. In the terms below it stands without the sign,
    // since that sentence names USD itself.
    EXPECT_EQ(view->minPurchaseText->text,
              "Your friend must make the first purchase of minimum <color=#FFC300FF>$9.99</color> for you to receive the reward");
    EXPECT_EQ(view->selfBonusText->text, "You receive <color=#FFC300FF>500</color> coins as a referral bonus");
    EXPECT_EQ(view->termsText->text, Text("ReferralTerms") +
                                         "\n\nTHIS REFERRAL BONUS REWARD IS ONLY APPLICABLE TO A NEW USER AND THEIR FIRST "
                                         "IAP OF MIN <color=#FFC300FF>9.99</color> USD.");
    Paint("settings-refer");
    const size_t before = Shares().size();
    // Both calls run with no frame between them, so the second comes while the first fetch is
    // still under way. It must start neither a second request nor a second share sheet.
    view->OnInviteButtonAction();
    view->OnInviteButtonAction();
    ASSERT_TRUE(Await([&] { return Shares().size() > before && !Spinning(); }));
    // The wait above ends at the first share, so this extra time lets a wrongly queued second one
    // show up before the counts are checked.
    Settle(0.2);
    EXPECT_EQ(Sent("GET", "/users/v4/addUserReferralLink").size(), 1u) << "one fetch for two taps";
    ASSERT_EQ(Shares().size(), before + 1);
    EXPECT_EQ(Shares().back().subject, "You have been referred to Qorv!");
    EXPECT_EQ(Shares().back().text, ReferFriendView::InvitationText("AB12CD34"));
    EXPECT_NE(Shares().back().text.find("use the code \"AB12CD34\" to engage"), std::string::npos);
    EXPECT_NE(Shares().back().text.find("\nPlay Store: " + AppConfig::Instance()->playStoreLink), std::string::npos);
}

TEST_F(SettingsPagesTest, AKnownCodeIsSharedAtOnceAndAGuestIsPromptedInstead) {
    ASSERT_NE(Ready(), nullptr);
    // Set on the live user record after launch and before the page opens. With a code already
    // there the invite needs no fetch, which is why the share count is checked straight after the
    // tap without waiting.
    Root()->dataHandler->userDataModel->referral_code = "KNOWN123";
    ASSERT_TRUE(TapEntry("ReferAFriend"));
    Settle(0.3);
    auto* view = Find<ReferFriendView>();
    ASSERT_NE(view, nullptr);
    const size_t before = Shares().size();
    ASSERT_TRUE(TapObject(view->GetObject()->Find("InviteButton")));
    ASSERT_EQ(Shares().size(), before + 1);
    EXPECT_EQ(Shares().back().text, ReferFriendView::InvitationText("KNOWN123"));
    EXPECT_TRUE(Sent("GET", "/users/v4/addUserReferralLink").empty());

    // The source changes while the page is already open, so this passes only if the view reads it
    // at the time of the tap. The known code is still on the record, and yet a guest must not
    // share it.
    Root()->dataHandler->userDataModel->source = "Guest";
    // Empties the queue first, so that the alert found below can only come from this invite.
    Alerts()->ClearAlertQueue();
    view->OnInviteButtonAction();
    auto prompt = Alert("WARNING");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->description, StringExtensions::EndSentence(Text("OnlyRegisteredUsers")));
    EXPECT_EQ(Shares().size(), before + 1);
}

TEST_F(SettingsPagesTest, WithoutReferralTermsThePageSaysSo) {
    // Replaces the fixture's reply before the launch asks for it. The test then uses Opened()
    // rather than Ready(), as there are no terms to wait for.
    backend.On("GET", "/users/v4/dashboard/referral", FakeReply::Ok(Json::array()));
    ASSERT_NE(Opened(), nullptr);
    ASSERT_TRUE(TapEntry("ReferAFriend"));
    Settle(0.3);
    auto* view = Find<ReferFriendView>();
    ASSERT_NE(view, nullptr);
    // The note takes the place of the bonus line and the purchase line stays empty, so no sentence
    // appears with its amount missing.
    EXPECT_EQ(view->selfBonusText->text, Text("ReferralTermsUnavailable"));
    EXPECT_TRUE(view->minPurchaseText->text.empty());
}

// ---- Language and terms ----

TEST(SettingsLanguagesTest, CodesMapToTheNamesTheFilesHave) {
    // The two arrays run in parallel, and their order is a rule of its own: the position is the
    // index the language buttons and the terms pages use, so German is 1 in both.
    const char* names[] = {"English", "German", "Italian", "French", "Russian", "Spanish", "Chinese", "Portuguese"};
    const char* codes[] = {"en", "de", "it", "fr", "ru", "es", "zh", "pt"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(SettingsLanguages::NameOf(codes[i]), names[i]);
        EXPECT_EQ(SettingsLanguages::IndexOf(codes[i]), i);
        EXPECT_EQ(SettingsLanguages::IndexOf(names[i]), i);
    }
    // A name outside the table gives -1. The pages must turn that into the first entry before they
    // use it as an index.
    EXPECT_EQ(SettingsLanguages::IndexOf("Klingon"), -1);
    EXPECT_EQ(SettingsLanguages::IndexOf("None"), -1);
}

TEST_F(SettingsPagesTest, ALanguageTapLoadsItsFileAndTheTermsFollow) {
    ASSERT_NE(Opened(), nullptr);
    ASSERT_TRUE(TapEntry("Language"));
    Settle(0.2);
    auto* panel = Find<LanguageSelection>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->buttons.size(), 8u);
    // Collects the index of each button in the selection colour. Comparing the whole list catches
    // a second button left marked as well as a missing mark.
    auto marked = [&] {
        std::vector<int> on;
        for (size_t i = 0; i < panel->buttons.size(); ++i)
            if (panel->buttons[i]->color == panel->selectionColor) on.push_back(static_cast<int>(i));
        return on;
    };
    EXPECT_EQ(marked(), std::vector<int>{0});
    // The button's object name ends in the language code. The checks follow without a wait, so the
    // file must be loaded and the mark moved within the tap itself.
    ASSERT_TRUE(TapObject(panel->GetObject()->Find("Card/Language_de")));
    EXPECT_EQ(LocalizationManager::Instance().selectedLanguage, "German");
    EXPECT_EQ(Text("Cancel"), "Abbrechen") << "loaded by name, so texts are German, not their keys";
    EXPECT_EQ(marked(), std::vector<int>{1});
    Settle(0.2);
    Paint("settings-language");
    ASSERT_TRUE(TapObject(panel->GetObject()->Find("Card/OkButton")));
    Settle(0.2);
    EXPECT_EQ(Find<LanguageSelection>(), nullptr);

    ASSERT_TRUE(TapEntry("TermsOfService"));
    Settle(0.3);
    auto* terms = Find<TOSView>();
    ASSERT_NE(terms, nullptr);
    ASSERT_EQ(terms->tosText.size(), 8u);
    // There is one terms object for each language and only the selected one may be active; index 1
    // is German, as in the table of languages.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(terms->tosText[i]->ActiveSelf(), i == 1) << i;
    auto* german = terms->tosText[1]->Find("Viewport/Content/Text")->GetComponent<engine::Text>();
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // text begins with the German sentence.
    EXPECT_EQ(german->text.rfind("Mit der Nutzung von Qorv", 0), 0u);
    Paint("settings-terms");
}

TEST_F(SettingsPagesTest, AnUnknownLanguageMarksEnglishAndShowsTheFirstTerms) {
    ASSERT_NE(Opened(), nullptr);
    // Writes the name directly instead of loading a language. The texts already loaded stay as
    // they are, and only the lookup of the selected index fails.
    LocalizationManager::Instance().selectedLanguage = "Klingon";
    ASSERT_TRUE(TapEntry("Language"));
    Settle(0.2);
    auto* panel = Find<LanguageSelection>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->buttons[0]->color, panel->selectionColor);
    for (size_t i = 1; i < 8; ++i) EXPECT_EQ(panel->buttons[i]->color, panel->normalColor) << i;
    panel->LanguageSelectionButtonAction("xx");
    EXPECT_EQ(LocalizationManager::Instance().selectedLanguage, "Klingon") << "no such code: nothing loads";
    panel->OkButtonAction();
    Settle(0.2);
    ASSERT_TRUE(TapEntry("TermsOfService"));
    Settle(0.3);
    auto* terms = Find<TOSView>();
    ASSERT_NE(terms, nullptr);
    // The unknown name is still selected after the panel closes, so the terms page has to fall
    // back to index 0 by itself.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(terms->tosText[i]->ActiveSelf(), i == 0) << i;
}

TEST_F(SettingsPagesTest, ThePolicyPagesShowTheirTextsAtHalfTheirLaidOutSize) {
    ASSERT_NE(Opened(), nullptr);
    struct Page {
        const char* entry;
        const char* key;
    };
    // Both entries open the same view type with a different text key. Each pass must go back to
    // the list before it ends, or the next entry could not be tapped.
    for (const Page& page : {Page{"DeletionPolicy", "DeletionPolicyText"}, Page{"DeactivationInfo", "DeactivationInfoText"}}) {
        ASSERT_TRUE(TapEntry(page.entry));
        Settle(0.3);
        auto* view = Find<TermsOfUseView>();
        ASSERT_NE(view, nullptr) << page.entry;
        auto* text = view->textTrans->GetObject()->GetComponent<engine::Text>();
        EXPECT_EQ(text->text, Text(page.key));
        const engine::Vector2 laidOut = view->textTrans->Size();
        // Guards the two checks below: with a height of zero, half of it would also be zero and
        // the height comparison would prove nothing.
        EXPECT_GT(laidOut.y, 0);
        // The parent gets half the text's laid-out size on both axes; a text 3000 high needs a
        // parent 1500 high.
        EXPECT_FLOAT_EQ(view->textParentTrans->sizeDelta.x, laidOut.x * 0.5f);
        EXPECT_FLOAT_EQ(view->textParentTrans->sizeDelta.y, laidOut.y * 0.5f);
        EXPECT_FALSE(List()->GetObject()->ActiveSelf()) << "the list hides under the page";
        Paint(std::string("settings-") + page.entry);
        UIManager::Instance()->BackToPreviousScreen();
        Settle(0.3);
        EXPECT_TRUE(List()->GetObject()->ActiveSelf());
    }
}

// ---- Contact support ----

TEST(ContactTopicsTest, EighteenEntriesAndTheirCodes) {
    const auto& keys = ContactSupportView::TopicKeys();
    ASSERT_EQ(keys.size(), 18u);
    EXPECT_EQ(keys.front(), "TapToSelectATop");
    EXPECT_EQ(keys[8], "Cards");
    EXPECT_EQ(keys[11], "Coins");
    EXPECT_EQ(keys[12], "Packs");
    EXPECT_EQ(keys.back(), "None");
    struct Case {
        const char* text;
        int code;
    };
    // Codes go by the text and not by the position: "Packs" is entry 12 but has code 19. The match
    // is case-sensitive, so "none" gives 24 while "None" falls to 1, as do an empty text and a
    // translated one. The prompt gives -1, which is no topic.
    const Case cases[] = {{"Tap here to select a topic", -1}, {"General Inquiry", 1}, {"Feedback", 2},
                          {"ReportAProblem", 10}, {"TechnicalIssue", 14}, {"Cards", 15}, {"Rewards", 16},
                          {"Packs", 19}, {"User Profile", 20}, {"Inbox", 23}, {"none", 24}, {"None", 1},
                          {"Allgemeine Anfrage", 1}, {"", 1}};
    for (const Case& c : cases) EXPECT_EQ(ContactSupportView::TopicCode(c.text), c.code) << c.text;
    EXPECT_EQ(ContactSupportView::TopicTextAt(12), "Packs");
    // The last valid index is 17, so 18 is one past the end and yields an empty text instead of
    // reading outside the table.
    EXPECT_EQ(ContactSupportView::TopicTextAt(18), "");
}

class ContactSupportTest : public SettingsPagesTest {
protected:
    // Null if the settings scene, the entry or the form could not be reached, so callers must
    // check it before use.
    ContactSupportView* OpenForm() {
        if (!Opened() || !TapEntry("ContactSupport")) return nullptr;
        Settle(0.3);
        return Find<ContactSupportView>();
    }
    // Fills the text fields only. The topic is left alone, so each test chooses it, or leaves it
    // out on purpose.
    void Fill(ContactSupportView* view, const std::string& email) {
        view->emailIdInputfield->SetText(email);
        view->contactNo_InputField->SetText("0123456");
        view->description_InputField->SetText("My pack did not open.");
    }
    bool Submit(ContactSupportView* view) { return TapObject(view->GetObject()->Find("SubmitButton")); }
    // Clears the waiting alerts and then the one on screen. One left over could cover the submit
    // button, and InformationText() could return its old message for the next check.
    void DismissAlerts() {
        Alerts()->ClearAlertQueue();
        if (Alerts()->CurrentAlertView()) Alerts()->RemoveAlertWithoutCallBack();
        Settle(0.2);
    }
    // The form's alerts have an upper-cased, translated title, so the lookup builds it the same
    // way. An empty result stands for no such alert, which tests use both to wait for one and to
    // rule one out.
    static std::string InformationText() {
        auto alert = Alert(platform::Text::ToUpper(Text("Information")));
        return alert ? alert->description : std::string();
    }
};

TEST_F(ContactSupportTest, TheFormChecksItsFieldsThenSendsTheTopicCode) {
    backend.On("POST", "/users/contact/email", FakeReply::Ok(Json("")));
    ContactSupportView* view = OpenForm();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->m_dropDown->options.size(), 18u);
    EXPECT_EQ(view->m_dropDown->options[1].text, Text("SettingsDropdownText1"));
    EXPECT_EQ(view->m_dropDown->options.back().text, "None");
    EXPECT_EQ(view->selectIssueText->text, Text("TapToSelectATop"));
    Paint("settings-contact");

    // The fields are valid here, so the missing topic is the only thing that can stop the message.
    // The next attempt has a topic and a broken address, which isolates the address check in the
    // same way.
    Fill(view, "ann@lee.co");
    ASSERT_TRUE(Submit(view));
    EXPECT_EQ(InformationText(), Text("MandatoryFields")) << "no topic chosen";
    DismissAlerts();
    view->m_dropDown->SetValue(12);
    EXPECT_EQ(view->selectIssueText->text, Text("Packs"));
    view->emailIdInputfield->SetText("ann@");
    ASSERT_TRUE(Submit(view));
    EXPECT_EQ(InformationText(), Text("ValidEmail"));
    DismissAlerts();
    // Neither of the two stopped attempts may have reached the backend.
    EXPECT_TRUE(Sent("POST", "/users/contact/email").empty());

    view->emailIdInputfield->SetText("ann@lee.co");
    ASSERT_TRUE(Submit(view));
    // Called directly right after the tap, while the first message is still on its way. The form
    // has to ignore it, or the backend would get the message twice.
    view->OnSubmitButtonAction();
    ASSERT_TRUE(Await([&] { return !InformationText().empty(); }));
    auto sent = Sent("POST", "/users/contact/email");
    ASSERT_EQ(sent.size(), 1u) << "one message for two taps";
    Json body;
    ASSERT_TRUE(platform::ParseJson(sent[0].body, body));
    // Entry 12, "Packs", travels as its code 19 and not as its index, and as a JSON string rather
    // than a number.
    EXPECT_EQ(body["attributes"]["topicId"], "19");
    EXPECT_EQ(body["attributes"]["email"], "ann@lee.co");
    EXPECT_EQ(body["attributes"]["phone"], "0123456");
    EXPECT_EQ(InformationText(), platform::Text::ToUpper(Text("MessageSuccess")));
    auto events = Events("ContactSupport");
    ASSERT_EQ(events.size(), 1u);
    Settle(0.2);
    EXPECT_EQ(Find<ContactSupportView>(), nullptr) << "the pages close after a message is sent";
    EXPECT_TRUE(List()->GetObject()->ActiveSelf());
}

TEST_F(ContactSupportTest, ARefusedMessageSaysWhyAndKeepsWhatWasTyped) {
    backend.On("POST", "/users/contact/email", FakeReply::Status(400, "Please choose a topic."));
    ContactSupportView* view = OpenForm();
    ASSERT_NE(view, nullptr);
    Fill(view, "ann@lee.co");
    // With a topic chosen and the fields valid, the form's own checks pass and the refusal can
    // come only from the backend.
    view->m_dropDown->SetValue(2);
    view->OnSubmitButtonAction();
    ASSERT_TRUE(Await([&] { return Alert(platform::Text::ToUpper(Text("Warning"))) != nullptr; }));
    EXPECT_EQ(Alert(platform::Text::ToUpper(Text("Warning")))->description, "Please choose a topic.");
    EXPECT_TRUE(InformationText().empty()) << "no success for a refusal";
    EXPECT_TRUE(Events("ContactSupport").empty());
    Settle(0.2);
    // Comparing with the earlier pointer shows that the form stayed open; a page closed and opened
    // again would have lost what was typed.
    ASSERT_EQ(Find<ContactSupportView>(), view);
    EXPECT_EQ(view->description_InputField->GetText(), "My pack did not open.");
    EXPECT_EQ(view->emailIdInputfield->GetText(), "ann@lee.co");
}

// ---- Tutorial ----

TEST(TutorialSlideTest, TheStripEasesInAndSnapsWithinTwoUnits) {
    constexpr float dt = 1.0f / 60;
    // A step covers 8 * dt of the distance left. At 60 frames a second that is about 0.133, so
    // from 0 the strip moves to roughly -173.3.
    EXPECT_FLOAT_EQ(TutorialPanelView::SlideStep(0, -1300, dt), -1300 * 8 * dt);
    // The 3 units left shrink by 0.4 to 2.6, which is still more than 2, so there is no snap.
    EXPECT_FLOAT_EQ(TutorialPanelView::SlideStep(-1297, -1300, dt), -1297.4f) << "3 away: still easing";
    // The 1.5 units left shrink by 0.2 to 1.3. That is within 2, so the result is the target
    // itself.
    EXPECT_FLOAT_EQ(TutorialPanelView::SlideStep(-1298.5f, -1300, dt), -1300) << "within 2 after the step: exact";
    // Here 8 * 0.5 is 4, and without a limit the strip would run to -4900. The share of the
    // distance is held at the whole of it.
    EXPECT_FLOAT_EQ(TutorialPanelView::SlideStep(-100, -1300, 0.5f), -1300) << "a long frame lands, never overshoots";
    EXPECT_FLOAT_EQ(TutorialPanelView::SlideStep(-100, -1300, -1), -100) << "no time, no move";
}

TEST_F(SettingsPagesTest, ATutorialTabSlidesToItsPageAndHidesTheOneBefore) {
    ASSERT_NE(Opened(), nullptr);
    ASSERT_TRUE(TapEntry("Tutorial"));
    Settle(0.3);
    auto* view = Find<TutorialPanelView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->tabViews.size(), 3u);
    EXPECT_TRUE(view->tabs[0]->IsOn());
    EXPECT_TRUE(view->tabViews[0]->ActiveSelf());
    Paint("settings-tutorial");
    ASSERT_TRUE(TapObject(view->GetObject()->Find("Tabs/Tab3")));
    EXPECT_EQ(view->currentTab, 2);
    // The new page must be active before the strip moves, or an empty page would slide in. The old
    // one is hidden only once the slide is over.
    EXPECT_TRUE(view->tabViews[2]->ActiveSelf()) << "the chosen page shows at once";
    ASSERT_TRUE(Await([&] { return !view->IsSliding(); }, 3));
    // Exact equality holds because the slide ends with a snap to the target. Page 3 has index 2,
    // so the strip rests two page widths to the left.
    EXPECT_EQ(view->tabViewPanel->anchoredPosition.x, -2.0f * static_cast<float>(view->tabViewWidth));
    EXPECT_FALSE(view->tabViews[0]->ActiveSelf());
    EXPECT_TRUE(view->tabViews[2]->ActiveSelf());
    EXPECT_EQ(view->previousSelectedTabView.Get(), view->tabViews[2].Get());
    Paint("settings-tutorial-page3");
}

// ---- Blocked users ----

class BlockedUsersTest : public SettingsPagesTest {
protected:
    static constexpr const char* kBlockedList = "/users/v2/user/blocked-list";
    // First and last name are left empty so that the nickname is the text a row has to show. The
    // picture is empty by default, which leads to the dummy picture.
    static Json User(const std::string& id, const std::string& nick, const std::string& picture = "") {
        return Json{{"user_id", id}, {"nick_name", nick}, {"first_name", ""}, {"last_name", ""},
                    {"profile_picture", picture}, {"created_date_time", "2026-12-01T10:00:00.000Z"}};
    }
    BlockedUsersTableView* OpenList(const Json& users) {
        backend.On("GET", kBlockedList, FakeReply::Ok(Json{{"count", users.size()}, {"list", users}}));
        if (!Opened() || !TapEntry("BlockedUsers")) return nullptr;
        BlockedUsersTableView* list = nullptr;
        // The condition looks the list up again on each try and keeps the result, so the pointer
        // returned is the last one found. It is null if the page never appeared, and the null test
        // has to come before IsLoaded().
        Await([&] { return (list = Find<BlockedUsersTableView>()) && list->IsLoaded() && !Spinning(); });
        Settle(0.2);
        return list;
    }
    // Reads the nicknames from the row objects in child order, not from the list's data, so it
    // shows what is on screen. Inactive rows and children that are not rows are left out. The
    // blocked users page must be open, as the list is used without a null check.
    static std::vector<std::string> Shown() {
        std::vector<std::string> names;
        auto* list = Find<BlockedUsersTableView>();
        engine::Object* content = list->tableView->ScrollViewRect()->content->GetObject();
        for (size_t i = 0; i < content->ChildCount(); ++i)
            if (auto* row = content->GetChild(i)->GetComponent<BlockedUserItem>(); row && row->GetObject()->ActiveSelf())
                names.push_back(row->nickNameText->text);
        return names;
    }
    // The first active row with that nickname, or null. Like Shown(), it needs the page to be
    // open.
    static BlockedUserItem* Row(const std::string& nick) {
        auto* list = Find<BlockedUsersTableView>();
        engine::Object* content = list->tableView->ScrollViewRect()->content->GetObject();
        for (size_t i = 0; i < content->ChildCount(); ++i)
            if (auto* row = content->GetChild(i)->GetComponent<BlockedUserItem>();
                row && row->GetObject()->ActiveSelf() && row->nickNameText->text == nick)
                return row;
        return nullptr;
    }
};

TEST_F(BlockedUsersTest, NoBlockedUsersShowsTheEmptyNote) {
    BlockedUsersTableView* list = OpenList(Json::array());
    ASSERT_NE(list, nullptr);
    auto sent = Sent("GET", kBlockedList);
    ASSERT_EQ(sent.size(), 1u);
    // Matches part of the target, so the path in front does not matter. The t parameter is sent
    // even though it has no value.
    EXPECT_NE(sent[0].target.find("t=&l=100&p=0"), std::string::npos) << sent[0].target;
    EXPECT_TRUE(list->noDataobject->ActiveSelf());
    EXPECT_TRUE(Shown().empty());
    Paint("settings-blocked-empty");
}

TEST_F(BlockedUsersTest, UnblockingTheLastUserEmptiesTheList) {
    backend.On("DELETE", "/users/v2/user/u7/unblock", FakeReply::Status(200, "User unblocked successfully."));
    BlockedUsersTableView* list = OpenList(Json::array({User("u7", "Rival7")}));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->noDataobject->ActiveSelf());
    ASSERT_EQ(Shown(), std::vector<std::string>{"Rival7"});
    BlockedUserItem* row = Row("Rival7");
    ASSERT_NE(row, nullptr);
    // Rules out null first; otherwise a missing row sprite and a failed load of the dummy picture
    // would compare equal below.
    ASSERT_NE(row->profile_Pic->sprite, nullptr);
    EXPECT_EQ(row->profile_Pic->sprite, h.Engine().GetResources().Load<engine::Sprite>(GameManager::kDummyPicture))
        << "no picture: the row keeps its own";
    Paint("settings-blocked");
    ASSERT_TRUE(TapObject(row->GetObject()->Find("UnBlockButton")));
    // The data empties first. The settling time after it lets the rows and the empty note catch up
    // before they are checked.
    ASSERT_TRUE(Await([&] { return list->items.empty(); }));
    Settle(0.2);
    EXPECT_EQ(Sent("DELETE", "/users/v2/user/u7/unblock").size(), 1u);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(list->noDataobject->ActiveSelf());
    auto events = Events("BlockOrUnBlock");
    ASSERT_EQ(events.size(), 1u);
    // One event name serves both directions, so the last argument has to tell that this was an
    // unblock.
    EXPECT_NE(events[0].args.back().find("UnBlock"), std::string::npos);
}

TEST_F(BlockedUsersTest, AFailedUnblockKeepsTheRow) {
    backend.On("DELETE", "/users/v2/user/u8/unblock", FakeReply::Status(400, "This user is not blocked."));
    BlockedUsersTableView* list = OpenList(Json::array({User("u7", "Rival7"), User("u8", "Rival8")}));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(Shown().size(), 2u);
    BlockedUserItem* row = Row("Rival8");
    ASSERT_NE(row, nullptr);
    row->OnUnBlockTapAction();
    // A failed unblock changes nothing on the page, so there is no visible result to wait for.
    // Without waiting for the request and the end of the spinner, the checks below would pass
    // before the reply had been handled.
    ASSERT_TRUE(Await([&] { return !Sent("DELETE", "/users/v2/user/u8/unblock").empty() && !Spinning(); }));
    Settle(0.3);
    EXPECT_EQ(list->items.size(), 2u);
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_TRUE(Events("BlockOrUnBlock").empty());
}

TEST_F(BlockedUsersTest, ARefusedListLeavesItEmptyWithTheNote) {
    // The page is opened by hand here because OpenList() registers a good reply for the same path
    // and would replace this refusal.
    backend.On("GET", kBlockedList, FakeReply::Status(500, "Server error."));
    ASSERT_NE(Opened(), nullptr);
    ASSERT_TRUE(TapEntry("BlockedUsers"));
    BlockedUsersTableView* list = nullptr;
    // A refused request must also count as loaded; otherwise the note would never replace the
    // wait.
    ASSERT_TRUE(Await([&] { return (list = Find<BlockedUsersTableView>()) && list->IsLoaded(); }));
    EXPECT_TRUE(list->noDataobject->ActiveSelf());
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace settings_test

namespace settings_test {
namespace {

// The keys these pages reach through tables and built names, in every language.
TEST_F(SettingsPagesTest, EveryPageTextIsInEveryLanguage) {
    std::vector<std::string> keys;
    // "None" is skipped because the form shows it as it stands, so the language files need no
    // entry for it.
    for (const std::string& key : ContactSupportView::TopicKeys())
        if (key != "None") keys.push_back(key);
    // Builds names such as LanguageName_de from the code; the loop after it adds six more, from
    // TutorialPage1Title to TutorialPage3Text.
    for (const SettingsLanguage& language : SettingsLanguages::All()) keys.push_back(std::string("LanguageName_") + language.code);
    for (const char* page : {"1", "2", "3"})
        for (const char* part : {"Title", "Text"}) keys.push_back(std::string("TutorialPage") + page + part);
    for (const char* key : {"TermsOfServiceText", "DeletionPolicyText", "DeactivationInfoText", "ReferralSelfBonus",
                            "ReferralMinPurchase", "ReferralTerms", "ReferralFirstPurchase", "NoBlockedUsers", "UnBlock",
                            "Invite", "Submit", "EmailId", "ContactNumber", "Description"})
        keys.emplace_back(key);
    for (const SettingsLanguage& language : SettingsLanguages::All()) {
        auto asset = h.Engine().GetResources().Load<engine::TextAsset>(std::string("Localization/") + language.name);
        ASSERT_NE(asset, nullptr) << language.name;
        Json root;
        ASSERT_TRUE(platform::ParseJson(asset->text, root));
        auto data = LanguageData::FromJson(root);
        ASSERT_TRUE(data.has_value());
        for (const std::string& key : keys) {
            // Keys and values are two parallel lists, so the position found in one is the index
            // into the other. The assertion after it must stop the test when the key is absent,
            // because the end position is no valid index.
            auto at = std::find(data->KeyList.begin(), data->KeyList.end(), key);
            ASSERT_NE(at, data->KeyList.end()) << language.name << " has no " << key;
            EXPECT_FALSE(data->ValueList[static_cast<size_t>(at - data->KeyList.begin())].empty()) << language.name << ": " << key;
        }
        // Text() reads the loaded language, so each one is loaded before its templates are
        // checked. TearDown() brings English back after the last.
        LocalizationManager::Instance().LoadLanguage(language.name);
        for (const char* key : {"ReferralSelfBonus", "ReferralMinPurchase", "ReferralFirstPurchase"}) {
            // The amount is put in at {0}. A translation without it would still show a full
            // sentence, but with the coins or the price left out.
            EXPECT_NE(Text(key).find("{0}"), std::string::npos) << language.name << ": " << key;
        }
    }
}

}  // namespace
}  // namespace settings_test

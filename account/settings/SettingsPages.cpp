/*
 * Runs the settings pages: inviting a friend, choosing the language, showing the terms, writing to
 * support and paging through the tutorial. The order of SettingsLanguages::All ties the language
 * buttons and the terms pages together by index, and the order of kTopics does the same for the
 * support dropdown and the codes sent. Backend requests are guarded by a flag against a second
 * tap, show a spinner, and test a handle to the page before touching it in the reply. The tutorial
 * splits its work: choosing a tab sets a target, and Update moves the strip there frame by frame.
 */
#include "account/settings/SettingsPages.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "account/signin/LoginValidation.h"
#include "app/alerts/AlertViewController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/Extensions.h"
#include "app/util/SpinnerHold.h"
#include "cards/SocialShare.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/AppConfig.h"
#include "net/APIHandler.h"
#include "platform/text/Text.h"

namespace {

std::string Localized(const std::string& key) { return LocalizationManager::Instance().GetText(key); }

void PlayTap() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
}

// A missing field reads as empty, which the submit check treats as not filled in.
std::string Typed(const engine::Ref<engine::InputField>& field) { return field ? field->GetText() : std::string(); }

// "{0}" replaced by value, everywhere it stands.
std::string Format(std::string text, const std::string& value) {
    // The search goes on behind the inserted value, so a value that itself holds "{0}" is not
    // expanded again and the loop ends. "Buy {0}" with "5" becomes "Buy 5" and the search resumes
    // at position 5.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

void Inform(const std::string& title, const std::string& text) {
    if (UIManager* ui = UIManager::Instance(); ui && ui->alertViewController)
        ui->alertViewController->CreateAlert(title, text, AlertType::Information,
                                             {platform::Text::ToUpper(Localized("Ok"))}, nullptr);
}

// The spinner over the current main screen: its top canvas, or the top bar's parent.
SpinnerHold TakeSpinner() {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    if (handler && handler->topCanvas) return SpinnerHold::Take(handler->topCanvas.Get());
    engine::Object* under = nullptr;
    if (auto* bar = engine::Object::FindObjectOfType<TopPanel>(true))
        under = bar->GetObject()->Parent() ? bar->GetObject()->Parent() : bar->GetObject();
    return SpinnerHold::Take(under);
}

// Null when there is no user state or no record yet. The pointer leads into the DataHandler's own
// record, so use it at once and do not keep it for a reply.
const UserDetailsResponseModel* Record() {
    std::shared_ptr<DataHandler> user = RootAccess::UserState();
    return user && user->userDataModel ? &*user->userDataModel : nullptr;
}

}  // namespace

const std::vector<SettingsLanguage>& SettingsLanguages::All() {
    // The position is used as an index by LanguageSelection and TOSView, and the name is also the
    // language file's name, so it must not be translated.
    static const std::vector<SettingsLanguage> all = {
        {"en", "English"}, {"de", "German"},  {"it", "Italian"}, {"fr", "French"},
        {"ru", "Russian"}, {"es", "Spanish"}, {"zh", "Chinese"}, {"pt", "Portuguese"},
    };
    return all;
}

// Accepts a code or a name, matching case exactly: "de" and "German" both give 1. Anything else
// gives -1.
int SettingsLanguages::IndexOf(const std::string& language) {
    const auto& all = All();
    for (size_t i = 0; i < all.size(); ++i)
        if (language == all[i].code || language == all[i].name) return static_cast<int>(i);
    return -1;
}

std::string SettingsLanguages::NameOf(const std::string& code) {
    const int index = IndexOf(code);
    // An unknown code comes back unchanged rather than empty.
    return index < 0 ? code : All()[static_cast<size_t>(index)].name;
}

// ---- Refer a friend ----

std::string ReferFriendView::NumberText(double value) {
    // Infinity and NaN would otherwise be written out as words.
    if (!std::isfinite(value)) return "0";
    char buffer[64];
    // Without a precision, to_chars writes the shortest form that reads back as the same value,
    // whatever the locale: 5.0 becomes "5" and 4.99 stays "4.99". It adds no terminator, hence the
    // string built from the range.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void ReferFriendView::SetView(const std::optional<ReferralBonus>& referralBonus, double minValue) {
    AnalyticsManager::FirePage("Referral Screen");
    if (!referralBonus) {
        // The terms have not arrived (or could not be had): say so rather than show made-up numbers.
        if (engine::Text* text = selfBonusText.Get()) text->text = Localized("ReferralTermsUnavailable");
        // Cleared so that no amount from an earlier call stays beside the notice.
        if (engine::Text* text = minPurchaseText.Get()) text->text.clear();
        if (engine::Text* text = termsText.Get()) text->text = Localized("ReferralTerms");
        return;
    }
    const std::string minimum = NumberText(minValue);
    if (engine::Text* text = minPurchaseText.Get()) text->text = Format(Localized("ReferralMinPurchase"), minimum);
    if (engine::Text* text = selfBonusText.Get())
        text->text = Format(Localized("ReferralSelfBonus"), std::to_string(referralBonus->ref_coins));
    if (engine::Text* text = termsText.Get())
        text->text = Localized("ReferralTerms") + "\n\n" + Format(Localized("ReferralFirstPurchase"), minimum);
}

std::string ReferFriendView::InvitationText(const std::string& code) {
    // Without a config the invitation still goes out, with the store links left empty.
    const AppConfig* config = AppConfig::Instance();
    return "Hey Collector! Join me on Qorv! Download the Qorv App now and sign up to use the code \"" + code +
           "\" to engage in the exclusive collecting and trading card app of Qorv\nApp Store: " +
           (config ? config->appStoreLink : std::string()) +
           "\nPlay Store: " + (config ? config->playStoreLink : std::string());
}

void ReferFriendView::ShareCode(const std::string& code) {
    if (SocialShare* share = Share.Get()) share->ShareInfoOnly(InvitationText(code), kSubject);
    AnalyticsManager::FireActivity("Refer");
}

void ReferFriendView::OnInviteButtonAction() {
    PlayTap();
    if (!ShellRoot::IsRegisteredUser()) {
        ShellRoot::CreateOnboardingAlert(platform::Text::ToUpper(Localized("Warning")),
                                         StringExtensions::EndSentence(Localized("OnlyRegisteredUsers")), false);
        return;
    }
    // The code in the loaded record is used first; the backend is asked only when that is missing
    // or empty.
    const UserDetailsResponseModel* user = Record();
    if (user && !user->referral_code.empty()) {
        ShareCode(user->referral_code);
        return;
    }
    API::APIHandler* api = RootAccess::Backend();
    if (!api || fetching_) return;
    // Blocks further taps until the reply, so one invitation does not open several share sheets.
    fetching_ = true;
    engine::Ref<ReferFriendView> self(this);
    api->GetUserReferralCode([self, spinner = TakeSpinner()](bool ok, const std::string& code, bool) mutable {
        spinner.Release();
        if (!self) return;
        self->fetching_ = false;
        if (ok && !code.empty()) self->ShareCode(code);
    });
}

// ---- Language ----

void LanguageSelection::Start() {
    // selectedLanguage may hold a name or a code, as IndexOf takes both; an unknown one marks the
    // first entry, English.
    const int index = SettingsLanguages::IndexOf(LocalizationManager::Instance().selectedLanguage);
    Mark(index < 0 ? 0 : index);
}

// index is a position in buttons, which are filled in the order of SettingsLanguages::All. Every
// other label goes back to the normal colour.
void LanguageSelection::Mark(int index) {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (engine::Text* text = buttons[i].Get()) text->color = static_cast<int>(i) == index ? selectionColor : normalColor;
}

void LanguageSelection::LanguageSelectionButtonAction(const std::string& language) {
    const int index = SettingsLanguages::IndexOf(language);
    if (index < 0) return;
    Mark(index);
    // Loaded by name: the files are named for the languages, not their codes.
    LocalizationManager::Instance().LoadLanguage(SettingsLanguages::All()[static_cast<size_t>(index)].name);
}

// The language was already switched when its button was tapped, so this just closes the panel.
void LanguageSelection::OkButtonAction() { engine::Destroy(GetObject()); }

// ---- Terms ----

void TOSView::Start() {
    int index = SettingsLanguages::IndexOf(LocalizationManager::Instance().selectedLanguage);
    // Also covers a language without a page of its own: the first page is shown instead of none.
    if (index < 0 || static_cast<size_t>(index) >= tosText.size()) index = 0;
    for (size_t i = 0; i < tosText.size(); ++i)
        if (engine::Object* text = tosText[i].Get()) text->SetActive(static_cast<int>(i) == index);
}

void TermsOfUseView::Start() {
    pending_ = true;
    // Remembered so that Update can skip the frame in which the text has not been laid out yet.
    startFrame_ = engine::Time::frameCount;
}

void TermsOfUseView::Update() {
    // The text's size is known once layout has run, a frame after the start.
    if (!pending_ || engine::Time::frameCount == startFrame_) return;
    // Cleared before the handles are tested, so the measuring is tried once per Start even when a
    // rectangle is missing.
    pending_ = false;
    engine::RectTransform* text = textTrans.Get();
    engine::RectTransform* holder = textParentTrans.Get();
    if (!text || !holder) return;
    const engine::Vector2 size = text->Size();
    // The text is shown at half scale, so the scrolled area is half its size: a text of 2600 by
    // 6000 needs 1300 by 3000.
    holder->sizeDelta = {size.x * 0.5f, size.y * 0.5f};
}

// ---- Contact support ----

namespace {

// The topics in the dropdown's order, with the English text their code is known by.
struct Topic {
    // The localization key gives the text on screen, the English text is what the code is looked
    // up by, and the code is the number sent to the backend.
    const char* key;
    const char* english;
    int code;
};
// The order is the dropdown's order, so a new topic takes its place in both at once. The first
// entry is the prompt; submitting refuses it, so its -1 is not sent.
constexpr Topic kTopics[] = {
    {"TapToSelectATop", "Tap here to select a topic", -1},
    {"SettingsDropdownText1", "General Inquiry", 1},
    {"SettingsDropdownText2", "Feedback", 2},
    {"SettingsDropdownText3", "ReportAProblem", 10},
    {"SettingsDropdownText4", "AccessIssue", 11},
    {"SettingsDropdownText5", "LoginIssue", 12},
    {"SettingsDropdownText6", "PurchaseIssue", 13},
    {"SettingsDropdownText7", "TechnicalIssue", 14},
    {"Cards", "Cards", 15},
    {"SettingsDropdownText8", "Rewards", 16},
    {"SettingsDropdownText9", "StoreIssue", 17},
    {"Coins", "Coins", 18},
    {"Packs", "Packs", 19},
    {"SettingsDropdownText10", "User Profile", 20},
    {"SettingsDropdownText11", "Offer Wall", 21},
    {"SettingsDropdownText12", "Others", 22},
    {"SettingsDropdownText13", "Inbox", 23},
    {"None", "None", 1},
};
// Must equal the English text of the first topic, or the prompt would pass as a chosen topic.
constexpr const char* kNoTopic = "Tap here to select a topic";

}  // namespace

const std::vector<std::string>& ContactSupportView::TopicKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> list;
        for (const Topic& t : kTopics) list.emplace_back(t.key);
        return list;
    }();
    return keys;
}

int ContactSupportView::TopicCode(const std::string& topicText) {
    if (topicText == "none") return 24;
    // Compares with the English text, never the translated one: "Feedback" gives 2. A text that is
    // not in the table falls through to 1, the code of "General Inquiry".
    for (const Topic& t : kTopics)
        if (topicText == t.english) return t.code;
    return 1;
}

std::string ContactSupportView::TopicTextAt(int index) {
    constexpr int count = static_cast<int>(std::size(kTopics));
    // An index outside the table gives an empty text, which the submit check rejects like a
    // missing topic.
    return index >= 0 && index < count ? kTopics[index].english : std::string();
}

bool ContactSupportView::IsValidEmail(const std::string& email) { return LoginValidation::IsValidEmail(email); }

void ContactSupportView::Start() {
    if (engine::Dropdown* dropDown = m_dropDown.Get()) {
        dropDown->ClearOptions();
        std::vector<std::string> texts;
        // The entry keyed "None" is shown as it stands; the others are looked up in the current
        // language.
        for (const Topic& t : kTopics) texts.push_back(std::string(t.key) == "None" ? std::string("None") : Localized(t.key));
        dropDown->AddOptions(texts);
        // Set without notifying, because the change event is wired to the tap sound and filling
        // the list is not a tap.
        dropDown->SetValueWithoutNotify(0);
        dropDown->RefreshShownValue();
    }
    if (engine::Text* caption = selectIssueText.Get()) caption->text = Localized("TapToSelectATop");
}

void ContactSupportView::OnTapActions() { PlayTap(); }

// Takes a localization key. It hides the free function of the same name inside this class, which
// is why the calls to that one are written with a leading "::".
void ContactSupportView::Inform(const std::string& key) {
    ::Inform(platform::Text::ToUpper(Localized("Information")), Localized(key));
}

void ContactSupportView::OnSubmitButtonAction() {
    PlayTap();
    const std::string email = Typed(emailIdInputfield), number = Typed(contactNo_InputField),
                      description = Typed(description_InputField);
    // The topic is known by its place in the list, so every language sends the same code.
    const int chosen = m_dropDown ? m_dropDown->Value() : 0;
    // With index 2 this is "Feedback" even if the caption is in German, and TopicCode turns it
    // into 2. A missing dropdown counts as index 0, the prompt, and is refused below.
    const std::string topic = TopicTextAt(chosen);
    if (email.empty() || number.empty() || description.empty() || topic.empty() || topic == kNoTopic) {
        Inform("MandatoryFields");
        return;
    }
    if (!IsValidEmail(email)) {
        Inform("ValidEmail");
        return;
    }
    API::APIHandler* api = RootAccess::Backend();
    // Tested after the form checks, so an incomplete form never sets the flag and can be corrected
    // and sent again.
    if (!api || inFlight_) return;
    inFlight_ = true;
    const UserDetailsResponseModel* user = Record();
    // Stands in when no user record is loaded, so the request carries default values instead of
    // reading through null.
    const UserDetailsResponseModel none;
    const UserDetailsResponseModel& record = user ? *user : none;
    // The topic as shown on screen, for the analytics event; read now because the form may be
    // closed when the reply arrives.
    const std::string shownTopic = selectIssueText ? selectIssueText->text : topic;
    SpinnerHold spinner = TakeSpinner();
    engine::Ref<ContactSupportView> self(this);
    api->UpdateContactTokenDetails(
        record.user_id, record.UserName(), record.nick_name, record.score.level, email, TopicCode(topic), number,
        description, [self, email, shownTopic, spinner](bool readable, int status, const std::string& message) mutable {
            spinner.Release();
            // Only this flag needs the form. The rest of the reply works on captured copies, so
            // the user hears the result even after closing the page.
            if (self) self->inFlight_ = false;
            // Sent only when the backend says so; otherwise the form stays as typed.
            if (!readable || status != 200) {
                ::Inform(platform::Text::ToUpper(Localized("Warning")),
                         readable && !message.empty() ? message : Localized("ContactSupportNotSent"));
                return;
            }
            ::Inform(platform::Text::ToUpper(Localized("Information")), platform::Text::ToUpper(Localized("MessageSuccess")));
            AnalyticsManager::FireAnalyticsEvent("ContactSupport", {{"Email", email}, {"issueType", shownTopic}});
            if (UIManager* ui = UIManager::Instance()) ui->DismissAllSubviews({});
        });
}

// ---- Tutorial pages ----

void TutorialPanelView::Start() {
    BaseView::Start();
    SelectTab(currentTab);
}

void TutorialPanelView::SelectTab(int index) {
    if (index < 0 || static_cast<size_t>(index) >= tabs.size()) return;
    // A toggle that is already on is left alone; switching one on leads to the handler that
    // BuildTutorialPanel attached, which does the rest.
    if (engine::Toggle* toggle = tabs[static_cast<size_t>(index)].Get(); toggle && !toggle->IsOn()) toggle->SetIsOn(true);
}

void TutorialPanelView::Initialize(int index) {
    // Has to name the page on show, since Update hides this one when the next slide ends. An index
    // out of range leaves it unset here, and SelectTab ignores such an index later.
    if (index >= 0 && static_cast<size_t>(index) < tabViews.size()) previousSelectedTabView = tabViews[static_cast<size_t>(index)];
    currentTab = index;
}

void TutorialPanelView::SetData(engine::Rect viewRect) {
    if (engine::RectTransform* scroll = scrollViewTrans.Get()) {
        scroll->anchoredPosition = {viewRect.x, viewRect.y};
        scroll->sizeDelta = {viewRect.width, viewRect.height};
    }
}

void TutorialPanelView::OnToggleAction(engine::Toggle* toggle) {
    if (!toggle || !toggle->IsOn()) return;
    // tabs and tabViews are parallel, so the page with the toggle's index is the one to show; the
    // loop stops at the shorter list.
    for (size_t i = 0; i < tabs.size() && i < tabViews.size(); ++i)
        if (tabs[i].Get() == toggle)
            if (engine::Object* view = tabViews[i].Get()) view->SetActive(true);
}

void TutorialPanelView::OnToggleAction(engine::Object* view) {
    PlayTap();
    // currentTab must already hold the new tab. With pages 1300 wide, tab 2 gives -2600, which
    // brings the third page into view.
    target_ = -static_cast<float>(tabViewWidth) * static_cast<float>(currentTab);
    arriving_ = engine::Ref<engine::Object>(view);
    sliding_ = true;
}

float TutorialPanelView::SlideStep(float x, float target, float dt) {
    // Covers a share of the remaining way, held between 0 and 1 so that a long frame cannot
    // overshoot. At a share of 0.25 a move from 0 to -1300 goes to -325, then to -568.75.
    x += (target - x) * std::min(1.0f, std::max(0.0f, dt * kSlideFactor));
    // Steps that only shrink would take very long to arrive, so within kSnap the exact target is
    // returned.
    return std::fabs(target - x) < kSnap ? target : x;
}

void TutorialPanelView::Update() {
    if (!sliding_) return;
    engine::RectTransform* strip = tabViewPanel.Get();
    if (!strip) {
        sliding_ = false;
        return;
    }
    strip->anchoredPosition.x = SlideStep(strip->anchoredPosition.x, target_, engine::Time::deltaTime);
    // Comparing floats for equality works here because SlideStep returns the target itself on
    // arrival.
    if (strip->anchoredPosition.x != target_) return;
    sliding_ = false;
    // The page left behind goes; choosing the page on show again keeps it.
    engine::Object* previous = previousSelectedTabView.Get();
    if (previous && previous != arriving_.Get()) previous->SetActive(false);
    // The page now on show becomes the one to hide after the next move.
    previousSelectedTabView = arriving_;
}

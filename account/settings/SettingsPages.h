#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/screens/BaseView.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/account/AccountRecords.h"

namespace engine {
class Dropdown;
class InputField;
class Object;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine
class SocialShare;
class TableView;

// The eight languages the app has files for: the code a panel's button passes and the
// name the localization loads by.
struct SettingsLanguage {
    const char* code;
    const char* name;
};
class SettingsLanguages {
public:
    static const std::vector<SettingsLanguage>& All();
    // The table index of a language given by name or by code; -1 when it is neither.
    static int IndexOf(const std::string& language);
    // The name of a code ("de" -> "German"); the text itself when it is no code.
    static std::string NameOf(const std::string& code);
};

// The invitation page: the referral terms, and the invite that shares the user's code.
class ReferFriendView : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/Settings/ReferViewPanel";
    static constexpr const char* kSubject = "You have been referred to Qorv!";

    engine::Ref<engine::Text> selfBonusText, termsText, minPurchaseText;
    engine::Ref<SocialShare> Share;

    void SetView(const std::optional<ReferralBonus>& referralBonus, double minValue);
    void OnInviteButtonAction();
    // The text the invitation shares for a code.
    static std::string InvitationText(const std::string& code);
    // A number as "${0}" shows it: the shortest text that reads back as the same double.
    static std::string NumberText(double value);

private:
    void ShareCode(const std::string& code);
    bool fetching_ = false;
};

// The language panel: eight buttons, the current language marked, a tap loads at once.
class LanguageSelection : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/Settings/SelectLanguagePanel";

    std::vector<engine::Ref<engine::Text>> buttons;  // in the order of SettingsLanguages::All
    engine::Color selectionColor{0, 1, 0, 1};
    engine::Color normalColor{247.0f / 255, 232.0f / 255, 150.0f / 255, 1};

    void Start() override;
    // code: the button's language code.
    void LanguageSelectionButtonAction(const std::string& language);
    void OkButtonAction();

private:
    void Mark(int index);
};

// The terms page: one text per language, the selected language's shown.
class TOSView : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/Settings/TOSViewPanel";

    std::vector<engine::Ref<engine::Object>> tosText;  // in the order of SettingsLanguages::All

    void Start() override;
};

// A long text page: its holder takes half the text's size one frame after it starts,
// the text being laid out at twice the size for sharpness.
class TermsOfUseView : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> textTrans, textParentTrans;

    void Start() override;

    void Update() override;

private:
    bool pending_ = false;
    int64_t startFrame_ = 0;
};

// Holds the list of a scroll page; no behaviour of its own.
class IssueScrollView : public engine::Behaviour {
public:
    engine::Ref<TableView> tableView;
};

// The contact form: e-mail, number, description and the topic, sent to support.
class ContactSupportView : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/Settings/ContactSupportPanel";

    engine::Ref<engine::InputField> emailIdInputfield, contactNo_InputField, description_InputField;
    engine::Ref<engine::Text> selectIssueText;
    engine::Ref<engine::Dropdown> m_dropDown;

    void Start() override;
    void OnTapActions();
    void OnSubmitButtonAction();

    // The dropdown's entries, as localization keys, in order (the last is shown as it stands).
    static const std::vector<std::string>& TopicKeys();
    // The topic number of a topic's English text; 1 for a text not in the table.
    static int TopicCode(const std::string& topicText);
    // The English text of the entry at index; empty past the end.
    static std::string TopicTextAt(int index);
    static bool IsValidEmail(const std::string& email);

private:
    void Inform(const std::string& key);
    bool inFlight_ = false;
};

// The tutorial pages: a strip of pages slid to the chosen tab.
class TutorialPanelView : public BaseView {
public:
    static constexpr const char* kPrefab = "Prefabs/Settings/TutorialScrollPanel";
    static constexpr float kSlideFactor = 8;
    static constexpr float kSnap = 2;

    int tabViewWidth = 0;
    engine::Ref<engine::RectTransform> tabViewPanel;
    std::vector<engine::Ref<engine::Toggle>> tabs;
    std::vector<engine::Ref<engine::Object>> tabViews;
    engine::Ref<engine::RectTransform> tabSelectionTrans, buttonImageTrans, scrollViewTrans;
    int currentTab = 0;
    engine::Ref<engine::Object> previousSelectedTabView;

    void Start() override;
    void SelectTab(int index);
    void Initialize(int index);
    void SetData(engine::Rect viewRect);
    void OnToggleAction(engine::Toggle* toggle);
    void OnToggleAction(engine::Object* view);
    // The strip's x after one frame of dt on its way to target.
    static float SlideStep(float x, float target, float dt);
    bool IsSliding() const { return sliding_; }

    void Update() override;

private:
    bool sliding_ = false;
    float target_ = 0;
    engine::Ref<engine::Object> arriving_;
};

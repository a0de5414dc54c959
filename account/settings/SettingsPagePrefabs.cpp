/*
 * Builds the settings pages in code and registers each builder under the prefab path it is opened
 * by. A builder lays its widgets out under the root it is given, adds the page's component and
 * stores the widgets in that component's fields. What a page does afterwards lives in the
 * component; the handlers wired here just forward to it, through a handle tested on each call.
 * Several components find things by position, so the order in which buttons, terms pages and
 * tutorial tabs are added matters.
 */
#include "account/settings/SettingsPagePrefabs.h"

#include <functional>
#include <string>
#include <vector>

#include "account/FormWidgets.h"
#include "account/settings/BlockedUsersTableView.h"
#include "account/settings/SettingsPages.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/screens/ShellLayout.h"
#include "cards/SocialShare.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "platform/json/Json.h"
#include "ui/LayoutAnchor.h"
#include "ui/Panel.h"
#include "ui/ScrollList.h"
#include "ui/TableView.h"
#include "ui/Theme.h"

namespace {
using namespace form_widgets;

constexpr float kPageWidth = 1300;

// Tells a form when one of its fields is chosen.
class SelectRelay : public engine::Behaviour, public engine::ISelectHandler {
public:
    // May stay empty; OnSelect then does nothing.
    std::function<void()> onSelect;
    void OnSelect() override {
        if (onSelect) onSelect();
    }
};
constexpr float kTitleY = 1080;

// A sub-screen over the settings list: the backdrop and the localized title.
engine::Object* Page(engine::Object& root, const char* titleKey) {
    // Works on the root it is given and returns that same object, so callers go on adding to root.
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground);
    Localize(Label(&root, "Title", {0, kTitleY}, {kPageWidth, 120}, theme::kTitle, theme::kTextAccentOnDark), titleKey, true);
    return &root;
}

// A Label whose text starts at the top left, for text that runs over several lines.
engine::Text* Paragraph(engine::Object* parent, const char* name, engine::Vector2 position, engine::Vector2 size,
                        int fontSize, engine::Color color) {
    engine::Text* text = Label(parent, name, position, size, fontSize, color);
    text->alignment = engine::TextAnchor::UpperLeft;
    return text;
}

// The text of key in the named language's own file; the key when the file or the key is missing.
std::string TextIn(const std::string& language, const std::string& key) {
    // The files are named for the language's name, not its code, so callers pass "German" and not
    // "de".
    auto asset = engine::Resources::Get().Load<engine::TextAsset>(LocalizationManager::kResourceFolder + language);
    platform::Json root;
    if (!asset || !platform::ParseJson(asset->text, root)) return key;
    auto data = LanguageData::FromJson(root);
    if (!data) return key;
    // Keys and values are two parallel lists. The loop ends with the shorter one, so a key without
    // a value is never read past the end, and the first match wins.
    for (size_t i = 0; i < data->KeyList.size() && i < data->ValueList.size(); ++i)
        if (data->KeyList[i] == key) return data->ValueList[i];
    return key;
}

// A scrolling page of text: laid out at twice the size and shown at half, the holder sized by TermsOfUseView.
engine::Object* TextPage(engine::Object* parent, const char* name, engine::Vector2 position, engine::Vector2 size,
                         engine::Text** textOut) {
    // The nesting is scroll object, viewport, content, text: the viewport clips, the content is
    // what scrolls, and the text hangs from the content's top.
    engine::Object* scrollObject = ShellLayout::Box(name, parent, position, size);
    auto* scroll = scrollObject->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::Object* viewport = ShellLayout::Stretched("Viewport", scrollObject);
    // The mask takes its shape from the image added next, while that image itself stays undrawn.
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(viewport, theme::kMaskShape);
    engine::Object* holder = engine::Object::Create("Content", viewport);
    auto* holderRect = engine::RectTransform::Ensure(holder);
    // Anchor and pivot are both at the top centre, so when the content's height changes later it
    // grows downwards and the first line stays in place.
    holderRect->anchorMin = holderRect->anchorMax = {0.5f, 1};
    holderRect->pivot = {0.5f, 1};
    // Just a starting size; TermsOfUseView replaces it once the text has been measured.
    holderRect->sizeDelta = size;
    scroll->content = holderRect;
    scroll->viewport = engine::RectTransform::Ensure(viewport);

    engine::Object* textObject = engine::Object::Create("Text", holder);
    auto* textRect = engine::RectTransform::Ensure(textObject);
    textRect->anchorMin = textRect->anchorMax = {0.5f, 1};
    textRect->pivot = {0.5f, 1};
    // With a width of 1300 the text is laid out 2600 wide and the scale of 0.5 shows it 1300 wide
    // again. The font size below is doubled to match, so a change to one of the three needs the
    // other two.
    textRect->sizeDelta = {size.x * 2, size.y * 2};
    textRect->localScale = {0.5f, 0.5f, 1};
    engine::Text* text = ShellLayout::AddText(textObject, theme::kBody * 2, theme::kTextOnDark);
    text->alignment = engine::TextAnchor::UpperLeft;
    // The fitter sets the text's height from its content, so the height given above does not limit
    // long texts.
    textObject->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    // This component copies half the fitted text size to the content, undoing the doubling, so it
    // needs both rectangles.
    auto* view = scrollObject->AddComponent<TermsOfUseView>();
    view->textTrans = textRect;
    view->textParentTrans = holderRect;
    if (textOut) *textOut = text;
    return scrollObject;
}

void BuildReferPanel(engine::Object& root) {
    Page(root, "ReferAFriend");
    auto* view = root.AddComponent<ReferFriendView>();
    view->Share = root.AddComponent<SocialShare>();
    // The three texts start empty; ReferFriendView::SetView fills them, with or without referral
    // terms.
    view->selfBonusText = Label(&root, "SelfBonus", {0, 760}, {kPageWidth, 200}, theme::kHeading, theme::kTextOnDark);
    view->minPurchaseText = Label(&root, "MinPurchase", {0, 520}, {kPageWidth, 200}, theme::kBody, theme::kTextOnDark);
    view->termsText = Paragraph(&root, "Terms", {0, 80}, {kPageWidth, 560}, theme::kCaption, theme::kTextMutedOnDark);
    engine::Ref<ReferFriendView> self(view);
    Button("InviteButton", &root, {0, -400}, {700, 150}, theme::kPrimary, theme::kTextOnPrimary, "Invite")
        ->onClick.Add([self] {
            if (self) self->OnInviteButtonAction();
        });
}

void BuildLanguagePanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    // Unlike the other pages this is a card over a scrim, so it does not go through Page.
    ShellLayout::AddImage(&root, theme::kScrim);
    engine::Object* card = ShellLayout::Box("Card", &root, {0, 0}, {1100, 1500});
    ShellLayout::AddImage(card, theme::kSurface);
    Localize(Label(card, "Title", {0, 640}, {1000, 110}, theme::kTitle, theme::kTextAccentOnDark), "SelectLanguage", true);
    auto* view = root.AddComponent<LanguageSelection>();
    view->selectionColor = theme::kTextAccentOnDark;
    view->normalColor = theme::kTextOnDark;
    engine::Ref<LanguageSelection> self(view);
    // Rows step down by 135 from 480, so the eight languages end at -465, clear of the Ok button
    // at -640. A ninth would land at -600 and run into it.
    float y = 480;
    for (const SettingsLanguage& language : SettingsLanguages::All()) {
        const std::string code = language.code;
        engine::Button* button =
            Button((std::string("Language_") + code).c_str(), card, {0, y}, {900, 120}, theme::kSurfaceRaised,
                   theme::kTextOnDark, nullptr);
        // The button is made without a text key, so its label is fetched here to be localized with
        // a key such as "LanguageName_de" and kept for colouring.
        engine::Text* label = button->GetObject()->GetComponentInChildren<engine::Text>(true);
        Localize(label, ("LanguageName_" + code).c_str());
        // Must stay in the order of SettingsLanguages::All, because LanguageSelection::Mark
        // compares a label's position with the language's index there.
        view->buttons.emplace_back(label);
        button->onClick.Add([self, code] {
            if (self) self->LanguageSelectionButtonAction(code);
        });
        y -= 135;
    }
    Button("OkButton", card, {0, -640}, {500, 130}, theme::kPrimary, theme::kTextOnPrimary, "Ok")->onClick.Add([self] {
        if (self) self->OkButtonAction();
    });
}

void BuildTosPanel(engine::Object& root) {
    Page(root, "TermsOfService");
    auto* view = root.AddComponent<TOSView>();
    // Each language's terms in its own words, whichever language the app shows.
    for (const SettingsLanguage& language : SettingsLanguages::All()) {
        engine::Text* text = nullptr;
        engine::Object* page =
            TextPage(&root, (std::string("Terms_") + language.code).c_str(), {0, -80}, {kPageWidth, 2100}, &text);
        text->text = TextIn(language.name, "TermsOfServiceText");
        // Pages are added in the order of SettingsLanguages::All; TOSView::Start uses the
        // language's index as the index into this list and shows that page alone.
        view->tosText.emplace_back(page);
    }
}

// One body for the pages that are just a title and a text. The keys are template arguments so that
// each instantiation is a plain function taking the root, like the other builders.
template <const char* TitleKey, const char* TextKey>
void BuildTextPage(engine::Object& root) {
    Page(root, TitleKey);
    engine::Text* text = nullptr;
    TextPage(&root, "Page", {0, -80}, {kPageWidth, 2100}, &text);
    Localize(text, TextKey);
}
// Named arrays, since a string literal cannot be passed directly as a template argument.
constexpr char kDeletionPolicy[] = "DeletionPolicy";
constexpr char kDeletionPolicyText[] = "DeletionPolicyText";
constexpr char kDeactivationInfo[] = "DeactivationInfo";
constexpr char kDeactivationInfoText[] = "DeactivationInfoText";

// Field makes the input at its own size, so the box and then its children are resized here. The
// children are 1040 wide in a box of 1100 and 20 lower than it: a box 560 high gets children 540
// high.
engine::InputField* ContactField(engine::Object* parent, const char* name, float y, const char* key, float height) {
    engine::InputField* field = Field(name, parent, {0, y}, key);
    if (auto* rect = engine::RectTransform::Ensure(field->GetObject())) rect->sizeDelta = {1100, height};
    for (size_t i = 0; i < field->GetObject()->ChildCount(); ++i)
        if (auto* child = engine::RectTransform::Ensure(field->GetObject()->GetChild(i)))
            child->sizeDelta = {1040, height - 20};
    return field;
}

void BuildContactPanel(engine::Object& root) {
    Page(root, "ContactSupport");
    auto* view = root.AddComponent<ContactSupportView>();
    engine::Ref<ContactSupportView> self(view);
    // Takes whatever arguments an event passes and ignores them, so it can be added straight to
    // the dropdown's value event.
    auto tap = [self](auto&&...) {
        if (self) self->OnTapActions();
    };
    view->emailIdInputfield = ContactField(&root, "EmailId", 800, "EmailId", kFieldHeight);
    view->emailIdInputfield->contentType = engine::InputField::ContentType::EmailAddress;
    view->contactNo_InputField = ContactField(&root, "ContactNumber", 620, "ContactNumber", kFieldHeight);
    view->contactNo_InputField->contentType = engine::InputField::ContentType::IntegerNumber;

    engine::Object* topic = ShellLayout::Box("Topic", &root, {0, 440}, {1100, kFieldHeight});
    engine::Image* face = ShellLayout::AddImage(topic, theme::kSurfaceRaised);
    auto* dropDown = topic->AddComponent<engine::Dropdown>();
    dropDown->targetGraphic = face;
    engine::Text* caption = Label(topic, "Label", {0, 0}, {1040, kFieldHeight}, theme::kBody, theme::kTextOnDark);
    caption->alignment = engine::TextAnchor::MiddleLeft;
    dropDown->captionText = caption;
    dropDown->itemHeight = 96;
    view->m_dropDown = dropDown;
    // The same text object serves as the dropdown's caption and as selectIssueText, so the view
    // can read the topic as the user sees it.
    view->selectIssueText = caption;
    dropDown->onValueChanged.Add(tap);

    view->description_InputField = ContactField(&root, "Description", 60, "Description", 560);
    view->description_InputField->lineType = engine::InputField::LineType::MultiLineNewline;
    // A description is written from the top.
    for (size_t i = 0; i < view->description_InputField->GetObject()->ChildCount(); ++i)
        if (auto* line = view->description_InputField->GetObject()->GetChild(i)->GetComponent<engine::Text>())
            line->alignment = engine::TextAnchor::UpperLeft;
    // Choosing a field gives the same tap feedback as the dropdown. The three handles were set
    // just above, which is why they are used without a test.
    for (engine::InputField* field :
         {view->emailIdInputfield.Get(), view->contactNo_InputField.Get(), view->description_InputField.Get()})
        field->GetObject()->AddComponent<SelectRelay>()->onSelect = [self] {
            if (self) self->OnTapActions();
        };
    Button("SubmitButton", &root, {0, -400}, {700, 150}, theme::kPrimary, theme::kTextOnPrimary, "Submit")
        ->onClick.Add([self] {
            if (self) self->OnSubmitButtonAction();
        });
}

constexpr float kTutorialWidth = 1300;
// The tab offsets below use i - 1, which centres the row for exactly three pages: -1, 0 and 1 tab
// widths. Another count needs another offset, and texts under the matching "TutorialPage" keys.
constexpr int kTutorialPages = 3;

void BuildTutorialPanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground);
    auto* view = root.AddComponent<TutorialPanelView>();
    // The distance the strip slides for each page, so it has to equal the spacing of the pages set
    // in the loop below.
    view->tabViewWidth = static_cast<int>(kTutorialWidth);
    engine::Ref<TutorialPanelView> self(view);

    engine::Object* tabRow = ShellLayout::Box("Tabs", &root, {0, 1060}, {kTutorialWidth, 130});
    view->buttonImageTrans = engine::RectTransform::Ensure(tabRow);
    auto* group = tabRow->AddComponent<engine::ToggleGroup>();
    constexpr float tabWidth = kTutorialWidth / kTutorialPages;
    // Starts one tab width to the left, under the first tab; the toggle handler moves it from
    // there.
    engine::Object* selection = ShellLayout::Box("Selection", tabRow, {-tabWidth, -58}, {tabWidth - 20, 12});
    ShellLayout::AddImage(selection, theme::kAccent, false);
    view->tabSelectionTrans = engine::RectTransform::Ensure(selection);

    engine::Object* scrollObject = ShellLayout::Box("Scroll", &root, {0, -60}, {kTutorialWidth, 2000});
    view->scrollViewTrans = engine::RectTransform::Ensure(scrollObject);
    scrollObject->AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(scrollObject, theme::kMaskShape);
    engine::Object* strip = engine::Object::Create("Pages", scrollObject);
    auto* stripRect = engine::RectTransform::Ensure(strip);
    // Anchored and pivoted at the left edge, so x = 0 shows the first page, -1300 the second and
    // -2600 the third, as TutorialPanelView::OnToggleAction works out.
    stripRect->anchorMin = stripRect->anchorMax = {0, 0.5f};
    stripRect->pivot = {0, 0.5f};
    stripRect->sizeDelta = {kTutorialWidth * kTutorialPages, 2000};
    view->tabViewPanel = stripRect;

    for (int i = 0; i < kTutorialPages; ++i) {
        const std::string n = std::to_string(i + 1);
        engine::Object* page = ShellLayout::Box("Page" + n, strip, {0, 0}, {kTutorialWidth - 60, 1900});
        auto* pageRect = engine::RectTransform::Ensure(page);
        pageRect->anchorMin = pageRect->anchorMax = {0, 0.5f};
        // Measured from the strip's left edge: 650, 1950 and 3250, the middle of each page's 1300
        // wide slot.
        pageRect->anchoredPosition = {kTutorialWidth * (static_cast<float>(i) + 0.5f), 0};
        ShellLayout::AddImage(page, theme::kSurface);
        Localize(Label(page, "Heading", {0, 820}, {1160, 120}, theme::kTitle, theme::kTextAccentOnDark),
                 ("TutorialPage" + n + "Title").c_str(), true);
        Localize(Paragraph(page, "Text", {0, 100}, {1160, 1300}, theme::kBody, theme::kTextOnDark),
                 ("TutorialPage" + n + "Text").c_str());
        // Just the first page starts active; another is switched on when its tab is chosen, and
        // the one left behind is switched off when the slide ends.
        page->SetActive(i == 0);
        view->tabViews.emplace_back(page);

        engine::Object* tab = ShellLayout::Box("Tab" + n, tabRow, {(static_cast<float>(i) - 1) * tabWidth, 0}, {tabWidth - 20, 120});
        auto* toggle = tab->AddComponent<engine::Toggle>();
        toggle->targetGraphic = ShellLayout::AddImage(tab, theme::kSurfaceRaised);
        toggle->SetGroup(group);
        Localize(Label(tab, "Text", {0, 0}, {tabWidth - 40, 110}, theme::kCaption, theme::kTextOnDark),
                 ("TutorialPage" + n + "Title").c_str(), true);
        // tabs and tabViews are matched by index in TutorialPanelView, so both get one entry in
        // each turn of this loop.
        view->tabs.emplace_back(toggle);
        engine::Ref<engine::Toggle> t(toggle);
        engine::Ref<engine::Object> pageRef(page);
        engine::Ref<engine::RectTransform> mark(view->tabSelectionTrans);
        toggle->onValueChanged.Add([self, t, pageRef, mark, i](bool on) {
            // A toggle also reports being switched off; only the one coming on moves the strip.
            if (!self || !on) return;
            // Comes before the calls below, because the second one computes the slide's target
            // from currentTab. For i = 2 the mark goes to about 433 and the strip's target is
            // -2600.
            self->currentTab = i;
            if (engine::RectTransform* bar = mark.Get()) bar->anchoredPosition.x = (static_cast<float>(i) - 1) * tabWidth;
            // Two overloads in a fixed order: the first activates the page that belongs to the
            // toggle, the second starts the slide towards it, so the page is already visible while
            // it moves in.
            self->OnToggleAction(t.Get());
            self->OnToggleAction(pageRef.Get());
        });
    }
    // Runs after the loop because it looks the first page up in tabViews and records it as the
    // page to hide after the first move.
    view->Initialize(0);
}

void BuildBlockedUserItem(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kPageWidth, 180};
    root.AddComponent<LayoutAnchor>();
    root.AddComponent<Panel>();
    ShellLayout::AddImage(&root, theme::kSurface);
    engine::Image* picture = ShellLayout::AddImage(ShellLayout::Box("ProfilePic", &root, {-540, 0}, {140, 140}), theme::kPicture, false);
    // If the sprite cannot be loaded, the image keeps the look AddImage gave it.
    picture->preserveAspect = true;
    // The row's own picture, shown for a user without one.
    if (auto dummy = engine::Resources::Get().Load<engine::Sprite>(SharedRoot::kDummyPicture)) picture->sprite = dummy;
    // The parts share the 1300 wide row without touching: the picture spans -610 to -470, the name
    // -450 to 330 and the button 350 to 630.
    engine::Text* name = Label(&root, "NickName", {-60, 0}, {780, 120}, theme::kHeading, theme::kTextOnDark);
    name->alignment = engine::TextAnchor::MiddleLeft;
    auto* cell = root.AddComponent<BlockedUserItem>();
    cell->profile_Pic = picture;
    cell->nickNameText = name;
    engine::Ref<BlockedUserItem> self(cell);
    Button("UnBlockButton", &root, {490, 0}, {280, 110}, theme::kDanger, theme::kTextOnDanger, "UnBlock")->onClick.Add([self] {
        if (self) self->OnUnBlockTapAction();
    });
}

void BuildBlockedUserPanel(engine::Object& root) {
    Page(root, "BlockedUsers");
    auto* view = root.AddComponent<BlockedUsersTableView>();
    // The rows come from BuildBlockedUserItem, which has to add a BlockedUserItem: the view casts
    // its cells to that type and skips others.
    TableView* list = ScrollList::Build(&root, "List", {0, -80}, {kPageWidth, 2100},
                                        CellPrefab("Prefabs/Settings/BlockedUserItem", BuildBlockedUserItem), 200);
    view->tableView = list;
    engine::Text* none = Label(&root, "NoData", {0, 400}, {kPageWidth, 160}, theme::kHeading, theme::kTextMutedOnDark);
    Localize(none, "NoBlockedUsers");
    // The view hides this notice at the start and shows it only if the list turns out to be empty.
    view->noDataobject = none->GetObject();
}

}  // namespace

void RegisterSettingsPagePrefabs(engine::Resources& resources) {
    resources.RegisterPrefab(ReferFriendView::kPrefab, BuildReferPanel);
    resources.RegisterPrefab(LanguageSelection::kPrefab, BuildLanguagePanel);
    resources.RegisterPrefab(TOSView::kPrefab, BuildTosPanel);
    // The deletion and deactivation pages have their paths written out here, so whoever opens them
    // has to use exactly these strings.
    resources.RegisterPrefab("Prefabs/Settings/TOAViewPanel", BuildTextPage<kDeletionPolicy, kDeletionPolicyText>);
    resources.RegisterPrefab("Prefabs/Settings/DeactivationInfoViewPanel",
                             BuildTextPage<kDeactivationInfo, kDeactivationInfoText>);
    resources.RegisterPrefab(ContactSupportView::kPrefab, BuildContactPanel);
    resources.RegisterPrefab(TutorialPanelView::kPrefab, BuildTutorialPanel);
    resources.RegisterPrefab(BlockedUsersTableView::kPrefab, BuildBlockedUserPanel);
}

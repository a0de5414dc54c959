/*
 * Builds the settings screen, the delete-account dialogue and the change-password and promo-code
 * panels in code, and registers each builder under its prefab path. A builder receives the root
 * object, adds the view component, creates the widgets below it and stores them in the view's
 * fields. Taps reach the view through lambdas that hold a Ref and test it first, so a tap after
 * the view is gone does nothing. The settings rows send a number to OnTapAction, so the numbers in
 * the entry table must agree with the ones that method handles.
 */
#include "account/settings/SettingsPrefabs.h"

#include <string>

#include "account/FormWidgets.h"
#include "account/SolidSprite.h"
#include "account/settings/SettingsPagePrefabs.h"
#include "account/settings/SettingsPanels.h"
#include "account/settings/SettingsView.h"
#include "app/screens/BackKeyPresence.h"
#include "app/screens/ShellLayout.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/Theme.h"

namespace {
using namespace form_widgets;

constexpr float kColumnWidth = 1200;
constexpr float kRowHeight = 110;

// The index is what a tap sends, the name labels the row object, and the key picks the caption's
// text. Name and key can differ, as for "Language" and "SelectLanguage". The index is independent
// of the place in the column: 6, Logout, is shown last.
struct Entry {
    int index;
    const char* name;
    const char* key;
};
// In the order the column shows them; index 2 has no entry.
constexpr Entry kEntries[] = {
    {0, "Tutorial", "Tutorial"},         {1, "ContactSupport", "ContactSupport"},
    {3, "ChangePassword", "ChangePassword"}, {4, "BlockedUsers", "BlockedUsers"},
    {5, "ReferAFriend", "ReferAFriend"}, {7, "SignUp", "SignUp"},
    {8, "PromoCode", "PromoCode"},       {9, "TermsOfService", "TermsOfService"},
    {10, "Language", "SelectLanguage"},  {12, "DeletionPolicy", "DeletionPolicy"},
    {11, "DeleteAccount", "DeleteAccount"}, {13, "DeactivationInfo", "DeactivationInfo"},
    {14, "DeactivateAccount", "DeactivateAccount"}, {6, "Logout", "Logout"},
};

// The position stays at zero because the column's layout group places the rows. The layout element
// repeats the box size, so the preferred size and the real size agree.
engine::Object* Row(const char* name, engine::Object* column) {
    engine::Object* row = ShellLayout::Box(name, column, {0, 0}, {kColumnWidth, kRowHeight});
    auto* element = row->AddComponent<engine::LayoutElement>();
    element->preferredHeight = kRowHeight;
    element->preferredWidth = kColumnWidth;
    return row;
}

// A switch: a caption and two halves, "on" on the left and "off" on the right.
void BuildSwitch(engine::Object* column, const char* name, const char* key, SettingsTableView* list,
                 std::vector<engine::Ref<engine::Toggle>>& halves, void (SettingsTableView::*action)(engine::Toggle*)) {
    engine::Object* row = Row(name, column);
    ShellLayout::AddImage(row, theme::kSurface);
    engine::Text* caption = Label(row, "Caption", {-300, 0}, {560, kRowHeight}, theme::kBody, theme::kTextOnDark);
    caption->alignment = engine::TextAnchor::MiddleLeft;
    Localize(caption, key);
    engine::Ref<SettingsTableView> self(list);
    // Kept in a local array so the listeners can be attached in a second loop, after both halves
    // are in the list's vector. An action therefore never runs with only one half stored.
    engine::Toggle* made[2] = {nullptr, nullptr};
    struct Half {
        const char* name;
        const char* key;
        float x;
    };
    // [0] the right ("off") half, [1] the left ("on") half.
    const Half sides[2] = {{"Off", "Off", 460}, {"On", "On", 220}};
    for (int i = 0; i < 2; ++i) {
        // With x as the centre, the "on" half covers 105 to 335 and the "off" half 345 to 575.
        // That leaves a gap of 10 between them and keeps both inside the row's right edge at 600.
        engine::Object* half = ShellLayout::Box(sides[i].name, row, {sides[i].x, 0}, {230, kRowHeight - 20});
        engine::Image* face = ShellLayout::AddImage(half, theme::kPicture);
        auto* toggle = half->AddComponent<engine::Toggle>();
        toggle->targetGraphic = face;
        engine::Text* label = Label(half, "Text", {0, 0}, {230, kRowHeight - 20}, theme::kCaption, theme::kTextOnDark);
        Localize(label, sides[i].key, true);
        made[i] = toggle;
        // The push order fixes the meaning of the indices: 0 is "off" and 1 is "on". Swapping the
        // entries of sides would swap them for SettingsTableView as well.
        halves.emplace_back(toggle);
    }
    for (engine::Toggle* toggle : made) {
        engine::Ref<engine::Toggle> t(toggle);
        // The new value is ignored and the toggle itself is passed on, so one action serves both
        // halves and can tell which of them changed.
        toggle->onValueChanged.Add([self, t, action](bool) {
            if (self && t) (self.Get()->*action)(t.Get());
        });
    }
}

void BuildSettingsPanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground);
    auto* view = root.AddComponent<SettingsView>();

    // The column holds 17 rows: the version, two switches and 14 entries. At 110 each with 16 gaps
    // of 14 they need 1870 + 224 = 2094 of the 2200 available, so one more row of 124 with its gap
    // would not fit.
    engine::Object* column = ShellLayout::Box("SettingsList", &root, {0, -100}, {kColumnWidth, 2200});
    auto* list = column->AddComponent<SettingsTableView>();
    view->settingsTableView = list;
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 14;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    // With control and expansion off, the group only positions the rows and leaves them the size
    // Row gave them.
    layout->childControlHeight = false;
    layout->childControlWidth = false;
    layout->childForceExpandHeight = false;
    layout->childForceExpandWidth = false;

    // Each side of a switch has its own sprite for the on and the off state, so the list can
    // repaint a half by swapping sprites.
    list->left_onSprite = SolidSprite::Of("SwitchLeftOn", theme::kPrimary);
    list->right_onSprite = SolidSprite::Of("SwitchRightOn", theme::kPrimary);
    list->left_offSprite = SolidSprite::Of("SwitchLeftOff", theme::kSurfaceRaised);
    list->right_offSprite = SolidSprite::Of("SwitchRightOff", theme::kSurfaceRaised);
    list->blueColor = theme::kTextMutedOnDark;

    engine::Object* versionRow = Row("Version", column);
    list->versionText = ShellLayout::AddText(versionRow, theme::kCaption, theme::kTextMutedOnDark);
    // The same builder serves both switches; the vector and the member function passed here are
    // what tie a switch to its setting.
    BuildSwitch(column, "SoundSwitch", "Sound", list, list->sound_toggles, &SettingsTableView::OnSoundToggleAction);
    BuildSwitch(column, "PushSwitch", "PushNotifications", list, list->notification_toggles,
                &SettingsTableView::OnNotificationToggleAction);

    engine::Ref<SettingsTableView> self(list);
    for (const Entry& e : kEntries) {
        engine::Object* row = Row(e.name, column);
        // These are DeleteAccount, DeactivateAccount and Logout, which get the danger colours. The
        // numbers must follow the table if an entry is renumbered.
        const bool destructive = e.index == 11 || e.index == 14 || e.index == 6;
        engine::Button* button = Button("Button", row, {0, 0}, {kColumnWidth, kRowHeight},
                                        destructive ? theme::kDanger : theme::kSurface,
                                        destructive ? theme::kTextOnDanger : theme::kTextOnDark, e.key);
        // Captured by value, so each button keeps its own number after the loop has moved on.
        const int index = e.index;
        button->onClick.Add([self, index] {
            if (self) self->OnTapAction(index);
        });
        // The list keeps the whole row rather than the button, so switching it off removes the
        // line with everything on it. Both tests use the table's index, not the position in the
        // column.
        if (e.index == 7) list->guestUser = row;
        if (e.index == 3) list->changePasswordObject = row;
    }
    // Shown by the screen for guests only.
    if (engine::Object* signUp = list->guestUser.Get()) signUp->SetActive(false);
}

// The dialogue component only gets references to the checkbox, the proceed button and its caption;
// what they do together is decided in DeleteUserAccountDialogue.
void BuildDeleteDialogue(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kScrim);
    auto* dialogue = root.AddComponent<DeleteUserAccountDialogue>();
    engine::Ref<DeleteUserAccountDialogue> self(dialogue);

    engine::Object* card = ShellLayout::Box("Dialogue", &root, {0, 0}, {1200, 900});
    ShellLayout::AddImage(card, theme::kLight);
    Localize(Label(card, "Title", {0, 330}, {1100, 110}, theme::kTitle, theme::kTextOnLight), "DeleteAccount", true);
    engine::Text* body = Label(card, "Text", {0, 150}, {1100, 220}, theme::kBody, theme::kTextOnLight);
    Localize(body, "DeleteAccountText");

    engine::Object* check = ShellLayout::Box("CheckBox", card, {0, -60}, {1100, 120});
    ShellLayout::AddImage(check, theme::kClear);  // the whole line takes the tap, not only the box
    auto* toggle = check->AddComponent<engine::Toggle>();
    // The box spans -535 to -445 and the label -420 to 540, so both lie inside the tappable line,
    // which runs from -550 to 550.
    engine::Object* box = ShellLayout::Box("Box", check, {-490, 0}, {90, 90});
    toggle->targetGraphic = ShellLayout::AddImage(box, theme::kLightShade);
    engine::Object* tick = ShellLayout::Box("Checkmark", box, {0, 0}, {60, 60});
    toggle->graphic = ShellLayout::AddImage(tick, theme::kPrimary, false);
    engine::Text* agree = Label(check, "Label", {60, 0}, {960, 120}, theme::kCaption, theme::kTextOnLight);
    agree->alignment = engine::TextAnchor::MiddleLeft;
    Localize(agree, "DeleteAccountAgree");
    dialogue->CheckBox = toggle;

    engine::Button* cancel = Button("CancelButton", card, {-290, -300}, {500, 130}, theme::kLightShade,
                                    theme::kTextOnLight, "Cancel");
    cancel->onClick.Add([self] {
        if (self) self->Cancel();
    });
    engine::Button* proceed =
        Button("ProceedButton", card, {290, -300}, {500, 130}, theme::kDanger, theme::kTextOnDanger, "Proceed");
    proceed->onClick.Add([self] {
        if (self) self->Proceed();
    });
    dialogue->ProceedButton = proceed;
    // Button creates the caption as a child, so it is looked up below the button's object once the
    // button exists.
    dialogue->ProceedButtonText = proceed->GetObject()->GetComponentInChildren<engine::Text>(true);
}
// A panel over the screen: the scrim, a card with its heading, and the card for the caller to fill.
engine::Object* PanelCard(engine::Object& root, float height, const char* titleKey) {
    // The root is stretched so that the scrim covers the whole screen, while the card keeps a
    // fixed width of 1100 and the height the caller asks for.
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kScrim);
    engine::Object* card = ShellLayout::Box("Card", &root, {0, 0}, {1100, height});
    ShellLayout::AddImage(card, theme::kSurface);
    // The heading is placed from the card's top edge, so it fits any height: for 1000 it sits at
    // 410, for 700 at 260. In both cases its 110-high box ends 35 below the edge.
    Localize(Label(card, "Title", {0, height / 2 - 90}, {1000, 110}, theme::kTitle, theme::kAccent), titleKey, true);
    return card;
}

// Works for a view that has OnCancelAction; the second button's method is passed in. View is
// deduced from both self and act, so the two must name the same class. The lambdas copy the handle
// although self is a reference, so they do not depend on the caller's local variable.
template <class View>
void CancelAndAct(engine::Object* card, float y, const engine::Ref<View>& self, const char* actKey, void (View::*act)()) {
    engine::Button* cancel =
        Button("CancelButton", card, {-260, y}, {460, 130}, theme::kSurfaceRaised, theme::kTextOnDark, "Cancel");
    cancel->onClick.Add([self] {
        if (self) self->OnCancelAction();
    });
    engine::Button* action = Button("ActionButton", card, {260, y}, {460, 130}, theme::kPrimary, theme::kTextOnPrimary, actKey);
    action->onClick.Add([self, act] {
        if (self) (self.Get()->*act)();
    });
}

void BuildChangePassword(engine::Object& root) {
    engine::Object* card = PanelCard(root, 1000, "ChangePassword");
    auto* view = root.AddComponent<ChangePasswordView>();
    engine::Ref<ChangePasswordView> self(view);
    // Without this component the panel would have no back-key handler of its own; item tells which
    // panel the key belongs to.
    auto* back = root.AddComponent<BackKeyPresence>();
    back->item = BackKeyItem::ChangePasswordView;
    // The back key cancels; it never sends the change.
    back->onBack = [self] {
        if (self) self->OnCancelAction();
    };
    // Pointers to members let one loop fill three pairs of fields on the view, so a field and its
    // placeholder cannot be paired differently from row to row.
    struct Entry {
        const char* name;
        const char* key;
        float y;
        engine::Ref<engine::InputField> ChangePasswordView::*field;
        engine::Ref<engine::Text> ChangePasswordView::*placeholder;
    };
    const Entry entries[] = {
        {"OldPassword", "OldPassword", 230, &ChangePasswordView::oldPassword, &ChangePasswordView::oldPasswordPlaceHolder},
        {"NewPassword", "NewPassword", 80, &ChangePasswordView::newPassword, &ChangePasswordView::newPasswordPlaceHolder},
        {"ConfirmNewPassword", "ConfirmPassword", -70, &ChangePasswordView::confirmNewPassword,
         &ChangePasswordView::confirmNewPasswordPlaceHolder},
    };
    for (const Entry& e : entries) {
        engine::Text* placeholder = nullptr;
        // Field returns the input and hands its placeholder back through the last argument. Both
        // must be stored before the view's Start runs, since Start copies the placeholder texts
        // that are restored later.
        engine::InputField* field = Field(e.name, card, {0, e.y}, e.key, &placeholder);
        field->contentType = engine::InputField::ContentType::Password;
        view->*e.field = field;
        view->*e.placeholder = placeholder;
    }
    engine::Text* error = Label(card, "ErrorMessage", {0, -190}, {1000, 90}, theme::kCaption, theme::kTextWarningOnDark);
    // The view stores the object instead of the text, because it switches the whole object on and
    // off; ShowError fetches the text component from it.
    view->go_errorMessage = error->GetObject();
    CancelAndAct(card, -380, self, "Save", &ChangePasswordView::OnSaveAction);
}

void BuildPromoCode(engine::Object& root) {
    engine::Object* card = PanelCard(root, 700, "PromoCode");
    auto* view = root.AddComponent<PromoCodeView>();
    engine::Ref<PromoCodeView> self(view);
    engine::Text* placeholder = nullptr;
    engine::InputField* field = Field("PromoCode", card, {0, 80}, "EnterPromoCode", &placeholder);
    field->contentType = engine::InputField::ContentType::Alphanumeric;
    // The event's text is not used: OnValueChange reads the field itself and writes the capitals
    // back.
    field->onValueChanged.Add([self](const std::string&) {
        if (self) self->OnValueChange();
    });
    view->promoCodeField = field;
    view->promoplaceHolderText = placeholder;
    // Here the view stores the text component and reaches the object through it, the reverse of
    // the change-password panel.
    view->errorMessageText = Label(card, "ErrorMessage", {0, -50}, {1000, 90}, theme::kCaption, theme::kTextWarningOnDark);
    CancelAndAct(card, -230, self, "Redeem", &PromoCodeView::OnRedeemAction);
}
}  // namespace

// Has to run before any of these paths is instantiated. The paths come from the views' own
// constants, so the code that opens a panel and this registration share one spelling. The
// remaining settings pages are added by the last call.
void RegisterSettingsPrefabs(engine::Resources& resources) {
    resources.RegisterPrefab(SettingsView::kPrefab, BuildSettingsPanel);
    resources.RegisterPrefab(SettingsTableView::kDeleteDialogue, BuildDeleteDialogue);
    resources.RegisterPrefab(ChangePasswordView::kPrefab, BuildChangePassword);
    resources.RegisterPrefab(PromoCodeView::kPrefab, BuildPromoCode);
    RegisterSettingsPagePrefabs(resources);
}

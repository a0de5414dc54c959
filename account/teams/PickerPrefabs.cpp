/*
 * Builds the object trees of the team picker, the team edit list's item and the avatar picker in
 * code, and registers one builder function per prefab path. A builder gets a root object, adds the
 * images, texts and buttons to it and writes them into the fields of the controller component,
 * which is how the controllers reach their parts. The row, avatar cell and hint prefabs are made
 * with CellPrefab inside the builder that needs them. Taps and text changes go back to the
 * controllers through handlers that hold an engine::Ref and test it first.
 */
#include "account/teams/PickerPrefabs.h"

#include <memory>
#include <string>

#include "account/FormWidgets.h"
#include "account/SolidSprite.h"
#include "account/profile/ProfilePicSelectionController.h"
#include "account/profile/ProfilePicView.h"
#include "account/teams/SelectedItem.h"
#include "account/teams/SelectionPanel.h"
#include "account/teams/SelectionPanelTableView.h"
#include "account/teams/TeamCell.h"
#include "account/teams/TeamEditPanelView.h"
#include "app/localization/TextLocalizer.h"
#include "app/screens/BackKeyPresence.h"
#include "app/screens/ShellLayout.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/LayoutAnchor.h"
#include "ui/Panel.h"
#include "ui/ScrollList.h"
#include "ui/TableView.h"
#include "ui/Theme.h"

namespace {

using form_widgets::CellPrefab;
constexpr float kListWidth = 1000;
constexpr float kTeamRowHeight = 150;
// The distance from one row to the next, which is what the list is built with. 162 less the row
// height of 150 leaves a gap of 12, so a change of the height needs a change here too.
constexpr float kTeamRowPitch = 162;
constexpr engine::Color kBackground = theme::kBackground;
constexpr engine::Color kRow = theme::kSurface;
constexpr engine::Color kGold = theme::kAccent;
constexpr engine::Color kInk = theme::kTextOnLight;
constexpr const char* kHintPrefab = "Prefabs/Login/TeamSelectionHint";
constexpr float kAvatarCell = 300;
// Smaller than its cell: 300 less 260 leaves 40 between two pictures. The highlight frame adds 24
// and is 284 wide, so two neighbouring frames still stay 16 apart.
constexpr float kAvatarSize = 260;
constexpr engine::Color kTick = theme::kPrimary;

// Puts no wording on the text itself. A TextLocalizer is added to the same object with this key as
// its only one, so call this once per text, or the object gets a second localizer.
void Localize(engine::Text* text, const char* key, bool capitalize = false) {
    auto* localizer = text->GetObject()->AddComponent<TextLocalizer>();
    localizer->TargetKeys = {key};
    localizer->capitalize = capitalize;
}


// Shared by the team row and the avatar cell. The team item of the edit list sets its size itself
// and goes without the LayoutAnchor and the Panel.
void CellBase(engine::Object& root, engine::Vector2 size) {
    engine::RectTransform::Ensure(&root)->sizeDelta = size;
    root.AddComponent<LayoutAnchor>();
    root.AddComponent<Panel>();
}

// "Logo", "Name" and the hidden "Tick" on a tappable row.
void BuildTeamRow(engine::Object& root) {
    CellBase(root, {kListWidth, kTeamRowHeight});
    engine::Image* background = ShellLayout::AddImage(&root, kRow);
    auto* cell = root.AddComponent<SelectedItem>();
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = background;
    // The handler holds a Ref and tests it, so a tap that arrives after the cell is gone does
    // nothing.
    engine::Ref<SelectedItem> self(cell);
    button->onClick.Add([self] {
        if (self) self->SelectButtonAction();
    });
    // Offsets count from the middle of the row, which reaches from -500 to 500. The logo covers
    // -475 to -365, the name -340 to 360 and the tick 382 to 468, so a wider name box would soon
    // run into one of its neighbours.
    cell->teamLogo = ShellLayout::AddImage(ShellLayout::Box("Logo", &root, {-420, 0}, {110, 110}), theme::kPicture, false);
    cell->teamLogo->preserveAspect = true;
    engine::Text* name = ShellLayout::AddText(ShellLayout::Box("Name", &root, {10, 0}, {700, 90}), theme::kHeading, theme::kTextOnDark);
    name->alignment = engine::TextAnchor::MiddleLeft;
    cell->teamNameText = name;
    engine::Object* tick = ShellLayout::Box("Tick", &root, {425, 0}, {86, 86});
    ShellLayout::AddImage(tick, kTick, false);
    engine::Text* mark = ShellLayout::AddText(ShellLayout::Stretched("Mark", tick), theme::kDisplay, theme::kTextOnPrimary);
    mark->text = "\xE2\x9C\x93";
    // Hidden at first. SelectedItem::SetData sets the state anew each time the row is filled, and
    // the panel changes it on a tap.
    tick->SetActive(false);
    cell->checkMark = tick;
}

// The one-time hint beside the top bar's Next.
void BuildHint(engine::Object& root) {
    auto* rect = engine::RectTransform::Ensure(&root);
    rect->anchoredPosition = {250, -190};
    rect->sizeDelta = {520, 110};
    ShellLayout::AddImage(&root, kGold, false);
    Localize(ShellLayout::AddText(ShellLayout::Stretched("Text", &root), theme::kCaption, kInk), "TeamSelectionHint");
}

// "Heading", the "Search" field and the team "List".
void BuildSelectionPanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, kBackground);
    auto* panel = root.AddComponent<SelectionPanel>();

    engine::Text* heading = ShellLayout::AddText(ShellLayout::Box("Heading", &root, {0, 560}, {kListWidth, 90}), theme::kTitle, kGold);
    panel->headingText = heading;

    engine::Object* searchBox = ShellLayout::Box("Search", &root, {0, 445}, {kListWidth, 110});
    ShellLayout::AddImage(searchBox, theme::kLight);
    auto* field = searchBox->AddComponent<engine::InputField>();
    // 60 narrower than the field, which leaves a margin of 30 on each side. The placeholder has
    // the same box and alignment, so the typed text starts where the hint stood.
    engine::Text* typed = ShellLayout::AddText(ShellLayout::Box("Text", searchBox, {0, 0}, {kListWidth - 60, 90}), theme::kBody, kInk);
    typed->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* placeholder =
        ShellLayout::AddText(ShellLayout::Box("Placeholder", searchBox, {0, 0}, {kListWidth - 60, 90}), theme::kBody,
                             theme::kTextMutedOnLight);
    placeholder->alignment = engine::TextAnchor::MiddleLeft;
    Localize(placeholder, "SearchTeam");
    field->textComponent = typed;
    // The field takes its placeholder as a Graphic, hence the Ref made for the base type.
    field->placeholder = engine::Ref<engine::Graphic>(placeholder);

    // Centred at -285 and 1310 high, the list reaches from 370 down to -940. The search box above
    // ends at 390, which leaves 20 between them.
    engine::Object* listHolder = ShellLayout::Box("Teams", &root, {0, -285}, {kListWidth, 1310});
    auto* controller = listHolder->AddComponent<SelectionPanelTableView>();
    TableView* list = ScrollList::Build(listHolder, "List", {0, 0}, {kListWidth, 1310},
                                        CellPrefab("Prefabs/Login/TeamRow", BuildTeamRow), static_cast<int>(kTeamRowPitch));
    // SelectionPanelTableView::OnEnable hooks its callbacks into this list and returns early
    // without one, so the field has to be set by the time the component is enabled.
    controller->tableView = list;
    panel->tableView = controller;
    // DisablePrevItem looks for rows among the direct children of this transform, so it has to be
    // the scroll content that holds them. With another transform, old ticks would stay on.
    panel->content = list->GetObject()->GetComponent<engine::ScrollRect>()->content;
    // The search runs on every change of the text, so the list follows the typing.
    engine::Ref<SelectionPanelTableView> search(controller);
    field->onValueChanged.Add([search](const std::string& value) {
        if (search) search->OnSearchEnter(value);
    });

    // Only the prefab is handed over. SetNewItem makes the copy at the first choice.
    panel->tutorialObject = CellPrefab(kHintPrefab, BuildHint);
}

// "Logo", "Name" and the hidden "Selected" mark on a tappable item.
void BuildTeamItem(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kListWidth, kTeamRowHeight};
    engine::Image* background = ShellLayout::AddImage(&root, kRow);
    auto* cell = root.AddComponent<TeamCell>();
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = background;
    // As in the picker's row, the tap is dropped once the cell is gone. TapAction then decides
    // between the owner's callback and marking the item itself.
    engine::Ref<TeamCell> self(cell);
    button->onClick.Add([self] {
        if (self) self->TapAction();
    });
    cell->teamLogo = ShellLayout::AddImage(ShellLayout::Box("Logo", &root, {-420, 0}, {110, 110}), theme::kPicture, false);
    engine::Text* name = ShellLayout::AddText(ShellLayout::Box("Name", &root, {10, 0}, {700, 90}), theme::kHeading, theme::kTextOnDark);
    name->alignment = engine::TextAnchor::MiddleLeft;
    cell->teamNameText = name;
    engine::Object* mark = ShellLayout::Box("Selected", &root, {425, 0}, {86, 86});
    ShellLayout::AddImage(mark, kTick, false);
    // SetView does not touch this mark, so whoever fills the item has to call SetMarked when it
    // shows another team.
    mark->SetActive(false);
    cell->selectedTeam = mark;
}
// One avatar: a gold "HighLight" frame behind the "Picture", which is the toggle's face.
void BuildAvatarCell(engine::Object& root) {
    CellBase(root, {kAvatarCell, kAvatarCell});
    auto* cell = root.AddComponent<ProfilePicView>();
    // Made before the picture so that it lies behind it; the other order would cover the avatar.
    // 284 against 260 lets 12 of the gold show on each side.
    engine::Object* frame = ShellLayout::Box("HighLight", &root, {0, 0}, {kAvatarSize + 24, kAvatarSize + 24});
    cell->highLight = ShellLayout::AddImage(frame, kGold, false);
    frame->SetActive(false);
    engine::Object* picture = ShellLayout::Box("Picture", &root, {0, 0}, {kAvatarSize, kAvatarSize});
    engine::Image* image = ShellLayout::AddImage(picture, theme::kPicture);
    image->preserveAspect = true;
    cell->avatarPic = image;
    // The toggle sits on the picture, not on the cell's root, so the outer 20 on each side of the
    // cell are not part of it.
    auto* toggle = picture->AddComponent<engine::Toggle>();
    toggle->targetGraphic = image;
    cell->toggle = toggle;
    engine::Ref<ProfilePicView> self(cell);
    // Switching off is passed on as well as switching on, so OnTapAction has to look at the value
    // it gets.
    toggle->onValueChanged.Add([self](bool on) {
        if (self) self->OnTapAction(on);
    });
}

// A dimmed backdrop under the "Panel" with its "Title", the avatar "List" in three
// columns and the "Cancel" and "Save" buttons.
void BuildProfilePicView(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kScrim);
    auto* picker = root.AddComponent<ProfilePicSelectionController>();
    // One handle serves the back key and both buttons.
    engine::Ref<ProfilePicSelectionController> self(picker);
    auto* back = root.AddComponent<BackKeyPresence>();
    back->item = BackKeyItem::ProfilePicSelection;
    // The back key takes the same way out as the Cancel button, so a change to cancelling covers
    // both.
    back->onBack = [self] {
        if (self) self->OnCancelButtonAction();
    };
    // Nothing is chosen until the preselection or a tap chooses it.
    auto* group = root.AddComponent<engine::ToggleGroup>();
    group->allowSwitchOff = true;
    // BuildAvatarCell sets no group on its toggle; the group goes to the controller instead.
    picker->toggleGroup = group;

    engine::Object* panel = ShellLayout::Box("Panel", &root, {0, -60}, {1000, 1620});
    ShellLayout::AddImage(panel, kRow);
    Localize(ShellLayout::AddText(ShellLayout::Box("Title", panel, {0, 720}, {940, 110}), theme::kTitle, kGold), "ChooseYourAvatar",
             true);
    // Three columns of 300 make 900, which leaves 50 on each side of the 1000 wide panel. In
    // height the list covers 660 down to -580, between the title, which ends at 665, and the
    // buttons, which begin at -640.
    TableView* list = ScrollList::Build(panel, "List", {0, 40}, {3 * kAvatarCell, 1240},
                                        CellPrefab("Prefabs/Login/AvatarCell", BuildAvatarCell),
                                        static_cast<int>(kAvatarCell));
    list->isGridLayOutRequired = true;
    // Tied to the width given to the list above: another number of columns needs another multiple
    // of kAvatarCell there.
    list->fixedCol = 3;
    list->cellHeight = static_cast<int>(kAvatarCell);
    list->placeHolder = SolidSprite::Make("avatarPlaceholder", 70, 76, 90);
    picker->tableView = list;

    // MakeButton hands back the button's text through this pointer, and both buttons use it in
    // turn. Cancel's text therefore has to be localized before Save is made.
    engine::Text* label = nullptr;
    engine::Button* cancel = ShellLayout::MakeButton("Cancel", panel, {-235, -700}, {420, 120}, &label);
    Localize(label, "Cancel", true);
    cancel->onClick.Add([self] {
        if (self) self->OnCancelButtonAction();
    });
    picker->cancelButton = cancel;
    engine::Button* save = ShellLayout::MakeButton("Save", panel, {235, -700}, {420, 120}, &label);
    // Only Save gets the gold face and the dark text; Cancel keeps what MakeButton gives it. A
    // button without a target graphic keeps its face, but its text is still darkened.
    if (engine::Graphic* face = save->targetGraphic.Get()) face->color = kGold;
    label->color = kInk;
    Localize(label, "Save", true);
    save->onClick.Add([self] {
        if (self) self->OnSaveButtonAction();
    });
    picker->savebButton = save;
}
}  // namespace

// Has to run before one of these paths is asked for. The paths are constants of the classes that
// own them, so a renamed path changes in one place.
void RegisterPickerPrefabs(engine::Resources& resources) {
    resources.RegisterPrefab(SelectionPanel::kPrefab, BuildSelectionPanel);
    resources.RegisterPrefab(TeamEditPanelView::kTeamItemPrefab, BuildTeamItem);
    resources.RegisterPrefab(ProfilePicSelectionController::kPrefab, BuildProfilePicView);
}

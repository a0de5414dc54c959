/*
 * Describes the contest screens as trees of layout parts and registers them as prefabs. The Tree
 * functions only return descriptions; the matching Wire functions receive a built object, find its
 * children by path and connect taps, toggles and references between components. A child's name is
 * therefore a contract between the two, and renaming it in a tree breaks the lookup in its wiring.
 * Cells that lists repeat are kept in function-local statics, made on the first call and shared
 * afterwards. Listeners written here as lambdas capture engine::Ref values and test them, because
 * a listener can be called after its target is gone.
 */
#include "contest/ContestPrefabs.h"

#include <memory>
#include <string>

#include "app/screens/ShellLayout.h"
#include "cards/CardLook.h"
#include "contest/ContestManager.h"
#include "contest/ContestPasswordHandler.h"
#include "contest/ContestPurchaseView.h"
#include "contest/ContestRewardsHandler.h"
#include "contest/ContestWeeks.h"
#include "contest/ContestsList.h"
#include "contest/HelpView.h"
#include "contest/LeaderBoards.h"
#include "cards/LeaderBoardCell.h"
#include "contest/MultiContestCell.h"
#include "contest/MyTeamController.h"
#include "contest/ContestCardsTable.h"
#include "contest/ContestTutorial.h"
#include "engine/anim/Animator.h"
#include "engine/ui/LayoutElement.h"
#include "model/contest/ContestsConst.h"
#include "model/contest/TeamBody.h"
#include "contest/MultiContestManager.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/LayoutAnchor.h"
#include "ui/LayoutTree.h"
#include "ui/Panel.h"
#include "ui/RemoteImageBehaviour.h"
#include "cards/CardGridParts.h"
#include "ui/Theme.h"

namespace {
using layout::Part;
using engine::Object;
constexpr float kWidth = ShellLayout::kScreenWidth;
constexpr float kHeight = ShellLayout::kScreenHeight;
constexpr float kTopBar = 250;
// Positions count from the parent's centre with y upwards, so kHeight / 2 is the top edge. The tab
// row's centre lies 70 under the 250 of the top bar; a row 130 high reaches up 65 of that and
// stays 5 clear of the bar. The title, tabs, strips and search row of the contest panel are
// offsets from this value, so changing it moves them together.
constexpr float kTabsY = kHeight / 2 - kTopBar - 70;
constexpr float kCellW = 1436, kCellH = 440;
// The distance from one contest cell to the next, not the gap: 470 less the 440 of kCellH leaves
// 30 between cells. A taller cell needs a larger pitch, or neighbours overlap.
constexpr int kCellPitch = 470;
constexpr float kListH = 1900;
constexpr float kRowW = 1000, kRowH = 84;

Part Words(const std::string& name, float x, float y, float w, float h, int size, engine::Color ink) {
    return layout::Text(name).At(x, y).Size(w, h).Ink(ink, size);
}

// The name is what wiring code looks up and the key is what picks the text, so they can differ:
// the rewards popup has two parts named Heading, one with the key ContestRewards and one with
// YourRewards.
Part Label(const std::string& name, float x, float y, float w, float h, int size, engine::Color ink, const std::string& key) {
    return Words(name, x, y, w, h, size, ink).Then(ShellLayout::Localized(key));
}

// A button with its localized label "Text".
Part Action(const std::string& name, float x, float y, float w, float h, const std::string& key,
            engine::Color fill = theme::kPrimary, engine::Color ink = theme::kTextOnPrimary) {
    return layout::Button(name).At(x, y).Size(w, h).Fill(fill).Holds({
        layout::Text("Text").Stretch().Ink(ink, theme::kBody).Then(ShellLayout::Localized(key)),
    });
}

Part TabToggle(const std::string& name, float x, float w, float h, const std::string& key) {
    // y is fixed at 0, so tabs sit on the middle line of the row panel that holds them, and only x
    // and width set them apart. The Checkmark covers the whole tab, which makes the toggle's on
    // mark a raised background and not a small tick.
    return layout::Toggle(name).At(x, 0).Size(w, h).Fill(theme::kSurface).Holds({
        layout::Image("Checkmark").Stretch().Fill(theme::kSurfaceRaised, false),
        layout::Text("Text").Stretch().Ink(theme::kTextOnDark, theme::kBody).Then(ShellLayout::Localized(key)),
    });
}

// A row of help: an action and its points, a rank range and its reward, or a user's reward.
Part HelpCellTree() {
    // The kinds of row share one space. Left spans x -480 to 120 and the rank parts span -480 to
    // -210, inside it, so a row can carry text in one or the other but not in both. Separator and
    // Coin start hidden and have to be switched on by the kind of row that needs them.
    const engine::Color ink = theme::kTextOnDark;
    return layout::Panel("HelpCell").Size(kRowW, kRowH).Preferred(kRowW, kRowH).Fill(theme::kSurface, false).With<HelpCellView>().Holds({
        layout::Text("Left").At(-180, 0).Size(600, kRowH).Ink(ink, theme::kCaption).Align(engine::TextAnchor::MiddleLeft),
        Words("RankFrom", -440, 0, 80, kRowH, theme::kBody, ink),
        Words("RankFromStatus", -385, 8, 50, kRowH, theme::kSmall, ink),
        Words("Separator", -340, 0, 40, kRowH, theme::kBody, ink).Says("-").Hidden(),
        Words("RankTo", -290, 0, 80, kRowH, theme::kBody, ink),
        Words("RankToStatus", -235, 8, 50, kRowH, theme::kSmall, ink),
        Words("Rank", 170, 0, 160, kRowH, theme::kBody, ink),
        Words("Points", 360, 0, 180, kRowH, theme::kBody, theme::kTextAccentOnDark),
        layout::Image("Coin").At(460, 0).Size(50, 50).Fill(theme::kAccent, false).Hidden(),
        layout::Image("BottomLine").Anchored(layout::kBottomEdge).Size(0, 3).Fill(theme::kDivider, false),
    });
}

std::shared_ptr<const engine::Prefab> HelpCellPrefab() {
    // The static is initialised on the first call and never again, so the help sections, the
    // rewards popup and the registration at the end all share one prefab. The other prefab
    // functions below work the same way, which also means their trees are described once per run.
    static auto prefab = layout::CellPrefab("Prefabs/Contest/HelpCell", HelpCellTree());
    return prefab;
}

// Content controls the width of its rows but not their height, so a help row stretches to the
// section's width and keeps its own 84. The section starts as high as a single row; its rows are
// added later from the cell prefab that WireHelp hands over.
Part SectionTree() {
    return layout::Panel("HelpSection").Size(kRowW, kRowH).With<VraskScroringSystemCell>().Holds({
        Words("Title", 0, 0, kRowW, kRowH, theme::kHeading, theme::kTextAccentOnDark),
        layout::Panel("Content").Stretch().Column().ControlChildren(true, false).ExpandChildren(true, false)
            .ChildAlignment(engine::TextAnchor::UpperCenter),
    });
}

Part HeaderTree() {
    return layout::Panel("TipsHeader").Size(kRowW, 140).Fill(theme::kSurface, false).With<TipsHeaderCell>().Holds({
        Words("Title", 0, 0, kRowW, 120, theme::kTitle, theme::kTextAccentOnDark),
    });
}

// A vertical scroll view whose "Viewport/Content" stacks its children.
Part ScrollArea(const std::string& name, float w, float h) {
    return layout::Panel(name).Size(w, h).Holds({
        layout::Panel("Viewport").Stretch().Fill(theme::kMaskShape, false).Holds({
            layout::Panel("Content").Anchored(layout::kTopEdge).Size(0, 0).Column(20).ControlChildren(true, false)
                .ExpandChildren(true, false).ChildAlignment(engine::TextAnchor::UpperCenter),
        }),
    }).Then([](Object& o) {
        // Runs on the built object, when the children exist and can be found. The ScrollRect needs
        // both references: content is what it moves and viewport is the window that content is
        // measured against.
        Object* viewport = o.Find("Viewport");
        // The mask cuts by the viewport's own graphic, which is why the viewport has a fill at
        // all; hiding the mask graphic keeps the cutting shape and draws nothing of the fill.
        viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
        auto* scroll = o.AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->content = engine::RectTransform::Of(viewport->Find("Content"));
        scroll->viewport = engine::RectTransform::Of(viewport);
    });
}

Part HelpTree(const std::string& name) {
    // The height of 2150 equals that of the two contest lists, so the hub can put all three views
    // at the same offset and swap them. The scroll area is 100 wider than a help row, leaving 50
    // on each side.
    return layout::Panel(name).Size(kWidth, kListH + 250).With<HelpView>().Holds({ScrollArea("Scroll", kRowW + 100, kListH + 100)});
}

// Called for the help view of the hub and for the one in the contest panel. Each view loads its
// own scoring table, while the section and header prefabs are statics that both views share.
void WireHelp(Object& view) {
    auto* help = view.GetComponent<HelpView>();
    help->helpModel = HelpView::LoadScoringTable();
    static auto section = layout::CellPrefab("Prefabs/Contest/HelpSection", SectionTree(), [](Object& o) {
        // A section creates its rows itself, so every built section must receive the row prefab
        // here, before HelpView fills it.
        o.GetComponent<VraskScroringSystemCell>()->helpCellCacheObject = HelpCellPrefab();
    });
    static auto header = layout::CellPrefab("Prefabs/Contest/TipsHeader", HeaderTree());
    help->vraskScroringSystemCellCacheObject = section;
    help->tipsHeaderCellCacheObject = header;
}

// One contest: its card, name and status, seats, rewards, price and buttons.
Part CellTree() {
    const engine::Color ink = theme::kTextOnDark;
    // Several parts lie on the same spot and start hidden, so the cell has to choose among them by
    // the contest's state. Join and View are both 280 by 100 at (520, -150), and showing both
    // would stack two buttons. VipJoinBg is 300 by 110 around the same centre, so it reaches 10
    // past Join on the left and right and 5 above and below. The Card button spans the whole cell
    // and makes all of it react to a tap.
    return layout::Panel("MultiContestCell").Size(kCellW, kCellH).With<LayoutAnchor>().With<Panel>().With<MultiContestCell>().Holds({
        layout::Button("Card").Stretch().Fill(theme::kSurface),
        layout::Image("ActiveBg").Anchored(layout::kLeft).Size(16, kCellH).Fill(theme::kPrimary, false).Hidden(),
        layout::Image("CompletedBg").Anchored(layout::kLeft).Size(16, kCellH).Fill(theme::kDisabled, false).Hidden(),
        layout::Image("VipFrame").Anchored(layout::kTopEdge).Size(0, 14).Fill(theme::kVipAccent, false).Hidden(),
        layout::Image("VipJoinBg").At(520, -150).Size(300, 110).Fill(theme::kVipAccent, false).Hidden(),
        layout::Text("Name").At(-190, 150).Size(1000, 80).Ink(ink, theme::kHeading).Bold().Align(engine::TextAnchor::MiddleLeft),
        layout::Panel("Status").At(560, 160).Size(240, 64).Fill(theme::kSurfaceRaised, false).Hidden().Holds({
            layout::Text("Text").Stretch().Ink(ink, theme::kCaption),
        }),
        layout::Toggle("Info").At(-640, 40).Size(80, 80).Fill(theme::kSurfaceRaised).Holds({
            layout::Image("Checkmark").Stretch().Fill(theme::kDivider, false),
            layout::Text("Text").Stretch().Ink(ink, theme::kBody).Says("i"),
        }),
        layout::Panel("InfoPanel").At(-80, -10).Size(1000, 180).Fill(theme::kSurfaceRaised, false).Hidden().Holds({
            layout::Text("Text").Stretch(layout::Padding::All(12)).Ink(ink, theme::kCaption).Align(engine::TextAnchor::UpperLeft),
        }),
        layout::Panel("Seats").At(-400, 40).Size(300, 70).Holds({
            layout::Text("Text").Stretch().Ink(theme::kTextMutedOnDark, theme::kBody).Align(engine::TextAnchor::MiddleLeft),
        }),
        layout::Button("Rewards").At(-20, 40).Size(320, 80).Fill(theme::kSurfaceRaised).Hidden().Holds({
            Label("Label", 0, 0, 320, 80, theme::kCaption, ink, "Rewards"),
            layout::Text("Count").At(150, 0).Size(20, 80).Ink(ink, theme::kCaption),
        }),
        layout::Panel("Purchase").At(-420, -150).Size(560, 100).Hidden().Holds({
            layout::Image("Coin").At(-240, 0).Size(70, 70).Fill(theme::kAccent, false).Hidden(),
            layout::Text("Price").At(50, 0).Size(460, 90).Ink(theme::kTextAccentOnDark, theme::kHeading).Align(engine::TextAnchor::MiddleLeft),
        }),
        layout::Panel("Free").At(-520, -150).Size(240, 90).Fill(theme::kPrimary, false).Hidden().Holds({
            layout::Text("Text").Stretch().Ink(theme::kTextOnPrimary, theme::kBody).Then(ShellLayout::Localized("Free")),
        }),
        layout::Panel("Full").At(180, -150).Size(240, 90).Fill(theme::kDanger, false).Hidden().Holds({
            layout::Text("Text").Stretch().Ink(theme::kTextOnDanger, theme::kBody).Then(ShellLayout::Localized("Full")),
        }),
        Action("Join", 520, -150, 280, 100, "Join").Hidden(),
        Action("View", 520, -150, 280, 100, "View").Hidden(),
        Action("Reward", 200, -150, 300, 100, "MyRewards", theme::kAccent, theme::kTextOnAccent).Hidden(),
    });
}

// Relies on MultiContestCell having its declared parts already, as infoToggle is used here without
// being assigned. The names passed to Find are the ones given in CellTree.
void WireCell(Object& root) {
    auto* cell = root.GetComponent<MultiContestCell>();
    cell->contestRedBg = CardLook::Solid("ContestCard", engine::Color(1, 1, 1, 1));
    cell->contestGreyBg = CardLook::Solid("ContestCardGrey", engine::Color(0.6f, 0.6f, 0.62f, 1));
    // A tap on the card's surface and a tap on View run the same action, so opening a contest does
    // not depend on the View button being shown.
    layout::OnTap(root.Find("Card"), cell, &MultiContestCell::ViewButtonAction);
    layout::OnTap(root.Find("View"), cell, &MultiContestCell::ViewButtonAction);
    layout::OnTap(root.Find("Join"), cell, &MultiContestCell::JoinButtonAction);
    layout::OnTap(root.Find("Rewards"), cell, &MultiContestCell::RewardButtonAction);
    layout::OnTap(root.Find("Reward"), cell, &MultiContestCell::RewardGainedButtonAction);
    // The listener belongs to the toggle but changes another object, so it keeps a reference that
    // can be tested rather than a bare pointer. The panel simply follows the toggle: on shows it,
    // off hides it, and it starts hidden like a toggle that is off.
    engine::Ref<Object> info(root.Find("InfoPanel"));
    cell->infoToggle->onValueChanged.Add([info](bool on) {
        if (Object* panel = info.Get()) panel->SetActive(on);
    });
}

std::shared_ptr<const engine::Prefab> CellPrefab() {
    static auto prefab = layout::CellPrefab(MultiContestCell::kPrefab, CellTree(), WireCell);
    return prefab;
}

Part ListTree(const std::string& name) {
    // Within the height of 2150 the coordinates run from -1075 to 1075. The sub tabs are centred
    // at 1900 / 2 + 60 = 1010 and cover 955 to 1065; the list is centred at -60 and covers -1010
    // to 890. That leaves 65 between them, in which the marker line sits. Loading and NoContest
    // start hidden over the middle of the list.
    return layout::Panel(name).Size(kWidth, kListH + 250).With<ContestsList>().Holds({
        layout::Panel("SubTabs").At(0, kListH / 2 + 60).Size(1000, 110).Holds({
            TabToggle("VipTab", -250, 500, 110, "VIP"),
            TabToggle("RegularTab", 250, 500, 110, "Regular"),
            layout::Image("Marker").At(-250, -60).Size(500, 10).Fill(theme::kAccent, false),
        }),
        layout::Panel("ListView").At(0, -60).Size(kWidth, kListH).Holds({
            layout::ScrollList("List").Size(kWidth, kListH).Cells(CellPrefab(), kCellPitch, true),
        }),
        layout::Text("Loading").At(0, 0).Size(600, 120).Ink(theme::kTextMutedOnDark, theme::kHeading).Says("...").Hidden(),
        layout::Panel("NoContest").At(0, 0).Size(1200, 200).Hidden().Holds({
            layout::Text("Text").Stretch().Ink(theme::kTextOnDark, theme::kHeading),
        }),
    });
}

// One tree serves both hub lists, and the type given here is what tells them apart. It runs after
// the component's parts are bound: subTabs is read without being filled here.
void WireList(Object& view, EContestType type) {
    auto* list = view.GetComponent<ContestsList>();
    list->contestType = type;
    Object* tabs = view.Find("SubTabs");
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    for (size_t i = 0; i < list->subTabs.size(); ++i) {
        engine::Toggle* toggle = list->subTabs[i].Get();
        toggle->SetGroup(group);
        engine::Ref<ContestsList> self(list);
        // The index is copied for each turn of the loop, so every listener keeps the number of its
        // own tab after the loop has moved on.
        const int index = static_cast<int>(i);
        // The new state is ignored, so the action receives this tab's index whichever way the
        // toggle changes. The tabs of the contest panel differ: they react only to being switched
        // on.
        toggle->onValueChanged.Add([self, index](bool) {
            if (self) self->SubTabSelectionAction(index);
        });
    }
    // Marks the starting tab without calling the listener just added, so wiring a list does not
    // start a selection. The enum value is used as an index, so its order must match the order of
    // subTabs.
    list->subTabs[static_cast<size_t>(list->selectedSubTabType)]->SetIsOnWithoutNotify(true);
}

Part HubTree() {
    // The three tabs are each a third of the screen wide and centred a third apart, so together
    // they fill the row exactly. The starting state is the All tab: the selection bar stands at
    // -kWidth / 3 under it, AllView is visible and the other two views are hidden. Change these
    // together if another tab is to come first.
    return layout::Panel("MultiContestPanel").Stretch().Fill(theme::kBackground, false).With<MultiContestManager>().Holds({
        layout::Panel("Main").Stretch().Holds({
            layout::Panel("Tabs").At(0, kTabsY).Size(kWidth, 130).Holds({
                TabToggle("AllTab", -kWidth / 3, kWidth / 3, 130, "All"),
                TabToggle("MineTab", 0, kWidth / 3, 130, "Mine"),
                TabToggle("HelpTab", kWidth / 3, kWidth / 3, 130, "Help"),
                layout::Image("Selection").At(-kWidth / 3, -70).Size(kWidth / 3, 12).Fill(theme::kAccent, false),
            }),
            ListTree("AllView").At(0, -230),
            ListTree("MineView").At(0, -230).Hidden(),
            HelpTree("HelpView").At(0, -230).Hidden(),
        }),
    });
}

// Paths start with Main because the tabs and views hang under that panel and not directly under
// the root. The tab order in the hub's array gives the index passed to MoveSelection, so
// reordering the tabs changes which view an index means.
void WireHub(Object& root) {
    auto* hub = root.GetComponent<MultiContestManager>();
    Object* tabs = root.Find("Main/Tabs");
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    for (size_t i = 0; i < hub->tabs.size(); ++i) {
        hub->tabs[i]->SetGroup(group);
        engine::Ref<MultiContestManager> self(hub);
        const int index = static_cast<int>(i);
        // Like the sub tabs, this passes the index on for every change of the toggle, without
        // looking at whether it was switched on or off.
        hub->tabs[i]->onValueChanged.Add([self, index](bool) {
            if (self) self->MoveSelection(index);
        });
    }
    WireList(*root.Find("Main/AllView"), EContestType::ALL);
    WireList(*root.Find("Main/MineView"), EContestType::MYCONTEST);
    WireHelp(*root.Find("Main/HelpView"));
}

// Used as the root of the three popups, stretched over whatever they are opened on, with the
// visible window as a child. Closing a popup by destroying its root therefore removes the scrim
// with it.
Part Scrim(const std::string& name) { return layout::Panel(name).Stretch().Fill(theme::kScrim); }

Part PasswordTree() {
    const engine::Color ink = theme::kTextOnDark;
    // Input holds a Text and a Placeholder of the same size and alignment, so the hint stands
    // exactly where typed text appears. The Warning starts hidden here, and the handler's Start
    // hides it again.
    return Scrim("ContestPasswordPopUp").With<ContestPasswordHandler>().Holds({
        layout::Panel("Frame").Size(1100, 760).Fill(theme::kSurface).Holds({
            Label("Title", 0, 270, 1000, 100, theme::kTitle, ink, "EnterPasscode"),
            layout::Input("Input").At(0, 90).Size(900, 130).Fill(theme::kSurfaceRaised).Holds({
                layout::Text("Text").Size(860, 110).Ink(ink, theme::kBody).Align(engine::TextAnchor::MiddleLeft),
                layout::Text("Placeholder").Size(860, 110).Ink(theme::kTextMutedOnDark, theme::kBody)
                    .Align(engine::TextAnchor::MiddleLeft).Then(ShellLayout::Localized("Passcode", false)),
            }),
            Label("Warning", 0, -40, 1000, 80, theme::kCaption, ink, "EnterThePasscode").Hidden(),
            Action("Cancel", -250, -250, 380, 120, "Cancel", theme::kSurfaceRaised, ink),
            Action("Submit", 250, -250, 380, 120, "Submit"),
        }),
    });
}

// Connects only the two buttons. The contest cell and the season id that a submit uses are not set
// here, so they must be filled in on the opened popup before the player can submit.
void WirePassword(Object& root) {
    auto* popup = root.GetComponent<ContestPasswordHandler>();
    layout::OnTap(root.Find("Frame/Submit"), popup, &ContestPasswordHandler::SubmitButtonAction);
    layout::OnTap(root.Find("Frame/Cancel"), popup, &ContestPasswordHandler::CancelButtonAction);
}

Part PurchaseTree() {
    const engine::Color ink = theme::kTextOnDark;
    // The Coins and Money buttons get an empty text here, while title, hint and Cancel have
    // localized keys. The two payment labels therefore have to be written by the view once it
    // knows the contest's prices.
    return Scrim("ContestPurchaseView").With<ContestPurchaseView>().Holds({
        layout::Panel("Frame").Size(1100, 820).Fill(theme::kSurface).Holds({
            Label("Title", 0, 300, 1000, 100, theme::kTitle, ink, "JoinContest"),
            Label("Choose", 0, 180, 1000, 80, theme::kBody, theme::kTextMutedOnDark, "ChoosePayment"),
            layout::Button("Coins").At(0, 40).Size(800, 130).Fill(theme::kAccent).Holds({
                layout::Text("Text").Stretch().Ink(theme::kTextOnAccent, theme::kBody),
            }),
            layout::Button("Money").At(0, -130).Size(800, 130).Fill(theme::kPrimary).Holds({
                layout::Text("Text").Stretch().Ink(theme::kTextOnPrimary, theme::kBody),
            }),
            Action("Cancel", 0, -310, 400, 110, "Cancel", theme::kSurfaceRaised, ink),
        }),
    });
}

void WirePurchase(Object& root) {
    auto* popup = root.GetComponent<ContestPurchaseView>();
    layout::OnTap(root.Find("Frame/Coins"), popup, &ContestPurchaseView::OnTapBuyCoins);
    layout::OnTap(root.Find("Frame/Money"), popup, &ContestPurchaseView::OnTapBuyMoney);
    layout::OnTap(root.Find("Frame/Cancel"), popup, &ContestPurchaseView::OnTapCancle);
}

// The column stretches its rows to the width of 1000 and leaves their height alone, stacking them
// from the top. h only reserves room: a row of 84 fits five times into the 430 of the contest
// tiers, 5 x 84 = 420, if nothing is put between them.
Part Rows(const std::string& name, float y, float h) {
    return layout::Panel(name).At(0, y).Size(kRowW, h).Column().ControlChildren(true, false).ExpandChildren(true, false)
        .ChildAlignment(engine::TextAnchor::UpperCenter);
}

Part RewardsTree() {
    const engine::Color ink = theme::kTextOnDark;
    const engine::Color head = theme::kTextAccentOnDark;
    // Contest and User cover the same area and are alternatives; User starts hidden. In Contest
    // the tiers cover y 35 to 465, the season heading -65 to 25 and the season rows -510 to -90,
    // so the blocks do not touch. Close is centred at -650 while the window ends at -600, so it
    // hangs under the window, and a change of the window's height has to move it as well.
    return Scrim("ContestRewardsPopUp").With<ContestRewardsHandler>().Holds({
        layout::Panel("Main").Size(1136, 1200).Fill(theme::kSurface).Holds({
            layout::Panel("Contest").Stretch().Holds({
                Label("Heading", 0, 520, 1000, 100, theme::kTitle, head, "ContestRewards"),
                layout::Panel("Tiers").At(0, 250).Size(1136, 430).Holds({
                    Rows("Rows", 0, 430),
                    Label("NoRewards", 0, 0, 1000, 100, theme::kBody, ink, "NoContestRewards").Hidden(),
                }),
                Label("SeasonHeading", 0, -20, 1000, 90, theme::kHeading, head, "SeasonRewards").Hidden(),
                layout::Panel("Season").At(0, -300).Size(1136, 420).Hidden().Holds({Rows("Rows", 0, 420)}),
            }),
            layout::Panel("User").Stretch().Hidden().Holds({
                Label("Heading", 0, 520, 1000, 100, theme::kTitle, head, "YourRewards"),
                Rows("Rows", 200, 520),
                Label("NoRewards", 0, 200, 1000, 100, theme::kBody, ink, "NoRewards").Hidden(),
                Label("SeasonHeading", 0, -120, 1000, 90, theme::kHeading, head, "SeasonRewards").Hidden(),
                layout::Panel("Season").At(0, -260).Size(1136, 160).Hidden().Holds({Rows("Rows", 0, 160)}),
            }),
            Action("Close", 0, -650, 400, 110, "Close", theme::kSurfaceRaised, ink),
        }),
    });
}

void WireRewards(Object& root) {
    auto* popup = root.GetComponent<ContestRewardsHandler>();
    // All four kinds of reward row use the same help cell, so a change to HelpCellTree shows in
    // this popup as well as in the help views.
    popup->contestHelpCell = popup->seasonHelpCell = popup->userContestHelpCell = popup->userSeasonHelpCell = HelpCellPrefab();
    layout::OnTap(root.Find("Main/Close"), popup, &ContestRewardsHandler::CloseButtonAction);
}

Part MatchRowTree() {
    const engine::Color ink = theme::kTextOnDark;
    // KickOff and Score stand in the same place between the team names. A row starts with VS shown
    // and the score hidden, so a match with a result must switch the two over. The logos and the
    // two win marks also start hidden. Preferred repeats the size so that a layout group above can
    // ask for it.
    return layout::Panel("MatchDetailCell").Size(1400, 300).Preferred(1400, 300).Fill(theme::kSurface, false).With<MatchDetailCell>().Holds({
        layout::Image("Title").Anchored(layout::kTopEdge).Size(0, 70).Fill(theme::kLight, false).Holds({
            layout::Text("Date").Stretch().Ink(theme::kTextOnLight, theme::kCaption),
        }),
        layout::Image("HomeLogo").At(-560, -30).Size(120, 120).Fill(theme::kPicture, false).Hidden(),
        layout::Text("HomeName").At(-330, -30).Size(320, 120).Ink(ink, theme::kBody),
        layout::Image("AwayLogo").At(560, -30).Size(120, 120).Fill(theme::kPicture, false).Hidden(),
        layout::Text("AwayName").At(330, -30).Size(320, 120).Ink(ink, theme::kBody),
        layout::Panel("KickOff").At(0, -30).Size(300, 120).Holds({
            layout::Text("Text").Stretch().Ink(theme::kTextMutedOnDark, theme::kHeading).Says("VS"),
        }),
        layout::Panel("Score").At(0, -30).Size(320, 120).Hidden().Holds({
            layout::Image("LeftWin").At(-150, 0).Size(16, 100).Fill(theme::kDivider, false).Hidden(),
            layout::Text("Home").At(-70, 0).Size(120, 120).Ink(theme::kTextAccentOnDark, theme::kDisplay),
            layout::Text("Dash").Size(40, 120).Ink(ink, theme::kDisplay).Says("-"),
            layout::Text("Away").At(70, 0).Size(120, 120).Ink(theme::kTextAccentOnDark, theme::kDisplay),
            layout::Image("RightWin").At(150, 0).Size(16, 100).Fill(theme::kDivider, false).Hidden(),
        }),
    });
}

Part WeekPageTree() {
    // Content is 1800 high, the same as the Pages panel of the contest panel. Match rows are 300
    // high with 30 between them: five take 5 x 300 + 4 x 30 = 1620, and six would take 1950.
    return layout::Panel("ScheduleList").Stretch().Holds({
        layout::Panel("Content").Anchored(layout::kTopEdge).Size(0, 1800).Column(30).ControlChildren(true, false)
            .ExpandChildren(true, false).ChildAlignment(engine::TextAnchor::UpperCenter),
    });
}

std::shared_ptr<const engine::Prefab> MatchRowPrefab() {
    static auto prefab = layout::CellPrefab("Prefabs/Contest/MatchDetailCell", MatchRowTree());
    return prefab;
}

std::shared_ptr<const engine::Prefab> WeekPagePrefab() {
    static auto prefab = layout::CellPrefab("Prefabs/Contest/ScheduleList", WeekPageTree());
    return prefab;
}

Part LeaderRowTree() {
    const engine::Color ink = theme::kTextOnDark;
    // Serves twice: as the repeated row of the boards and, built in place, as the player's own row
    // at the top of a user view. A change of its height of 130 affects both the board's pitch of
    // 150 and the space kept in UserViewTree.
    return layout::Panel("LeaderBoardCell").Size(1400, 130).With<LayoutAnchor>().With<Panel>().With<LeaderBoardCell>().Holds({
        layout::Button("Back").Stretch().Fill(theme::kSurface),
        Words("Rank", -600, 0, 160, 120, theme::kHeading, ink),
        layout::Image("Picture").At(-450, 0).Size(100, 100).Fill(theme::kPicture, false),
        layout::Text("Name").At(-50, 0).Size(620, 120).Ink(ink, theme::kBody).Align(engine::TextAnchor::MiddleLeft),
        Words("Points", 520, 0, 300, 120, theme::kHeading, ink),
    });
}

// One card of a player's team: picture, club, name, position and points.
Part UserCardRowTree() {
    const engine::Color ink = theme::kTextOnDark;
    // Everything visible hangs under Views, so paths in the wiring start with Views/. CardImage is
    // a bare panel here, as its RawImage is added only in WireUserCardRow; Shine has the same
    // place and size and starts hidden.
    return layout::Panel("UserCardCell").Size(1400, 170).With<LayoutAnchor>().With<Panel>().With<UserCardCell>().Holds({
        layout::Panel("Views").Stretch().Fill(theme::kSurface, false).Holds({
            layout::Panel("CardImage").At(-600, 0).Size(110, 150),
            layout::Image("Shine").At(-600, 0).Size(110, 150).Fill(theme::kSurfaceRaised, false).Hidden(),
            layout::Image("Logo").At(-460, 0).Size(90, 90).Fill(theme::kPicture, false).Hidden(),
            layout::Text("Name").At(-120, 0).Size(520, 150).Ink(ink, theme::kBody).Align(engine::TextAnchor::MiddleLeft),
            Words("Position", 330, 0, 300, 150, theme::kCaption, theme::kTextMutedOnDark),
            Words("Points", 590, 0, 180, 150, theme::kHeading, theme::kTextAccentOnDark),
        }),
    });
}

void WireUserCardRow(Object& root) {
    Object* picture = root.Find("Views/CardImage");
    // The RawImage goes on before RemotePicture is called, as in the other places that use it, so
    // the object already has something to draw the loaded picture on. Until then it shows the
    // pending picture.
    auto* raw = picture->AddComponent<engine::RawImage>();
    // The picture is only for show, so it lets touches through to what lies around it, such as the
    // list being dragged.
    raw->raycastTarget = false;
    raw->texture = cardgrid::PendingPicture();
    root.GetComponent<UserCardCell>()->cardImage = cardgrid::RemotePicture(picture);
}

std::shared_ptr<const engine::Prefab> UserCardRowPrefab() {
    static auto prefab = layout::CellPrefab("Prefabs/Contest/UserCardCell", UserCardRowTree(), WireUserCardRow);
    return prefab;
}

// Column titles over a board or a player's cards.
Part ColumnTitles(const std::string& name, const char* left, const char* middle, const char* right) {
    const engine::Color ink = theme::kTextMutedOnDark;
    // The right title has the same x of 590 and width of 180 as the points in a user card row, so
    // heading and numbers share a column. Moving that column means changing both.
    return layout::Panel(name).Size(1400, 80).Holds({
        Label("Left", -560, 0, 260, 80, theme::kCaption, ink, left),
        Label("Middle", -60, 0, 600, 80, theme::kCaption, ink, middle),
        Label("Right", 590, 0, 180, 80, theme::kCaption, ink, right),
    });
}

// A player's cards in place of a board: the player's own row, the titles, the cards.
template <class View>
Part UserViewTree(const std::string& name) {
    // The view runs from y -750 to 750. The player's row covers 605 to 735, the titles 520 to 600
    // and the list -750 to 430, so the list ends exactly at the lower edge. Both title rows stand
    // at 560 and only CardsHeader starts visible, so showing the other means hiding this one. Card
    // rows are 170 high at a pitch of 190, which leaves 20 between them.
    return layout::Panel(name).At(0, -300).Size(kWidth, 1500).Hidden().With<View>().Holds({
        LeaderRowTree().At(0, 670),
        ColumnTitles("LeaderHeader", "Rank", "Player", "Points").At(0, 560).Hidden(),
        ColumnTitles("CardsHeader", "Position", "Player", "Points").At(0, 560),
        layout::ScrollList("List").At(0, -160).Size(1400, 1180).Cells(UserCardRowPrefab(), 190),
    });
}

// A label of a strip with its trigger area.
template <class Cell>
Part StripCellTree(const std::string& name, float w, float h, int size, bool underline) {
    // The label fills the cell and shrinks to fit, so a long text does not spill into the next
    // cell. The vector exists because the underline is optional: only the board's week cells ask
    // for it, and it starts hidden.
    std::vector<Part> parts{layout::Text("Label").Stretch().Ink(theme::kTextOnDark, size).BestFit()};
    if (underline) parts.push_back(layout::Image("UnderLine").Anchored(layout::kBottomEdge).Size(0, 8).Fill(theme::kAccent, false).Hidden());
    // The width must equal the cellW given to the StripTree that will hold these cells, because
    // the strip computes its end room from it: 360 for weeks, 440 for board weeks and 300 for
    // years. The collider is what the strip's centre marker meets as the label passes.
    return layout::Panel(name).Size(w, h).Preferred(w, h).With<Cell>().Holds(std::move(parts)).Then([](Object& o) {
        o.AddComponent<engine::BoxCollider2D>();
    });
}

// Fixed to the left edge over the full height of the parent, with its pivot at the middle of that
// edge. Content anchored this way keeps its left end in place and grows to the right as labels are
// added.
constexpr layout::Anchor kLeftEdge{{0, 0}, {0, 1}, {0, 0.5f}};

// A sideways strip of labels that snaps the label nearest its centre marker to
// the centre. A leading spacer and as much room after the labels let the first
// and last label reach the centre.
Part StripTree(const std::string& name, float w, float h, float cellW) {
    // Half of what one label leaves free. With a strip of 1400 and labels of 360 the lead is (1400
    // - 360) / 2 = 520, and the first label's centre falls at 520 + 360 / 2 = 700, the middle of
    // the strip. With labels of 440 it is 480 + 220, again 700.
    const float lead = (w - cellW) / 2;
    // The front room is a real child named Lead, while the room at the end is padding. Content's
    // first child is therefore never a label, which matters to code that walks or clears the
    // children.
    return layout::Panel(name).Size(w, h).Holds({
        // The viewport takes the touches that drag the strip.
        layout::Panel("Viewport").Stretch().Fill(theme::kMaskShape).Holds({
            layout::Panel("Content").Anchored(kLeftEdge).Size(0, 0).Row(0, layout::Padding{0, lead, 0, 0})
                .ControlChildren(false, false).ChildAlignment(engine::TextAnchor::MiddleLeft).Holds({
                    layout::Panel("Lead").Size(lead, h).Preferred(lead, h),
                }),
        }),
        layout::Panel("Centre").Size(12, h),
    }).Then([](Object& o) {
        Object* viewport = o.Find("Viewport");
        viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
        Object* content = viewport->Find("Content");
        // Content starts with a width of 0 and takes its width from what is in it. Without the
        // fitter it would stay at 0, and the ScrollRect would have no length to scroll.
        content->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        auto* scroll = o.AddComponent<engine::ScrollRect>();
        scroll->vertical = false;
        scroll->content = engine::RectTransform::Of(content);
        scroll->viewport = engine::RectTransform::Of(viewport);
        Object* centre = o.Find("Centre");
        // The marker's collider meets those of the labels, and StripCentre sits on the same object
        // to hear about it. The marker is outside the viewport's content, so it stays in the
        // middle while the labels move under it.
        centre->AddComponent<engine::BoxCollider2D>();
        centre->AddComponent<StripCentre>();
        // The wiring of the panel later fetches this component from the strip to tell it about its
        // controllers, so it has to be added here, while the strip is built.
        o.AddComponent<ScrollEnsureVisible>()->_MaskTransform = engine::RectTransform::Of(viewport);
    });
}

std::shared_ptr<const engine::Prefab> WeekCellPrefab() {
    static auto prefab = layout::CellPrefab("Prefabs/Contest/WeekSelectionCell", StripCellTree<WeekSelectionCell>("WeekSelectionCell", 360, 110, 65, false));
    return prefab;
}

std::shared_ptr<const engine::Prefab> BoardWeekCellPrefab() {
    static auto prefab = layout::CellPrefab("Prefabs/Contest/LeaderBoardWeekSelection",
                                            StripCellTree<LeaderBoardWeekSelection>("LeaderBoardWeekSelection", 440, 110, 110, true));
    return prefab;
}

std::shared_ptr<const engine::Prefab> YearCellPrefab() {
    static auto prefab = layout::CellPrefab("Prefabs/Contest/yearSelectionCell", StripCellTree<yearSelectionCell>("yearSelectionCell", 300, 100, 65, false));
    return prefab;
}

std::shared_ptr<const engine::Prefab> LeaderRowPrefab() {
    static auto prefab = layout::CellPrefab("Prefabs/Contest/LeaderBoardCell", LeaderRowTree());
    return prefab;
}

template <class Board>
Part BoardTree(const std::string& name) {
    // Takes the same place and size as the user views, so a player's cards can replace a board
    // without anything else moving. Rows are 130 high at a pitch of 150, leaving 20 between them.
    // Board only chooses the component, so the weekly and seasonal boards look alike.
    return layout::Panel(name).At(0, -300).Size(kWidth, 1500).With<Board>().Holds({
        layout::ScrollList("List").Size(1400, 1500).Cells(LeaderRowPrefab(), 150),
        layout::Panel("Empty").Size(1200, 200).Hidden().Holds({
            layout::Text("Text").Stretch().Ink(theme::kTextMutedOnDark, theme::kBody),
        }),
    });
}

constexpr float kSlotW = 170, kSlotH = 220;
// The grid is centred at -890 and covers -1130 to -650. That keeps it between the goalkeeper's
// slot, which ends at -510 - 110 = -620, and the buttons under it, whose top is at -1230 + 55 =
// -1175.
constexpr float kGridY = -890, kGridW = 1330, kGridH = 480;
constexpr float kRowCardW = 170, kRowCardH = 230, kRowGap = 23;
// Seven cards of 170 with six gaps of 23 take 7 x 170 + 6 x 23 = 1328, just inside the grid's
// width of 1330. A wider card or gap, or an eighth card, no longer fits one line.
constexpr int kRowCards = 7;

// One position slot: its frame (the slot image and button), the card shown in it,
// the empty sign, the overlay over an empty or locked slot, the lock and the highlight.
Part SlotTree(const std::string& name, float x, float y) {
    // Starts as an empty slot: the card is hidden, the overlay with its plus is shown, and lock
    // and highlight are off. The card is inset by 10 on each side, which leaves 150 by 200 for the
    // picture and lets the frame show around it.
    return layout::Button(name).At(x, y).Size(kSlotW, kSlotH).Fill(theme::kSurfaceRaised).With<ContestFieldCard>().Holds({
        layout::Image("Selection").Stretch().Fill(theme::kAccent, false).Hidden(),
        layout::Panel("Card").Stretch(layout::Padding::All(10)).Hidden(),
        layout::Panel("Overlay").Stretch().Holds({
            layout::Image("Plus").Size(60, 60).Fill(theme::kDivider, false),
        }),
        layout::Image("Lock").At(50, 75).Size(50, 50).Fill(theme::kDanger, false).Hidden(),
    });
}

// One card of the eligible grid: its picture, and the shine while it loads.
Part CardRowTree() {
    // Two objects share the work: the root carries Dragcard and is what the grid places, while the
    // Views child carries the card's data and takes the tap. Wiring must fetch each component from
    // its own object.
    return layout::Panel("ContestCardCell").Size(kRowCardW, kRowCardH).With<Dragcard>().Holds({
        layout::Button("Views").Stretch().Fill(theme::kSurface).With<ContestCardData>().Holds({
            layout::Panel("CardImage").Stretch(layout::Padding::All(6)),
            layout::Image("Shine").Stretch().Fill(theme::kSurfaceRaised, false).Hidden(),
        }),
    });
}

std::shared_ptr<const engine::Prefab> CardRowPrefab() {
    // The picture and the shine are parts of the card's data, so they are set on ContestCardData
    // here, once for each built cell. The RawImage is again added before RemotePicture is called
    // on its object.
    static auto prefab = layout::CellPrefab("Prefabs/Contest/ContestCardCell", CardRowTree(), [](Object& o) {
        Object* views = o.Find("Views");
        Object* picture = o.Find("Views/CardImage");
        auto* raw = picture->AddComponent<engine::RawImage>();
        raw->texture = cardgrid::PendingPicture();
        cardgrid::RemotePicture(picture);
        auto* data = views->GetComponent<ContestCardData>();
        data->CardIcon = raw;
        data->shineObject = o.Find("Views/Shine");
        // The drag gets its LayoutElement at this point because the cell's tree has none, and it
        // is given the picture as the object to work with. The tap stays with the button on Views.
        o.GetComponent<Dragcard>()->InitializeDrag(o.AddComponent<engine::LayoutElement>(), picture);
        layout::OnTap(views, data, &ContestCardData::OnSelectCard);
    });
    return prefab;
}

// The team builder: eleven slots in formation, forwards at the top, the grid of
// the listed position's cards under them, the save control below, and the
// countdown panel over them while the week has not started.
Part TeamTree() {
    // A slot is 220 high and rows are 240 apart, so 20 remains between one row and the next. Row 0
    // lies at 450 and row 4, the goalkeeper's, at 450 - 4 x 240 = -510.
    constexpr float kTop = 450, kRow = 240;
    std::vector<Part> slots;
    // The names must match those in kTeamSlots, since WireTeam looks up every one of them under
    // Field. The rows hold 2, 3, 2, 3 and 1 slots; pairs stand at 220 and triples at 440 from the
    // middle line, so a slot is never straight above one of the next row.
    const struct {
        const char* name;
        float x;
        int row;
    } places[] = {
        {"fw1", -220, 0}, {"fw2", 220, 0}, {"flex1", -440, 1}, {"flex2", 0, 1}, {"flex3", 440, 1}, {"mf1", -220, 2},
        {"mf2", 220, 2}, {"df1", -440, 3}, {"df2", 0, 3}, {"df3", 440, 3}, {"gk", 0, 4},
    };
    for (const auto& p : places) slots.push_back(SlotTree(p.name, p.x, kTop - kRow * static_cast<float>(p.row)));
    // The grid and the two messages NoCards and NoContest share one place and all start hidden, so
    // only one of them should be shown at a time. The flex popup and the countdown panel also
    // start hidden. The popup's row of cells is 1000 wide and each flex cell is 310: three with
    // gaps of 20 take 970, so a fourth would not fit.
    return layout::Panel("Team").Stretch().With<MyTeamController>().Holds({
        Words("Hint", 0, 640, 1300, 90, theme::kBody, theme::kTextMutedOnDark),
        Words("DragHint", 0, 640, 1300, 90, theme::kBody, theme::kTextAccentOnDark),
        layout::Panel("Field").At(0, 0).Size(1400, 1200).Holds(std::move(slots)),
        cardgrid::ScrollBoxPart("TableViewCards", {0, kGridY}, {kGridW, kGridH}).Hidden(),
        Label("NoCards", 0, kGridY, 1300, 160, theme::kBody, theme::kTextMutedOnDark, "NoEligibleCards").Hidden(),
        Label("NoContest", 0, kGridY, 1300, 160, theme::kBody, theme::kTextMutedOnDark, "NoRunningContest").Hidden(),
        Action("Save", -280, -1230, 500, 110, "Save"),
        Action("MorePacks", 280, -1230, 500, 110, "Packs", theme::kAccent, theme::kTextOnAccent),
        layout::Panel("FlexPopup").Stretch().Fill(theme::kScrim).Hidden().With<FlexPosSelectionTable>().Holds({
            layout::Panel("Frame").Size(1100, 620).Fill(theme::kSurface).Holds({
                layout::Panel("Cells").At(0, 80).Size(1000, 160).Row(20).ControlChildren(false, false)
                    .ChildAlignment(engine::TextAnchor::MiddleCenter),
                Action("Cancel", -250, -190, 380, 120, "Cancel", theme::kSurfaceRaised, theme::kTextOnDark),
                Action("Confirm", 250, -190, 380, 120, "Confirm"),
            }),
        }),
        layout::Panel("NoContests").At(0, -150).Size(1300, 500).Fill(theme::kSurface).Hidden().Holds({
            Words("Title", 0, 90, 1200, 110, theme::kHeading, theme::kTextOnDark),
            Words("Timer", 0, -60, 1200, 140, theme::kDisplay, theme::kTextAccentOnDark),
        }),
    });
}

// The contest tutorial's overlay: a dimmed layer with the hand and the step's text,
// and the six steps (four slots, the grid, the save control).
void TutorialOverlay(Object& panel) {
    // Built under the finished panel and not described in PanelTree, so it is added as a further
    // child at wiring time. The component sits on the holder and reaches its visuals through the
    // overlay below it.
    Object* holder = layout::Panel("ContestTutorial").Stretch().BuildUnder(&panel);
    auto* tutorial = holder->AddComponent<ContestTutorial>();
    Object* overlay = layout::Panel("Overlay").Stretch().Fill(theme::kScrimLight, false).Holds({
        layout::Image("TextBack").At(0, 650).Size(1300, 150).Fill(theme::kSurface, false),
        layout::Image("hand").Size(90, 90).Fill(theme::kAccent, false),
        layout::Text("Text").At(0, 650).Size(1260, 140).Ink(theme::kTextOnDark, theme::kHeading),
    }).BuildUnder(holder);
    tutorial->tutorialPrefab = overlay;
    // The hand stands beside the slot it points at (the slots stand close above one another).
    const engine::Vector3 left{0, 0, 90};
    // The hand's positions repeat numbers from TeamTree and must be changed with it. Each slot
    // step stands 150 right of a slot's centre: the goalkeeper at (0, -510) gives 150, the second
    // midfielder at (220, -30) gives 370 and the first forward at (-220, 450) gives -70. The Save
    // button is centred at -280 and ends at -30, so the hand at 40 stands to its right.
    tutorial->steps = {
        {{0, 0, 0}, left, "ContestTutorialGoalkeeper", {150, -510, 0}, {}},
        {{0, 0, 0}, left, "ContestTutorialDefender", {150, -270, 0}, {}},
        {{0, 0, 0}, left, "ContestTutorialMidfielder", {370, -30, 0}, {}},
        {{0, 0, 0}, left, "ContestTutorialForward", {-70, 450, 0}, {}},
        {{0, 0, 0}, {0, 0, 0}, "ContestTutorialPlaceCard", {0, 0, 0}, {}},
        {{0, 0, 0}, left, "ContestTutorialSave", {40, -1230, 0}, {}},
    };
    overlay->SetActive(false);
    holder->SetActive(false);
    // The handler sits on the panel itself, outside the holder that was just switched off, and
    // keeps the link through which the tutorial can be reached and started.
    panel.AddComponent<ContestTutorialHandler>()->tutorial = tutorial;
}

Part FlexCellTree() {
    // Toggle and FlexSelectionCell are on the same object, so the wiring finds both on the root.
    // The Checkmark covers the whole cell, so a chosen position shows as a filled cell.
    return layout::Toggle("FlexSelectionCell").Size(310, 140).Preferred(310, 140).Fill(theme::kSurfaceRaised).With<FlexSelectionCell>().Holds({
        layout::Image("Checkmark").Stretch().Fill(theme::kPrimary, false),
        layout::Text("Label").Stretch().Ink(theme::kTextOnDark, theme::kBody),
    });
}

std::shared_ptr<const engine::Prefab> FlexCellPrefab() {
    static auto prefab = layout::CellPrefab("Prefabs/Contest/FlexSelectionCell", FlexCellTree(), [](Object& o) {
        auto* cell = o.GetComponent<FlexSelectionCell>();
        engine::Ref<FlexSelectionCell> self(cell);
        // Passes on both directions of the toggle without its state. As the popup's group allows
        // switching off, a second tap on the chosen cell also arrives here, and the cell has to
        // look at its toggle to know which it was.
        o.GetComponent<engine::Toggle>()->onValueChanged.Add([self](bool) {
            if (self) self->OnToggleAction();
        });
    });
    return prefab;
}

void WireTeam(Object& team) {
    auto* builder = team.GetComponent<MyTeamController>();
    Object* popupObject = team.Find("FlexPopup");
    auto* popup = popupObject->GetComponent<FlexPosSelectionTable>();
    popup->durationCellCache = FlexCellPrefab();
    // The group is added to the row that holds the cells, which are created later from the prefab
    // set above. It makes the choice of one position exclude the others.
    popup->group = popupObject->Find("Frame/Cells")->AddComponent<engine::ToggleGroup>();
    popup->group->allowSwitchOff = true;  // nothing is chosen until a tap
    popup->teamController = builder;
    // The links run both ways: the popup needs the builder to hand over the chosen position, and
    // the builder needs the popup's object to show and hide it.
    builder->flexObject = popupObject;
    layout::OnTap(popupObject->Find("Frame/Confirm"), popup, &FlexPosSelectionTable::setTagName);
    layout::OnTap(popupObject->Find("Frame/Cancel"), popup, &FlexPosSelectionTable::OnCancel);
    layout::OnTap(team.Find("Save"), builder, &MyTeamController::createandUpdateTeam);
    layout::OnTap(team.Find("MorePacks"), builder, &MyTeamController::LoadView);
    Object* gridObject = team.Find("TableViewCards");
    // The grid component joins the ScrollRect that ScrollBoxPart has already made, and takes its
    // measures from the constants used to lay out the cells. Card size, gap and cards per line
    // therefore have to be changed there, not here.
    auto* grid = gridObject->AddComponent<ContestCardsTable>();
    grid->scrollRect = gridObject->GetComponent<engine::ScrollRect>();
    grid->cellPrefab = CardRowPrefab();
    grid->cellsPerLine = kRowCards;
    grid->cellWidth = kRowCardW;
    grid->cellHeight = kRowCardH;
    grid->spacing = kRowGap;
    grid->teamController = builder;
    grid->adataObject = builder;
    // The builder receives the object and the component separately: the object to show or hide the
    // whole grid, the component to fill it. The panel's search also reaches the grid through
    // contestCardsScroll, so it must be set before a search can show anything.
    builder->contesCardsObject = gridObject;
    builder->contestCardsScroll = grid;
    builder->noCardsText = team.Find("NoCards");
    builder->noContest = team.Find("NoContest");
    for (const TeamSlot& slot : kTeamSlots) {
        // Every name in kTeamSlots must exist in TeamTree, as the found object is used at once.
        // The table decides which slots are wired; a slot present only in the tree would be drawn
        // but would not react.
        Object* o = team.Find(std::string("Field/") + slot.name);
        auto* cell = o->GetComponent<ContestFieldCard>();
        Object* picture = o->Find("Card");
        auto* raw = picture->AddComponent<engine::RawImage>();
        raw->texture = cardgrid::PendingPicture();
        cell->CardIcon = raw;
        cell->iconRemoteImageBehaviour = cardgrid::RemotePicture(picture);
        // A placed card is dragged back onto the grid from its picture.
        auto* out = picture->AddComponent<DragOutFoeldCard>();
        out->controller = picture;
        out->copyParent = &team;
        out->teamController = builder;
        // The slot's area: a card dragged over it nods or shakes.
        o->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
        // Three things on the slot work together when a card is dragged over it: the trigger area
        // notices the card, ContestSlotTrigger decides on the answer, and the animator plays it.
        // The highlight is the slot's Selection image.
        auto* animator = o->AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = ContestSlotTrigger::Controller();
        auto* trigger = o->AddComponent<ContestSlotTrigger>();
        trigger->animator = animator;
        trigger->highlight = o->Find("Selection");
        trigger->teamController = builder;
        engine::Ref<MyTeamController> self(builder);
        engine::Ref<Object> slotObject(o);
        // A flex slot asks for its position first.
        const bool flex = std::string(slot.position) == ContestsConst::flex;
        // A tap on an ordinary slot goes straight to setTagName with that slot. A tap on a flex
        // slot first hands the slot to flexSelected and then opens the popup, whose Confirm button
        // carries on with the chosen position. The slot is passed on before the popup shows, so
        // the builder knows which one the answer is for.
        o->GetComponent<engine::Button>()->onClick.Add([self, slotObject, flex] {
            if (!self || !slotObject) return;
            if (!flex) return self->setTagName(slotObject.Get());
            self->flexSelected(slotObject.Get());
            self->showFlexOptionsAlert(true);
        });
    }
}

Part PanelTree() {
    // Four tabs of 350 fill the row of 1400 exactly. Their centres lie at -1.5, -0.5, 0.5 and 1.5
    // widths, that is at -525, -175, 175 and 525, and the marker starts under the first of them.
    constexpr float kTabW = 350;
    // Schedule is the one view that starts visible, matching the first tab, which WirePanel marks
    // as on. Inside it the Weeks and Years strips share one place, with Years hidden; in Leaders
    // the week strip and the BoardTitle share another, with the title hidden. Showing one of such
    // a pair means hiding the other. The strips' last argument must equal the width of the cells
    // they get: 360, 300 and 440.
    return layout::Panel("ContestPanel").Stretch().Fill(theme::kBackground, false).With<ContestManager>().Holds({
        Words("Title", 0, kTabsY, 1400, 120, theme::kTitle, theme::kTextAccentOnDark),
        layout::Panel("Tabs").At(0, kTabsY - 140).Size(1400, 110).Holds({
            TabToggle("ScheduleTab", -1.5f * kTabW, kTabW, 110, "Schedule"),
            TabToggle("TeamTab", -0.5f * kTabW, kTabW, 110, "MyTeam"),
            TabToggle("LeadersTab", 0.5f * kTabW, kTabW, 110, "LeaderBoard"),
            TabToggle("HelpTab", 1.5f * kTabW, kTabW, 110, "Help"),
            layout::Image("Marker").At(-1.5f * kTabW, -60).Size(kTabW, 10).Fill(theme::kAccent, false),
        }),
        layout::Panel("Schedule").Stretch().Holds({
            StripTree("Weeks", 1400, 120, 360).At(0, kTabsY - 270),
            StripTree("Years", 1400, 100, 300).At(0, kTabsY - 270).Hidden(),
            layout::Panel("Header").At(0, kTabsY - 400).Size(1400, 110).Fill(theme::kSurface, false).With<ScheduleManager>().Hidden().Holds({
                layout::Text("Status").At(-350, 0).Size(600, 100).Ink(theme::kTextOnDark, theme::kHeading),
                Action("AddTeam", 450, 0, 380, 90, "AddTeam").Hidden(),
            }),
            layout::Panel("Pages").At(0, -360).Size(kWidth, 1800),
        }),
        layout::Panel("MyTeam").Stretch().Hidden().Holds({
            layout::Input("Search").At(-160, kTabsY - 280).Size(1000, 120).Fill(theme::kSurfaceRaised).Holds({
                layout::Text("Text").Size(960, 100).Ink(theme::kTextOnDark, theme::kBody).Align(engine::TextAnchor::MiddleLeft),
                layout::Text("Placeholder").Size(960, 100).Ink(theme::kTextMutedOnDark, theme::kBody)
                    .Align(engine::TextAnchor::MiddleLeft).Then(ShellLayout::Localized("SearchPlayer", false)),
            }),
            Action("Filter", 520, kTabsY - 280, 300, 120, "Filter", theme::kSurfaceRaised, theme::kTextOnDark),
            TeamTree(),
        }),
        layout::Panel("Leaders").Stretch().Hidden().With<WeekWiseLeaderBoard>().Holds({
            layout::Toggle("SeasonToggle").At(0, kTabsY - 280).Size(700, 100).Fill(theme::kSurface).Holds({
                layout::Image("Checkmark").Stretch().Fill(theme::kSurfaceRaised, false),
                layout::Text("Text").Stretch().Ink(theme::kTextOnDark, theme::kBody).Then(ShellLayout::Localized("SeasonLeaders")),
            }),
            Words("WeeklyLabel", 0, kTabsY - 390, 1000, 90, theme::kHeading, theme::kTextAccentOnDark),
            StripTree("Weeks", 1400, 120, 440).At(0, kTabsY - 516),
            Label("BoardTitle", 0, kTabsY - 516, 1000, 110, theme::kHeading, theme::kTextOnDark, "LeaderBoard").Hidden(),
            BoardTree<LeaderBoardWeekly>("Weekly"),
            BoardTree<LeaderBoardseasonal>("Seasonal"),
            UserViewTree<userWeekData>("WeekUser"),
            UserViewTree<userSeasonData>("SeasonUser"),
        }),
        HelpTree("Help").At(0, -260).Hidden(),
    });
}

// Connects the parts that different components of the panel share: the search field serves both
// the manager and the team builder, and the boards and user views share one strip and title. The
// trees are complete by now, so each Find relies only on names from PanelTree and the trees it
// includes.
void WirePanel(Object& root) {
    auto* panel = root.GetComponent<ContestManager>();
    panel->scheduleListObject = WeekPagePrefab();
    panel->schedulesPanel = MatchRowPrefab();
    auto* group = root.Find("Tabs")->AddComponent<engine::ToggleGroup>();
    for (size_t i = 0; i < panel->allTabs.size(); ++i) {
        panel->allTabs[i]->SetGroup(group);
        engine::Ref<ContestManager> self(panel);
        const int index = static_cast<int>(i);
        // A change of tab is reported by the tab going off as well as by the one coming on. Only
        // the second is followed, so SelectTab runs once per change and with the new tab's index.
        panel->allTabs[i]->onValueChanged.Add([self, index](bool on) {
            if (self && on) self->SelectTab(index);
        });
    }
    // Sets the first tab without notifying, so SelectTab is not run while the panel is still being
    // wired. The visible parts already match it, because PanelTree shows the schedule first.
    panel->allTabs[0]->SetIsOnWithoutNotify(true);
    layout::OnTap(root.Find("Schedule/Header/AddTeam"), panel, &ContestManager::goToTeamCreationView);
    engine::Ref<ContestManager> self(panel);
    // The field has two listeners: every change of the text goes to the manager's search, and the
    // end of editing goes to the team builder, added further down.
    root.Find("MyTeam/Search")->GetComponent<engine::InputField>()->onValueChanged.Add([self](const std::string& text) {
        if (self) self->SearchForPlayer(text);
    });
    WireHelp(*root.Find("Help"));
    // Fills in the builder's grid and popup. The listeners added below take the builder itself and
    // reach its grid only when they run.
    WireTeam(*root.Find("MyTeam/Team"));
    auto* builder = root.Find("MyTeam/Team")->GetComponent<MyTeamController>();
    engine::Ref<MyTeamController> team(builder);
    root.Find("MyTeam/Search")->GetComponent<engine::InputField>()->onEndEdit.Add([team](const std::string& text) {
        if (team) team->OnSearchWithFilterEnter(text);
    });
    // The filter opens only once the listed position's cards are shown.
    layout::OnTap(root.Find("MyTeam/Filter"), builder, &MyTeamController::OpenFilter);
    // The panel's search shows its matches in the grid.
    panel->showCards = [team](const std::vector<Card>& cards) {
        if (!team) return;
        if (ContestCardsTable* grid = team->contestCardsScroll.Get()) {
            // The grid is given its own copy, so whatever it does to the list leaves the caller's
            // cards as they were.
            std::vector<Card> shown = cards;
            grid->SetData(shown, false);
        }
    };
    TutorialOverlay(root);

    // Each strip gets a component that creates its labels and the prefab to make them from. The
    // ScrollEnsureVisible was added by StripTree and only needs to learn which manager to tell
    // when a label settles in the centre.
    Object* weeks = root.Find("Schedule/Weeks");
    weeks->AddComponent<ContestWeeks>()->weekObject = WeekCellPrefab();
    weeks->GetComponent<ScrollEnsureVisible>()->contestTabcontroller = self;
    Object* years = root.Find("Schedule/Years");
    years->AddComponent<ScheduleYearManager>()->yearObject = YearCellPrefab();
    years->GetComponent<ScrollEnsureVisible>()->contestTabcontroller = self;

    auto* leaders = root.Find("Leaders")->GetComponent<WeekWiseLeaderBoard>();
    engine::Ref<WeekWiseLeaderBoard> board(leaders);
    // Unlike the tabs, this toggle passes on both states, because switching it off has a meaning
    // of its own: the weekly board comes back.
    leaders->seasonToggleButton->onValueChanged.Add([board](bool on) {
        if (board) board->ShowSeason(on);
    });
    Object* boardWeeks = root.Find("Leaders/Weeks");
    // The same component as on the schedule's strip, with two differences: it makes the underlined
    // cells, and it is linked to the weekly board. Its snapping component also knows the
    // leaderboard controller, which the schedule's strip does not.
    auto* strip = boardWeeks->AddComponent<ContestWeeks>();
    strip->weekObject = BoardWeekCellPrefab();
    strip->leaderBoard = leaders->weekly->GetObject();
    auto* snap = boardWeeks->GetComponent<ScrollEnsureVisible>();
    snap->contestTabcontroller = self;
    snap->weekTabController = board;
    // The title and the strip occupy the same line in PanelTree, so the boards get both and can
    // swap one for the other. One pair of references is shared by all who need it.
    engine::Ref<Object> title(root.Find("Leaders/BoardTitle"));
    engine::Ref<Object> stripObject(boardWeeks);
    auto* weekUser = root.Find("Leaders/WeekUser")->GetComponent<userWeekData>();
    auto* seasonUser = root.Find("Leaders/SeasonUser")->GetComponent<userSeasonData>();
    weekUser->weeksHeaderList = stripObject;
    weekUser->leaderBoardText = title;
    // The casts to the common base are required: the two boards have different types, and a braced
    // list of unlike pointers has no type the loop could deduce.
    for (LeaderBoardWindows* b : {static_cast<LeaderBoardWindows*>(leaders->weekly.Get()), static_cast<LeaderBoardWindows*>(leaders->seasonal.Get())}) {
        b->leaderBoardText = title;
        b->weeksScrollList = stripObject;
    }
    // Each board gets its own user view, weekly to WeekUser and seasonal to SeasonUser, so that
    // the cards shown for a player belong to the board the tap came from. The common base lets
    // both boards hold them in the same way.
    leaders->weekly->userView = engine::Ref<UserCardsView>(weekUser);
    leaders->seasonal->userView = engine::Ref<UserCardsView>(seasonUser);
}

}  // namespace

// Must run before a contest screen is loaded by its path. The tree arguments are evaluated here,
// and describing the hub and the panel already creates the prefabs of the cells their lists use.
// Wiring is passed as a function and is applied to built objects.
void RegisterContestPrefabs(engine::Resources& resources) {
    layout::Register(resources, MultiContestManager::kPrefab, HubTree(), WireHub);
    // Cells are registered through the build function of the shared prefab, so a cell loaded by
    // path is made and wired exactly like one that a list creates.
    resources.RegisterPrefab(MultiContestCell::kPrefab, CellPrefab()->build);
    layout::Register(resources, MultiContestCell::kPanelPrefab, PanelTree(), WirePanel);
    layout::Register(resources, MultiContestCell::kPasswordPrefab, PasswordTree(), WirePassword);
    layout::Register(resources, MultiContestCell::kPurchasePrefab, PurchaseTree(), WirePurchase);
    layout::Register(resources, MultiContestCell::kRewardsPrefab, RewardsTree(), WireRewards);
    // From here on the paths repeat those given to CellPrefab in the functions above, and the two
    // must stay equal. The help section and the tips header are not registered: HelpView gets them
    // directly from WireHelp.
    resources.RegisterPrefab("Prefabs/Contest/HelpCell", HelpCellPrefab()->build);
    resources.RegisterPrefab("Prefabs/Contest/LeaderBoardCell", LeaderRowPrefab()->build);
    resources.RegisterPrefab("Prefabs/Contest/UserCardCell", UserCardRowPrefab()->build);
    resources.RegisterPrefab("Prefabs/Contest/MatchDetailCell", MatchRowPrefab()->build);
    resources.RegisterPrefab("Prefabs/Contest/FlexSelectionCell", FlexCellPrefab()->build);
    resources.RegisterPrefab("Prefabs/Contest/ContestCardCell", CardRowPrefab()->build);
    resources.RegisterPrefab("Prefabs/Contest/ScheduleList", WeekPagePrefab()->build);
    resources.RegisterPrefab("Prefabs/Contest/WeekSelectionCell", WeekCellPrefab()->build);
    resources.RegisterPrefab("Prefabs/Contest/LeaderBoardWeekSelection", BoardWeekCellPrefab()->build);
    resources.RegisterPrefab("Prefabs/Contest/yearSelectionCell", YearCellPrefab()->build);
}

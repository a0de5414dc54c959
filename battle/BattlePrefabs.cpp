/*
 * Builds the object trees of the pack-battle screen and the battle-pack store, and hooks their
 * buttons, tabs and grids to the components that act on them. Tree functions describe names,
 * places and components; the wiring functions then look the objects up by those names, so a
 * renamed panel has to be changed in the tree, the wiring and the part tables alike.
 * RegisterBattlePrefabs pairs a tree with its wiring under a prefab name. The store's grid cells
 * are prefabs of their own, made when first asked for and then shared.
 */
#include "battle/BattlePrefabs.h"

#include <string>

#include "app/screens/BackKeyPresence.h"
#include "app/screens/ShellLayout.h"
#include "battle/BattleRoomController.h"
#include "battle/BattleRunningPrefabs.h"
#include "battle/LobbyUI.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarLeaderBoard.h"
#include "battle/PackwarLockedCardView.h"
#include "battle/PackwarStoreView.h"
#include "battle/PackwarUserbattleView.h"
#include "battle/PackwarsViewController.h"
#include "battle/StorePackItemPW.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "ui/LayoutTree.h"
#include "ui/RemoteImageBehaviour.h"
#include "ui/Theme.h"

namespace {
using engine::Object;
using engine::Vector2;
using layout::Part;

// Chosen to fit the 1480-wide grid areas with the 30 spacing set in AddGrid: two store cells take
// 2 * 700 + 30 = 1430.
constexpr float kStoreCellWidth = 700, kStoreCellHeight = 900;
// Three inventory cells take 3 * 440 + 2 * 30 = 1380 of the 1480; a fourth would need 1850.
constexpr float kInventoryCellWidth = 440, kInventoryCellHeight = 560;

// A key ties the text to a localized string. Without one the label stays empty until a component
// or Says fills it, as with the figures and names that change at run time.
Part Label(const char* name, Vector2 at, Vector2 size, int font, engine::Color color, const char* key = nullptr) {
    Part p = layout::Text(name).At(at.x, at.y).Size(size.x, size.y).Ink(color, font).BestFit();
    if (key) p.Then(ShellLayout::Localized(key));
    return p;
}

// A remote picture: a raw image with its loader.
Part Remote(const char* name, Vector2 at, Vector2 size) {
    // The picture is no raycast target, so a tap on it isn't caught here and can reach a button in
    // the same cell.
    return layout::Panel(name).At(at.x, at.y).Size(size.x, size.y).Then([](Object& o) {
        o.AddComponent<engine::RawImage>()->raycastTarget = false;
        o.AddComponent<RemoteImageBehaviour>();
    });
}

// A masked scroll area whose content a grid fills.
Part GridArea(const char* name, Vector2 size) {
    // The mask needs a filled graphic to clip against, and showMaskGraphic off keeps that fill
    // from being drawn. Content starts at zero size and hangs from the top edge. The names Scroll
    // and Content are what AddGrid looks for.
    return layout::Panel(name).Size(size.x, size.y).Fill(theme::kMaskShape, false)
        .Then([](Object& o) { o.AddComponent<engine::Mask>()->showMaskGraphic = false; })
        .Holds({layout::Panel("Scroll").Stretch().Holds({layout::Panel("Content").Anchored(layout::kTopEdge).Size(0, 0)})});
}

// Turns a GridArea into a working grid of the given type. The area must come from GridArea,
// because the Scroll and Content objects are used without a check. The grid is returned so that
// the caller can set fields of its own type, as WireStorePanel does for the inventory.
template <class Grid>
Grid* AddGrid(Object& area, std::shared_ptr<const engine::Prefab> cell, int perLine, float width, float height) {
    Object* scroll = area.Find("Scroll");
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->horizontal = false;
    scrollRect->content = engine::RectTransform::Of(scroll->Find("Content"));
    auto* grid = scroll->AddComponent<Grid>();
    // The grid and the scroll area share one object, and the grid keeps a pointer to the
    // ScrollRect made just above, so that has to exist first.
    grid->scrollRect = scrollRect;
    grid->cellPrefab = std::move(cell);
    grid->cellsPerLine = perLine;
    grid->cellWidth = width;
    grid->cellHeight = height;
    grid->spacing = 30;
    return grid;
}

// A tab is 440 wide. The battle screen sets its tabs 460 apart, which leaves a gap of 20; the
// store sets them 500 apart, which leaves 60. Both Glow bars are 440 wide to match.
Part TabToggle(const std::string& name, float x, const char* key) {
    return layout::Toggle(name).At(x, 0).Size(440, 120).Fill(theme::kSurface).Holds({
        Label("Label", {0, 0}, {420, 100}, theme::kHeading, theme::kTextOnDark, key),
    });
}

// ---- the battle screen ----

Part StatTree(const char* name, float x, const char* key) {
    // The panel's name becomes part of the path by which PackwarUserbattleView finds the figure,
    // such as Stats/Won/Value. Columns of 400 at -450, 0 and 450 leave gaps of 50 and span 1300 of
    // the 1360-wide panel. The figure reads 0 until real data arrives.
    return layout::Panel(name).At(x, 0).Size(400, 440).Fill(theme::kSurfaceRaised).Holds({
        Label("Label", {0, 130}, {380, 90}, theme::kBody, theme::kTextMutedOnDark, key),
        Label("Value", {0, -40}, {380, 200}, theme::kDisplay, theme::kTextAccentOnDark).Says("0"),
    });
}

Part LandingTree() {
    // TimerLogo and BattleProgress start hidden, so a fresh landing shows the plain start button
    // until PackwarUserbattleView changes it. The button gets no caption here; its Text is bound
    // as BattleStatus and is filled from code.
    return layout::Panel("Landing").Stretch().With<PackwarUserbattleView>().Holds({
        Label("Title", {0, 760}, {1300, 140}, theme::kTitle, theme::kTextOnDark, "PackBattleTitle").Bold(),
        layout::Panel("Stats").At(0, 360).Size(1360, 520).Fill(theme::kSurface).Holds({
            StatTree("Rank", -450, "BattleRank"),
            StatTree("Won", 0, "BattlesWon"),
            StatTree("Lost", 450, "BattlesLost"),
        }),
        Label("Hint", {0, -40}, {1300, 120}, theme::kBody, theme::kTextMutedOnDark, "PickBattlePackHint"),
        ShellLayout::ButtonPart("StartButton", {0, -300}, {1000, 200}).Holds({
            layout::Image("TimerLogo").At(-420, 0).Size(110, 110).Fill(theme::kAccent, false).Hidden(),
        }),
        layout::Panel("BattleProgress").At(0, -500).Size(1000, 110).Fill(theme::kSurfaceRaised, false).Hidden().Holds({
            Label("Caption", {0, 0}, {960, 90}, theme::kBody, theme::kTextOnDark, "BattleInProgress"),
        }),
    });
}

Part BattleScreenTree() {
    // The root carries both the room controller and the screen controller, which is why the latter
    // finds the former with an empty path. The three children of TabViews stand in the same order
    // as the tabs. Tab2, the running battle, starts hidden, and so does the Lobby, which
    // BattleRoomController shows when it connects. Glow begins under Tab0 at x -460, in line with
    // the tab selected at the start.
    return layout::Panel("PackWarViewPanel").Stretch().Fill(theme::kBackground, false)
        .With<BattleRoomController>().With<PackwarsViewController>().Holds({
            layout::Panel("TabViews").Anchored(layout::kTopEdge).Size(0, 2200).At(0, -480).Holds({
                LandingTree(),
                battleprefabs::LeaderBoardTabTree(),
                RunningTree(),
            }),
            layout::Panel("TabBar_Buttons_Panel").Anchored(layout::kTopEdge).Size(0, 150).At(0, -330)
                .Fill(theme::kSurface, false).Holds({
                    TabToggle("Tab0", -460, "PackBattleTab"),
                    TabToggle("Tab1", 0, "LeaderBoard"),
                    TabToggle("Tab2", 460, "InBattleTab").Hidden(),
                    layout::Image("Glow").At(-460, -66).Size(440, 14).Fill(theme::kAccent, false),
                }),
            layout::Image("Trail").At(0, 0).Size(40, 40).Fill(theme::kClear, false),
            layout::Panel("Lobby").Stretch().Fill(theme::kBackground, true).Hidden()
                .With<engine::AudioSource>().With<LobbyUI>().Holds({
                Label("UserName", {-400, 300}, {600, 120}, theme::kHeading, theme::kTextOnDark),
                Label("OpponentName", {400, 300}, {600, 120}, theme::kHeading, theme::kTextOnDark),
                Label("Info", {0, 0}, {1300, 160}, theme::kBody, theme::kTextOnDark),
                layout::Panel("Countdown").At(0, -300).Size(300, 300).Fill(theme::kSurfaceRaised, false).Hidden().Holds({
                    Label("Text", {0, 0}, {260, 200}, theme::kTitle, theme::kTextOnDark),
                }),
            }),
            BattleTutorialTree(),
        });
}

// Relies on the parts being bound already, since it goes through the screen's fields for the
// landing and the tabs.
void WireBattleScreen(Object& root) {
    auto* screen = root.GetComponent<PackwarsViewController>();
    auto* landing = screen->landing.Get();
    layout::OnTap(root.Find("TabViews/Landing/StartButton"), landing, &PackwarUserbattleView::OnStartTapAction);
    // The handlers keep a Ref and not the raw pointer, so a toggle that fires after the screen is
    // gone does nothing.
    engine::Ref<PackwarsViewController> self(screen);
    // The index is captured by value; a captured reference would outlive the loop variable.
    for (int i = 0; i < PackwarsViewController::kTabCount; ++i)
        if (engine::Toggle* toggle = screen->tabs[static_cast<size_t>(i)].Get())
            toggle->onValueChanged.Add([self, i](bool) {
                // The toggle's new state is ignored, so OnTabAction runs for a tab going off as
                // well as for one going on.
                if (self) self->OnTabAction(i);
            });
    // The landing starts shown and tab 0 on, so the first selection shows it without a change.
    if (engine::Toggle* first = screen->tabs[0].Get()) first->SetIsOnWithoutNotify(true);
    screen->previousSelectedTabView = screen->tabViews[0];
    // The running tab's tree comes from RunningTree, and its wiring is handed on in the same way.
    WireRunning(root);
}

// ---- the battle-pack store ----

Part StoreCellTree() {
    // Front and Back fill the same area and Back starts hidden, so the flip is a matter of
    // swapping the two. InfoButton, which triggers it, lies outside both and can be tapped again
    // to turn the cell back. CoinPanel and Price share the spot at x 160 inside BuyButton; with
    // both visible, their figures would overlap. SoldOut, Highlight and Shine stretch over the
    // whole cell and start hidden.
    return layout::Panel("BattlePackCell").Size(kStoreCellWidth, kStoreCellHeight).Fill(theme::kSurface, false)
        .With<StorePackItemPW>().Holds({
            layout::Panel("Views").Stretch().Holds({
                Remote("Frame", {0, 210}, {640, 420}),
                Remote("Icon", {0, 210}, {300, 300}),
            }),
            layout::Panel("Front").Stretch().Holds({
                Label("Name", {0, -40}, {660, 80}, theme::kHeading, theme::kTextOnDark).Bold(),
                Label("CardCount", {-250, 380}, {140, 80}, theme::kHeading, theme::kTextAccentOnDark),
                Label("Description", {0, -130}, {660, 80}, theme::kCaption, theme::kTextMutedOnDark),
                layout::Panel("Offer").At(220, 380).Size(220, 80).Fill(theme::kDanger, false).Holds({
                    Label("Tag", {0, 0}, {210, 70}, theme::kCaption, theme::kTextOnDanger),
                }),
                layout::Panel("OneTime").At(0, 60).Size(420, 60).Fill(theme::kAccent, false).Holds({
                    Label("Text", {0, 0}, {400, 54}, theme::kCaption, theme::kTextOnAccent, "OneTimeOffer"),
                }),
                layout::Panel("VipBonus").At(0, -220).Size(660, 90).Fill(theme::kVipSurface, false).Holds({
                    Label("Text", {0, 0}, {640, 80}, theme::kCaption, theme::kTextOnVip),
                }),
            }),
            layout::Panel("Back").Stretch().Fill(theme::kSurfaceRaised, false).Hidden().Holds({
                Label("LongDescription", {0, 60}, {640, 600}, theme::kBody, theme::kTextOnDark),
            }),
            layout::Button("BuyButton").At(0, -360).Size(640, 130).Fill(theme::kPrimary).Holds({
                layout::Panel("CoinPanel").At(160, 0).Size(280, 110).Holds({
                    layout::Image("Coin").At(-100, 0).Size(70, 70).Fill(theme::kAccent, false),
                    Label("Value", {40, 0}, {200, 100}, theme::kHeading, theme::kTextOnPrimary),
                }),
                Label("Price", {160, 0}, {280, 100}, theme::kHeading, theme::kTextOnPrimary),
                layout::Panel("FreePack").Stretch().Fill(theme::kPrimary).Hidden().Holds({
                    layout::Image("Timer").At(-250, 0).Size(70, 70).Fill(theme::kAccent, false).Hidden(),
                }),
                Label("Time", {-140, 0}, {320, 100}, theme::kHeading, theme::kTextOnPrimary),
            }),
            ShellLayout::ButtonPart("InfoButton", {290, -40}, {90, 90}, "i"),
            layout::Panel("SoldOut").Stretch().Fill(theme::kScrim, true).Hidden().Holds({
                Label("Text", {0, 0}, {600, 120}, theme::kTitle, theme::kTextOnDark, "SoldOut"),
            }),
            layout::Panel("Highlight").Stretch().Fill(theme::Faded(theme::kAccent, 0.15f), false).Hidden(),
            layout::Panel("Shine").Stretch().Fill(theme::kGlint, false).Hidden(),
        });
}

// The static keeps one prefab for the life of the program, so the tree is built on the first call
// and later calls hand out the same pointer.
std::shared_ptr<const engine::Prefab> StoreCell() {
    // The taps are wired on the cell's root here, because the buttons are found by name and are
    // not among the cell's declared parts.
    static auto prefab = layout::CellPrefab("Prefabs/PackWar/BattlePackCell", StoreCellTree(), [](Object& root) {
        auto* cell = root.GetComponent<StorePackItemPW>();
        layout::OnTap(root.Find("BuyButton"), cell, &StorePackItemPW::BuyButtonAction);
        layout::OnTap(root.Find("InfoButton"), cell, &StorePackItemPW::FlipButtonAction);
    });
    return prefab;
}

// Play is a clear button stretched over the whole cell and placed last, so a tap anywhere on the
// cell counts, with no visible button.
Part InventoryCellTree() {
    return layout::Panel("BattleInventoryCell").Size(kInventoryCellWidth, kInventoryCellHeight)
        .Fill(theme::kSurface, false).With<InventoryPackItemPW>().Holds({
            Remote("Frame", {0, 70}, {300, 380}),
            layout::Image("Shine").At(0, 70).Size(300, 380).Fill(theme::kLightShade, false),
            Label("Index", {-170, 230}, {80, 70}, theme::kCaption, theme::kTextAccentOnDark),
            Label("Name", {0, -170}, {420, 60}, theme::kBody, theme::kTextOnDark).Bold(),
            Label("Description", {0, -235}, {420, 50}, theme::kCaption, theme::kTextMutedOnDark),
            layout::Button("Play").Stretch().Fill(theme::kClear),
        });
}

// Shared in the same way as StoreCell: one prefab, built on first use.
std::shared_ptr<const engine::Prefab> InventoryCell() {
    static auto prefab = layout::CellPrefab("Prefabs/PackWar/BattleInventoryCell", InventoryCellTree(), [](Object& root) {
        layout::OnTap(root.Find("Play"), root.GetComponent<InventoryPackItemPW>(), &InventoryPackItemPW::TapAction);
    });
    return prefab;
}

// StoreView and InventoryView occupy the same place, and the inventory starts hidden. NoData sits
// beside the inventory's grid and not inside it, so it can be shown while the grid is empty
// without scrolling or being masked.
Part StorePanelTree() {
    return layout::Panel("PackWarStoreViewPanel").Stretch().Fill(theme::kBackground).With<PackwarStoreView>().Holds({
        Label("Title", {0, 960}, {1300, 130}, theme::kTitle, theme::kTextOnDark, "BattlePacksTitle").Bold(),
        layout::Panel("Tabs").At(0, 820).Size(1000, 130).Holds({
            TabToggle("StoreTab", -250, "STORE"),
            TabToggle("InventoryTab", 250, "Inventory").Holds({
                layout::Image("Badge").At(190, 40).Size(80, 80).Fill(theme::kDanger, false).Hidden().Holds({
                    Label("Count", {0, 0}, {70, 70}, theme::kCaption, theme::kTextOnDanger),
                }),
            }),
            layout::Image("Glow").At(-250, -66).Size(440, 14).Fill(theme::kAccent, false),
        }),
        layout::Panel("StoreView").At(0, -230).Size(1480, 1900).Holds({GridArea("Grid", {1480, 1900})}),
        layout::Panel("InventoryView").At(0, -230).Size(1480, 1900).Hidden().Holds({
            GridArea("Grid", {1480, 1900}),
            Label("NoData", {0, 0}, {1200, 140}, theme::kHeading, theme::kTextMutedOnDark, "NoBattlePacks").Hidden(),
        }),
        ShellLayout::ButtonPart("BackButton", {0, -1260}, {600, 130}).Then([](Object& b) {
            // The caption is localized after the button exists, because its Text child comes from
            // ButtonPart and can't be reached from this tree.
            ShellLayout::Localized("BackToBattle")(*b.Find("Text"));
        }),
    });
}

void WireStorePanel(Object& root) {
    auto* panel = root.GetComponent<PackwarStoreView>();
    // The store grid needs no more than its cells and measures, so the returned pointer is
    // dropped. The inventory grid below also gets its owner and its empty notice.
    AddGrid<PackWarStore>(*root.Find("StoreView/Grid"), StoreCell(), 2, kStoreCellWidth, kStoreCellHeight);
    auto* inventory = AddGrid<PackWarInventory>(*root.Find("InventoryView/Grid"), InventoryCell(), 3,
                                                kInventoryCellWidth, kInventoryCellHeight);
    inventory->owner = engine::Ref<PackwarStoreView>(panel);
    // Found by path under InventoryView, so moving NoData into the grid area would break this
    // lookup.
    inventory->noData = engine::Ref<Object>(root.Find("InventoryView/NoData"));
    layout::OnTap(root.Find("BackButton"), panel, &PackwarStoreView::OnBuyTapAction);
    engine::Ref<PackwarStoreView> self(panel);
    // Tapping the inventory tab gives i = 1 and on = true: tab 0 is switched off, then
    // OnTabAction(1) runs.
    for (int i = 0; i < PackwarStoreView::kTabCount; ++i)
        if (engine::Toggle* toggle = panel->tabs[static_cast<size_t>(i)].Get())
            toggle->onValueChanged.Add([self, i](bool on) {
                // The panel may be gone by the time a toggle fires, and the loop below reads its
                // tabs.
                if (!self) return;
                // One tab is on at a time.
                if (on)
                    for (int j = 0; j < PackwarStoreView::kTabCount; ++j)
                        if (j != i)
                            if (engine::Toggle* other = self->tabs[static_cast<size_t>(j)].Get())
                                other->SetIsOnWithoutNotify(false);
                // Comes after the other tab is off, so the action sees settled toggles. The others
                // are switched off without notice, as a normal change would run this handler again
                // for the tab being left and call OnTabAction with the wrong index.
                self->OnTabAction(i);
            });
    // Matches the tree, where StoreView is the visible one; the first tab change then has the
    // right view to leave.
    panel->previousSelectedTabView = panel->tabViews[0];
}
}  // namespace

// The two trees are built during this call, while the cell prefabs wait until WireStorePanel asks
// for them. The prefabs of the running battle register themselves through their own function.
void RegisterBattlePrefabs(engine::Resources& resources) {
    layout::Register(resources, PackwarsViewController::kPrefab, BattleScreenTree(), WireBattleScreen);
    layout::Register(resources, PackwarsViewController::kStorePrefab, StorePanelTree(), WireStorePanel);
    RegisterBattleRunningPrefabs(resources);
}

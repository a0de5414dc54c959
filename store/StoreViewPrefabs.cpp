/*
 * Builds the store's screens and cells in code: the tabbed store panel, one brand's pack list, the
 * brand row and the pack cell in full and compact size. A builder receives an empty root, adds the
 * component that drives it, lays out the children and stores them in that component's fields, so
 * the component finds its parts already wired. Sibling order is part of the design, since later
 * children draw over earlier ones. The grids get their cells from prefabs made once and shared,
 * while RegisterStoreViewPrefabs puts the same builders under resource paths, so both routes give
 * one layout.
 */
#include "store/StoreViewPrefabs.h"

#include <algorithm>
#include <memory>

#include "app/screens/ShellLayout.h"
#include "app/screens/UIManager.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "store/FlipAnimationHelper.h"
#include "store/GridStorePack.h"
#include "store/StorePackItem.h"
#include "store/StorePackScrollView.h"
#include "store/StoreItemPrefabs.h"
#include "store/StoreLayout.h"
#include "store/StoreView.h"
#include "ui/RemoteImageBehaviour.h"
#include "ui/TabBarAnimationHandler.h"
#include "ui/Theme.h"

namespace {
using namespace StoreLayout;
constexpr float kWidth = ShellLayout::kScreenWidth;
// Width of a brand row, used for both the brand tables' scroll area and their grid cell.
// BuildBrandItem repeats it as a literal 1400, so the two have to change together.
constexpr float kBrandWidth = 1400;
constexpr float kPackWidth = kItemWidth, kPackHeight = kItemHeight;
// Positions count from the parent's centre, so this x leaves the panel's right edge 30 units
// inside the screen: with a width of 1600 it would be 800 - 250 - 30 = 520, and the edge 770.
constexpr float kXpPanelWidth = 500, kXpPanelX = kWidth / 2 - kXpPanelWidth / 2 - 30;
constexpr float kSpecialBand = 16, kTopBarHeight = 240;

void BuildBrandItem(engine::Object& root) {
    // The same 1400 by 300 that BrandTable gives its grid as cell width and height; a different
    // size here would leave gaps or overlaps between rows.
    engine::RectTransform::Ensure(&root)->sizeDelta = {1400, 300};
    ShellLayout::AddImage(&root, theme::kSurface);
    auto* cell = root.AddComponent<BrandItem>();
    engine::Object* views = ShellLayout::Stretched("Views", &root);
    engine::Object* shine = nullptr;
    Picture("PlaceholderIcon", views, {-520, 0}, {260, 260}, &shine);
    cell->shineObject = shine;
    cell->brandName = Label("Name", views, {140, 0}, {1000, 120}, theme::kTitle, theme::kTextOnDark);
    // A 20-unit strip centred at -140 covers -150 to -130, flush with the foot of the 300-high
    // row. It starts hidden, so a plain row shows no mark.
    engine::Object* glow = ShellLayout::Box("Highlight", &root, {0, -140}, {1400, 20});
    ShellLayout::AddImage(glow, theme::kAccent, false);
    cell->highlight = glow;
    glow->SetActive(false);
    auto* button = root.AddComponent<engine::Button>();
    // The callback holds a Ref, not the raw pointer, and tests it on each tap, so a tap that finds
    // the cell gone does nothing.
    engine::Ref<BrandItem> self(cell);
    button->onClick.Add([self] {
        if (self) self->TapAction();
    });
}

// The pack cell's views, laid out on a kPackWidth x kPackHeight "Views".
void BuildPackViews(engine::Object& root, engine::Object* views) {
    // The component goes on the root while the visuals go under `views`. That split lets the
    // compact cell scale the visuals without touching the root's own size.
    auto* cell = root.AddComponent<StorePackItem>();
    // The pack's picture ("Icon", pack-shaped) with its icon on the pack's foot; the grid loads both.
    RemoteImageBehaviour* framePicture = Picture("Icon", views, {0, 180}, {300, 420}, nullptr);
    cell->itemFrameImage = framePicture;
    engine::Object* frame = framePicture->GetObject();
    // Being a child of the picture, the panel and the small icon on it move with the frame. The
    // icon spans -190 to -70, inside the frame's half height of 210.
    engine::Object* flipPanel = ShellLayout::Stretched("FlipPanel", frame);
    engine::Object* shine = nullptr;
    cell->itemIconImage = Picture("Icon", flipPanel, {0, -130}, {120, 120}, &shine);
    cell->shineObject = shine;
    engine::Object* front = ShellLayout::Stretched("Front", views);
    cell->flipObject = front;
    cell->packName = Label("Name", front, {0, 410}, {640, 70}, theme::kHeading, theme::kTextOnLight);
    cell->cardCountText = Label("CardCount", front, {-230, 260}, {160, 90}, theme::kDisplay, theme::kTextOnLight);
    cell->cardsText = Label("CardsText", front, {-230, 190}, {180, 50}, theme::kSmall, theme::kTextMutedOnLight);
    cell->descriptionText = Label("Description", front, {0, -70}, {640, 60}, theme::kCaption, theme::kTextMutedOnLight);
    // Created after the picture and Front so that its opaque image covers them when shown. It
    // starts inactive, which leaves the front as the face a new cell shows.
    engine::Object* back = ShellLayout::Stretched("Back", views);
    ShellLayout::AddImage(back, theme::kLight);  // over the picture while turned
    cell->flipBackObject = back;
    cell->longDescriptionText = Label("LongDescription", back, {0, 100}, {620, 500}, theme::kBody, theme::kTextOnLight);
    back->SetActive(false);

    cell->buyButton = BuildBuyParts(cell, root, views);

    engine::Text* flipLabel = nullptr;
    // Added after Back, so it is drawn above the back face and can still be tapped to turn the
    // card round again.
    engine::Button* flip = ShellLayout::MakeButton("FlipButton", views, {280, 180}, {100, 100}, &flipLabel);
    flipLabel->text = "i";

    engine::Ref<StorePackItem> self(cell);
    flip->onClick.Add([self] {
        if (self) self->FlipButtonAction();
    });

    // The helper sits on Views and is given the cell as its `pack`, which ties the flip animation
    // to this one card.
    FlipAnimationHelper::AddTo(views, cell->flipAnimator)->pack = cell;
}

void BuildPackItem(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kPackWidth, kPackHeight};
    ShellLayout::AddImage(&root, theme::kLight);
    BuildPackViews(root, ShellLayout::Stretched("Views", &root));
}

// The same cell in the pack pop-up's smaller slot: its views drawn scaled down
// whole, so every control stays where the full cell has it.
void BuildCompactPackItem(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kCompactPackWidth, kCompactPackHeight};
    ShellLayout::AddImage(&root, theme::kLight);
    engine::Object* views = ShellLayout::Box("Views", &root, {0, 0}, {kPackWidth, kPackHeight});
    // The smaller ratio is used for both axes, so the card keeps its proportions and fits whole.
    // If the slot were half as wide and 0.4 as high, the scale would be 0.4, with spare room at
    // the sides.
    const float scale = std::min(kCompactPackWidth / kPackWidth, kCompactPackHeight / kPackHeight);
    engine::RectTransform::Of(views)->localScale = {scale, scale, 1};
    BuildPackViews(root, views);
}

std::shared_ptr<const engine::Prefab> BrandCell() {
    // The static is initialised on the first call only; the three brand tables then share this one
    // prefab.
    static auto p = MakePrefab(BrandItem::kPrefab, "BrandItem", BuildBrandItem);
    return p;
}
std::shared_ptr<const engine::Prefab> PackCell() {
    static auto p = MakePrefab(StorePackItem::kPrefab, "StorePackItem", BuildPackItem);
    return p;
}

StoreBrandScrollView* BrandTable(const std::string& name, engine::Object* parent) {
    engine::Object* table = ShellLayout::Box(name, parent, {0, 0}, {kWidth, kListHeight});
    auto* view = table->AddComponent<StoreBrandScrollView>();
    // One cell wide and centred: the grid lays its cells from the left edge.
    engine::ScrollRect* scroll = ScrollArea(table, {0, 0}, {kBrandWidth, kListHeight});
    auto* grid = scroll->GetObject()->AddComponent<GridStoreBrand>();
    grid->scrollRect = scroll;
    grid->cellPrefab = BrandCell();
    grid->cellWidth = kBrandWidth;
    grid->cellHeight = 300;
    grid->spacing = 30;
    // Grid and view point at each other: the grid reaches the view through `holder`, and the view
    // reaches its grid through `grid`. Both links are needed.
    grid->holder = view;
    view->grid = grid;
    return view;
}

// The tabs' lists first, then the tab row with the free-coins entry (hidden
// under sub-screens), then the balance and the special look's frame, which
// stay over the sub-screens that are put in before the last child.
void BuildStorePanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground);
    auto* view = root.AddComponent<StoreView>();
    engine::Ref<StoreView> self(view);

    // The centre is set half a list height below kListTop, which puts the box's top edge exactly
    // at kListTop.
    engine::Object* lists = ShellLayout::Box("Lists", &root, {0, kListTop - kListHeight / 2}, {kWidth, kListHeight});
    view->packsTableView = BrandTable("PacksTable", lists);
    // The tour's stand-in pack, at the head of the packs tab; hidden until the store fills it.
    engine::Object* dummy = engine::Object::Create("TourPack", view->packsTableView->GetObject());
    BuildPackItem(*dummy);
    auto* dummyRect = engine::RectTransform::Ensure(dummy);
    // With anchors and pivot all at the centre, the position below is an offset from the table's
    // middle. It puts the cell's top edge kItemSpacing under the table's top.
    dummyRect->anchorMin = dummyRect->anchorMax = dummyRect->pivot = {0.5f, 0.5f};
    dummyRect->anchoredPosition = {0, kListHeight / 2 - kPackHeight / 2 - kItemSpacing};
    view->onboaringDummyPackObject = dummy->GetComponent<StorePackItem>();
    dummy->SetActive(false);
    view->boxesTableView = BrandTable("BoxesTable", lists);
    view->vipTableView = BrandTable("VipTable", lists);
    // A parent of its own for the coins table. StoreView hides that table through its parent, so
    // placing it straight in Lists would take the other tabs' tables away with it.
    engine::Object* coinsPanel = ShellLayout::Stretched("CoinsPanel", lists);
    engine::Object* coinsTable = ShellLayout::Box("CoinsTable", coinsPanel, {0, 0}, {kWidth, kListHeight});
    auto* coins = coinsTable->AddComponent<StoreCoinsScrollView>();
    auto* grid = TwoColumnGrid<GridStoreCoins>(coinsTable, {0, 0}, kListHeight, StoreCoinsCellPrefab(), {680, 600},
                                               kItemSpacing);
    grid->holder = coins;
    coins->grid = grid;
    view->coinsTableView = coins;
    view->wipText = Label("WipText", lists, {0, 400}, {1200, 240}, theme::kTitle, theme::kTextMutedOnDark);
    view->wipText->GetObject()->SetActive(false);

    // Has to stay the root's second child, after Lists, because StoreView's ShowMenu picks it by
    // that position.
    engine::Object* menu = ShellLayout::Stretched("Menu", &root);
    engine::Object* header = ShellLayout::Box("Header", menu, {0, 1010}, {kWidth, 150});
    ShellLayout::AddImage(header, theme::kSurface, false);
    // The offer wall's entry.
    engine::Object* tapJoy = ShellLayout::Box("TapJoyPanel", header, {-400, 0}, {560, 150});
    view->tapJoyPanel = tapJoy;
    engine::Text* freeLabel = nullptr;
    engine::Button* free = ShellLayout::MakeButton("FreeCoins", tapJoy, {0, 0}, {560, 110}, &freeLabel);
    ShellLayout::Localize(freeLabel, "FreeCoins");
    view->freeCoins = free->GetObject();
    free->onClick.Add([self] {
        if (self) self->FreeCoinButtonAction();
    });

    engine::Object* tabs = ShellLayout::Box("Tabs", menu, {0, 860}, {kWidth, 140});
    ShellLayout::AddImage(tabs, theme::kSurface, false);
    // One group for the four toggles, so switching one on switches the previous one off.
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    auto* bar = tabs->AddComponent<TabBarAnimationHandler>();
    view->tabBarAnimationHandler = bar;
    engine::Ref<TabBarAnimationHandler> barRef(bar);
    // The index is the tab number throughout: 0 packs, 1 boxes, 2 coins, 3 VIP. Reordering the
    // keys alone would put labels on the wrong tabs.
    const char* tabKeys[] = {"Packs", "Boxes", "Coins", "VIP"};
    for (int i = 0; i < 4; ++i) {
        // Each tab takes a quarter of the width, centred at odd eighths. With a width of 1600 the
        // centres would be -600, -200, 200 and 600.
        engine::Object* tab = ShellLayout::Box(std::string("Tab") + std::to_string(i), tabs,
                                               {-kWidth / 2 + kWidth / 8 * (2 * i + 1), 0}, {kWidth / 4, 140});
        ShellLayout::AddImage(tab, theme::kSurface);
        ShellLayout::Localize(Label("Text", tab, {0, 0}, {kWidth / 4 - 20, 100}, theme::kHeading, theme::kTextOnDark),
                              tabKeys[i]);
        auto* toggle = tab->AddComponent<engine::Toggle>();
        toggle->SetGroup(group);
        // Tab 0 starts on, matching StoreView's initial currentTab. The state is set before the
        // listener is added, so building the panel selects nothing.
        toggle->SetInitial(i == 0);
        // A switch changes two toggles, one off and one on. Only the one going on is passed to the
        // tab bar, so a switch selects once.
        toggle->onValueChanged.Add([barRef, i](bool on) {
            if (on && barRef) barRef->SelectTab(i);
        });
        view->allTabs.push_back(toggle);
        bar->tabs.push_back(toggle);
    }
    // Starts under tab 0: -3/8 of the width is that tab's centre. It is 40 narrower than a tab,
    // leaving 20 free on each side.
    engine::Object* underline = ShellLayout::Box("TabSelection", tabs, {-kWidth * 3 / 8, -62}, {kWidth / 4 - 40, 14});
    ShellLayout::AddImage(underline, theme::kAccent, false);
    view->tabSelectionTrans = engine::RectTransform::Of(underline);

    // The balance, left in view over a brand's items; hidden while the top bar counts a purchase in.
    engine::Object* overlay = ShellLayout::Stretched("Overlay", &root);
    engine::Object* xp = ShellLayout::Box("XPPanel", overlay, {kXpPanelX, 1010}, {kXpPanelWidth, 130});
    ShellLayout::AddImage(xp, theme::kSurfaceRaised, false);
    ShellLayout::AddImage(ShellLayout::Box("CoinIcon", xp, {-kXpPanelWidth / 2 + 70, 0}, {90, 90}), theme::kPicture,
                          false)
        ->sprite = artwork::Sprite("Images/Common/coins", {90, 90});
    view->totalCoinsText = Label("TotalCoins", xp, {55, 0}, {kXpPanelWidth - 170, 110}, theme::kTitle,
                                 theme::kTextAccentOnDark);
    view->xpPanel = xp;

    // The special look's frame: bands along the top and the foot, clear of the content.
    engine::Object* special = ShellLayout::Stretched("SpecialTheme", overlay);
    // Half the band is taken off as well because positions are centres; the band's top edge then
    // lies exactly kTopBarHeight below the top of the screen.
    const float top = ShellLayout::kScreenHeight / 2 - kTopBarHeight - kSpecialBand / 2;
    ShellLayout::AddImage(ShellLayout::Box("TopBand", special, {0, top}, {kWidth, kSpecialBand}), theme::kSpecialAccent,
                          false);
    ShellLayout::AddImage(ShellLayout::Box("FootBand", special, {0, -ShellLayout::kScreenHeight / 2 + kSpecialBand / 2},
                                           {kWidth, kSpecialBand}),
                          theme::kSpecialAccent, false);
    view->specialTheme = special;
    special->SetActive(false);
}

// A brand's packs: a title bar with a back button and the pack grid.
void BuildPacksScrollPanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground);
    auto* view = root.AddComponent<StorePackScrollView>();
    view->titleText = TitleBar(root);
    auto* grid = TwoColumnGrid<GridStorePack>(&root, kItemListAt, kItemListHeight, PackCell(),
                                              {kPackWidth, kPackHeight}, kItemSpacing);
    grid->storePackScrollView = view;
    view->gridStorePack = grid;
    view->wipText = Label("WipText", &root, {0, 300}, {1200, 240}, theme::kTitle, theme::kTextMutedOnDark);
    view->wipText->GetObject()->SetActive(false);
}
}  // namespace

// Outside the unnamed namespace, unlike the other cell accessors, so other sources can link to it.
// Later calls return the same shared prefab.
std::shared_ptr<const engine::Prefab> CompactPackCell() {
    static auto p = MakePrefab(kCompactPackPrefab, "StorePackCell", BuildCompactPackItem);
    return p;
}

void RegisterStoreViewPrefabs(engine::Resources& resources) {
    resources.RegisterPrefab(StoreView::kPrefab, BuildStorePanel);
    resources.RegisterPrefab(BrandItem::kPacksPanel, BuildPacksScrollPanel);
    resources.RegisterPrefab(BrandItem::kPrefab, BuildBrandItem);
    resources.RegisterPrefab(StorePackItem::kPrefab, BuildPackItem);
    resources.RegisterPrefab(kCompactPackPrefab, BuildCompactPackItem);
}

/*
 * Builds the UI prefabs of the card album and registers them by path: the browser screens, the
 * card panel, two looks of the filter panel, the status views and their cells. A screen comes as a
 * pair: a Tree function declares its objects, names, sizes and components, and a Wire function
 * finds those objects again on the built root to attach listeners and data objects. The two halves
 * meet through child names and component types, so a rename in one must be repeated in the other.
 * Positions derive from the ShellLayout screen size through the constants at the top.
 * RegisterAlbumPrefabs joins the pairs and is the single entry point from outside.
 */
#include "cards/AlbumPrefabs.h"

#include <string>

#include "app/screens/SceneHandler.h"
#include "app/screens/ShellLayout.h"
#include "cards/AlbumView.h"
#include "cards/BookmarkView.h"
#include "cards/CardGridParts.h"
#include "cards/CardLook.h"
#include "cards/CardViewPanel.h"
#include "cards/CollectionCell.h"
#include "cards/CollectionGroupCell.h"
#include "cards/CollectionGroupView.h"
#include "cards/CollectionStatusViews.h"
#include "cards/CollectionTeamCell.h"
#include "cards/CollectionTeamView.h"
#include "cards/CollectionView.h"
#include "cards/CommonFilterAndSort.h"
#include "cards/GridCollection.h"
#include "cards/GridCollectionGroup.h"
#include "cards/GridCollectionTeam.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/LayoutTree.h"
#include "ui/RemoteImageBehaviour.h"
#include "ui/Theme.h"

namespace {
using cardgrid::CellPrefab;
using cardgrid::PendingPicture;
using cardgrid::RemotePicture;
using engine::Object;
using engine::Vector2;
using layout::Part;

// The browser screens fill the app's screen: the search field under the top bar, the grid from
// under it to the screen's foot, as wide as the screen less its margins.
constexpr float kScreenW = ShellLayout::kScreenWidth, kScreenH = ShellLayout::kScreenHeight;
// Positions are measured from the screen's centre with y growing upward, so the top edge is +kTop
// and the foot is -kTop.
constexpr float kTop = kScreenH / 2;
constexpr float kGap = 20;
constexpr float kSearchW = kScreenW - 120, kSearchY = kTop - 340;
constexpr float kGridW = kScreenW - 40;
// The search box is 100 high, so starting the grid 80 below the box's centre leaves 30 clear under
// it.
constexpr float kGridTop = kSearchY - 80, kGridBottom = -kTop + 20;
// Parts are placed by their centre, hence the midpoint and the difference. On a screen 1920 high
// the search box would sit at 620 and the grid would run from 540 down to -940, giving kGridY =
// -200 and kGridH = 1480.
constexpr float kGridY = (kGridTop + kGridBottom) / 2, kGridH = kGridTop - kGridBottom;
// Three collections a line, two groups or teams a line, each cell as wide as its share of the grid.
constexpr float kCollectionW = (kGridW - 2 * kGap) / 3, kCollectionH = kCollectionW * 1.2f;
// Two cells and one gap fill the line exactly: in a grid 1040 wide a cell is (1040 - 20) / 2 = 510
// wide and 306 high.
constexpr float kGroupW = (kGridW - kGap) / 2, kGroupH = kGroupW * 0.6f;
constexpr float kCardW = 300, kCardH = 420, kCardGap = 24;
// As many small cards a line as fit the card grid.
constexpr float kCardGridW = kScreenW - 120;
// A line of n cards needs n widths but only n - 1 gaps, so one gap is added to the grid's width
// before dividing, and the cast drops the remainder. A grid 960 wide gives 984 / 324 = 3.04, so 3
// cards taking 948.
constexpr int kCardsPerLine = static_cast<int>((kCardGridW + kCardGap) / (kCardW + kCardGap));
// A status row spans the grid.
constexpr float kRowW = kGridW - 40;
// The card list's three tabs share the width; its search fields sit under them, narrowed by the filter button.
constexpr float kTabW = (kScreenW - 60) / 3;
// The tabbed lists place their search box 120 lower than the bookmark list does, because the tabs
// and the selection bar take up the space above it.
constexpr float kCardSearchY = kTop - 440, kMarkSearchY = kTop - 320;
constexpr float kFilterX = kScreenW / 2 - 120;
// The right edge depends on the filter button's width: the button is 180 wide around kFilterX, so
// its left side is at kFilterX - 90 and ending the box at kFilterX - 130 leaves 40 between them.
// Widening the button means moving this edge too.
constexpr float kFilteredSearchLeft = -kScreenW / 2 + 90, kFilteredSearchRight = kFilterX - 130;
constexpr float kFilteredSearchX = (kFilteredSearchLeft + kFilteredSearchRight) / 2;
constexpr float kFilteredSearchW = kFilteredSearchRight - kFilteredSearchLeft;
// The filter panel spans the screen: its section buttons down the left, the chosen section's rows beside them.
constexpr float kPanelW = kScreenW, kPanelH = 1100;
constexpr float kEntryX = -kPanelW / 2 + 160;
// The section buttons are 300 wide around kEntryX and so end at kEntryX + 150; starting the
// sections at + 170 leaves a gap of 20.
constexpr float kSectionLeft = kEntryX + 170, kSectionRight = kPanelW / 2 - 20;
constexpr float kSectionX = (kSectionLeft + kSectionRight) / 2, kSectionW = kSectionRight - kSectionLeft;

// With hit left at false the image is decoration. Only the filter panel's touch blocker and
// background pass true through this helper.
Part Fill(const std::string& name, Vector2 at, Vector2 size, engine::Color color, bool hit = false) {
    return layout::Image(name).At(at.x, at.y).Size(size.x, size.y).Fill(color, hit);
}

// Without a key the label is not bound to a localized string, which suits names, counts and
// percentages that are filled in at run time. The upper flag matters only together with a key.
Part Label(const std::string& name, Vector2 at, Vector2 size, int font, engine::Color color, const std::string& key = "",
           bool upper = false) {
    Part p = layout::Text(name).At(at.x, at.y).Size(size.x, size.y).Ink(color, font).BestFit();
    if (!key.empty()) p.Then(ShellLayout::Localized(key, upper));
    return p;
}

// The caption is a child called "Text" stretched over the whole button, so it follows the button's
// size. Further children can be added by another Holds on the result, as the "SelectAll" button
// does with its marker.
Part Action(const std::string& name, Vector2 at, Vector2 size, const std::string& key,
            engine::Color surface = theme::kPrimary, engine::Color ink = theme::kTextOnPrimary) {
    Part label = layout::Text("Text").Stretch().Ink(ink, theme::kBody);
    if (!key.empty()) label.Then(ShellLayout::Localized(key));
    return layout::Button(name).At(at.x, at.y).Size(size.x, size.y).Fill(surface).Holds({std::move(label)});
}

// A search box: "Text" for what is typed, "Placeholder" for the hint.
Part SearchField(Vector2 at, Vector2 size) {
    const Vector2 inner{size.x - 60, size.y - 20};
    return layout::Input("Search").At(at.x, at.y).Size(size.x, size.y).Fill(theme::kSurfaceRaised).Holds({
        Label("Text", {0, 0}, inner, theme::kBody, theme::kTextOnDark).Align(engine::TextAnchor::MiddleLeft),
        Label("Placeholder", {0, 0}, inner, theme::kBody, theme::kTextMutedOnDark, "Search")
            .Align(engine::TextAnchor::MiddleLeft),
    });
}

// Every change of the search box under `at` goes to the view's handler.
template <class View, class Owner>
void OnSearch(Object* at, View* view, void (Owner::*handler)(const std::string&)) {
    // Owner is deduced apart from View because a pointer to an inherited method has the type of
    // the class that declares it, which may be a base of View. The listener keeps a Ref rather
    // than a plain pointer and tests it on every change before calling the view.
    engine::Ref<View> self(view);
    // `at` must have a child "Search" carrying an InputField, as SearchField makes; the lookup is
    // not checked for null.
    at->Find("Search")->GetComponent<engine::InputField>()->onValueChanged.Add([self, handler](const std::string& v) {
        if (self) (self.Get()->*handler)(v);
    });
}

// A scroll view "name" with a grid adapter of type G over it, switched off until it has data.
template <class G>
Part Grid(const std::string& name, Vector2 at, Vector2 size, std::shared_ptr<const engine::Prefab> cell, int perLine,
          float w, float h, float gap) {
    // The lambda captures the settings by value because it runs on the built object, after this
    // function's parameters are gone. It leaves the grid's adataObject unset: the screen's Wire
    // function does that once the view exists. Callers that want the grid hidden at first add
    // Hidden() themselves.
    return cardgrid::ScrollBoxPart(name, at, size).Then([cell, perLine, w, h, gap](Object& list) {
        auto* grid = list.AddComponent<G>();
        grid->scrollRect = list.GetComponent<engine::ScrollRect>();
        grid->cellPrefab = cell;
        grid->cellsPerLine = perLine;
        grid->cellWidth = w;
        grid->cellHeight = h;
        grid->spacing = gap;
    });
}

// Hidden at first under the fixed name "NoData". The key is shown in upper case.
Part EmptyState(const std::string& key, Vector2 at = {0, 0}) {
    return layout::Panel("NoData").At(at.x, at.y).Size(900, 200).Hidden().Holds({
        Label("Text", {0, 0}, {900, 200}, theme::kHeading, theme::kTextMutedOnDark, key, true),
    });
}

// ---- browser cells ----

Part CellImage(Vector2 at, Vector2 size) {
    // The mask needs the panel's own graphic as its shape to clip the picture, while
    // showMaskGraphic = false keeps that shape from being drawn itself.
    return layout::Panel("MaskImage").At(at.x, at.y).Size(size.x, size.y).Fill(theme::kSurfaceRaised, false)
        .Then([](Object& mask) { mask.AddComponent<engine::Mask>()->showMaskGraphic = false; })
        .Holds({layout::Panel("CollectionType").Stretch().Then([](Object& picture) {
            // The picture ignores raycasts so that a tap on it reaches the cell's button. The
            // pending texture is set before RemotePicture attaches the remote loading, so the cell
            // has something to show in the meantime.
            auto* raw = picture.AddComponent<engine::RawImage>();
            raw->raycastTarget = false;
            raw->texture = PendingPicture();
            RemotePicture(&picture);
        })});
}

// The frame a cell lights up when picked is the cell's own surface.
template <class Cell>
void WireCellTap(Object& root) {
    // Cell has to sit on the root itself, next to the button's Image, and must offer frameImages
    // and TapAction. The root's Image is added to the list in code because the tree makes no
    // separate frame object.
    auto* cell = root.GetComponent<Cell>();
    cell->frameImages.push_back(root.GetComponent<engine::Image>());
    layout::OnTap(&root, cell, &Cell::TapAction);
}

Part CollectionCellTree() {
    // Siblings are drawn in the order listed, so the badge and "Shine" lie over the picture.
    // Picture and shine share one rectangle, whose foot is at -kCollectionH / 2 + 70; the
    // caption's top is at -kCollectionH / 2 + 55, which leaves 15 between them. The badge's right
    // side lines up with the picture's.
    return layout::Button("CollectionCell").Size(kCollectionW, kCollectionH).Fill(theme::kSurface).With<CollectionCell>().Holds({
        CellImage({0, 30}, {kCollectionW - 20, kCollectionH - 80}),
        Fill("Icon", {0, 30}, {kCollectionW * 0.6f, kCollectionW * 0.6f}, theme::kTextOnDark)
            .Then([](Object& o) { o.GetComponent<engine::Image>()->preserveAspect = true; })
            .Hidden(),
        layout::Panel("Views").Stretch().Holds({
            Label("NameLabel", {0, 30}, {kCollectionW - 40, 120}, theme::kCaption, theme::kTextMutedOnDark),
        }),
        Label("Caption", {0, -kCollectionH / 2 + 30}, {kCollectionW - 20, 50}, theme::kSmall, theme::kTextOnDark),
        // Owned of total, a badge on the picture's top corner.
        Fill("Count", {kCollectionW / 2 - 90, kCollectionH / 2 - 40}, {160, 50}, theme::kCardStrip).Holds({
            Label("Text", {0, 0}, {150, 44}, theme::kSmall, theme::kTextOnDark),
        }),
        Fill("Shine", {0, 30}, {kCollectionW - 20, kCollectionH - 80}, theme::kShimmer),
    });
}

// Shared body of the group and team cells, which differ in the Cell component and in the extra
// parts. Extras are appended last, so they are drawn over the common ones.
template <class Cell>
Part ProgressCellTree(std::vector<Part> extra = {}) {
    // The square picture is two thirds of the cell's height and sits near the left side. For a
    // cell of 510 by 306 its side is 204 and its centre x is about -142, which leaves about 11 to
    // the cell's edge.
    const Vector2 picture{-kGroupW / 2 + kGroupH * 0.37f, kGroupH * 0.1f};
    const float side = kGroupH * 2 / 3;
    // The text column runs from beside the picture to the cell's right margin.
    const float left = picture.x + side / 2 + 20, right = kGroupW / 2 - 20;
    // Same cell of 510 by 306: the column runs from about -20 to 235, so it is centred near x =
    // 108 and about 255 wide.
    const float x = (left + right) / 2, w = right - left;
    // Filled mode shows a horizontal share of the image equal to fillAmount, so progress needs no
    // resizing. Starting at 0 keeps a new cell from showing a full bar before it gets its numbers.
    const auto filled = [](Object& o) {
        auto* fill = o.GetComponent<engine::Image>();
        fill->type = engine::ImageType::Filled;
        fill->fillMethod = engine::FillMethod::Horizontal;
        fill->fillAmount = 0;
    };
    // The bar's background is two halves, each w / 2 wide and centred at a quarter of w to either
    // side, with VIP twins on the same spots. "Fill" comes last in "Bar" so that it covers them,
    // and it spans the full width.
    std::vector<Part> parts{
        CellImage(picture, {side, side}),
        Fill("Icon", picture, {side * 0.6f, side * 0.6f}, theme::kClear)
            .Then([](Object& o) { o.GetComponent<engine::Image>()->preserveAspect = true; }),
        layout::Panel("Views").Stretch().Holds({Label("NameLabel", picture, {side - 10, 80}, theme::kSmall, theme::kTextMutedOnDark)}),
        Label("Name", {x, 70}, {w, 90}, theme::kCaption, theme::kTextOnDark),
        layout::Panel("Bar").At(x, -20).Size(w, 30).Holds({
            Fill("BgLeft", {-w / 4, 0}, {w / 2, 30}, theme::kSurfaceRaised),
            Fill("BgRight", {w / 4, 0}, {w / 2, 30}, theme::kSurfaceRaised),
            Fill("BgLeftVip", {-w / 4, 0}, {w / 2, 30}, theme::kVipSurface),
            Fill("BgRightVip", {w / 4, 0}, {w / 2, 30}, theme::kVipSurface),
            Fill("Fill", {0, 0}, {w, 30}, theme::kPrimary).Then(filled),
        }),
        Label("Percent", {x, -90}, {w, 60}, theme::kCaption, theme::kAccent),
        Fill("Shine", picture, {side, side}, theme::kShimmer),
    };
    // The extras are moved, not copied; the vector was taken by value, so nothing of the caller's
    // is emptied.
    for (Part& p : extra) parts.push_back(std::move(p));
    return layout::Button("Cell").Size(kGroupW, kGroupH).Fill(theme::kSurface).template With<Cell>().Holds(std::move(parts));
}

Part GroupCellTree() {
    // These formulas repeat those in ProgressCellTree so that the strip lines up with the text
    // column; a change to one must be made in both.
    const Vector2 picture{-kGroupW / 2 + kGroupH * 0.37f, kGroupH * 0.1f};
    const float side = kGroupH * 2 / 3;
    const float left = picture.x + side / 2 + 20, right = kGroupW / 2 - 20;
    const float x = (left + right) / 2, w = right - left;
    // The strip covers y -56 to -44, which fits between the bar, ending at -35, and the
    // percentage, starting at -60. It starts hidden, and its inner "Width" part starts with no
    // width.
    return ProgressCellTree<CollectionGroupCell>({
        layout::Panel("SpecialTheme").At(x, -50).Size(w, 12).Fill(theme::kSpecialSurface, false).Hidden().Holds({
            Fill("Width", {0, 0}, {0, 12}, theme::kSpecialAccent).Anchored({{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}}),
        }),
    });
}

// The static is built on the first call and shared from then on, so the album's grid and the
// prefab registered under the same path use one definition with the same wiring.
std::shared_ptr<const engine::Prefab> CollectionCellPrefab() {
    // The bookmark and all-cards lists the pseudo collections open leave locked cards out.
    static auto prefab = layout::CellPrefab("Prefabs/Album/CollectionCell", CollectionCellTree(), [](Object& root) {
        WireCellTap<CollectionCell>(root);
        root.GetComponent<CollectionCell>()->filterBody.attributes.is_L_N = false;
    });
    return prefab;
}

// ---- browser screens ----

Part AlbumPanelTree() {
    // "NoCollectionsText" is a sibling of "CollectionView", not a child, so switching that view
    // off does not hide it. The "NoData" panel, in contrast, lives inside the view and goes with
    // it.
    return layout::Panel("AlbumPanel").Stretch().Fill(theme::kBackground, false).With<AlbumView>().Holds({
        layout::Panel("CollectionView").Stretch().With<CollectionView>().Holds({
            SearchField({0, kSearchY}, {kSearchW, 100}),
            Grid<GridCollection>("Grid", {0, kGridY}, {kGridW, kGridH}, CollectionCellPrefab(), 3, kCollectionW,
                                 kCollectionH, kGap)
                .Hidden(),
            EmptyState("NoCollections"),
        }),
        Label("NoCollectionsText", {0, 0}, {900, 200}, theme::kHeading, theme::kTextMutedOnDark, "NoCollections", true),
    });
}

// Here the view sits on a child and not on the root, so the search box and the grid are looked up
// under that child.
void WireAlbumPanel(Object& root) {
    Object* holder = root.Find("CollectionView");
    auto* view = holder->GetComponent<CollectionView>();
    OnSearch(holder, view, &CollectionView::OnSearchEnter);
    holder->Find("Grid")->GetComponent<GridCollection>()->adataObject = view;
}

// One tree serves the group and the team screens, two cells a line. WireLevelScreen must be given
// the same View and GridT, since it finds both by component type.
template <class View, class GridT>
Part LevelScreenTree(std::shared_ptr<const engine::Prefab> cell) {
    return layout::Panel("Screen").Stretch().Fill(theme::kBackground, true).template With<View>().Holds({
        SearchField({0, kSearchY}, {kSearchW, 100}),
        Grid<GridT>("Grid", {0, kGridY}, {kGridW, kGridH}, std::move(cell), 2, kGroupW, kGroupH, kGap).Hidden(),
        EmptyState("NoCollections"),
        Fill("SpecialTheme", {0, kTop - 260}, {kScreenW, 16}, theme::kSpecialAccent).Hidden(),
    });
}

// Expects View on the root and GridT on the child "Grid", both placed there by LevelScreenTree,
// and uses them without a null check.
template <class View, class GridT>
void WireLevelScreen(Object& root) {
    auto* view = root.GetComponent<View>();
    OnSearch(&root, view, &View::OnSearchEnter);
    auto* grid = root.Find("Grid")->template GetComponent<GridT>();
    grid->adataObject = view;
    // The grid gets its placeholder here because the theme images belong to the level screens; the
    // album's own grid is wired without one.
    grid->themePlaceHolder = CardLook::ThemePlaceholder()->texture;
}

// ---- card panel ----

std::shared_ptr<const engine::Prefab> CardCell() {
    // Unlike the other cells this one comes from a build function, not from a Part tree, so it
    // uses cardgrid::CellPrefab. The static lets the three tab grids and the bookmark grid share
    // one prefab.
    static auto prefab = CellPrefab("Prefabs/Album/CardGridCell", cardgrid::BuildCardCell);
    return prefab;
}

template <class GridT>
Part CardGrid(float y, float h) {
    // y is the grid's centre, not its top, so callers pass the midpoint and the height of the
    // space they want filled.
    return Grid<GridT>("Grid", {0, y}, {kCardGridW, h}, CardCell(), kCardsPerLine, kCardW, kCardH, kCardGap);
}

Part FilterButton(Vector2 at) {
    return Action("FilterButton", at, {180, 100}, "Filter", theme::kSurfaceRaised, theme::kTextOnDark);
}

// The filter panel is read from view->handler at each tap and not when wiring, so it may be set or
// replaced later. A tap while there is none does nothing.
void WireFilterButton(Object* viewObject, CardListView* list) {
    engine::Ref<CardListView> view(list);
    viewObject->Find("FilterButton")->GetComponent<engine::Button>()->onClick.Add([view] {
        if (view)
            if (CommonFilterAndSort* panel = view->handler.Get()) panel->MoveFilter();
    });
}

// Both arrays are indexed by tab and must stay in the same order. The index carries meaning
// elsewhere: 1 selects the list with the filter button, and the index becomes the grid's
// tableType.
const char* const kTabKeys[] = {"ALL", "HAVE", "NEED"};
const char* const kTabNames[] = {"AllTab", "HaveTab", "NeedTab"};

Part CardsViewPanelTree() {
    std::vector<Part> tabs;
    for (size_t i = 0; i < 3; ++i) {
        // Indices 0, 1 and 2 give one step left, the centre and one step right. Three tabs and two
        // gaps add up to kScreenW - 60 + 40, which leaves 10 free at each side.
        const float x = (kTabW + kGap) * (static_cast<float>(i) - 1);
        tabs.push_back(layout::Toggle(kTabNames[i]).At(x, kTop - 310).Size(kTabW, 100).Fill(theme::kSurface).Holds({
            Label("Text", {0, 0}, {kTabW - 20, 90}, theme::kBody, theme::kTextOnDark, kTabKeys[i], true),
        }));
    }
    // Both selection bars start at x = 0, under the middle tab. They cover kTop - 361 to kTop -
    // 371, just below the tabs, which end at kTop - 360.
    tabs.push_back(Fill("Selection", {0, kTop - 366}, {kTabW, 10}, theme::kAccent));
    tabs.push_back(Fill("ThemeSelection", {0, kTop - 366}, {kTabW, 10}, theme::kSpecialAccent).Hidden());
    tabs.push_back(Fill("SpecialTheme", {0, kTop - 250}, {kScreenW, 16}, theme::kSpecialAccent).Hidden());
    // The space runs from 70 under the search box's centre, 20 clear of its lower edge, down to 10
    // below kGridBottom; the first value is its midpoint and the second its height.
    const float gridY = (kCardSearchY - 70 + kGridBottom - 10) / 2, gridH = kCardSearchY - 70 - (kGridBottom - 10);
    for (size_t i = 0; i < 3; ++i) {
        Part view = layout::Panel("View").Stretch();
        // Only the middle tab filters, so only its search box is narrowed to make room for the
        // button. The component type chosen here must match the one WireCardsViewPanel asks for at
        // the same index.
        if (i == 1) {
            view.With<SmallHaveCardView>().Holds({
                SearchField({kFilteredSearchX, kCardSearchY}, {kFilteredSearchW, 100}),
                FilterButton({kFilterX, kCardSearchY}),
            });
        } else {
            view.With<SmallCardView>().Holds({SearchField({0, kCardSearchY}, {kSearchW, 100})});
        }
        // This Holds adds to the children given above, so the search box stays in place beside the
        // grid and the empty state.
        view.Holds({CardGrid<GridExample>(gridY, gridH), EmptyState("NoCards")});
        // Each view sits in a hidden holder named after its tab, such as "HaveTabView". The inner
        // name "View" is the same for all three, as the wiring looks it up inside each holder.
        tabs.push_back(layout::Panel(std::string(kTabNames[i]) + "View").Stretch().Hidden().Holds({std::move(view)}));
    }
    // Tabs and bookmarks are two alternative halves of one panel. Both start hidden, so the panel
    // shows only its background until one of them is switched on.
    return layout::Panel("CardsViewPanel").Stretch().Fill(theme::kBackground, true).With<CardViewPanel>().Holds({
        layout::Panel("TabPanel").Stretch().Hidden().Then([](Object& o) { o.AddComponent<engine::ToggleGroup>(); }).Holds(std::move(tabs)),
        layout::Panel("BookmarkPanel").Stretch().Hidden().Holds({
            layout::Panel("AllCardTableView").Stretch().Hidden().Holds({
                layout::Panel("Panel").Stretch().With<BookmarkView>().Holds({
                    SearchField({kFilteredSearchX, kMarkSearchY}, {kFilteredSearchW, 100}),
                    FilterButton({kFilterX, kMarkSearchY}),
                    CardGrid<CollectionBookMarkTable>((kMarkSearchY - 80 + kGridBottom) / 2, kMarkSearchY - 80 - kGridBottom),
                    EmptyState(""),
                }),
            }),
        }),
    });
}

void WireCardsViewPanel(Object& root) {
    // Wiring relies on CardViewPanel having its allTabs, tabViews and bookmarkTableViewPanel
    // references filled by now; they are used below without a check.
    auto* panel = root.GetComponent<CardViewPanel>();
    // The VIP look's tab labels, on the dark tabs.
    panel->regColor = theme::kTextMutedOnDark;
    panel->vipColor = theme::kVipAccent;
    panel->vipThemeHighltSprite = CardLook::Solid("VipThemeHighlight", theme::kVipAccent);
    auto* group = root.Find("TabPanel")->GetComponent<engine::ToggleGroup>();
    for (size_t i = 0; i < 3; ++i) {
        // Joining one ToggleGroup is what makes the three tabs exclusive: turning one on turns the
        // others off.
        panel->allTabs[i]->SetGroup(group);
        Object* viewObject = panel->tabViews[i]->Find("View");
        // The two view types have different search handlers, so each branch works with its own
        // type and then hands the grid the common CardListView base.
        CardListView* list = nullptr;
        if (i == 1) {
            auto* have = viewObject->GetComponent<SmallHaveCardView>();
            OnSearch(viewObject, have, &SmallHaveCardView::OnSearchWithFilterEnter);
            WireFilterButton(viewObject, have);
            list = have;
        } else {
            auto* small = viewObject->GetComponent<SmallCardView>();
            OnSearch(viewObject, small, &SmallCardView::OnSearchEnter);
            list = small;
        }
        auto* grid = viewObject->Find("Grid")->GetComponent<GridExample>();
        // The grid takes its data from the panel, shared by all three tabs; tableType tells it
        // which tab it serves, and listView points to that tab's own view.
        grid->tableType = static_cast<int>(i);
        grid->adataObject = panel;
        grid->listView = list;
    }
    // The bookmark list is wired by hand after the loop, since its grid is of another type and
    // points to its view through bookmarkView, with no tableType.
    auto* list = panel->bookmarkTableViewPanel.Get();
    Object* viewObject = list->GetObject();
    OnSearch(viewObject, list, &BookmarkView::OnSearchWithFilterEnter);
    WireFilterButton(viewObject, list);
    auto* grid = viewObject->Find("Grid")->GetComponent<CollectionBookMarkTable>();
    grid->adataObject = panel;
    grid->bookmarkView = list;
}

// ---- filter panel ----

// Keeps a part at its place measured from its parent's left (edge 0) or right (edge 1) side, whatever the parent's width.
Part PinToSide(Part p, float edge, float x) {
    return p.Then([edge, x](Object& o) {
        auto* rect = engine::RectTransform::Of(&o);
        // Equal left and right anchors keep the part's width fixed while it follows the chosen
        // side. The anchors are set before the position because anchoredPosition is measured from
        // them. Only x is touched, so the vertical place stays as laid out.
        rect->anchorMin.x = rect->anchorMax.x = edge;
        rect->anchoredPosition.x = x;
    });
}

Part FilterRowTree() {
    // In a row 600 wide the text is 460 wide with its centre at 250, so it covers 20 to 480, and
    // the marker covers 540 to 580. Being pinned to opposite sides, both keep these margins if the
    // row is given another width.
    return layout::Button("Row").Size(kSectionW, 80).Fill(theme::kSurfaceRaised).With<CommonFilterItem>().Holds({
        PinToSide(Label("Text", {0, 0}, {kSectionW - 140, 70}, theme::kCaption, theme::kTextOnDark)
                      .Align(engine::TextAnchor::MiddleLeft),
                  0, 20 + (kSectionW - 140) / 2),
        PinToSide(Fill("Selected", {0, 0}, {40, 40}, theme::kAccent), 1, -40).Hidden(),
    });
}

Part SortRowTree() {
    // The arrows take the marker's usual place and push it inward: in a row 600 wide the text ends
    // at 420, the marker covers 480 to 520 and an arrow 535 to 585. "Up" and "Down" share one
    // spot, so at most one should be shown at a time.
    return layout::Button("SortRow").Size(kSectionW, 80).Fill(theme::kSurfaceRaised).With<CommonFilterSortItem>().Holds({
        PinToSide(Label("Text", {0, 0}, {kSectionW - 200, 70}, theme::kCaption, theme::kTextOnDark)
                      .Align(engine::TextAnchor::MiddleLeft),
                  0, 20 + (kSectionW - 200) / 2),
        PinToSide(Fill("Selected", {0, 0}, {40, 40}, theme::kAccent), 1, -100).Hidden(),
        PinToSide(Label("Up", {0, 0}, {50, 60}, theme::kBody, theme::kAccent).Says("^"), 1, -40).Hidden(),
        PinToSide(Label("Down", {0, 0}, {50, 60}, theme::kBody, theme::kAccent).Says("v"), 1, -40).Hidden(),
    });
}

// A scrolled column of rows under a section's panel.
Part RowList(const std::string& name, Vector2 at, Vector2 size) {
    return cardgrid::ScrollBoxPart(name, at, size).Then([](Object& list) {
        Object* content = list.Find("Content");
        auto* rows = content->AddComponent<engine::VerticalLayoutGroup>();
        // Rows keep their own height because the layout neither controls nor stretches it, and the
        // fitter then grows the content to their sum. Ten rows of 80 with gaps of 8 make 872, so a
        // list 700 high has 172 to scroll.
        rows->spacing = 8;
        rows->childControlHeight = false;
        rows->childForceExpandHeight = false;
        content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    });
}

// One row list of the filter panel. `section` is the index of the panel holding it, `type` is its
// slot in rowTemplates, and `name` serves both as the object's name and as part of its row
// prefab's path. Two entries may share a section, as the album and collection lists do, if their
// rectangles do not overlap.
struct RowSection {
    int section, type;
    const char* name;
    Vector2 at, size;
    bool multi;
};
// Teams, sub-collections, positions and locks take several choices; an album
// and a collection are one each, as the body holds one collection.
const RowSection kRowLists[] = {
    {0, CommonFilterAndSort::Team, "TeamList", {0, -50}, {kSectionW, 700}, true},
    {1, CommonFilterAndSort::AlbumRow, "AlbumList", {0, 250}, {kSectionW, 300}, false},
    {1, CommonFilterAndSort::CollectionRow, "CollectionList", {0, -170}, {kSectionW, 480}, false},
    {2, CommonFilterAndSort::SubCollection, "SubCollectionList", {0, -50}, {kSectionW, 700}, true},
    {3, CommonFilterAndSort::Position, "PositionList", {0, -50}, {kSectionW, 700}, true},
    {5, CommonFilterAndSort::Lock, "LockList", {0, -50}, {kSectionW, 700}, true},
};
// These arrays run in parallel, and the panel's selectAllMarkers is read with the same index, so
// the order matters in all three. Section 1 has no such button because its lists take a single
// choice, and neither has the sort section, 4.
const int kSelectAllSections[] = {0, 2, 3, 5};
const int kSelectAllTypes[] = {CommonFilterAndSort::Team, CommonFilterAndSort::SubCollection, CommonFilterAndSort::Position,
                               CommonFilterAndSort::Lock};

// `special` changes colours only; names and layout are the same for both looks, so one component
// and one Wire function serve them both.
Part FilterPanelTree(bool special) {
    std::vector<Part> filterPart;
    std::vector<Part> sections[CommonFilterAndSort::kSections];
    // Lists are first gathered by section, which lets a section hold several of them; the loop
    // further down moves each bundle into its panel.
    for (const RowSection& r : kRowLists) sections[r.section].push_back(RowList(r.name, r.at, r.size));
    // The button covers y 315 to 405, right above the lists of these sections, whose top is at
    // 300.
    for (size_t k = 0; k < 4; ++k)
        sections[kSelectAllSections[k]].push_back(
            Action("SelectAll", {0, 360}, {kSectionW, 90}, "SelectAll", theme::kSurfaceRaised, theme::kTextOnDark).Holds({
                Fill("Marker", {kSectionW / 2 - 40, 0}, {40, 40}, theme::kAccent).Hidden(),
            }));
    // Sorting has no select-all button, so its list can use nearly the whole height of the
    // section.
    sections[4].push_back(RowList("SortList", {0, 0}, {kSectionW, 800}));
    const engine::Color normal = special ? theme::kTextOnSpecial : theme::kTextOnDark;
    const engine::Color selection = special ? theme::kSpecialAccent : theme::kTextOnPrimary;
    for (int i = 0; i < CommonFilterAndSort::kSections; ++i) {
        // Buttons 110 high at steps of 130 leave gaps of 20: section 0 is at 420, section 5 at
        // -230.
        const float y = 420.0f - 130.0f * static_cast<float>(i);
        const std::string name = CommonFilterAndSort::kSectionNames[i];
        // The selector's look is its sprite, drawn untinted.
        filterPart.push_back(layout::Button(name + "Entry").At(kEntryX, y).Size(300, 110).Fill(engine::Color::White()).Holds({
            Label("Text", {0, 0}, {280, 100}, theme::kCaption, i == 0 ? selection : normal,
                  CommonFilterAndSort::kSelectorKeys[i], true),
        }));
        Part section = layout::Panel(name + "Panel").At(kSectionX, 60).Size(kSectionW, 820).Holds(std::move(sections[i]));
        // Only section 0 starts visible. That matches its entry, drawn above in the selection
        // colour, and the selected sprite that WireFilterPanel gives to index 0.
        if (i != 0) section.Hidden();
        filterPart.push_back(std::move(section));
    }
    // The touch blocker comes first so that it lies behind everything else, and at twice the
    // screen's size it reaches past the panel's edges. "OkButton" overlaps both "ApplyButton" and
    // "ResetButton", so it starts hidden and is meant to be shown in their stead.
    return layout::Panel("FilterPanel").Size(kPanelW, kPanelH).With<CommonFilterAndSort>().Holds({
        // Behind the panel: stops touches reaching the list while it is up.
        Fill("TouchBlocker", {0, 1000}, {2 * kScreenW, 2 * kScreenH}, theme::kScrim, true).Hidden(),
        Fill("Background", {0, 0}, {kPanelW, kPanelH}, special ? theme::kSpecialSurface : theme::kSurface, true),
        layout::Panel("FilterPart").Stretch().Holds(std::move(filterPart)),
        Action("ApplyButton", {250, -470}, {400, 110}, "Apply"),
        Action("ResetButton", {-250, -470}, {400, 110}, "Reset", theme::kSurfaceRaised, theme::kTextOnDark),
        Action("OkButton", {0, -470}, {400, 110}, "Ok").Hidden(),
    });
}

// `special` must be the value the tree was built with, because the colours set here repeat those
// the tree used for the first display.
void WireFilterPanel(Object& root, bool special) {
    auto* panel = root.GetComponent<CommonFilterAndSort>();
    engine::Ref<CommonFilterAndSort> self(panel);
    panel->selectionColor = special ? theme::kSpecialAccent : theme::kTextOnPrimary;
    panel->normalColor = special ? theme::kTextOnSpecial : theme::kTextOnDark;
    panel->selectedSprite = CardLook::Solid("FilterSelectorOn", special ? theme::kSpecialSurface : theme::kPrimary);
    panel->normalSprite = CardLook::Solid("FilterSelectorOff", theme::kSurfaceRaised);
    for (int i = 0; i < CommonFilterAndSort::kSections; ++i) {
        panel->selectorImages[static_cast<size_t>(i)]->sprite = i == 0 ? panel->selectedSprite : panel->normalSprite;
        // The section index is captured by value, since the loop variable is gone by the time of a
        // tap, and the panel is reached through a Ref that is tested first.
        panel->entries[static_cast<size_t>(i)]->GetComponent<engine::Button>()->onClick.Add([self, i] {
            if (self) self->SelectFilter(i);
        });
    }
    for (const RowSection& r : kRowLists) {
        const bool multi = r.multi;
        // All six lists share one row layout; the wiring is what makes a row single or multiple
        // choice, through a copy of the entry's flag. The slot is the list's type and not its
        // place in kRowLists, so the entries may be reordered.
        panel->rowTemplates[static_cast<size_t>(r.type)] = layout::CellPrefab(
            std::string("Prefabs/Filters/") + r.name + "Row", FilterRowTree(), [multi](Object& row) {
                auto* item = row.GetComponent<CommonFilterItem>();
                item->isMultiSelectEnabled = multi;
                item->selectColor = theme::kAccent;
                item->unselectColor = theme::kTextOnDark;
                layout::OnTap(&row, item, &CommonFilterItem::TapAction);
            });
    }
    for (size_t k = 0; k < 4; ++k) {
        const int type = kSelectAllTypes[k];
        // The button is reached as the parent of its marker, so "Marker" has to remain a direct
        // child of "SelectAll".
        panel->selectAllMarkers[k]->Parent()->GetComponent<engine::Button>()->onClick.Add([self, type] {
            if (self) self->SelectAll(type);
        });
    }
    // Static, so the normal and the special panel share one sort row prefab; nothing in it depends
    // on the look.
    static auto sortRow = layout::CellPrefab("Prefabs/Filters/SortRow", SortRowTree(), [](Object& row) {
        auto* item = row.GetComponent<CommonFilterSortItem>();
        layout::OnTap(&row, item, &CommonFilterSortItem::TapAction);
    });
    panel->rowTemplates[CommonFilterAndSort::kSortList] = sortRow;
    // Apply starts disabled, so a tap on it has no effect until `interactable` is set to true.
    panel->applyButton->interactable = false;
    layout::OnTap(panel->applyButtonObject.Get(), panel, &CommonFilterAndSort::ApplyFilter);
    layout::OnTap(panel->resetButtonObject.Get(), panel, &CommonFilterAndSort::ResetFilter);
    layout::OnTap(panel->okButtonObject.Get(), panel, &CommonFilterAndSort::SortOkButton);
}

// ---- status views ----

// A bar that fills from the left as its fill amount grows.
void FilledBar(Object& o) {
    // Sets the fill mode but not the amount, unlike the bar in ProgressCellTree, which is also
    // reset to 0.
    auto* fill = o.GetComponent<engine::Image>();
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
}

Part StatusRowTree() {
    // The picture is 150 wide, so its right side is at image + 75, and the button is 210 wide, so
    // its left side is at button - 105. Starting the text at image + 95 and ending it at button -
    // 125 leaves 20 on both sides.
    const float image = -kRowW / 2 + 100, button = kRowW / 2 - 115;
    // The text column sits between the album's picture and the details button.
    const float left = image + 95, right = button - 125, x = (left + right) / 2, w = right - left;
    return layout::Panel("Row").Size(kRowW, 180).Fill(theme::kSurface).With<CollectionDetails>().Holds({
        Fill("AlbumImage", {image, 0}, {150, 150}, engine::Color::White())
            .Then([](Object& o) { o.GetComponent<engine::Image>()->sprite = CardLook::Solid("PendingAlbumImage", theme::kSurfaceRaised); }),
        Label("Name", {x, 45}, {w, 60}, theme::kCaption, theme::kTextOnDark),
        Fill("Track", {x, -20}, {w, 26}, theme::kSurfaceRaised).Holds({
            Fill("Fill", {0, 0}, {w, 26}, theme::kPrimary).Then(FilledBar),
        }),
        Label("Percent", {x, -65}, {w, 50}, theme::kCaption, theme::kAccent),
        Action("DetailsButton", {button, 0}, {210, 100}, "Details"),
        Fill("Shine", {image, 0}, {150, 150}, theme::kShimmer).Hidden(),
    });
}

// Only the button opens the details: the row itself is a plain panel and gets no tap listener.
void WireStatusRow(Object& root) {
    auto* row = root.GetComponent<CollectionDetails>();
    layout::OnTap(root.Find("DetailsButton"), row, &CollectionDetails::OnClickSeeDetailsButton);
}

Part StatusGroupCellTree() {
    // With no button in this cell, the text column runs on to 40 before the right side. It starts
    // 20 past the picture, which is 140 wide.
    const float image = -kRowW / 2 + 100;
    const float left = image + 90, right = kRowW / 2 - 40, x = (left + right) / 2, w = right - left;
    return layout::Panel("Cell").Size(kRowW, 170).Fill(theme::kSurface).With<SubCollectionDetails>().Holds({
        layout::Panel("PackImageMask").At(image, 0).Size(140, 140).Fill(theme::kSurfaceRaised, false)
            .Then([](Object& mask) { mask.AddComponent<engine::Mask>()->showMaskGraphic = false; })
            .Holds({layout::Panel("CollectionPackImage").Stretch().Then([](Object& picture) {
                auto* raw = picture.AddComponent<engine::RawImage>();
                raw->raycastTarget = false;
                raw->texture = PendingPicture();
                RemotePicture(&picture);
            })}),
        layout::Panel("Frame").Stretch().Holds({
            Label("Name", {x, 40}, {w, 60}, theme::kCaption, theme::kTextOnDark),
            Fill("Track", {x, -20}, {w, 26}, theme::kSurfaceRaised).Holds({
                Fill("Fill", {0, 0}, {w, 26}, theme::kPrimary).Then(FilledBar),
            }),
            Label("Percent", {x, -60}, {w, 46}, theme::kSmall, theme::kAccent),
        }),
        Fill("Shine", {image, 0}, {140, 140}, theme::kShimmer),
    });
}

Part StatusScreenTree() {
    // The grid is told the cell's size separately, so kRowW and 170 here must equal the size set
    // in StatusGroupCellTree. At one cell a line, the rows lie 16 apart. The cell prefab gets no
    // wiring function, as its cells take no taps.
    return layout::Panel("Screen").Stretch().Fill(theme::kBackground, true).With<SubCollectionGroupView>().Holds({
        SearchField({0, kSearchY}, {kSearchW, 100}),
        Grid<GridSubCollection_Mystatus>("Grid", {0, kGridY}, {kGridW, kGridH},
                                         layout::CellPrefab("Prefabs/Views/SubCollectionStatusCell", StatusGroupCellTree()),
                                         1, kRowW, 170, 16)
            .Hidden(),
        EmptyState("NoCollections"),
    });
}

// The view is on the root, so the root serves as the parent for both the search box and the grid
// lookups.
void WireStatusScreen(Object& root) {
    auto* view = root.GetComponent<SubCollectionGroupView>();
    OnSearch(&root, view, &SubCollectionGroupView::OnSearchEnter);
    root.Find("Grid")->GetComponent<GridSubCollection_Mystatus>()->adataObject = view;
}
}  // namespace

// Pairs each tree with its Wire function and registers them under the path the view class
// declares. The trees are built during this call, so the cell prefabs nested in them are created
// here too.
void RegisterAlbumPrefabs(engine::Resources& resources) {
    layout::Register(resources, AlbumView::kPrefab, AlbumPanelTree(), WireAlbumPanel);
    // Reuses the build function of the shared prefab, so a cell loaded by path has the same tap
    // wiring and filter setting as one made by the album's grid.
    resources.RegisterPrefab("Prefabs/Album/CollectionCell", CollectionCellPrefab()->build);
    layout::Register(resources, CollectionGroupView::kPrefab,
                     LevelScreenTree<CollectionGroupView, GridCollectionGroup>(
                         layout::CellPrefab("Prefabs/Album/CollectionGroupCell", GroupCellTree(), WireCellTap<CollectionGroupCell>)),
                     WireLevelScreen<CollectionGroupView, GridCollectionGroup>);
    layout::Register(resources, CollectionTeamView::kPrefab,
                     LevelScreenTree<CollectionTeamView, GridCollectionTeam>(layout::CellPrefab(
                         "Prefabs/Album/CollectionTeamCell", ProgressCellTree<CollectionTeamCell>(), WireCellTap<CollectionTeamCell>)),
                     WireLevelScreen<CollectionTeamView, GridCollectionTeam>);
    layout::Register(resources, CardViewPanel::kPrefab, CardsViewPanelTree(), WireCardsViewPanel);
    // Registers the same builder that CardCell wraps, so cards loaded by path and cards in the
    // grids are built alike.
    resources.RegisterPrefab("Prefabs/Album/CardGridCell", cardgrid::BuildCardCell);
    // The flag is given twice, to the tree and to the wiring, and both must agree; the special
    // look below does the same with true under its own path.
    layout::Register(resources, CommonFilterAndSort::kPrefab, FilterPanelTree(false),
                     [](Object& root) { WireFilterPanel(root, false); });
    layout::Register(resources, CommonFilterAndSort::kSpecialPrefab, FilterPanelTree(true),
                     [](Object& root) { WireFilterPanel(root, true); });
    layout::Register(resources, CollectionDetails::kRowPrefab, StatusRowTree(), WireStatusRow);
    layout::Register(resources, SubCollectionGroupView::kPrefab, StatusScreenTree(), WireStatusScreen);
}

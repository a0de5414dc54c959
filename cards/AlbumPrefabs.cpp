#include "cards/AlbumPrefabs.h"

#include <string>

#include "app/screens/SceneHandler.h"
#include "app/screens/ShellLayout.h"
#include "cards/AlbumView.h"
#include "cards/CardGridParts.h"
#include "cards/BookmarkView.h"
#include "cards/CardLook.h"
#include "cards/CardViewPanel.h"
#include "cards/CollectionStatusViews.h"
#include "cards/CommonFilterAndSort.h"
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
#include "ui/RemoteImageBehaviour.h"
#include "ui/Theme.h"

namespace {
using cardgrid::CellPrefab;
using cardgrid::PendingPicture;
using cardgrid::RemotePicture;
using engine::Object;
using engine::Vector2;

// The browser screens fill the app's screen: the search field under the top bar, the grid from
// under it to the screen's foot, as wide as the screen less its margins.
constexpr float kScreenW = ShellLayout::kScreenWidth, kScreenH = ShellLayout::kScreenHeight;
constexpr float kTop = kScreenH / 2;
constexpr float kGap = 20;
constexpr float kSearchW = kScreenW - 120, kSearchY = kTop - 340;
constexpr float kGridW = kScreenW - 40;
constexpr float kGridTop = kSearchY - 80, kGridBottom = -kTop + 20;
constexpr float kGridY = (kGridTop + kGridBottom) / 2, kGridH = kGridTop - kGridBottom;
// Three collections a line, two groups or teams a line, each cell as wide as its share of the grid.
constexpr float kCollectionW = (kGridW - 2 * kGap) / 3, kCollectionH = kCollectionW * 1.2f;
constexpr float kGroupW = (kGridW - kGap) / 2, kGroupH = kGroupW * 0.6f;
constexpr float kCardW = 300, kCardH = 420, kCardGap = 24;
// As many small cards a line as fit the card grid.
constexpr float kCardGridW = kScreenW - 120;
constexpr int kCardsPerLine = static_cast<int>((kCardGridW + kCardGap) / (kCardW + kCardGap));
// A status row spans the grid.
constexpr float kRowW = kGridW - 40;
// The card list's three tabs share the width; its search fields sit under them, narrowed by the filter button.
constexpr float kTabW = (kScreenW - 60) / 3;
constexpr float kCardSearchY = kTop - 440, kMarkSearchY = kTop - 320;
constexpr float kFilterX = kScreenW / 2 - 120;
constexpr float kFilteredSearchLeft = -kScreenW / 2 + 90, kFilteredSearchRight = kFilterX - 130;
constexpr float kFilteredSearchX = (kFilteredSearchLeft + kFilteredSearchRight) / 2;
constexpr float kFilteredSearchW = kFilteredSearchRight - kFilteredSearchLeft;
// The filter panel spans the screen: its section buttons down the left, the chosen section's rows beside them.
constexpr float kPanelW = kScreenW, kPanelH = 1100;
constexpr float kEntryX = -kPanelW / 2 + 160;
constexpr float kSectionLeft = kEntryX + 170, kSectionRight = kPanelW / 2 - 20;
constexpr float kSectionX = (kSectionLeft + kSectionRight) / 2, kSectionW = kSectionRight - kSectionLeft;

engine::Image* Fill(const std::string& name, Object* parent, Vector2 at, Vector2 size, engine::Color color,
                    bool hit = false) {
    return ShellLayout::AddImage(ShellLayout::Box(name, parent, at, size), color, hit);
}

engine::Text* Label(const std::string& name, Object* parent, Vector2 at, Vector2 size, int font, engine::Color color,
                    const std::string& key = "", bool upper = false) {
    engine::Text* t = ShellLayout::AddText(ShellLayout::Box(name, parent, at, size), font, color);
    t->resizeTextForBestFit = true;
    if (!key.empty()) ShellLayout::Localize(t, key, upper);
    return t;
}

engine::Button* Action(const std::string& name, Object* parent, Vector2 at, Vector2 size, const std::string& key,
                       engine::Color surface = theme::kPrimary, engine::Color ink = theme::kTextOnPrimary) {
    engine::Text* label = nullptr;
    engine::Button* b = ShellLayout::MakeButton(name, parent, at, size, &label);
    if (auto* image = b->GetObject()->GetComponent<engine::Image>()) image->color = surface;
    label->color = ink;
    label->fontSize = theme::kBody;
    if (!key.empty()) {
        ShellLayout::Localize(label, key);
    } else {
        label->text = "";
    }
    return b;
}

// A search box whose every change goes to onChange.
engine::InputField* SearchField(Object* parent, Vector2 at, Vector2 size, std::function<void(const std::string&)> onChange) {
    Object* box = ShellLayout::Box("Search", parent, at, size);
    ShellLayout::AddImage(box, theme::kSurfaceRaised);
    auto* field = box->AddComponent<engine::InputField>();
    engine::Text* typed = Label("Text", box, {0, 0}, {size.x - 60, size.y - 20}, theme::kBody, theme::kTextOnDark);
    typed->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* hint = Label("Placeholder", box, {0, 0}, {size.x - 60, size.y - 20}, theme::kBody,
                               theme::kTextMutedOnDark, "Search");
    hint->alignment = engine::TextAnchor::MiddleLeft;
    field->textComponent = typed;
    field->placeholder = engine::Ref<engine::Graphic>(hint);
    field->onValueChanged.Add([onChange](const std::string& v) {
        if (onChange) onChange(v);
    });
    return field;
}

// A scroll view with a grid adapter of type G over it.
template <class G>
G* Grid(Object* parent, const std::string& name, Vector2 at, Vector2 size, std::shared_ptr<const engine::Prefab> cell,
        int perLine, float w, float h, float gap) {
    engine::ScrollRect* scroll = cardgrid::ScrollBox(parent, name, at, size);
    Object* list = scroll->GetObject();
    auto* grid = list->AddComponent<G>();
    grid->scrollRect = scroll;
    grid->cellPrefab = std::move(cell);
    grid->cellsPerLine = perLine;
    grid->cellWidth = w;
    grid->cellHeight = h;
    grid->spacing = gap;
    return grid;
}

Object* EmptyState(Object* parent, const std::string& key, Vector2 at = {0, 0}) {
    Object* o = ShellLayout::Box("NoData", parent, at, {900, 200});
    Label("Text", o, {0, 0}, {900, 200}, theme::kHeading, theme::kTextMutedOnDark, key, true);
    o->SetActive(false);
    return o;
}

// ---- browser cells ----

RemoteImageBehaviour* CellImage(Object& root, Vector2 at, Vector2 size) {
    Object* mask = ShellLayout::Box("MaskImage", &root, at, size);
    mask->AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(mask, theme::kSurfaceRaised, false);
    Object* picture = ShellLayout::Stretched("CollectionType", mask);
    auto* raw = picture->AddComponent<engine::RawImage>();
    raw->raycastTarget = false;
    raw->texture = PendingPicture();
    return RemotePicture(picture);
}

void BuildCollectionCell(Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kCollectionW, kCollectionH};
    auto* cell = root.AddComponent<CollectionCell>();
    engine::Ref<CollectionCell> self(cell);
    cell->frameImages.push_back(ShellLayout::AddImage(&root, theme::kSurface));
    root.AddComponent<engine::Button>()->onClick.Add([self] {
        if (self) self->TapAction();
    });
    CellImage(root, {0, 30}, {kCollectionW - 20, kCollectionH - 80});
    engine::Image* icon = Fill("Icon", &root, {0, 30}, {kCollectionW * 0.6f, kCollectionW * 0.6f}, theme::kTextOnDark);
    icon->preserveAspect = true;
    cell->iconImage = icon;
    icon->GetObject()->SetActive(false);
    Object* views = ShellLayout::Stretched("Views", &root);
    Label("NameLabel", views, {0, 30}, {kCollectionW - 40, 120}, theme::kCaption, theme::kTextMutedOnDark);
    cell->collectionNameText =
        Label("Caption", &root, {0, -kCollectionH / 2 + 30}, {kCollectionW - 20, 50}, theme::kSmall, theme::kTextOnDark);
    cell->shineObject = Fill("Shine", &root, {0, 30}, {kCollectionW - 20, kCollectionH - 80}, theme::Rgb(255, 255, 255, 0.08f))
                            ->GetObject();
}

template <class Cell>
Cell* BuildProgressCell(Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kGroupW, kGroupH};
    auto* cell = root.AddComponent<Cell>();
    engine::Ref<Cell> self(cell);
    cell->frameImages.push_back(ShellLayout::AddImage(&root, theme::kSurface));
    root.AddComponent<engine::Button>()->onClick.Add([self] {
        if (self) self->TapAction();
    });
    const Vector2 picture{-kGroupW / 2 + kGroupH * 0.37f, kGroupH * 0.1f};
    const float side = kGroupH * 2 / 3;
    CellImage(root, picture, {side, side});
    engine::Image* icon = Fill("Icon", &root, picture, {side * 0.6f, side * 0.6f}, theme::kClear);
    icon->preserveAspect = true;
    cell->iconImage = icon;
    Object* views = ShellLayout::Stretched("Views", &root);
    Label("NameLabel", views, picture, {side - 10, 80}, theme::kSmall, theme::kTextMutedOnDark);
    // The text column runs from beside the picture to the cell's right margin.
    const float left = picture.x + side / 2 + 20, right = kGroupW / 2 - 20;
    const float x = (left + right) / 2, w = right - left;
    cell->collectionNameText = Label("Name", &root, {x, 70}, {w, 90}, theme::kCaption, theme::kTextOnDark);
    Object* bar = ShellLayout::Box("Bar", &root, {x, -20}, {w, 30});
    cell->loadingBarObject = bar;
    cell->progressBarBgLeft = Fill("BgLeft", bar, {-w / 4, 0}, {w / 2, 30}, theme::kSurfaceRaised)->GetObject();
    cell->progressBarBgRight = Fill("BgRight", bar, {w / 4, 0}, {w / 2, 30}, theme::kSurfaceRaised)->GetObject();
    cell->progressBarBgLeft_vip = Fill("BgLeftVip", bar, {-w / 4, 0}, {w / 2, 30}, theme::kVipSurface)->GetObject();
    cell->progressBarBgRight_vip = Fill("BgRightVip", bar, {w / 4, 0}, {w / 2, 30}, theme::kVipSurface)->GetObject();
    engine::Image* fill = Fill("Fill", bar, {0, 0}, {w, 30}, theme::kPrimary);
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0;
    cell->loadingImage = fill;
    cell->totalPercentageText = Label("Percent", &root, {x, -90}, {w, 60}, theme::kCaption, theme::kAccent);
    cell->shineObject = Fill("Shine", &root, picture, {side, side}, theme::Rgb(255, 255, 255, 0.08f))->GetObject();
    return cell;
}

void BuildGroupCell(Object& root) {
    auto* cell = BuildProgressCell<CollectionGroupCell>(root);
    const Vector2 bar = engine::RectTransform::Of(cell->loadingBarObject.Get())->sizeDelta;
    const float x = engine::RectTransform::Of(cell->loadingBarObject.Get())->anchoredPosition.x;
    Object* special = ShellLayout::Box("SpecialTheme", &root, {x, -50}, {bar.x, 12});
    ShellLayout::AddImage(special, theme::kSpecialSurface, false);
    engine::Image* width = Fill("Width", special, {0, 0}, {0, 12}, theme::kSpecialAccent);
    engine::RectTransform::Of(width->GetObject())->pivot = {0, 0.5f};
    cell->specialLoadingTrans = engine::RectTransform::Of(width->GetObject());
    cell->specialThemeObject = special;
    special->SetActive(false);
}

void BuildTeamCell(Object& root) { BuildProgressCell<CollectionTeamCell>(root); }

// ---- browser screens ----

void BuildAlbumPanel(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground, false);
    auto* album = root.AddComponent<AlbumView>();
    Object* holder = ShellLayout::Stretched("CollectionView", &root);
    auto* view = holder->AddComponent<CollectionView>();
    engine::Ref<CollectionView> self(view);
    view->searchField = SearchField(holder, {0, kSearchY}, {kSearchW, 100}, [self](const std::string& v) {
        if (self) self->OnSearchEnter(v);
    });
    auto* grid = Grid<GridCollection>(holder, "Grid", {0, kGridY}, {kGridW, kGridH},
                                      CellPrefab("Prefabs/Album/CollectionCell", BuildCollectionCell), 3, kCollectionW,
                                      kCollectionH, kGap);
    grid->adataObject = view;
    view->tableView = grid;
    view->tabView = grid->GetObject();
    grid->GetObject()->SetActive(false);
    view->noCollectionObject = EmptyState(holder, "NoCollections");
    album->collectionView = holder;
    engine::Text* none = Label("NoCollectionsText", &root, {0, 0}, {900, 200}, theme::kHeading, theme::kTextMutedOnDark,
                               "NoCollections", true);
    album->noCollectionsText = none->GetObject();
}

template <class View, class GridT>
void BuildLevelScreen(Object& root, std::shared_ptr<const engine::Prefab> cell) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground, true);
    auto* view = root.AddComponent<View>();
    engine::Ref<View> self(view);
    view->searchField = SearchField(&root, {0, kSearchY}, {kSearchW, 100}, [self](const std::string& v) {
        if (self) self->OnSearchEnter(v);
    });
    auto* grid = Grid<GridT>(&root, "Grid", {0, kGridY}, {kGridW, kGridH}, std::move(cell), 2, kGroupW, kGroupH, kGap);
    grid->adataObject = view;
    view->tableView = grid;
    view->collectinoScroll = grid->GetObject();
    grid->GetObject()->SetActive(false);
    view->noCollectionObject = EmptyState(&root, "NoCollections");
    Object* special = Fill("SpecialTheme", &root, {0, kTop - 260}, {kScreenW, 16}, theme::kSpecialAccent)->GetObject();
    view->speicalTheme = special;
    special->SetActive(false);
}

void BuildGroupScreen(Object& root) {
    BuildLevelScreen<CollectionGroupView, GridCollectionGroup>(root,
                                                              CellPrefab("Prefabs/Album/CollectionGroupCell", BuildGroupCell));
}
void BuildTeamScreen(Object& root) {
    BuildLevelScreen<CollectionTeamView, GridCollectionTeam>(root,
                                                            CellPrefab("Prefabs/Album/CollectionTeamCell", BuildTeamCell));
}

// ---- card panel ----

std::shared_ptr<const engine::Prefab> CardCell() {
    static auto prefab = CellPrefab("Prefabs/Album/CardGridCell", cardgrid::BuildCardCell);
    return prefab;
}

template <class GridT>
GridT* CardGrid(Object* parent, float y, float h) {
    return Grid<GridT>(parent, "Grid", {0, y}, {kCardGridW, h}, CardCell(), kCardsPerLine, kCardW, kCardH, kCardGap);
}

engine::Button* FilterButton(Object* parent, engine::Ref<CardListView> view) {
    engine::Button* b = Action("FilterButton", parent, {kFilterX, kCardSearchY}, {180, 100}, "Filter", theme::kSurfaceRaised,
                               theme::kTextOnDark);
    b->onClick.Add([view] {
        if (view)
            if (CommonFilterAndSort* panel = view->handler.Get()) panel->MoveFilter();
    });
    return b;
}

void BuildCardsViewPanel(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground, true);
    auto* panel = root.AddComponent<CardViewPanel>();
    // The VIP look's tab labels, on the dark tabs.
    panel->regColor = theme::kTextMutedOnDark;
    panel->vipColor = theme::kVipAccent;

    Object* tabs = ShellLayout::Stretched("TabPanel", &root);
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    const char* keys[] = {"ALL", "HAVE", "NEED"};
    const char* names[] = {"AllTab", "HaveTab", "NeedTab"};
    for (size_t i = 0; i < 3; ++i) {
        const float x = (kTabW + kGap) * (static_cast<float>(i) - 1);
        Object* tab = ShellLayout::Box(names[i], tabs, {x, kTop - 310}, {kTabW, 100});
        ShellLayout::AddImage(tab, theme::kSurface);
        auto* toggle = tab->AddComponent<engine::Toggle>();
        toggle->SetGroup(group);
        panel->allTabs[i] = toggle;
        panel->tabText[i] = Label("Text", tab, {0, 0}, {kTabW - 20, 90}, theme::kBody, theme::kTextOnDark, keys[i], true);
    }
    engine::Image* marker = Fill("Selection", tabs, {0, kTop - 366}, {kTabW, 10}, theme::kAccent);
    panel->tabSelectionTrans = engine::RectTransform::Of(marker->GetObject());
    engine::Image* special = Fill("ThemeSelection", tabs, {0, kTop - 366}, {kTabW, 10}, theme::kSpecialAccent);
    panel->themeSelectionTrans = engine::RectTransform::Of(special->GetObject());
    panel->vipThemeHighltSprite = CardLook::Solid("VipThemeHighlight", theme::kVipAccent);
    special->GetObject()->SetActive(false);
    panel->speicalTheme = Fill("SpecialTheme", tabs, {0, kTop - 250}, {kScreenW, 16}, theme::kSpecialAccent)->GetObject();
    panel->speicalTheme->SetActive(false);

    for (size_t i = 0; i < 3; ++i) {
        Object* holder = ShellLayout::Stretched(std::string(names[i]) + "View", tabs);
        panel->tabViews[i] = holder;
        Object* viewObject = ShellLayout::Stretched("View", holder);
        CardListView* list = nullptr;
        if (i == 1) {
            auto* have = viewObject->AddComponent<SmallHaveCardView>();
            engine::Ref<SmallHaveCardView> self(have);
            have->searchInputfield = SearchField(viewObject, {kFilteredSearchX, kCardSearchY}, {kFilteredSearchW, 100},
                                                 [self](const std::string& v) {
                if (self) self->OnSearchWithFilterEnter(v);
            });
            FilterButton(viewObject, engine::Ref<CardListView>(have));
            panel->haveCardsTableViewPanel = have;
            list = have;
        } else {
            auto* small = viewObject->AddComponent<SmallCardView>();
            engine::Ref<SmallCardView> self(small);
            small->searchInputfield = SearchField(viewObject, {0, kCardSearchY}, {kSearchW, 100}, [self](const std::string& v) {
                if (self) self->OnSearchEnter(v);
            });
            (i == 0 ? panel->allCardsTableViewPanel : panel->needCardTableViewPanel) = small;
            list = small;
        }
        auto* grid = CardGrid<GridExample>(viewObject, (kCardSearchY - 70 + kGridBottom - 10) / 2,
                                           kCardSearchY - 70 - (kGridBottom - 10));
        grid->tableType = static_cast<int>(i);
        grid->adataObject = panel;
        grid->listView = list;
        list->tableView = grid;
        list->noDataObject = EmptyState(viewObject, "NoCards");
        holder->SetActive(false);
    }
    tabs->SetActive(false);
    panel->tabPanel = tabs;

    Object* marks = ShellLayout::Stretched("BookmarkPanel", &root);
    Object* holder = ShellLayout::Stretched("AllCardTableView", marks);
    Object* viewObject = ShellLayout::Stretched("Panel", holder);
    auto* list = viewObject->AddComponent<BookmarkView>();
    engine::Ref<BookmarkView> self(list);
    list->searchInputfield = SearchField(viewObject, {kFilteredSearchX, kMarkSearchY}, {kFilteredSearchW, 100},
                                         [self](const std::string& v) {
        if (self) self->OnSearchWithFilterEnter(v);
    });
    FilterButton(viewObject, engine::Ref<CardListView>(list))->GetComponent<engine::RectTransform>()->anchoredPosition = {
        kFilterX, kMarkSearchY};
    auto* grid = CardGrid<CollectionBookMarkTable>(viewObject, (kMarkSearchY - 80 + kGridBottom) / 2,
                                                   kMarkSearchY - 80 - kGridBottom);
    grid->adataObject = panel;
    grid->bookmarkView = list;
    list->tableView = grid;
    list->noDataObject = EmptyState(viewObject, "");
    list->noDataText = list->noDataObject->Find("Text")->GetComponent<engine::Text>();
    holder->SetActive(false);
    marks->SetActive(false);
    panel->bookmarkPanel = marks;
    panel->bookmarkTableViewPanel = list;
}

// ---- filter panel ----

// Keeps o at its place measured from its parent's left (edge 0) or right (edge 1) side, whatever the parent's width.
void PinToSide(Object* o, float edge, float x) {
    auto* rect = engine::RectTransform::Of(o);
    rect->anchorMin.x = rect->anchorMax.x = edge;
    rect->anchoredPosition.x = x;
}

void BuildFilterRow(Object& root, bool multi) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kSectionW, 80};
    ShellLayout::AddImage(&root, theme::kSurfaceRaised);
    auto* row = root.AddComponent<CommonFilterItem>();
    engine::Ref<CommonFilterItem> self(row);
    root.AddComponent<engine::Button>()->onClick.Add([self] {
        if (self) self->TapAction();
    });
    row->isMultiSelectEnabled = multi;
    row->selectColor = theme::kAccent;
    row->unselectColor = theme::kTextOnDark;
    row->itemText = Label("Text", &root, {0, 0}, {kSectionW - 140, 70}, theme::kCaption, theme::kTextOnDark);
    row->itemText->alignment = engine::TextAnchor::MiddleLeft;
    PinToSide(row->itemText->GetObject(), 0, 20 + (kSectionW - 140) / 2);
    row->selectObject = Fill("Selected", &root, {0, 0}, {40, 40}, theme::kAccent)->GetObject();
    PinToSide(row->selectObject.Get(), 1, -40);
    row->selectObject->SetActive(false);
}

void BuildSortRow(Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kSectionW, 80};
    ShellLayout::AddImage(&root, theme::kSurfaceRaised);
    auto* row = root.AddComponent<CommonFilterSortItem>();
    engine::Ref<CommonFilterSortItem> self(row);
    root.AddComponent<engine::Button>()->onClick.Add([self] {
        if (self) self->TapAction();
    });
    row->itemText = Label("Text", &root, {0, 0}, {kSectionW - 200, 70}, theme::kCaption, theme::kTextOnDark);
    row->itemText->alignment = engine::TextAnchor::MiddleLeft;
    PinToSide(row->itemText->GetObject(), 0, 20 + (kSectionW - 200) / 2);
    row->selectObject = Fill("Selected", &root, {0, 0}, {40, 40}, theme::kAccent)->GetObject();
    PinToSide(row->selectObject.Get(), 1, -100);
    row->upSelectObject = Label("Up", &root, {0, 0}, {50, 60}, theme::kBody, theme::kAccent)->GetObject();
    PinToSide(row->upSelectObject.Get(), 1, -40);
    row->upSelectObject->GetComponent<engine::Text>()->text = "^";
    row->downSelectObject = Label("Down", &root, {0, 0}, {50, 60}, theme::kBody, theme::kAccent)->GetObject();
    PinToSide(row->downSelectObject.Get(), 1, -40);
    row->downSelectObject->GetComponent<engine::Text>()->text = "v";
    for (Object* o : {row->selectObject.Get(), row->upSelectObject.Get(), row->downSelectObject.Get()}) o->SetActive(false);
}

// A scrolled column of rows under a section's panel.
Object* RowList(Object* parent, const std::string& name, Vector2 at, Vector2 size) {
    Object* content = cardgrid::ScrollBox(parent, name, at, size)->GetObject()->Find("Content");
    auto* rows = content->AddComponent<engine::VerticalLayoutGroup>();
    rows->spacing = 8;
    rows->childControlHeight = false;
    rows->childForceExpandHeight = false;
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    return content;
}

void BuildFilterPanel(Object& root, bool special) {
    auto* rect = engine::RectTransform::Ensure(&root);
    rect->sizeDelta = {kPanelW, kPanelH};
    auto* panel = root.AddComponent<CommonFilterAndSort>();
    engine::Ref<CommonFilterAndSort> self(panel);
    // Behind the panel: stops touches reaching the list while it is up.
    engine::Image* blocker = Fill("TouchBlocker", &root, {0, 1000}, {2 * kScreenW, 2 * kScreenH}, theme::kScrim, true);
    panel->touchBlocker = blocker->GetObject();
    blocker->GetObject()->SetActive(false);
    const engine::Color surface = special ? theme::kSpecialSurface : theme::kSurface;
    Fill("Background", &root, {0, 0}, {kPanelW, kPanelH}, surface, true);
    panel->selectionColor = special ? theme::kSpecialAccent : theme::kTextOnPrimary;
    panel->normalColor = special ? theme::kTextOnSpecial : theme::kTextOnDark;
    panel->selectedSprite = CardLook::Solid("FilterSelectorOn", special ? theme::kSpecialSurface : theme::kPrimary);
    panel->normalSprite = CardLook::Solid("FilterSelectorOff", theme::kSurfaceRaised);

    Object* filterPart = ShellLayout::Stretched("FilterPart", &root);
    panel->filterPart = filterPart;
    const char* selectorKeys[] = {"FilterTeam", "FilterCollection", "FilterSubCollection",
                                  "FilterPosition", "FilterSort", "FilterLock"};
    const char* sectionNames[] = {"Team", "Collection", "SubCollection", "Position", "Sort", "Lock"};
    for (int i = 0; i < CommonFilterAndSort::kSections; ++i) {
        const float y = 420.0f - 130.0f * static_cast<float>(i);
        Object* entry = ShellLayout::Box(std::string(sectionNames[i]) + "Entry", filterPart, {kEntryX, y}, {300, 110});
        // The selector's look is its sprite, drawn untinted.
        engine::Image* image = ShellLayout::AddImage(entry, engine::Color::White());
        image->sprite = i == 0 ? panel->selectedSprite : panel->normalSprite;
        auto* button = entry->AddComponent<engine::Button>();
        button->targetGraphic = image;
        button->onClick.Add([self, i] {
            if (self) self->SelectFilter(i);
        });
        panel->selectorImages[static_cast<size_t>(i)] = image;
        panel->selectorTexts[static_cast<size_t>(i)] = Label("Text", entry, {0, 0}, {280, 100}, theme::kCaption,
                                                             i == 0 ? panel->selectionColor : panel->normalColor,
                                                             selectorKeys[i], true);
        panel->entries[static_cast<size_t>(i)] = entry;
        if (i == 2) panel->subCollectionButton = button;
        Object* section = ShellLayout::Box(std::string(sectionNames[i]) + "Panel", filterPart, {kSectionX, 60},
                                           {kSectionW, 820});
        panel->selectionPanels[static_cast<size_t>(i)] = section;
        section->SetActive(i == 0);
    }
    panel->lockPanel = panel->entries[5];
    auto rows = [&](int section, int type, const std::string& name, Vector2 at, Vector2 size, bool multi) {
        Object* content = RowList(panel->selectionPanels[static_cast<size_t>(section)].Get(), name, at, size);
        panel->lists[static_cast<size_t>(type)] = content;
        panel->rowTemplates[static_cast<size_t>(type)] =
            CellPrefab("Prefabs/Filters/" + name + "Row", [multi](Object& r) { BuildFilterRow(r, multi); });
    };
    // Teams, sub-collections, positions and locks take several choices; an album
    // and a collection are one each, as the body holds one collection.
    rows(0, CommonFilterAndSort::Team, "TeamList", {0, -50}, {kSectionW, 700}, true);
    rows(1, CommonFilterAndSort::AlbumRow, "AlbumList", {0, 250}, {kSectionW, 300}, false);
    rows(1, CommonFilterAndSort::CollectionRow, "CollectionList", {0, -170}, {kSectionW, 480}, false);
    rows(2, CommonFilterAndSort::SubCollection, "SubCollectionList", {0, -50}, {kSectionW, 700}, true);
    rows(3, CommonFilterAndSort::Position, "PositionList", {0, -50}, {kSectionW, 700}, true);
    rows(5, CommonFilterAndSort::Lock, "LockList", {0, -50}, {kSectionW, 700}, true);
    const int selectAllSections[] = {0, 2, 3, 5};
    const int selectAllTypes[] = {CommonFilterAndSort::Team, CommonFilterAndSort::SubCollection,
                                  CommonFilterAndSort::Position, CommonFilterAndSort::Lock};
    for (size_t k = 0; k < 4; ++k) {
        Object* section = panel->selectionPanels[static_cast<size_t>(selectAllSections[k])].Get();
        const int type = selectAllTypes[k];
        engine::Button* all = Action("SelectAll", section, {0, 360}, {kSectionW, 90}, "SelectAll", theme::kSurfaceRaised,
                                     theme::kTextOnDark);
        all->onClick.Add([self, type] {
            if (self) self->SelectAll(type);
        });
        engine::Image* mark = Fill("Marker", all->GetObject(), {kSectionW / 2 - 40, 0}, {40, 40}, theme::kAccent);
        panel->selectAllMarkers[k] = mark->GetObject();
        mark->GetObject()->SetActive(false);
    }
    Object* sortPart = panel->selectionPanels[4].Get();
    panel->sortPart = sortPart;
    Object* sortRows = RowList(sortPart, "SortList", {0, 0}, {kSectionW, 800});
    panel->lists[CommonFilterAndSort::kSortList] = sortRows;
    panel->rowTemplates[CommonFilterAndSort::kSortList] = CellPrefab("Prefabs/Filters/SortRow", BuildSortRow);

    engine::Button* apply = Action("ApplyButton", &root, {250, -470}, {400, 110}, "Apply");
    apply->onClick.Add([self] {
        if (self) self->ApplyFilter();
    });
    apply->interactable = false;
    panel->applyButton = apply;
    panel->applyButtonObject = apply->GetObject();
    engine::Button* reset = Action("ResetButton", &root, {-250, -470}, {400, 110}, "Reset", theme::kSurfaceRaised,
                                   theme::kTextOnDark);
    reset->onClick.Add([self] {
        if (self) self->ResetFilter();
    });
    panel->resetButtonObject = reset->GetObject();
    engine::Button* ok = Action("OkButton", &root, {0, -470}, {400, 110}, "Ok");
    ok->onClick.Add([self] {
        if (self) self->SortOkButton();
    });
    panel->okButtonObject = ok->GetObject();
    ok->GetObject()->SetActive(false);
}

// ---- status views ----

void BuildStatusRow(Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kRowW, 180};
    ShellLayout::AddImage(&root, theme::kSurface);
    auto* row = root.AddComponent<CollectionDetails>();
    engine::Ref<CollectionDetails> self(row);
    const float image = -kRowW / 2 + 100, button = kRowW / 2 - 115;
    // The text column sits between the album's picture and the details button.
    const float left = image + 95, right = button - 125, x = (left + right) / 2, w = right - left;
    row->collectionAlbumImage = Fill("AlbumImage", &root, {image, 0}, {150, 150}, engine::Color::White());
    row->collectionAlbumImage->sprite = CardLook::Solid("PendingAlbumImage", theme::kSurfaceRaised);
    row->collectionCellName = Label("Name", &root, {x, 45}, {w, 60}, theme::kCaption, theme::kTextOnDark);
    engine::Image* track = Fill("Track", &root, {x, -20}, {w, 26}, theme::kSurfaceRaised);
    engine::Image* fill = Fill("Fill", track->GetObject(), {0, 0}, {w, 26}, theme::kPrimary);
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    row->_fillAmount = fill;
    row->collectionPercentage = Label("Percent", &root, {x, -65}, {w, 50}, theme::kCaption, theme::kAccent);
    engine::Button* details = Action("DetailsButton", &root, {button, 0}, {210, 100}, "Details");
    details->onClick.Add([self] {
        if (self) self->OnClickSeeDetailsButton();
    });
    row->shineObject = Fill("Shine", &root, {image, 0}, {150, 150}, theme::Rgb(255, 255, 255, 0.08f))->GetObject();
    row->shineObject->SetActive(false);
}

void BuildStatusGroupCell(Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kRowW, 170};
    ShellLayout::AddImage(&root, theme::kSurface);
    auto* row = root.AddComponent<SubCollectionDetails>();
    const float image = -kRowW / 2 + 100;
    const float left = image + 90, right = kRowW / 2 - 40, x = (left + right) / 2, w = right - left;
    Object* mask = ShellLayout::Box("PackImageMask", &root, {image, 0}, {140, 140});
    mask->AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(mask, theme::kSurfaceRaised, false);
    Object* picture = ShellLayout::Stretched("CollectionPackImage", mask);
    auto* raw = picture->AddComponent<engine::RawImage>();
    raw->raycastTarget = false;
    raw->texture = PendingPicture();
    RemotePicture(picture);
    Object* frame = ShellLayout::Stretched("Frame", &root);
    row->collectionCellName = Label("Name", frame, {x, 40}, {w, 60}, theme::kCaption, theme::kTextOnDark);
    engine::Image* track = Fill("Track", frame, {x, -20}, {w, 26}, theme::kSurfaceRaised);
    engine::Image* fill = Fill("Fill", track->GetObject(), {0, 0}, {w, 26}, theme::kPrimary);
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    row->_fillAmount = fill;
    row->collectionPercentage = Label("Percent", frame, {x, -60}, {w, 46}, theme::kSmall, theme::kAccent);
    row->shineObject = Fill("Shine", &root, {image, 0}, {140, 140}, theme::Rgb(255, 255, 255, 0.08f))->GetObject();
}

void BuildStatusScreen(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground, true);
    auto* view = root.AddComponent<SubCollectionGroupView>();
    engine::Ref<SubCollectionGroupView> self(view);
    view->searchField = SearchField(&root, {0, kSearchY}, {kSearchW, 100}, [self](const std::string& v) {
        if (self) self->OnSearchEnter(v);
    });
    auto* grid = Grid<GridSubCollection_Mystatus>(&root, "Grid", {0, kGridY}, {kGridW, kGridH},
                                                  CellPrefab("Prefabs/Views/SubCollectionStatusCell", BuildStatusGroupCell),
                                                  1, kRowW, 170, 16);
    grid->adataObject = view;
    view->tableView = grid;
    view->scrollView = grid->GetObject();
    grid->GetObject()->SetActive(false);
    view->noCollectionObject = EmptyState(&root, "NoCollections");
}
}  // namespace

void RegisterAlbumPrefabs(engine::Resources& resources) {
    resources.RegisterPrefab(AlbumView::kPrefab, BuildAlbumPanel);
    resources.RegisterPrefab("Prefabs/Album/CollectionCell", BuildCollectionCell);
    resources.RegisterPrefab(CollectionGroupView::kPrefab, BuildGroupScreen);
    resources.RegisterPrefab(CollectionTeamView::kPrefab, BuildTeamScreen);
    resources.RegisterPrefab(CardViewPanel::kPrefab, BuildCardsViewPanel);
    resources.RegisterPrefab("Prefabs/Album/CardGridCell", cardgrid::BuildCardCell);
    resources.RegisterPrefab(CommonFilterAndSort::kPrefab, [](Object& root) { BuildFilterPanel(root, false); });
    resources.RegisterPrefab(CommonFilterAndSort::kSpecialPrefab, [](Object& root) { BuildFilterPanel(root, true); });
    resources.RegisterPrefab(CollectionDetails::kRowPrefab, BuildStatusRow);
    resources.RegisterPrefab(SubCollectionGroupView::kPrefab, BuildStatusScreen);
}

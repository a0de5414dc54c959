/*
 * Builds the object trees for the store's item cells and for the panels that list a brand's items,
 * and registers them as prefabs. Each cell builder adds the cell component to the root, creates
 * its parts under a "Views" child and stores them in the component's fields. The panels pair a
 * list component with a grid, and every panel of one kind draws its cells from a single shared
 * prefab. Object names matter here, because the grids' view holders reach the pictures by path.
 */
#include "store/StoreItemPrefabs.h"

#include "engine/ui/RectTransform.h"
#include "store/FlipAnimationHelper.h"
#include "store/StoreBoxItem.h"
#include "store/StoreCoinsItem.h"
#include "store/StoreItemLists.h"
#include "store/StoreLayout.h"
#include "store/StoreVIPItem.h"
#include "store/StoreView.h"
#include "ui/RemoteImageBehaviour.h"

namespace {
using namespace StoreLayout;
constexpr float kCoinsWidth = 680, kCoinsHeight = 600;

// Adds a hidden strip 20 units high and stores it in the cell's field. Callers pass minus half the
// cell height plus 10 as y, which lines the strip up with the cell's lower edge: for a height of
// 900, y is -440 and the strip runs from -450 to -430.
void Highlight(engine::Object& root, engine::Ref<engine::Object>& field, float width, float y) {
    engine::Object* glow = ShellLayout::Box("Highlight", &root, {0, y}, {width, 20});
    ShellLayout::AddImage(glow, theme::kAccent, false);
    field = glow;
    glow->SetActive(false);
}

void BuildBoxItem(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kItemWidth, kItemHeight};
    ShellLayout::AddImage(&root, theme::kLight);
    auto* cell = root.AddComponent<StoreBoxItem>();
    engine::Object* views = ShellLayout::Stretched("Views", &root);
    engine::Object* shine = nullptr;
    // The returned loader is not kept, because the grid's view holder looks this object up as
    // "Views/Icon_Placeholder". Renaming it here would break that lookup.
    Picture("Icon_Placeholder", views, {0, 180}, {420, 420}, &shine);
    cell->shineObject = shine;
    cell->boxName = Label("Name", views, {0, 410}, {640, 70}, theme::kHeading, theme::kTextOnLight);
    cell->cardCountText = Label("PackCount", views, {-230, 260}, {160, 90}, theme::kDisplay, theme::kTextOnLight);
    cell->descriptionText = Label("Description", views, {0, -70}, {640, 60}, theme::kCaption, theme::kTextMutedOnLight);
    // Fills the cell's remaining fields, such as the offer, quantity, price and sold-out parts.
    // The sold-out cover goes directly under root, as a later sibling of "Views", so it spans the
    // whole cell.
    cell->buyButton = BuildBuyParts(cell, root, views);
    Highlight(root, cell->highlight, kItemWidth, -kItemHeight / 2 + 10);
}

void BuildVIPItem(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kItemWidth, kItemHeight};
    ShellLayout::AddImage(&root, theme::kVipSurface);
    auto* cell = root.AddComponent<StoreVIPItem>();
    engine::Object* views = ShellLayout::Stretched("Views", &root);
    Picture("Icon", views, {0, 180}, {420, 420}, nullptr);
    // Find runs while "Views" holds a single "Icon". The second one is created below, inside
    // FlipPanel, so the two keep distinct paths: "Views/Icon" and "Views/Icon/FlipPanel/Icon".
    engine::Object* flipPanel = ShellLayout::Stretched("FlipPanel", views->Find("Icon"));
    cell->flipObject = flipPanel;
    engine::Object* shine = nullptr;
    Picture("Icon", flipPanel, {0, 0}, {300, 300}, &shine);
    cell->shineObject = shine;
    cell->packName = Label("Name", views, {0, 410}, {640, 70}, theme::kHeading, theme::kTextOnVip);
    cell->cardCountText = Label("Count", views, {-230, 260}, {160, 90}, theme::kDisplay, theme::kTextOnVip);
    cell->cardText = Label("Unit", views, {-230, 190}, {180, 50}, theme::kSmall, theme::kTextOnVip);
    cell->perpackText = Label("PerUnit", views, {-230, 140}, {180, 50}, theme::kSmall, theme::kTextOnVip);
    cell->descriptionText = Label("Description", views, {0, -70}, {640, 60}, theme::kCaption, theme::kTextOnVip);
    // Centred on the same point as the icon but wider, 620 against 420. It is switched off once
    // its text exists, so a new cell starts with its front showing.
    engine::Object* back = ShellLayout::Box("Back", views, {0, 180}, {620, 420});
    ShellLayout::AddImage(back, theme::kLight);
    cell->flipBackObject = back;
    cell->longDescriptionText = Label("LongDescription", back, {0, 0}, {600, 400}, theme::kBody, theme::kTextOnLight);
    back->SetActive(false);
    cell->buyButton = BuildBuyParts(cell, root, views);
    // Must follow BuildBuyParts, which creates this text in the colour meant for light cells.
    cell->quatityText->color = theme::kTextOnVip;
    engine::Text* infoLabel = nullptr;
    engine::Button* info = ShellLayout::MakeButton("FlipButton", views, {280, 180}, {100, 100}, &infoLabel);
    infoLabel->text = "i";
    cell->infoObject = info->GetObject();
    // The click handler holds a Ref and tests it, so a click that arrives after the cell is gone
    // does nothing.
    engine::Ref<StoreVIPItem> self(cell);
    info->onClick.Add([self] {
        if (self) self->FlipButtonAction();
    });
    FlipAnimationHelper::AddTo(views, cell->flipAnimator)->vipItem = cell;
    Highlight(root, cell->highlight, kItemWidth, -kItemHeight / 2 + 10);
}

void BuildCoinsItem(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kCoinsWidth, kCoinsHeight};
    ShellLayout::AddImage(&root, theme::kSurface);
    auto* cell = root.AddComponent<StoreCoinsItem>();
    engine::Object* views = ShellLayout::Stretched("Views", &root);
    engine::Object* shine = nullptr;
    cell->iconImage = Picture("Icon", views, {0, 110}, {300, 260}, &shine);
    ShellLayout::AddImage(shine, theme::kAccent, false);
    cell->shineObject = shine;
    cell->coinsValue = Label("Coins", views, {0, 110}, {280, 120}, theme::kDisplay, theme::kTextOnAccent);
    cell->packName = Label("Name", views, {0, -90}, {620, 80}, theme::kHeading, theme::kTextOnDark);
    engine::Text* buyLabel = nullptr;
    engine::Button* buy = ShellLayout::MakeButton("Buy", views, {0, -210}, {420, 110}, &buyLabel);
    // The button's own label is emptied because the separate Price label, which the cell keeps a
    // reference to, carries the text.
    buyLabel->text = "";
    cell->priceText = Label("Price", buy->GetObject(), {0, 0}, {400, 90}, theme::kHeading, theme::kTextOnPrimary);

    engine::Object* offer = ShellLayout::Box("Offer", views, {210, 250}, {220, 70});
    ShellLayout::AddImage(offer, theme::kDanger, false);
    cell->offerPanel = offer;
    cell->offerTag = Label("Text", offer, {0, 0}, {210, 60}, theme::kSmall, theme::kTextOnDanger);
    engine::Object* oneTime = ShellLayout::Box("OneTime", views, {-210, 250}, {200, 60});
    ShellLayout::AddImage(oneTime, theme::kAccent, false);
    cell->oneTimeofferPanel = oneTime;
    ShellLayout::Localize(Label("Text", oneTime, {0, 0}, {190, 50}, theme::kSmall, theme::kTextOnAccent), "OneTimeOffer");
    engine::Object* vip = ShellLayout::Box("VipBonus", views, {0, -280}, {660, 40});
    ShellLayout::AddImage(vip, theme::kVipSurface, false);
    cell->vipBinusImage = vip;
    cell->vipText = Label("Text", vip, {0, 0}, {640, 36}, theme::kSmall, theme::kTextOnVip);
    // Only the VIP bonus is hidden at build time; the offer and one-time panels are left active.
    vip->SetActive(false);
    Highlight(root, cell->highlight, kCoinsWidth, -kCoinsHeight / 2 + 10);
    engine::Ref<StoreCoinsItem> self(cell);
    buy->onClick.Add([self] {
        if (self) self->BuyButtonAction();
    });
}

// The local static creates the prefab on the first call and returns the same one afterwards. It is
// a separate object from the entry made in RegisterStoreItemPrefabs, though both use the same path
// and builder, so a change to BuildBoxItem reaches both.
std::shared_ptr<const engine::Prefab> BoxCell() {
    static auto p = MakePrefab(StoreBoxItem::kPrefab, "StoreBoxItem", BuildBoxItem);
    return p;
}
std::shared_ptr<const engine::Prefab> VIPCell() {
    static auto p = MakePrefab(StoreVIPItem::kPrefab, "StoreVIPItem", BuildVIPItem);
    return p;
}

// A brand's items: the title bar, the two-column grid and the no-data text.
template <class List, class Grid>
void BuildItemPanel(engine::Object& root, std::shared_ptr<const engine::Prefab> cellPrefab) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground);
    auto* view = root.AddComponent<List>();
    TitleBar(root);
    // With the layout constants the area is centred at y -155 and is 2170 high, reaching from 930
    // down to -1240. Its width follows from the cells: two of 700 and a gap of 40 make 1440.
    auto* grid = TwoColumnGrid<Grid>(&root, kItemListAt, kItemListHeight,
                                     std::move(cellPrefab), {kItemWidth, kItemHeight}, kItemSpacing);
    // List and grid refer to each other, so the two template arguments must match: the grid's
    // holder has to accept this List type.
    grid->holder = view;
    view->grid = grid;
    view->wipText = Label("WipText", &root, {0, 300}, {1200, 240}, theme::kTitle, theme::kTextMutedOnDark);
    view->wipText->GetObject()->SetActive(false);
}
}  // namespace

std::shared_ptr<const engine::Prefab> StoreCoinsCellPrefab() {
    static auto p = MakePrefab(StoreCoinsItem::kPrefab, "StoreCoinsItem", BuildCoinsItem);
    return p;
}

void RegisterStoreItemPrefabs(engine::Resources& resources) {
    resources.RegisterPrefab(StoreBoxItem::kPrefab, BuildBoxItem);
    resources.RegisterPrefab(StoreCoinsItem::kPrefab, BuildCoinsItem);
    resources.RegisterPrefab(StoreVIPItem::kPrefab, BuildVIPItem);
    // BoxCell is called inside the builder, so the shared cell prefab is first made when a panel
    // is built, not at registration.
    resources.RegisterPrefab(BrandItem::kBoxesPanel, [](engine::Object& root) {
        BuildItemPanel<StoreBoxScrollView, GridStoreBox>(root, BoxCell());
    });
    resources.RegisterPrefab(BrandItem::kVipPanel, [](engine::Object& root) {
        BuildItemPanel<StoreVIPScrollView, GridStoreVip>(root, VIPCell());
    });
}

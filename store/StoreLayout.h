#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/screens/ShellLayout.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/Artwork.h"
#include "ui/Theme.h"

class RemoteImageBehaviour;

// The store screens' shared layout pieces.
namespace StoreLayout {
constexpr float kListTop = 760;  // below the top bar, the balance and the tabs
constexpr float kListHeight = 2000;
constexpr float kItemWidth = 700, kItemHeight = 900, kItemSpacing = 40;
// A brand's item list: its top just under the title bar's back button, so the
// first row's cards are not drawn beneath "<".
constexpr float kItemListTop = 930, kItemListBottom = -1240;
constexpr engine::Vector2 kItemListAt{0, (kItemListTop + kItemListBottom) / 2};
constexpr float kItemListHeight = kItemListTop - kItemListBottom;

std::shared_ptr<const engine::Prefab> MakePrefab(const char* path, const char* name,
                                                 std::function<void(engine::Object&)> build);
engine::Text* Label(const std::string& name, engine::Object* parent, engine::Vector2 at, engine::Vector2 size, int font,
                    engine::Color color);
// A remote picture; with shine, a placeholder ("Shine") over it that its cell hides once the picture arrived.
RemoteImageBehaviour* Picture(const std::string& name, engine::Object* parent, engine::Vector2 at, engine::Vector2 size,
                              engine::Object** shine);
// A vertical scroll list of the given size whose content the grid fills.
engine::ScrollRect* ScrollArea(engine::Object* parent, engine::Vector2 at, engine::Vector2 size);
// A sub-screen's title bar with its back button.
engine::Text* TitleBar(engine::Object& root);

// A two-column grid in its own scroll area. The grid lays its cells from the
// left edge, so the area is exactly two cells and their gap wide and centred
// on `at`: the lines sit in the middle of the screen.
template <class Grid>
Grid* TwoColumnGrid(engine::Object* parent, engine::Vector2 at, float height,
                    std::shared_ptr<const engine::Prefab> cellPrefab, engine::Vector2 cell, float spacing) {
    engine::ScrollRect* scroll = ScrollArea(parent, at, {2 * cell.x + spacing, height});
    auto* grid = scroll->GetObject()->template AddComponent<Grid>();
    grid->scrollRect = scroll;
    grid->cellPrefab = std::move(cellPrefab);
    grid->cellsPerLine = 2;
    grid->cellWidth = cell.x;
    grid->cellHeight = cell.y;
    grid->spacing = spacing;
    return grid;
}

// The lower half every item cell with a quantity picker shares: badges, the
// picker, the inline message, the buy button with its coin and money prices,
// the VIP badge and the sold-out cover. Returns the buy button.
template <class Cell>
engine::Button* BuildBuyParts(Cell* cell, engine::Object& root, engine::Object* views) {
    // Below the name, above the info button: "20% OFF" is not printed over the pack's name.
    engine::Object* offer = ShellLayout::Box("Offer", views, {230, 330}, {200, 70});
    ShellLayout::AddImage(offer, theme::kDanger, false);
    cell->offerPanel = offer;
    cell->offerTag = Label("Text", offer, {0, 0}, {190, 60}, theme::kSmall, theme::kTextOnDanger);
    engine::Object* oneTime = ShellLayout::Box("OneTime", views, {230, 262}, {200, 60});
    ShellLayout::AddImage(oneTime, theme::kAccent, false);
    cell->oneTimeofferPanel = oneTime;
    ShellLayout::Localize(Label("Text", oneTime, {0, 0}, {190, 50}, theme::kSmall, theme::kTextOnAccent), "OneTimeOffer");

    engine::Text* minusLabel = nullptr;
    engine::Text* plusLabel = nullptr;
    cell->minus = ShellLayout::MakeButton("Minus", views, {-200, -170}, {110, 100}, &minusLabel);
    minusLabel->text = "-";
    cell->plus = ShellLayout::MakeButton("Plus", views, {200, -170}, {110, 100}, &plusLabel);
    plusLabel->text = "+";
    cell->quatityText = Label("Quantity", views, {0, -170}, {200, 90}, theme::kTitle, theme::kTextOnLight);

    engine::Object* message = ShellLayout::Box("Popup", views, {0, -250}, {660, 60});
    ShellLayout::AddImage(message, theme::kDanger, false);
    cell->popup = message;
    cell->popupText = Label("Text", message, {0, 0}, {640, 54}, theme::kSmall, theme::kTextOnDanger);
    message->SetActive(false);

    engine::Text* buyLabel = nullptr;
    engine::Button* buy = ShellLayout::MakeButton("BuyButton", views, {0, -360}, {500, 130}, &buyLabel);
    buyLabel->text = "";
    engine::Object* coinPanel = ShellLayout::Stretched("CoinPanel", buy->GetObject());
    cell->coinPanel = coinPanel;
    engine::Object* coinIcon = ShellLayout::Box("CoinIcon", coinPanel, {-170, 0}, {80, 80});
    ShellLayout::AddImage(coinIcon, theme::kPicture, false)->sprite = artwork::Sprite("Images/Common/coins", {80, 80});
    cell->coinIcon = coinIcon;
    cell->coinPurchaseValueText = Label("CoinPrice", coinPanel, {40, 0}, {320, 100}, theme::kTitle, theme::kTextOnPrimary);
    cell->pricePurchaseValueText =
        Label("MoneyPrice", buy->GetObject(), {0, 0}, {460, 100}, theme::kTitle, theme::kTextOnPrimary);
    engine::Object* vip = ShellLayout::Box("VipBonus", views, {0, -440}, {680, 50});
    ShellLayout::AddImage(vip, theme::kVipSurface, false);
    cell->vipBonusImage = vip;
    cell->vipText = Label("Text", vip, {0, 0}, {660, 46}, theme::kSmall, theme::kTextOnVip);
    vip->SetActive(false);

    engine::Object* sold = ShellLayout::Stretched("SoldOut", &root);
    ShellLayout::AddImage(sold, theme::kScrim);
    cell->soldOutPanel = sold;
    ShellLayout::Localize(Label("Text", sold, {0, 0}, {600, 120}, theme::kDisplay, theme::kTextOnDark), "SoldOut");
    sold->SetActive(false);

    engine::Ref<Cell> self(cell);
    buy->onClick.Add([self] {
        if (self) self->BuyButtonAction();
    });
    cell->plus->onClick.Add([self] {
        if (self) self->OnPlusAction();
    });
    cell->minus->onClick.Add([self] {
        if (self) self->OnMinusAction();
    });
    return buy;
}
}  // namespace StoreLayout

#include "trade/TradePrefabs.h"

#include "app/screens/ShellLayout.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "trade/TradeDetailsViewController.h"
#include "ui/TableViewCell.h"
#include "ui/Theme.h"

namespace {
constexpr engine::Color kInk = theme::kTextOnLight;

// A full-screen panel with the header "TradeCell" (its "OwnerName" and
// "OfferedCards" texts); a tap on the header is a tap on the trade.
void BuildTradeDetailsPanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kLightShade);
    auto* view = root.AddComponent<TradeDetailsViewController>();

    engine::Object* cell = ShellLayout::Box("TradeCell", &root, {0, -220}, {1000, 300});
    auto* cellRect = engine::RectTransform::Of(cell);
    cellRect->anchorMin = cellRect->anchorMax = {0.5f, 1};
    engine::Image* background = ShellLayout::AddImage(cell, theme::kLight);
    auto* button = cell->AddComponent<engine::Button>();
    button->targetGraphic = background;
    view->tradeCell = cell->AddComponent<TableViewCell>();
    view->ownerNameText = ShellLayout::AddText(ShellLayout::Box("OwnerName", cell, {0, 60}, {900, 90}), theme::kHeading, kInk);
    view->offeredCardsText = ShellLayout::AddText(ShellLayout::Box("OfferedCards", cell, {0, -60}, {900, 90}), theme::kBody, kInk);
    engine::Ref<TradeDetailsViewController> self(view);
    button->onClick.Add([self] {
        if (self) self->OnTradeCellTapped();
    });
}
}  // namespace

void RegisterTradePrefabs(engine::Resources& resources) {
    resources.RegisterPrefab(TradeDetailsViewController::kPrefab, BuildTradeDetailsPanel);
}

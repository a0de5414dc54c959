#include "trade/TradePrefabs.h"

#include <memory>
#include <string>
#include <vector>

#include "app/screens/ShellLayout.h"
#include "cards/CommonFilterAndSort.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "trade/CardCell.h"
#include "trade/TradeCell.h"
#include "trade/TradeCellPrefab.h"
#include "trade/TradeComposePrefabs.h"
#include "trade/TradeCreateViewController.h"
#include "trade/TradeDetailsOpener.h"
#include "trade/TradeDetailsPrefab.h"
#include "trade/TradeDetailsViewController.h"
#include "trade/TradeViewController.h"
#include "trade/TradesList.h"
#include "engine/ui/ScrollRect.h"
#include "ui/LoadMoreTableView.h"
#include "ui/ScrollList.h"
#include "ui/TableViewCell.h"
#include "ui/Theme.h"

namespace {
constexpr float kWidth = ShellLayout::kScreenWidth;
constexpr float kTabHeight = 120;
// The scene's top bar covers this much of the screen's top.
constexpr float kTopBar = 250;
constexpr int kCellPitch = 300;
// The tab contents start this far under the tab row.
constexpr float kTabGap = 10;
// A list tab's sub-tabs and search field, above its list.
constexpr float kListTop = 240;
// Under the list: the trades' end note and the filter panel's bar.
constexpr float kListFoot = 210;
// The list's own height, down to its foot: the recycling list reads its size, not its anchors.
constexpr float kListHeight = ShellLayout::kScreenHeight - kTopBar - kTabHeight - kTabGap - kListTop - kListFoot;

engine::Text* Localized(engine::Text* text, const std::string& key, bool upper = true) {
    return ShellLayout::Localize(text, key, upper);
}

// Leaves the top `inset` of a stretched child to what lies above it.
void InsetTop(engine::Object* o, float inset, float bottom = 0) {
    auto* rect = engine::RectTransform::Of(o);
    rect->sizeDelta = {0, -inset - bottom};
    rect->anchoredPosition = {0, (bottom - inset) / 2};
}

using tradeprefabs::TopBox;

// A row of toggles in one group, each with its label; the graphic shows the chosen one.
std::vector<engine::Toggle*> ToggleRow(engine::Object* parent, float y, float height,
                                       const std::vector<std::string>& keys, int fontSize) {
    engine::Object* row = TopBox("Tabs", parent, 0, y, {kWidth, height});
    auto* group = row->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    const float width = kWidth / static_cast<float>(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const float x = -kWidth / 2 + width * (static_cast<float>(i) + 0.5f);
        engine::Object* tab = ShellLayout::Box(keys[i], row, {x, 0}, {width, height});
        engine::Image* background = ShellLayout::AddImage(tab, theme::kSurface);
        engine::Image* on = ShellLayout::AddImage(ShellLayout::Box("On", tab, {0, 0}, {width, height}),
                                                  theme::kSurfaceRaised, false);
        auto* toggle = tab->AddComponent<engine::Toggle>();
        toggle->targetGraphic = background;
        toggle->graphic = engine::Ref<engine::Graphic>(on);
        toggle->SetGroup(group);
        engine::Text* label = ShellLayout::AddText(ShellLayout::Box("Text", tab, {0, 0}, {width - 16, height}), fontSize,
                                                   theme::kTextOnDark);
        label->resizeTextForBestFit = true;
        label->fontStyle = engine::FontStyle::Bold;
        Localized(label, keys[i]);
        toggles.push_back(toggle);
    }
    return toggles;
}

// One list tab: its sub-tabs, the search field and the list that slides
// under them ("Slide/TradesList/Table").
void BuildListTab(engine::Object* content, ETradeCellType kind, const std::vector<std::string>& subTabKeys) {
    std::vector<engine::Toggle*> subTabs = ToggleRow(content, 0, 100, subTabKeys, theme::kCaption);
    engine::Object* indicator = TopBox("SubTabIndicator", content, -kWidth / 3, 96, {kWidth / 3, 6});
    ShellLayout::AddImage(indicator, theme::kAccent, false);
    indicator->GetComponent<engine::Image>()->raycastTarget = false;

    // The lists with a filter panel keep room beside the search field for the button that pulls it up.
    const bool filtered = kind != ETradeCellType::Alerts;
    constexpr float kFilterButtonW = 240, kGap = 20;
    const float searchW = kWidth - 80 - (filtered ? kFilterButtonW + kGap : 0);
    engine::Object* search = TopBox("Search", content, filtered ? -(kFilterButtonW + kGap) / 2 : 0, 120, {searchW, 100});
    ShellLayout::AddImage(search, theme::kSurfaceRaised);
    auto* field = search->AddComponent<engine::InputField>();
    engine::Text* typed =
        ShellLayout::AddText(ShellLayout::Box("Text", search, {0, 0}, {searchW - 60, 90}), theme::kBody, theme::kTextOnDark);
    typed->alignment = engine::TextAnchor::MiddleLeft;
    typed->supportRichText = false;
    engine::Text* placeholder = ShellLayout::AddText(ShellLayout::Box("Placeholder", search, {0, 0}, {searchW - 60, 90}),
                                                     theme::kBody, theme::kTextMutedOnDark);
    placeholder->alignment = engine::TextAnchor::MiddleLeft;
    Localized(placeholder, "SearchTrades", false);
    field->textComponent = typed;
    field->placeholder = engine::Ref<engine::Graphic>(placeholder);

    engine::Object* slide = ShellLayout::Stretched("Slide", content);
    InsetTop(slide, kListTop);
    // The filter panel waits below the list with only its bar in view; the tab's edge hides the rest.
    slide->AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(slide, theme::kMaskShape, false);
    engine::Object* holder = ShellLayout::Stretched("TradesList", slide);
    InsetTop(holder, 0, kListFoot);
    auto* list = holder->AddComponent<TradesList>();
    list->tradeFilterType = kind;
    auto cell = std::make_shared<engine::Prefab>();
    cell->path = TradeCell::kPrefab;
    cell->name = "TradeCell";
    cell->build = [](engine::Object& r) { tradeprefabs::BuildWideTradeCell(r, kWidth - 40); };
    LoadMoreTableView* table = ScrollList::BuildPaged(holder, "Table", {0, 0}, {kWidth, kListHeight}, cell, kCellPitch);
    // The list hangs from the top of its place, under the search field.
    auto* tableRect = engine::RectTransform::Of(table->GetObject());
    tableRect->anchorMin = tableRect->anchorMax = tableRect->pivot = {0.5f, 1};
    tableRect->anchoredPosition = {0, 0};
    table->GetObject()->AddComponent<engine::CanvasGroup>();
    list->tableView = table;

    engine::Object* empty = ShellLayout::Box("NoTrades", holder, {0, 200}, {kWidth - 120, 200});
    Localized(ShellLayout::AddText(empty, theme::kHeading, theme::kTextMutedOnDark), "NoTradesFound", false);
    list->noTradesObject = empty;
    engine::Object* foot = ShellLayout::Box("TradeExpiry", content, {0, kListFoot - 60}, {kWidth - 80, 60});
    auto* footRect = engine::RectTransform::Of(foot);
    footRect->anchorMin = footRect->anchorMax = {0.5f, 0};
    engine::Text* expiry = ShellLayout::AddText(foot, theme::kSmall, theme::kTextMutedOnDark);
    Localized(expiry, "TradesEndNote", false);
    expiry->GetObject()->SetActive(false);
    list->tradeExpiryText = expiry;
    // Under the list's layer, so a raised filter panel covers the note instead of showing it through.
    foot->SetSiblingIndex(slide->GetSiblingIndex());
    engine::Object* loading = ShellLayout::Box("Loading", holder, {0, 0}, {120, 120});
    ShellLayout::AddImage(loading, theme::kAccent, false);
    loading->SetActive(false);
    list->loadingAnimator = loading;
    list->subTabSelectionTrans = engine::RectTransform::Of(indicator);
    list->searchInputfield = field;

    engine::Ref<TradesList> self(list);
    for (size_t i = 0; i < subTabs.size(); ++i) {
        list->subTabs.emplace_back(subTabs[i]);
        const int index = static_cast<int>(i);
        subTabs[i]->onValueChanged.Add([self, index](bool on) {
            if (on && self) self->SubTabSelectionAction(index);
        });
    }
    subTabs[0]->SetInitial(true);
    // The position the indicator and the toggles are compared by.
    for (engine::Toggle* t : subTabs) engine::RectTransform::Ensure(t->GetObject())->anchorMin = {0.5f, 0.5f};
    indicator->GetComponent<engine::RectTransform>()->anchoredPosition.x =
        engine::RectTransform::Ensure(subTabs[0]->GetObject())->anchoredPosition.x;
    field->onValueChanged.Add([self](const std::string&) {
        if (self) self->TextValueChanged();
    });
    if (filtered) {
        engine::Text* label = nullptr;
        engine::Button* filter = ShellLayout::MakeButton("FilterButton", content, {0, 0}, {kFilterButtonW, 100}, &label);
        label->resizeTextForBestFit = true;
        Localized(label, "Filter");
        auto* rect = engine::RectTransform::Of(filter->GetObject());
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->pivot = {0.5f, 1};
        rect->anchoredPosition = {(kWidth - 80) / 2 - kFilterButtonW / 2, -120};
        filter->onClick.Add([self] {
            if (!self) return;
            engine::Object* panel = self->filterHandler.Get();
            if (auto* handler = panel ? panel->GetComponent<CommonFilterAndSort>() : nullptr) handler->MoveFilter();
        });
    }
}

// The trade screen: the four tab toggles with their indicator, and the four
// tab contents under them.
void BuildTradeViewPanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground);
    auto* view = root.AddComponent<TradeViewController>();
    std::vector<engine::Toggle*> tabs =
        ToggleRow(&root, kTopBar, kTabHeight, {"AllTrades", "FeaturedTrades", "CreateTrade", "MyTrades"}, theme::kCaption);
    engine::Object* indicator = TopBox("TabIndicator", &root, -kWidth * 3 / 8, kTopBar + kTabHeight - 8, {kWidth / 4, 8});
    ShellLayout::AddImage(indicator, theme::kAccent, false);
    view->tabSelectionTrans = engine::RectTransform::Of(indicator);

    auto content = [&](const char* name) {
        engine::Object* o = ShellLayout::Stretched(name, &root);
        InsetTop(o, kTopBar + kTabHeight + kTabGap);
        o->SetActive(false);
        view->tabViews.emplace_back(o);
        return o;
    };
    BuildListTab(content("AllTradesTab"), ETradeCellType::All, {"All", "Got", "Need"});
    BuildListTab(content("FeaturedTab"), ETradeCellType::Featured, {"All", "Got", "Need"});
    tradeprefabs::BuildCreateTab(content("CreateTab"));
    engine::Object* mine = content("MyTradesTab");
    BuildListTab(mine, ETradeCellType::Alerts, {"Active", "Successful", "Rejected"});
    view->myTradesObject = mine;

    engine::Ref<TradeViewController> self(view);
    for (size_t i = 0; i < tabs.size(); ++i) {
        view->tabs.emplace_back(tabs[i]);
        const int index = static_cast<int>(i);
        tabs[i]->onValueChanged.Add([self, index](bool) {
            if (self) self->MoveSelection(index);
        });
    }
}

}  // namespace

void RegisterTradePrefabs(engine::Resources& resources) {
    resources.RegisterPrefab(TradeCell::kPrefab, tradeprefabs::BuildTradeCell);
    resources.RegisterPrefab(TradeViewController::kPrefab, BuildTradeViewPanel);
    resources.RegisterPrefab(TradeDetailsViewController::kPrefab, tradeprefabs::BuildTradeDetailsPanel);
    resources.RegisterPrefab(CardCell::kPrefab, tradeprefabs::BuildCardCell);
    ConnectTradeHooks();
    RegisterTradeComposePrefabs(resources);
    // The details header opens the composer for a bid on the shown trade.
    TradeDetailsViewController::composerStart() = [](engine::Object* screen, std::shared_ptr<TradeResponse> trade,
                                                      const BidUserDetails& bidder, ETradeType type) {
        if (auto* compose = screen ? screen->GetComponent<TradeCreateViewController>() : nullptr)
            compose->Initialize(std::move(trade), std::make_shared<BidUserDetails>(bidder), type);
    };
}

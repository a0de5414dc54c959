/*
 * Builds the trade details screen and its card slot and bid row cells as object trees in code,
 * with no layout asset. The panel builder creates the view component first, stores in it the
 * templates, areas and reference rectangles it will need, and attaches the button and toggle
 * handlers last. Parts that depend on the trade's state start inactive. InitializeView runs at the
 * very end, so by then the view's fields and handlers are in place.
 */
#include "trade/TradeDetailsPrefab.h"

#include <memory>
#include <string>

#include "app/screens/ShellLayout.h"
#include "cards/SocialShare.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "trade/CardCell.h"
#include "trade/OfferCell.h"
#include "trade/TradeCell.h"
#include "trade/TradeCellPrefab.h"
#include "trade/TradeDetailsViewController.h"
#include "ui/Artwork.h"
#include "ui/Theme.h"

namespace tradeprefabs {

// Takes y as a distance down from the parent's top edge and negates it, because the layout's own y
// axis points up. With anchor and pivot both at top centre, y = 110 puts the box's top edge 110
// below the parent's, whatever the box's height; x stays an offset from the middle.
engine::Object* TopBox(const std::string& name, engine::Object* parent, float x, float y, engine::Vector2 size) {
    engine::Object* o = ShellLayout::Box(name, parent, {x, -y}, size);
    auto* rect = engine::RectTransform::Of(o);
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->pivot = {0.5f, 1};
    return o;
}

namespace {

constexpr float kWidth = ShellLayout::kScreenWidth;
// The panel under the header trade reaches the screen's foot; its rows keep their distance from that foot.
constexpr float kPanelTop = 540, kPanelH = ShellLayout::kScreenHeight - kPanelTop;
// Four slots side by side take 4 x 230 + 3 x 16 = 968 units before the grid's padding, so a wider
// slot or larger spacing can change how many fit in a row.
constexpr engine::Vector2 kSlot{230, 300};
// The two side tabs, and the count badge on each.
constexpr float kSideW = kWidth / 2 - 30, kSideH = 96;
// Side places the badge's centre 20 units inside the tab's right edge (32 for half its size, less
// 12), so the badge overhangs that edge by 12. A new size keeps this overhang.
constexpr float kBadgeSize = 64;
constexpr engine::Vector2 kSmallSlot{150, 196};

engine::Object* Top(const std::string& name, engine::Object* parent, float x, float y, engine::Vector2 size) {
    return TopBox(name, parent, x, y, size);
}

// An invisible rectangle whose place and size the screen copies.
engine::RectTransform* Reference(const std::string& name, engine::Object* parent, float y, engine::Vector2 size) {
    // The object stays inactive so it never shows; only its RectTransform is handed back, as a
    // record of a position and size.
    engine::Object* o = Top(name, parent, 0, y, size);
    o->SetActive(false);
    return engine::RectTransform::Of(o);
}

// Best fit lets the engine scale the text to its box, so a long translation or a large count stays
// inside the given size.
engine::Text* Label(engine::Object* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                    int fontSize, engine::Color color) {
    engine::Text* t = ShellLayout::AddText(ShellLayout::Box(name, parent, at, size), fontSize, color);
    t->resizeTextForBestFit = true;
    return t;
}

// A scroll area at (y, size) under parent, its content laid out as a grid of cells.
engine::ScrollRect* Scroll(const std::string& name, engine::Object* parent, float y, engine::Vector2 size,
                           engine::Vector2 cell, bool horizontal, engine::Ref<engine::RectTransform>& content) {
    engine::Object* area = Top(name, parent, 0, y, size);
    ShellLayout::AddImage(area, theme::kMaskShape, true);
    // The mask clips the cells to the area and takes its shape from the image added just before.
    // Hiding the mask graphic keeps that image itself from being drawn.
    area->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* scroll = area->AddComponent<engine::ScrollRect>();
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    engine::Object* inner = Top("Content", area, 0, 0, size);
    auto* rect = engine::RectTransform::Of(inner);
    // A vertical list anchors its content to both top corners, so sizeDelta.x = 0 means exactly as
    // wide as the area. A horizontal strip anchors to the top left corner alone, so sizeDelta is
    // its real size. The scrolling direction starts at three times the area: the 400-high bid list
    // gets content 1200 high.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {horizontal ? 0.0f : 1.0f, 1};
    rect->pivot = {0, 1};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = horizontal ? engine::Vector2{size.x * 3, size.y} : engine::Vector2{0, size.y * 3};
    auto* grid = inner->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = {16, 16};
    grid->padding = {20, 20, 12, 12};
    // A single fixed row makes the strip grow sideways as cells are added. A second row of
    // 196-high cells would not fit in the 230-high strip.
    if (horizontal) {
        grid->startAxis = engine::GridLayoutGroup::StartAxis::Vertical;
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
        grid->constraintCount = 1;
    }
    scroll->content = rect;
    content = rect;
    return scroll;
}

// A side toggle with its title and count badge.
engine::Toggle* Side(engine::Object* parent, engine::ToggleGroup* group, const std::string& name, float x,
                     engine::Ref<engine::Text>& title, engine::Ref<engine::Text>& badge) {
    // Callers centre the two tabs at a quarter of the screen width either side of the middle. Each
    // is 30 narrower than half the screen, which leaves 15 at each screen edge and 30 between the
    // tabs.
    engine::Object* tab = Top(name, parent, x, 0, {kSideW, kSideH});
    engine::Image* background = ShellLayout::AddImage(tab, theme::kSurface);
    engine::Image* on = ShellLayout::AddImage(ShellLayout::Box("On", tab, {0, 0}, {kSideW, kSideH}),
                                              theme::kSurfaceRaised, false);
    auto* toggle = tab->AddComponent<engine::Toggle>();
    toggle->targetGraphic = background;
    // The toggle shows this raised surface while it is on and hides it while off, so the plain
    // background below marks the side that is not chosen.
    toggle->graphic = engine::Ref<engine::Graphic>(on);
    toggle->SetGroup(group);
    title = Label(tab, "Title", {-40, 0}, {380, 70}, theme::kCaption, theme::kTextOnDark);
    title->fontStyle = engine::FontStyle::Bold;
    // The count sits on the tab's top edge by its right corner, as the top bar's badge does.
    engine::Object* count =
        ShellLayout::Box("Badge", tab, {kSideW / 2 - kBadgeSize / 2 + 12, kSideH / 2}, {kBadgeSize, kBadgeSize});
    ShellLayout::AddImage(count, theme::kPicture, false)->sprite =
        artwork::Sprite("Images/Common/badge", {kBadgeSize, kBadgeSize});
    badge = Label(count, "Text", {0, 0}, {kBadgeSize - 8, kBadgeSize - 8}, theme::kSmall, theme::kTextOnDanger);
    return toggle;
}

// Wraps a build function as a prefab; the function is stored here, not run. The name is the part
// after the last slash, so "Prefabs/Views/OfferCell" becomes "OfferCell". A path with no slash
// keeps its whole text, because npos + 1 wraps to 0. The path must not be null, and build is a
// plain function pointer, so a lambda passed here cannot capture.
std::shared_ptr<engine::Prefab> Template(const char* name, void (*build)(engine::Object&)) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->path = name;
    const std::string path(name);
    prefab->name = path.substr(path.find_last_of('/') + 1);
    prefab->build = build;
    return prefab;
}

// MakeButton hands the label back through the pointer, and the styling below relies on it being
// set. At 400 wide, the pair placed at -220 and 220 spans -420 to -20 and 20 to 420, leaving a gap
// of 40.
engine::Button* ActionButton(const std::string& name, engine::Object* parent, float x, engine::Color surface,
                             engine::Color ink, const std::string& key) {
    engine::Text* label = nullptr;
    engine::Button* button = ShellLayout::MakeButton(name, parent, {x, 0}, {400, 110}, &label);
    button->GetObject()->GetComponent<engine::Image>()->color = surface;
    label->color = ink;
    label->fontSize = theme::kBody;
    label->fontStyle = engine::FontStyle::Bold;
    ShellLayout::Localize(label, key);
    return button;
}

}  // namespace

// A slot: the thumbnail on a light well, the "add" marks, the overlay and the lock badges.
void BuildCardCell(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = kSlot;
    engine::Image* well = ShellLayout::AddImage(&root, theme::kLightShade);
    auto* cell = root.AddComponent<CardCell>();
    cell->placeHolder = engine::Resources::Get().Load<engine::Sprite>("Images/Cards/cardPlaceholder");
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = well;
    cell->cardButton = button;
    engine::Object* image = ShellLayout::Stretched("CardImage", &root);
    cell->cardImage = ShellLayout::AddImage(image, theme::kLight, false);
    cell->cardImage->preserveAspect = true;
    engine::Image* add = ShellLayout::AddImage(ShellLayout::Box("Add", &root, {0, 0}, {60, 60}), theme::kDisabled, false);
    cell->addImage = add;
    engine::Image* vipAdd = ShellLayout::AddImage(ShellLayout::Box("VipAdd", &root, {0, 0}, {60, 60}), theme::kVipAccent, false);
    cell->vipAddimage = vipAdd;
    // The marks sit behind the thumbnail: they show on an empty slot only.
    add->GetObject()->SetSiblingIndex(0);
    // Moving this mark to index 0 second pushes the plain one to index 1. The drawing order is
    // then VipAdd, Add, CardImage, so a visible thumbnail covers both marks.
    vipAdd->GetObject()->SetSiblingIndex(0);
    engine::Image* overlay =
        ShellLayout::AddImage(ShellLayout::Stretched("Overlay", &root), theme::kScrimLight, false);
    cell->overlay = overlay;
    overlay->GetObject()->SetActive(false);
    // Centred at x = 70 and 56 wide, the lock starts at 42, while the contest lock at x = 10 ends
    // at 38. The two badges can therefore show together without touching.
    engine::Image* lock = ShellLayout::AddImage(ShellLayout::Box("Lock", &root, {70, 110}, {56, 56}), theme::kPicture, false);
    lock->sprite = engine::Resources::Get().Load<engine::Sprite>("Images/Common/lock");
    cell->lockPanel = lock->GetObject();
    cell->lockContestPanel =
        ShellLayout::AddImage(ShellLayout::Box("ContestLock", &root, {10, 110}, {56, 56}), theme::kAccent, false)->GetObject();
    cell->lockPanel->SetActive(false);
    cell->lockContestPanel->SetActive(false);
    engine::Ref<CardCell> self(cell);
    button->onClick.Add([self] {
        if (self) self->OnSelectedCell();
    });
}

// A bid row: number, bidder, cards offered (or the rejected mark).
void BuildOfferCell(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {1000, 120};
    engine::Image* background = ShellLayout::AddImage(&root, theme::kSurface);
    auto* row = root.AddComponent<OfferCell>();
    engine::Image* on = ShellLayout::AddImage(ShellLayout::Box("On", &root, {0, 0}, {1000, 120}), theme::kSurfaceRaised, false);
    auto* toggle = root.AddComponent<engine::Toggle>();
    toggle->targetGraphic = background;
    toggle->graphic = engine::Ref<engine::Graphic>(on);
    toggle->interactable = false;  // the row's button switches it
    row->toggle = toggle;
    // The whole row is the tap target.
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = background;
    row->button = button;
    row->playerIndexLabel = Label(&root, "Index", {-455, 18}, {70, 60}, theme::kHeading, theme::kAccent);
    row->bidText = Label(&root, "BidText", {-455, -32}, {80, 36}, theme::kSmall, theme::kTextMutedOnDark);
    engine::Image* pic = ShellLayout::AddImage(ShellLayout::Box("ProfilePic", &root, {-340, 0}, {96, 96}), theme::kLight, false);
    row->profilePic = pic;
    engine::Text* name = Label(&root, "Username", {-40, 0}, {460, 70}, theme::kBody, theme::kTextOnDark);
    name->alignment = engine::TextAnchor::MiddleLeft;
    // The name is a player's own text, so markup in it is shown as typed instead of changing the
    // label's look.
    name->supportRichText = false;
    row->username = name;
    row->noOfCardsLabel = Label(&root, "NoOfCards", {300, 0}, {80, 70}, theme::kHeading, theme::kTextOnDark);
    row->cardsText = Label(&root, "CardsText", {410, 0}, {130, 50}, theme::kCaption, theme::kTextMutedOnDark);
    // The mark spans x from 255 to 485 and so covers the card count (260 to 340) and its caption
    // (345 to 475). It is added after them, which draws it on top once it is activated.
    engine::Image* mark = ShellLayout::AddImage(ShellLayout::Box("Rejected", &root, {370, 0}, {230, 70}), theme::kDanger, false);
    ShellLayout::Localize(Label(mark->GetObject(), "Text", {0, 0}, {220, 60}, theme::kCaption, theme::kTextOnDanger),
                          "Rejected");
    row->status = mark->GetObject();
    mark->GetObject()->SetActive(false);
    engine::Ref<OfferCell> self(row);
    // The handler keeps a Ref instead of the raw pointer and tests it on each tap, so an empty Ref
    // turns the tap into nothing.
    button->onClick.Add([self] {
        if (self) self->OnRowTapped();
    });
}

// Under the top bar: the header trade, the two side toggles over sixteen card
// slots, the bid rows with the chosen bid's cards, and the answer buttons.
void BuildTradeDetailsPanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground);
    auto* view = root.AddComponent<TradeDetailsViewController>();
    // The cell is built as wide as the TradeCellPosition rectangle below, kWidth - 40; change both
    // together. kWidth is a namespace constant, so the lambda needs no capture and still converts
    // to the function pointer Template takes.
    view->tradeCellCache = Template(TradeCell::kPrefab, [](engine::Object& r) { BuildWideTradeCell(r, kWidth - 40); });
    view->cardCellCache = Template(CardCell::kPrefab, BuildCardCell);
    view->offerCellCache = Template("Prefabs/Views/OfferCell", BuildOfferCell);
    view->animator = root.AddComponent<engine::Animator>();
    view->share = root.AddComponent<SocialShare>();

    // The header trade covers 260 to 520 from the top, which leaves 20 above the panel at 540.
    view->tradeCellPosition = engine::RectTransform::Of(Top("TradeCellPosition", &root, 0, 260, {kWidth - 40, 260}));
    engine::Object* panel = Top("Panel", &root, 0, kPanelTop, {kWidth, kPanelH});
    view->panelTrans = engine::RectTransform::Of(panel);
    // With a message the panel starts 40 lower and is 40 shorter, so its foot stays at the same
    // place as without one.
    view->tradecCellWithMsg = Reference("WithMessage", &root, kPanelTop + 40, {kWidth, kPanelH - 40});
    view->tradeCellWithoutMsg = Reference("WithoutMessage", &root, kPanelTop, {kWidth, kPanelH});
    view->tradecCellWithMsg->anchoredPosition.y = -(kPanelTop + 40);
    view->tradeCellWithoutMsg->anchoredPosition.y = -kPanelTop;

    // The tabs, slots, bids and answer buttons hang under this object, while NewCards is its
    // sibling. Hiding the running panel therefore leaves the received cards visible.
    engine::Object* running = ShellLayout::Stretched("TradeRunningPanel", panel);
    view->tradeRunningPanel = running;
    engine::Object* sides = Top("Sides", running, 0, 0, {kWidth, 96});
    auto* sideGroup = sides->AddComponent<engine::ToggleGroup>();
    engine::Toggle* left = Side(sides, sideGroup, "OfferedSide", -kWidth / 4, view->offeredCardsButtonTitle, view->offeredCardsBadge);
    engine::Toggle* right = Side(sides, sideGroup, "WantedSide", kWidth / 4, view->proposedCardsButtonTitle, view->proposedCardBadge);
    // The left side is switched on before the change handlers are attached at the end, so setting
    // this starting state does not call into the view.
    left->SetInitial(true);
    view->proposedCardButton = right;

    // Measured from the panel's top, the slots with offers end at kPanelH - 630, 10 above the
    // divider at kPanelH - 620. Without offers they run down to kPanelH - 20. The message variant
    // is 40 shorter, which makes up for the panel's 40 lower start.
    view->tradeCellsWithOffer = Reference("SlotsWithOffer", running, 110, {kWidth, kPanelH - 740});
    view->tradeCellsWithoutOffer = Reference("SlotsWithoutOffer", running, 110, {kWidth, kPanelH - 130});
    view->tradeCellsWithOfferWithMsg = Reference("SlotsWithOfferWithMessage", running, 110, {kWidth, kPanelH - 780});
    for (engine::RectTransform* ref : {view->tradeCellsWithOffer.Get(), view->tradeCellsWithoutOffer.Get(),
                                       view->tradeCellsWithOfferWithMsg.Get()})
        ref->anchoredPosition.y = -110;
    // The slot area starts at the size without offers, the tallest of the three references.
    view->tradeCellsScrollRef = Scroll("TradeCells", running, 110, {kWidth, kPanelH - 130}, kSlot, false, view->tradeCellsContent);
    engine::Object* none = Top("NoCards", running, 0, 300, {kWidth - 120, 120});
    ShellLayout::Localize(ShellLayout::AddText(none, theme::kHeading, theme::kTextMutedOnDark), "NoCardsWanted", false);
    none->SetActive(false);
    view->noCardsObject = none;

    engine::Object* middle = Top("MiddleAnimSet", running, 0, kPanelH - 620, {kWidth, 6});
    ShellLayout::AddImage(middle, theme::kDivider, false);
    middle->SetActive(false);
    view->middleAnimSet = middle;
    engine::Ref<engine::RectTransform> offersContent;
    engine::ScrollRect* offers = Scroll("Offers", running, kPanelH - 600, {kWidth, 400}, {1000, 120}, false, offersContent);
    view->offersScrollRef = offers;
    view->offersScrollContent = offersContent;
    offers->GetObject()->SetActive(false);
    auto* group = offers->GetObject()->AddComponent<engine::ToggleGroup>();
    // Switching off is allowed so that the list can stand with no bid chosen.
    group->allowSwitchOff = true;
    view->toggleGroup = group;
    engine::Ref<engine::RectTransform> bidCards;
    // This strip covers kPanelH - 450 to kPanelH - 220, a band inside the bid list's kPanelH - 600
    // to kPanelH - 200. It is added later, so it draws over the list where both are active.
    engine::ScrollRect* bidArea = Scroll("OfferCards", running, kPanelH - 450, {kWidth, 230}, kSmallSlot, true, bidCards);
    view->offerCardsScrollRef = bidArea;
    view->offerCardsScrollContent = bidCards;
    bidArea->GetObject()->SetActive(false);

    engine::Object* accept = Top("AcceptPanel", running, 0, kPanelH - 170, {kWidth, 130});
    view->acceptPanel = accept;
    engine::Button* acceptButton = ActionButton("Accept", accept, -220, theme::kPrimary, theme::kTextOnPrimary, "Accept");
    engine::Button* rejectButton = ActionButton("Reject", accept, 220, theme::kDanger, theme::kTextOnDanger, "Reject");
    accept->SetActive(false);
    // The withdraw row takes the same place as the accept row, so the two would overlap if shown
    // together; both start hidden.
    engine::Object* withdrawRow = Top("WithdrawPanel", running, 0, kPanelH - 170, {kWidth, 130});
    engine::Button* withdraw = ActionButton("Withdraw", withdrawRow, 0, theme::kDanger, theme::kTextOnDanger, "Withdraw");
    view->withdrawButton = withdrawRow;
    withdrawRow->SetActive(false);

    // The cards a completed trade brought in.
    engine::Object* received = Top("NewCards", panel, 0, 0, {kWidth, kPanelH - 280});
    view->newCardContent = engine::RectTransform::Of(received);
    // Box offsets count from the parent's centre with y up, so the title runs from 10 to 90 below
    // the top edge. The grid, 120 shorter than its parent and moved down by 60, starts 120 below
    // that edge and ends level with the parent's foot.
    view->newCardsText = Label(received, "Title", {0, (kPanelH - 280) / 2 - 50}, {kWidth - 80, 80}, theme::kTitle, theme::kTextOnDark);
    engine::Object* grid = ShellLayout::Box("Grid", received, {0, -60}, {kWidth, kPanelH - 400});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = kSlot;
    layout->spacing = {16, 16};
    layout->padding = {20, 20, 0, 0};
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    view->newCardContent = engine::RectTransform::Of(grid);
    received->SetActive(false);

    engine::Ref<TradeDetailsViewController> self(view);
    engine::Ref<engine::Toggle> leftRef(left), rightRef(right);
    // The new value is ignored and the toggle itself is passed on, so the handler also runs when
    // this side is switched off and has to read the state from the toggle.
    left->onValueChanged.Add([self, leftRef](bool) {
        if (self) self->OnLeftPanelClickAction(leftRef.Get());
    });
    right->onValueChanged.Add([self, rightRef](bool) {
        if (self) self->OnRightPanelClickAction(rightRef.Get());
    });
    acceptButton->onClick.Add([self] {
        if (self) self->OnAcceptAction();
    });
    rejectButton->onClick.Add([self] {
        if (self) self->OnRejectAction();
    });
    // Withdraw leads to OnRejectTradeAction, a different method from the OnRejectAction behind the
    // Reject button.
    withdraw->onClick.Add([self] {
        if (self) self->OnRejectTradeAction();
    });
    // This call stays last because the templates, scroll areas and panels assigned above must be
    // in the view before it sets itself up.
    view->InitializeView();
}

}  // namespace tradeprefabs

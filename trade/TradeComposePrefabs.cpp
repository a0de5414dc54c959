/*
 * Builds the object trees of the trade compose flow: the compose screen, the duration and feature
 * pop-ups, the friend picker, their cells and the compose tab. The builders lay out boxes, add a
 * controller or cell component, store the parts it needs in its fields and connect taps to its
 * methods. RegisterTradeComposePrefabs ties builders to resource paths, while BuildCreateTab fills
 * an object its caller already has. Handlers capture an engine::Ref and test it when they run, so
 * a tap that arrives after the component is gone does nothing. The layout constants depend on one
 * another, so moving the strip also moves the pickers.
 */
#include "trade/TradeComposePrefabs.h"

#include <memory>
#include <string>

#include "app/screens/ShellLayout.h"
#include "cards/CommonFilterAndSort.h"
#include "app/screens/PackWarsTutorial.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "trade/CardsTableView.h"
#include "trade/CreateTradeTabView.h"
#include "trade/DurationCell.h"
#include "trade/FriendCell.h"
#include "trade/FriendSelectionViewContoller.h"
#include "trade/OpenTradeCentralAnimationHandler.h"
#include "trade/TradeCardCell.h"
#include "trade/TradeCardsTableView.h"
#include "trade/TradeCreateViewController.h"
#include "trade/TradeDurationTableView.h"
#include "trade/TradeFeatureView.h"
#include "trade/TradeTutorialHost.h"
#include "ui/RemoteImageBehaviour.h"
#include "ui/ScrollList.h"
#include "ui/TableView.h"
#include "ui/Theme.h"

namespace {
using engine::Object;
using engine::Vector2;

constexpr float kWidth = ShellLayout::kScreenWidth;
constexpr float kTopBar = 250;
// The pitch is the slot height plus a gap of 20, the same 20 that EnsureSlots in the controller
// adds to the cell's height when it places the slots. If one changes without the other, the
// strip's content height no longer fits its rows.
constexpr float kSlotW = 220, kSlotH = 300, kSlotPitchY = 320;
constexpr float kStripH = 340;
constexpr float kSendBar = 140;  // the send button's strip at the bottom
constexpr float kCardW = 300, kCardH = 420, kCardGap = 24;
// Three cards a line (the trade tour points at the first card of the last line of three).
constexpr int kCardsPerLine = 3;
// The pickers sit under the strip and reach down to the send button's strip. Their filter panels rest
// below the foot of the layer above that strip, which clips them, so none of a panel shows until it is
// pulled up (the shared filter panel is 1100 high, placed by its centre in that layer).
constexpr float kPickerTop = kTopBar + 120 + kStripH + 130;
constexpr float kFilterPanelH = 1100;
constexpr float kPickerFoot = ShellLayout::kScreenHeight - kSendBar;
constexpr float kPickerHeight = kPickerFoot - kPickerTop;
// Both sides are measured from the centre of the filter layer, with y pointing up. The left side
// is the top edge of a resting panel, its centre plus half of 1100; the right side is the layer's
// foot, half its height below the centre. A taller panel or a higher kFilterY stops the build here
// instead of showing a slice of the panel.
static_assert(CardsTableView::kFilterY + kFilterPanelH / 2 <= -(ShellLayout::kScreenHeight - kSendBar) / 2,
              "a resting filter panel shows nothing above the send button's strip");

engine::Text* Localized(engine::Text* text, const std::string& key, bool upper = true) {
    return ShellLayout::Localize(text, key, upper);
}

// A child anchored to the top edge of its parent, y measured down from it.
Object* TopBox(const std::string& name, Object* parent, float x, float y, Vector2 size) {
    // y is negated because UI coordinates grow upwards: a y of 250 puts the box's top edge 250
    // below the parent's top edge. Anchor and pivot both move to the top centre; with a centred
    // pivot the same offset would place the box's middle there instead. x stays an offset from the
    // parent's centre line.
    Object* o = ShellLayout::Box(name, parent, {x, -y}, size);
    auto* rect = engine::RectTransform::Of(o);
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->pivot = {0.5f, 1};
    return o;
}

engine::Text* Label(Object* parent, const std::string& name, Vector2 at, Vector2 size, int font, engine::Color color) {
    return ShellLayout::AddText(ShellLayout::Box(name, parent, at, size), font, color);
}

// MakeButton hands the caption back through the pointer. Best fit lets a long translation shrink
// instead of running out of the button, and the key is shown in upper case because Localized asks
// for that by default.
engine::Button* Button(const std::string& name, Object* parent, Vector2 at, Vector2 size, const std::string& key) {
    engine::Text* text = nullptr;
    engine::Button* button = ShellLayout::MakeButton(name, parent, at, size, &text);
    text->resizeTextForBestFit = true;
    Localized(text, key);
    return button;
}

// The prefab carries its own build function, so a view can keep it as a cell template without
// looking it up by path.
std::shared_ptr<engine::Prefab> Prefab(const std::string& path, std::function<void(Object&)> build) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->path = path;
    // Keeps what follows the last slash, so "Prefabs/Views/DurationCell" gets the name
    // "DurationCell". A path without a slash keeps its whole text, because find_last_of then gives
    // npos and npos + 1 wraps to 0.
    prefab->name = path.substr(path.find_last_of('/') + 1);
    prefab->build = std::move(build);
    return prefab;
}

// A masked vertical scroll view whose "Content" hangs from its top.
engine::ScrollRect* Scrolled(Object* list, float contentHeight) {
    // A mask takes its shape from a graphic on the same object, which is why the list gets a clear
    // image next. With showMaskGraphic off, that image clips the content but is not drawn itself.
    list->AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(list, theme::kClear, true);
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    Object* content = Object::Create("Content", list);
    auto* rect = engine::RectTransform::Ensure(content);
    // The content is anchored across the whole top edge, so a sizeDelta x of 0 means exactly the
    // parent's width, and with the pivot at the top any added height extends downwards. The strip
    // asks for 4 * 320 = 1280 inside a window 340 high; the picker grids start at 0.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, contentHeight};
    scroll->content = rect;
    return scroll;
}

// One slot of the strip: its frame, the thumbnail and the tap that returns the card.
void BuildTradeCardCell(Object& root) {
    // EnsureSlots reads this size back from the new slot to work out the column and row spacing,
    // so it has to be set on the root itself.
    engine::RectTransform::Ensure(&root)->sizeDelta = {kSlotW, kSlotH};
    engine::Image* frame = ShellLayout::AddImage(&root, theme::kSurfaceRaised);
    auto* cell = root.AddComponent<TradeCardCell>();
    Object* picture = ShellLayout::Stretched("Image", &root);
    auto* raw = picture->AddComponent<engine::RawImage>();
    raw->raycastTarget = false;
    auto* remote = picture->AddComponent<RemoteImageBehaviour>();
    remote->image = raw;
    // Starts hidden so that an empty slot shows just its frame; the cell reaches the picture
    // through its image field.
    picture->SetActive(false);
    cell->image = remote;
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = frame;
    engine::Ref<TradeCardCell> self(cell);
    button->onClick.Add([self] {
        if (self) self->TapAction();
    });
}

// One side's tab: its caption and the badge of slots left.
engine::Toggle* SideTab(Object* row, float x, const std::string& key, engine::ToggleGroup* group, engine::Text** caption,
                        engine::Text** badge) {
    // The key serves twice, as the object's name and as the caption's text key. Caption and badge
    // go back through the out pointers because the controller rewrites them later, while the
    // toggle is the return value.
    Object* tab = ShellLayout::Box(key, row, {x, 0}, {kWidth / 2, 110});
    engine::Image* background = ShellLayout::AddImage(tab, theme::kSurface);
    // This raised layer becomes the toggle's graphic, which a toggle shows while it is on, so the
    // chosen tab stands out without any handler doing it.
    engine::Image* on = ShellLayout::AddImage(ShellLayout::Box("On", tab, {0, 0}, {kWidth / 2, 110}), theme::kSurfaceRaised, false);
    auto* toggle = tab->AddComponent<engine::Toggle>();
    toggle->targetGraphic = background;
    toggle->graphic = engine::Ref<engine::Graphic>(on);
    toggle->SetGroup(group);
    *caption = Localized(Label(tab, "Text", {-40, 0}, {kWidth / 2 - 160, 100}, theme::kCaption, theme::kTextOnDark), key);
    (*caption)->fontStyle = engine::FontStyle::Bold;
    // The badge is 90 wide and centred 70 in from the tab's right edge, so it covers the stretch
    // from 115 to 25 before that edge. The caption ends 120 before it, which leaves 5 between the
    // two. The count starts at 16, the free slots when nothing is chosen, until EnableCheckMark
    // writes the real number.
    Object* badgeBox = ShellLayout::Box("Badge", tab, {kWidth / 4 - 70, 0}, {90, 70});
    ShellLayout::AddImage(badgeBox, theme::kAccent, false);
    *badge = ShellLayout::AddText(ShellLayout::Stretched("Count", badgeBox), theme::kCaption, theme::kTextOnAccent);
    (*badge)->text = "16";
    return toggle;
}

// One side's picker: search field, card grid and the no-data text.
CardsTableView* Picker(Object* parent, const std::string& name, bool left, TradeCreateViewController* screen, float y,
                       float height) {
    // Both pickers get the same box under the same parent, so they lie on top of each other and
    // the screen has to keep one of them switched off. isLeft tells the component which side it
    // serves.
    Object* holder = TopBox(name, parent, 0, y, {kWidth, height});
    auto* picker = holder->AddComponent<CardsTableView>();
    picker->isLeft = left;
    picker->tradeCreateViewController = screen;
    constexpr float kFilterButtonW = 240, kGap = 20;
    // The search field and the filter button share a row with 40 free at each side. The field is
    // 340 narrower than the screen and shifted left by (240 + 20) / 2 = 130, so it ends 300 before
    // the screen's right edge. The button starts 280 before that edge, which leaves the gap of 20,
    // and ends 40 before it.
    const float searchW = kWidth - 80 - kFilterButtonW - kGap;
    Object* search = TopBox("Search", holder, -(kFilterButtonW + kGap) / 2, 0, {searchW, 90});
    ShellLayout::AddImage(search, theme::kSurfaceRaised);
    auto* field = search->AddComponent<engine::InputField>();
    engine::Text* typed = Label(search, "Text", {0, 0}, {searchW - 60, 80}, theme::kBody, theme::kTextOnDark);
    typed->alignment = engine::TextAnchor::MiddleLeft;
    // Typed text is shown as it is, so markup in a search does not change how the field looks.
    typed->supportRichText = false;
    engine::Text* hint = Label(search, "Placeholder", {0, 0}, {searchW - 60, 80}, theme::kBody, theme::kTextMutedOnDark);
    hint->alignment = engine::TextAnchor::MiddleLeft;
    Localized(hint, "SearchCards", false);
    field->textComponent = typed;
    field->placeholder = engine::Ref<engine::Graphic>(hint);
    picker->searchInputfield = field;
    engine::Ref<CardsTableView> self(picker);
    field->onValueChanged.Add([self](const std::string&) {
        if (self) self->TextValueChanged();
    });
    // Pulls this side's filter panel up, or lets it down.
    engine::Button* filter = Button("FilterButton", holder, {0, 0}, {kFilterButtonW, 90}, "Filter");
    Object* filterBox = filter->GetObject();
    auto* filterRect = engine::RectTransform::Of(filterBox);
    filterRect->anchorMin = filterRect->anchorMax = {0.5f, 1};
    filterRect->pivot = {0.5f, 1};
    filterRect->anchoredPosition = {(kWidth - 80) / 2 - kFilterButtonW / 2, 0};
    // filterHandler is looked up on each tap rather than captured, because this builder does not
    // set it. While it is empty a tap does nothing.
    filter->onClick.Add([self] {
        if (self)
            if (CommonFilterAndSort* panel = self->filterHandler.Get()) panel->MoveFilter();
    });

    // The grid is exactly one line wide: 3 * 300 + 2 * 24 = 948. It starts 110 down, 20 below the
    // 90-high search row, and takes the same 110 off its height so that it ends at the holder's
    // foot.
    Object* list = TopBox("Grid", holder, 0, 110, {kCardW * kCardsPerLine + kCardGap * (kCardsPerLine - 1), height - 110});
    engine::ScrollRect* scroll = Scrolled(list, 0);
    auto* grid = list->AddComponent<TradeCardsTableView>();
    grid->scrollRect = scroll;
    // This cell is fetched from the resources by path and is not among those registered by
    // RegisterTradeComposePrefabs, so the album's grid cell has to be registered before a picker
    // is built.
    grid->cellPrefab = engine::Resources::Get().Load<engine::Prefab>("Prefabs/Album/CardGridCell");
    grid->cellsPerLine = kCardsPerLine;
    grid->cellWidth = kCardW;
    grid->cellHeight = kCardH;
    grid->spacing = kCardGap;
    // The link runs both ways: the grid gets the picker as its data object, and the picker gets
    // the grid and the content object. Replacing either one means setting both ends again.
    grid->adataObject = picker;
    picker->tradeCardsTableView = grid;
    picker->content = scroll->content->GetObject();

    // Hidden until there is nothing to list. For the give side, LoadOwnFirstPage fills in the text
    // and switches it on.
    engine::Text* none = Label(holder, "NoData", {0, 0}, {kWidth - 160, 240}, theme::kBody, theme::kTextMutedOnDark);
    none->GetObject()->SetActive(false);
    picker->noDataText = none;
    return picker;
}

// The overlay of the trade tutorial: a dimmed layer with the hand and the step's text.
void TutorialOverlay(Object* root) {
    Object* holder = ShellLayout::Stretched("Tutorial", root);
    auto* tutorial = holder->AddComponent<PackWarsTutorial>();
    Object* overlay = ShellLayout::Stretched("Overlay", holder);
    ShellLayout::AddImage(overlay, theme::kScrimLight, false);
    Object* hand = ShellLayout::Box("hand", overlay, {0, 0}, {90, 90});
    ShellLayout::AddImage(hand, theme::kAccent, false);
    engine::Text* text = Label(overlay, "Text", {0, 0}, {900, 140}, theme::kHeading, theme::kTextOnDark);
    text->fontStyle = engine::FontStyle::Bold;
    tutorial->tutorialPrefab = overlay;
    tutorial->steps = {
        {{0, 0, 0}, {0, 0, 0}, "TutorialCardSelect", {0, -120, 0}, {}},
        {{0, 0, 0}, {0, 0, 0}, "TutorialDuplicateCardSelect", {0, -120, 0}, {}},
        {{0, 0, 0}, {0, 0, 0}, "", {0, -120, 0}, {}},
    };
    // Overlay and holder are both switched off, so both have to be switched on before the hand and
    // the text show. The host goes on the root and not on the holder, which keeps it outside the
    // part that is switched off.
    overlay->SetActive(false);
    holder->SetActive(false);
    auto* host = root->AddComponent<TradeTutorialHost>();
    host->tutorial = tutorial;
}

// The controller is added before the rest because the pickers and the central icon take a pointer
// to it while they are built. Child order matters too: pickers, filter layer, send button and
// tutorial overlay are created in that order, so the later ones lie over the earlier ones.
void BuildOpenTradePanel(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground);
    auto* view = root.AddComponent<TradeCreateViewController>();

    Object* tabs = TopBox("SideTabs", &root, 0, kTopBar, {kWidth, 110});
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    engine::Text* giveCaption = nullptr;
    engine::Text* giveBadge = nullptr;
    engine::Text* wantCaption = nullptr;
    engine::Text* wantBadge = nullptr;
    engine::Toggle* give = SideTab(tabs, -kWidth / 4, "CardsIGive", group, &giveCaption, &giveBadge);
    engine::Toggle* want = SideTab(tabs, kWidth / 4, "CardsIWant", group, &wantCaption, &wantBadge);
    // Runs before the change handlers are attached further down, so building the screen does not
    // call OnLeftPanelClickAction. The give side starts in front, which is why the want picker is
    // switched off below.
    give->SetInitial(true);
    view->proposedCardsText = giveCaption;
    view->proposedCardsBadge = giveBadge;
    view->preferredCardsBadge = wantBadge;
    // The whole tab object is handed over rather than its toggle, because the controller hides the
    // tab when the screen answers an existing trade.
    view->preferredCardsButton = want->GetObject();

    Object* strip = TopBox("Strip", &root, 0, kTopBar + 120, {kWidth - 40, kStripH});
    ShellLayout::AddImage(strip, theme::kSurface, false);
    // Sixteen slots at four to a row need four rows, hence four pitches. The slots themselves are
    // not made here: EnsureSlots creates them from tradeCellCache under this content.
    engine::ScrollRect* stripScroll = Scrolled(strip, kSlotPitchY * 4);
    view->selectCardsTableViewContent = stripScroll->content;
    view->tradeCellCache = Prefab("Prefabs/Views/TradeStripCardCell", BuildTradeCardCell);
    Object* hint = ShellLayout::Box("MaxCardsHint", strip, {0, 0}, {kWidth - 200, 120});
    Localized(ShellLayout::AddText(hint, theme::kBody, theme::kTextMutedOnDark), "AddCardsHint", false);
    view->maxCardsTextBg = hint;

    // The icon sits in the gap between strip and pickers. The strip ends at 250 + 120 + 340 = 710,
    // the icon runs from 720 to 830, and the pickers begin at 840.
    Object* centre = TopBox("CentralIcon", &root, 0, kTopBar + 120 + kStripH + 10, {110, 110});
    auto* icon = centre->AddComponent<OpenTradeCentralAnimationHandler>();
    Object* glow = ShellLayout::Stretched("Glow", centre);
    icon->glowImage = ShellLayout::AddImage(glow, theme::kAccent, false);
    glow->SetActive(false);
    auto symbol = [&](const char* name, const char* glyph) {
        Object* o = ShellLayout::Stretched(name, centre);
        ShellLayout::AddText(o, theme::kTitle, theme::kTextOnDark)->text = glyph;
        o->SetActive(false);
        return o;
    };
    icon->vraskIcon = symbol("Idle", "<>");
    icon->leftArrowIcon = symbol("LeftArrow", "<");
    icon->rightArrowIcon = symbol("RightArrow", ">");
    icon->checkMarkIcon = symbol("CheckMark", "OK");
    // The symbol helper hides whatever it makes, so the idle symbol has to be switched on here or
    // the icon would start blank.
    icon->vraskIcon->SetActive(true);
    icon->centralAnimator = centre->AddComponent<engine::Animator>();
    icon->tradeViewCntrll = view;
    view->tradeCentralAnimationHandler = icon;

    Object* pickers = TopBox("Pickers", &root, 0, kPickerTop, {kWidth, kPickerHeight});
    CardsTableView* left = Picker(pickers, "GivePicker", true, view, 0, kPickerHeight);
    CardsTableView* right = Picker(pickers, "WantPicker", false, view, 0, kPickerHeight);
    right->GetObject()->SetActive(false);
    view->bottomCardsTableViewLeft = left;
    view->bottomCardsTableViewRight = right;
    view->allCardsTableView = pickers;

    // The filter panels wait below this layer's foot, which clips them, and rise into it when pulled up.
    Object* filters = ShellLayout::Stretched("Filters", &root);
    auto* filtersRect = engine::RectTransform::Of(filters);
    // On a stretched rect sizeDelta is added to the parent's size, so -140 makes the layer 140
    // shorter. Raising its centre by half of that, 70, keeps its top at the top of the screen and
    // puts its foot on the upper edge of the send button's strip.
    filtersRect->sizeDelta = {0, -kSendBar};
    filtersRect->anchoredPosition = {0, kSendBar / 2};
    filters->AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(filters, theme::kMaskShape, false);
    view->filterLayer = filters;

    engine::Button* send = Button("CreateButton", &root, {0, 0}, {600, 110}, "NextStep");
    auto* sendRect = engine::RectTransform::Of(send->GetObject());
    // Hung from the bottom edge, centred 75 up and 110 high, the button covers 20 to 130 and stays
    // inside the 140 that the pickers and the filter layer leave free.
    sendRect->anchorMin = sendRect->anchorMax = {0.5f, 0};
    sendRect->anchoredPosition = {0, 75};

    engine::Ref<TradeCreateViewController> self(view);
    give->onValueChanged.Add([self](bool on) {
        if (self) self->OnLeftPanelClickAction(on);
    });
    want->onValueChanged.Add([self](bool on) {
        if (self) self->OnRightPanelClickAction(on);
    });
    send->onClick.Add([self] {
        if (self) self->OnTradeCreateButtonAction();
    });
    TutorialOverlay(&root);
}

void BuildDurationCell(Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {150, 170};
    engine::Image* background = ShellLayout::AddImage(&root, theme::kSurfaceRaised);
    engine::Image* on = ShellLayout::AddImage(ShellLayout::Stretched("On", &root), theme::kPrimary, false);
    auto* toggle = root.AddComponent<engine::Toggle>();
    toggle->targetGraphic = background;
    toggle->graphic = engine::Ref<engine::Graphic>(on);
    auto* cell = root.AddComponent<DurationCell>();
    cell->toggle = toggle;
    cell->durationLabel = Label(&root, "Duration", {0, 25}, {140, 80}, theme::kTitle, theme::kTextOnDark);
    cell->hoursLabel = Label(&root, "Hours", {0, -45}, {140, 50}, theme::kSmall, theme::kTextOnDark);
    engine::Ref<DurationCell> self(cell);
    // The new value is dropped because OnToggleAction takes no argument; the cell holds the toggle
    // and can read its state there.
    toggle->onValueChanged.Add([self](bool) {
        if (self) self->OnToggleAction();
    });
}

// A dimmed full screen with a centred panel.
Object* PopupPanel(Object& root, Vector2 size) {
    // The scrim covers the whole root and the visible parts belong in the returned panel, while
    // callers put their controller on the root.
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kScrim);
    Object* panel = ShellLayout::Box("Panel", &root, {0, 0}, size);
    ShellLayout::AddImage(panel, theme::kSurface);
    return panel;
}

void BuildTradeDurationPanel(Object& root) {
    Object* panel = PopupPanel(root, {960, 900});
    // ComposeNewTrade asks the opened panel object itself for this component, so it has to sit on
    // the root and not on the inner panel.
    auto* view = root.AddComponent<TradeDurationTableView>();
    Localized(Label(panel, "Title", {0, 370}, {880, 90}, theme::kTitle, theme::kTextOnDark), "ListingDuration");
    Object* cells = ShellLayout::Box("Durations", panel, {0, 170}, {880, 180});
    auto* group = cells->AddComponent<engine::ToggleGroup>();
    // Allows the chosen cell to be tapped off again, so the view can meet a state with no duration
    // chosen.
    group->allowSwitchOff = true;
    view->group = group;
    view->cellsCentent = cells;
    view->durationCellCache = Prefab("Prefabs/Views/DurationCell", BuildDurationCell);

    Object* message = ShellLayout::Box("Message", panel, {0, -60}, {860, 130});
    ShellLayout::AddImage(message, theme::kSurfaceRaised);
    auto* field = message->AddComponent<engine::InputField>();
    engine::Text* typed = Label(message, "Text", {0, 0}, {820, 120}, theme::kBody, theme::kTextOnDark);
    typed->supportRichText = false;
    typed->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* placeholder = Label(message, "Placeholder", {0, 0}, {820, 120}, theme::kBody, theme::kTextMutedOnDark);
    placeholder->alignment = engine::TextAnchor::MiddleLeft;
    Localized(placeholder, "TradeMessageHint", false);
    field->textComponent = typed;
    field->placeholder = engine::Ref<engine::Graphic>(placeholder);
    view->tradeMessage = field;
    view->placeHolderText = placeholder;

    engine::Button* cancel = Button("CancelButton", panel, {-220, -330}, {380, 110}, "Cancel");
    engine::Button* send = Button("SendButton", panel, {220, -330}, {380, 110}, "Send");
    engine::Ref<TradeDurationTableView> self(view);
    cancel->onClick.Add([self] {
        if (self) self->OnCancel();
    });
    send->onClick.Add([self] {
        if (self) self->OnSend();
    });
}

void BuildTradeFeaturePopup(Object& root) {
    Object* panel = PopupPanel(root, {960, 860});
    auto* view = root.AddComponent<TradeFeatureView>();
    Localized(Label(panel, "Title", {0, 330}, {880, 90}, theme::kTitle, theme::kTextOnDark), "FeatureTrade");
    Localized(Label(panel, "Info", {0, 190}, {860, 150}, theme::kBody, theme::kTextMutedOnDark), "FeatureTradeInfo", false);
    view->featureTradeCost = Label(panel, "Cost", {0, 40}, {860, 90}, theme::kHeading, theme::kTextAccentOnDark);
    engine::Text* caption = nullptr;
    // MakeButton is called directly instead of the Button helper because the view needs the
    // caption as well, and the helper does not return it.
    engine::Button* feature = ShellLayout::MakeButton("FeatureButton", panel, {0, -110}, {700, 110}, &caption);
    Localized(caption, "FeatureIt");
    view->featureButton = feature;
    view->featureButtonText = caption;
    engine::Button* plain = Button("PlainButton", panel, {0, -260}, {700, 110}, "ListNormally");
    engine::Ref<TradeFeatureView> self(view);
    // Both buttons end in the same method; the flag alone says whether the trade is to be
    // featured.
    feature->onClick.Add([self] {
        if (self) self->TradeCreateAction(true);
    });
    plain->onClick.Add([self] {
        if (self) self->TradeCreateAction(false);
    });
}

void BuildFriendCell(Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {1000, 170};
    engine::Image* background = ShellLayout::AddImage(&root, theme::kSurface);
    auto* cell = root.AddComponent<FriendCell>();
    // The parts share the 1000-wide row without overlapping: the picture covers -485 to -355, name
    // and level -340 to 220, the card count 220 to 380 and the logo 380 to 480. Widening one means
    // moving its neighbours.
    cell->profilePic = ShellLayout::AddImage(ShellLayout::Box("Picture", &root, {-420, 0}, {130, 130}), theme::kPicture, false);
    cell->username = Label(&root, "Name", {-60, 35}, {560, 70}, theme::kHeading, theme::kTextOnDark);
    cell->username->supportRichText = false;
    cell->username->alignment = engine::TextAnchor::MiddleLeft;
    cell->levelNo = Label(&root, "Level", {-60, -40}, {560, 60}, theme::kCaption, theme::kTextMutedOnDark);
    cell->levelNo->alignment = engine::TextAnchor::MiddleLeft;
    cell->noOfcards = Label(&root, "Cards", {300, 0}, {160, 70}, theme::kHeading, theme::kTextAccentOnDark);
    cell->teamLogo = ShellLayout::AddImage(ShellLayout::Box("TeamLogo", &root, {430, 0}, {100, 100}), theme::kPicture, false);
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = background;
    engine::Ref<FriendCell> self(cell);
    button->onClick.Add([self] {
        if (self) self->OnSelectCell();
    });
}

void BuildFriendSelectionPanel(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground);
    auto* view = root.AddComponent<FriendSelectionViewContoller>();
    Localized(ShellLayout::AddText(TopBox("Title", &root, 0, kTopBar + 20, {kWidth - 80, 100}), theme::kTitle,
                                   theme::kTextOnDark),
              "SelectFriend");
    view->toggleGroup = root.AddComponent<engine::ToggleGroup>();
    TableView* table = ScrollList::Build(&root, "Friends", {0, -160}, {kWidth, ShellLayout::kScreenHeight - kTopBar - 320},
                                         Prefab("Prefabs/Views/FriendCell", BuildFriendCell), 190);
    view->tableView = table;
    // Placed in the middle of the screen, over the list's area, and switched off at first; the
    // view gets it so that it can show it when there is nobody to list.
    Object* none = ShellLayout::Box("NoFriends", &root, {0, 0}, {kWidth - 160, 200});
    Localized(ShellLayout::AddText(none, theme::kBody, theme::kTextMutedOnDark), "NoFriendsToTrade", false);
    none->SetActive(false);
    view->noFriends = none;
}
}  // namespace

namespace tradeprefabs {
// Adds to an object that already exists instead of building a prefab root, so it should run once
// per content object; a second call would add a second component and a second set of buttons.
void BuildCreateTab(Object* content) {
    auto* tab = content->AddComponent<CreateTradeTabView>();
    Localized(ShellLayout::AddText(TopBox("Title", content, 0, 80, {kWidth - 80, 100}), theme::kTitle, theme::kTextOnDark),
              "CreateTrade");
    Localized(ShellLayout::AddText(TopBox("Info", content, 0, 200, {kWidth - 120, 160}), theme::kBody,
                                   theme::kTextMutedOnDark),
              "CreateTradeInfo", false);
    engine::Button* direct = Button("DirectTradeButton", content, {0, 150}, {760, 140}, "DirectTrade");
    engine::Button* open = Button("OpenTradeButton", content, {0, -50}, {760, 140}, "OpenTrade");
    engine::Ref<CreateTradeTabView> self(tab);
    direct->onClick.Add([self] {
        if (self) self->OnDirectTradeCreate();
    });
    open->onClick.Add([self] {
        if (self) self->OnOpenTradeCreate();
    });
}
}  // namespace tradeprefabs

void RegisterTradeComposePrefabs(engine::Resources& resources) {
    // These paths come from constants on the controllers, so the code that opens a screen and this
    // table can use the same name.
    resources.RegisterPrefab(TradeCreateViewController::kPrefab, BuildOpenTradePanel);
    resources.RegisterPrefab(TradeDurationTableView::kPrefab, BuildTradeDurationPanel);
    resources.RegisterPrefab(TradeFeatureView::kPrefab, BuildTradeFeaturePopup);
    resources.RegisterPrefab(FriendSelectionViewContoller::kPrefab, BuildFriendSelectionPanel);
    // These strings repeat the ones passed to the Prefab helper above, with the same builders
    // behind them, so a cell looked up by path and one made from a view's template come out alike.
    // Rename them together.
    resources.RegisterPrefab("Prefabs/Views/TradeStripCardCell", BuildTradeCardCell);
    resources.RegisterPrefab("Prefabs/Views/DurationCell", BuildDurationCell);
    resources.RegisterPrefab("Prefabs/Views/FriendCell", BuildFriendCell);
}

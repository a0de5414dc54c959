/*
 * Builds a trade cell's object tree in code and hands each part to the TradeCell component, which
 * fills and switches them on Load. Buttons and alternative panels share their places, so the
 * finished tree relies on Load to pick the visible ones. Taps reach the cell through a reference
 * that is tested first. The wide variant builds the normal cell and then moves or stretches its
 * direct children to the new width.
 */
#include "trade/TradeCellPrefab.h"

#include <string>

#include "app/localization/TextLocalizer.h"
#include "app/screens/ShellLayout.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "trade/TradeCell.h"
#include "ui/Theme.h"

namespace tradeprefabs {
namespace {

// The position is the centre of the box, measured from the middle of the parent with y pointing
// up.
engine::Image* Fill(const std::string& name, engine::Object* parent, engine::Vector2 at, engine::Vector2 size,
                    engine::Color color) {
    return ShellLayout::AddImage(ShellLayout::Box(name, parent, at, size), color, false);
}

// Names and messages come from other users: shown as they are, never as markup.
engine::Text* Plain(engine::Text* text) {
    text->supportRichText = false;
    return text;
}

// Every role button gets the same size and spot, so a cell shows the right one only after
// SetRightPanel has chosen. The label is either a localized key or, when the key is empty, a fixed
// symbol.
engine::Button* Action(const std::string& name, engine::Object* parent, engine::Color surface, engine::Color ink,
                       const std::string& key, const std::string& symbol = "") {
    engine::Text* label = nullptr;
    engine::Button* button = ShellLayout::MakeButton(name, parent, {450, -20}, {120, 120}, &label);
    button->GetObject()->GetComponent<engine::Image>()->color = surface;
    label->color = ink;
    label->fontSize = theme::kCaption;
    label->resizeTextForBestFit = true;
    label->fontStyle = engine::FontStyle::Bold;
    // A localizer is added only when there is a key, so the symbol of the arrow button is written
    // once and stays.
    if (!key.empty()) {
        auto* localizer = label->GetObject()->AddComponent<TextLocalizer>();
        localizer->capitalize = true;
        localizer->SetTargetID(key);
    } else {
        label->text = symbol;
    }
    return button;
}

// Both stickers lie on the same spot, and SetBasicView shows at most one. The box spans -505 to
// -405 across and 20 to 60 up, over the top left corner of the thumbnail.
engine::Object* Sticker(const std::string& name, engine::Object* parent, engine::Color surface, engine::Color ink,
                        const std::string& key) {
    engine::Image* box = Fill(name, parent, {-455, 40}, {100, 40}, surface);
    engine::Text* text = ShellLayout::AddText(ShellLayout::Stretched("Text", box->GetObject()), theme::kSmall, ink);
    text->fontStyle = engine::FontStyle::Bold;
    auto* localizer = text->GetObject()->AddComponent<TextLocalizer>();
    localizer->capitalize = true;
    localizer->SetTargetID(key);
    return box->GetObject();
}

}  // namespace

// 1040 x 260: the header band on top, the thumbnail on the left, the owner in the
// middle, the countdown or state on the right of it and the role buttons at the end.
void BuildTradeCell(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {1040, 260};
    engine::Image* background = ShellLayout::AddImage(&root, theme::kSurface);
    auto* tap = root.AddComponent<engine::Button>();
    tap->targetGraphic = background;
    auto* cell = root.AddComponent<TradeCell>();
    // Used by all the tap callbacks below, so a tap that comes after the cell is gone does
    // nothing.
    engine::Ref<TradeCell> self(cell);
    tap->onClick.Add([self] {
        if (self) self->OnSelectCell();
    });

    // The cell reads these colours on Load and has no defaults of its own for them. Each state
    // colour is paired with a text colour meant to be read on it, so change them together.
    cell->myTradeColor = theme::kSurfaceRaised;
    cell->otherTradesColor = theme::kBackground;
    cell->successbidStateColor = theme::kPrimary;
    cell->successTextColor = theme::kTextOnPrimary;
    cell->pendingbidStateColor = theme::kAccent;
    cell->pendingTextColor = theme::kTextOnAccent;
    // A trade awaiting the user's response looks the same as a pending one; only the text differs.
    cell->withbidStateColor = theme::kAccent;
    cell->awaitingTextColor = theme::kTextOnAccent;
    cell->nobidStateColor = theme::kSurfaceRaised;
    cell->noBidTextColor = theme::kTextOnDark;
    cell->failedbidStateColor = theme::kDanger;
    cell->failedTextColor = theme::kTextOnDanger;
    cell->expiredbidStateColor = theme::kDisabled;
    cell->expiredTextColor = theme::kTextOnDark;

    // The regular and the featured strip cover the same place, from -520 to -508, and
    // SetFeaturedLook shows one of them.
    cell->regSidePanel = Fill("RegSidePanel", &root, {-514, 0}, {12, 260}, theme::kDivider)->GetObject();
    cell->featuredSidePanel = Fill("FeaturedSidePanel", &root, {-514, 0}, {12, 260}, theme::kAccent)->GetObject();
    // Has no regular counterpart: on a regular trade the strip from -130 to -124 is simply absent.
    cell->featuredBottomBG = Fill("FeaturedBottomBG", &root, {0, -127}, {1040, 6}, theme::kAccent)->GetObject();

    // Header: "TRADE", the kind, and the offered count.
    cell->regTopBG = Fill("RegTopBG", &root, {6, 98}, {1028, 64}, theme::kSurfaceRaised)->GetObject();
    // Like its regular twin it runs from -508 to 520, starting where the side strip ends, and from
    // 66 up to the top edge at 130.
    cell->featuredTopBG = Fill("FeaturedTopBG", &root, {6, 98}, {1028, 64}, theme::kAccent)->GetObject();
    // Makes the four texts that SetFeaturedLook recolours; the regular colour here only holds
    // until then.
    auto header = [&](const std::string& name, float x, float width, engine::TextAnchor align) {
        engine::Text* t = ShellLayout::AddText(ShellLayout::Box(name, &root, {x, 98}, {width, 56}), theme::kCaption,
                                               TradeCell::non_FeaturedColor);
        t->alignment = align;
        t->fontStyle = engine::FontStyle::Bold;
        return t;
    };
    // The one header text that never changes with the trade, so a localizer fills it. SetBasicView
    // writes the other three.
    cell->tradeText = header("TradeText", -390, 200, engine::TextAnchor::MiddleLeft);
    auto* tradeWord = cell->tradeText->GetObject()->AddComponent<TextLocalizer>();
    tradeWord->capitalize = true;
    tradeWord->SetTargetID("keyTrade");
    cell->tradeTypeText = header("TradeType", -200, 200, engine::TextAnchor::MiddleLeft);
    // Aligned right, with its word aligned left: the count ends at 325 and the word starts at 330,
    // so they read as one phrase whatever their lengths.
    cell->noOfCards = header("NoOfCards", 280, 90, engine::TextAnchor::MiddleRight);
    cell->noOfCardsText = header("NoOfCardsText", 405, 150, engine::TextAnchor::MiddleLeft);

    // The thumbnail with its loading shine, and the need or got sticker over it.
    // Pictures are drawn untinted; the light surface shows until one arrives.
    cell->playerImage = Fill("PlayerImage", &root, {-420, -30}, {150, 170}, theme::kLight);
    // Covers the thumbnail exactly. LoadThumbnail switches it on while a picture is loading and
    // its callback switches it off.
    cell->shineObject = Fill("Shine", &root, {-420, -30}, {150, 170}, theme::Rgb(255, 255, 255, 0.25f))->GetObject();
    // The animator sits on the shine itself, and LoadThumbnail fires its trigger only after the
    // shine has been shown.
    cell->animator = cell->shineObject->AddComponent<engine::Animator>();
    cell->needObject = Sticker("Need", &root, theme::kDanger, theme::kTextOnDanger, "Need");
    cell->gotObject = Sticker("Got", &root, theme::kPrimary, theme::kTextOnPrimary, "Got");

    // The owner.
    cell->playerInfoBg = Fill("PlayerInfo", &root, {-120, -20}, {420, 140}, theme::kBackground);
    // The plate is 110 wide behind a picture of 100, which leaves a rim of 5 on each side. The
    // featured plate takes the same place in another colour.
    cell->regUserBG = Fill("RegUserBG", &root, {-270, -20}, {110, 110}, theme::kDivider)->GetObject();
    cell->featuredUserBG = Fill("FeaturedUserBG", &root, {-270, -20}, {110, 110}, theme::kAccent)->GetObject();
    // The regular look until a trade says it is featured.
    for (engine::Object* o : {cell->featuredUserBG.Get(), cell->featuredSidePanel.Get(), cell->featuredBottomBG.Get(),
                              cell->featuredTopBG.Get()})
        o->SetActive(false);
    cell->userImage = Fill("UserImage", &root, {-270, -20}, {100, 100}, theme::kPicture);
    // Set at build time too, so that a cell not yet loaded has a face to show.
    cell->userImage->sprite = TradeCell::DefaultAvatar();
    cell->userName = Plain(ShellLayout::AddText(ShellLayout::Box("UserName", &root, {-80, 15}, {240, 56}),
                                                theme::kBody, theme::kTextOnDark));
    cell->userName->alignment = engine::TextAnchor::MiddleLeft;
    // Names differ in length, so the text shrinks to fit its box instead of running into the
    // timer.
    cell->userName->resizeTextForBestFit = true;
    cell->level = ShellLayout::AddText(ShellLayout::Box("Level", &root, {-125, -45}, {170, 44}), theme::kCaption,
                                       theme::kTextMutedOnDark);
    cell->level->alignment = engine::TextAnchor::MiddleLeft;
    cell->cardsCount = ShellLayout::AddText(ShellLayout::Box("CardsCount", &root, {55, -45}, {150, 44}),
                                            theme::kCaption, theme::kTextMutedOnDark);
    cell->cardsCount->alignment = engine::TextAnchor::MiddleLeft;

    // The message of the trade's owner.
    engine::Object* message = ShellLayout::Box("TradeMessage", &root, {-120, -110}, {420, 36});
    cell->tradeMessageObject = message;
    cell->tradeMessageTrans = engine::RectTransform::Of(message);
    cell->tradeCellwithMsgRef = engine::RectTransform::Of(&root);
    cell->tradeMessage = Plain(ShellLayout::AddText(ShellLayout::Stretched("Text", message), theme::kSmall,
                                                    theme::kTextMutedOnDark));
    cell->tradeMessage->alignment = engine::TextAnchor::MiddleLeft;

    // The countdown with the bids, the countdown alone, or the state.
    engine::Object* bids = ShellLayout::Box("BidsTimerPanel", &root, {225, -30}, {300, 180});
    cell->bidsTimerPanel = bids;
    cell->noOfBids = ShellLayout::AddText(ShellLayout::Box("NoOfBids", bids, {-60, 40}, {100, 70}), theme::kTitle,
                                          theme::kAccent);
    cell->bidsText = ShellLayout::AddText(ShellLayout::Box("BidsText", bids, {60, 40}, {160, 60}), theme::kCaption,
                                          theme::kTextOnDark);
    cell->bidTimerLeft = ShellLayout::AddText(ShellLayout::Box("BidTimerLeft", bids, {0, -45}, {290, 70}),
                                              theme::kHeading, theme::kTextOnDark);
    engine::Object* timer = ShellLayout::Box("TimerOnlyPanel", &root, {225, -30}, {300, 180});
    cell->timerOnlyPanel = timer;
    cell->timerLeft = ShellLayout::AddText(ShellLayout::Stretched("TimerLeft", timer), theme::kTitle, theme::kTextOnDark);
    engine::Image* state = Fill("BidStatePanel", &root, {225, -30}, {300, 150}, theme::kAccent);
    // Two references to one object: the image is used for the colour, the object for showing and
    // hiding. Scaling through either changes the same panel.
    cell->bidStatePanel = state;
    cell->bidStatePanelObject = state->GetObject();
    // A child of the state panel, so it is hidden and scaled along with it.
    cell->bigState = ShellLayout::AddText(ShellLayout::Box("BigState", state->GetObject(), {0, 0}, {290, 140}),
                                          theme::kBody, theme::kTextOnAccent);
    cell->bigState->resizeTextForBestFit = true;
    cell->bigState->fontStyle = engine::FontStyle::Bold;

    // The role buttons, a featured and a regular set in the same place.
    cell->glowObject = Fill("Glow", &root, {450, -20}, {136, 136}, theme::Rgb(250, 194, 46, 0.45f))->GetObject();
    cell->glowObject->SetActive(false);
    // Builds one full set and returns its buttons through the reference parameters. The cancel
    // button keeps the danger colours in both sets, so deleting looks the same on featured and
    // regular trades.
    auto actions = [&](const char* prefix, engine::Color surface, engine::Color ink, engine::Ref<engine::Button>& search,
                       engine::Ref<engine::Button>& cancel, engine::Ref<engine::Button>& arrow,
                       engine::Ref<engine::Button>& share) {
        const std::string p(prefix);
        search = Action(p + "SearchButton", &root, surface, ink, "View");
        cancel = Action(p + "CancelButton", &root, theme::kDanger, theme::kTextOnDanger, "Delete");
        arrow = Action(p + "ArrowButton", &root, surface, ink, "", ">");
        share = Action(p + "ShareButton", &root, surface, ink, "share");
    };
    actions("Normal", theme::kPrimary, theme::kTextOnPrimary, cell->normalSearchButton, cell->normalCancelButton,
            cell->normalArrowButton, cell->normalShareButton);
    actions("Featured", theme::kAccent, theme::kTextOnAccent, cell->featuredSearchButton, cell->featuredCancelButton,
            cell->featuredArrowButton, cell->featuredShareButton);
    // The handlers go on the buttons of both sets. The current set is still empty at this point
    // and changes with each trade, so wiring it here would reach nothing.
    for (engine::Button* cancel : {cell->normalCancelButton.Get(), cell->featuredCancelButton.Get()})
        cancel->onClick.Add([self] {
            if (self) self->OnCancelAction();
        });
    for (engine::Button* arrow : {cell->normalArrowButton.Get(), cell->featuredArrowButton.Get()})
        arrow->onClick.Add([self] {
            if (self) self->OnArrowAction();
        });
    // Does the same as a tap on the row itself.
    for (engine::Button* search : {cell->normalSearchButton.Get(), cell->featuredSearchButton.Get()})
        search->onClick.Add([self] {
            if (self) self->OnSelectCell();
        });
    cell->deleteTrade = Fill("DeleteTrade", &root, {450, -20}, {120, 120}, theme::kDanger)->GetObject();

    cell->tickMark = Fill("TickMark", &root, {490, 98}, {40, 40}, theme::kPrimary);
    // The count badge of the home widget.
    engine::Image* count = Fill("TradeCount", &root, {440, 98}, {56, 48}, theme::kDanger);
    cell->tradeCountText = count->GetObject();
    ShellLayout::AddText(ShellLayout::Stretched("Text", count->GetObject()), theme::kSmall, theme::kTextOnDanger);
    // With these off, a cell without a trade claims nothing. Load then decides on the tick and the
    // stickers, and LoadThumbnail on the shine. The role buttons are not in the list because Load
    // hides both sets itself.
    for (engine::Object* hidden : {cell->tradeCountText.Get(), cell->tickMark->GetObject(), cell->deleteTrade.Get(),
                                   cell->needObject.Get(), cell->gotObject.Get(), cell->shineObject.Get()})
        hidden->SetActive(false);
}

// What lies left of the cell's middle keeps its distance from the left edge, what lies right of it from the
// right edge, and what spans the middle (the bands, the owner's plate) takes up the extra width.
void BuildWideTradeCell(engine::Object& root, float width) {
    // Has to come first: the width to compare with and the children to move both come from the
    // normal cell.
    BuildTradeCell(root);
    auto* cellRect = engine::RectTransform::Of(&root);
    // For a width of 1240 this is 200, so each outer edge moves by 100. At 1040 it is 0 and the
    // layout stays as it was.
    const float extra = width - cellRect->sizeDelta.x;
    cellRect->sizeDelta.x = width;
    // Only direct children are moved. What lies inside a panel keeps its place relative to that
    // panel.
    for (engine::Object* child : root.Children()) {
        auto* rect = engine::RectTransform::Of(child);
        // A child whose anchors differ across is stretched with its parent and follows the new
        // width by itself.
        if (!rect || rect->anchorMin.x != rect->anchorMax.x) continue;
        // Works on edges rather than centres, since the two edges of a box may have to move in
        // opposite directions.
        const float left = rect->anchoredPosition.x - rect->sizeDelta.x / 2;
        const float right = rect->anchoredPosition.x + rect->sizeDelta.x / 2;
        // With 200 extra, the side strip from -520 to -508 goes to -620 and -608 and keeps its
        // width of 12. The owner's plate from -330 to 90 goes to -430 and 190, so it grows from
        // 420 to 620.
        const float newLeft = left + (left < 0 ? -extra : extra) / 2;
        // An edge exactly on the middle goes with the rest of its box: a right edge at 0 moves
        // left, a left edge at 0 moves right. Such a box shifts without being stretched.
        const float newRight = right + (right <= 0 ? -extra : extra) / 2;
        // Turns the two edges back into a centre and a width; for the owner's plate the centre
        // stays at -120.
        rect->anchoredPosition.x = (newLeft + newRight) / 2;
        rect->sizeDelta.x = newRight - newLeft;
    }
}

}  // namespace tradeprefabs

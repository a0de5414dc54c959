/*
 * Describes the card screens as trees of layout parts and registers them as prefabs: the small
 * card cell, the big card panel and the grid of copies. A Tree function lays out named objects,
 * and the matching Wire function finds them by those names to fill component fields and connect
 * taps, so a renamed or moved part has to change in both. The Pose functions turn a card by
 * narrowing it and are sampled by shared animator controllers. ShowBigCard and ShowCopies are
 * stored in CardViewLauncher; they instantiate a prefab, check for its view component and hand it
 * the cards.
 */
#include "cards/CardPrefabs.h"

#include "cards/AlbumPrefabs.h"

#include <cmath>
#include <numbers>

#include "app/localization/TextLocalizer.h"
#include "app/screens/BackKeyPresence.h"
#include "app/screens/ShellLayout.h"
#include "cards/BigCardView.h"
#include "cards/CardBackView.h"
#include "cards/CardLook.h"
#include "cards/CardViewLauncher.h"
#include "cards/ConsolidatedCardCell.h"
#include "cards/ConsolidatedCardsView.h"
#include "cards/SmallCardCell.h"
#include "cards/SocialShare.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/Artwork.h"
#include "ui/LayoutTree.h"
#include "ui/RemoteImageBehaviour.h"
#include "ui/Theme.h"

namespace {
using layout::Part;
constexpr engine::Color kWhite = theme::kPicture;  // pictures, and text on the card's dark strips

// A picture that takes no taps, centred at (x, y).
Part Picture(const std::string& name, float x, float y, float w, float h, engine::Color color) {
    return layout::Image(name).At(x, y).Size(w, h).Fill(color, false);
}

// A non-empty key binds the text through ShellLayout::Keyed. With an empty key nothing fills the
// text here, as with the "Count" badge, so it has to be set later.
Part Label(const std::string& name, float x, float y, float w, float h, int font, engine::Color color,
           const std::string& key = "") {
    Part p = layout::Text(name).At(x, y).Size(w, h).Ink(color, font).BestFit();
    if (!key.empty()) p.Then(ShellLayout::Keyed(key));
    return p;
}

// Gives a step for Part::Then that puts the sprite on the built object. The closure shares
// ownership, so the sprite lives as long as the step does. The object must already have an Image,
// because the component is used without a check.
std::function<void(engine::Object&)> Showing(std::shared_ptr<const engine::Sprite> sprite) {
    return [sprite](engine::Object& o) { o.GetComponent<engine::Image>()->sprite = sprite; };
}

// A drawn icon of side `side`, centred at (x, y), that takes no taps.
Part Icon(const std::string& name, float x, float y, float side, const std::string& picture) {
    // The sprite is requested at the same size as the part, so changing the side changes both
    // together.
    return Picture(name, x, y, side, side, kWhite).Then(Showing(artwork::Sprite(picture, {side, side})));
}

// A badge with a localized caption.
Part Badge(const std::string& name, float x, float y, float w, float h, engine::Color color, const std::string& key) {
    return Picture(name, x, y, w, h, color).Holds({Label("Text", 0, 0, w, h, theme::kTiny, kWhite, key).Bold()});
}

// A button with an empty label, for an icon laid over it.
Part IconButton(const std::string& name, float x, float y, float w, float h) {
    return ShellLayout::ButtonPart(name, {x, y}, {w, h});
}

// The strip along a card's foot: "Info" with "Name", "Position", "Power",
// "Multiplier" and "TeamLogo".
Part InfoStrip() {
    // All positions count from the centre of a 300 x 420 card, whose bottom edge is at -210. The
    // strip is 80 high around -170, so it covers -210 to -130 and sits flush with the foot. A card
    // of another size would need its own numbers.
    return Picture("Info", 0, -170, 300, 80, theme::kCardStrip).Holds({
        Label("Name", -20, 14, 240, 40, theme::kSmall, kWhite),
        Label("Position", -100, -22, 80, 30, theme::kTiny, kWhite),
        Label("Power", -10, -22, 90, 30, theme::kTiny, kWhite),
        Label("Multiplier", 80, -22, 80, 30, theme::kTiny, kWhite),
        Picture("TeamLogo", 120, 14, 44, 44, kWhite).Then(Showing(CardLook::TeamPlaceholder())),
    });
}

// The trade toggle over a card: the whole card takes its taps, and "Active" or
// "InActive" marks it above the name strip.
Part TradeToggle(float y) {
    // The marks are 12 high, so the callers' y of -116 puts them at -122 to -110, just above the
    // strip's top at -130. Hidden() keeps the whole toggle off at first, so taps go to the card
    // below until the toggle is activated.
    return layout::Button("TradeButton").Size(300, 420).Fill(theme::kClear).Hidden().Holds({
        Picture("Active", 0, y, 160, 12, theme::kTradeOn),
        Picture("InActive", 0, y, 160, 12, theme::kTradeOff),
    });
}

// 300 x 420: "Card" holds "Front", "OldFront" and "Back"; frames, cover,
// overlay, the info strip, the badges and the trade toggle lie over it.
Part SmallCardCellTree() {
    // Both frames cover the full card and differ just in their picture; the special one starts
    // hidden.
    auto frame = [](const char* name, const char* picture) {
        return Picture(name, 0, 0, 300, 420, kWhite).Then(Showing(artwork::Sprite(picture, {300, 420})));
    };
    // The badge places are chosen to stay clear of one another. "Count" spans 78 to 142 across and
    // 152 to 208 up; "New" ends at 45 across, and "Lock" reaches up to 138. "OldFront" starts
    // fully faded over "Front", so it is present in the tree without being seen.
    return layout::Panel("SmallCardCell").Size(300, 420).With<SmallCardCell>().Holds({
        layout::Button("Card").Size(300, 420).Fill(theme::kClear).Holds({
            Picture("Front", 0, 0, 300, 420, theme::kCardFace),
            Picture("OldFront", 0, 0, 300, 420, theme::Faded(theme::kCardFace, 0)),
            Picture("Back", 0, 0, 300, 420, theme::kCardBack).Hidden(),
        }),
        frame("Frame", "Images/Cards/cardFrame"),
        frame("SpecialFrame", "Images/Cards/insertFrame").Hidden(),
        Picture("Cover", 0, 0, 283, 389, kWhite).Disabled(),
        InfoStrip(),
        layout::Panel("Overlay").Size(300, 420).Fill(theme::kCardShade, false).Holds({
            Label("PlayerText", 0, 0, 270, 120, theme::kCaption, kWhite),
        }),
        // Top centre, clear of the picture's own position badge and star in its corners.
        Badge("New", 0, 186, 90, 40, theme::kBadgeNew, "New").Hidden(),
        Badge("Count", 110, 180, 64, 56, theme::kBadgeCount, "").Hidden(),
        Picture("Lock", 110, 110, 56, 56, kWhite).Then(Showing(CardLook::TradeLockIcon())).Hidden(),
        Picture("BookMark", -112, 112, 60, 60, kWhite).Then(Showing(CardLook::BookmarkMark())).Hidden(),
        layout::Panel("SelectedInTrade").Size(300, 420).Fill(theme::kTradePicked, false).Hidden(),
        TradeToggle(-116),
        Picture("Shine", 0, 0, 300, 420, theme::kGlint).Hidden(),
    });
}

// Expects the root built from SmallCardCellTree: the component and both tapped objects are looked
// up by type and name there.
void WireSmallCardCell(engine::Object& root) {
    auto* cell = root.GetComponent<SmallCardCell>();
    // The cell gets the alternative pictures as fields, so it can change cover or lock without
    // looking them up. The team placeholder and trade lock are the ones the tree already shows at
    // the start.
    cell->baseCoverSprite = CardLook::BaseCover();
    cell->insertCoverSprite = CardLook::InsertCover();
    cell->teamPlaceHolder = CardLook::TeamPlaceholder();
    cell->tradeLockIcon = CardLook::TradeLockIcon();
    cell->contestLockIcon = CardLook::ContestLockIcon();
    layout::OnTap(root.Find("Card"), cell, &SmallCardCell::TapAction);
    layout::OnTap(root.Find("TradeButton"), cell, &SmallCardCell::OnTradeButtonAction);
}

// The same 5:7 shape as the 300 x 420 cell: 700 / 980 and 300 / 420 are both about 0.714.
constexpr float kBigWidth = 700, kBigHeight = 980;

// Turns "Card" about its vertical axis: the front shows in the first half of
// the flip to the back, the back in the second, and the reverse going front.
void PoseFlip(engine::Object& root, float t, bool toBack) {
    // The object passed in is the one above "Card", so the animator has to sit on the panel root.
    // A missing card or face is skipped.
    engine::Object* card = root.Find("Card");
    if (!card) return;
    // t is the played fraction from 0 to 1, and turn is 0 for the front and 1 for the back. At t =
    // 0.25 the flip to the back has turn 0.25 and still shows the front; the flip to the front has
    // turn 0.75 and still shows the back.
    float turn = toBack ? t : 1 - t;
    // The width follows the cosine: 1 at turn 0, about 0.71 at 0.25, 0 at 0.5 and 1 again at the
    // end. Without the absolute value the second half would have a negative scale and the back
    // would appear mirrored.
    engine::RectTransform::Ensure(card)->localScale.x = std::fabs(std::cos(turn * std::numbers::pi_v<float>));
    // The faces swap at 0.5, where the card has practically no width, so the change is not seen.
    // The two conditions are opposites, so exactly one face is active after each pose.
    if (engine::Object* front = card->Find("Front")) front->SetActive(turn < 0.5f);
    if (engine::Object* back = card->Find("Back")) back->SetActive(turn >= 0.5f);
}

// Built on the first call and then shared by every panel, so it must hold nothing that belongs to
// one card. The samplers get the object to pose as an argument for that reason.
std::shared_ptr<const engine::AnimatorController> FlipController() {
    static auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "AlbumCardFlip";
        engine::AnimatorLayer layer;
        layer.defaultState = "Idle";
        engine::AnimatorState idle;
        idle.name = "Idle";
        engine::AnimatorState toBack;
        // The states carry BigCardView's own names because this layer has no triggers or
        // transitions: a flip has to be started by state name.
        toBack.name = BigCardView::kFlipBack;
        toBack.length = 0.4f;
        toBack.sample = [](engine::Object& o, float t) { PoseFlip(o, t, true); };
        engine::AnimatorState toFront;
        toFront.name = BigCardView::kFlipFront;
        toFront.length = 0.4f;
        toFront.sample = [](engine::Object& o, float t) { PoseFlip(o, t, false); };
        // The list copies the states, and the next line copies the layer, so names, lengths and
        // samplers must be complete before this point.
        layer.states = {idle, toBack, toFront};
        c->layers = {layer};
        return c;
    }();
    return controller;
}

// "Back": name, team and position, five attribute rows with bars, power
// ranking and multiplier, the game label with date and teams, six game and six
// season rows, and the GP figures.
Part CardBackTree() {
    constexpr engine::Color light = theme::kTextMutedOnDark;
    std::vector<Part> parts{
        Label("PlayerName", 0, 430, 640, 60, theme::kBody, kWhite),
        Label("TeamName", -60, 375, 480, 44, theme::kSmall, light),
        Label("Position", 260, 375, 100, 44, theme::kSmall, light),
        Picture("TeamLogo", -290, 430, 70, 70, kWhite).Then(Showing(CardLook::TeamPlaceholder())),
        Label("PowerRanking", -200, 310, 200, 50, theme::kCaption, kWhite),
        Label("Multiplier", 200, 310, 200, 50, theme::kCaption, kWhite),
    };
    // The first text names the row object, the second is the localization key of its caption. They
    // differ for "Hands", which is captioned with the key "Technique".
    const std::pair<const char*, const char*> rows[] = {
        {"Skill", "Skill"}, {"Power", "Power"}, {"Speed", "Speed"}, {"Hands", "Technique"}, {"Strength", "Strength"}};
    // The five rows sit at 225, 163, 101, 39 and -23. The panels are 150 high but only 62 apart,
    // so they overlap; their contents do not, since a row uses just the band from its caption at
    // -30 to its bar at -66. The last bar ends at -96, above the game label's top at -108.
    float y = 225;
    for (const auto& [name, key] : rows) {
        // The track is centred at 108 and 400 wide, so its left edge is at -92. "Bar" is placed at
        // -92 with its pivot on the left, which lets it shrink to a value while its left end stays
        // on the track's.
        parts.push_back(layout::Panel(name).At(0, y).Size(600, 150).Holds({
            Label("Label", -150, -30, 260, 36, theme::kTiny, light, key).Align(engine::TextAnchor::MiddleLeft),
            Label("Value", 250, -30, 100, 36, theme::kTiny, kWhite),
            Picture("Track", 108, -66, 400, 14, theme::kBarTrack),
            Picture("Bar", -92, -66, 400, 14, theme::kCardGreen).Anchored({{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}}),
        }));
        y -= 62;
    }
    parts.push_back(Label("GameLabel", -170, -128, 300, 40, theme::kSmall, kWhite));
    parts.push_back(Label("Date", 170, -128, 300, 40, theme::kSmall, light));
    parts.push_back(Label("Teams", 0, -170, 640, 40, theme::kSmall, kWhite));
    // A game row and a season row share the same height on the card, and the index is part of the
    // object's name, from "Game0" and "Season0" to "Game5" and "Season5".
    for (int i = 0; i < 6; ++i) {
        // The rows run from -212 down to -397 in steps of 37. The last one ends at -414, which
        // leaves the GP figures their place from -427 down.
        const float rowY = -212.0f - 37.0f * static_cast<float>(i);
        parts.push_back(Label("Game" + std::to_string(i), -160, rowY, 300, 34, theme::kTiny, light));
        parts.push_back(Label("Season" + std::to_string(i), 160, rowY, 300, 34, theme::kTiny, light));
    }
    parts.push_back(Label("GPLabel", -220, -445, 120, 36, theme::kTiny, light).Says("GP"));
    parts.push_back(Label("GP", -100, -445, 120, 36, theme::kSmall, kWhite));
    // The two escaped bytes are the UTF-8 form of the letter Ø, used here as the sign for an
    // average. Like "GP" above, this is fixed text without a localization key.
    parts.push_back(Label("AvgLabel", 80, -445, 120, 36, theme::kTiny, light).Says("\xC3\x98 GP"));
    parts.push_back(Label("AverageGP", 200, -445, 120, 36, theme::kSmall, kWhite));
    // Starts hidden so that the card opens on its front; PoseFlip activates it halfway through the
    // turn.
    return layout::Panel("Back").Stretch().Fill(theme::kCardBackPanel, false).With<CardBackView>(CardBackView::FullParts()).Holds(std::move(parts)).Hidden();
}

// The big card: "Card" with "Front" and "Back", the counts under it, the
// trade, share, bookmark and flip buttons along the foot, and "CloseButton".
Part AlbumCardPanelTree() {
    constexpr float w = kBigWidth, h = kBigHeight;
    // The pieces are stacked by their numbers: the card spans -270 to 710, the counts -370 to
    // -290, the bottom row -535 to -405, and the close button starts at 745. Moving the card means
    // moving the rest. Icons that share a place are alternatives: "ChaseIcon" lies over
    // "TradeIcon" and starts hidden, and the four bookmark and wish icons all start hidden. The
    // flip scales "Card" alone, so counts and buttons stay still.
    return layout::Panel("AlbumCardPanel").Stretch().Fill(theme::kScrimDeep).With<BigCardView>().With<SocialShare>().With<engine::Animator>().Holds({
        layout::Panel("Card").At(0, 220).Size(w, h).Holds({
            layout::Panel("Front").Stretch().Holds({
                Picture("PlayerIcon", 0, 0, w, h, theme::kCardFace),
                Picture("Shine", 0, 0, w, h, theme::kGlintSoft),
                Picture("Overlay", 0, 0, w, h, theme::kCardShade),
                Picture("CenterCount", 0, -430, 260, 64, theme::kCardStrip).Holds({
                    Label("Text", 0, 0, 240, 56, theme::kCaption, kWhite),
                }),
            }),
            CardBackTree(),
        }),
        // The print run and the copies held, under the card.
        layout::Panel("Counts").At(0, -330).Size(700, 80).Holds({
            Icon("PrintRunIcon", -300, 0, 52, "Images/Common/printRun"),
            Label("PrintRun", -190, 0, 170, 60, theme::kCaption, kWhite),
            Icon("MyCountIcon", 60, 0, 52, "Images/Common/copies"),
            Label("MyCount", 170, 0, 170, 60, theme::kCaption, kWhite),
        }),
        layout::Panel("Bottom").At(0, -470).Size(980, 130).Holds({
            IconButton("TradeButton", -330, 0, 300, 110).Hidden().Holds({
                Icon("TradeIcon", -110, 0, 64, "Images/Inbox/trade"),
                Icon("ChaseIcon", -110, 0, 64, "Images/Common/chase").Hidden(),
            }),
            IconButton("ShareButton", 0, 0, 300, 110).Hidden().Holds({Icon("ShareIcon", -110, 0, 64, "Images/Common/share")}),
            IconButton("BookMarkButton", 260, 0, 110, 110).Holds({
                Icon("BookMarkActive", 0, 0, 80, "Images/Common/bookmarkOn").Hidden(),
                Icon("BookMarkInActive", 0, 0, 80, "Images/Common/bookmark").Hidden(),
                Icon("WishListActive", 0, 0, 80, "Images/Common/wishOn").Hidden(),
                Icon("WishListInActive", 0, 0, 80, "Images/Common/wish").Hidden(),
            }),
            IconButton("FlipButton", 400, 0, 110, 110).Holds({Icon("FlipIcon", 0, 0, 72, "Images/Common/flip")}),
        }),
        ShellLayout::ButtonPart("CloseButton", {430, 800}, {110, 110}, "X"),
    });
}

void WireAlbumCardPanel(engine::Object& root) {
    auto* view = root.GetComponent<BigCardView>();
    auto* animator = root.GetComponent<engine::Animator>();
    // The tree adds the Animator without a controller, so the flip states do not exist for this
    // panel until this line.
    animator->runtimeAnimatorController = FlipController();
    view->animatorComponent = animator;
    // The captions make room for the icons on their left.
    for (const char* button : {"Bottom/TradeButton/Text", "Bottom/ShareButton/Text"})
        engine::RectTransform::Of(root.Find(button))->anchoredPosition = {30, 0};
    // The paths go through "Bottom", where the tree places these four buttons; "CloseButton" is a
    // direct child of the root.
    layout::OnTap(root.Find("Bottom/TradeButton"), view, &BigCardView::TradeButtonAction);
    layout::OnTap(root.Find("Bottom/ShareButton"), view, &BigCardView::ShareButtonAction);
    layout::OnTap(root.Find("Bottom/BookMarkButton"), view, &BigCardView::BookMarkButtonAction);
    layout::OnTap(root.Find("Bottom/FlipButton"), view, &BigCardView::FlipAction);
    layout::OnTap(root.Find("CloseButton"), view, &BigCardView::CloseAction);
    // The back key action keeps a checked reference rather than the raw pointer, so pressing back
    // after the view is gone does nothing. While the view lives, it does the same as the close
    // button.
    engine::Ref<BigCardView> self(view);
    auto* backKey = root.AddComponent<BackKeyPresence>();
    backKey->item = BackKeyItem::BigCardView;
    backKey->onBack = [self] {
        if (self) self->CloseAction();
    };
}

// InfoStrip and TradeToggle have 300 x 420 written into their positions and are reused in the copy
// cell, so these two sizes have to stay in step with them.
constexpr float kCopyWidth = 300, kCopyHeight = 420, kCopySpacing = 24;

// Turns a copy about its vertical axis; its faces swap when it is edge-on.
void PoseCopyFlip(engine::Object& root, float t) {
    // One sampler serves both directions, since the width curve is the same either way. Unlike
    // PoseFlip, it does not choose the face itself but leaves that to the cell.
    engine::RectTransform::Ensure(&root)->localScale.x = std::fabs(std::cos(t * std::numbers::pi_v<float>));
    // This holds for every sample from the middle to the end of the turn, so ChangeView is called
    // repeatedly in one flip, not once, and must bear that.
    if (t >= 0.5f)
        if (auto* cell = root.GetComponent<ConsolidatedCardCell>()) cell->ChangeView();
}

// Here flips are started by triggers, not by state name as in FlipController. The controller is
// again built once and shared by all copies.
std::shared_ptr<const engine::AnimatorController> CopyFlipController() {
    static auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "ConsolidatedCardFlip";
        for (const char* trigger : {"Front", "Back", "Shining"}) c->parameters.push_back({trigger});
        engine::AnimatorLayer layer;
        layer.defaultState = "Idle";
        engine::AnimatorState idle;
        idle.name = "Idle";
        engine::AnimatorState turn;
        turn.length = 0.3f;
        turn.sample = PoseCopyFlip;
        turn.name = "FlipToBack";
        // Copies the length and sampler already set on turn, so those have to be assigned first;
        // then just the name is replaced.
        engine::AnimatorState turnBack = turn;
        turnBack.name = "FlipToFront";
        layer.states = {idle, turn, turnBack};
        // The "Back" trigger starts "FlipToBack" and "Front" starts "FlipToFront". The trigger
        // names must match the parameters declared above, and the targets must match names in
        // layer.states.
        layer.transitions = {{"", "FlipToBack", {{engine::AnimatorConditionMode::If, "Back"}}},
                             {"", "FlipToFront", {{engine::AnimatorConditionMode::If, "Front"}}}};
        c->layers = {layer};
        return c;
    }();
    return controller;
}

// One copy: "Front" (the thumbnail), "Back", "SpecialFrame", "Views" with the
// texts, badges and "TradeButton", and "Shine".
Part ConsolidatedCardCellTree() {
    // The thumbnail covers the whole cell, and the cell itself is the button, so raycastTarget is
    // switched off to let taps through to it.
    const auto thumbnail = [](engine::Object& front) {
        auto* raw = front.AddComponent<engine::RawImage>();
        raw->raycastTarget = false;
        raw->color = theme::kCardThumb;
        front.AddComponent<RemoteImageBehaviour>();
    };
    // The root is the button here, while the small cell uses a "Card" child for that. The trade
    // toggle lies inside "Views", which is why its wiring path has that prefix.
    return layout::Button("ConsolidatedCardCell").Size(kCopyWidth, kCopyHeight).Fill(theme::kCardFace)
        .With<ConsolidatedCardCell>().With<engine::Animator>().Holds({
            layout::Panel("Front").Size(kCopyWidth, kCopyHeight).Then(thumbnail),
            Picture("Back", 0, 0, kCopyWidth, kCopyHeight, theme::kCardBack).Hidden(),
            Picture("SpecialFrame", 0, 0, kCopyWidth, kCopyHeight, theme::Faded(theme::kCardGold, 0.45f)).Hidden(),
            layout::Panel("Views").Stretch().Holds({
                InfoStrip(),
                Badge("New", -100, 180, 90, 44, theme::kBadgeNew, "New").Hidden(),
                Picture("Lock", 110, 180, 56, 56, kWhite).Then(Showing(CardLook::TradeLockIcon())).Hidden(),
                Picture("BookMark", -112, 112, 60, 60, kWhite).Then(Showing(CardLook::BookmarkMark())).Hidden(),
                TradeToggle(-116),
            }),
            Picture("Shine", 0, 0, kCopyWidth, kCopyHeight, theme::kGlint).Hidden(),
        });
}

void WireConsolidatedCardCell(engine::Object& root) {
    auto* cell = root.GetComponent<ConsolidatedCardCell>();
    auto* animator = root.GetComponent<engine::Animator>();
    animator->runtimeAnimatorController = CopyFlipController();
    cell->animator = animator;
    cell->animatorComponent = animator;
    cell->tradeLockIcon = CardLook::TradeLockIcon();
    cell->contestLockIcon = CardLook::ContestLockIcon();
    // The tap goes on the root itself; when the trade toggle is active it covers the whole cell
    // and takes the taps instead.
    layout::OnTap(&root, cell, &ConsolidatedCardCell::TapAction);
    layout::OnTap(root.Find("Views/TradeButton"), cell, &ConsolidatedCardCell::OnTradeButtonAction);
}

// The tree is built and wired into a prefab on the first call, and all grids of copies then share
// that one prefab.
std::shared_ptr<const engine::Prefab> ConsolidatedCardCellPrefab() {
    static auto prefab =
        layout::CellPrefab("Prefabs/Store/ConsolidatedCardCell", ConsolidatedCardCellTree(), WireConsolidatedCardCell);
    return prefab;
}

// A dimmed backdrop, a "Frame" with "Title" and "OkButton", and over it the
// grid "ConsolidatedCardTableView", whose "Content" holds the cells.
Part ConsolidatedViewTree() {
    // The list is 1260 high, so it ends at 630 above and below the centre, between the title's
    // lower edge at 655 and the button's upper edge at -645. Its white fill gives the mask its
    // shape and is not drawn itself, because showMaskGraphic is off.
    return layout::Panel("ConsolidatedView").Stretch().Fill(theme::kScrimDeep).Holds({
        layout::Panel("Frame").Size(1020, 1560).Fill(theme::kCopiesFrame).Holds({
            Label("Title", 0, 700, 800, 90, theme::kTitle, kWhite).Bold(),
            ShellLayout::ButtonPart("OkButton", {0, -700}, {360, 110}),
        }),
        layout::Panel(ConsolidatedCardsView::kChildName).Size(980, 1260)
            .Then([](engine::Object& list) { list.AddComponent<engine::Mask>()->showMaskGraphic = false; })
            .Fill(kWhite)
            .Holds({layout::Panel("Content").Anchored(layout::kTopEdge).Size(0, 0)}),
    });
}

void WireConsolidatedView(engine::Object& root) {
    engine::Object* list = root.Find(ConsolidatedCardsView::kChildName);
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::Object* content = list->Find("Content");
    scroll->content = engine::RectTransform::Of(content);
    // The grid needs the scroll rect and its content, so both are set up before it.
    auto* grid = list->AddComponent<ConsolidatedCardsTableView>();
    grid->scrollRect = scroll;
    grid->cellPrefab = ConsolidatedCardCellPrefab();
    // Three cells of 300 with two gaps of 24 take 948 of the list's 980 width. A fourth cell would
    // not fit.
    grid->cellsPerLine = 3;
    grid->cellWidth = kCopyWidth;
    grid->cellHeight = kCopyHeight;
    grid->spacing = kCopySpacing;
    // The view lives on the list object, not on the root, so ShowCopies has to find the child
    // first. Grid and view also point at each other, which is why both must exist before the links
    // are made.
    auto* view = list->AddComponent<ConsolidatedCardsView>();
    view->titleText = root.Find("Frame/Title")->GetComponent<engine::Text>();
    view->content = content;
    view->tableView = grid;
    grid->view = view;
    // Keyed returns a function that acts on an object. Label passes it to Then; here it is applied
    // directly to the text inside the finished button.
    ShellLayout::Keyed("Ok")(*root.Find("Frame/OkButton/Text"));
    layout::OnTap(root.Find("Frame/OkButton"), view, &ConsolidatedCardsView::OkButton);
    engine::Ref<ConsolidatedCardsView> self(view);
    auto* backKey = root.AddComponent<BackKeyPresence>();
    backKey->item = BackKeyItem::ConsolidatedCardsView;
    backKey->onBack = [self] {
        if (self) self->OkButton();
    };
}

bool ShowCopies(engine::Object* parent, const std::vector<Card>& copies, SmallCardCell* cell, bool isInTrade,
                bool bottomPanelHide) {
    engine::Engine* eng = engine::Engine::Current();
    // Each step yields null if the one before it failed, so a single check of the view covers a
    // missing engine, prefab, list object or component.
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(CardViewLauncher::kCopiesPrefab) : nullptr;
    engine::Object* o = prefab ? engine::Instantiate(prefab, parent) : nullptr;
    engine::Object* list = o ? o->Find(ConsolidatedCardsView::kChildName) : nullptr;
    ConsolidatedCardsView* view = list ? list->GetComponent<ConsolidatedCardsView>() : nullptr;
    if (!view) {
        // A panel without its view could not be closed by the user, so it is destroyed before
        // failure is reported.
        if (o) engine::Destroy(o);
        return false;
    }
    view->SetTradeCardsData(copies, cell, "DUPLICATE CARDS", isInTrade, bottomPanelHide);
    return true;
}

// The caller supplies the loaded prefab, and a null one ends in the same false result as a prefab
// without a BigCardView.
bool ShowBigCard(std::shared_ptr<const engine::Prefab> prefab, engine::Object* parent, const Card& card,
                 bool bottomPanelHide, bool isInTrade) {
    engine::Object* o = prefab ? engine::Instantiate(prefab, parent) : nullptr;
    BigCardView* view = o ? o->GetComponent<BigCardView>() : nullptr;
    if (!view) {
        if (o) engine::Destroy(o);
        return false;
    }
    // Puts the panel at its parent's origin, whatever position the instance came with.
    engine::RectTransform::Ensure(o)->SetLocalPosition({0, 0, 0});
    view->PresentModelViewController();
    view->SetData(card, bottomPanelHide, isInTrade);
    return true;
}
}  // namespace

// Must run before a card is opened, since the launcher's two entries are empty until then. The
// copy cell is not listed here because the grid gets its prefab directly in WireConsolidatedView.
void RegisterCardPrefabs(engine::Resources& resources) {
    layout::Register(resources, SmallCardCell::kPrefab, SmallCardCellTree(), WireSmallCardCell);
    layout::Register(resources, CardViewLauncher::kBigCardPrefab, AlbumCardPanelTree(), WireAlbumCardPanel);
    // Registers the very controller that WireAlbumCardPanel assigns, so lookup by name and the
    // panel share one object.
    engine::AnimatorController::Register(BigCardView::kAnimator, FlipController());
    layout::Register(resources, CardViewLauncher::kCopiesPrefab, ConsolidatedViewTree(), WireConsolidatedView);
    CardViewLauncher::Current().showBigCard = ShowBigCard;
    CardViewLauncher::Current().showCopies = ShowCopies;
    RegisterAlbumPrefabs(resources);
}

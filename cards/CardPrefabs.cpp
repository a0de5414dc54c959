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
#include "ui/RemoteImageBehaviour.h"
#include "ui/Theme.h"

namespace {
constexpr engine::Color kInk = theme::kTextOnLight;
constexpr engine::Color kWhite = theme::kPicture;  // pictures, and text on the card's dark strips

engine::Image* Picture(const std::string& name, engine::Object* parent, engine::Vector2 at, engine::Vector2 size,
                       engine::Color color) {
    return ShellLayout::AddImage(ShellLayout::Box(name, parent, at, size), color, false);
}

engine::Text* Label(const std::string& name, engine::Object* parent, engine::Vector2 at, engine::Vector2 size, int font,
                    engine::Color color) {
    engine::Text* t = ShellLayout::AddText(ShellLayout::Box(name, parent, at, size), font, color);
    t->resizeTextForBestFit = true;
    return t;
}

// A badge with a localized caption.
engine::Object* Badge(const std::string& name, engine::Object* parent, engine::Vector2 at, engine::Vector2 size,
                      engine::Color color, const std::string& key) {
    engine::Image* box = Picture(name, parent, at, size, color);
    engine::Text* caption = Label("Text", box->GetObject(), {0, 0}, size, theme::kTiny, kWhite);
    caption->fontStyle = engine::FontStyle::Bold;
    if (!key.empty()) caption->GetObject()->AddComponent<TextLocalizer>()->SetTargetID(key);
    return box->GetObject();
}

// The strip along a card's foot: "Info" with "Name", "Position", "Power",
// "Multiplier" and "TeamLogo", bound to a cell with those fields.
template <class Cell>
void BuildInfoStrip(engine::Object* parent, Cell& cell) {
    engine::Object* strip = ShellLayout::Box("Info", parent, {0, -170}, {300, 80});
    ShellLayout::AddImage(strip, {0.08f, 0.1f, 0.16f, 0.85f}, false);
    cell.playerNameText = Label("Name", strip, {-20, 14}, {240, 40}, theme::kSmall, kWhite);
    cell.positionNameText = Label("Position", strip, {-100, -22}, {80, 30}, theme::kTiny, kWhite);
    cell.powerRankingText = Label("Power", strip, {-10, -22}, {90, 30}, theme::kTiny, kWhite);
    cell.multiplierText = Label("Multiplier", strip, {80, -22}, {80, 30}, theme::kTiny, kWhite);
    engine::Image* logo = Picture("TeamLogo", strip, {120, 14}, {44, 44}, kWhite);
    logo->sprite = CardLook::TeamPlaceholder();
    cell.teamLogo = logo;
}

// 300 x 420: "Card" holds "Front", "OldFront" and "Back"; frames, cover,
// overlay, the info strip, the badges and the trade toggle lie over it.
void BuildSmallCardCell(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {300, 420};
    auto* cell = root.AddComponent<SmallCardCell>();
    engine::Ref<SmallCardCell> self(cell);

    engine::Object* card = ShellLayout::Box("Card", &root, {0, 0}, {300, 420});
    cell->playerFrontTrans = engine::RectTransform::Of(card);
    cell->playerFrontIcon = Picture("Front", card, {0, 0}, {300, 420}, {0.78f, 0.84f, 0.92f, 1});
    cell->playerFrontOldTableViewIcon = Picture("OldFront", card, {0, 0}, {300, 420}, {0.78f, 0.84f, 0.92f, 0});
    engine::Image* back = Picture("Back", card, {0, 0}, {300, 420}, {0.2f, 0.27f, 0.45f, 1});
    cell->playerBackIcon = back;
    cell->playerBackTrans = engine::RectTransform::Of(back->GetObject());
    back->GetObject()->SetActive(false);
    engine::Button* tap = card->AddComponent<engine::Button>();
    ShellLayout::AddImage(card, {1, 1, 1, 0});
    tap->onClick.Add([self] {
        if (self) self->TapAction();
    });

    // Frames: borders over the card, clear inside, so the card's own picture shows undimmed.
    auto frame = [&root](const char* name, const char* picture) {
        engine::Image* image = Picture(name, &root, {0, 0}, {300, 420}, kWhite);
        image->sprite = artwork::Sprite(picture, {300, 420});
        return image->GetObject();
    };
    cell->frameObject = frame("Frame", "Images/Cards/cardFrame");
    cell->specialFrame = frame("SpecialFrame", "Images/Cards/insertFrame");
    engine::Image* cover = Picture("Cover", &root, {0, 0}, {283, 389}, kWhite);
    cover->SetEnabled(false);
    cell->coverImage = cover;
    cell->baseCoverSprite = CardLook::BaseCover();
    cell->insertCoverSprite = CardLook::InsertCover();

    BuildInfoStrip(&root, *cell);
    cell->teamPlaceHolder = CardLook::TeamPlaceholder();

    engine::Object* overlay = ShellLayout::Box("Overlay", &root, {0, 0}, {300, 420});
    ShellLayout::AddImage(overlay, {0, 0, 0, 0.55f}, false);
    cell->overlayPanel = overlay;
    cell->playerText = Label("PlayerText", overlay, {0, 0}, {270, 120}, theme::kCaption, kWhite);

    cell->newPanel = Badge("New", &root, {-100, 180}, {90, 44}, {0.15f, 0.65f, 0.3f, 1}, "New");
    engine::Object* count = Badge("Count", &root, {110, 180}, {64, 56}, {0.85f, 0.2f, 0.2f, 1}, "");
    cell->countPanel = count;
    cell->countText = count->Find("Text")->GetComponent<engine::Text>();
    engine::Image* lock = Picture("Lock", &root, {110, 110}, {56, 56}, kWhite);
    lock->sprite = CardLook::TradeLockIcon();
    cell->lockPanel = lock;
    cell->tradeLockIcon = CardLook::TradeLockIcon();
    cell->contestLockIcon = CardLook::ContestLockIcon();
    cell->go_BookMarkImage = Picture("BookMark", &root, {-115, 110}, {40, 64}, {0.95f, 0.3f, 0.35f, 1})->GetObject();

    engine::Object* selected = ShellLayout::Box("SelectedInTrade", &root, {0, 0}, {300, 420});
    ShellLayout::AddImage(selected, {0.2f, 0.55f, 0.95f, 0.3f}, false);
    cell->selectedInTrade = selected;
    engine::Text* none = nullptr;
    engine::Button* toggle = ShellLayout::MakeButton("TradeButton", &root, {0, -110}, {120, 60}, &none);
    none->text = "";
    cell->tradeButton = toggle;
    cell->tradeActive = Picture("Active", toggle->GetObject(), {0, 0}, {120, 60}, {0.2f, 0.55f, 0.95f, 1})->GetObject();
    cell->tradeInActive =
        Picture("InActive", toggle->GetObject(), {0, 0}, {120, 60}, {0.6f, 0.6f, 0.65f, 1})->GetObject();
    toggle->onClick.Add([self] {
        if (self) self->OnTradeButtonAction();
    });
    for (engine::Object* o : {cell->newPanel.Get(), count, lock->GetObject(), cell->go_BookMarkImage.Get(), selected,
                              toggle->GetObject(), cell->specialFrame.Get()})
        o->SetActive(false);
    cell->shineObject = Picture("Shine", &root, {0, 0}, {300, 420}, {1, 1, 1, 0.25f})->GetObject();
    cell->shineObject->SetActive(false);
}
constexpr float kBigWidth = 700, kBigHeight = 980;

// Turns "Card" about its vertical axis: the front shows in the first half of
// the flip to the back, the back in the second, and the reverse going front.
void PoseFlip(engine::Object& root, float t, bool toBack) {
    engine::Object* card = root.Find("Card");
    if (!card) return;
    float turn = toBack ? t : 1 - t;
    engine::RectTransform::Ensure(card)->localScale.x = std::fabs(std::cos(turn * std::numbers::pi_v<float>));
    if (engine::Object* front = card->Find("Front")) front->SetActive(turn < 0.5f);
    if (engine::Object* back = card->Find("Back")) back->SetActive(turn >= 0.5f);
}

std::shared_ptr<const engine::AnimatorController> FlipController() {
    static auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "AlbumCardFlip";
        engine::AnimatorLayer layer;
        layer.defaultState = "Idle";
        engine::AnimatorState idle;
        idle.name = "Idle";
        engine::AnimatorState toBack;
        toBack.name = BigCardView::kFlipBack;
        toBack.length = 0.4f;
        toBack.sample = [](engine::Object& o, float t) { PoseFlip(o, t, true); };
        engine::AnimatorState toFront;
        toFront.name = BigCardView::kFlipFront;
        toFront.length = 0.4f;
        toFront.sample = [](engine::Object& o, float t) { PoseFlip(o, t, false); };
        layer.states = {idle, toBack, toFront};
        c->layers = {layer};
        return c;
    }();
    return controller;
}

engine::Text* Plain(const std::string& name, engine::Object* parent, engine::Vector2 at, engine::Vector2 size, int font,
                    engine::Color color, const std::string& key = "") {
    engine::Text* t = Label(name, parent, at, size, font, color);
    if (!key.empty()) t->GetObject()->AddComponent<TextLocalizer>()->SetTargetID(key);
    return t;
}

// "Back": name, team and position, five attribute rows with bars, power
// ranking and multiplier, the game label with date and teams, six game and six
// season rows, and the GP figures.
void BuildCardBack(engine::Object* back, CardBackView* view) {
    constexpr engine::Color light = theme::kTextMutedOnDark;
    view->playerNameText = Plain("PlayerName", back, {0, 430}, {640, 60}, theme::kBody, kWhite);
    view->teamNameText = Plain("TeamName", back, {-60, 375}, {480, 44}, theme::kSmall, light);
    view->playerPositionText = Plain("Position", back, {260, 375}, {100, 44}, theme::kSmall, light);
    engine::Image* logo = Picture("TeamLogo", back, {-290, 430}, {70, 70}, kWhite);
    logo->sprite = CardLook::TeamPlaceholder();
    view->teamLogo = logo;
    view->powerRankingText = Plain("PowerRanking", back, {-200, 310}, {200, 50}, theme::kCaption, kWhite);
    view->multiplierText = Plain("Multiplier", back, {200, 310}, {200, 50}, theme::kCaption, kWhite);

    struct Attribute {
        const char* name;
        const char* key;
        engine::Ref<engine::Text> CardBackView::*text;
        engine::Ref<engine::Image> CardBackView::*bar;
    };
    const Attribute rows[] = {
        {"Skill", "Skill", &CardBackView::skillText, &CardBackView::skillBar},
        {"Power", "Power", &CardBackView::defenseText, &CardBackView::powerBar},
        {"Speed", "Speed", &CardBackView::speedText, &CardBackView::speedBar},
        {"Hands", "Technique", &CardBackView::shootingText, &CardBackView::handsBar},
        {"Strength", "Strength", &CardBackView::strengthText, &CardBackView::strengthBar},
    };
    float y = 225;
    for (const auto& a : rows) {
        engine::Object* row = ShellLayout::Box(a.name, back, {0, y}, {600, 150});
        Plain("Label", row, {-150, -30}, {260, 36}, theme::kTiny, light, a.key)->alignment = engine::TextAnchor::MiddleLeft;
        view->*a.text = Plain("Value", row, {250, -30}, {100, 36}, theme::kTiny, kWhite);
        Picture("Track", row, {108, -66}, {400, 14}, {1, 1, 1, 0.2f});
        engine::Image* bar = Picture("Bar", row, {-92, -66}, {400, 14}, {0.3f, 0.8f, 0.55f, 1});
        auto* rect = engine::RectTransform::Of(bar->GetObject());
        rect->pivot = {0, 0.5f};
        (view->*a.bar) = bar;
        y -= 62;
    }
    view->gameLabelText = Plain("GameLabel", back, {-170, -128}, {300, 40}, theme::kSmall, kWhite);
    view->dateText = Plain("Date", back, {170, -128}, {300, 40}, theme::kSmall, light);
    view->teamsText = Plain("Teams", back, {0, -170}, {640, 40}, theme::kSmall, kWhite);
    for (int i = 0; i < 6; ++i) {
        float rowY = -212.0f - 37.0f * static_cast<float>(i);
        view->gameInfo[static_cast<size_t>(i)] = Plain("Game" + std::to_string(i), back, {-160, rowY}, {300, 34}, theme::kTiny, light);
        view->seasonInfo[static_cast<size_t>(i)] =
            Plain("Season" + std::to_string(i), back, {160, rowY}, {300, 34}, theme::kTiny, light);
    }
    Plain("GPLabel", back, {-220, -445}, {120, 36}, theme::kTiny, light)->text = "GP";
    view->gpValueText = Plain("GP", back, {-100, -445}, {120, 36}, theme::kSmall, kWhite);
    Plain("AvgLabel", back, {80, -445}, {120, 36}, theme::kTiny, light)->text = "\xC3\x98 GP";
    view->averageGpValueText = Plain("AverageGP", back, {200, -445}, {120, 36}, theme::kSmall, kWhite);
}

engine::Button* IconButton(const std::string& name, engine::Object* parent, engine::Vector2 at, engine::Vector2 size,
                           engine::Text** label) {
    engine::Text* text = nullptr;
    engine::Button* b = ShellLayout::MakeButton(name, parent, at, size, &text);
    text->text = "";
    if (label) *label = text;
    return b;
}

void BuildAlbumCardPanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, {0, 0, 0, 0.72f});
    auto* view = root.AddComponent<BigCardView>();
    engine::Ref<BigCardView> self(view);
    view->share = root.AddComponent<SocialShare>();
    auto* animator = root.AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = FlipController();
    view->animatorComponent = animator;

    engine::Object* card = ShellLayout::Box("Card", &root, {0, 220}, {kBigWidth, kBigHeight});
    engine::Object* front = ShellLayout::Stretched("Front", card);
    view->playerIcon = Picture("PlayerIcon", front, {0, 0}, {kBigWidth, kBigHeight}, {0.78f, 0.84f, 0.92f, 1});
    view->shineObject = Picture("Shine", front, {0, 0}, {kBigWidth, kBigHeight}, {1, 1, 1, 0.2f})->GetObject();
    engine::Object* overlay = Picture("Overlay", front, {0, 0}, {kBigWidth, kBigHeight}, {0, 0, 0, 0.55f})->GetObject();
    view->overlay = overlay;
    engine::Image* serial = Picture("CenterCount", front, {0, -430}, {260, 64}, {0.08f, 0.1f, 0.16f, 0.85f});
    view->centerCardCountText = Plain("Text", serial->GetObject(), {0, 0}, {240, 56}, theme::kCaption, kWhite);
    engine::Object* back = ShellLayout::Stretched("Back", card);
    ShellLayout::AddImage(back, {0.12f, 0.17f, 0.3f, 1}, false);
    BuildCardBack(back, back->AddComponent<CardBackView>());
    view->cardBackView = back->GetComponent<CardBackView>();
    back->SetActive(false);

    // The print run and the copies held, under the card.
    engine::Object* counts = ShellLayout::Box("Counts", &root, {0, -330}, {700, 80});
    Picture("PrintRunIcon", counts, {-300, 0}, {44, 44}, {0.95f, 0.78f, 0.25f, 1});
    view->cardGlobalCountText = Plain("PrintRun", counts, {-190, 0}, {170, 60}, theme::kCaption, kWhite);
    Picture("MyCountIcon", counts, {60, 0}, {44, 44}, {0.3f, 0.8f, 0.55f, 1});
    view->cardMyCountText = Plain("MyCount", counts, {170, 0}, {170, 60}, theme::kCaption, kWhite);

    engine::Object* bar = ShellLayout::Box("Bottom", &root, {0, -470}, {980, 130});
    engine::Text* tradeLabel = nullptr;
    engine::Button* trade = IconButton("TradeButton", bar, {-330, 0}, {300, 110}, &tradeLabel);
    tradeLabel->text = "";
    engine::RectTransform::Of(tradeLabel->GetObject())->anchoredPosition = {30, 0};
    view->tradeButton = trade;
    view->tradeButtonText = tradeLabel;
    view->tradeImage = Picture("TradeIcon", trade->GetObject(), {-110, 0}, {56, 56}, {0.2f, 0.55f, 0.95f, 1})->GetObject();
    view->chaseImage = Picture("ChaseIcon", trade->GetObject(), {-110, 0}, {56, 56}, {0.95f, 0.5f, 0.15f, 1})->GetObject();
    view->chaseImage->SetActive(false);
    trade->onClick.Add([self] {
        if (self) self->TradeButtonAction();
    });
    engine::Text* shareLabel = nullptr;
    engine::Button* shareButton = IconButton("ShareButton", bar, {0, 0}, {300, 110}, &shareLabel);
    view->shareButton = shareButton;
    view->shareButtonText = shareLabel;
    shareButton->onClick.Add([self] {
        if (self) self->ShareButtonAction();
    });
    engine::Button* mark = IconButton("BookMarkButton", bar, {260, 0}, {110, 110}, nullptr);
    view->bookMarkActive = Picture("BookMarkActive", mark->GetObject(), {0, 0}, {56, 80}, {0.95f, 0.3f, 0.35f, 1})->GetObject();
    view->bookMarkInActive =
        Picture("BookMarkInActive", mark->GetObject(), {0, 0}, {56, 80}, {0.7f, 0.7f, 0.75f, 1})->GetObject();
    view->wishListActive = Picture("WishListActive", mark->GetObject(), {0, 0}, {80, 70}, {0.95f, 0.75f, 0.2f, 1})->GetObject();
    view->wishListInActive =
        Picture("WishListInActive", mark->GetObject(), {0, 0}, {80, 70}, {0.7f, 0.7f, 0.75f, 1})->GetObject();
    mark->onClick.Add([self] {
        if (self) self->BookMarkButtonAction();
    });
    engine::Button* flip = IconButton("FlipButton", bar, {400, 0}, {110, 110}, nullptr);
    Picture("FlipIcon", flip->GetObject(), {0, 0}, {60, 60}, {0.2f, 0.55f, 0.95f, 1});
    flip->onClick.Add([self] {
        if (self) self->FlipAction();
    });
    engine::Text* closeLabel = nullptr;
    engine::Button* close = ShellLayout::MakeButton("CloseButton", &root, {430, 800}, {110, 110}, &closeLabel);
    closeLabel->text = "X";
    close->onClick.Add([self] {
        if (self) self->CloseAction();
    });
    for (engine::Object* o : {trade->GetObject(), shareButton->GetObject(), view->bookMarkActive.Get(),
                              view->bookMarkInActive.Get(), view->wishListActive.Get(), view->wishListInActive.Get()})
        o->SetActive(false);

    auto* backKey = root.AddComponent<BackKeyPresence>();
    backKey->item = BackKeyItem::BigCardView;
    backKey->onBack = [self] {
        if (self) self->CloseAction();
    };
}

constexpr float kCopyWidth = 300, kCopyHeight = 420, kCopySpacing = 24;

// Turns a copy about its vertical axis; its faces swap when it is edge-on.
void PoseCopyFlip(engine::Object& root, float t) {
    engine::RectTransform::Ensure(&root)->localScale.x = std::fabs(std::cos(t * std::numbers::pi_v<float>));
    if (t >= 0.5f)
        if (auto* cell = root.GetComponent<ConsolidatedCardCell>()) cell->ChangeView();
}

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
        engine::AnimatorState turnBack = turn;
        turnBack.name = "FlipToFront";
        layer.states = {idle, turn, turnBack};
        layer.transitions = {{"", "FlipToBack", {{engine::AnimatorConditionMode::If, "Back"}}},
                             {"", "FlipToFront", {{engine::AnimatorConditionMode::If, "Front"}}}};
        c->layers = {layer};
        return c;
    }();
    return controller;
}

// One copy: "Front" (the thumbnail), "Back", "SpecialFrame", "Views" with the
// texts, badges and "TradeButton", and "Shine".
void BuildConsolidatedCardCell(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kCopyWidth, kCopyHeight};
    auto* cell = root.AddComponent<ConsolidatedCardCell>();
    engine::Ref<ConsolidatedCardCell> self(cell);
    ShellLayout::AddImage(&root, {0.78f, 0.84f, 0.92f, 1});
    engine::Button* tap = root.AddComponent<engine::Button>();
    tap->onClick.Add([self] {
        if (self) self->TapAction();
    });
    auto* animator = root.AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = CopyFlipController();
    cell->animator = animator;
    cell->animatorComponent = animator;

    engine::Object* front = ShellLayout::Box("Front", &root, {0, 0}, {kCopyWidth, kCopyHeight});
    auto* thumbnail = front->AddComponent<engine::RawImage>();
    thumbnail->raycastTarget = false;
    thumbnail->color = {0.95f, 0.96f, 0.98f, 1};
    front->AddComponent<RemoteImageBehaviour>();
    cell->playerFront = front;
    engine::Object* back = Picture("Back", &root, {0, 0}, {kCopyWidth, kCopyHeight}, {0.2f, 0.27f, 0.45f, 1})->GetObject();
    cell->playerBack = back;
    back->SetActive(false);
    cell->specialFrame =
        Picture("SpecialFrame", &root, {0, 0}, {kCopyWidth, kCopyHeight}, {0.95f, 0.78f, 0.25f, 0.45f})->GetObject();

    engine::Object* views = ShellLayout::Stretched("Views", &root);
    BuildInfoStrip(views, *cell);
    cell->go_NewImage = Badge("New", views, {-100, 180}, {90, 44}, {0.15f, 0.65f, 0.3f, 1}, "New");
    engine::Image* lock = Picture("Lock", views, {110, 180}, {56, 56}, kWhite);
    lock->sprite = CardLook::TradeLockIcon();
    cell->go_LockImage = lock;
    cell->tradeLockIcon = CardLook::TradeLockIcon();
    cell->contestLockIcon = CardLook::ContestLockIcon();
    cell->go_bookmark = Picture("BookMark", views, {-115, 110}, {40, 64}, {0.95f, 0.3f, 0.35f, 1})->GetObject();
    engine::Button* toggle = IconButton("TradeButton", views, {0, -110}, {120, 60}, nullptr);
    cell->tradebutton = toggle;
    cell->tradeActive = Picture("Active", toggle->GetObject(), {0, 0}, {120, 60}, {0.2f, 0.55f, 0.95f, 1})->GetObject();
    cell->tradeInactive =
        Picture("InActive", toggle->GetObject(), {0, 0}, {120, 60}, {0.6f, 0.6f, 0.65f, 1})->GetObject();
    toggle->onClick.Add([self] {
        if (self) self->OnTradeButtonAction();
    });
    cell->shineObject = Picture("Shine", &root, {0, 0}, {kCopyWidth, kCopyHeight}, {1, 1, 1, 0.25f})->GetObject();
    for (engine::Object* o : {cell->go_NewImage.Get(), lock->GetObject(), cell->go_bookmark.Get(), toggle->GetObject(),
                              cell->specialFrame.Get(), cell->shineObject.Get()})
        o->SetActive(false);
}

std::shared_ptr<const engine::Prefab> ConsolidatedCardCellPrefab() {
    static auto prefab = [] {
        auto p = std::make_shared<engine::Prefab>();
        p->path = "Prefabs/Store/ConsolidatedCardCell";
        p->name = "ConsolidatedCardCell";
        p->build = BuildConsolidatedCardCell;
        return p;
    }();
    return prefab;
}

// A dimmed backdrop, a "Frame" with "Title" and "OkButton", and over it the
// grid "ConsolidatedCardTableView", whose "Content" holds the cells.
void BuildConsolidatedView(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, {0, 0, 0, 0.72f});
    engine::Object* frame = ShellLayout::Box("Frame", &root, {0, 0}, {1020, 1560});
    ShellLayout::AddImage(frame, {0.15f, 0.17f, 0.22f, 1});
    engine::Text* title = Label("Title", frame, {0, 700}, {800, 90}, theme::kTitle, kWhite);
    title->fontStyle = engine::FontStyle::Bold;

    engine::Object* list = ShellLayout::Box(ConsolidatedCardsView::kChildName, &root, {0, 0}, {980, 1260});
    list->AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(list, kWhite, true);
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::Object* content = engine::Object::Create("Content", list);
    auto* contentRect = engine::RectTransform::Ensure(content);
    contentRect->anchorMin = {0, 1};
    contentRect->anchorMax = {1, 1};
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, 0};
    scroll->content = contentRect;
    auto* grid = list->AddComponent<ConsolidatedCardsTableView>();
    grid->scrollRect = scroll;
    grid->cellPrefab = ConsolidatedCardCellPrefab();
    grid->cellsPerLine = 3;
    grid->cellWidth = kCopyWidth;
    grid->cellHeight = kCopyHeight;
    grid->spacing = kCopySpacing;
    auto* view = list->AddComponent<ConsolidatedCardsView>();
    view->titleText = title;
    view->content = content;
    view->tableView = grid;
    grid->view = view;
    engine::Ref<ConsolidatedCardsView> self(view);

    engine::Text* okLabel = nullptr;
    engine::Button* ok = ShellLayout::MakeButton("OkButton", frame, {0, -700}, {360, 110}, &okLabel);
    okLabel->GetObject()->AddComponent<TextLocalizer>()->SetTargetID("Ok");
    ok->onClick.Add([self] {
        if (self) self->OkButton();
    });
    auto* backKey = root.AddComponent<BackKeyPresence>();
    backKey->item = BackKeyItem::ConsolidatedCardsView;
    backKey->onBack = [self] {
        if (self) self->OkButton();
    };
}

bool ShowCopies(engine::Object* parent, const std::vector<Card>& copies, SmallCardCell* cell, bool isInTrade,
                bool bottomPanelHide) {
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(CardViewLauncher::kCopiesPrefab) : nullptr;
    engine::Object* o = prefab ? engine::Instantiate(prefab, parent) : nullptr;
    engine::Object* list = o ? o->Find(ConsolidatedCardsView::kChildName) : nullptr;
    ConsolidatedCardsView* view = list ? list->GetComponent<ConsolidatedCardsView>() : nullptr;
    if (!view) {
        if (o) engine::Destroy(o);
        return false;
    }
    view->SetTradeCardsData(copies, cell, "DUPLICATE CARDS", isInTrade, bottomPanelHide);
    return true;
}

bool ShowBigCard(std::shared_ptr<const engine::Prefab> prefab, engine::Object* parent, const Card& card,
                 bool bottomPanelHide, bool isInTrade) {
    engine::Object* o = prefab ? engine::Instantiate(prefab, parent) : nullptr;
    BigCardView* view = o ? o->GetComponent<BigCardView>() : nullptr;
    if (!view) {
        if (o) engine::Destroy(o);
        return false;
    }
    engine::RectTransform::Ensure(o)->SetLocalPosition({0, 0, 0});
    view->PresentModelViewController();
    view->SetData(card, bottomPanelHide, isInTrade);
    return true;
}
}  // namespace

void RegisterCardPrefabs(engine::Resources& resources) {
    resources.RegisterPrefab(SmallCardCell::kPrefab, BuildSmallCardCell);
    resources.RegisterPrefab(CardViewLauncher::kBigCardPrefab, BuildAlbumCardPanel);
    engine::AnimatorController::Register(BigCardView::kAnimator, FlipController());
    resources.RegisterPrefab(CardViewLauncher::kCopiesPrefab, BuildConsolidatedView);
    CardViewLauncher::Current().showBigCard = ShowBigCard;
    CardViewLauncher::Current().showCopies = ShowCopies;
    RegisterAlbumPrefabs(resources);
}

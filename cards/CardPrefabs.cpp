#include "cards/CardPrefabs.h"

#include "app/localization/TextLocalizer.h"
#include "app/screens/ShellLayout.h"
#include "cards/CardLook.h"
#include "cards/CardViewLauncher.h"
#include "cards/SmallCardCell.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
const engine::Color kInk(0.1f, 0.1f, 0.12f, 1);
const engine::Color kWhite(1, 1, 1, 1);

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
    engine::Text* caption = Label("Text", box->GetObject(), {0, 0}, size, 24, kWhite);
    caption->fontStyle = engine::FontStyle::Bold;
    if (!key.empty()) caption->GetObject()->AddComponent<TextLocalizer>()->SetTargetID(key);
    return box->GetObject();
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

    cell->frameObject = Picture("Frame", &root, {0, 0}, {300, 420}, {0.35f, 0.38f, 0.45f, 0.25f})->GetObject();
    cell->specialFrame = Picture("SpecialFrame", &root, {0, 0}, {300, 420}, {0.95f, 0.78f, 0.25f, 0.45f})->GetObject();
    engine::Image* cover = Picture("Cover", &root, {0, 0}, {283, 389}, kWhite);
    cover->SetEnabled(false);
    cell->coverImage = cover;
    cell->baseCoverSprite = CardLook::BaseCover();
    cell->insertCoverSprite = CardLook::InsertCover();

    engine::Object* strip = ShellLayout::Box("Info", &root, {0, -170}, {300, 80});
    ShellLayout::AddImage(strip, {0.08f, 0.1f, 0.16f, 0.85f}, false);
    cell->playerNameText = Label("Name", strip, {-20, 14}, {240, 40}, 26, kWhite);
    cell->positionNameText = Label("Position", strip, {-100, -22}, {80, 30}, 22, kWhite);
    cell->powerRankingText = Label("Power", strip, {-10, -22}, {90, 30}, 22, kWhite);
    cell->multiplierText = Label("Multiplier", strip, {80, -22}, {80, 30}, 22, kWhite);
    engine::Image* logo = Picture("TeamLogo", strip, {120, 14}, {44, 44}, kWhite);
    logo->sprite = CardLook::TeamPlaceholder();
    cell->teamLogo = logo;
    cell->teamPlaceHolder = CardLook::TeamPlaceholder();

    engine::Object* overlay = ShellLayout::Box("Overlay", &root, {0, 0}, {300, 420});
    ShellLayout::AddImage(overlay, {0, 0, 0, 0.55f}, false);
    cell->overlayPanel = overlay;
    cell->playerText = Label("PlayerText", overlay, {0, 0}, {270, 120}, 34, kWhite);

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
}  // namespace

void RegisterCardPrefabs(engine::Resources& resources) {
    resources.RegisterPrefab(SmallCardCell::kPrefab, BuildSmallCardCell);
}

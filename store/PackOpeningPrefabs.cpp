#include "store/PackOpeningPrefabs.h"

#include <cmath>
#include <memory>

#include "app/localization/TextLocalizer.h"
#include "app/screens/BackKeyPresence.h"
#include "app/screens/ShellLayout.h"
#include "cards/CardBackView.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/physics/Material.h"
#include "store/Box.h"
#include "store/CoinsMovingAnimation.h"
#include "store/InventoryCoverItem.h"
#include "store/InventoryPackItem.h"
#include "store/PackAnimationHelper.h"
#include "store/InventoryPackTableView.h"
#include "store/InventoryView.h"
#include "store/PurchaseSuccessPopUp.h"
#include "store/StoreCardView.h"
#include "store/StorePackAnimationHandler.h"
#include "ui/Theme.h"

namespace {
using engine::Object;
using engine::Vector2;

constexpr float kCardWidth = 900, kCardHeight = 1260;
constexpr float kPackCellWidth = 440, kPackCellHeight = 600;

engine::Text* Label(const char* name, Object* parent, Vector2 at, Vector2 size, int font, engine::Color color,
                    const char* key = nullptr) {
    engine::Text* t = ShellLayout::AddText(ShellLayout::Box(name, parent, at, size), font, color);
    t->resizeTextForBestFit = true;
    if (key) t->GetObject()->AddComponent<TextLocalizer>()->SetTargetID(key);
    return t;
}

template <class T>
engine::Button* Action(const char* name, Object* parent, Vector2 at, Vector2 size, T* target, void (T::*method)(),
                       engine::Text** label) {
    engine::Button* b = ShellLayout::MakeButton(name, parent, at, size, label);
    engine::Ref<T> self(target);
    b->onClick.Add([self, method] {
        if (T* t = self.Get()) (t->*method)();
    });
    return b;
}

// ---- the pop-up ----

// "Frame" with "Title" and "Buttons": "OpenNow", "SendToInventory", "AddToCollection",
// each a button and its description.
void BuildPurchasePopUp(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kScrim);
    auto* popup = root.AddComponent<PurchaseSuccessPopUp>();
    Object* frame = ShellLayout::Box("Frame", &root, {0, 0}, {1100, 1300});
    ShellLayout::AddImage(frame, theme::kLight);
    popup->titleText = Label("Title", frame, {0, 540}, {900, 110}, theme::kTitle, theme::kTextOnLight);
    popup->titleText->fontStyle = engine::FontStyle::Bold;
    Object* buttons = ShellLayout::Box("Buttons", frame, {0, -60}, {1000, 1000});
    auto* grid = buttons->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {1000, 300};
    grid->spacing = {0, 30};
    popup->layoutGroup = grid;
    struct Row {
        const char* name;
        void (PurchaseSuccessPopUp::*action)();
        const char* labelKey;
    };
    const Row rows[] = {{"OpenNow", &PurchaseSuccessPopUp::OpenNowAction, nullptr},
                        {"SendToInventory", &PurchaseSuccessPopUp::SendToInventoryAction, "SendToInventory"},
                        {"AddToCollection", &PurchaseSuccessPopUp::AddToCollectionAction, "AddToCollection"}};
    for (const Row& row : rows) {
        Object* cell = ShellLayout::Box(row.name, buttons, {0, 0}, {1000, 300});
        engine::Text* label = nullptr;
        engine::Button* b = Action("Button", cell, {0, 60}, {700, 130}, popup, row.action, &label);
        label->fontSize = theme::kBody;
        if (row.labelKey) label->GetObject()->AddComponent<TextLocalizer>()->SetTargetID(row.labelKey);
        popup->buttons.push_back(engine::RectTransform::Of(b->GetObject()));
        engine::Text* caption = Label("Caption", cell, {0, -80}, {960, 90}, theme::kCaption, theme::kTextMutedOnLight);
        if (row.action == &PurchaseSuccessPopUp::OpenNowAction) {
            popup->OpenObject = cell;
            popup->openText = label;
            popup->openNowText = caption;
        } else if (row.action == &PurchaseSuccessPopUp::SendToInventoryAction) {
            popup->sendToInventoryObject = cell;
            popup->sendToInventoryText = caption;
            caption->GetObject()->AddComponent<TextLocalizer>()->SetTargetID("PacksWaitInInventory");
        } else {
            popup->sendToCollection = cell;
            popup->sendToCollectionText = caption;
        }
    }
    engine::Ref<PurchaseSuccessPopUp> self(popup);
    auto* back = root.AddComponent<BackKeyPresence>();
    back->item = BackKeyItem::PurchaseSuccessPopUp;
    back->onBack = [self] {
        if (self) self->CloseAction();
    };
}

// ---- the reveal ----

std::shared_ptr<const engine::AnimatorController> Controller(const char* name,
                                                             std::vector<engine::AnimatorState> states) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = name;
    engine::AnimatorLayer layer;
    layer.defaultState = "Idle";
    engine::AnimatorState idle;
    idle.name = "Idle";
    layer.states.push_back(idle);
    for (engine::AnimatorState& s : states) {
        c->parameters.push_back({s.name});
        layer.transitions.push_back({"", s.name, {{engine::AnimatorConditionMode::If, s.name}}});
        layer.states.push_back(std::move(s));
    }
    c->layers = {layer};
    return c;
}

engine::AnimatorState State(const char* name, float length, std::vector<engine::AnimationEvent> events = {}) {
    engine::AnimatorState s;
    s.name = name;
    s.length = length;
    s.events = std::move(events);
    return s;
}

std::shared_ptr<const engine::AnimatorController> PackController() {
    using H = StorePackAnimationHandler;
    return Controller("StorePackAnimation",
                      {State(H::kPurchase, 1.2f, {{0.0f, H::kPackOpenStart, {}}, {1.15f, H::kPackAnimationEnd, {}}}),
                       State(H::kLater, 1.0f, {{0.95f, H::kLaterEnd, {}}})});
}

// The card turns edge-on and shows its back (or its face) from the middle of the turn.
void PoseTurn(Object& o, const std::string& kind, float t, bool toBack) {
    if (auto* rect = engine::RectTransform::Of(&o)) rect->localScale.x = std::abs(1.0f - 2.0f * t);
    if (Object* back = o.Find(kind + "/Back")) back->SetActive(toBack ? t >= 0.5f : t < 0.5f);
}

std::shared_ptr<const engine::AnimatorController> CardController() {
    std::vector<engine::AnimatorState> states;
    for (const char* kind : {"Normal", "Special"}) {
        const std::string k = kind;
        engine::AnimatorState start = State((k + "Start").c_str(), 0.4f);
        start.sample = [](Object& o, float t) {
            if (auto* rect = engine::RectTransform::Of(&o)) rect->localScale = {0.6f + 0.4f * t, 0.6f + 0.4f * t, 1};
        };
        engine::AnimatorState flip = State((k + "Flip").c_str(), 0.3f);
        flip.sample = [k](Object& o, float t) { PoseTurn(o, k, t, true); };
        engine::AnimatorState flipBack = State((k + "FlipBack").c_str(), 0.3f);
        flipBack.sample = [k](Object& o, float t) { PoseTurn(o, k, t, false); };
        engine::AnimatorState end = State((k + "End").c_str(), 0.6f,
                                          {{0.3f, StoreCardView::kSlideMiddle, {}}, {0.55f, StoreCardView::kSlideEnd, {}}});
        end.sample = [](Object& o, float t) {
            if (auto* rect = engine::RectTransform::Of(&o)) rect->anchoredPosition.y = 150 - 2400 * t;
        };
        for (engine::AnimatorState* s : {&start, &flip, &flipBack, &end}) states.push_back(std::move(*s));
    }
    return Controller("StoreCardView", std::move(states));
}

// "Name" and "Team" on the face; the back's name, team and attribute texts.
void BuildCardSide(Object* side, StoreCardView* view, bool special) {
    const engine::Color surface = special ? theme::kSpecialSurface : theme::kSurface;
    const engine::Color ink = special ? theme::kTextOnSpecial : theme::kTextOnDark;
    ShellLayout::AddImage(side, surface, false);
    Object* face = ShellLayout::Box("Front", side, {0, 40}, {kCardWidth - 60, kCardHeight - 200});
    engine::Image* picture = ShellLayout::AddImage(face, theme::kPicture, false);
    picture->preserveAspect = true;
    Object* shine = ShellLayout::Box("Shine", side, {0, 40}, {kCardWidth - 60, kCardHeight - 200});
    ShellLayout::AddImage(shine, special ? theme::kSpecialAccent : theme::kLightShade, false);
    Object* backObject = ShellLayout::Box("Back", side, {0, 40}, {kCardWidth - 60, kCardHeight - 200});
    ShellLayout::AddImage(backObject, surface, false);
    auto* back = backObject->AddComponent<CardBackView>();
    back->playerNameText = Label("PlayerName", backObject, {0, 420}, {760, 90}, theme::kHeading, ink);
    back->teamNameText = Label("TeamName", backObject, {0, 320}, {760, 70}, theme::kBody, ink);
    back->playerPositionText = Label("Position", backObject, {0, 230}, {760, 70}, theme::kBody, ink);
    back->powerRankingText = Label("PowerRank", backObject, {0, 100}, {760, 70}, theme::kBody, ink);
    back->speedText = Label("Speed", backObject, {0, 0}, {760, 70}, theme::kBody, ink);
    back->skillText = Label("Skill", backObject, {0, -100}, {760, 70}, theme::kBody, ink);
    back->strengthText = Label("Strength", backObject, {0, -200}, {760, 70}, theme::kBody, ink);
    backObject->SetActive(false);
    if (special) {
        view->frontSpecialImage = picture;
        view->shineObject_Special = shine;
        view->cardSpecialBack = back;
        view->specialSide = side;
    } else {
        view->frontImage = picture;
        view->shineObject = shine;
        view->cardBack = back;
        view->normalSide = side;
    }
}

// A revealed card: "Normal" and "Special" sides; the flip shows a side's "Back".
void BuildCardPanel(Object& root) {
    auto* rect = engine::RectTransform::Ensure(&root);
    rect->sizeDelta = {kCardWidth, kCardHeight};
    rect->anchoredPosition = {0, 150};
    auto* view = root.AddComponent<StoreCardView>();
    auto* animator = root.AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = CardController();
    view->cardAnimator = animator;
    BuildCardSide(ShellLayout::Stretched("Normal", &root), view, false);
    BuildCardSide(ShellLayout::Stretched("Special", &root), view, true);
}

// "BgPanel", "Cards" (the first card panel), "PackAnimation" (the pack's full
// picture and its two strips) and "BottomSet" (Flip and Close).
void BuildPackAnimSet(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kClear);
    auto* set = root.AddComponent<StorePackAnimationHandler>();
    Object* bg = ShellLayout::Stretched("BgPanel", &root);
    ShellLayout::AddImage(bg, theme::kBackground, false);
    set->bgPanel = bg;

    Object* cards = ShellLayout::Stretched("Cards", &root);
    Object* first = engine::Object::Create("CardPanelController", cards);
    BuildCardPanel(*first);
    first->SetActive(false);
    set->cardView = first->GetComponent<StoreCardView>();

    Object* pack = ShellLayout::Box("PackAnimation", &root, {0, 100}, {760, 1120});
    auto* animator = pack->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = PackController();
    set->go_PackAnimation = pack;
    set->packFullImage = ShellLayout::AddImage(ShellLayout::Box("PackFull", pack, {0, 0}, {760, 1000}), theme::kSurfaceRaised, false);
    set->fullImageMeshRenderer = set->packFullImage;
    set->packStripImage = ShellLayout::AddImage(ShellLayout::Box("PackStrip", pack, {0, -530}, {760, 60}), theme::kAccent, false);
    set->packtopstripimage = ShellLayout::AddImage(ShellLayout::Box("PackTopStrip", pack, {0, 530}, {760, 60}), theme::kAccent, false);
    pack->SetActive(false);
    // The pack animation's events reach the set on the root.
    auto* events = pack->AddComponent<engine::Behaviour>();
    engine::Ref<engine::Object> owner(&root);
    for (const char* name : {StorePackAnimationHandler::kPackOpenStart, StorePackAnimationHandler::kPackAnimationEnd,
                             StorePackAnimationHandler::kLaterEnd})
        events->RegisterMessage(name, [owner, name](const std::any& arg) {
            if (owner) owner->SendMessage(name, arg);
        });

    // Rests below the screen's lower edge until it slides up to it.
    Object* bottom = ShellLayout::Box("BottomSet", &root, {0, -260}, {1300, 200});
    auto* bottomRect = engine::RectTransform::Of(bottom);
    bottomRect->anchorMin = bottomRect->anchorMax = {0.5f, 0};
    bottomRect->pivot = {0.5f, 0};
    engine::Text* label = nullptr;
    Action("FlipButton", bottom, {-330, 20}, {520, 150}, set, &StorePackAnimationHandler::FlipButtonAction, &label);
    label->GetObject()->AddComponent<TextLocalizer>()->SetTargetID("Flip");
    Action("CloseButton", bottom, {330, 20}, {520, 150}, set, &StorePackAnimationHandler::CloseButtonAction, &label);
    label->GetObject()->AddComponent<TextLocalizer>()->SetTargetID("Close");
    bottom->SetActive(false);
    set->go_BottomSet = bottom;

    auto* back = root.AddComponent<BackKeyPresence>();
    back->item = BackKeyItem::PackOpening;
    back->onBack = [] {};
}

// ---- the box, its flying packs and the coin flight ----

std::shared_ptr<const engine::AnimatorController> BoxController() {
    engine::AnimatorState open = State("BoxOpen", 2.0f, {{1.9f, "EndAnim", {}}});
    open.sample = [](Object& o, float t) {
        if (Object* lid = o.Find("Top"))
            if (auto* rect = engine::RectTransform::Of(lid)) rect->anchoredPosition.y = 300 + 500 * t;
    };
    engine::AnimatorState close = State("BoxClose", 1.0f, {{0.95f, "DestroyBox", {}}});
    close.sample = [](Object& o, float t) {
        if (Object* lid = o.Find("Top"))
            if (auto* rect = engine::RectTransform::Of(lid)) rect->anchoredPosition.y = 800 - 500 * t;
    };
    return Controller("Box", {open, close});
}

std::shared_ptr<const engine::AnimatorController> FlyController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "PackFly";
    engine::AnimatorLayer layer;
    engine::AnimatorState fly = State("Fly", 1.0f, {{0.95f, "EndAnimation", {}}});
    // Up and to the top bar's right button, where the inventory count shows.
    fly.sample = [](Object& o, float t) {
        if (auto* rect = engine::RectTransform::Of(&o)) rect->anchoredPosition = {600 * t, 1200 * t};
    };
    layer.defaultState = "Fly";
    layer.states = {fly};
    c->layers = {layer};
    return c;
}

std::shared_ptr<const engine::AnimatorController> CoinController() {
    std::vector<engine::AnimatorState> states;
    for (const char* from : {"Top", "Middle", "Bottom"})
        states.push_back(State(from, 1.2f, {{1.15f, "OnAnimationEnd", {}}}));
    return Controller("CoinMoving", std::move(states));
}

engine::MeshRenderer* Mesh(Object* o, size_t slots, std::vector<std::shared_ptr<engine::Material>>* materials) {
    auto* mesh = o->AddComponent<engine::MeshRenderer>();
    for (size_t i = 0; i < slots && materials; ++i) materials->push_back(std::make_shared<engine::Material>());
    if (materials && !materials->empty()) mesh->material = materials->front();
    return mesh;
}

// "Bottom", "PackImage", "Top" (the lid), the covers "Cover" and "DownCover",
// and the power-ups "PowerUp_Coin" and "PowerUp_1".."PowerUp_3" with their icons.
void BuildBox(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kScrim);
    auto* box = root.AddComponent<Box>();
    auto* animator = root.AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = BoxController();
    box->boxAnimator = animator;
    Object* bottom = ShellLayout::Box("Bottom", &root, {0, -200}, {900, 700});
    box->bottomImage = ShellLayout::AddImage(bottom, theme::kSurfaceRaised, false);
    box->bottomMesh = Mesh(bottom, 3, &box->bottomMaterials);
    Object* pack = ShellLayout::Box("PackImage", &root, {0, 100}, {420, 600});
    box->packImage = ShellLayout::AddImage(pack, theme::kPicture, false);
    box->packImageMeshRenderer = Mesh(pack, 1, nullptr);
    Object* lid = ShellLayout::Box("Top", &root, {0, 300}, {960, 360});
    box->topImage = ShellLayout::AddImage(lid, theme::kSurface, false);
    box->topMesh = Mesh(lid, 4, &box->topMaterials);
    for (int i = 0; i < 2; ++i) box->insideBox.push_back(std::make_shared<engine::Material>());
    box->coverImage = ShellLayout::AddImage(ShellLayout::Box("Cover", &root, {0, 300}, {900, 300}), theme::kPattern, false);
    box->downCoverImage = ShellLayout::AddImage(ShellLayout::Box("DownCover", &root, {0, -200}, {860, 300}), theme::kPattern, false);
    Object* coin = ShellLayout::Box("PowerUp_Coin", &root, {0, 800}, {200, 200});
    ShellLayout::AddImage(coin, theme::kAccent, false);
    coin->SetActive(false);
    for (int n = 1; n <= 3; ++n) {
        Object* slot = ShellLayout::Box(("PowerUp_" + std::to_string(n)).c_str(), &root, {-500.0f + 250 * n, 800}, {200, 200});
        Object* power = ShellLayout::Stretched("PowerUp", slot);
        ShellLayout::AddImage(ShellLayout::Stretched("Icon", power), theme::kSpecialAccent, false);
    }
    auto* back = root.AddComponent<BackKeyPresence>();
    back->item = BackKeyItem::PackOpening;
    back->onBack = [] {};
}

void BuildFlyingPack(Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {300, 430};
    auto* helper = root.AddComponent<PackAnimationHelper>();
    helper->packImage = ShellLayout::AddImage(&root, theme::kPicture, false);
    helper->packImageMeshRenderer = Mesh(&root, 1, nullptr);
    root.AddComponent<engine::Animator>()->runtimeAnimatorController = FlyController();
    auto* back = root.AddComponent<BackKeyPresence>();
    back->item = BackKeyItem::PackOpening;
    back->onBack = [] {};
}

// "Rewards": the coins that fly.
void BuildCoinMoving(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    Object* rewards = ShellLayout::Box(CoinsMovingAnimation::kChild, &root, {0, 0}, {300, 300});
    ShellLayout::AddImage(rewards, theme::kAccent, false);
    auto* flight = rewards->AddComponent<CoinsMovingAnimation>();
    auto* animator = rewards->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = CoinController();
    flight->animator = animator;
}

// ---- the inventory ----

// "Frame" (a VIP and a normal frame), "Shine", "Name", "Description" and "Open".
void BuildInventoryPackCell(Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kPackCellWidth, kPackCellHeight};
    ShellLayout::AddImage(&root, theme::kSurface, false);
    auto* cell = root.AddComponent<InventoryPackItem>();
    Object* normal = ShellLayout::Stretched("NormalFrame", &root);
    ShellLayout::AddImage(normal, theme::kSurfaceRaised, false);
    Object* vip = ShellLayout::Stretched("VipFrame", &root);
    ShellLayout::AddImage(vip, theme::kVipSurface, false);
    cell->normalFrameObject = normal;
    cell->vipFrameObject = vip;
    engine::Image* picture = ShellLayout::AddImage(ShellLayout::Box("Picture", &root, {0, 80}, {280, 390}), theme::kPicture, false);
    picture->preserveAspect = true;
    cell->packImage = picture;
    Object* shine = ShellLayout::Box("Shine", &root, {0, 80}, {280, 390});
    ShellLayout::AddImage(shine, theme::kLightShade, false);
    cell->shineObject = shine;
    cell->packName = Label("Name", &root, {0, -170}, {400, 60}, theme::kHeading, theme::kTextOnDark);
    cell->description = Label("Description", &root, {0, -240}, {400, 50}, theme::kCaption, theme::kTextMutedOnDark);
    engine::Object* hit = ShellLayout::Stretched("Open", &root);
    ShellLayout::AddImage(hit, theme::kClear);
    auto* button = hit->AddComponent<engine::Button>();
    engine::Ref<InventoryPackItem> self(cell);
    button->onClick.Add([self] {
        if (self) self->TapAction();
    });
}

std::shared_ptr<const engine::Prefab> InventoryPackCell() {
    static auto prefab = [] {
        auto p = std::make_shared<engine::Prefab>();
        p->path = "Prefabs/Store/InventoryPackCell";
        p->name = "InventoryPackCell";
        p->build = BuildInventoryPackCell;
        return p;
    }();
    return prefab;
}

// The covers line: "Content" with a row per kind ("InsertCover", "BaseCover") and
// the Use button, or "NoCovers" when the user holds none.
InventoryCoverItem* BuildCoverItem(Object* panel) {
    auto* item = panel->AddComponent<InventoryCoverItem>();
    Object* content = ShellLayout::Stretched("Content", panel);
    item->coversContent = content;
    const struct {
        const char* name;
        const char* key;
        float y;
        engine::Ref<engine::Object> InventoryCoverItem::*row;
        engine::Ref<engine::Text> InventoryCoverItem::*count;
    } rows[] = {{"InsertCover", "Covers", 50, &InventoryCoverItem::InsertCover, &InventoryCoverItem::insertCoverCount},
                {"BaseCover", "Sleeves", -50, &InventoryCoverItem::BaseCover, &InventoryCoverItem::baseCoverCount}};
    for (const auto& r : rows) {
        Object* row = ShellLayout::Box(r.name, content, {-250, r.y}, {880, 90});
        Label("Title", row, {-180, 0}, {480, 80}, theme::kBody, theme::kTextOnDark, r.key);
        item->*r.count = Label("Count", row, {280, 0}, {300, 80}, theme::kHeading, theme::kTextAccentOnDark);
        item->*r.row = row;
    }
    engine::Text* label = nullptr;
    Action("UseButton", content, {500, 0}, {340, 140}, item, &InventoryCoverItem::UseButtonAction, &label);
    ShellLayout::Localize(label, "UseCovers");
    item->noCoversdata = Label("NoCovers", panel, {0, 0}, {1300, 100}, theme::kBody, theme::kTextMutedOnDark,
                               "NoCoversInInventory")->GetObject();
    item->noCoversdata->SetActive(false);
    return item;
}

// "MainPanel" (title, the pack panel with its grid and empty text, the covers
// panel, Buy Now and Buy Covers) and the hidden sub-panel "PackContent".
void BuildInventoryPanel(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground, false);
    auto* view = root.AddComponent<InventoryView>();
    Object* main = ShellLayout::Stretched("MainPanel", &root);
    view->mainPanel = main;
    engine::Text* title = Label("Title", main, {0, 1080}, {1200, 110}, theme::kTitle, theme::kTextOnDark, "Inventory");
    title->fontStyle = engine::FontStyle::Bold;

    Object* packs = ShellLayout::Box("InventoryPackPanel", main, {0, 180}, {1440, 1640});
    ShellLayout::AddImage(packs, theme::kSurface, false);
    view->inventoryPackPanel = packs;
    Object* mask = ShellLayout::Box("Mask", packs, {0, 0}, {1400, 1600});
    auto* maskComponent = mask->AddComponent<engine::Mask>();
    maskComponent->showMaskGraphic = false;
    ShellLayout::AddImage(mask, theme::kMaskShape, false);
    view->packMask = maskComponent;
    Object* scroll = ShellLayout::Stretched("Scroll", mask);
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->horizontal = false;
    Object* content = engine::Object::Create("Content", scroll);
    auto* contentRect = engine::RectTransform::Ensure(content);
    contentRect->anchorMin = {0, 1};
    contentRect->anchorMax = {1, 1};
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, 0};
    scrollRect->content = contentRect;
    auto* grid = scroll->AddComponent<GridInventoryPack>();
    grid->scrollRect = scrollRect;
    grid->cellPrefab = InventoryPackCell();
    grid->cellsPerLine = 3;
    grid->cellWidth = kPackCellWidth;
    grid->cellHeight = kPackCellHeight;
    grid->spacing = 30;
    auto* table = packs->AddComponent<InventoryPackTableView>();
    table->tableView = grid;
    grid->list = table;
    view->packTable = table;
    engine::Text* empty = Label("NoDataText", packs, {0, 0}, {1200, 120}, theme::kHeading, theme::kTextMutedOnDark,
                                "NoPacksInInventory");
    table->noDataText = empty->GetObject();
    empty->GetObject()->SetActive(false);
    packs->SetActive(false);

    Object* covers = ShellLayout::Box("InventoryCoverPanel", main, {0, -800}, {1440, 220});
    ShellLayout::AddImage(covers, theme::kSurface, false);
    view->inventoryCoverPanel = covers;
    view->coverItem = BuildCoverItem(covers);

    engine::Text* label = nullptr;
    Action("BuyNowButton", main, {-360, -1100}, {620, 150}, view, &InventoryView::OnBuyNowAction, &label);
    label->GetObject()->AddComponent<TextLocalizer>()->SetTargetID("BuyNow");
    Action("BuyCoversButton", main, {360, -1100}, {620, 150}, view, &InventoryView::OnBuyCoversAction, &label);
    label->GetObject()->AddComponent<TextLocalizer>()->SetTargetID("BuyCovers");

    Object* sub = ShellLayout::Stretched("PackContent", &root);
    sub->SetActive(false);
    view->packContent = sub;

    engine::Ref<InventoryView> self(view);
    auto* back = root.AddComponent<BackKeyPresence>();
    back->item = BackKeyItem::InventoryView;
    back->isOpen = [self] { return self && self->mainPanel && !self->mainPanel->ActiveSelf(); };
    back->onBack = [self] {
        if (self) self->BackToMainScreen();
    };
}
}  // namespace

void RegisterPackOpeningPrefabs(engine::Resources& resources) {
    resources.RegisterPrefab(PurchaseSuccessPopUp::kPrefab, BuildPurchasePopUp);
    resources.RegisterPrefab(StorePackAnimationHandler::kPrefab, BuildPackAnimSet);
    resources.RegisterPrefab(StoreCardView::kPrefab, BuildCardPanel);
    resources.RegisterPrefab(InventoryView::kPrefab, BuildInventoryPanel);
    resources.RegisterPrefab(Box::kPrefab, BuildBox);
    resources.RegisterPrefab(Box::kCoverPrefab, BuildBox);
    resources.RegisterPrefab(Box::kPackPrefab, BuildFlyingPack);
    resources.RegisterPrefab(CoinsMovingAnimation::kPrefab, BuildCoinMoving);
}

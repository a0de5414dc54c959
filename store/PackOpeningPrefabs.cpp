/*
 * Builds the pop-up, reveal, box, coin and inventory prefabs in two stages. A tree function
 * describes the panels, pictures and labels, and a wire function then works on the built root,
 * adding what needs live objects: taps, animator controllers, meshes and back-key handlers.
 * RegisterPackOpeningPrefabs pairs the two under a prefab path. Child names tie it together,
 * because the wire functions, the animation poses and the components' Parts() tables find objects
 * by path. Timed events in the animator states carry control back to the components as named
 * messages.
 */
#include "store/PackOpeningPrefabs.h"

#include <cmath>
#include <memory>

#include "app/screens/BackKeyPresence.h"
#include "app/screens/ShellLayout.h"
#include "cards/CardBackView.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "store/Box.h"
#include "store/CoinsMovingAnimation.h"
#include "store/InventoryCoverItem.h"
#include "store/InventoryPackItem.h"
#include "store/InventoryPackTableView.h"
#include "store/InventoryView.h"
#include "store/PackAnimationHelper.h"
#include "store/PurchaseSuccessPopUp.h"
#include "store/StoreCardView.h"
#include "store/StorePackAnimationHandler.h"
#include "ui/LayoutTree.h"
#include "ui/Artwork.h"
#include "ui/Theme.h"

namespace {
using engine::Object;
using engine::Vector2;
using layout::Part;

// The card panel's size. The face pictures are cut from it, and the card count label is placed
// above its top edge, so both follow a change here.
constexpr float kCardWidth = 900, kCardHeight = 1260;
// The card picture's serial plate, below its centre by 144 of its 350 units, on a face 1060 high.
constexpr float kSerialY = 40 - 144.0f * 1060 / 350;
// Shared by the cell's own tree and by the grid that lays the cells out, so that the two cannot
// drift apart.
constexpr float kPackCellWidth = 440, kPackCellHeight = 600;

// With a null key no text step is added and the label stays as built, for texts that a component
// sets, such as a card's name.
Part Label(const char* name, Vector2 at, Vector2 size, int font, engine::Color color, const char* key = nullptr) {
    Part p = layout::Text(name).At(at.x, at.y).Size(size.x, size.y).Ink(color, font).BestFit();
    if (key) p.Then(ShellLayout::Keyed(key));
    return p;
}

// A plain picture that takes no taps.
Part Picture(const char* name, Vector2 at, Vector2 size, engine::Color color) {
    return layout::Image(name).At(at.x, at.y).Size(size.x, size.y).Fill(color, false);
}

// A button whose label follows a text key.
Part Action(const char* name, Vector2 at, Vector2 size, const char* key) {
    Part b = ShellLayout::ButtonPart(name, at, size);
    // The key goes to the button's "Text" child, not to the button itself, so ButtonPart has to
    // supply a child of that name. With a null key the caption is left alone, as for "OpenNow",
    // whose text the pop-up binds as openText.
    if (key) b.Then([key](Object& o) { ShellLayout::Keyed(key)(*o.Find("Text")); });
    return b;
}

// Makes a build step that adds a back-key entry with an empty handler. The reveal, the box and the
// flying pack use it, so pressing back runs no closing code of theirs. The item is captured by
// value because the step may run after this call has returned.
std::function<void(Object&)> BackKey(BackKeyItem item) {
    return [item](Object& root) {
        auto* back = root.AddComponent<BackKeyPresence>();
        back->item = item;
        back->onBack = [] {};
    };
}

// ---- the pop-up ----

struct PopUpRow {
    // The row's child name under "Frame/Buttons". The tree, the tap wiring and
    // PurchaseSuccessPopUp::Parts() all build paths from it.
    const char* name;
    void (PurchaseSuccessPopUp::*action)();
    const char* labelKey;
    const char* captionKey;
};
// The order here is both the order on screen and the order of the pop-up's buttons list. A null
// key leaves that text for the pop-up to fill through its bound fields.
const PopUpRow kPopUpRows[] = {
    {"OpenNow", &PurchaseSuccessPopUp::OpenNowAction, nullptr, nullptr},
    {"SendToInventory", &PurchaseSuccessPopUp::SendToInventoryAction, "SendToInventory", "PacksWaitInInventory"},
    {"AddToCollection", &PurchaseSuccessPopUp::AddToCollectionAction, "AddToCollection", nullptr},
};

// "Frame" with "Title" and "Buttons": "OpenNow", "SendToInventory", "AddToCollection",
// each a button and its description.
Part PurchasePopUpTree() {
    // Rows are made first because their number comes from the table; each is 1000 by 300, the same
    // as the grid's cell below.
    std::vector<Part> rows;
    for (const PopUpRow& row : kPopUpRows)
        rows.push_back(layout::Panel(row.name).Size(1000, 300).Holds({
            Action("Button", {0, 60}, {700, 130}, row.labelKey),
            Label("Caption", {0, -80}, {960, 90}, theme::kCaption, theme::kTextMutedOnLight, row.captionKey),
        }));
    // Three rows of 300 with two gaps of 30 take 960 of the 1000 units in "Buttons". A fourth row
    // would need 1290, so the panel and the frame would have to grow with it.
    return layout::Panel("StorePurchasePopUp").Stretch().Fill(theme::kScrim).With<PurchaseSuccessPopUp>().Holds({
        layout::Panel("Frame").Size(1100, 1300).Fill(theme::kLight).Holds({
            Label("Title", {0, 540}, {900, 110}, theme::kTitle, theme::kTextOnLight).Bold(),
            layout::Panel("Buttons").At(0, -60).Size(1000, 1000).Grid({1000, 300}, {0, 30}).Holds(std::move(rows)),
        }),
    });
}

// Works on the built root, once the pop-up component and its rows exist. Each button gets its
// row's action and is then added to the buttons list, in table order.
void WirePurchasePopUp(Object& root) {
    auto* popup = root.GetComponent<PurchaseSuccessPopUp>();
    for (const PopUpRow& row : kPopUpRows) {
        Object* button = root.Find(std::string("Frame/Buttons/") + row.name + "/Button");
        layout::OnTap(button, popup, row.action);
        popup->buttons.push_back(engine::RectTransform::Of(button));
    }
    // The back handler keeps a Ref and tests it before the call, so nothing is closed through a
    // handle that no longer holds the pop-up.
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
    // Builds a one-layer controller that rests in "Idle" until a parameter is set. Each given
    // state gets a parameter of its own name and a transition that fires on it: "BoxOpen" is
    // entered by setting "BoxOpen". The transition names no source state, and none leads back to
    // "Idle".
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
        // The move comes last because the parameter and the transition above still read s.name,
        // which can't be relied on once the state has been moved from.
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

// Both states only keep time and send events, as neither has a pose. The event names are the
// handler's own constants, and WirePackAnimSet relays the same three to the root; a new event has
// to be added in both places.
std::shared_ptr<const engine::AnimatorController> PackController() {
    using H = StorePackAnimationHandler;
    return Controller("StorePackAnimation",
                      {State(H::kPurchase, 1.2f, {{0.0f, H::kPackOpenStart, {}}, {1.15f, H::kPackAnimationEnd, {}}}),
                       State(H::kLater, 1.0f, {{0.95f, H::kLaterEnd, {}}})});
}

// The card turns edge-on and shows its back (or its face) from the middle of the turn.
void PoseTurn(Object& o, const std::string& kind, float t, bool toBack) {
    // The width follows |1 - 2t|: 1 at t = 0, 0.5 at 0.25, 0 at 0.5 and back to 1 at the end. The
    // sides change places at 0.5, when the card has no width, so the swap isn't seen.
    if (auto* rect = engine::RectTransform::Of(&o)) rect->localScale.x = std::abs(1.0f - 2.0f * t);
    // Only "Back" is switched; the front stays active beneath it. At exactly t = 0.5 the new side
    // is already chosen in both directions.
    if (Object* back = o.Find(kind + "/Back")) back->SetActive(toBack ? t >= 0.5f : t < 0.5f);
}

// Makes four states for each side, named by side and step, such as "NormalStart", "NormalFlip",
// "NormalFlipBack" and "NormalEnd". The side's name is also the child that the flip poses look
// under.
std::shared_ptr<const engine::AnimatorController> CardController() {
    std::vector<engine::AnimatorState> states;
    for (const char* kind : {"Normal", "Special"}) {
        // A std::string, so that the names can be joined and the flip poses can keep their own
        // copy after the loop has ended.
        const std::string k = kind;
        engine::AnimatorState start = State((k + "Start").c_str(), 0.4f);
        // The card grows from 0.6 of its size to full size; halfway through it stands at 0.8.
        start.sample = [](Object& o, float t) {
            if (auto* rect = engine::RectTransform::Of(&o)) rect->localScale = {0.6f + 0.4f * t, 0.6f + 0.4f * t, 1};
        };
        engine::AnimatorState flip = State((k + "Flip").c_str(), 0.3f);
        flip.sample = [k](Object& o, float t) { PoseTurn(o, k, t, true); };
        engine::AnimatorState flipBack = State((k + "FlipBack").c_str(), 0.3f);
        flipBack.sample = [k](Object& o, float t) { PoseTurn(o, k, t, false); };
        engine::AnimatorState end = State((k + "End").c_str(), 0.6f,
                                          {{0.3f, StoreCardView::kSlideMiddle, {}}, {0.55f, StoreCardView::kSlideEnd, {}}});
        // Starts from y = 150, where CardPanelTree rests the panel, so the slide begins without a
        // jump. It is at -1050 halfway, which is when the event at 0.3 of 0.6 is sent, and at
        // -2250 by the end.
        end.sample = [](Object& o, float t) {
            if (auto* rect = engine::RectTransform::Of(&o)) rect->anchoredPosition.y = 150 - 2400 * t;
        };
        // Going through pointers lets the four states be moved into the vector; the elements of a
        // braced list of states would be const and have to be copied.
        for (engine::AnimatorState* s : {&start, &flip, &flipBack, &end}) states.push_back(std::move(*s));
    }
    return Controller("StoreCardView", std::move(states));
}

// "Front" and "Shine" on the face; the back's name, team and attribute texts.
Part CardSideTree(const char* name, bool special) {
    // The two sides differ in colours only. Their child names have to stay the same, because the
    // flip poses and StoreCardView::Parts() use the same names under "Normal" and "Special".
    const engine::Color surface = special ? theme::kSpecialSurface : theme::kSurface;
    const engine::Color ink = special ? theme::kTextOnSpecial : theme::kTextOnDark;
    // Comes to 840 by 1060. kSerialY is worked out from that 1060 as a plain number and gives
    // about -396, so a new card height needs both changed.
    const Vector2 face{kCardWidth - 60, kCardHeight - 200};
    // "Back" has the place and size of "Front" and is listed after it, since a flip turns "Back"
    // on without hiding the front. It starts hidden, so a new card shows its face, and the serial
    // plate stays hidden for copies without a number.
    return layout::Panel(name).Stretch().Fill(surface, false).Holds({
        Picture("Front", {0, 40}, face, theme::kPicture).Then([](Object& o) { o.GetComponent<engine::Image>()->preserveAspect = true; }),
        Picture("Shine", {0, 40}, face, special ? theme::kSpecialAccent : theme::kLightShade),
        // On the picture's serial plate (its foot, drawn blank): the copy's number, when it has one.
        Picture("Serial", {0, kSerialY}, {330, 80}, theme::kCardStrip).Hidden().Holds({
            Label("Text", {0, 0}, {310, 70}, theme::kHeading, theme::kTextOnDark),
        }),
        Picture("Back", {0, 40}, face, surface).With<CardBackView>(CardBackView::RevealParts()).Hidden().Holds({
            Label("PlayerName", {0, 420}, {760, 90}, theme::kHeading, ink),
            Label("TeamName", {0, 320}, {760, 70}, theme::kBody, ink),
            Label("Position", {0, 230}, {760, 70}, theme::kBody, ink),
            // Each value with its name before it.
            Label("PowerRankLabel", {-180, 100}, {400, 70}, theme::kBody, ink, "PowerRanking").Align(engine::TextAnchor::MiddleLeft),
            Label("PowerRank", {200, 100}, {320, 70}, theme::kBody, ink).Align(engine::TextAnchor::MiddleRight),
            Label("SpeedLabel", {-180, 0}, {400, 70}, theme::kBody, ink, "Speed").Align(engine::TextAnchor::MiddleLeft),
            Label("Speed", {200, 0}, {320, 70}, theme::kBody, ink).Align(engine::TextAnchor::MiddleRight),
            Label("SkillLabel", {-180, -100}, {400, 70}, theme::kBody, ink, "Skill").Align(engine::TextAnchor::MiddleLeft),
            Label("Skill", {200, -100}, {320, 70}, theme::kBody, ink).Align(engine::TextAnchor::MiddleRight),
            Label("StrengthLabel", {-180, -200}, {400, 70}, theme::kBody, ink, "Strength").Align(engine::TextAnchor::MiddleLeft),
            Label("Strength", {200, -200}, {320, 70}, theme::kBody, ink).Align(engine::TextAnchor::MiddleRight),
        }),
    });
}

// A revealed card: "Normal" and "Special" sides; the flip shows a side's "Back".
Part CardPanelTree() {
    // Used twice: as a prefab of its own, and as the first card inside the reveal set, which hides
    // its copy. The y of 150 is also written into the slide pose and the count label's position.
    return layout::Panel("CardPanelController").At(0, 150).Size(kCardWidth, kCardHeight).With<StoreCardView>().With<engine::Animator>().Holds({
        CardSideTree("Normal", false),
        CardSideTree("Special", true),
    });
}

// Called for the separate card prefab and for the card nested in the reveal set, so both know the
// same states.
void WireCardPanel(Object& root) {
    root.GetComponent<engine::Animator>()->runtimeAnimatorController = CardController();
}

// "BgPanel", "Cards" (the first card panel), "PackAnimation" (the pack's full
// picture and its two strips) and "BottomSet" (Flip and Close).
Part PackAnimSetTree() {
    // The card, the pack and the bottom buttons all start hidden, which leaves the background and
    // the count label until the handler shows them. The label's y comes to 150 + 630 + 70 = 850,
    // which is 70 above the card's top edge.
    return layout::Panel("StorePackAnimSet").Stretch().Fill(theme::kClear).With<StorePackAnimationHandler>().Holds({
        layout::Panel("BgPanel").Stretch().Fill(theme::kBackground, false),
        layout::Panel("Cards").Stretch().Holds({CardPanelTree().Hidden()}),
        // Above the card: which of the pack's cards it is.
        Label("Count", {0, 150 + kCardHeight / 2 + 70}, {400, 90}, theme::kHeading, theme::kTextOnDark),
        layout::Panel("PackAnimation").At(0, 100).Size(760, 1120).With<engine::Animator>().Hidden().Holds({
            Picture("PackFull", {0, 0}, {760, 1000}, theme::kSurfaceRaised),
            Picture("PackStrip", {0, -530}, {760, 60}, theme::kAccent),
            Picture("PackTopStrip", {0, 530}, {760, 60}, theme::kAccent),
        }),
        // Rests below the screen's lower edge until it slides up to it.
        layout::Panel("BottomSet").Anchored(layout::kBottom).At(0, -260).Size(1300, 200).Hidden().Holds({
            Action("FlipButton", {-330, 20}, {520, 150}, "Flip"),
            Action("CloseButton", {330, 20}, {520, 150}, "Close"),
        }),
    });
}

void WirePackAnimSet(Object& root) {
    auto* set = root.GetComponent<StorePackAnimationHandler>();
    // The nested card is built as part of this tree, so it has to be given its controller here.
    WireCardPanel(*root.Find("Cards/CardPanelController"));
    Object* pack = root.Find("PackAnimation");
    pack->GetComponent<engine::Animator>()->runtimeAnimatorController = PackController();
    // The pack animation's events reach the set on the root.
    auto* events = pack->AddComponent<engine::Behaviour>();
    // The animator sits on "PackAnimation" while the handler is on the root, so a plain Behaviour
    // on the child catches each event and passes it up with its argument. An event missing from
    // the list below would stop at the child. The Ref is tested before each send, in case the root
    // is gone.
    engine::Ref<engine::Object> owner(&root);
    for (const char* name : {StorePackAnimationHandler::kPackOpenStart, StorePackAnimationHandler::kPackAnimationEnd,
                             StorePackAnimationHandler::kLaterEnd})
        events->RegisterMessage(name, [owner, name](const std::any& arg) {
            if (owner) owner->SendMessage(name, arg);
        });
    layout::OnTap(root.Find("BottomSet/FlipButton"), set, &StorePackAnimationHandler::FlipButtonAction);
    layout::OnTap(root.Find("BottomSet/CloseButton"), set, &StorePackAnimationHandler::CloseButtonAction);
    // BackKey only returns a step; the second call runs it on this root.
    BackKey(BackKeyItem::PackOpening)(root);
}

// ---- the box, its flying packs and the coin flight ----

std::shared_ptr<const engine::AnimatorController> BoxController() {
    // The lid rises from 300, its y in BoxTree, to 800, and closing takes the same path down, so
    // the one state ends where the other begins. Halfway through either the lid is at 550. The
    // pictures other than "Top" are not moved.
    engine::AnimatorState open = State("BoxOpen", 2.0f, {{1.9f, "EndAnim", {}}});
    open.sample = [](Object& o, float t) {
        // The lid is looked up by name on each pose, and a box without a "Top" child simply isn't
        // posed.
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

// Doesn't use Controller, which would wait in "Idle" for a parameter. Here "Fly" is the default
// state, so a pack sets off without being told to. Its event near the end reaches
// PackAnimationHelper, which destroys the pack.
std::shared_ptr<const engine::AnimatorController> FlyController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "PackFly";
    engine::AnimatorLayer layer;
    engine::AnimatorState fly = State("Fly", 1.0f, {{0.95f, "EndAnimation", {}}});
    // Up and to the top bar's right button, where the inventory count shows.
    fly.sample = [](Object& o, float t) {
        // Sets the position outright, so the flight starts at (0, 0) wherever the pack was placed;
        // halfway it is at (300, 600).
        if (auto* rect = engine::RectTransform::Of(&o)) rect->anchoredPosition = {600 * t, 1200 * t};
    };
    layer.defaultState = "Fly";
    layer.states = {fly};
    c->layers = {layer};
    return c;
}

// One state for each starting place, picked by setting the parameter of that name. None has a
// pose, so the states give only the timing and the closing event.
std::shared_ptr<const engine::AnimatorController> CoinController() {
    std::vector<engine::AnimatorState> states;
    for (const char* from : {"Top", "Middle", "Bottom"})
        states.push_back(State(from, 1.2f, {{1.15f, "OnAnimationEnd", {}}}));
    return Controller("CoinMoving", std::move(states));
}

// Adds a renderer and, if a list is given, appends that many new materials to it and shows the
// first in the list. With a null list the slot count has no effect and the renderer keeps the
// material it came with.
engine::MeshRenderer* Mesh(Object* o, size_t slots, std::vector<std::shared_ptr<engine::Material>>* materials) {
    auto* mesh = o->AddComponent<engine::MeshRenderer>();
    for (size_t i = 0; i < slots && materials; ++i) materials->push_back(std::make_shared<engine::Material>());
    if (materials && !materials->empty()) mesh->material = materials->front();
    return mesh;
}


// "Bottom", "PackImage", "Top" (the lid), the covers "Cover" and "DownCover",
// and the power-ups "PowerUp_Coin" and "PowerUp_1".."PowerUp_3" with their icons.
Part BoxTree() {
    // "PowerUp_Coin" shares its place with "PowerUp_2", at (0, 800), and starts hidden so that the
    // two don't overlap.
    std::vector<Part> parts{
        Picture("Bottom", {0, -200}, {900, 700}, theme::kSurfaceRaised),
        Picture("PackImage", {0, 100}, {420, 600}, theme::kPicture),
        Picture("Top", {0, 300}, {960, 360}, theme::kSurface),
        Picture("Cover", {0, 300}, {900, 300}, theme::kPattern),
        Picture("DownCover", {0, -200}, {860, 300}, theme::kPattern),
        Picture("PowerUp_Coin", {0, 800}, {200, 200}, theme::kPicture)
            .Then([](Object& o) { o.GetComponent<engine::Image>()->sprite = artwork::Sprite("Images/Common/coins", {200, 200}); })
            .Hidden(),
    };
    // The x of -500 + 250n puts the three at -250, 0 and 250, centred above the box.
    for (int n = 1; n <= 3; ++n)
        parts.push_back(layout::Panel("PowerUp_" + std::to_string(n)).At(-500.0f + 250 * n, 800).Size(200, 200).Holds({
            layout::Panel("PowerUp").Stretch().Holds({layout::Image("Icon").Stretch().Fill(theme::kSpecialAccent, false)}),
        }));
    return layout::Panel("Box").Stretch().Fill(theme::kScrim).With<Box>().With<engine::Animator>().Holds(std::move(parts));
}

void WireBox(Object& root) {
    auto* box = root.GetComponent<Box>();
    // boxAnimator has already been filled through Box::Parts() by the time this runs; the line
    // relies on it and makes no null test.
    box->boxAnimator->runtimeAnimatorController = BoxController();
    // The base gets three materials and the lid four, kept in the box's lists so that single slots
    // can be reached later. The pack picture has one renderer and no list.
    box->bottomMesh = Mesh(root.Find("Bottom"), 3, &box->bottomMaterials);
    box->packImageMeshRenderer = Mesh(root.Find("PackImage"), 1, nullptr);
    box->topMesh = Mesh(root.Find("Top"), 4, &box->topMaterials);
    // These two belong to no renderer here; the box only holds them.
    for (int i = 0; i < 2; ++i) box->insideBox.push_back(std::make_shared<engine::Material>());
    BackKey(BackKeyItem::PackOpening)(root);
}

// The pack is a single object: picture, helper and animator all sit on the root, so the pose moves
// everything at once.
Part FlyingPackTree() {
    return layout::Image("Pack").Size(300, 430).Fill(theme::kPicture, false).With<PackAnimationHelper>().With<engine::Animator>();
}

void WireFlyingPack(Object& root) {
    auto* helper = root.GetComponent<PackAnimationHelper>();
    // The renderer is added by hand because PackAnimationHelper::Parts() binds only the flat
    // picture. SetView then gives both the same sprite.
    helper->packImageMeshRenderer = Mesh(&root, 1, nullptr);
    root.GetComponent<engine::Animator>()->runtimeAnimatorController = FlyController();
    BackKey(BackKeyItem::PackOpening)(root);
}

// "Rewards": the coins that fly.
Part CoinMovingTree() {
    // The component and its animator sit on the child, not on the root, so the root can fill the
    // screen while only the coins are animated. The child is named by a constant that
    // WireCoinMoving looks up too.
    return layout::Panel("CoinMoving").Stretch().Holds({
        Picture(CoinsMovingAnimation::kChild, {0, 0}, {300, 300}, theme::kPicture)
            .Then([](Object& o) { o.GetComponent<engine::Image>()->sprite = artwork::Sprite("Images/Common/coins", {300, 300}); })
            .With<CoinsMovingAnimation>()
            .With<engine::Animator>(),
    });
}

void WireCoinMoving(Object& root) {
    root.Find(CoinsMovingAnimation::kChild)->GetComponent<engine::Animator>()->runtimeAnimatorController = CoinController();
}

// ---- the inventory ----

// "Frame" (a VIP and a normal frame), "Shine", "Name", "Description" and "Open".
Part InventoryPackCellTree() {
    // "Open" is a clear button stretched over the whole cell and listed last, while the fills
    // beneath it take no taps, so a tap anywhere in the cell reaches it. Both frames are built,
    // and the cell's component holds a handle to each.
    return layout::Panel("InventoryPackCell").Size(kPackCellWidth, kPackCellHeight).Fill(theme::kSurface, false).With<InventoryPackItem>().Holds({
        layout::Panel("NormalFrame").Stretch().Fill(theme::kSurfaceRaised, false),
        layout::Panel("VipFrame").Stretch().Fill(theme::kVipSurface, false),
        Picture("Picture", {0, 80}, {280, 390}, theme::kPicture).Then([](Object& o) { o.GetComponent<engine::Image>()->preserveAspect = true; }),
        Picture("Shine", {0, 80}, {280, 390}, theme::kLightShade),
        Label("Name", {0, -170}, {400, 60}, theme::kHeading, theme::kTextOnDark),
        Label("Description", {0, -240}, {400, 50}, theme::kCaption, theme::kTextMutedOnDark),
        layout::Button("Open").Stretch().Fill(theme::kClear),
    });
}

std::shared_ptr<const engine::Prefab> InventoryPackCell() {
    // Made on the first call and shared by later ones, so the tree and its tap wiring are set up
    // once for all cells.
    static auto prefab = layout::CellPrefab("Prefabs/Store/InventoryPackCell", InventoryPackCellTree(), [](Object& root) {
        layout::OnTap(root.Find("Open"), root.GetComponent<InventoryPackItem>(), &InventoryPackItem::TapAction);
    });
    return prefab;
}

// The covers line: "Content" with a row per kind ("InsertCover", "BaseCover") and
// the Use button, or "NoCovers" when the user holds none.
Part CoverItemTree() {
    // The line spans y from -910 to -690, between the pack panel's foot at -640 and the top of the
    // buy buttons at -1025. A taller line would run into one of them. The use button's tap is
    // wired later, with the rest of the inventory.
    return layout::Panel("InventoryCoverPanel").At(0, -800).Size(1440, 220).Fill(theme::kSurface, false).With<InventoryCoverItem>().Holds({
        layout::Panel("Content").Stretch().Holds({
            layout::Panel("InsertCover").At(-250, 50).Size(880, 90).Holds({
                Label("Title", {-180, 0}, {480, 80}, theme::kBody, theme::kTextOnDark, "Covers"),
                Label("Count", {280, 0}, {300, 80}, theme::kHeading, theme::kTextAccentOnDark),
            }),
            layout::Panel("BaseCover").At(-250, -50).Size(880, 90).Holds({
                Label("Title", {-180, 0}, {480, 80}, theme::kBody, theme::kTextOnDark, "Sleeves"),
                Label("Count", {280, 0}, {300, 80}, theme::kHeading, theme::kTextAccentOnDark),
            }),
            ShellLayout::ButtonPart("UseButton", {500, 0}, {340, 140}).Then([](Object& b) {
                ShellLayout::Localized("UseCovers")(*b.Find("Text"));
            }),
        }),
        Label("NoCovers", {0, 0}, {1300, 100}, theme::kBody, theme::kTextMutedOnDark, "NoCoversInInventory").Hidden(),
    });
}

// "MainPanel" (title, the pack panel with its grid and empty text, the covers
// panel, Buy Now and Buy Covers) and the hidden sub-panel "PackContent".
Part InventoryPanelTree() {
    // "PackContent" stands beside "MainPanel" and not inside it, so it can be shown while the main
    // panel is switched off. The back key depends on this, as it looks at whether the main panel
    // is active.
    return layout::Panel("InventoryPanel").Stretch().Fill(theme::kBackground, false).With<InventoryView>().Holds({
        layout::Panel("MainPanel").Stretch().Holds({
            Label("Title", {0, 1080}, {1200, 110}, theme::kTitle, theme::kTextOnDark, "Inventory").Bold(),
            layout::Panel("InventoryPackPanel").At(0, 180).Size(1440, 1640).Fill(theme::kSurface, false).Hidden().Holds({
                layout::Panel("Mask").Size(1400, 1600).Fill(theme::kMaskShape, false)
                    .Then([](Object& o) { o.AddComponent<engine::Mask>()->showMaskGraphic = false; })
                    .Holds({layout::Panel("Scroll").Stretch().Holds({layout::Panel("Content").Anchored(layout::kTopEdge).Size(0, 0)})}),
                Label("NoDataText", {0, 0}, {1200, 120}, theme::kHeading, theme::kTextMutedOnDark, "NoPacksInInventory").Hidden(),
            }).Then([](Object& packs) {
                // These steps are listed ahead of InventoryPackTableView because that component
                // reads its tableView part from "Mask/Scroll", where the grid is added.
                Object* scroll = packs.Find("Mask/Scroll");
                auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
                scrollRect->horizontal = false;
                scrollRect->content = engine::RectTransform::Of(scroll->Find("Content"));
                auto* grid = scroll->AddComponent<GridInventoryPack>();
                grid->scrollRect = scrollRect;
                grid->cellPrefab = InventoryPackCell();
                // Three cells of 440 and two gaps of 30 take 1380 of the mask's 1400 width; a
                // fourth cell would be cut off.
                grid->cellsPerLine = 3;
                grid->cellWidth = kPackCellWidth;
                grid->cellHeight = kPackCellHeight;
                grid->spacing = 30;
            }).With<InventoryPackTableView>(),
            CoverItemTree(),
            Action("BuyNowButton", {-360, -1100}, {620, 150}, "BuyNow"),
            Action("BuyCoversButton", {360, -1100}, {620, 150}, "BuyCovers"),
        }),
        layout::Panel("PackContent").Stretch().Hidden(),
    });
}

// Needs the view's parts to be bound already, since it goes through packTable and coverItem
// without testing them.
void WireInventoryPanel(Object& root) {
    auto* view = root.GetComponent<InventoryView>();
    // InventoryView::Parts() has no entry for the mask, so it is fetched here from the object that
    // the tree gave one.
    view->packMask = root.Find("MainPanel/InventoryPackPanel/Mask")->GetComponent<engine::Mask>();
    // Links the grid back to the table view; the link the other way, tableView, comes from the
    // table's own Parts().
    view->packTable->tableView->list = view->packTable;
    layout::OnTap(view->coverItem->GetObject()->Find("Content/UseButton"), view->coverItem.Get(), &InventoryCoverItem::UseButtonAction);
    layout::OnTap(root.Find("MainPanel/BuyNowButton"), view, &InventoryView::OnBuyNowAction);
    layout::OnTap(root.Find("MainPanel/BuyCoversButton"), view, &InventoryView::OnBuyCoversAction);
    engine::Ref<InventoryView> self(view);
    auto* back = root.AddComponent<BackKeyPresence>();
    back->item = BackKeyItem::InventoryView;
    // Counts as open only while the main panel exists and is switched off, that is, while
    // something else has taken its place. With the main panel showing, this entry reports itself
    // closed.
    back->isOpen = [self] { return self && self->mainPanel && !self->mainPanel->ActiveSelf(); };
    back->onBack = [self] {
        if (self) self->BackToMainScreen();
    };
}
}  // namespace

// Ties each prefab path to its tree and its wire function. The inventory cell has no line here,
// because InventoryPackCell() makes it and the grid holds it directly.
void RegisterPackOpeningPrefabs(engine::Resources& resources) {
    layout::Register(resources, PurchaseSuccessPopUp::kPrefab, PurchasePopUpTree(), WirePurchasePopUp);
    layout::Register(resources, StorePackAnimationHandler::kPrefab, PackAnimSetTree(), WirePackAnimSet);
    layout::Register(resources, StoreCardView::kPrefab, CardPanelTree(), WireCardPanel);
    layout::Register(resources, InventoryView::kPrefab, InventoryPanelTree(), WireInventoryPanel);
    layout::Register(resources, Box::kPrefab, BoxTree(), WireBox);
    // The same tree and wiring under a second path, so a change to BoxTree or WireBox alters both
    // boxes.
    layout::Register(resources, Box::kCoverPrefab, BoxTree(), WireBox);
    layout::Register(resources, Box::kPackPrefab, FlyingPackTree(), WireFlyingPack);
    layout::Register(resources, CoinsMovingAnimation::kPrefab, CoinMovingTree(), WireCoinMoving);
}

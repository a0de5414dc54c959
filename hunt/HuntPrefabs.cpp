/*
 * Builds the hunt's screens and map cards in code and registers the builders under prefab names. A
 * screen builder fills the root it is given: it adds the controller component, creates boxes,
 * labels and buttons, and stores handles to them in the controller's public fields. Clicks go the
 * other way: a button's callback holds a Ref to its controller and tests it before the call.
 * Siblings are added back to front, and many parts start inactive, at scale 0 or parked outside
 * the screen until they are needed.
 */
#include "hunt/HuntPrefabs.h"

#include "app/screens/ShellLayout.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SpriteRenderer.h"
#include "engine/physics/Transform.h"
#include "engine/render/WorldView.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hunt/ARViewController.h"
#include "hunt/CaptureController.h"
#include "hunt/CaptureDevices.h"
#include "hunt/CardHunterController.h"
#include "hunt/CardHunterUiManager.h"
#include "hunt/HuntArt.h"
#include "hunt/Maps.h"
#include "hunt/TutorialScreenScroll.h"
#include "store/DailyBonusData.h"
#include "ui/Theme.h"

namespace {

using engine::Object;
using engine::Transform;
using engine::Vector2;
using L = ShellLayout;

// Best fit is on for labels made here, so the box size matters as much as the font size once a
// translated string gets long. The toast's text is made without this helper, because there the
// panel grows to suit the text.
engine::Text* Label(const char* name, Object* parent, Vector2 at, Vector2 size, int font, engine::Color ink) {
    engine::Text* text = L::AddText(L::Box(name, parent, at, size), font, ink);
    text->resizeTextForBestFit = true;
    return text;
}

// MakeButton hands its label back through the last argument, and the label is styled only if there
// is one. A null key leaves the caption to the caller, which then writes a sign such as "+" or
// draws its own bars on the button.
engine::Button* Action(const char* name, Object* parent, Vector2 at, Vector2 size, engine::Color surface, const char* key) {
    engine::Text* label = nullptr;
    engine::Button* button = L::MakeButton(name, parent, at, size, &label);
    if (auto* image = button->GetComponent<engine::Image>()) image->color = surface;
    if (label) {
        label->color = theme::kTextOnDark;
        if (key) L::Localize(label, key);
    }
    return button;
}

// A counter: its colour shows whether any are left; the plus opens the covers store.
void Counter(const char* name, Object* parent, Vector2 at, const char* key, engine::Ref<engine::Image>& bg,
             engine::Ref<engine::Text>& count, CardHunterUiManager* ui, void (CardHunterUiManager::*buy)()) {
    // The children share the width without overlap: the kind's name covers -200..20 and the count
    // 20..120 from the box's centre, with the plus to their right. Widening one means moving the
    // others.
    Object* box = L::Box(name, parent, at, {420, 130});
    // The covers colour until the counts arrive; the controller recolours it by the count.
    bg = engine::Ref<engine::Image>(L::AddImage(box, CardHunterController::kHasCoversBGColor, false));
    L::Localize(Label("Kind", box, {-90, 0}, {220, 80}, theme::kBody, theme::kTextOnLight), key);
    count = engine::Ref<engine::Text>(Label("Count", box, {70, 0}, {100, 90}, theme::kHeading, theme::kTextOnLight));
    engine::Ref<CardHunterUiManager> self(ui);
    // The purchase action comes in as a member pointer, so one helper serves both counters. The
    // callback copies the handle and the pointer, since the parameters of this function are gone
    // by the time of a click.
    Action("Plus", box, {170, 0}, {90, 90}, theme::kPrimary, nullptr)->onClick.Add([self, buy] {
        if (self) (self.Get()->*buy)();
    });
    // The path joins the name given to Action above with the "Text" child of the button, so
    // renaming either leaves the button without its sign.
    if (Object* plus = box->Find("Plus/Text")) plus->GetComponent<engine::Text>()->text = "+";
}

// A venue out of reach: its picture, name and address in the middle, a hint
// sliding down from the top and the close button up from the bottom.
void BuildVenuePanel(Object& manager, CardHunterUiManager* ui) {
    Object* panel = L::Stretched("VenuePanel", &manager);
    ui->venuePanelObject = engine::Ref<Object>(panel);
    engine::Ref<CardHunterUiManager> self(ui);
    auto hide = [self] {
        if (self) self->HideVenueView();
    };
    Object* centre = L::Box("CentreView", panel, {0, 0}, {1200, 1000});
    L::AddImage(centre, theme::kSurface);
    // Active but invisible: x and y are scaled to 0, so the panel shows nothing until the scale is
    // raised. The z scale stays 1, and only x and y have to grow.
    engine::RectTransform::Of(centre)->localScale = {0, 0, 1};
    ui->centreView = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(centre));
    Object* icon = L::Box("LandMarkIcon", centre, {0, 170}, {1040, 560});
    ui->landMarkIcon = engine::Ref<engine::Image>(L::AddImage(icon, engine::Color::White(), false));
    ui->Defaultsprite = HuntArt::VenuePin();
    ui->venueTitleText = engine::Ref<engine::Text>(Label("Title", centre, {0, -200}, {1100, 110}, theme::kTitle,
                                                         theme::kTextAccentOnDark));
    ui->venueDetailsText = engine::Ref<engine::Text>(Label("Details", centre, {0, -350}, {1100, 150}, theme::kHeading,
                                                           theme::kTextOnDark));
    // The top and bottom views are parked at plus and minus the same constant. It belongs to the
    // manager, so the resting places built here and the ones the manager knows can't drift apart.
    Object* top = L::Box("TopView", panel, {0, CardHunterUiManager::kPanelHiddenY}, {1300, 180});
    L::AddImage(top, theme::kSurface, false);
    L::Localize(Label("Hint", top, {0, 0}, {1240, 160}, theme::kHeading, theme::kTextOnDark), "WalkCloserToVenue", false);
    ui->topView = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(top));
    Object* bottom = L::Box("BottomView", panel, {0, -CardHunterUiManager::kPanelHiddenY}, {700, 160});
    Action("Close", bottom, {0, 0}, {660, 150}, theme::kPrimary, "Close")->onClick.Add(hide);
    ui->bottomView = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(bottom));
}

// Two siblings lie under the root: the background first, so it is drawn behind, then the manager's
// object with all the controls. The screen's controller sits on the root itself, the UI manager on
// the child.
void BuildScreen(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    root.AddComponent<CardHunterController>();
    Object* bg = L::Stretched("BgPanel", &root);
    L::AddImage(bg, theme::kBackground, false);
    // The background starts switched off and is reached through the manager's bgpanel handle.
    bg->SetActive(false);

    Object* manager = L::Stretched(CardHunterUiManager::kObjectName, &root);
    auto* ui = manager->AddComponent<CardHunterUiManager>();
    ui->bgpanel = engine::Ref<Object>(bg);
    engine::Ref<CardHunterUiManager> self(ui);
    // Turns a manager method into a click handler. The inner lambda copies the handle and the
    // member pointer; a reference to either would dangle once this builder returns, long before
    // the first tap.
    auto tap = [self](void (CardHunterUiManager::*action)()) {
        return [self, action] {
            if (self) (self.Get()->*action)();
        };
    };

    Object* top = L::Box("TopPanel", manager, {0, 1010}, {1536, 160});
    ui->TopPanel = engine::Ref<Object>(top);
    // Counter writes its image and text handles straight into the manager's fields. The sleeves go
    // with the base cover fields and the hard covers with the insert cover fields; crossing the
    // pairs would show one kind's count under the other's name.
    Counter("Sleeves", top, {-260, 0}, "Sleeves", ui->baseCoverBG, ui->baseCoversText, ui,
            &CardHunterUiManager::SleevesCoverButtonAction);
    Counter("HardCovers", top, {260, 0}, "Covers", ui->insertCoverBG, ui->insertCoversText, ui,
            &CardHunterUiManager::HardCoverButtonAction);

    Object* reward = L::Box("RewardPanel", manager, {0, -1150}, {700, 200});
    L::AddImage(reward, theme::kSurface, false);
    ui->rewardpanel = engine::Ref<Object>(reward);
    Object* timer = L::Box("Timer", reward, {0, 0}, {660, 180});
    L::Localize(Label("Title", timer, {0, 45}, {640, 70}, theme::kBody, theme::kTextOnDark), "FreeCoversIn");
    ui->CountDownTimerText = engine::Ref<engine::Text>(Label("Time", timer, {0, -40}, {640, 90}, theme::kHeading,
                                                             theme::kTextAccentOnDark));
    ui->timerObject = engine::Ref<Object>(timer);
    engine::Button* claim = Action("Claim", reward, {0, 0}, {620, 160}, theme::kPrimary, "Claim");
    claim->onClick.Add(tap(&CardHunterUiManager::OnCollectReward));
    ui->claimObject = engine::Ref<Object>(claim->GetObject());
    // The claim button and the timer lie on the same spot in the reward panel, so at most one of
    // them may be active. Both start off, which leaves the panel empty until one is chosen.
    claim->GetObject()->SetActive(false);
    timer->SetActive(false);

    // The menu button's three bars, and the menu it opens.
    engine::Button* menuButton = Action("MenuButton", manager, {-620, -1150}, {180, 180}, theme::kSurface, nullptr);
    menuButton->onClick.Add(tap(&CardHunterUiManager::SetMenuView));
    Object* lines[3];
    // Each bar turns about its left end, so the first and third cross into an X.
    const Vector2 at[3] = {ui->_firstLineResetPosition, {-40, 13}, ui->_thirdLineResetPosition};
    for (int i = 0; i < 3; ++i) {
        lines[i] = L::Box("Line" + std::to_string(i + 1), menuButton->GetObject(), at[i], {80, 12});
        engine::RectTransform* bar = engine::RectTransform::Of(lines[i]);
        bar->pivot = {0, 0.5f};
        // Written again after the pivot, because the position places the pivot point. With the
        // pivot at the left edge, the middle bar's {-40, 13} puts its left end at -40, and its 80
        // units of width run to 40, centred on the button.
        bar->anchoredPosition = at[i];
        L::AddImage(lines[i], theme::kTextOnDark, false);
    }
    ui->firstLine = engine::Ref<Object>(lines[0]);
    ui->secondLine = engine::Ref<Object>(lines[1]);
    ui->thirdLine = engine::Ref<Object>(lines[2]);
    Object* menu = L::Box("Menu", manager, {-400, -700}, {640, 560});
    L::AddImage(menu, theme::kSurface, false);
    engine::RectTransform::Of(menu)->localScale = {0, 0, 1};
    ui->backGround = engine::Ref<Object>(menu);
    engine::Button* captured = Action("CapturedCards", menu, {0, 120}, {560, 140}, theme::kSurfaceRaised, "CapturedCards");
    // The menu is closed first, then the collection opens. The handle is tested once for both
    // calls.
    captured->onClick.Add([self] {
        if (!self) return;
        self->HidemenuView();
        self->CardCollection();
    });
    engine::Button* store = Action("CoversStore", menu, {0, -60}, {560, 140}, theme::kSurfaceRaised, "Covers");
    store->onClick.Add([self] {
        // No kind of cover is named here, unlike the plus buttons of the two counters, which have
        // an action of their own for each kind.
        if (self) self->StoreActions(CoverType::none);
    });
    // The entries get a scale of 0 of their own inside a menu that is also at 0. The scales
    // multiply, so an entry stays invisible until both have grown. menuElements keeps them in the
    // order of this list, top entry first.
    for (engine::Button* element : {captured, store}) {
        engine::RectTransform::Of(element->GetObject())->localScale = {0, 0, 1};
        ui->menuElements.push_back(engine::Ref<Object>(element->GetObject()));
    }
    // This is the covers entry of the menu, not one of the plus buttons on the counters.
    ui->plusButton = engine::Ref<Object>(store->GetObject());

    // One toast panel, parked above the screen until shown.
    Object* toast = L::Box("Toast", manager, {0, CardHunterUiManager::kToastHiddenY}, {1300, 370});
    L::AddImage(toast, theme::kLight, true);
    // The text grows with the panel, which the manager sizes to it.
    Object* textBox = L::Stretched("Text", toast);
    // On a stretched box the size is a difference from the parent's: the 1300 by 370 panel leaves
    // 1040 by 310 for the text. The margins of 130 at each side and 30 above and below hold at any
    // panel height.
    engine::RectTransform::Of(textBox)->sizeDelta = {-260, -60};
    engine::Text* toastText = L::AddText(textBox, 64, theme::kTextOnLight);
    // Lines that don't fit the box are still drawn instead of being cut off.
    toastText->verticalOverflow = engine::VerticalWrapMode::Overflow;
    ui->toastMessageTrans = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(toast));
    engine::Button* close = Action("Close", toast, {590, 0}, {90, 90}, theme::kSurface, nullptr);
    close->onClick.Add([self] {
        if (self) self->CloseToastMessage(true);
    });
    if (Object* x = close->GetObject()->Find("Text")) x->GetComponent<engine::Text>()->text = "X";
    // At the panel's top right corner, whatever its height.
    engine::RectTransform* closeRect = engine::RectTransform::Of(close->GetObject());
    closeRect->anchorMin = closeRect->anchorMax = {1, 1};
    // Counted from the corner now that both anchors are there, so this replaces the {590, 0}
    // passed to Action. It has to follow the anchors: the same numbers from the panel's centre
    // would put the button in the middle of the text.
    closeRect->anchoredPosition = {-60, -60};

    // Built last, so the venue panel is drawn over the counters, the menu and the toast.
    BuildVenuePanel(*manager, ui);
}

// The map: a world view over the whole screen, under the screen's controls; the world itself the map builds.
void BuildMapView(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    Object* world = L::Stretched("World", &root);
    auto* view = world->AddComponent<engine::WorldView>();
    // The view covers the whole screen, so it is kept out of the UI's hit tests and can't take a
    // touch in place of a control.
    view->raycastTarget = false;
    view->resolutionScale = 0.5f;
    root.AddComponent<CardHunter::Maps>();
}

// The pop-up's component gets just the description's handle from here; the title is fixed by its
// key. The root carries the scrim, and the frame, being its child, is drawn on top of it.
void BuildClaimPopUp(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    L::AddImage(&root, theme::kScrim);
    auto* popup = root.AddComponent<DailyBonusData>();
    // Dark, so the counts the pop-up writes in white stand out.
    Object* frame = L::Box("Frame", &root, {0, 0}, {1000, 700});
    L::AddImage(frame, theme::kSurface);
    L::Localize(Label("Title", frame, {0, 230}, {900, 90}, theme::kTitle, theme::kTextAccentOnDark), "Claim");
    popup->DescriptionText = engine::Ref<engine::Text>(Label("Description", frame, {0, 40}, {900, 160}, theme::kHeading,
                                                             theme::kTextOnDark));
    engine::Ref<DailyBonusData> self(popup);
    Action("OkButton", frame, {0, -230}, {600, 130}, theme::kPrimary, "Ok")->onClick.Add([self] {
        if (self) self->PopUpButtonAction();
    });
}

// One page of text with a close button. The pager gets no handles to the page or the text; its one
// link to them is the close callback.
void BuildTutorial(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    L::AddImage(&root, theme::kScrim);
    auto* pager = root.AddComponent<TutorialScreenScroll>();
    Object* frame = L::Box("Page", &root, {0, 0}, {1200, 1400});
    L::AddImage(frame, theme::kSurface);
    L::Localize(Label("Text", frame, {0, 150}, {1100, 600}, theme::kTitle, theme::kTextOnDark), "CardHunterTutorialText",
                false);
    engine::Ref<TutorialScreenScroll> self(pager);
    Action("Close", frame, {0, -560}, {600, 140}, theme::kPrimary, "Close")->onClick.Add([self] {
        if (self) self->OnTutorialDestroy();
    });
}

// ---- the capture view ----

engine::Object* Arrow(const char* name, Object* parent, Vector2 at, float turn) {
    // The sprite points up and the turn is in degrees about z, counterclockwise when positive: -90
    // points right, 90 left, 180 down and 0 up. The arrow starts hidden, and the caller stores the
    // handle through which it is shown.
    Object* arrow = L::Box(name, parent, at, {200, 200});
    engine::Image* image = L::AddImage(arrow, engine::Color::White(), false);
    image->sprite = HuntArt::PlayerArrow();
    engine::RectTransform::Of(arrow)->localEulerAngles = {0, 0, turn};
    arrow->SetActive(false);
    return arrow;
}

// One attribute row: its name, its value and a bar filled to value / 1000; it
// waits off to the left until the details slide it in.
void AttributeRow(Object* rows, int index, const char* row, const char* key, const char* text, const char* bar) {
    // Rows are 76 high and 85 apart, which leaves a gap of 9: row 0 stands at 250 and row 6 at 250
    // - 510 = -260, inside the 700 high parent. A row's right edge waits at -1000, well left of
    // the parent's edge at -650.
    Object* line = L::Box(row, rows, {-1600, 250 - index * 85.0f}, {1200, 76});
    L::Localize(Label("Name", line, {-420, 0}, {340, 70}, theme::kBody, theme::kTextOnDark), key, false);
    engine::Text* value = Label(text, line, {-160, 0}, {160, 70}, theme::kBody, theme::kTextAccentOnDark);
    value->text = "0";
    // A null bar gives a row with just a name and a value, as for the power rank and the
    // multiplier.
    if (bar) {
        Object* track = L::Box(std::string(bar) + "Track", line, {250, 0}, {620, 26});
        L::AddImage(track, theme::kSurfaceRaised, false);
        // Same place and size as the track and added after it, so the filled part covers the track
        // and the rest of the track shows through.
        Object* fill = L::Box(bar, line, {250, 0}, {620, 26});
        engine::Image* image = L::AddImage(fill, theme::kPrimary, false);
        image->type = engine::ImageType::Filled;
        image->fillMethod = engine::FillMethod::Horizontal;
        // fillAmount runs from 0 to 1, so a value of 730 has to be written as 0.73. The bar starts
        // empty, in step with the "0" in the value's text.
        image->fillAmount = 0;
    }
}

// The view controller and the capture rule share the root. The view gets most of the handles,
// while the rule gets the four arrows and the status text. The children go from back to front:
// camera picture, card, ring and arrows, counters, buttons, hint, and last what a hit shows.
// Adding a part in another place changes what it covers.
void BuildCaptureView(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    auto* view = root.AddComponent<ARViewController>();
    auto* rule = root.AddComponent<CaptureController>();
    root.AddComponent<CardHunterAudioManager>();
    root.AddComponent<DirectionHandler>();
    view->captureController = engine::Ref<CaptureController>(rule);
    view->maincanvas = engine::Ref<Object>(&root);
    view->effects = engine::Ref<engine::AudioSource>(root.AddComponent<engine::AudioSource>());
    // The ticking has an object and a source of its own, so it can start and stop without cutting
    // off an effect playing on the root's source.
    Object* ticking = Object::Create("Ticking", &root);
    view->timeClickAudioSource = engine::Ref<engine::AudioSource>(ticking->AddComponent<engine::AudioSource>());
    engine::Ref<ARViewController> self(view);
    // The same pattern as tap in BuildScreen: handle and member pointer are copied into the
    // handler, and an emptied handle makes the click do nothing.
    auto on = [self](void (ARViewController::*action)()) {
        return [self, action] {
            if (self) (self.Get()->*action)();
        };
    };

    // The camera's picture fills the screen behind everything; taps go through it.
    Object* feed = L::Stretched("CameraFeed", &root);
    auto* picture = feed->AddComponent<engine::RawImage>();
    picture->raycastTarget = false;
    picture->texture = HuntArt::RoomBackdrop();
    auto* fitter = feed->AddComponent<engine::AspectRatioFitter>();
    // Envelope makes the picture cover its parent and run over the edges instead of leaving bars.
    // On a parent of 900 by 1600, a 16:9 picture becomes about 2844 by 1600, with the sides
    // outside the screen.
    fitter->aspectMode = engine::AspectRatioFitter::AspectMode::EnvelopeParent;
    fitter->aspectRatio = 16.0f / 9.0f;
    auto* camera = feed->AddComponent<CameraFeedFullScreen>();
    // The feed component is given both the picture and the fitter: a new camera image may need a
    // new texture and a new ratio together.
    camera->background = engine::Ref<engine::RawImage>(picture);
    camera->fit = engine::Ref<engine::AspectRatioFitter>(fitter);

    // The hunted card where the camera sees it, in the frame of its cover kind.
    Object* card = L::Box("CardPicture", &root, {0, 0}, {760, 1040});
    // The frame, glow, face, tint and capture overlay all hang under this one rectangle, so moving
    // or scaling it carries the whole card. The face is 700 by 980 in a frame of 760 by 1040,
    // which leaves a border of 30 on every side; the glow reaches 20 into it.
    view->cardPicture = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(card));
    view->rectImage = engine::Ref<engine::Image>(L::AddImage(card, view->baseCoverColor, false));
    view->CardHunterRectangle = engine::Ref<engine::Animator>(card->AddComponent<engine::Animator>());
    Object* glow = L::Box("Glow", card, {0, 0}, {740, 1020});
    view->glowEffect = engine::Ref<engine::Image>(L::AddImage(glow, {1, 1, 1, 0.25f}, false));
    Object* cardFace = L::Box("Card", card, {0, 0}, {700, 980});
    engine::Image* face = L::AddImage(cardFace, engine::Color::White(), false);
    // Keeps the card's picture from being stretched to the box: a square one is drawn at 700 by
    // 700.
    face->preserveAspect = true;
    view->CardImage = engine::Ref<engine::Image>(face);
    view->CardAnimations = engine::Ref<engine::Animator>(cardFace->AddComponent<engine::Animator>());
    // Both fields hold the same animator, so what is done through one is seen through the other.
    // The frame has a separate one.
    view->cardanim = view->CardAnimations;
    // A strip below the frame: 60 high around -560, its upper edge is at -530, just under the
    // frame's lower edge at -520.
    Object* tint = L::Box("CoverTint", card, {0, -560}, {760, 60});
    view->coverTintImage = engine::Ref<engine::Image>(L::AddImage(tint, view->baseCoverColor, false));
    Object* canCapture = L::Box("CanCapture", card, {0, 0}, {760, 1040});
    // A see-through green over the whole card. It is the card's last child, so it tints the frame
    // and the face alike once it is switched on.
    view->rectCanCapture = engine::Ref<engine::Image>(L::AddImage(canCapture, {0, 1, 0, 0.3f}, false));
    canCapture->SetActive(false);

    // The aiming point and the arrows toward the card.
    Object* ring = L::Box("Circle", &root, {0, 0}, {300, 300});
    engine::Image* ringImage = L::AddImage(ring, view->noncaptureColor, false);
    // The ring's picture is white, so the image's colour comes out unchanged. It starts in the
    // colour for "can't capture".
    ringImage->sprite = HuntArt::Ring();
    view->circle = engine::Ref<engine::Image>(ringImage);
    rule->rightArrow = engine::Ref<Object>(Arrow("RightArrow", &root, {560, 0}, -90));
    rule->leftArrow = engine::Ref<Object>(Arrow("LeftArrow", &root, {-560, 0}, 90));
    rule->UpArrow = engine::Ref<Object>(Arrow("UpArrow", &root, {0, 760}, 0));
    rule->DownArrow = engine::Ref<Object>(Arrow("DownArrow", &root, {0, -760}, 180));

    // The counter of the kind the card needs, and the count rolling down with each attempt.
    Object* counters = L::Box("Counters", &root, {0, 980}, {1100, 170});
    Object* sleeves = L::Box("SleeveCounter", counters, {-180, 0}, {600, 150});
    view->baseCoverCountImage = engine::Ref<engine::Image>(L::AddImage(sleeves, view->baseCoverColor, false));
    L::Localize(Label("Kind", sleeves, {-90, 0}, {380, 110}, theme::kHeading, theme::kTextOnLight), "Sleeves");
    view->baseCoversCount = engine::Ref<engine::Text>(Label("Count", sleeves, {210, 0}, {140, 110}, theme::kTitle,
                                                            theme::kTextOnLight));
    // Lies exactly on the sleeve counter and is drawn over it. Both are built active, so one has
    // to be hidden for the right kind to be seen.
    Object* hard = L::Box("HardCoverCounter", counters, {-180, 0}, {600, 150});
    view->insertCoverCountImage = engine::Ref<engine::Image>(L::AddImage(hard, view->insertCovercolor, false));
    L::Localize(Label("Kind", hard, {-90, 0}, {380, 110}, theme::kHeading, theme::kTextOnLight), "Hardcovers");
    view->insertCoversCount = engine::Ref<engine::Text>(Label("Count", hard, {210, 0}, {140, 110}, theme::kTitle,
                                                              theme::kTextOnLight));
    Object* roll = L::Box("CountRoll", counters, {330, 0}, {220, 150});
    L::AddImage(roll, theme::kSurface, false);
    // The mask cuts the lines to the shape of the image added just before it, so a count shows as
    // it rolls through this window.
    roll->AddComponent<engine::Mask>();
    for (int i = 0; i < 2; ++i) {
        // Count1 rests in the window and Count2 waits 121 higher, its height of 120 plus 1. Moving
        // both down by 121 brings the second exactly to where the first was.
        Object* line = L::Box(i == 0 ? "Count1" : "Count2", roll, {0, i == 0 ? 0.0f : 121.0f}, {200, 120});
        Label("Text", line, {0, 0}, {200, 120}, theme::kTitle, theme::kTextAccentOnDark);
        // These handles are to the moving boxes; the number itself is in the "Text" child of each.
        view->coversCountText[i] = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(line));
    }

    // The capture button, the covers store, and what shows when no cover is left.
    engine::Button* captureButton = Action("CaptureCardButton", &root, {0, -1000}, {640, 200}, theme::kPrimary, "CAPTURE");
    engine::Ref<CaptureController> attempt(rule);
    // This tap goes to the capture rule, not to the view; the other buttons of this screen call
    // the view.
    captureButton->onClick.Add([attempt] {
        if (attempt) attempt->AngleCapture();
    });
    Object* captureObject = captureButton->GetObject();
    view->capture = engine::Ref<engine::Button>(captureButton);
    view->captureCardButton = engine::Ref<Object>(captureObject);
    view->captureButtonAnim = engine::Ref<engine::Animator>(captureObject->AddComponent<engine::Animator>());
    // Kept off so that the animator doesn't drive the button until it is enabled.
    view->captureButtonAnim->SetEnabled(false);
    view->buttonCover = engine::Ref<engine::Image>(captureObject->GetComponent<engine::Image>());
    if (Object* label = captureObject->Find("Text")) view->CaptureButtonText = engine::Ref<engine::Text>(label->GetComponent<engine::Text>());
    // A child of the capture button with the same size, so it covers the button when shown and
    // disappears with it when the button is hidden.
    engine::Button* storeInButton = Action("Store", captureObject, {0, 0}, {640, 200}, theme::kPrimary, "Covers");
    storeInButton->onClick.Add(on(&ARViewController::OnStoreOpen));
    storeInButton->GetObject()->SetActive(false);
    engine::Button* plus = Action("CoversStore", &root, {560, -1000}, {180, 180}, theme::kSurface, nullptr);
    plus->onClick.Add(on(&ARViewController::OnStoreOpen));
    if (Object* x = plus->GetObject()->Find("Text")) x->GetComponent<engine::Text>()->text = "+";
    // Just these two are listed. The store button inside the capture button and the "BUY" button
    // are outside the list, so code that walks it leaves them alone.
    view->actionsbuttons = {view->capture, engine::Ref<engine::Button>(plus)};
    engine::Button* buyNow = Action("BuyNow", &root, {0, -1000}, {640, 200}, theme::kPrimary, "BUY");
    buyNow->onClick.Add(on(&ARViewController::OnStoreOpen));
    view->arBuyNow = engine::Ref<Object>(buyNow->GetObject());
    // "BUY" takes the same rectangle as the capture button and is drawn over it, so it starts
    // hidden.
    buyNow->GetObject()->SetActive(false);
    view->notEnoughCoversText = engine::Ref<engine::Text>(Label("NotEnoughCovers", &root, {0, -840}, {1300, 100},
                                                                theme::kHeading, theme::kTextOnDark));

    // The hint after a miss.
    Object* hint = L::Box("InfoBG", &root, {0, -700}, {1300, 200});
    L::AddImage(hint, theme::kSurface, false);
    view->info = engine::Ref<engine::Text>(Label("Info", hint, {0, 0}, {1240, 180}, theme::kHeading, theme::kTextOnDark));
    L::Localize(view->info.Get(), "CaptureMissHint", false);
    view->infoBG = engine::Ref<Object>(hint);
    hint->SetActive(false);

    // After a hit: the congratulation from the top, then the card's details from below.
    Object* congrats = L::Box("Congratulation", &root, {0, 300}, {1200, 200});
    engine::RectTransform* congratsRect = engine::RectTransform::Of(congrats);
    congratsRect->anchorMin = congratsRect->anchorMax = {0.5f, 1};
    // With the anchors at the middle of the top edge, the position counts from there and is set
    // again. The 200 high panel has its centre 300 above the edge, so its lower side is 200 clear
    // of the screen at any screen height.
    congratsRect->anchoredPosition = {0, 300};
    L::AddImage(congrats, theme::kSurface, false);
    L::Localize(Label("Text", congrats, {0, 0}, {1140, 180}, theme::kTitle, theme::kTextAccentOnDark), "CardCaptured");
    view->congratulation = engine::Ref<engine::RectTransform>(congratsRect);
    congrats->SetActive(false);
    Object* details = L::Box("AttributesPanel", &root, {0, -2200}, {1400, 1000});
    L::AddImage(details, theme::kSurface, false);
    view->attributesPanel = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(details));
    // No handle is kept to this label, nor to the value texts and bars in the rows. They can be
    // reached by name under the two panels stored in the view, so a name changed here has to be
    // changed where it is looked up too.
    Label("PlayerNameText", details, {-200, 400}, {900, 110}, theme::kTitle, theme::kTextAccentOnDark);
    Object* logo = L::Box("TeamLogo", details, {520, 400}, {160, 160});
    // The outer box grows from 0 while the inner "logo" carries the picture, so the picture can be
    // replaced without touching the scale.
    engine::RectTransform::Of(logo)->localScale = {0, 0, 1};
    L::AddImage(L::Box("logo", logo, {0, 0}, {160, 160}), engine::Color::White(), false);
    Object* rows = L::Box("Attributes", details, {0, -80}, {1300, 700});
    view->attirbutesInfo = engine::Ref<Object>(rows);
    AttributeRow(rows, 0, "Skill", "Skill", "SkillText", "SkillImage1");
    // The names in a row don't all agree: the object "Shooting" shows the key "Technique" and
    // keeps its value in "HandsText", and "Defense" goes with "Power". Find a row's parts by
    // object name, not by the caption on screen.
    AttributeRow(rows, 1, "Shooting", "Technique", "HandsText", "HandsImage1");
    AttributeRow(rows, 2, "Defense", "Power", "PowerText", "PowerImage1");
    AttributeRow(rows, 3, "Strength", "Strength", "StrengthText", "StrengthImage1");
    AttributeRow(rows, 4, "Speed", "Speed", "SpeedText", "SpeedImage1");
    AttributeRow(rows, 5, "PowerRank", "PowerRank", "PowerRankText", nullptr);
    AttributeRow(rows, 6, "Multiplier", "Multiplier", "MultiplierText", nullptr);
    details->SetActive(false);
    // This box and the one for the countdown are 10 by 10 with a font size of 8: they give the two
    // controllers a text to write to and take almost no room on the screen.
    Object* status = L::Box("CaptureStatus", &root, {0, 0}, {10, 10});
    rule->CardCaptureStatus = engine::Ref<engine::Text>(L::AddText(status, 8, theme::kTextOnDark));
    Object* countdown = L::Box("CountDown", &root, {0, 0}, {10, 10});
    view->CountDownTimerText = engine::Ref<engine::Text>(L::AddText(countdown, 8, theme::kTextOnDark));
}

// A state holds no keyframes: sample is called with the object and a time and sets the pose
// itself. It is taken by value, so it can be moved into the state.
engine::AnimatorState State(const char* name, float length, bool loop, std::function<void(Object&, float)> sample) {
    engine::AnimatorState state;
    state.name = name;
    state.length = length;
    state.loop = loop;
    state.sample = std::move(sample);
    return state;
}

// With a parameter, the transition waits for that parameter to meet the mode. Without one, the
// mode is ignored and the state is left when it has played out.
engine::AnimatorTransition Transition(const char* from, const char* to, const char* parameter,
                                      engine::AnimatorConditionMode mode) {
    engine::AnimatorTransition t;
    t.from = from;
    t.to = to;
    if (parameter) {
        engine::AnimatorCondition condition;
        condition.mode = mode;
        condition.parameter = parameter;
        t.conditions.push_back(condition);
    } else {
        t.hasExitTime = true;
    }
    return t;
}

// The look of a venue's card on the map: at rest, and raised and pulsing while the user is near.
std::shared_ptr<const engine::AnimatorController> NearController() {
    // Built on the first call and then shared by all venue cards. It is handed out as const, so
    // one card can't change the look of the others; whether a card is near has to be kept by its
    // own animator.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "VenueCard";
        engine::AnimatorParameter near;
        near.name = "Near";
        near.type = engine::AnimatorParameterType::Bool;
        c->parameters = {near};
        engine::AnimatorLayer layer;
        // Idle writes the scale too, although it is the plain size: without that, a card leaving
        // "Near" would stay at whatever size the pulse had reached.
        layer.states = {State("Idle", 1, true, [](Object& o, float) { Transform::Ensure(&o)->localScale = {1, 1, 1}; }),
                        State("Near", 1, true, [](Object& o, float t) {
                            // Swings between 1.35 and 1.65: t = 0.25 gives 1.65 and t = 0.75 gives
                            // 1.35. The sine is back at 0 for t = 1, so the loop has no jump.
                            const float s = 1.5f + 0.15f * std::sin(t * 6.2831853f);
                            Transform::Ensure(&o)->localScale = {s, s, s};
                        })};
        // "Near" is two things here: the second argument is the state, the third the bool
        // parameter. The parameter's name must match the one declared above.
        layer.transitions = {Transition("Idle", "Near", "Near", engine::AnimatorConditionMode::If),
                             Transition("Near", "Idle", "Near", engine::AnimatorConditionMode::IfNot)};
        c->layers = {layer};
        return c;
    }();
    return controller;
}

// An instant card pops up out of the ground, then stands.
std::shared_ptr<const engine::AnimatorController> PopUpController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "InstantCard";
        engine::AnimatorLayer layer;
        // No transition leads into the pop-up, so it has to be played by its state name; a card
        // that isn't told to pop up simply stands.
        layer.defaultState = "Idle";
        layer.states = {State("Idle", 1, true, [](Object& o, float) { Transform::Ensure(&o)->localScale = {1, 1, 1}; }),
                        State("Map_Card_PopUp", 0.5f, false, [](Object& o, float t) {
                            // Here t counts as a share of the state, with 1 as its end. The growth
                            // is fast at first and then slows: t = 0.5 gives 0.5 * 1.1 = 0.55 and
                            // t = 1 gives exactly 1, so the change to Idle can't be seen.
                            const float s = std::min(t, 1.0f) * (1.2f - 0.2f * std::min(t, 1.0f));
                            Transform::Ensure(&o)->localScale = {s, s, s};
                        })};
        layer.transitions = {Transition("Map_Card_PopUp", "Idle", nullptr, engine::AnimatorConditionMode::If)};
        c->layers = {layer};
        return c;
    }();
    return controller;
}

// A card on the map: "Map_Card" carries what taps hit, "Map_Card/Card" the picture.
void BuildMapCard(Object& root, std::shared_ptr<const engine::Sprite> picture, float pixelsPerUnit,
                  std::shared_ptr<const engine::AnimatorController> look) {
    Object* hitArea = Object::Create("Map_Card", &root);
    Transform::Ensure(hitArea);
    // Around the standing picture (up is -z under the map's turned root), a little wider for a finger.
    auto* box = hitArea->AddComponent<engine::BoxCollider>();
    // The height in world units: a 64 pixel picture at 64 pixels per unit is 1 high. Its box is
    // then a cube of 1.4 centred at z = -0.6, reaching from -1.3 to 0.1. Without a picture the
    // height counts as 1, so the card can still be tapped.
    const float height = picture ? picture->rect.height / pixelsPerUnit : 1;
    box->size = {height * 1.4f, height * 1.4f, height * 1.4f};
    box->center = {0, 0, -height * 0.6f};
    Object* card = Object::Create("Card", hitArea);
    Transform::Ensure(card);
    auto* sprite = card->AddComponent<engine::SpriteRenderer>();
    // The picture is moved away here, so its height has to be read before this line.
    sprite->sprite = std::move(picture);
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->sortingOrder = 1;
    // The animator sits on the picture's object, below the one with the collider. The pulse and
    // the pop-up scale just the picture, and the area for taps keeps its size.
    card->AddComponent<engine::Animator>()->runtimeAnimatorController = std::move(look);
}

void BuildMapPoint(Object& root) {
    Transform::Ensure(&root);
    BuildMapCard(root, HuntArt::VenuePin(), 64, NearController());
}

void BuildInstantCard(Object& root) {
    Transform::Ensure(&root);
    // Both map pictures have their pivot on the lower edge, so scaling makes a card grow up from
    // its point on the map instead of around its middle.
    BuildMapCard(root, HuntArt::InstantCard(), 64, PopUpController());
}

}  // namespace

// The builders are passed as functions; no object is made here. The names are constants of the
// hunt's own classes, so a prefab renamed there is registered under its new name without a change
// here.
void RegisterHuntPrefabs(engine::Resources& resources) {
    resources.RegisterPrefab(CardHunterController::kPrefab, BuildScreen);
    resources.RegisterPrefab(CardHunterUiManager::kMapView, BuildMapView);
    resources.RegisterPrefab(CardHunterUiManager::kClaimPopUp, BuildClaimPopUp);
    resources.RegisterPrefab(CardHunterController::kTutorialPrefab, BuildTutorial);
    resources.RegisterPrefab(CardHunter::Maps::kMapPointPrefab, BuildMapPoint);
    resources.RegisterPrefab(CardHunter::Maps::kInstantCardPrefab, BuildInstantCard);
    resources.RegisterPrefab(ARViewController::kPrefab, BuildCaptureView);
}

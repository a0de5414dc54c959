#include "hunt/HuntPrefabs.h"

#include "app/screens/ShellLayout.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/render/WorldView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hunt/CardHunterController.h"
#include "hunt/CardHunterUiManager.h"
#include "hunt/Maps.h"
#include "hunt/TutorialScreenScroll.h"
#include "store/DailyBonusData.h"
#include "ui/Theme.h"

namespace {

using engine::Object;
using engine::Vector2;
using L = ShellLayout;

engine::Text* Label(const char* name, Object* parent, Vector2 at, Vector2 size, int font, engine::Color ink) {
    engine::Text* text = L::AddText(L::Box(name, parent, at, size), font, ink);
    text->resizeTextForBestFit = true;
    return text;
}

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
    Object* box = L::Box(name, parent, at, {420, 130});
    bg = engine::Ref<engine::Image>(L::AddImage(box, theme::kSurface, false));
    L::Localize(Label("Kind", box, {-90, 0}, {220, 80}, theme::kBody, theme::kTextOnDark), key);
    count = engine::Ref<engine::Text>(Label("Count", box, {70, 0}, {100, 90}, theme::kHeading, theme::kTextOnDark));
    engine::Ref<CardHunterUiManager> self(ui);
    Action("Plus", box, {170, 0}, {90, 90}, theme::kPrimary, nullptr)->onClick.Add([self, buy] {
        if (self) (self.Get()->*buy)();
    });
    if (auto* plus = box->Find("Plus/Text")) plus->GetComponent<engine::Text>()->text = "+";
}

void BuildScreen(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    root.AddComponent<CardHunterController>();
    Object* bg = L::Stretched("BgPanel", &root);
    L::AddImage(bg, theme::kBackground, false);
    bg->SetActive(false);

    Object* manager = L::Stretched(CardHunterUiManager::kObjectName, &root);
    auto* ui = manager->AddComponent<CardHunterUiManager>();
    ui->bgpanel = engine::Ref<Object>(bg);
    engine::Ref<CardHunterUiManager> self(ui);
    auto tap = [self](void (CardHunterUiManager::*action)()) {
        return [self, action] {
            if (self) (self.Get()->*action)();
        };
    };

    Object* top = L::Box("TopPanel", manager, {0, 1010}, {1536, 160});
    ui->TopPanel = engine::Ref<Object>(top);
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
    claim->GetObject()->SetActive(false);
    timer->SetActive(false);

    // The menu button's three bars, and the menu it opens.
    engine::Button* menuButton = Action("MenuButton", manager, {-620, -1150}, {180, 180}, theme::kSurface, nullptr);
    menuButton->onClick.Add(tap(&CardHunterUiManager::SetMenuView));
    Object* lines[3];
    const float ys[3] = {40, 13, -13.7f};
    for (int i = 0; i < 3; ++i) {
        lines[i] = L::Box("Line" + std::to_string(i + 1), menuButton->GetObject(), {-40 + 40, ys[i]}, {100, 14});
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
    captured->onClick.Add([self] {
        if (!self) return;
        self->HidemenuView();
        self->CardCollection();
    });
    engine::Button* store = Action("CoversStore", menu, {0, -60}, {560, 140}, theme::kSurfaceRaised, "Covers");
    store->onClick.Add([self] {
        if (self) self->StoreActions(CoverType::none);
    });
    for (engine::Button* element : {captured, store}) {
        engine::RectTransform::Of(element->GetObject())->localScale = {0, 0, 1};
        ui->menuElements.push_back(engine::Ref<Object>(element->GetObject()));
    }
    ui->plusButton = engine::Ref<Object>(store->GetObject());

    // One toast panel, parked above the screen until shown.
    Object* toast = L::Box("Toast", manager, {0, CardHunterUiManager::kToastHiddenY}, {1300, 370});
    L::AddImage(toast, theme::kLight, true);
    engine::Text* toastText = Label("Text", toast, {0, 0}, {1200, 300}, theme::kBody, theme::kTextOnLight);
    toastText->resizeTextForBestFit = false;
    ui->toastMessageTrans = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(toast));
    Action("Close", toast, {590, 0}, {90, 90}, theme::kSurface, nullptr)->onClick.Add([self] {
        if (self) self->CloseToastMessage(true);
    });
}

// The map: a world view over the whole screen, under the screen's controls; the world itself the map builds.
void BuildMapView(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    Object* world = L::Stretched("World", &root);
    auto* view = world->AddComponent<engine::WorldView>();
    view->raycastTarget = false;
    view->resolutionScale = 0.5f;
    root.AddComponent<CardHunter::Maps>();
}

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

}  // namespace

void RegisterHuntPrefabs(engine::Resources& resources) {
    resources.RegisterPrefab(CardHunterController::kPrefab, BuildScreen);
    resources.RegisterPrefab(CardHunterUiManager::kMapView, BuildMapView);
    resources.RegisterPrefab(CardHunterUiManager::kClaimPopUp, BuildClaimPopUp);
    resources.RegisterPrefab(CardHunterController::kTutorialPrefab, BuildTutorial);
}

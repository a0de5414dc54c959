/*
 * Shows a simple panel in place of an ad network's offer wall or video and reports how it ended.
 * Install registers the prefab and the two presenters; a presenter opens a panel and calls
 * ShowOfferWall or ShowVideo on it. Both store their callback in done_, and each ending goes
 * through Finish, which closes the panel and calls it once.
 */
#include "store/SandboxAdPanel.h"

#include <cmath>

#include "app/localization/LocalizationManager.h"
#include "app/screens/ShellLayout.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/services/Services.h"
#include "store/AdsHelper.h"
#include "store/RewardPrefabs.h"
#include "ui/Theme.h"

namespace {
// Above the alerts: the network's content covers the app.
constexpr int kSortingOrder = 200;

void BuildPanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kSortingOrder;
    ShellLayout::AddImage(&root, theme::kScrim);
    // The buttons get no click handlers here, because what they do depends on whether the panel
    // shows an offer wall or a video.
    auto* panel = root.AddComponent<SandboxAdPanel>();
    engine::Object* sheet = ShellLayout::Box("Sheet", &root, {0, 0}, {1100, 900});
    ShellLayout::AddImage(sheet, theme::kLight);
    panel->titleText = ShellLayout::AddText(ShellLayout::Box("Title", sheet, {0, 340}, {1000, 90}), theme::kTitle,
                                            theme::kTextOnLight);
    panel->bodyText = ShellLayout::AddText(ShellLayout::Box("Body", sheet, {0, 120}, {1000, 260}), theme::kBody,
                                           theme::kTextMutedOnLight);
    panel->closeButton =
        RewardButton("CloseButton", sheet, {0, -180}, {700, 120}, theme::kPrimary, theme::kTextOnPrimary, "Close");
    panel->failButton =
        RewardButton("FailButton", sheet, {0, -330}, {700, 120}, theme::kDanger, theme::kTextOnDanger, "SandboxVideoFail");
}

// Returns null when the engine, the prefab or its component is missing; the presenters then answer
// the caller themselves.
SandboxAdPanel* Open() {
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(SandboxAdPanel::kPrefab) : nullptr;
    engine::Object* root = prefab ? engine::Instantiate(*prefab) : nullptr;
    auto* panel = root ? root->GetComponent<SandboxAdPanel>() : nullptr;
    // Keeps the panel through a scene change, so its callback can still be called afterwards.
    if (panel) engine::DontDestroyOnLoad(root);
    return panel;
}
}  // namespace

void SandboxAdPanel::ShowOfferWall(std::function<void()> dismissed) {
    // An offer wall has no outcome, so the wrapper drops the flag and lets both kinds of content
    // share done_.
    done_ = [dismissed = std::move(dismissed)](bool) {
        if (dismissed) dismissed();
    };
    LocalizationManager& text = LocalizationManager::Instance();
    if (titleText) titleText->text = text.GetText("SandboxOfferWallTitle");
    if (bodyText) bodyText->text = text.GetText("SandboxOfferWallText");
    if (failButton) failButton->GetObject()->SetActive(false);
    engine::Ref<SandboxAdPanel> self(this);
    if (closeButton) closeButton->onClick.Add([self] {
        if (self) self->Finish(true);
    });
}

void SandboxAdPanel::ShowVideo(std::function<void(bool)> done) {
    done_ = std::move(done);
    if (titleText) titleText->text = LocalizationManager::Instance().GetText("SandboxVideoTitle");
    // A video cannot be closed early: it ends through the countdown or the fail button.
    if (closeButton) closeButton->GetObject()->SetActive(false);
    engine::Ref<SandboxAdPanel> self(this);
    if (failButton) failButton->onClick.Add([self] {
        if (self) self->Finish(false);
    });
    // Rounds to whole seconds for the display; 4.5 would become 5.
    secondsLeft_ = static_cast<int>(std::lround(kVideoSeconds));
    if (bodyText) bodyText->text = std::to_string(secondsLeft_);
    InvokeRepeating("Tick", 1, 1, [self] {
        if (self) self->Tick();
    });
}

void SandboxAdPanel::Tick() {
    // Starting from 3, the text shows 3, 2 and 1, and the third tick finishes the video as played.
    if (--secondsLeft_ > 0) {
        if (bodyText) bodyText->text = std::to_string(secondsLeft_);
        return;
    }
    Finish(true);
}

void SandboxAdPanel::Finish(bool played) {
    CancelInvoke();
    // The callback is moved out and the member cleared, so a second Finish before the object is
    // destroyed reports nothing.
    auto done = std::move(done_);
    done_ = nullptr;
    engine::Destroy(GetObject());
    // Called last, when the panel no longer needs its own state, so the callback is free to open
    // another one.
    if (done) done(played);
}

void SandboxAdPanel::Install(engine::Engine& eng) {
    eng.GetResources().RegisterPrefab(kPrefab, BuildPanel);
    platform::Sandboxes& sandbox = platform::Services::Sandbox();
    sandbox.offerWall.SetPresenter([](const std::string& placement, std::function<void()> dismissed) {
        SandboxAdPanel* panel = Open();
        // Without a panel the content counts as seen and closed.
        if (!panel) return dismissed();
        // The offer wall presenter also serves the video placement. Its callback takes no result,
        // so a failed video counts as dismissed too.
        if (placement == AdsHelper::kVideoPlacement)
            panel->ShowVideo([dismissed = std::move(dismissed)](bool) { dismissed(); });
        else
            panel->ShowOfferWall(std::move(dismissed));
    });
    sandbox.ads.SetPresenter([](const std::string&, std::function<void(bool)> done) {
        SandboxAdPanel* panel = Open();
        // With no panel to show, the video is reported as played, so the caller is not left
        // waiting.
        if (!panel) return done(true);
        panel->ShowVideo(std::move(done));
    });
}

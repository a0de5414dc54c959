/*
 * Builds the daily bonus pop-up and the free-coins panel in code, and registers each builder under
 * the prefab path its component declares. A builder fills the given root with a backdrop, a frame
 * and labels, adds the component and connects the buttons to its methods. RewardButton gives the
 * buttons a common look and is open to other panels as well.
 */
#include "store/RewardPrefabs.h"

#include "app/screens/ShellLayout.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "store/DailyBonusData.h"
#include "store/TapJoyView.h"
#include "ui/Theme.h"

namespace {
// A label whose text may be resized to fit its box, so translations of different lengths can share
// one size.
engine::Text* Label(const char* name, engine::Object* parent, engine::Vector2 at, engine::Vector2 size, int fontSize,
                    engine::Color color) {
    engine::Text* text = ShellLayout::AddText(ShellLayout::Box(name, parent, at, size), fontSize, color);
    text->resizeTextForBestFit = true;
    return text;
}

// A dimmed backdrop and "Frame" with "Title", "Coins", "Description", "Timer" and "OkButton".
void BuildDailyBonusPopUp(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kScrim);
    // Added before the children, so that the texts created below can be stored straight in its
    // fields.
    auto* popup = root.AddComponent<DailyBonusData>();
    engine::Object* frame = ShellLayout::Box("Frame", &root, {0, 0}, {1000, 900});
    ShellLayout::AddImage(frame, theme::kLight);
    ShellLayout::Localize(Label("Title", frame, {0, 340}, {900, 90}, theme::kTitle, theme::kTextOnLight), "DailyBonus");
    ShellLayout::AddImage(ShellLayout::Box("CoinIcon", frame, {-230, 150}, {140, 140}), theme::kAccent, false);
    // Coins, Description and Timer get no words here, unlike the title; the component receives
    // references to them instead.
    popup->CoinsText = ShellLayout::AddText(ShellLayout::Box("Coins", frame, {90, 150}, {460, 160}), theme::kFigure,
                                            theme::kTextOnLight);
    popup->DescriptionText = Label("Description", frame, {0, -30}, {900, 90}, theme::kBody, theme::kTextMutedOnLight);
    popup->TimerText = Label("Timer", frame, {0, -140}, {600, 90}, theme::kTitle, theme::kTextOnLight);
    engine::Button* ok =
        RewardButton("OkButton", frame, {0, -320}, {600, 130}, theme::kPrimary, theme::kTextOnPrimary, "Ok");
    // The click handler keeps a handle and tests it, so a press after the component is gone does
    // nothing.
    engine::Ref<DailyBonusData> self(popup);
    ok->onClick.Add([self] {
        if (self) self->PopUpButtonAction();
    });
}

// "Title", "Hint", "OfferWallButton", "VideoButton", "ClaimButton" and "CloseButton".
void BuildTapJoyPanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground);
    auto* view = root.AddComponent<TapJoyView>();
    engine::Object* frame = ShellLayout::Box("Frame", &root, {0, 0}, {1200, 1400});
    ShellLayout::AddImage(frame, theme::kSurface, false);
    ShellLayout::Localize(Label("Title", frame, {0, 560}, {1000, 100}, theme::kTitle, theme::kTextAccentOnDark),
                          "FreeCoins");
    ShellLayout::Localize(Label("Hint", frame, {0, 420}, {1000, 120}, theme::kBody, theme::kTextMutedOnDark),
                          "FreeCoinsHint", false);
    // One handle is copied into all four click handlers below; each tests it before calling the
    // view.
    engine::Ref<TapJoyView> self(view);
    RewardButton("OfferWallButton", frame, {0, 200}, {800, 150}, theme::kSurfaceRaised, theme::kTextOnDark,
                   "OfferWall")
        ->onClick.Add([self] {
            if (self) self->ShowBanner();
        });
    RewardButton("VideoButton", frame, {0, 10}, {800, 150}, theme::kSurfaceRaised, theme::kTextOnDark, "WatchVideo")
        ->onClick.Add([self] {
            if (self) self->ShowVideo();
        });
    engine::Button* claim =
        RewardButton("ClaimButton", frame, {0, -220}, {800, 160}, theme::kAccent, theme::kTextOnAccent, "Claim");
    claim->onClick.Add([self] {
        if (self) self->ClaimTapJoyCoins();
    });
    // The claim button is the only one the view keeps a reference to; the others reach it just
    // through their handlers.
    view->claimButton = claim;
    RewardButton("CloseButton", frame, {0, -520}, {600, 130}, theme::kDanger, theme::kTextOnDanger, "Close")
        ->onClick.Add([self] {
            if (self) self->CloseButtonAction();
        });
}
}  // namespace

engine::Button* RewardButton(const char* name, engine::Object* parent, engine::Vector2 at, engine::Vector2 size,
                             engine::Color surface, engine::Color ink, const char* key) {
    // MakeButton hands the label back through its last argument, and the lines below rely on it
    // being set.
    engine::Text* label = nullptr;
    engine::Button* button = ShellLayout::MakeButton(name, parent, at, size, &label);
    // The surface colour needs an Image on the button; without one this step is skipped and the
    // label is still styled.
    if (auto* image = button->GetObject()->GetComponent<engine::Image>()) image->color = surface;
    label->color = ink;
    label->fontSize = theme::kBody;
    ShellLayout::Localize(label, key);
    return button;
}

// Has to run before the prefabs are loaded. RewardData, for example, loads the bonus pop-up by the
// same kPrefab once a claim is granted.
void RegisterRewardPrefabs(engine::Resources& resources) {
    resources.RegisterPrefab(DailyBonusData::kPrefab, BuildDailyBonusPopUp);
    resources.RegisterPrefab(TapJoyView::kPrefab, BuildTapJoyPanel);
}

/*
 * Registers two prefabs with the resources, each as a function that fills an empty root object
 * when the prefab is built: the busy spinner and the VIP notice. Both stretch a tinted backdrop
 * over their parent and put their content in child boxes. The prefab names come from SharedRoot
 * and VIPPopUp, so code that asks for a prefab shares the constant used here.
 */
#include "app/startup/StartupPrefabs.h"

#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/screens/ShellLayout.h"
#include "app/localization/TextLocalizer.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/tween/Tweens.h"
#include "ui/Artwork.h"
#include "app/vip/VIPNotices.h"
#include "app/vip/VIPTimerTexts.h"
#include "ui/Theme.h"

namespace {
// The notice after a purchase granted VIP time: the time now held and a close button.
void BuildVIPPopUp(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kScrim);
    auto* popup = root.AddComponent<VIPPopUp>();
    // The panel is 900 wide and its title and timer rows are 820, which leaves 40 units free on
    // each side.
    engine::Object* box = ShellLayout::Box("Panel", &root, {0, 0}, {900, 700});
    ShellLayout::AddImage(box, theme::kVipSurface);
    constexpr engine::Color gold = theme::kVipAccent;
    engine::Text* title = ShellLayout::AddText(ShellLayout::Box("Title", box, {0, 220}, {820, 120}), theme::kDisplay, gold);
    title->text = "VIP";
    engine::Object* timer = ShellLayout::Box("Timer", box, {0, 40}, {820, 120});
    auto* timerView = timer->AddComponent<VIPBannerTimerView>();
    // The timer component and its text sit on the same object; the component is handed the text
    // here because it is created without one.
    timerView->timerText = ShellLayout::AddText(timer, theme::kTitle, gold);
    engine::Text* label = nullptr;
    engine::Button* close = ShellLayout::MakeButton("CloseButton", box, {0, -230}, {380, 120}, &label);
    // MakeButton hands the label back through a pointer that starts as null, so the localizer is
    // attached just when a label was set.
    if (label) {
        auto* localizer = label->GetObject()->AddComponent<TextLocalizer>();
        localizer->TargetKeys = {"Ok"};
        localizer->capitalize = true;
    }
    // The click handler holds a handle, not the raw pointer, so a click after the popup is
    // destroyed does nothing.
    engine::Ref<VIPPopUp> popupRef(popup);
    close->onClick.Add([popupRef] {
        if (popupRef) popupRef->OnCloseButtonAction();
    });
}
}  // namespace

void RegisterStartupPrefabs(engine::Resources& resources) {
    // A centred busy indicator over a dimmed backdrop that takes the touches.
    resources.RegisterPrefab(SharedRoot::kSpinnerPrefab, [](engine::Object& root) {
        engine::RectTransform::Ensure(&root)->Stretch();
        ShellLayout::AddImage(&root, theme::kScrimLight);
        engine::Object* wheel = ShellLayout::Box("Wheel", &root, {0, 0}, {140, 140});
        ShellLayout::AddImage(wheel, theme::kPicture, false)->sprite = artwork::Sprite("Images/Common/spinner", {140, 140});
        // The wheel turns while it shows: a still one reads as a hang.
        engine::Tweens::Rotate(engine::RectTransform::Of(wheel), {0, 0, -360}, 1.0f)
            ->SetEase(engine::Ease::Linear)
            ->SetLoops(-1, engine::LoopType::Restart);
    });
    resources.RegisterPrefab(VIPPopUp::kPrefab, BuildVIPPopUp);
}

/*
 * Shows one step of the team builder's tutorial by moving the overlay, its hand and its text to
 * the step's values, and by lifting the given objects above the rest through canvases with their
 * own sorting. Each step remembers the canvases it lifted, which is how the next step or the
 * closing lowers them again. Completion is a saved preference key, and a scene handler registers
 * itself as the static way to reach the tutorial.
 */
#include "contest/ContestTutorial.h"

#include "app/localization/LocalizationManager.h"
#include "app/screens/ShellRoot.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/PlayerPrefs.h"
#include "platform/text/Text.h"

// Only the key's presence counts; its stored value is not read.
bool ContestTutorial::ShowTutorial() { return !platform::PlayerPrefs::HasKey(kCompletedKey); }

void ContestTutorial::MarkCompleted() {
    platform::PlayerPrefs::SetString(kCompletedKey, kCompletedKey);
    platform::PlayerPrefs::Save();
}

bool ContestTutorial::IsShowing() const {
    const engine::Object* overlay = tutorialPrefab.Get();
    return overlay && overlay->ActiveInHierarchy();
}

// Turns off the sorting override only. Canvases and raycasters added for a lift stay on their
// objects, and a later lift finds and reuses them.
void ContestTutorial::ResethightLightObjects() {
    for (TutorialStep& step : steps)
        for (auto& canvas : step.highlightitems)
            if (engine::Canvas* c = canvas.Get()) c->overrideSorting = false;
}

void ContestTutorial::ShowContestTutorial(ContestTutorialState state, const std::vector<engine::Object*>& lift, int number) {
    // Must come before the step's list is replaced below, or canvases lifted by an earlier show
    // would be forgotten while still sorted on top.
    ResethightLightObjects();
    engine::Object* overlay = tutorialPrefab.Get();
    if (overlay) overlay->SetActive(true);
    GetObject()->SetActive(true);
    // A number other than -1 replaces the state as the index: PlaceCard alone picks steps[4],
    // PlaceCard with number 2 picks steps[2]. The hand's visibility still follows the state. An
    // index out of range leaves the overlay shown with its former content.
    const int k = number != -1 ? number : static_cast<int>(state);
    if (k < 0 || static_cast<size_t>(k) >= steps.size()) return;
    TutorialStep& step = steps[static_cast<size_t>(k)];
    if (overlay) {
        engine::RectTransform::Ensure(overlay)->SetLocalPosition(step.position);
        if (engine::Object* hand = overlay->Find("hand")) {
            hand->SetActive(state != ContestTutorialState::PlaceCard);
            auto* rect = engine::RectTransform::Ensure(hand);
            rect->localEulerAngles = step.handDirection;
            rect->SetLocalPosition(step.handPosition);
        }
        if (engine::Object* label = overlay->Find("Text"))
            if (auto* text = label->GetComponent<engine::Text>())
                text->text = platform::Text::ToUpper(LocalizationManager::Instance().GetText(step.info));
    }
    if (lift.empty()) return;
    // One slot per lifted object, so a null entry leaves an empty handle, which the reset skips.
    step.highlightitems.assign(lift.size(), {});
    for (size_t i = 0; i < lift.size(); ++i) {
        engine::Object* o = lift[i];
        if (!o) continue;
        auto* canvas = o->GetComponent<engine::Canvas>();
        if (!canvas) canvas = o->AddComponent<engine::Canvas>();
        if (!o->GetComponent<engine::GraphicRaycaster>()) o->AddComponent<engine::GraphicRaycaster>();
        step.highlightitems[i] = canvas;
        canvas->overrideSorting = true;
        canvas->sortingOrder = sortingOrder;
    }
}

void ContestTutorial::DisableTutorial() {
    ResethightLightObjects();
    GetObject()->SetActive(false);
    if (engine::Object* overlay = tutorialPrefab.Get()) overlay->SetActive(false);
}

void ContestTutorial::tutorialComplete() {
    // Outside the contest scene neither the saved key nor the in-memory flag changes.
    if (ShellRoot::CurrentSceneType() != SceneType::ContestScene) return;
    MarkCompleted();
    m_contestShowTutorial = false;
}

ContestTutorial* ContestTutorialHandler::Tutorial() {
    ContestTutorialHandler* handler = instance.Get();
    return handler ? handler->tutorial.Get() : nullptr;
}

void ContestTutorialHandler::Awake() { instance = engine::Ref<ContestTutorialHandler>(this); }

void ContestTutorialHandler::OnDestroy() {
    // Clears the handle only if it still names this handler, so one that registered later is not
    // dropped when an older one goes.
    if (instance.Get() == this) instance.Reset();
}

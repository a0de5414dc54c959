/*
 * Drives a step-by-step overlay: a step moves the overlay, its hand and its text, then lifts the
 * step's canvases by letting them override sorting. Both show methods drop the previous lift
 * first, so highlights from an earlier step don't stay up. Completion of the pack battle steps is
 * kept in the player preferences, where only the presence of a key counts.
 */
#include "app/screens/PackWarsTutorial.h"

#include "app/localization/LocalizationManager.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/PlayerPrefs.h"
#include "platform/text/Text.h"

bool PackWarsTutorial::ShowTutorialPackBattle() { return !platform::PlayerPrefs::HasKey(tutorialKeyForPackBattle); }

// Reads another key than the one TutorialComplete writes, so finishing the pack battle steps does
// not change this answer.
bool PackWarsTutorial::ShowTutorial() { return !platform::PlayerPrefs::HasKey(tutorialCompleteKey) && m_ShowTutorial; }

void PackWarsTutorial::TutorialComplete() {
    platform::PlayerPrefs::SetString(tutorialKeyForPackBattle, tutorialKeyForPackBattle);
    platform::PlayerPrefs::Save();
}

bool PackWarsTutorial::IsShowingTutorial() const {
    engine::Object* overlay = tutorialPrefab.Get();
    return overlay && overlay->ActiveInHierarchy();
}

void PackWarsTutorial::ResethightLightObjects() {
    // Only the override flag is cleared; sorting orders and canvases added by ShowTradeTutorial
    // stay on their objects.
    for (TutorialStep& step : steps)
        for (auto& canvas : step.highlightitems)
            if (engine::Canvas* c = canvas.Get()) c->overrideSorting = false;
}

void PackWarsTutorial::Place(const TutorialStep& step, bool anchored) {
    engine::Object* overlay = tutorialPrefab.Get();
    if (!overlay) return;
    auto* rect = engine::RectTransform::Ensure(overlay);
    // The anchored form drops position.z, the local form uses all three coordinates.
    if (anchored)
        rect->anchoredPosition = {step.position.x, step.position.y};
    else
        rect->SetLocalPosition(step.position);
    if (engine::Object* hand = overlay->Find("hand")) {
        auto* handRect = engine::RectTransform::Ensure(hand);
        handRect->localEulerAngles = step.handDirection;
        handRect->SetLocalPosition(step.handPosition);
    }
    if (engine::Object* label = overlay->Find("Text"))
        if (auto* text = label->GetComponent<engine::Text>())
            text->text = platform::Text::ToUpper(LocalizationManager::Instance().GetText(step.info));
}

void PackWarsTutorial::ShowTutorial(TutorialState state) {
    currentstate = state;
    // Completion is saved when the last step appears, not when the overlay is closed.
    if (state == TutorialState::SecoundCardConfirm) TutorialComplete();
    ResethightLightObjects();
    if (engine::Object* overlay = tutorialPrefab.Get()) overlay->SetActive(true);
    GetObject()->SetActive(true);
    const size_t at = static_cast<size_t>(state);
    // The overlay is already on here, so a state without a step shows it as it was last placed.
    if (at >= steps.size()) return;
    Place(steps[at], true);
    for (auto& canvas : steps[at].highlightitems)
        if (engine::Canvas* c = canvas.Get()) {
            c->overrideSorting = true;
            c->sortingOrder = sortingOrder;
        }
}

void PackWarsTutorial::ShowTradeTutorial(int step, engine::Object* highlightObject) {
    ResethightLightObjects();
    const size_t at = static_cast<size_t>(step);
    if (step >= 0 && at < steps.size()) Place(steps[at], false);
    if (engine::Object* overlay = tutorialPrefab.Get()) overlay->SetActive(true);
    GetObject()->SetActive(true);
    if (!highlightObject || step < 0 || at >= steps.size()) return;
    auto* canvas = highlightObject->GetComponent<engine::Canvas>();
    if (!canvas) canvas = highlightObject->AddComponent<engine::Canvas>();
    if (!highlightObject->GetComponent<engine::GraphicRaycaster>()) highlightObject->AddComponent<engine::GraphicRaycaster>();
    // Replaces the step's own list, which is how the next ResethightLightObjects finds this
    // canvas. The old entries were already reset above.
    steps[at].highlightitems = {engine::Ref<engine::Canvas>(canvas)};
    canvas->overrideSorting = true;
    // Lifted within the canvas it is drawn on: an element of a pop-up canvas stays above that pop-up.
    int base = 0;
    // Starts at the parent so the element's own canvas is not counted. Under a canvas with order
    // 100 the result is 103; with no such ancestor it is 3.
    for (engine::Object* o = highlightObject->Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<engine::Canvas>(); c && c->SortsOnItsOwn()) {
            base = c->sortingOrder;
            break;
        }
    canvas->sortingOrder = base + sortingOrder;
}

void PackWarsTutorial::DisableTutorial() {
    ResethightLightObjects();
    GetObject()->SetActive(false);
    if (engine::Object* overlay = tutorialPrefab.Get()) overlay->SetActive(false);
}

/*
 * Slides the chosen tab's view in to x 0, then triggers its animator, and parks the view shown
 * before it on the left. Start parks the views after the first on the right and enables the
 * animators. SelectTab records its outcome in currentTab and previousView, which the next switch
 * reads.
 */
#include "ui/TabBarAnimationHandler.h"

#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "platform/text/Sentence.h"
#include "platform/text/Text.h"
#include "ui/ToolkitShell.h"

namespace {
engine::Animator* AnimatorOf(engine::RectTransform* view) {
    if (!view) return nullptr;
    engine::Object* o = view->GetObject();
    // An animator on the view itself wins over one on its first child.
    if (auto* a = o->GetComponent<engine::Animator>()) return a;
    engine::Object* child = o->GetChild(0);
    return child ? child->GetComponent<engine::Animator>() : nullptr;
}
}  // namespace

void TabBarAnimationHandler::EnableAnimator(engine::RectTransform* view, bool trigger) {
    if (engine::Animator* a = AnimatorOf(view)) {
        if (trigger)
            a->SetTrigger("Bounce");
        else
            a->SetEnabled(true);
    }
}

void TabBarAnimationHandler::Start() {
    for (size_t i = 0; i < tabViews.size(); ++i) {
        engine::RectTransform* view = tabViews[i].Get();
        if (!view) continue;
        if (i > 0) engine::Tweens::AnchorPosX(view, kParkedX, 0.1f);
        EnableAnimator(view, false);
    }
}

void TabBarAnimationHandler::SelectTab(int index) {
    engine::Toggle* toggle = index >= 0 && index < static_cast<int>(tabs.size()) ? tabs[index].Get() : nullptr;
    // The toggle must already be on, so the call from a toggle going off and a repeat of the
    // current tab both end here.
    if (!toggle || !toggle->IsOn() || index == currentTab) return;
    if (currentTab != -1) ToolkitShell::PlaySound("generic_tab_2");
    // The refusal comes before a view is touched. currentTab stays as it was, so if switching the
    // old toggle back on calls SelectTab again, the check above ends it.
    if ((index == 5 || index == 6) && !ToolkitShell::IsRegisteredUser()) {
        if (currentTab >= 0 && currentTab < static_cast<int>(tabs.size()))
            if (engine::Toggle* current = tabs[currentTab].Get()) current->SetIsOn(true);
        ToolkitShell::CreateOnboardingAlert(platform::Text::ToUpper(ToolkitShell::GetText("Warning")),
                                            platform::EndSentence(platform::Text::ToUpper(ToolkitShell::GetText("OnlyRegisteredUsers"))),
                                            false);
        return;
    }
    for (auto& v : tabViews)
        if (engine::RectTransform* view = v.Get()) view->GetObject()->SetActive(false);
    // A tab without a view still becomes current and reaches tabAction, with the other views
    // hidden.
    if (index < static_cast<int>(tabViews.size())) {
        if (engine::RectTransform* view = tabViews[index].Get()) {
            view->GetObject()->SetActive(true);
            engine::Ref<engine::RectTransform> shown(view);
            engine::Tweens::AnchorPosX(view, 0.0f, 0.4f)->OnComplete([shown] { EnableAnimator(shown.Get(), true); });
            if (engine::RectTransform* previous = previousView.Get(); previous && previous != view)
                engine::Tweens::AnchorPosX(previous, -kParkedX, 0.1f);
            previousView = view;
        }
    }
    currentTab = index;
    if (tabAction) tabAction(index);
}

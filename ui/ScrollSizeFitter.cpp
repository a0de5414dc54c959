/*
 * Scales the carousel's items by their distance from the mask, glides a near one to the centre and
 * hides those whose names lack the search text. UpdatePostion measures the items and passes near
 * inner ones to CenterToItem, which plays the scroll sound and may start the glide. The disable
 * flag joins the two: it stops measuring while a glide runs, and the end of the glide clears it.
 */
#include "ui/ScrollSizeFitter.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "platform/text/Text.h"
#include "ui/ToolkitShell.h"

namespace {
void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.Get()) obj->SetActive(on);
}
}  // namespace

void ScrollSizeFitter::Start() {
    auto* source = GetObject()->AddComponent<engine::AudioSource>();
    source->clip = engine::Resources::Get().Load<engine::AudioClip>(kScrollClip);
    audisource = source;
    Show(noData, false);
    if (!mContent)
        if (engine::ScrollRect* s = ScollRect.Get()) mContent = s->content;
    if (engine::RectTransform* c = mContent.Get()) initalpos = c->anchoredPosition;
}

void ScrollSizeFitter::OnEnable() { Show(noData, false); }

void ScrollSizeFitter::OnDisable() {
    searchString.clear();
    Show(noData, false);
}

bool ScrollSizeFitter::PointerPressed() const {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return false;
    // A press on one of these ids is enough; without an event system nothing counts as pressed and
    // centring may go on.
    for (int id : {-1, 0, 1, 2, 3, 4})
        if (const auto* p = events->Pointer(id); p && p->pointerPress) return true;
    return false;
}

void ScrollSizeFitter::UpdatePostion() {
    engine::RectTransform* content = mContent.Get();
    engine::RectTransform* mask = _MaskTransform.Get();
    if (disable || !content || !mask) return;
    const float viewX = mask->Position().x;
    std::vector<engine::Object*> items = content->GetObject()->Children();
    for (size_t i = 0; i < items.size(); ++i) {
        auto* rt = items[i]->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        // With maxpos at its default of 0, an item keeps full size only when exactly at the mask's
        // x.
        if (std::fabs(rt->Position().x - viewX) > maxpos) {
            engine::Tweens::Scale(rt, hideScale, duration);
        } else {
            engine::Tweens::Scale(rt, 1.0f, duration);
            // The first and last children are scaled but never centred, and neither is an item the
            // search has hidden.
            if (i != 0 && i + 1 != items.size() && items[i]->ActiveInHierarchy()) CenterToItem(items[i]);
        }
    }
}

void ScrollSizeFitter::CenterToItem(engine::Object* item) {
    if (!item) return;
    // The sound plays when the near item changes, not on repeated calls for the same one; a search
    // lets it play once more.
    if (item != lastplayedAudio.Get() || search) {
        search = false;
        ToolkitShell::PlayClip(audisource.Get());
    }
    lastplayedAudio = item;
    if (PointerPressed()) {
        disable = false;
        return;
    }
    engine::ScrollRect* scroll = ScollRect.Get();
    engine::RectTransform* content = mContent.Get();
    engine::RectTransform* mask = _MaskTransform.Get();
    auto* rt = item->GetComponent<engine::RectTransform>();
    if (!scroll || !content || !mask || !rt) return;
    const float speed = std::fabs(scroll->Velocity().x);
    // Only a scroll that is slowing down glides: with the default limit a speed of 200 does, while
    // 50 or less and 350 or more do not.
    if (speed >= maxVelocity || speed <= 50.0f) return;
    disable = true;
    // Moves the content by the gap between item and mask centre. With the mask at 500, its rect
    // centre at 0, the item at 620 and the content at -300, the target is -420, which is 120 to
    // the left.
    const float target = mask->Position().x + mask->GetRect().Center().x - rt->Position().x + content->anchoredPosition.x;
    engine::Ref<ScrollSizeFitter> self(this);
    engine::Tweens::AnchorPosX(content, target, 0.6f)->OnComplete([self] {
        if (ScrollSizeFitter* s = self.Get()) s->disable = false;
    });
}

void ScrollSizeFitter::SearchCountry(const std::string& name) {
    count = 0;
    Show(noData, false);
    // Only the typed text is lowered; item names are compared as they stand, so they need
    // lower-case names to match.
    const std::string text = platform::Text::ToLower(name);
    searchString = text;
    search = true;
    engine::RectTransform* content = mContent.Get();
    if (!content) return;
    std::vector<engine::Object*> items = content->GetObject()->Children();
    if (!text.empty()) {
        for (engine::Object* item : items) {
            bool match = item->Name().find(text) != std::string::npos;
            item->SetActive(match);
            if (match) ++count;
        }
        Show(noData, count == 0);
        return;
    }
    for (engine::Object* item : items) item->SetActive(true);
    engine::Ref<ScrollSizeFitter> self(this);
    engine::Tweens::AnchorPosX(content, 0.0f, 0.1f);
    // The wait equals the 0.1 second return to position 0, so the items are measured about where
    // they come to rest.
    Invoke("UpdatePostion", 0.1, [self] {
        if (ScrollSizeFitter* s = self.Get()) s->UpdatePostion();
    });
    Show(noData, items.empty());
}

/*
 * Builds one endless sequence in Start that moves x, y and depth together, and keeps it so that
 * OnDestroy can end it.
 */
#include "ui/Postiontween.h"

#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void Postiontween::Start() {
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt) return;
    sequence_ = engine::Tweens::NewSequence();
    // The anchored position in 3D: the depth moves along with x and y.
    sequence_->Append(engine::Tweens::AnchorPos(rt, targetPos.XY(), speed));
    engine::Ref<engine::RectTransform> target(rt);
    // Join runs the depth alongside the appended move. The handle lets both callbacks cope with a
    // transform that is gone.
    sequence_->Join(engine::Tweens::Float(
        [target] {
            engine::RectTransform* t = target.Get();
            return t ? t->localZ : 0.0f;
        },
        [target](float z) {
            if (engine::RectTransform* t = target.Get()) t->localZ = z;
        },
        targetPos.z, speed, rt));
    sequence_->SetLoops(-1, engine::LoopType::Yoyo);
    sequence_->SetTarget(rt);
}

void Postiontween::OnDestroy() {
    // Endless loops do not finish by themselves. Without a RectTransform, Start made no sequence,
    // hence the test.
    if (sequence_) sequence_->Kill();
    sequence_.reset();
}

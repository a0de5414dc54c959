#include "ui/Postiontween.h"

#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void Postiontween::Start() {
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt) return;
    sequence_ = engine::Tweens::NewSequence();
    sequence_->Append(engine::Tweens::AnchorPos(rt, targetPos.XY(), speed));
    sequence_->SetLoops(-1, engine::LoopType::Yoyo);
    sequence_->SetTarget(rt);
}

void Postiontween::OnDestroy() {
    if (sequence_) sequence_->Kill();
    sequence_.reset();
}

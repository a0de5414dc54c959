/*
 * Builds a timeline of tweens and callbacks and plays it by turning its own progress into a time
 * at which the children are placed. Tweens enter through Place, which stretches duration_, the
 * mark the next append starts from, and flags the child as nested so the runner leaves it alone.
 * Playback arrives from Tween::Goto through Apply, where lastTime_ and lastLoop_ record how far
 * callbacks have fired.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine {

void Sequence::Place(const TweenPtr& tween, float start) {
    if (!tween) return;
    tween->nested_ = true;
    // FullDuration is read only at this point, so later changes to the child's delay or loops do
    // not move duration_. Appending 2 s and then 1 s starts the second at 2 and makes duration_ 3.
    items_.push_back({start, tween, nullptr});
    lastStart_ = start;
    duration_ = std::max(duration_, start + tween->FullDuration());
}

Sequence* Sequence::Append(const TweenPtr& tween) {
    Place(tween, duration_);
    return this;
}

Sequence* Sequence::Join(const TweenPtr& tween) {
    Place(tween, lastStart_);
    return this;
}

Sequence* Sequence::Insert(float at, const TweenPtr& tween) {
    Place(tween, std::max(0.0f, at));
    return this;
}

Sequence* Sequence::AppendInterval(float seconds) {
    if (seconds > 0) duration_ += seconds;
    return this;
}

Sequence* Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(duration_, std::move(fn)); }

Sequence* Sequence::InsertCallback(float at, std::function<void()> fn) {
    items_.push_back({std::max(0.0f, at), nullptr, std::move(fn)});
    duration_ = std::max(duration_, at);
    return this;
}

bool Sequence::Contains(const EngineObject* target) const {
    for (const Item& i : items_) {
        if (!i.tween) continue;
        if (i.tween->HasTarget(target)) return true;
        if (auto* s = dynamic_cast<const Sequence*>(i.tween.get()); s && s->Contains(target)) return true;
    }
    return false;
}

void Sequence::Apply(float eased, float rawProgress, int loop, bool fireCallbacks) {
    double time = static_cast<double>(eased) * duration_;
    bool backwards = loopType_ == LoopType::Yoyo && (loop % 2 == 1);
    // Open at from and closed at to, so a callback on a frame boundary is not fired twice; a from
    // of -1 lets one at 0 fire.
    auto fireBetween = [&](double from, double to) {
        if (!fireCallbacks) return;
        std::vector<std::function<void()>> due;
        for (const Item& i : items_)
            if (i.callback && i.start > from && i.start <= to) due.push_back(i.callback);
        for (auto& fn : due) {
            fn();
            if (killed_) return;
        }
    };
    if (loop != lastLoop_) {
        // The previous loop ran to its end; the new one starts from zero.
        bool prevBackwards = loopType_ == LoopType::Yoyo && (lastLoop_ % 2 == 1);
        if (!prevBackwards) fireBetween(lastTime_, duration_);
        lastTime_ = -1;
        lastLoop_ = loop;
    }
    // Children, in the order added; a child not reached yet is left alone so it
    // reads its start value when its turn comes.
    for (size_t k = 0; k < items_.size() && !killed_; ++k) {
        const Item& i = items_[k];
        if (!i.tween) continue;
        double childTime = time - i.start;
        if (childTime < 0 && !i.tween->started_) continue;
        // A child past its end gets 1e-4 more to pass its own end test: start 1, length 2, time
        // 3.5 gives 2.0001.
        i.tween->Goto(std::clamp(childTime, 0.0, static_cast<double>(i.tween->FullDuration())) +
                          (childTime >= i.tween->FullDuration() ? 1e-4 : 0.0),
                      fireCallbacks);
    }
    if (killed_) return;
    if (!backwards) {
        fireBetween(lastTime_, time);
        lastTime_ = time;
    } else {
        lastTime_ = -1;
    }
    (void)rawProgress;
}

}  // namespace engine

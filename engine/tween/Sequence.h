#pragma once

#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks on one timeline. Append puts a tween after everything so
// far, Join runs it with the last one added, Insert at a given time. The
// sequence owns its children: they are driven by it, not on their own.
class Sequence : public Tween {
public:
    Sequence() : Tween(0) { ease_ = Ease::Linear; }

    Sequence* Append(const TweenPtr& tween);
    Sequence* Join(const TweenPtr& tween);
    Sequence* Insert(float at, const TweenPtr& tween);
    Sequence* AppendInterval(float seconds);
    Sequence* AppendCallback(std::function<void()> fn);
    Sequence* InsertCallback(float at, std::function<void()> fn);

    bool Contains(const EngineObject* target) const;

protected:
    void Apply(float eased, float rawProgress, int loop, bool fireCallbacks) override;
    bool UsesEase() const override { return ease_ != Ease::Linear; }

private:
    struct Item {
        float start = 0;
        TweenPtr tween;
        std::function<void()> callback;
    };
    void Place(const TweenPtr& tween, float start);
    std::vector<Item> items_;
    float lastStart_ = 0;
    double lastTime_ = -1;
    int lastLoop_ = 0;
};

}  // namespace engine

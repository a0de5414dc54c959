#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class RectTransform;
class Graphic;
class CanvasGroup;
class Image;

// The engine's tween library: typed tweens of UI properties, sequences, and
// kill by target or id. Each tween holds its target by Ref.
class Tweens {
public:
    static std::shared_ptr<Tweener<Vector2>> AnchorPos(RectTransform* rt, Vector2 to, float duration);
    static std::shared_ptr<Tweener<float>> AnchorPosX(RectTransform* rt, float to, float duration);
    static std::shared_ptr<Tweener<float>> AnchorPosY(RectTransform* rt, float to, float duration);
    static std::shared_ptr<Tweener<Vector3>> LocalMove(RectTransform* rt, Vector3 to, float duration);
    static std::shared_ptr<Tweener<Vector3>> Move(RectTransform* rt, Vector3 to, float duration);
    static std::shared_ptr<Tweener<Vector2>> SizeDelta(RectTransform* rt, Vector2 to, float duration);
    static std::shared_ptr<Tweener<Vector3>> Scale(RectTransform* rt, Vector3 to, float duration);
    static std::shared_ptr<Tweener<Vector3>> Scale(RectTransform* rt, float to, float duration);
    static std::shared_ptr<Tweener<Vector3>> Rotate(RectTransform* rt, Vector3 eulerTo, float duration);
    static std::shared_ptr<Tweener<Color>> ColorTo(Graphic* g, Color to, float duration);
    static std::shared_ptr<Tweener<float>> Fade(Graphic* g, float alpha, float duration);
    static std::shared_ptr<Tweener<float>> Fade(CanvasGroup* g, float alpha, float duration);
    static std::shared_ptr<Tweener<float>> FillAmount(Image* image, float to, float duration);
    // Any float through a getter and a setter; target (may be null) is what kill-by-target matches
    // and what must stay alive for the tween to run.
    static std::shared_ptr<Tweener<float>> Float(std::function<float()> get, std::function<void(float)> set, float to,
                                                 float duration, EngineObject* target = nullptr);
    // Shakes the scale around its current value, vibrato swings per second, fading out;
    // elasticity (0..1) sets how far swings go past the start. Ends at the start value.
    static TweenPtr PunchScale(RectTransform* rt, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

    static std::shared_ptr<Sequence> NewSequence();

    // Kills the running tweens (and sequences) of a target; with complete, they jump to their end first.
    static int Kill(const EngineObject* target, bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const EngineObject* target);
    static size_t ActiveCount();

    // Registers a tween made outside these factories.
    static TweenPtr Add(TweenPtr tween);
};

}  // namespace engine

/*
 * Creates tweens for UI objects and free values and drives them in the animation phase. The
 * factories build a tween that reads, blends and writes one value, and Add hands it to the
 * engine's TweenRunner, whose list holds what is running. Step advances the top-level tweens and
 * drops the ended ones, while children of a sequence are left to that sequence. The kill and query
 * functions search the same list, looking inside sequences when the search is by target.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PerEngine.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The running tweens of one engine, advanced in the animation phase.
struct TweenRunner {
    explicit TweenRunner(Engine& engine) {
        engine.AddSystem(Phase::Animation, [this] { Step(); });
    }
    std::vector<TweenPtr> tweens;

    void Step() {
        // Callbacks raised by Advance may add tweens to the list, which would invalidate a loop
        // over it. Working on a copy also means a tween added during this pass first moves in the
        // next one.
        std::vector<TweenPtr> snapshot = tweens;
        for (const TweenPtr& t : snapshot) {
            // Checked again for each tween, since an earlier one's callback may have killed it or
            // put it in a sequence during this pass.
            if (t->killed_ || t->nested_ || t->completed_) continue;
            t->Advance(t->unscaled_ ? Time::unscaledDeltaTime : Time::deltaTime);
        }
        tweens.erase(std::remove_if(tweens.begin(), tweens.end(),
                                    [](const TweenPtr& t) { return t->killed_ || t->nested_ || t->completed_; }),
                     tweens.end());
    }
};

namespace {

float Snap(float v, bool snap) { return snap ? std::round(v) : v; }

template <class T>
T LerpValue(const T& a, const T& b, float t, bool snap);
template <>
float LerpValue(const float& a, const float& b, float t, bool snap) { return Snap(a + (b - a) * t, snap); }
template <>
Vector2 LerpValue(const Vector2& a, const Vector2& b, float t, bool snap) {
    return {Snap(a.x + (b.x - a.x) * t, snap), Snap(a.y + (b.y - a.y) * t, snap)};
}
template <>
Vector3 LerpValue(const Vector3& a, const Vector3& b, float t, bool snap) {
    return {Snap(a.x + (b.x - a.x) * t, snap), Snap(a.y + (b.y - a.y) * t, snap), Snap(a.z + (b.z - a.z) * t, snap)};
}
template <>
Color LerpValue(const Color& a, const Color& b, float t, bool) { return Color::Lerp(a, b, t); }

template <class T, class C>
std::shared_ptr<Tweener<T>> Make(C* target, std::function<T(C&)> get, std::function<void(C&, const T&)> set, T to, float duration) {
    // The closures hold a Ref instead of the raw pointer, so a target destroyed while the tween is
    // in the list is noticed: the getter falls back to T{} and the setter does nothing. SetTarget
    // below is what lets Goto kill the tween in that case and lets Kill and IsTweening find it by
    // object.
    Ref<C> ref(target);
    auto t = std::make_shared<Tweener<T>>(
        [ref, get] { C* c = ref.Get(); return c ? get(*c) : T{}; },
        [ref, set](const T& v) { if (C* c = ref.Get()) set(*c, v); },
        to, duration, [](const T& a, const T& b, float k, bool snap) { return LerpValue<T>(a, b, k, snap); });
    t->SetTarget(target);
    Tweens::Add(t);
    return t;
}

}  // namespace

TweenPtr Tweens::Add(TweenPtr tween) {
    if (!tween) return tween;
    // The list keeps a shared reference, so a caller may drop the returned pointer and the tween
    // still plays. Tweens from the factories here are already added; adding one again would
    // advance it twice a frame.
    if (TweenRunner* r = PerEngine<TweenRunner>::Get()) r->tweens.push_back(tween);
    return tween;
}

std::shared_ptr<Tweener<Vector2>> Tweens::AnchorPos(RectTransform* rt, Vector2 to, float d) {
    return Make<Vector2, RectTransform>(rt, [](RectTransform& r) { return r.anchoredPosition; },
                                        [](RectTransform& r, const Vector2& v) { r.anchoredPosition = v; }, to, d);
}
// Writes x alone, so it can run beside AnchorPosY on the same rect, whereas AnchorPos writes both
// axes.
std::shared_ptr<Tweener<float>> Tweens::AnchorPosX(RectTransform* rt, float to, float d) {
    return Make<float, RectTransform>(rt, [](RectTransform& r) { return r.anchoredPosition.x; },
                                      [](RectTransform& r, const float& v) { r.anchoredPosition.x = v; }, to, d);
}
std::shared_ptr<Tweener<float>> Tweens::AnchorPosY(RectTransform* rt, float to, float d) {
    return Make<float, RectTransform>(rt, [](RectTransform& r) { return r.anchoredPosition.y; },
                                      [](RectTransform& r, const float& v) { r.anchoredPosition.y = v; }, to, d);
}
std::shared_ptr<Tweener<Vector3>> Tweens::LocalMove(RectTransform* rt, Vector3 to, float d) {
    return Make<Vector3, RectTransform>(rt, [](RectTransform& r) { return r.LocalPosition(); },
                                        [](RectTransform& r, const Vector3& v) { r.SetLocalPosition(v); }, to, d);
}
std::shared_ptr<Tweener<Vector3>> Tweens::Move(RectTransform* rt, Vector3 to, float d) {
    return Make<Vector3, RectTransform>(rt, [](RectTransform& r) { return r.Position(); },
                                        [](RectTransform& r, const Vector3& v) { r.SetPosition(v); }, to, d);
}
std::shared_ptr<Tweener<Vector2>> Tweens::SizeDelta(RectTransform* rt, Vector2 to, float d) {
    return Make<Vector2, RectTransform>(rt, [](RectTransform& r) { return r.sizeDelta; },
                                        [](RectTransform& r, const Vector2& v) { r.sizeDelta = v; }, to, d);
}
std::shared_ptr<Tweener<Vector3>> Tweens::Scale(RectTransform* rt, Vector3 to, float d) {
    return Make<Vector3, RectTransform>(rt, [](RectTransform& r) { return r.localScale; },
                                        [](RectTransform& r, const Vector3& v) { r.localScale = v; }, to, d);
}
std::shared_ptr<Tweener<Vector3>> Tweens::Scale(RectTransform* rt, float to, float d) { return Scale(rt, Vector3{to, to, to}, d); }
// Each Euler angle is blended as a plain number, not along the shorter arc: 350 to 10 passes
// through 180 halfway.
std::shared_ptr<Tweener<Vector3>> Tweens::Rotate(RectTransform* rt, Vector3 to, float d) {
    return Make<Vector3, RectTransform>(rt, [](RectTransform& r) { return r.localEulerAngles; },
                                        [](RectTransform& r, const Vector3& v) { r.localEulerAngles = v; }, to, d);
}
// Replaces the whole color, alpha included, so beside a running Fade on the same graphic the one
// later in the runner's list decides the alpha.
std::shared_ptr<Tweener<Color>> Tweens::ColorTo(Graphic* g, Color to, float d) {
    return Make<Color, Graphic>(g, [](Graphic& x) { return x.color; }, [](Graphic& x, const Color& v) { x.color = v; }, to, d);
}
std::shared_ptr<Tweener<float>> Tweens::Fade(Graphic* g, float alpha, float d) {
    return Make<float, Graphic>(g, [](Graphic& x) { return x.color.a; }, [](Graphic& x, const float& v) { x.color.a = v; }, alpha, d);
}
std::shared_ptr<Tweener<float>> Tweens::Fade(CanvasGroup* g, float alpha, float d) {
    return Make<float, CanvasGroup>(g, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, const float& v) { x.alpha = v; },
                                    alpha, d);
}
std::shared_ptr<Tweener<float>> Tweens::FillAmount(Image* image, float to, float d) {
    return Make<float, Image>(image, [](Image& x) { return x.FillAmount(); }, [](Image& x, const float& v) { x.SetFillAmount(v); },
                              to, d);
}

// Without a target the tween is tied to no object's lifetime, so whatever get and set capture must
// outlive it, and a kill by object will not find it. An empty get starts the value from 0.
std::shared_ptr<Tweener<float>> Tweens::Float(std::function<float()> get, std::function<void(float)> set, float to, float d,
                                              EngineObject* target) {
    auto t = std::make_shared<Tweener<float>>(
        [get] { return get ? get() : 0.0f; }, [set](const float& v) { if (set) set(v); }, to, d,
        [](const float& a, const float& b, float k, bool snap) { return LerpValue<float>(a, b, k, snap); });
    if (target) t->SetTarget(target);
    Add(t);
    return t;
}

namespace {
// Scale = start + punch * swing(t): sin waves fading linearly to zero; swings
// past the start are cut down by elasticity.
class PunchTween : public Tween {
public:
    PunchTween(Ref<RectTransform> rt, Vector3 punch, float duration, int vibrato, float elasticity)
        : Tween(duration), rt_(rt), punch_(punch), vibrato_(std::max(1, vibrato)), elasticity_(Clamp01(elasticity)) {
        // Linear makes eased equal to plain progress, which Apply uses as the wave's time.
        // Choosing another curve with SetEase bends that time, because UsesEase then returns true.
        ease_ = Ease::Linear;
    }

protected:
    // Runs once, after the delay, so every loop swings around the same start_ and repeated loops
    // do not drift.
    void Startup() override {
        if (RectTransform* r = rt_.Get()) start_ = r->localScale;
    }
    bool UsesEase() const override { return ease_ != Ease::Linear; }
    void Apply(float eased, float, int, bool) override {
        RectTransform* r = rt_.Get();
        if (!r) return;
        // Ends on start_ itself. It also catches curves that overshoot 1, where the fade factor 1
        // - eased would turn negative and flip the swing.
        if (eased >= 1.0f) {
            r->localScale = start_;
            return;
        }
        // Counts half waves. Vibrato 10 over 0.3 s gives 3; at eased 0.5 the sine is -1,
        // elasticity 0.5 makes it -0.5, and the fade halves it to -0.25, so a punch of 0.2 takes
        // scale 1 to 0.95.
        float swings = static_cast<float>(vibrato_) * duration_;
        float wave = std::sin(eased * swings * 3.14159265358979f);
        if (wave < 0) wave *= elasticity_;
        float k = wave * (1.0f - eased);
        r->localScale = start_ + punch_ * k;
    }

private:
    Ref<RectTransform> rt_;
    Vector3 punch_, start_;
    int vibrato_;
    float elasticity_;
};
}  // namespace

TweenPtr Tweens::PunchScale(RectTransform* rt, Vector3 punch, float duration, int vibrato, float elasticity) {
    auto t = std::make_shared<PunchTween>(Ref<RectTransform>(rt), punch, duration, vibrato, elasticity);
    t->SetTarget(rt);
    return Add(t);
}

// The sequence is in the runner's list before it has any items. Fill it before the next animation
// phase: while empty its duration is 0, so the first Step would complete and drop it.
std::shared_ptr<Sequence> Tweens::NewSequence() {
    auto s = std::make_shared<Sequence>();
    Add(s);
    return s;
}

namespace {
template <class Pred>
int KillWhere(Pred pred, bool complete) {
    TweenRunner* r = PerEngine<TweenRunner>::Find();
    if (!r) return 0;
    // Matches are collected first because Kill runs callbacks that may change the runner's list.
    // Nested tweens are passed over, so the outermost sequence is killed, not a child within it.
    std::vector<TweenPtr> hit;
    for (const TweenPtr& t : r->tweens)
        if (t->IsActive() && !t->IsNested() && pred(*t)) hit.push_back(t);
    for (const TweenPtr& t : hit) t->Kill(complete);
    return static_cast<int>(hit.size());
}
}  // namespace

// One child on the target is enough to kill the whole sequence around it, including its tweens on
// other objects.
int Tweens::Kill(const EngineObject* target, bool complete) {
    if (!target) return 0;
    return KillWhere([&](const Tween& t) {
        if (t.HasTarget(target)) return true;
        auto* s = dynamic_cast<const Sequence*>(&t);
        return s && s->Contains(target);
    }, complete);
}

int Tweens::Kill(const std::string& id, bool complete) {
    return KillWhere([&](const Tween& t) { return t.Id() == id; }, complete);
}

int Tweens::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

// Paused tweens still count, as only killed, nested and completed ones are passed over.
bool Tweens::IsTweening(const EngineObject* target) {
    TweenRunner* r = PerEngine<TweenRunner>::Find();
    if (!r || !target) return false;
    for (const TweenPtr& t : r->tweens) {
        if (!t->IsActive() || t->IsNested() || t->IsComplete()) continue;
        if (t->HasTarget(target)) return true;
        if (auto* s = dynamic_cast<const Sequence*>(t.get()); s && s->Contains(target)) return true;
    }
    return false;
}

// A sequence counts as one, however many children it holds.
size_t Tweens::ActiveCount() {
    TweenRunner* r = PerEngine<TweenRunner>::Find();
    if (!r) return 0;
    size_t n = 0;
    for (const TweenPtr& t : r->tweens)
        if (t->IsActive() && !t->IsNested() && !t->IsComplete()) ++n;
    return n;
}

}  // namespace engine

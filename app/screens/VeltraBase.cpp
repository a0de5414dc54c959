/*
 * Switches a screen between its regular and VIP looks. Start takes the look from ShellRoot and
 * applies it at once through ConvertToVIP, which sets alphas, text colours and sprites. With
 * animation, only the alphas change gradually: they begin at the old look and Fade moves them
 * frame by frame.
 */
#include "app/screens/VeltraBase.h"

#include "app/screens/ShellRoot.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
void SetAlpha(engine::Image* image, float alpha) {
    engine::Color c = image->color;
    c.a = alpha;
    image->color = c;
}
}  // namespace

void VeltraBase::Start() {
    BaseView::Start();
    isVIPEnabled = ShellRoot::IsVIPEnabled();
    ConvertToVIP(isVIPEnabled, false);
}

void VeltraBase::ConvertToVIP(bool enable, bool playAnimation) {
    isVIPEnabled = enable;
    float vipAlpha = enable ? 1.0f : 0.0f;
    float regularAlpha = 1.0f - vipAlpha;
    // With the fade, each image starts from the other look's alpha.
    if (playAnimation) std::swap(vipAlpha, regularAlpha);
    for (auto& ref : vipImages) {
        if (engine::Image* image = ref.Get()) {
            image->SetEnabled(true);
            SetAlpha(image, vipAlpha);
        }
    }
    for (auto& ref : regularImages) {
        if (engine::Image* image = ref.Get()) {
            image->SetEnabled(true);
            SetAlpha(image, regularAlpha);
        }
    }
    for (auto& ref : vipText)
        if (engine::Text* text = ref.Get()) text->color = enable ? vipColor : regColor;
    // Without regular textures there would be no way back, so the sprites are left alone in both
    // directions. Lists of unequal length are paired up to the shorter one.
    if (!replaceImages.empty() && !regularTextures.empty()) {
        const auto& textures = enable ? vipTextures : regularTextures;
        for (size_t i = 0; i < replaceImages.size() && i < textures.size(); ++i)
            if (engine::Image* image = replaceImages[i].Get()) image->sprite = textures[i];
    }
    if (playAnimation && !vipImages.empty() && !regularImages.empty()) StartRoutine(Fade(enable));
}

engine::Routine VeltraBase::Fade(bool toVIP) {
    float a = toVIP ? 0.0f : 1.0f;
    size_t n = vipImages.size();
    while (true) {
        co_await engine::NextFrame();
        // The step depends on frame time, not frame count: at speed 0.2 and 0.02 s per frame, a
        // moves by 0.004, so a full fade takes 250 frames or 5 seconds.
        a += (toVIP ? 1.0f : -1.0f) * engine::Time::deltaTime * speed;
        for (size_t i = 0; i < n; ++i) {
            if (engine::Image* image = vipImages[i].Get()) SetAlpha(image, a);
            if (i < regularImages.size())
                if (engine::Image* image = regularImages[i].Get()) SetAlpha(image, 1.0f - a);
        }
        if (toVIP ? a >= 1.0f : a <= 0.0f) break;
    }
}

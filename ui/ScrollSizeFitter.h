#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class AudioSource;
class Object;
class RectTransform;
class ScrollRect;
}  // namespace engine

// A horizontal carousel that shrinks far items, centres the item the scroll
// settles on with a short glide, and filters its items by name.
class ScrollSizeFitter : public engine::Behaviour {
public:
    engine::Ref<engine::ScrollRect> ScollRect;
    engine::Ref<engine::Object> noData;
    float maxpos = 0.0f;
    engine::Vector3 hideScale{0.8f, 0.8f, 0.8f};
    float duration = 0.5f;
    engine::Ref<engine::RectTransform> _MaskTransform;
    engine::Ref<engine::RectTransform> mContent;
    std::string searchString;
    bool disable = false;
    float maxVelocity = 350.0f;
    engine::Vector2 initalpos;
    // Its own player, prepared with the scroll sound when it starts.
    engine::Ref<engine::AudioSource> audisource;
    engine::Ref<engine::Object> lastplayedAudio;
    float maxVelocityForaudio = 15.0f;
    int count = 0;
    bool search = false;

    static constexpr const char* kScrollClip = "Audio/sfx_scroll";

    void OnSearchEnter(const std::string& value) { SearchCountry(value); }
    void SearchCountry(const std::string& name);
    void UpdatePostion();
    void CenterToItem(engine::Object* item);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool PointerPressed() const;
};

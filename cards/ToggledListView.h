#pragma once

#include "cards/CollectionListView.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}  // namespace engine
class SceneHandler;

// The group and team levels: their grids and the 5-second toggle.
template <class T>
class ToggledListView : public CollectionListView<T> {
public:
    static constexpr float kToggleSeconds = 5.0f;
    engine::Ref<engine::Object> collectinoScroll;
    engine::Ref<engine::Object> speicalTheme;
    float toggletime = kToggleSeconds;
    bool togglevalue = false;

    void Start() override;
    void Update() override;

protected:
    // The level's list from its reply: the grid shows it and the tap's spinner stops.
    void Fill(std::vector<T> list, SceneHandler* handler, const char* activity);
};

#pragma once

#include "engine/Component.h"

// Scales the UI drag threshold with the screen density and asks for 60 frames
// per second.
class DragThresoldUtil : public engine::Behaviour {
public:
    // max(threshold, whole part of dpi x threshold / 160).
    static int ScaledThreshold(int threshold, float dpi);
    void Start() override;
};

/*
 * Does all its work in the vertical layout pass; the horizontal one is empty, so even a mode that
 * sets the width does so there.
 */
#pragma once

#include "engine/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Keeps its rectangle at a width-to-height ratio.
class AspectRatioFitter : public Behaviour, public ILayoutController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1.0f;

    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override { Apply(); }
    bool ControlsSelf() const override { return true; }
    void Apply();
};

}  // namespace engine

#pragma once

#include "engine/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Sizes its own rectangle to the minimum or preferred size of its content.
class ContentSizeFitter : public Behaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(Axis::Horizontal); }
    void SetLayoutVertical() override { Fit(Axis::Vertical); }
    bool ControlsSelf() const override { return true; }

private:
    void Fit(Axis axis);
};

}  // namespace engine

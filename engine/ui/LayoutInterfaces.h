#pragma once

namespace engine {

enum class Axis { Horizontal = 0, Vertical = 1 };

// What a component tells its layout group about the size it wants. A negative
// value means "no opinion"; the highest layoutPriority with an opinion wins.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

// Sets sizes and positions: a group sets its children, a fitter sets its own object.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Fitters run before groups on the same object.
    virtual bool ControlsSelf() const { return false; }
};

}  // namespace engine

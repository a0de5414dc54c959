#pragma once

#include <functional>
#include <string>

class HomeView;
namespace engine {
class Object;
}  // namespace engine

// The first-run tour the home screen starts. The tour sits above the home
// screen and fills this when it registers; left empty, the home screen starts
// no tour.
struct HomeTour {
    // The tour view's prefab.
    std::string prefab;
    // Whether a tour view is already up.
    std::function<bool()> isShown;
    // Hands the home screen to a loaded tour view and lets it go on from its
    // current step; false when the object is not a tour view.
    std::function<bool(engine::Object& tourObject, HomeView& home)> attach;

    // The current engine's entries (a detached set without an engine).
    static HomeTour& Current();
};

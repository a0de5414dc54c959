#pragma once

#include <functional>

namespace engine {
class Object;
}

// The first-run tour's trade step, which the trade screen resumes. The tour sits
// above the trade screens and fills this when it registers; left empty, the
// trade screen only locks its input while the tour runs.
struct TradeTour {
    // Whether a tour view is already up.
    std::function<bool()> isShown;
    // Takes a loaded tour view to the trade step of the record's step count:
    // 0 shows the bot trade's details, above 0 goes on at its bid.
    std::function<void(engine::Object& tourObject, int stepCount)> resumeAtTrade;

    // The current engine's entries (a detached set without an engine).
    static TradeTour& Current();
};

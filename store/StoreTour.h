#pragma once

#include <functional>

// The first-run tour's steps that store cells hand over to. The tour sits
// above the store and fills this when it registers; left empty, there is no
// tour view and the cells give nothing for a tour claim.
struct StoreTour {
    // Whether a tour view is up.
    std::function<bool()> hasView;
    // The tour's own part of the bundle claim; calls done at its end.
    std::function<void(std::function<void()> done)> coinBundleClaimAction;
    // The tour's success step after the claimed coins arrived.
    std::function<void()> showClaimCoinsSuccess;

    // The current engine's entries (a detached set without an engine).
    static StoreTour& Current();
};

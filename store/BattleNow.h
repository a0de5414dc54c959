#pragma once

#include <functional>

// The pack battle's way in from the purchase pop-up: "open now" on a battle
// pack goes to the battle. The battle sits above the store and fills this while
// its screen exists; left empty, the pop-up only closes.
struct BattleNow {
    std::function<void()> open;

    // The current engine's entries (a detached set without an engine).
    static BattleNow& Current();
};

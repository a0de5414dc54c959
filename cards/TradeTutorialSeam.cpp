/*
 * Keeps the trade tutorial in a handle that belongs to the current engine run, and gives each step
 * the name its stored preference uses.
 */
#include "cards/TradeTutorialSeam.h"

#include "engine/Handle.h"
#include "engine/ui/PerEngine.h"

namespace {
engine::Ref<TradeTutorialSeam>& Held() { return engine::PerRunValue<engine::Ref<TradeTutorialSeam>>(); }
}  // namespace

const char* TradeTutorialSeam::Name(State step) {
    switch (step) {
        case State::CardSelect: return "CardSelect";
        case State::DuplicateCardSelect: return "DuplicateCardSelect";
        case State::CardConfirm: return "CardConfirm";
    }
    // Reached only by a value outside the three steps, such as a cast integer.
    return "";
}

TradeTutorialSeam* TradeTutorialSeam::Current() { return Held().Get(); }

void TradeTutorialSeam::SetCurrent(TradeTutorialSeam* tutorial) { Held() = engine::Ref<TradeTutorialSeam>(tutorial); }

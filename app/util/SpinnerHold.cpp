#include "app/util/SpinnerHold.h"

#include <cstdint>

#include "engine/Engine.h"
#include "engine/ui/PerEngine.h"

namespace {
struct State {
    int count = 0;
    SpinnerHold::Display display;
};

State& Run() { return engine::PerRunValue<State>(); }

uint64_t RunId() {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->RunId() : 0;
}
}  // namespace

// One taken hold, shared by the copies of its handle. A token outliving its engine
// run (carried by a callback of a finished run) lets go of nothing.
struct SpinnerHold::Token {
    uint64_t runId = RunId();
    bool held = true;

    void Drop() {
        if (!held) return;
        held = false;
        if (runId != RunId()) return;
        State& state = Run();
        if (state.count > 0 && --state.count == 0 && state.display.hide) state.display.hide();
    }
    ~Token() { Drop(); }
};

SpinnerHold SpinnerHold::Take(engine::Object* under) {
    SpinnerHold hold;
    hold.token_ = std::make_shared<Token>();
    State& state = Run();
    // Shown on every take, not only the first: showing again is harmless, and a
    // spinner some other path took down comes back while anyone still waits.
    ++state.count;
    if (state.display.show) state.display.show(under);
    return hold;
}

void SpinnerHold::Release() const {
    if (token_) token_->Drop();
}

bool SpinnerHold::Holding() const { return token_ && token_->held; }

int SpinnerHold::Count() { return Run().count; }

SpinnerHold::Display& SpinnerHold::Current() { return Run().display; }

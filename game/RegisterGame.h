#pragma once

namespace engine {
class Engine;
}

// Registers every feature's scenes and prefabs with the engine: the one list of
// what the app is made of, used by the app and by the tests that run it whole.
void RegisterGame(engine::Engine& eng);

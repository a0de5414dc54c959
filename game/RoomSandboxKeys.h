#pragma once

namespace engine {
class Engine;
}

// Desktop keys for the rooms sandbox, so a person can play what a test scripts:
// F5 the opponent leaves, F6 the opponent is lost, F7 to F10 drop this app with a
// server time-out, a broken connection, the operation limit or the concurrent-user
// limit, F11 sends the app to the background and back.
void InstallRoomSandboxKeys(engine::Engine& engine);

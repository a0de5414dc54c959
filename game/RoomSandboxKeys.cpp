/*
 * Adds one system to the engine's input phase that turns function keys into room events and app
 * pauses on each tick. The lambda captures nothing: it fetches the sandbox afresh and keeps no
 * state between ticks.
 */
#include "game/RoomSandboxKeys.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/ui/Input.h"
#include "platform/services/Services.h"

void InstallRoomSandboxKeys(engine::Engine& engine) {
    engine.AddSystem(engine::Phase::Input, [] {
        using engine::Input;
        using engine::KeyCode;
        platform::Sandboxes& s = platform::Services::Sandbox();
        // Read on each tick because AppRunner::Run installs the keys before it may switch to a
        // real room service. This return turns off F11 as well.
        if (s.realRooms) return;
        platform::RoomServiceSandbox& rooms = s.rooms;
        if (Input::GetKeyDown(KeyCode::F5)) rooms.PeerLeave(rooms.PeerInRoom());
        if (Input::GetKeyDown(KeyCode::F6)) rooms.PeerLose(rooms.PeerInRoom());
        static const std::pair<KeyCode, platform::RoomDisconnectCause> kDrops[] = {
            {KeyCode::F7, platform::RoomDisconnectCause::ServerTimeout},
            {KeyCode::F8, platform::RoomDisconnectCause::Exception},
            {KeyCode::F9, platform::RoomDisconnectCause::OperationLimit},
            {KeyCode::F10, platform::RoomDisconnectCause::MaxCcuReached},
        };
        for (const auto& [key, cause] : kDrops)
            if (Input::GetKeyDown(key)) rooms.Drop(cause);
        if (Input::GetKeyDown(KeyCode::F11)) {
            // Pause and focus move as opposites: the first press gives paused and unfocused, the
            // second running and focused.
            const bool pause = !engine::Application::IsPaused();
            engine::Application::SetPaused(pause);
            engine::Application::SetFocused(!pause);
        }
    });
}

/*
 * Keeps one set of sandboxes per engine run and hands out the services in it. Sandbox() builds the
 * set on first use, and the other accessors go through it.
 */
#include "platform/services/Services.h"

#include <memory>

#include "engine/Engine.h"
#include "platform/Worker.h"

namespace platform {

Sandboxes& Services::Sandbox() {
    static std::unique_ptr<Sandboxes> current;
    static uint64_t run = 0;
    engine::Engine* e = engine::Engine::Current();
    uint64_t now = e ? e->RunId() : 0;
    // Without an engine the id is 0 and the existing set stays; going from run 3 to 4 replaces it.
    // References taken from the former set dangle after that.
    if (!current || (now != 0 && now != run)) {
        current = std::make_unique<Sandboxes>();
        run = now;
        Worker::Bind();
        // The rooms service runs once a frame, so its callbacks arrive on the main thread.
        if (e) e->AddSystem(engine::Phase::MainThread, [] { Services::Rooms().Poll(); });
    }
    return *current;
}

RoomService& Services::Rooms() {
    Sandboxes& s = Sandbox();
    // Looked up on each call, so the per-frame Poll reaches a real service installed later.
    if (s.realRooms) return *s.realRooms;
    return s.rooms;
}

SocialSignIn& Services::SocialLogin(SocialProvider provider) {
    Sandboxes& s = Sandbox();
    switch (provider) {
        case SocialProvider::Facebook: return s.facebook;
        case SocialProvider::Google: return s.google;
        case SocialProvider::Apple: return s.apple;
    }
    return s.facebook;
}

}  // namespace platform

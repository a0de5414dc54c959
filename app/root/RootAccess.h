#pragma once

#include <memory>

#include "engine/Handle.h"

class DataHandler;
class GameManager;
class SharedRoot;
namespace API {
class APIHandler;
}

// How features reach the root object without the root object's own header: the
// signed-in user's state holder, the backend client, and what the features share of
// the root object (app/root/SharedRoot.h).
struct RootAccess {
    // The user-state holder; null before the root object made one (or without a root object).
    static std::shared_ptr<DataHandler> UserState();
    // The backend client: the root object's, else this engine run's (made on first use).
    static API::APIHandler* Backend();
    // The root object's shared state and calls; null without a root object.
    static SharedRoot* Root();
    // The root object under its own type, for the fields that keep it so; null without one.
    static GameManager* Instance();
    static engine::Ref<GameManager> Held();
    // The shared part of a kept root object; null for none (or a destroyed one).
    static SharedRoot* Of(GameManager* root);
    static SharedRoot* Of(const engine::Ref<GameManager>& root);
};

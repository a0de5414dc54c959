/*
 * The lookups ask GameManager for its instance anew and cache nothing, so callers must expect null
 * from them while no root object runs; Backend() alone falls back to another source.
 */
#include "app/root/RootAccess.h"

#include "app/root/GameManager.h"
#include "net/APIHandler.h"

std::shared_ptr<DataHandler> RootAccess::UserState() {
    GameManager* root = GameManager::GetInstance();
    return root ? root->dataHandler : nullptr;
}

API::APIHandler* RootAccess::Backend() {
    // A root object whose apiHandler is still empty falls through to FindOrCreate().
    if (GameManager* root = GameManager::GetInstance(); root && root->apiHandler) return root->apiHandler.Get();
    return API::APIHandler::FindOrCreate();
}

SharedRoot* RootAccess::Root() { return GameManager::GetInstance(); }

GameManager* RootAccess::Instance() { return GameManager::GetInstance(); }

engine::Ref<GameManager> RootAccess::Held() { return engine::Ref<GameManager>(GameManager::GetInstance()); }

SharedRoot* RootAccess::Of(GameManager* root) { return root; }

SharedRoot* RootAccess::Of(const engine::Ref<GameManager>& root) { return root.Get(); }

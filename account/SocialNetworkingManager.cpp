/*
 * Finds the scene's social networking manager, remembers it for the current engine run, and signs
 * out of whichever network is active.
 */
#include "account/SocialNetworkingManager.h"

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/PerEngine.h"
#include "platform/PlayerPrefs.h"
#include "platform/services/Services.h"

namespace {
// The manager found in this engine run; a new run looks again.
struct Found {
    explicit Found(engine::Engine&) {}
    engine::Ref<SocialNetworkingManager> manager;
};
}  // namespace

SocialNetworkingManager* SocialNetworkingManager::Instance() {
    Found* found = engine::PerEngine<Found>::Get();
    if (!found) return nullptr;
    // The search is repeated only while the handle is empty, so a manager that appears later is
    // still found, and callers must accept null until then.
    if (!found->manager) found->manager = engine::Object::FindObjectOfType<SocialNetworkingManager>(true);
    return found->manager.Get();
}

void SocialNetworkingManager::Logout() {
    if (currentActiveSN == 1) platform::Services::SocialLogin(platform::SocialProvider::Google).Logout();
    else if (currentActiveSN == 0) platform::Services::SocialLogin(platform::SocialProvider::Facebook).Logout();
}

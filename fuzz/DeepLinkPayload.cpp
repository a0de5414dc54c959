// Any push or launch payload from outside the app: read, routed or refused,
// never a crash, and never a sign-out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSetup.h"
#include "app/deeplinks/DeepLinkManager.h"
#include "app/deeplinks/NotificationManager.h"
#include "engine/Object.h"
#include "net/ShellHooks.h"

namespace {

int logouts = 0;

NotificationManager* Manager() {
    static NotificationManager* manager = [] {
        FuzzEngine();
        API::ShellHooks::Current().logout = [] { ++logouts; };
        auto* object = engine::Object::Create("fuzz-push");
        return object->AddComponent<NotificationManager>();
    }();
    return manager;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NotificationManager* manager = Manager();
    const std::string text(reinterpret_cast<const char*>(data), size);
    manager->onRemoteNotificationReceived(text);
    DeepLinkManager links;
    links.IsInitialized = true;
    (void)links.LoadPayLoadData(text, DeepLinkManager::Origin::Outside);
    if (logouts != 0) __builtin_trap();
    return 0;
}

#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/permissions/StoragePermissionFlow.h"
#include "app/root/ShellRoot.h"
#include "model/AppConfig.h"
#include "net/LocalClock.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "platform/Files.h"
#include "platform/services/Services.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/PointedConfig.h"

namespace test {

// The local backend in-process with the app pointed at it, for the whole-app
// journeys that run as a seeded user (link the test with the backend library).
class DemoBackend {
public:
    static constexpr const char* kDemoUserId = "5f1a0c0de0000000000000a1";

    // Fresh shell state, the backend on a free port, the app's configuration on it
    // and storage granted. Use with ASSERT_NO_FATAL_FAILURE.
    static void Start(std::unique_ptr<backend::BackendServer>& server) {
        API::ShellHooks::Reset();
        API::LocalClock::Reset();
        ShellRoot::Reset();
        server = std::make_unique<backend::BackendServer>(backend::BackendServer::Options{});
        std::string error;
        ASSERT_TRUE(server->Start(0, &error)) << error;
        std::unique_ptr<AppConfig> pointed = interop::PointedConfig(server->port());
        ASSERT_NE(pointed, nullptr);
        *AppConfig::Instance() = *pointed;
        platform::Services::Sandbox().android.SetGranted(StoragePermissionFlow::kStoragePermission, true);
    }
    // The seeded demo user's session; an e-mail account unless told otherwise.
    static void SignIn(bool emailAccount = true) {
        API::TokenModel session;
        session.token = "seed-demo-token";
        session.refreshToken = "seed-demo-refresh";
        session.isLoggedIn = true;
        if (emailAccount) {
            session.isSignedUp = true;
            session.eLoginType = API::ELoginType::Email;
        }
        ASSERT_TRUE(API::TokenFiles::WriteToken(session));
    }
    static void Stop(std::unique_ptr<backend::BackendServer>& server) {
        ShellRoot::Reset();
        API::ShellHooks::Reset();
        if (server) server->Stop();
    }
    // Where journeys leave their pictures: QORV_SCREENSHOT_DIR, else the cache folder.
    static std::string ShotsDir() {
        const char* dir = std::getenv("QORV_SCREENSHOT_DIR");
        return dir && *dir ? dir : platform::Files::TemporaryCachePath();
    }
};

}  // namespace test

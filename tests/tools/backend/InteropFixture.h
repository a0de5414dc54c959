#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/AppConfig.h"
#include "net/APIHandler.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "model/account/LoginRecords.h"
#include "platform/Files.h"
#include "support/Harness.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/PointedConfig.h"
#include "tools/backend/ServiceConfig.h"

namespace interop {

// The local backend in-process on a free port, and the app's own client with
// the shipped configuration pointed at it: every address keeps its path and
// only the origin changes, the way scripts/run hands it to the app.
class InteropFixture : public ::testing::Test {
public:
    static constexpr int64_t kNow = 1798200000;  // the backend's clock, Unix seconds

    // Seeded accounts (tools/seed/users.json).
    static constexpr const char* kDemoEmail = "demo@qorv.app";
    static constexpr const char* kDemoPassword = "demo1234";
    static constexpr const char* kDemoUserId = "5f1a0c0de0000000000000a1";
    static constexpr const char* kDemoToken = "seed-demo-token";

protected:
    void SetUp() override {
        API::ShellHooks::Reset();
        auto& hooks = API::ShellHooks::Current();
        hooks.queueAlert = [this](API::AlertRequest alert) { alerts.push_back(std::move(alert)); };
        hooks.logout = [this] { ++logouts; };
        hooks.stopLoadingSpinner = [this] { ++spinnerStops; };

        backend::BackendServer::Options options;
        options.clock = [] { return kNow; };
        // The client stamps its nonces with the machine's clock, not the fixed one.
        options.nonceClock = [] {
            using namespace std::chrono;
            return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
        };
        server = std::make_unique<backend::BackendServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(0, &error)) << error;

        std::unique_ptr<AppConfig> pointed = PointedConfig(server->port());
        ASSERT_NE(pointed, nullptr);
        AppConfig* config = AppConfig::Instance();  // this run's asset; a new harness loads it afresh
        ASSERT_NE(config, nullptr);
        *config = *pointed;

        api = API::APIHandler::FindOrCreate();
        ASSERT_NE(api, nullptr);
    }

    void TearDown() override {
        API::ShellHooks::Reset();
        if (server) server->Stop();
    }

    AppConfig& Config() { return *AppConfig::Instance(); }

    // Frames, in real time too, until pred holds (the server answers on its own threads).
    bool Await(const std::function<bool()>& pred, double seconds = 10) { return harness.RunUntilReal(pred, seconds); }

    // Logs in through the client as the login screens do, and stores the
    // session in the token file the way their callers do.
    std::optional<API::TokenModel> LogIn(const API::LoginBody& body, API::ELoginType kind) {
        std::optional<std::pair<bool, API::TokenModel>> reply;
        api->UserLogin(kind, body, [&](bool ok, const API::TokenModel& data) { reply = {ok, data}; });
        if (!Await([&] { return reply.has_value(); })) {
            ADD_FAILURE() << "no login reply";
            return std::nullopt;
        }
        if (!reply->first) return std::nullopt;
        API::TokenModel session = reply->second;
        session.isLoggedIn = true;
        session.eLoginType = kind;
        EXPECT_TRUE(API::TokenFiles::WriteToken(session));
        return session;
    }

    std::optional<API::TokenModel> LogInAsDemo() {
        API::EmailLoginModel model;
        model.username = kDemoEmail;
        model.password = kDemoPassword;
        return LogIn(model, API::ELoginType::Email);
    }

    std::optional<API::TokenModel> LogInAsNewGuest(const std::string& guestId) {
        API::GuestLoginModel model;
        model.guestId = guestId;
        return LogIn(model, API::ELoginType::Guest);
    }

    // Every request the backend saw from index `from` on passed its header,
    // nonce and signature checks and was answered with status 200.
    void ExpectAllAccepted(size_t from = 0) {
        auto log = server->Log();
        ASSERT_GT(log.size(), from) << "the backend saw nothing";
        for (size_t i = from; i < log.size(); ++i) {
            EXPECT_TRUE(log[i].refusal.empty()) << log[i].method << ' ' << log[i].target << ": " << log[i].refusal;
            EXPECT_EQ(log[i].status, 200) << log[i].method << ' ' << log[i].target;
        }
    }

    // The header set the backend saw on the last request to a target that
    // starts with prefix; Unknown when there was none.
    backend::HeaderSet SetOfLast(const std::string& method, const std::string& prefix) {
        auto log = server->Log();
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->method == method && it->target.rfind(prefix, 0) == 0) return it->headerSet;
        return backend::HeaderSet::Unknown;
    }

    size_t LogSize() { return server->Log().size(); }

    test::Harness harness;
    std::unique_ptr<backend::BackendServer> server;
    API::APIHandler* api = nullptr;
    std::vector<API::AlertRequest> alerts;
    int logouts = 0;
    int spinnerStops = 0;
};

}  // namespace interop

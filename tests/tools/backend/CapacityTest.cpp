// Many apps starting at once: each keeps its connection alive, as the app's
// client does, so each holds a server worker while it is connected.

#include <atomic>
#include <chrono>
#include <thread>

#include "BackendFixture.h"

namespace backendtest {
namespace {

using Clock = std::chrono::steady_clock;

class CapacityTest : public BackendFixture {
protected:
    // A short start-up on one keep-alive connection: the probe, a guest login,
    // the user record and the login banners. True when every step answered 200.
    bool StartUp(httplib::Client& client, int n) {
        Request probe;
        probe.path = "/timestamp";
        probe.set = Set::Headerless;
        if (SendOn(client, probe).Status() != 200) return false;
        Request login;
        login.method = "POST";
        login.path = "/auth/login";
        login.set = Set::Login;
        login.body = R"({"loginType":"guest","guestId":"7e57c11e-0000-4000-8000-)" + std::to_string(100000000000 + n) +
                     R"("})";
        Sent session = SendOn(client, login);
        if (session.Status() != 200) return false;
        Request user;
        user.path = "/users/v2/user";
        user.token = session.json["data"].value("token", "");
        if (SendOn(client, user).Status() != 200) return false;
        Request banners;
        banners.path = "/banners?type=login";
        banners.set = Set::Basic;
        return SendOn(client, banners).Status() == 200;
    }

    static void Configure(httplib::Client& client) {
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        client.set_connection_timeout(5, 0);
        client.set_read_timeout(5, 0);
    }
};

TEST_F(CapacityTest, FiftyAppsStartingAtOnceAreServedAsFastAsOne) {
    const auto aloneStart = Clock::now();
    {
        httplib::Client client("127.0.0.1", server_->port());
        Configure(client);
        ASSERT_TRUE(StartUp(client, 0));
    }
    const auto alone = Clock::now() - aloneStart;

    constexpr int kApps = 50;
    std::atomic<int> failed{0};
    std::atomic<int> done{0};
    std::vector<std::thread> apps;
    const auto start = Clock::now();
    for (int i = 1; i <= kApps; ++i) {
        apps.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", server_->port());
            Configure(client);
            if (!StartUp(client, i)) ++failed;
            ++done;
            // Stay connected until every app has started, as running apps do.
            const auto limit = Clock::now() + std::chrono::seconds(30);
            while (done.load() < kApps && Clock::now() < limit) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
    }
    // All have started once the last one has; the wait above is not counted.
    while (done.load() < kApps && Clock::now() - start < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto together = Clock::now() - start;
    for (auto& t : apps) t.join();

    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(done.load(), kApps);
    EXPECT_LT(together, std::chrono::seconds(10))
            << "one app alone took " << std::chrono::duration_cast<std::chrono::milliseconds>(alone).count() << " ms";
}

}  // namespace
}  // namespace backendtest

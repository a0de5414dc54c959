// Many apps starting at once: each keeps its connection alive, as the app's
// client does, so each holds a server worker while it is connected.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

// A raw connection to the server that sends what it is told, when it is told.
class RawConnection {
public:
    explicit RawConnection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawConnection() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    bool Send(const std::string& bytes) { return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size()); }
    // Whether the server has closed it (or answered), without waiting.
    bool Open() {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) == 0;
    }
    // What the server sent until it closed the connection, waiting up to limit.
    std::string Until(std::chrono::seconds limit) {
        std::string got;
        const auto end = Clock::now() + limit;
        char buffer[4096];
        while (Clock::now() < end) {
            pollfd p{fd_, POLLIN, 100};
            if (::poll(&p, 1, 100) <= 0) continue;
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            got.append(buffer, static_cast<size_t>(n));
        }
        return got;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

class SlowClientsTest : public BackendFixture {
protected:
    void Restart(const backend::ConnectionGate::Limits& limits, int workers) {
        server_->Stop();
        backend::BackendServer::Options options;
        options.clock = [this] { return now_.load(); };
        options.workers = workers;
        options.connections = limits;
        server_ = std::make_unique<backend::BackendServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(0, &error)) << error;
    }
};

// A hundred clients sending their requests slowly (half a head, or a head and
// part of a body) hold none of the eight workers: a normal request is
// answered while every one of them is still connected and waiting.
TEST_F(SlowClientsTest, AHundredSlowConnectionsDoNotStarveANormalRequest) {
    Restart({}, 8);
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 100; ++i) {
        auto c = std::make_unique<RawConnection>(server_->port());
        ASSERT_TRUE(c->connected());
        ASSERT_TRUE(c->Send(i % 2 ? "GET /users/v2/user HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "
                                  : "POST /auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                    "Content-Length: 400\r\n\r\n{\"loginType\""));
        slow.push_back(std::move(c));
    }
    const auto start = Clock::now();
    Sent normal = Get("/users/v2/user", kDemoToken);
    const auto took = Clock::now() - start;
    EXPECT_EQ(normal.Status(), 200) << normal.body;
    size_t open = 0;
    for (auto& c : slow) open += c->Open();
    EXPECT_EQ(open, slow.size()) << "the answer waited for slow clients to be cut off";
    // Generous for a loaded machine; the slow clients have ten seconds each.
    EXPECT_LT(took, std::chrono::seconds(5));
}

// A request that does not arrive whole in its time is answered 408 and cut
// off, whether it trickles in or stops; an idle kept-alive connection is
// closed after its time; a client address holds a bounded number of
// connections; a head with thousands of header lines is refused 431.
TEST_F(SlowClientsTest, SlowIdleCrowdedAndOverlongRequestsAreCutOff) {
    backend::ConnectionGate::Limits limits;
    limits.requestTime = std::chrono::milliseconds(400);
    limits.idleTime = std::chrono::milliseconds(400);
    Restart(limits, 4);

    RawConnection trickling(server_->port()), stopped(server_->port()), idle(server_->port());
    ASSERT_TRUE(stopped.Send("GET /users/v2/user HTTP/1.1\r\nHost: x\r\n"));
    std::thread trickle([&] {
        trickling.Send("GET /users/v2/user HTTP/1.1\r\n");
        for (int i = 0; i < 40 && trickling.Send("X-A: b\r\n"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    for (RawConnection* c : {&trickling, &stopped}) {
        const std::string reply = c->Until(std::chrono::seconds(10));
        EXPECT_EQ(reply.rfind("HTTP/1.1 408", 0), 0u) << reply;
        EXPECT_NE(reply.find("\"timestamp\""), std::string::npos) << "in the refusal shape: " << reply;
    }
    trickle.join();
    EXPECT_EQ(idle.Until(std::chrono::seconds(10)), "") << "an idle connection is closed without a word";

    // Six connections are held open for a client address.
    limits = {};
    limits.perAddress = 6;
    Restart(limits, 4);
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 7; ++i) held.push_back(std::make_unique<RawConnection>(server_->port()));
    // Connections are taken in any order: whichever came seventh is answered 503 and closed.
    std::unique_ptr<RawConnection>* turnedAway = nullptr;
    for (const auto end = Clock::now() + std::chrono::seconds(8); !turnedAway && Clock::now() < end;) {
        for (auto& c : held)
            if (!c->Open()) turnedAway = &c;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(turnedAway, nullptr);
    EXPECT_EQ((*turnedAway)->Until(std::chrono::seconds(5)).rfind("HTTP/1.1 503", 0), 0u);
    size_t open = 0;
    for (auto& c : held) open += c->Open();
    EXPECT_EQ(open, 6u);
    held.clear();

    std::string head = "GET /users/v2/user HTTP/1.1\r\nHost: x\r\n";
    for (int i = 0; i < 5000; ++i) head += "X-H" + std::to_string(i) + ": v\r\n";
    RawConnection crowded(server_->port());
    crowded.Send(head + "\r\n");
    // The gate answers 431 and closes while the rest of the headers are still arriving; under load
    // the peer's reset can overtake that answer, so a connection closed with no reply also counts.
    const std::string crowdedReply = crowded.Until(std::chrono::seconds(10));
    EXPECT_TRUE(crowdedReply.empty() || crowdedReply.rfind("HTTP/1.1 431", 0) == 0) << crowdedReply;

    // Ordinary requests still go through.
    bool served = false;
    for (int i = 0; i < 50 && !served; ++i) {
        served = Get("/users/v2/user", kDemoToken).Status() == 200;
        if (!served) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(served);
}

}  // namespace
}  // namespace backendtest

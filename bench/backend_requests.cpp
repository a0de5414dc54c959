// Request rate of the local backend on loopback with its state in a database:
// a signed user-record read, the same read while sixteen clients ask for
// pictures never drawn before, and a trade settled by accepting a bid (one
// transaction writing the trade and its bids), with 1,000 and with 100,000
// earlier trades and accounts stored: a write compares only what it changed.
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include <httplib.h>

#include "tests/tools/backend/SignedClient.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/ServiceConfig.h"
#include "tools/backend/StateStore.h"

namespace {

using platform::Json;

constexpr const char* kDemoToken = "seed-demo-token";
constexpr const char* kGuestToken = "seed-guest-token";

// A state folder holding the seed and history settled trades, each between two
// accounts of its own, made long ago.
void StoreHistory(const std::filesystem::path& folder, int history) {
    std::filesystem::create_directories(folder);
    backend::BackendState state;
    std::string error;
    // A fixed clock, so the stored ages are the same on each run; the trade times below count back
    // from it.
    const int64_t now = 1700000000;
    auto store = backend::StateStore::Open(folder.string(), QORV_BACKEND_SEED_DIR, now, state, &error);
    if (!store) throw std::runtime_error(error);
    for (int i = 0; i < history; ++i) {
        const std::string owner = state.CreateUser("Guest", now).Id();
        const std::string bidder = state.CreateUser("Guest", now).Id();
        // Trade 0 is dated one day before now, at 1699913600, and each later one a second earlier.
        // With expires_at an hour after at, even the newest trade had expired 82,800 seconds
        // before now.
        const int64_t at = now - 86400 - i;
        // The fields of a settled trade have to agree: trade and bid both read "successful", and
        // accepted_bid_user_id names the user_id of the one bid.
        state.trades.push_back({{"_id", backend::BackendState::NewId()},
                                {"user_id", owner},
                                {"type", "open"},
                                {"friend_id", ""},
                                {"status", "successful"},
                                {"created_at", at},
                                {"updated_at", at},
                                {"expires_at", at + 3600},
                                {"is_featured", false},
                                {"trade_message", ""},
                                {"offered_cards", Json::array()},
                                {"preferred_cards", Json::array()},
                                {"bids", {{{"_id", backend::BackendState::NewId()},
                                           {"user_id", bidder},
                                           {"status", "successful"},
                                           {"created_at", at},
                                           {"proposed_cards", Json::array()}}}},
                                {"accepted_bid_user_id", bidder}});
    }
    // The whole history goes to disk in one save. The store is local to this function, so it is
    // gone before Backend starts a server on the same folder.
    if (!store->Save(state, now, &error)) throw std::runtime_error(error);
}

// A running server with its state in a folder of its own, and a client that signs requests to it.
// With history above zero the folder is filled first, so the server starts on the stored trades;
// with zero it is only handed the path.
struct Backend {
    explicit Backend(int history = 0) {
        // The random number keeps one run from picking up the state another left behind.
        folder = std::filesystem::temp_directory_path() / ("qorv_bench_" + std::to_string(std::random_device{}()));
        if (history > 0) StoreHistory(folder, history);
        backend::BackendServer::Options options;
        options.stateDir = folder.string();
        server = std::make_unique<backend::BackendServer>(options);
        std::string error;
        if (!server->Start(0, &error)) throw std::runtime_error(error);
        auto config = backend::ServiceConfig::Load(QORV_BACKEND_DEFAULT_CONFIG);
        // Port 0 lets the system choose a free port, so the real number can only be asked for once
        // Start has succeeded.
        client = std::make_unique<backendtest::SignedClient>(server->port(), config->signingKey(), config->appId());
    }
    // The order matters: the client lets go of the server, the server stops using the folder, and
    // only then is the folder deleted. The error_code form keeps a failed deletion from throwing
    // out of a destructor.
    ~Backend() {
        client.reset();
        server->Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    std::unique_ptr<backend::BackendServer> server;
    std::unique_ptr<backendtest::SignedClient> client;
};

void BM_UserRecordRead(benchmark::State& state) {
    Backend backend;
    for (auto _ : state) {
        auto reply = backend.client->Json("GET", "/users/v2/user", kDemoToken);
        if (reply.Status() != 200) state.SkipWithError("the read was refused");
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall time is what counts here: the server answers on other threads, and this thread's CPU time
// would leave out the wait for the reply.
BENCHMARK(BM_UserRecordRead)->UseRealTime();

// Pictures are drawn outside the state's lock: reads keep their pace while
// new pictures are drawn for other clients.
void BM_UserRecordReadWhilePicturesAreDrawn(benchmark::State& state) {
    Backend backend;
    std::atomic<bool> stop{false};
    // Shared by all sixteen threads; the atomic increment hands out b0, b1, b2 and so on once
    // each, so no two requests name the same picture.
    std::atomic<int> serial{0};
    std::vector<std::thread> drawers;
    for (int i = 0; i < 16; ++i)
        drawers.emplace_back([&] {
            // Each thread has its own client and keeps its connection open, so the load is picture
            // requests rather than repeated connecting.
            httplib::Client client("127.0.0.1", backend.server->port());
            client.set_keep_alive(true);
            while (!stop.load()) client.Get("/images/banners/b" + std::to_string(serial++) + ".png");
        });
    for (auto _ : state) {
        auto reply = backend.client->Json("GET", "/users/v2/user", kDemoToken);
        if (reply.Status() != 200) state.SkipWithError("the read was refused");
    }
    // The flag has to be set before the joins, or the threads would never end. Each one looks at
    // it between requests, so a join waits at most for the picture in hand. Joining here also
    // comes before serial, stop and the backend, which the threads use by reference, are
    // destroyed.
    stop = true;
    for (auto& t : drawers) t.join();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UserRecordReadWhilePicturesAreDrawn)->UseRealTime();

// Times only the accept. The demo user posts a trade, the guest bids on it, and the demo user
// accepts that bid. The history is built before the loop, so its cost stays out of the figure.
void BM_TradeSettlement(benchmark::State& state) {
    Backend backend(static_cast<int>(state.range(0)));
    auto& client = *backend.client;
    const Json trade = {{"attributes", {{"offered_cards", {"c1"}}, {"preferred_cards", Json::array()}, {"expiry_time", 24}}}};
    const Json bid = {{"attributes", {{"proposed_cards", {"c2"}}}}};
    for (auto _ : state) {
        // Posting, bidding and reading the bid back are paused out of the timing; each pass needs
        // a new trade with an open bid to settle.
        state.PauseTiming();
        const std::string id = client.Json("POST", "/trade/v1/trade", kDemoToken, trade).json["data"]["_id"];
        client.Json("POST", "/trade/v1/new_trade/" + id + "/bid", kGuestToken, bid);
        // The trade was created just above and has had one bid, so index 0 is the guest's.
        const std::string bidId = client.Json("GET", "/trade/v1/trade/" + id, kDemoToken).json["data"]["bids"][0]["_id"];
        state.ResumeTiming();
        auto reply = client.Json("PUT", "/trade/v2/new_trade/" + id + "/bid/" + bidId + "/accept", kDemoToken);
        if (reply.Status() != 200) state.SkipWithError("the accept was refused");
    }
    state.SetItemsProcessed(state.iterations());
}
// The argument reaches StoreHistory as the number of earlier trades. Comparing the two rows shows
// whether the cost of an accept grows with what is stored.
BENCHMARK(BM_TradeSettlement)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

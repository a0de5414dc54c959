// The local backend answering one 60-card page of a user's cards filtered by
// teams, positions and a keyword, from the seeded catalogue of 2,160 cards with
// 10,000 copies: the store's own work, and the whole signed request on
// loopback. Goal: under 5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "tests/tools/backend/SignedClient.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/ServiceConfig.h"

namespace {

using platform::Json;

constexpr const char* kDemoToken = "seed-demo-token";
// Has to be the user kDemoToken signs in: the copies are stored under this id, while the request
// finds them through the token.
constexpr const char* kDemoUserId = "5f1a0c0de0000000000000a1";
constexpr size_t kCopies = 10000;

// The same filter as the body built in BM_StorePage; change both together, or the two figures no
// longer describe the same page.
const Json kQuery = {{"attributes",
                      {{"teams", {"101", "103", "105", "107", "109"}},
                       {"positions", {"forward", "midfielder", "defender"}},
                       {"keyword", "o"},
                       {"sortBy", 1},
                       {"sortOrder", 2},
                       {"is_L_N", false}}}};

// The demo user holds kCopies copies spread over the whole catalogue.
void FillCollection(backend::BackendState& state) {
    backend::CardStore& cards = state.cards;
    std::vector<backend::CardCopy>& copies = cards.owned[kDemoUserId];
    // Drops the copies the seed gave this user, so the total is exactly kCopies.
    copies.clear();
    for (size_t i = 0; i < kCopies; ++i) {
        backend::CardCopy copy;
        copy.id = "bench" + std::to_string(i);
        // 7919 is prime and shares no factor with 2,160, so the steps reach every card before any
        // repeats: indexes 0, 1439, 718 and so on. 10,000 copies then give each card four or five.
        // The catalogue must be loaded by now, since an empty one would make this a division by
        // zero.
        copy.metaId = cards.metas[(i * 7919) % cards.metas.size()].id;
        copy.serialNo = static_cast<int32_t>(i + 1);
        copy.acquiredAt = 1790000000 + static_cast<int64_t>(i) * 60;
        copy.source = i % 9 == 0 ? "card_hunter" : "pack";
        // The comma puts both assignments under the one condition. Copy 0 is locked and bookmarked
        // at once, as is copy 119, the next multiple of both 17 and 7.
        if (i % 17 == 0) copy.lockKind = "trade", copy.lockId = "t" + std::to_string(i);
        if (i % 7 == 0) copy.bookmarkedAt = copy.acquiredAt;
        copies.push_back(std::move(copy));
    }
}

struct Backend {
    Backend() {
        server = std::make_unique<backend::BackendServer>(backend::BackendServer::Options{});
        std::string error;
        if (!server->Start(0, &error)) throw std::runtime_error(error);
        // Filled before the client exists, so no request of the benchmark meets the seed's own
        // collection.
        server->WithState(FillCollection);
        auto config = backend::ServiceConfig::Load(QORV_BACKEND_DEFAULT_CONFIG);
        client = std::make_unique<backendtest::SignedClient>(server->port(), config->signingKey(), config->appId());
    }
    ~Backend() {
        client.reset();
        server->Stop();
    }
    std::unique_ptr<backend::BackendServer> server;
    std::unique_ptr<backendtest::SignedClient> client;
};

// Calls the store directly, with no server, signing or JSON reply, so the gap to
// BM_SignedPageRequest is the cost of the request around it.
void BM_StorePage(benchmark::State& state) {
    backend::BackendState store;
    std::string error;
    // The load time is later than the newest copy, acquired at 1790599940, so none lies in the
    // future.
    if (!store.LoadSeed(QORV_BACKEND_SEED_DIR, 1798200000, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    FillCollection(store);
    FilterBody body;
    body.attributes.teams = {"101", "103", "105", "107", "109"};
    body.attributes.positions = {"forward", "midfielder", "defender"};
    body.attributes.keyword = "o";
    body.attributes.sortBy = 1;
    body.attributes.sortOrder = 2;
    // Converted once outside the loop, so turning the filter into a query is not part of the
    // figure.
    const backend::CardQuery query = backend::CardQuery::From(body.attributes);
    size_t shown = 0;
    for (auto _ : state) {
        bool more = false;
        auto cards = store.cards.OwnedPage(kDemoUserId, query, 0, 60, more);
        shown = cards.size();
        // Keeps the compiler from discarding a page nobody reads.
        benchmark::DoNotOptimize(cards.data());
    }
    // A short page would mean less work was measured than the 60 cards the goal is set for.
    if (shown != 60) state.SkipWithError("the page is not full");
}
BENCHMARK(BM_StorePage)->Unit(benchmark::kMillisecond);

void BM_SignedPageRequest(benchmark::State& state) {
    Backend backend;
    size_t shown = 0;
    for (auto _ : state) {
        auto reply = backend.client->Json("POST", "/cards/meta?p=0&l=60", kDemoToken, kQuery);
        if (reply.Status() != 200) {
            state.SkipWithError("the page was refused");
            // A ranged benchmark loop does not end by itself after SkipWithError, hence the break.
            break;
        }
        shown = reply.json["data"].size();
    }
    if (shown != 60) state.SkipWithError("the page is not full");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SignedPageRequest)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// A 1,000-card page of the user's cards read into the app's records, beside a general
// DOM parse of the same text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/cards/Card.h"
#include "platform/json/JsonRecord.h"

namespace bench {

// Fills a reply in memory and serialises it with ToJson, so the text comes from the same record
// types that ReadJson fills later. Values depend only on the index i, which keeps the text
// identical from run to run.
std::string MakeReply(int cards) {
    static const char* kPositions[] = {"goalkeeper", "forward", "midfielder", "defender"};
    UserCardMetaResponse reply;
    reply.status = 200;
    reply.message = "Cards fetched successfully";
    reply.timestamp = "1766745600";
    reply.ts = 1766745600123;
    reply.next_page = true;
    for (int i = 0; i < cards; ++i) {
        Card c;
        std::string n = std::to_string(i);
        // Adding i to a six-digit base keeps the ids equally long: card 7 ends in 100007, card 999
        // in 100999.
        c.id = "65f1c0a2e4b0" + std::to_string(100000 + i);
        c._id = "65f1c0a2e4b1" + std::to_string(200000 + i);
        c.c_id = "65f1c0a2e4b2" + std::to_string(300000 + i);
        c.img = "https://cdn.qorv.test/l/" + c._id + ".png";
        c.thmb_img = "https://cdn.qorv.test/t/" + c._id + ".png";
        c.grpId = "64aa00ff11" + std::to_string(i % 12);
        c.colId = "64bb00ff22" + std::to_string(i % 3);
        c.grpNm = "Group " + std::to_string(i % 12);
        c.lmt = (i % 5 == 0) ? "99999" : "250";
        c.plyrId = 40000 + i;
        // Integer division pairs neighbours: cards 0 and 1 both get 64cc00ff330.
        c.cmId = "64cc00ff33" + std::to_string(i / 2);
        c.plyrPos = kPositions[i % 4];
        c.nm = "Player Number " + n;
        c.card_desc = "";
        c.mulplr = 1 + i % 4;
        c.tmId = 1000 + i % 28;
        c.speed = 500 + i % 400;
        c.skl = 450 + i % 500;
        c.pow = 300 + i % 600;
        c.hnds = 100 + i % 800;
        c.strn = 700 + i % 200;
        c.sNo = i % 250;
        c.powRank = 1 + i % 100;
        c.tmNm = "Team Number " + std::to_string(i % 28);
        c.card_count = 1 + i % 3;
        c.haveIt = i % 2 == 0;
        c.wishIt = i % 7 == 0;
        c.added_on = 1766745600000 + i;
        c.cDt = "2026-12-24T18:30:00.000Z";
        c.bookmarked = i % 9 == 0;
        c.lock_status = i % 11 == 0;
        c.lock_undr = c.lock_status ? "trade" : "none";
        c.typ = i % 10 == 0 ? 1 : 0;
        c.player_first_name = "Firstname" + n;
        c.player_last_name = "Lastname" + n;
        c.u_id = "64dd00ff44556677889900aa";
        // These lists read c_id and lock_status, so they must come after both are set. Card 22 has
        // a count of 1 + 22 % 3 = 2 and 22 % 11 = 0, so it carries both lists; card 3 carries
        // neither.
        if (c.card_count > 1) c.c_ids = {c.c_id, c.c_id + "b"};
        if (c.lock_status) c.locked_c_ids = {{c.c_id, "trade", "64ee00ff5566"}};
        reply.data.push_back(std::move(c));
    }
    return platform::ToJson(reply);
}

const std::string& Reply() {
    // Built on the first call and then shared. The benchmarks call Reply() before their loops, so
    // making the text is not timed and they all parse the same bytes.
    static const std::string text = MakeReply(1000);
    return text;
}

void BM_ReadCardsIntoRecords(benchmark::State& state) {
    const std::string& text = Reply();
    for (auto _ : state) {
        // A new record on each pass, so its allocations and its destruction count towards the
        // time.
        UserCardMetaResponse reply;
        bool ok = platform::ReadJson(text, reply);
        // The 1000 must match the argument in Reply(). A short read is reported as an error
        // instead of passing for a fast one.
        if (!ok || reply.data.size() != 1000) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["reply_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadCardsIntoRecords)->Unit(benchmark::kMillisecond);

// One body for both DOM types: json keeps object keys sorted, ordered_json keeps them in the order
// of the text.
template <class Dom>
void BM_NlohmannParse(benchmark::State& state) {
    const std::string& text = Reply();
    for (auto _ : state) {
        auto doc = Dom::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK_TEMPLATE(BM_NlohmannParse, nlohmann::json)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_NlohmannParse, nlohmann::ordered_json)->Unit(benchmark::kMillisecond);

}  // namespace bench

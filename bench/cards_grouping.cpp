// The client's work on a user's whole collection: 10,000 copies of 2,000
// catalogue cards grouped into one record per card, shared as the lists hold
// them, sorted by power ranking and narrowed by a query of teams, positions
// and a keyword. The client has no query matcher of its own (the backend
// filters); the one here matches as the backend does. Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/cards/Card.h"
#include "model/cards/CardsListExtensions.h"
#include "model/cards/FilterBody.h"
#include "platform/text/Text.h"

namespace {

constexpr int kMetas = 2000;
constexpr int kCopies = 10000;
constexpr const char* kPositions[] = {"goalkeeper", "defender", "midfielder", "forward"};
constexpr const char* kLastNames[] = {"Stone", "Varga", "Moreno", "Kowal", "Okafor", "Brandt", "Ferreira", "Novak"};

std::vector<Card> Collection() {
    std::vector<Card> copies;
    copies.reserve(kCopies);
    for (int i = 0; i < kCopies; ++i) {
        const int meta = (i * 7919) % kMetas;  // every card about five times, spread over the list
        Card card;
        card.cmId = "cm" + std::to_string(meta);
        card.c_id = "uc" + std::to_string(i);
        card.tmId = 101 + meta % 12;
        card.plyrPos = kPositions[meta % 4];
        card.player_first_name = "Player";
        card.player_last_name = kLastNames[(meta / 4) % 8];
        card.nm = "P. " + card.player_last_name;
        card.powRank = (meta * 37) % 1000;
        card.thmb_img = "http://127.0.0.1:8080/images/cards/thumbs/" + card.cmId + ".png";
        copies.push_back(std::move(card));
    }
    return copies;
}

FilterBody Query() {
    FilterBody body;
    body.attributes.teams = {"101", "103", "105", "107"};
    body.attributes.positions = {"forward", "midfielder"};
    body.attributes.keyword = "stone";
    return body;
}

// Teams, positions and keyword of the query, matched as the backend matches
// them, over the records the list's cells share.
using Shared = std::vector<std::shared_ptr<Card>>;
Shared Filtered(const Shared& cards, const FilterBodyAttributes& query) {
    std::set<int32_t> teams;
    for (const std::string& team : query.teams) teams.insert(std::stoi(team));
    const std::set<std::string> positions(query.positions.begin(), query.positions.end());
    const std::string keyword = platform::Text::ToUpper(query.keyword);
    Shared kept;
    for (const auto& card : cards) {
        if (!teams.empty() && !teams.count(card->tmId)) continue;
        if (!positions.empty() && !positions.count(card->plyrPos)) continue;
        if (!keyword.empty() && platform::Text::ToUpper(card->Card_Full_Name()).find(keyword) == std::string::npos) continue;
        kept.push_back(card);
    }
    return kept;
}

void BM_GroupSortAndFilterCopies(benchmark::State& state) {
    const std::vector<Card> collection = Collection();
    const FilterBody query = Query();
    size_t shown = 0;
    std::vector<Card> cards;
    Shared records, kept;
    for (auto _ : state) {
        state.PauseTiming();  // the list as a reply hands it over; the last one goes
        records.clear();
        kept.clear();
        cards = collection;
        state.ResumeTiming();
        CardsListExtensions::GroupSameCards(cards);
        // Lists and cells share each record.
        records.reserve(cards.size());
        for (Card& card : cards) records.push_back(std::make_shared<Card>(std::move(card)));
        std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a->powRank > b->powRank; });
        kept = Filtered(records, query.attributes);
        shown = kept.size();
        benchmark::DoNotOptimize(kept.data());
    }
    if (shown == 0) state.SkipWithError("the query found nothing");
    state.counters["records"] = static_cast<double>(shown);
    state.SetItemsProcessed(state.iterations() * kCopies);
}
BENCHMARK(BM_GroupSortAndFilterCopies)->Unit(benchmark::kMillisecond);

// The grouping alone, for what the other steps add.
void BM_GroupCopies(benchmark::State& state) {
    const std::vector<Card> collection = Collection();
    std::vector<Card> cards;
    for (auto _ : state) {
        state.PauseTiming();
        cards = collection;
        state.ResumeTiming();
        CardsListExtensions::GroupSameCards(cards);
        benchmark::DoNotOptimize(cards.data());
    }
    state.SetItemsProcessed(state.iterations() * kCopies);
}
BENCHMARK(BM_GroupCopies)->Unit(benchmark::kMillisecond);

}  // namespace


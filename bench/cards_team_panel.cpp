// The card panel of a large team: 2,000 catalogue cards and 500 owned copies
// (400 cards, a quarter of them in several copies), merged into the ALL, HAVE
// and NEED tabs with the wish list marked, and the ALL tab searched on the
// device at every keystroke of a name. Goal: each under 2 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cards/AlbumLists.h"
#include "model/cards/Card.h"

namespace {

constexpr int kCatalogue = 2000;
constexpr int kOwnedCards = 400;
constexpr const char* kFirst[] = {"Marek", "Jonas", "Felix", "Oscar", "Pavel", "Nico", "Goran", "Caio"};
constexpr const char* kLast[] = {"Stone", "Varga", "Moreno", "Kowal", "Okafor", "Brandt", "Ferreira", "Novak"};

Card Catalogued(int i) {
    Card c;
    c.cmId = "cm" + std::to_string(i);
    c._id = c.cmId;
    c.player_first_name = kFirst[i % 8];
    c.player_last_name = kLast[(i / 8) % 8];
    c.nm = c.player_last_name;
    c.grpNm = "Base";
    c.thmb_img = "http://127.0.0.1:8080/images/cards/thumbs/" + c.cmId + ".png";
    c.img = "http://127.0.0.1:8080/images/cards/big/" + c.cmId + ".png";
    c.powRank = (i * 37) % 1000;
    return c;
}

struct Team {
    std::vector<Card> catalogue, mine, wishes;
};

const Team& TheTeam() {
    static const Team team = [] {
        Team t;
        for (int i = 0; i < kCatalogue; ++i) t.catalogue.push_back(Catalogued(i));
        int copies = 0;
        for (int k = 0; k < kOwnedCards; ++k) {
            Card own = Catalogued((k * 7919) % kCatalogue);
            const int held = k % 4 == 0 ? 2 : 1;  // 100 cards twice, 300 once: 500 copies
            own.c_id = "uc" + std::to_string(copies);
            for (int j = 0; j < held; ++j) own.c_ids.push_back("uc" + std::to_string(copies++));
            own.card_count = held;
            own.lock_status = k % 10 == 0;
            own.lock_undr = own.lock_status ? "trade" : "none";
            t.mine.push_back(own);
        }
        for (int w = 0; w < 100; ++w) t.wishes.push_back(Catalogued((w * 131) % kCatalogue));
        return t;
    }();
    return team;
}

// The replies are handed over as the panel does, moved in; making them is not timed.
void BM_MergeTeamTabs(benchmark::State& state) {
    const Team& team = TheTeam();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Card> catalogue = team.catalogue, mine = team.mine;
        state.ResumeTiming();
        auto tabs = albumlists::MergeTeamCards(std::move(catalogue), std::move(mine), team.wishes);
        benchmark::DoNotOptimize(tabs.need.size());
        state.PauseTiming();
        tabs = {};
        state.ResumeTiming();
    }
    state.counters["need"] = static_cast<double>(albumlists::MergeTeamCards(team.catalogue, team.mine, team.wishes).need.size());
}
BENCHMARK(BM_MergeTeamTabs)->Unit(benchmark::kMillisecond);

// One keystroke of "marek stone" at a time, each searching the whole ALL tab.
void BM_SearchPerKeystroke(benchmark::State& state) {
    const Team& team = TheTeam();
    const std::string typed = "marek stone";
    size_t key = 0;
    size_t found = 0;
    for (auto _ : state) {
        key = key % typed.size() + 1;
        auto result = albumlists::Search(team.catalogue, std::string_view(typed).substr(0, key),
                                         [](const Card& c) { return c.Card_Full_Name(); });
        found = result ? result->size() : team.catalogue.size();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SearchPerKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

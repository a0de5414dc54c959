// The card views' backend calls through the app's client against the running
// local backend: a collection's chase-card packs and a card's back statistics.

#include <optional>
#include <string>
#include <vector>

#include "InteropFixture.h"
#include "model/cards/Card.h"
#include "model/cards/CardBackDetail.h"
#include "model/store/StoreRecords.h"
#include "tools/backend/CardStore.h"

namespace interop {
namespace {

// Asks the running backend for chase-card packs and back statistics through the client, and
// compares the replies with a copy of the server's own card store. SetUp signs in first and then
// takes that copy, which supplies the ids to ask for and the values to expect. Replies come
// through callbacks, so each call stores its result in an optional and Await holds the test until
// it is filled.
class CardBackInterop : public InteropFixture {
protected:
    void SetUp() override {
        InteropFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the login would run on a half-built fixture.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(LogInAsDemo());
        server->WithState([&](backend::BackendState& state) { store = state.cards; });
        store.Index();
    }
    std::optional<std::pair<bool, size_t>> Chase(const std::string& collectionId) {
        std::optional<std::pair<bool, size_t>> got;
        api->ChaseCard(collectionId, "", "", [&](bool ok, const std::vector<PackDetail>& packs) {
            got = std::make_pair(ok, packs.size());
        });
        EXPECT_TRUE(Await([&] { return got.has_value(); }));
        return got;
    }
    backend::CardStore store;
};

TEST_F(CardBackInterop, EveryOtherCollectionOffersChasePacks) {
    const size_t from = LogSize();
    size_t with = 0, without = 0;
    for (const auto& collection : store.collections) {
        auto got = Chase(collection.id);
        ASSERT_TRUE(got && got->first) << collection.id;
        (got->second ? with : without) += 1;
        // An odd order expects an empty list that still counts as success: order 4 gives 2 packs,
        // order 5 gives 0.
        EXPECT_EQ(got->second, collection.order % 2 == 0 ? 2u : 0u) << collection.id;
    }
    EXPECT_GT(with, 0u);
    EXPECT_GT(without, 0u);
    ExpectAllAccepted(from);
    // Asked after the log check, so this unknown id is not among the requests that check covers.
    auto unknown = Chase("no-such-collection");
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->first);
}

TEST_F(CardBackInterop, BackStatisticsFollowThePlayersPositionAndStayTheSame) {
    auto back = [&](const std::string& id) {
        std::optional<std::pair<bool, CardBackDetail>> got;
        api->GetCardBackDetail(true, id, [&](bool ok, const CardBackDetail& d) { got = std::make_pair(ok, d); });
        EXPECT_TRUE(Await([&] { return got.has_value(); }));
        return got.value_or(std::make_pair(false, CardBackDetail{}));
    };
    int closed = 0, live = 0;
    // At most forty cards are asked for, and both a closed and a live game have to turn up among
    // them.
    for (size_t i = 0; i < store.metas.size() && i < 40; ++i) {
        const auto& meta = store.metas[i];
        auto [ok, d] = back(meta.id);
        ASSERT_TRUE(ok) << meta.id;
        Card shape;
        shape.plyrPos = meta.position;
        EXPECT_EQ(d.playerPosition, shape.PlayerPosition());
        EXPECT_EQ(d.teamName, meta.teamName);
        EXPECT_GE(d.season.gamesPlayed, 10);
        if (d.playerPosition == "GK" || d.playerPosition == "DF") {
            EXPECT_EQ(d.season.goals, 0);
        }
        if (d.game.gameStatus == "closed") {
            ++closed;
            EXPECT_GT(d.next_game.scheduled, 0);
        } else {
            ++live;
            EXPECT_GT(d.lastGameTime, 0);
        }
        if (i == 0) {
            EXPECT_EQ(platform::ToJson(back(meta.id).second), platform::ToJson(d));
        }
    }
    EXPECT_GT(closed, 0);
    EXPECT_GT(live, 0);
    EXPECT_FALSE(back("no-such-card").first);
}

}  // namespace
}  // namespace interop

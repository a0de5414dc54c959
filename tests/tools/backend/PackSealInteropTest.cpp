#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "InteropFixture.h"
#include "model/store/StoreRecords.h"

namespace interop {
namespace {

// A pack's cards belong to its owner only once it is opened: the app's client
// buys and opens against the local backend, and the collection is read back.
class PackSealInterop : public InteropFixture {
protected:
    void SetUp() override {
        InteropFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(LogInAsDemo());
    }
    // The ids of the demo user's copies, as the backend holds them.
    std::set<std::string> OwnedIds() {
        std::set<std::string> ids;
        server->WithState([&](backend::BackendState& state) {
            for (const backend::CardCopy& c : state.cards.CopiesOf(kDemoUserId)) ids.insert(c.id);
        });
        return ids;
    }
    // Copies the user's all-cards list counts, over every page.
    int ListedCopies() {
        int copies = 0;
        for (int32_t page = 0; page < 100; ++page) {
            std::optional<std::pair<bool, bool>> got;
            api->GetAllUserCardMetas(FilterBody{}, page,
                                     [&](bool ok, const std::string&, const std::vector<Card>& cards, bool next) {
                                         for (const Card& c : cards) copies += c.CardCount();
                                         got = {ok, next};
                                     });
            EXPECT_TRUE(Await([&] { return got.has_value(); }));
            if (!got || !got->first || !got->second) break;
        }
        return copies;
    }
    std::vector<PackDetail> Unopened() {
        std::optional<std::vector<PackDetail>> got;
        api->GetUserPacks(true, "0", "100", [&](bool ok, const std::vector<PackDetail>& packs, int32_t) {
            got = ok ? packs : std::vector<PackDetail>{};
        });
        EXPECT_TRUE(Await([&] { return got.has_value(); }));
        return got.value_or(std::vector<PackDetail>{});
    }
    std::optional<std::vector<Card>> Open(const std::string& packId) {
        std::optional<std::pair<bool, std::vector<Card>>> got;
        api->UpdatePackStatusForPackId(true, 1, {packId}, [&](bool ok, const std::vector<Card>& cards) { got = {ok, cards}; });
        EXPECT_TRUE(Await([&] { return got.has_value(); }));
        if (!got || !got->first) return std::nullopt;
        return got->second;
    }
    static bool AllIn(const std::vector<Card>& cards, const std::set<std::string>& ids) {
        return std::all_of(cards.begin(), cards.end(), [&](const Card& c) { return ids.count(c.c_id) > 0; });
    }
    static bool NoneIn(const std::vector<Card>& cards, const std::set<std::string>& ids) {
        return std::none_of(cards.begin(), cards.end(), [&](const Card& c) { return ids.count(c.c_id) > 0; });
    }
};

// The seeded inventory: the packs' cards are nowhere in the collection until
// one is opened; then exactly that pack's five cards are, once.
TEST_F(PackSealInterop, AnInventoryPacksCardsJoinTheCollectionWhenItOpens) {
    const std::vector<PackDetail> packs = Unopened();
    ASSERT_EQ(packs.size(), 3u);
    const std::set<std::string> before = OwnedIds();
    const int listed = ListedCopies();

    std::optional<std::vector<Card>> cards = Open(packs[0].pId);
    ASSERT_TRUE(cards.has_value());
    ASSERT_EQ(cards->size(), 5u);
    EXPECT_TRUE(NoneIn(*cards, before)) << "a sealed card was already in the collection";
    const std::set<std::string> after = OwnedIds();
    EXPECT_TRUE(AllIn(*cards, after));
    EXPECT_EQ(after.size(), before.size() + 5);
    EXPECT_EQ(ListedCopies(), listed + 5);

    // Opening again hands back the same cards and adds none.
    std::optional<std::vector<Card>> again = Open(packs[0].pId);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->size(), 5u);
    EXPECT_EQ(OwnedIds(), after);
    EXPECT_EQ(Unopened().size(), 2u);
}

// Bought with coins: the reply shows the cards drawn, the collection does not
// hold them, and opening one pack moves only its own cards.
TEST_F(PackSealInterop, BoughtPacksStaySealedUntilOpened) {
    const std::set<std::string> before = OwnedIds();
    std::optional<std::optional<PackPurchaseResponse>> reply;
    api->PurchasePackWithCoins(R"({"attributes":{"item_id":"pm_starter","type":"pack","quantity":2}})",
                               [&](bool ok, const std::optional<PackPurchaseResponse>& r) {
                                   reply = ok ? r : std::nullopt;
                               });
    ASSERT_TRUE(Await([&] { return reply.has_value(); }));
    ASSERT_TRUE(reply->has_value());
    const PurchasePackData& bought = (*reply)->data;
    ASSERT_EQ(bought.pack_ids.size(), 2u);
    ASSERT_EQ(bought.cards.size(), 10u);
    EXPECT_EQ(OwnedIds(), before);
    EXPECT_EQ(Unopened().size(), 5u);

    std::optional<std::vector<Card>> opened = Open(bought.pack_ids[1]);
    ASSERT_TRUE(opened.has_value());
    ASSERT_EQ(opened->size(), 5u);
    std::set<std::string> drawn;
    for (const Card& c : bought.cards) drawn.insert(c.c_id);
    EXPECT_TRUE(AllIn(*opened, drawn)) << "the opened cards are those the purchase drew";
    const std::set<std::string> after = OwnedIds();
    EXPECT_EQ(after.size(), before.size() + 5);
    EXPECT_TRUE(AllIn(*opened, after));
    EXPECT_EQ(Unopened().size(), 4u);
}

}  // namespace
}  // namespace interop

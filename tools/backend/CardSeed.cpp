/*
 * Fills an empty card store with a fixed catalogue, then gives the seeded users that exist their
 * wishes and copies, and the first of them some unopened packs. FillIfEmpty runs steps that depend
 * on one another: MakeCatalogue, the store's Index so that ids can be found, each owner's wishes
 * before that owner's copies, and the packs last. One Sequence and one list of serial counters
 * pass through GiveCopies and SeedPacks, so adding, dropping or moving a single draw changes what
 * comes after it.
 */
#include "tools/backend/CardSeed.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tools/backend/JsonFields.h"

namespace backend {
namespace {

// The same catalogue on every machine and every run: a fixed generator.
class Sequence {
public:
    explicit Sequence(uint32_t seed) : state_(seed) {}
    // Unsigned arithmetic wraps modulo 2^32, which is what makes the sequence repeatable. The low
    // bits of such a generator repeat after very few steps, so the shift drops them and leaves a
    // value below 2^24.
    uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    // Both ends are included: Between(1, 5) takes the draw modulo 5 and adds 1. high must not be
    // below low.
    int32_t Between(int32_t low, int32_t high) { return low + static_cast<int32_t>(Next() % static_cast<uint32_t>(high - low + 1)); }

private:
    uint32_t state_;
};

// The width is a minimum: ("alb", 1, 2) gives "alb01", while a longer number keeps all its digits.
// Text beyond 31 characters would be cut off by the buffer.
std::string Numbered(const char* prefix, int number, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%0*d", prefix, width, number);
    return buffer;
}

constexpr int64_t kCatalogueMade = 1764547200;  // 2025-12-01, when the catalogue was published
constexpr int kGroupsPerCollection = 4;
constexpr int kTeamsPerGroup = 5;
constexpr int kCardsPerTeam = 9;

constexpr std::array<const char*, 3> kAlbums = {"Season 2026", "Legends", "Inserts"};
constexpr std::array<const char*, 4> kCollectionNames[] = {
        {"Opening Day", "Autumn Series", "Winter Cup", "Spring Finals"},
        {"Golden Era", "Hall of Fame", "Captains", "Record Breakers"},
        {"Holo Heroes", "Chrome Stars", "Rising Talent", "Final Whistle"},
};
constexpr std::array<const char*, kGroupsPerCollection> kGroupNames = {"Base Set", "Stars", "Defenders' Wall", "Finishers"};
constexpr std::array<const char*, 4> kPositions = {"goalkeeper", "defender", "midfielder", "forward"};
constexpr std::array<const char*, 16> kFirstNames = {"Ada",   "Bruno", "Caio",  "Dario", "Emil",  "Felix", "Goran", "Hugo",
                                                     "Ivo",   "Jonas", "Kai",   "Luca",  "Marek", "Nico",  "Oscar", "Pavel"};
constexpr std::array<const char*, 16> kLastNames = {"Stone", "Varga", "Moreno", "Kowal", "Lindqvist", "Okafor", "Brandt", "Ferreira",
                                                    "Novak", "Haddad", "Sato",  "Rossi", "Dubois", "Nielsen", "Mensah", "Quinn"};
constexpr std::array<const char*, 6> kPrintRuns = {"99999", "1000", "500", "250", "100", "10"};

struct SeedOwner {
    // Copy ids use the text from character 22 on and the wish list reads character 23, so an id
    // needs 24 characters. Two owners ending in the same two characters would get the same copy
    // ids.
    const char* userId;
    int copies;        // copies in all, duplicates among them
    int wishes;
    bool withLocks;    // some copies held by trades, bids and contests
};
// The demo account, the seeded guest, a second registered user and two of the others.
constexpr SeedOwner kOwners[] = {
        {"5f1a0c0de0000000000000a1", 360, 15, true},
        {"5f1a0c0de0000000000000b1", 60, 4, false},
        {"5f1a0c0de0000000000000c1", 180, 20, true},
        // Two of the social graph's users, so their profiles show cards.
        {"5f1a0c0de00000000000d001", 40, 6, false},
        {"5f1a0c0de00000000000d00f", 48, 8, false},
};

void MakeCatalogue(CardStore& store, const platform::Json& teams) {
    std::vector<std::pair<int32_t, std::string>> teamList;
    for (const platform::Json& team : teams)
        if (team.is_object()) teamList.emplace_back(static_cast<int32_t>(JsonFields::Int(team, "id")), JsonFields::Text(team, "name"));
    // Without teams the card list stays empty, which FillIfEmpty reads as nothing made.
    if (teamList.empty()) return;

    Sequence random(2026);
    int collectionNumber = 0, groupNumber = 0, cardNumber = 0;
    for (size_t a = 0; a < kAlbums.size(); ++a) {
        const std::string albumId = Numbered("alb", static_cast<int>(a + 1), 2);
        store.albums.push_back({albumId, kAlbums[a], kCatalogueMade + static_cast<int64_t>(a) * 86400});
        for (size_t c = 0; c < kCollectionNames[a].size(); ++c) {
            const std::string collectionId = Numbered("col", ++collectionNumber, 2);
            const bool inserts = a == 2;
            // The first collection of an album gets 4 here and the last gets 1, the opposite of
            // the order they are stored in.
            store.collections.push_back({collectionId, albumId, kCollectionNames[a][c], inserts ? "2" : "1",
                                         static_cast<int32_t>(kCollectionNames[a].size() - c),  // listed in reverse
                                         kCatalogueMade + collectionNumber * 3600});
            for (int g = 0; g < kGroupsPerCollection; ++g) {
                const std::string groupId = Numbered("grp", ++groupNumber, 3);
                store.groups.push_back({groupId, collectionId, kGroupNames[static_cast<size_t>(g)], kCatalogueMade + groupNumber * 60});
                for (int t = 0; t < kTeamsPerGroup; ++t) {
                    // groupNumber has already been raised, so group 1 takes teams 1 to 5 of the
                    // zero-based list and group 2 takes 2 to 6. The modulo wraps round, and with
                    // fewer than five teams a group repeats some.
                    const auto& [teamId, teamName] = teamList[static_cast<size_t>(groupNumber + t) % teamList.size()];
                    for (int k = 0; k < kCardsPerTeam; ++k) {
                        ++cardNumber;
                        CardMeta meta;
                        meta.id = Numbered("cm", cardNumber, 5);
                        meta.groupId = groupId;
                        meta.collectionId = collectionId;
                        meta.groupName = kGroupNames[static_cast<size_t>(g)];
                        // Positions follow the running number, not the generator: card 1 is a
                        // defender, card 4 a goalkeeper.
                        meta.position = kPositions[static_cast<size_t>(cardNumber) % kPositions.size()];
                        meta.firstName = kFirstNames[random.Next() % kFirstNames.size()];
                        // Every 23rd card has a first name only, which exercises the single-name
                        // path in the name below and in CardStore::Index. Such a card also makes
                        // one draw fewer.
                        meta.lastName = cardNumber % 23 == 0 ? "" : kLastNames[random.Next() % kLastNames.size()];
                        meta.name = meta.lastName.empty() ? meta.firstName : meta.firstName.substr(0, 1) + ". " + meta.lastName;
                        meta.description = std::string(kCollectionNames[a][c]) + ", " + meta.groupName;
                        meta.printRun = kPrintRuns[random.Next() % kPrintRuns.size()];
                        meta.teamId = teamId;
                        meta.teamName = teamName;
                        meta.playerId = 10000 + cardNumber;
                        meta.multiplier = random.Between(1, 5);
                        meta.speed = random.Between(0, 1000);
                        meta.skill = random.Between(0, 1000);
                        meta.power = random.Between(0, 1000);
                        meta.hands = random.Between(0, 1000);
                        meta.strength = random.Between(0, 1000);
                        meta.powerRank = random.Between(1, 1000);
                        // Everything in the third album is type 1, and so is every 11th card
                        // elsewhere; the store's sort by type ranks these ahead of type 0.
                        meta.type = inserts || cardNumber % 11 == 0 ? 1 : 0;
                        store.metas.push_back(std::move(meta));
                    }
                }
            }
        }
    }
}

// Expects the owner's wishes to be in the store already, because the distinct cards are chosen to
// avoid them. serials has one counter per catalogue card and is shared by all owners, so no two
// copies of a card get the same number.
void GiveCopies(CardStore& store, const SeedOwner& owner, int64_t now, std::vector<int32_t>& serials, Sequence& random) {
    std::vector<CardCopy>& copies = store.owned[owner.userId];
    // For 360 copies this is 270 distinct cards and 90 repeats. An owner needs at least two
    // copies, so that the first repeat has an earlier copy to pick from.
    const size_t distinct = static_cast<size_t>(owner.copies) * 3 / 4;
    for (int i = 0; i < owner.copies; ++i) {
        // The first three quarters are distinct cards; the rest repeat some of them.
        size_t metaIndex = static_cast<size_t>(random.Next()) % store.metas.size();
        // A repeat picks one of the copies made so far, so cards already held more than once are
        // likelier to come up again. A distinct card instead steps forward from the drawn index,
        // wrapping at the end, until it is neither wished for nor held; the loop ends only because
        // the catalogue is larger than the wishes and distinct cards together.
        if (static_cast<size_t>(i) >= distinct) metaIndex = CardSeed::Index(copies[random.Next() % copies.size()].metaId, store);
        else
            while (store.Wishes(owner.userId, store.metas[metaIndex].id) ||
                   std::any_of(copies.begin(), copies.end(), [&](const CardCopy& c) { return c.metaId == store.metas[metaIndex].id; }))
                metaIndex = (metaIndex + 1) % store.metas.size();
        CardCopy copy;
        copy.metaId = store.metas[metaIndex].id;
        copy.id = std::string("uc") + std::string(owner.userId).substr(22) + Numbered("", i + 1, 5);
        copy.serialNo = ++serials[metaIndex];
        // Oldest first; the last few arrived within the day and show as new.
        copy.acquiredAt = now - static_cast<int64_t>(owner.copies - i) * 5400;
        // The first test wins where both hold: i = 58 fits both patterns and becomes
        // "card_hunter".
        copy.source = i % 9 == 4 ? "card_hunter" : i % 13 == 6 ? "trade" : "pack";
        if (owner.withLocks) {
            // Copies 3, 20 and 37 get trades 1, 3 and 2. The chain gives a copy one lock at most.
            if (i % 17 == 3) copy.lockKind = "trade", copy.lockId = "seed-trade-" + std::to_string(i % 3 + 1);
            else if (i % 29 == 5) copy.lockKind = "bid", copy.lockId = "seed-bid-" + std::to_string(i % 2 + 1);
            else if (i % 31 == 7) copy.lockKind = "contest", copy.lockId = "seed-team-1";
        }
        // The newest copy is 90 minutes old, so a bookmark set a minute after arrival is never
        // later than now.
        if (i % 7 == 2) copy.bookmarkedAt = copy.acquiredAt + 60;
        copies.push_back(std::move(copy));
    }
}

}  // namespace

namespace {
// Unopened packs waiting in the demo account's inventory, each holding its sealed copies.
void SeedPacks(BackendState& state, int64_t now, std::vector<int32_t>& serials, Sequence& random) {
    constexpr int kPacks = 3, kCardsPerPack = 5;
    const SeedOwner& demo = kOwners[0];
    if (!state.FindUser(demo.userId)) return;
    CardStore& store = state.cards;
    for (int p = 0; p < kPacks; ++p) {
        OwnedPack pack{std::string("seedpack") + Numbered("", p + 1, 16), demo.userId, "pack_legends", "",
                       now - static_cast<int64_t>(kPacks - p) * 3600, 0, {}, {}};
        // A kept state that already holds the seeded packs keeps them as they are.
        if (std::any_of(state.packs.begin(), state.packs.end(), [&](const OwnedPack& o) { return o.id == pack.id; }))
            continue;
        // Sealed copies live in the pack alone and are not added to store.owned, so they do not
        // count as the user's cards here. Their serials carry on from the copies handed out
        // before.
        for (int c = 0; c < kCardsPerPack; ++c) {
            const size_t metaIndex = static_cast<size_t>(random.Next()) % store.metas.size();
            CardCopy copy;
            copy.metaId = store.metas[metaIndex].id;
            // The "up" prefix keeps these ids apart from the "uc" ones. Numbering runs on across
            // packs: the second pack starts at 6.
            copy.id = std::string("up") + std::string(demo.userId).substr(22) + Numbered("", p * kCardsPerPack + c + 1, 5);
            copy.serialNo = ++serials[metaIndex];
            copy.acquiredAt = pack.createdAt;
            copy.source = "pack";
            // The id is noted before the copy is moved from, and both lists keep the same order.
            pack.copyIds.push_back(copy.id);
            pack.sealed.push_back(std::move(copy));
        }
        state.packs.push_back(std::move(pack));
    }
}
}  // namespace

// The pointer difference works because Meta points into store.metas. An unknown id gives 0, which
// is also the first card's index, so pass only ids taken from the catalogue.
size_t CardSeed::Index(const std::string& metaId, const CardStore& store) {
    const CardMeta* meta = store.Meta(metaId);
    return meta ? static_cast<size_t>(meta - store.metas.data()) : 0;
}

bool CardSeed::FillIfEmpty(BackendState& state, int64_t now) {
    CardStore& store = state.cards;
    if (!store.metas.empty()) return false;
    // Copies and wishes left from before go too, since they would refer to cards that are about to
    // be made anew.
    store = CardStore();
    MakeCatalogue(store, state.teams);
    // Meta finds nothing until this has run, and GiveCopies needs it to turn a card id back into
    // an index.
    store.Index();
    if (store.metas.empty()) return false;

    Sequence random(22);
    std::vector<int32_t> serials(store.metas.size(), 0);
    for (const SeedOwner& owner : kOwners) {
        // A missing user makes no draws, so the copies of later owners depend on which seeded
        // users exist.
        if (!state.FindUser(owner.userId)) continue;
        std::vector<WishEntry>& wishes = store.wishes[owner.userId];
        // Steps of 97 share no factor with 2,160, so one list never names a card twice. The last
        // character's code sets the start: '1' is 49, giving indexes 49, 146, 243 and so on,
        // oldest wish first.
        for (int w = 0; w < owner.wishes; ++w)
            wishes.push_back({store.metas[(static_cast<size_t>(w) * 97 + owner.userId[23]) % store.metas.size()].id,
                              now - static_cast<int64_t>(owner.wishes - w) * 7200});
        GiveCopies(store, owner, now, serials, random);
    }
    SeedPacks(state, now, serials, random);
    return true;
}

}  // namespace backend

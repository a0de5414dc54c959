/*
 * Turns a request's filters into a CardQuery, looks up cards, copies and wishes, and builds the
 * card pages sent back. Index must run again whenever metas, collections or groups change, because
 * the lookups go through maps of vector positions. Each page method filters with
 * CardQuery::Matches, gives every survivor a Rank, and lets PageOf sort them and cut out the page.
 * Full cards are built for that page only.
 */
#include "tools/backend/CardStore.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "platform/text/Text.h"
#include "tools/backend/BackendState.h"

namespace backend {
namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Blank text ends here; substr would throw if it were given npos as its start.
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// What a sort compares, smallest first for ascending order: "new" and
// "Inserts" rank the newest and the insert cards first, PowerRanking and
// Multiplier their numbers.
int64_t Rank(int32_t sortBy, const CardMeta& meta, int64_t newness) {
    switch (sortBy) {
        case 1: return meta.powerRank;
        case 2: return meta.multiplier;
        case 3: return meta.type != 0 ? 0 : 1;
        // Negating makes the newest the smallest: 200 becomes -200 and sorts before -100 in
        // ascending order. Any other sortBy value lands here too.
        default: return -newness;
    }
}

struct Ranked {
    int64_t rank = 0;
    size_t order = 0;  // the list's own order; breaks ties, so the order is total
    // An index that PageOf hands back untouched: into metas for the owned and catalogue pages,
    // into the owner's copies for bookmarks.
    size_t item = 0;
};

// Sorts by the query (order 0 keeps the given order) and cuts out one page.
std::vector<size_t> PageOf(std::vector<Ranked> ranked, const CardQuery& query, size_t page, size_t size, bool& more) {
    // Order 2 is descending and any other non-zero value ascending. Ties keep the list's order
    // either way, so repeated requests over the same data cut their pages from the same sequence.
    if (query.sortOrder != 0) {
        const bool descending = query.sortOrder == 2;
        std::sort(ranked.begin(), ranked.end(), [descending](const Ranked& a, const Ranked& b) {
            if (a.rank != b.rank) return descending ? a.rank > b.rank : a.rank < b.rank;
            return a.order < b.order;
        });
    }
    std::vector<size_t> items;
    more = false;
    // Pages count from 0. The division keeps page * size from overflowing for a huge page number:
    // with 10 items and size 4, page 2 passes and page 3 stops here.
    if (size == 0 || page > ranked.size() / size) return items;
    const size_t from = page * size;
    // Catches the exact multiple: 8 items at size 4 let page 2 through the check above, but it
    // starts at 8 and has nothing to show.
    if (from >= ranked.size()) return items;
    const size_t to = std::min(ranked.size(), from + size);
    for (size_t i = from; i < to; ++i) items.push_back(ranked[i].item);
    more = to < ranked.size();
    return items;
}

}  // namespace

CardQuery CardQuery::From(const FilterBodyAttributes& a) {
    CardQuery query;
    // Index upper-cases searchName with the same function, so the search ignores case only while
    // both sides use it.
    query.keyword = platform::Text::ToUpper(Trimmed(a.keyword));
    // Remembered apart from the parsed ids: if no entry is a number, the team filter still applies
    // and matches nothing, instead of falling away and matching everything.
    query.teamsGiven = !a.teams.empty();
    for (const std::string& team : a.teams) {
        int32_t id = 0;
        const std::string text = Trimmed(team);
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        // The whole text must be a number in range: " 12 " is trimmed and accepted, "12a" is
        // dropped.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) query.teams.insert(id);
    }
    query.collection = a.collections;
    query.groups.insert(a.groups.begin(), a.groups.end());
    query.positions.insert(a.positions.begin(), a.positions.end());
    query.lockKinds.insert(a.lock_type.begin(), a.lock_type.end());
    query.includeUnlocked = a.is_L_N;
    query.source = a.src_typ;
    query.sortBy = a.sortBy;
    query.sortOrder = a.sortOrder;
    query.cardType = a.filter_card_type;
    query.fromTrade = a.from_trade;
    return query;
}

// A card must pass every filter that is set; an empty filter lets all cards through.
bool CardQuery::Matches(const CardMeta& meta) const {
    if (!keyword.empty() && meta.searchName.find(keyword) == std::string::npos) return false;
    if (teamsGiven && !teams.count(meta.teamId)) return false;
    if (!collection.empty() && meta.collectionId != collection) return false;
    if (!groups.empty() && !groups.count(meta.groupId)) return false;
    if (!positions.empty() && !positions.count(meta.position)) return false;
    return true;
}

bool CardQuery::Matches(const CardCopy& copy) const {
    if (!source.empty() && copy.source != source) return false;
    // Without lock kinds every copy counts; with them, the copies they hold,
    // and the free ones too when is_L_N asks for them.
    if (!lockKinds.empty()) {
        if (copy.lockKind.empty()) return includeUnlocked;
        if (!lockKinds.count(copy.lockKind)) return false;
    }
    return true;
}

// Rebuilds the maps from scratch, so entries for removed items do not linger. If an id occurs
// twice, the later item is the one found.
void CardStore::Index() {
    metaAt_.clear();
    collectionAt_.clear();
    groupAt_.clear();
    for (size_t i = 0; i < metas.size(); ++i) {
        CardMeta& meta = metas[i];
        // The display name shortens the first name, as in "A. Stone", so the search text is built
        // from the full names and "ada st" finds the card. With either part missing, the display
        // name is used.
        std::string name = meta.firstName.empty() || meta.lastName.empty() ? meta.name
                                                                            : meta.firstName + " " + meta.lastName;
        meta.searchName = platform::Text::ToUpper(name);
        metaAt_[meta.id] = i;
    }
    for (size_t i = 0; i < collections.size(); ++i) collectionAt_[collections[i].id] = i;
    for (size_t i = 0; i < groups.size(); ++i) groupAt_[groups[i].id] = i;
}

// The pointer leads into metas and holds only until that vector is changed; null means the id is
// not indexed.
const CardMeta* CardStore::Meta(const std::string& id) const {
    auto it = metaAt_.find(id);
    return it == metaAt_.end() ? nullptr : &metas[it->second];
}

const CardCollection* CardStore::Collection(const std::string& id) const {
    auto it = collectionAt_.find(id);
    return it == collectionAt_.end() ? nullptr : &collections[it->second];
}

const CardGroup* CardStore::Group(const std::string& id) const {
    auto it = groupAt_.find(id);
    return it == groupAt_.end() ? nullptr : &groups[it->second];
}

const std::vector<CardCopy>& CardStore::CopiesOf(const std::string& ownerId) const {
    // One shared empty list lets the method return a reference for an unknown owner without adding
    // an entry to owned.
    static const std::vector<CardCopy> kNone;
    auto it = owned.find(ownerId);
    return it == owned.end() ? kNone : it->second;
}

// Null covers both an unknown owner and a copy that belongs to someone else. The pointer leads
// into the owner's list, so adding or removing copies can leave it dangling.
CardCopy* CardStore::FindCopy(const std::string& ownerId, const std::string& copyId) {
    auto it = owned.find(ownerId);
    if (it == owned.end()) return nullptr;
    for (CardCopy& copy : it->second)
        if (copy.id == copyId) return &copy;
    return nullptr;
}

bool CardStore::Wishes(const std::string& ownerId, const std::string& metaId) const {
    auto it = wishes.find(ownerId);
    if (it == wishes.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const WishEntry& w) { return w.metaId == metaId; });
}

// Copies are appended behind the receiver's own with ids, locks and bookmarks unchanged, so the
// joined list need not be in order of acquisition.
void CardStore::HandOver(const std::string& fromOwnerId, const std::string& toOwnerId) {
    // Handing over to oneself must stop here, or the erase below would delete the owner's own
    // copies.
    if (fromOwnerId == toOwnerId) return;
    if (auto from = owned.find(fromOwnerId); from != owned.end()) {
        std::vector<CardCopy>& to = owned[toOwnerId];
        to.insert(to.end(), from->second.begin(), from->second.end());
        owned.erase(fromOwnerId);
    }
    if (auto from = wishes.find(fromOwnerId); from != wishes.end()) {
        // The list is moved out first, so neither the erase nor a new entry for the receiver
        // touches what the loop is reading.
        std::vector<WishEntry> moved = std::move(from->second);
        wishes.erase(fromOwnerId);
        // A card the receiver already wishes for is dropped, and the receiver's own entry keeps
        // its time.
        for (WishEntry& wish : moved)
            if (!Wishes(toOwnerId, wish.metaId)) wishes[toOwnerId].push_back(std::move(wish));
    }
}

// Only cards with at least one copy get an entry, so finding a card here means it is owned.
std::unordered_map<std::string, int32_t> CardStore::OwnedCounts(const std::string& ownerId) const {
    std::unordered_map<std::string, int32_t> counts;
    for (const CardCopy& copy : CopiesOf(ownerId)) ++counts[copy.metaId];
    return counts;
}

::Card CardStore::CatalogueCard(const CardMeta& meta) const {
    ::Card card;
    // Both ids name the catalogue card here; CopyCard later replaces _id with the copy's id and
    // leaves cmId alone.
    card._id = meta.id;
    card.cmId = meta.id;
    const std::string base = kBasePlaceholder;
    card.img = base + "/images/cards/" + meta.id + ".png";
    card.thmb_img = base + "/images/cards/thumbs/" + meta.id + ".png";
    card.grpId = meta.groupId;
    card.colId = meta.collectionId;
    card.grpNm = meta.groupName;
    card.lmt = meta.printRun;
    card.plyrId = meta.playerId;
    card.plyrPos = meta.position;
    card.nm = meta.name;
    card.card_desc = meta.description;
    card.mulplr = meta.multiplier;
    card.tmId = meta.teamId;
    card.speed = meta.speed;
    card.skl = meta.skill;
    card.pow = meta.power;
    card.hnds = meta.hands;
    card.strn = meta.strength;
    card.powRank = meta.powerRank;
    card.tmNm = meta.teamName;
    card.typ = meta.type;
    card.player_first_name = meta.firstName;
    card.player_last_name = meta.lastName;
    card.lock_undr = "none";
    return card;
}

::Card CardStore::CopyCard(const CardMeta& meta, const CardCopy& copy, const std::string& ownerId) const {
    ::Card card = CatalogueCard(meta);
    // From here on the catalogue card is narrowed to a single copy, with that copy's own serial,
    // date, bookmark and lock.
    card._id = copy.id;
    card.c_id = copy.id;
    card.sNo = copy.serialNo;
    card.cDt = BackendState::IsoTime(copy.acquiredAt);
    card.bookmarked = copy.bookmarkedAt > 0;
    card.lock_status = !copy.lockKind.empty();
    card.locked = card.lock_status;
    card.lock_undr = copy.lockKind.empty() ? "none" : copy.lockKind;
    card.u_id = ownerId;
    card.haveIt = true;
    card.wishIt = Wishes(ownerId, meta.id);
    card.card_count = 1;
    return card;
}

std::vector<::Card> CardStore::OwnedPage(const std::string& ownerId, const CardQuery& query, size_t page, size_t size,
                                         bool& more) const {
    // Matching copies grouped by catalogue card, in the order acquired: each
    // card is matched once, the copies are counted, then placed.
    const std::vector<CardCopy>& owned = CopiesOf(ownerId);
    enum : int8_t { kUnknown, kIn, kOut };
    // Remembers the verdict per catalogue card, so an owner's many duplicates cost one text
    // search.
    std::vector<int8_t> metaMatch(metas.size(), kUnknown);
    // UINT32_MAX marks a copy that was filtered out or whose card is not in the catalogue.
    std::vector<uint32_t> metaOf(owned.size(), UINT32_MAX);
    std::vector<uint32_t> start(metas.size() + 1, 0);
    for (size_t i = 0; i < owned.size(); ++i) {
        auto at = metaAt_.find(owned[i].metaId);
        if (at == metaAt_.end() || !query.Matches(owned[i])) continue;
        int8_t& match = metaMatch[at->second];
        if (match == kUnknown) match = query.Matches(metas[at->second]) ? kIn : kOut;
        if (match == kOut) continue;
        metaOf[i] = static_cast<uint32_t>(at->second);
        // Counted one slot ahead, so that the running sum below turns start[m] into the first
        // place of card m. Copies of 2, 0 and 1 give 0, 2, 0, 1 and then 0, 2, 2, 3: card 0 fills
        // places 0 and 1, card 2 fills place 2.
        ++start[at->second + 1];
    }
    for (size_t m = 0; m < metas.size(); ++m) start[m + 1] += start[m];
    std::vector<const CardCopy*> placed(start.back());
    // A moving copy of the start places; start itself must stay intact, as it marks the ranges
    // read below.
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (size_t i = 0; i < owned.size(); ++i)
        if (metaOf[i] != UINT32_MAX) placed[fill[metaOf[i]]++] = &owned[i];

    std::vector<Ranked> ranked;
    for (size_t m = 0; m < metas.size(); ++m) {
        // An empty range means no matching copy. Skipping it also guarantees that front() below
        // has something to return.
        if (start[m] == start[m + 1]) continue;
        int64_t newest = 0;
        for (uint32_t k = start[m]; k < start[m + 1]; ++k) newest = std::max(newest, placed[k]->acquiredAt);
        // With the catalogue index as the order, an unsorted page follows the catalogue.
        ranked.push_back({Rank(query.sortBy, metas[m], newest), m, m});
    }

    std::vector<::Card> cards;
    for (size_t metaIndex : PageOf(std::move(ranked), query, page, size, more)) {
        const CardMeta& meta = metas[metaIndex];
        const std::vector<const CardCopy*> copies(placed.begin() + start[metaIndex], placed.begin() + start[metaIndex + 1]);
        ::Card card = CatalogueCard(meta);
        card.haveIt = true;
        card.wishIt = Wishes(ownerId, meta.id);
        card.u_id = ownerId;
        // Counts the copies that passed the filter, not all that are owned: with source "trade",
        // three pack copies and one traded one show as 1.
        card.card_count = static_cast<int32_t>(copies.size());
        // The first matching copy in the owner's list stands for the whole group.
        card.c_id = copies.front()->id;
        card.sNo = copies.front()->serialNo;
        int64_t newest = 0;
        // One free copy is enough to show the group as unlocked; the held ones are still listed in
        // locked_c_ids.
        bool allLocked = true;
        for (const CardCopy* copy : copies) {
            card.c_ids.push_back(copy->id);
            newest = std::max(newest, copy->acquiredAt);
            if (copy->bookmarkedAt > 0) card.bookmarked_c_ids.push_back(copy->id);
            if (copy->lockKind.empty()) allLocked = false;
            else card.locked_c_ids.push_back({copy->id, copy->lockKind, copy->lockId});
        }
        card.cDt = BackendState::IsoTime(newest);
        card.bookmarked = !card.bookmarked_c_ids.empty();
        card.lock_status = allLocked;
        card.locked = allLocked;
        // If all are locked there is at least one entry to read, and the first one's kind speaks
        // for the group.
        card.lock_undr = allLocked ? card.locked_c_ids.front().src_typ : "none";
        cards.push_back(std::move(card));
    }
    return cards;
}

std::vector<::Card> CardStore::BookmarkPage(const std::string& ownerId, const CardQuery& query, size_t page, size_t size,
                                            bool& more) const {
    const std::vector<CardCopy>& copies = CopiesOf(ownerId);
    std::vector<size_t> marked;
    for (size_t i = 0; i < copies.size(); ++i) {
        // Copies without a bookmark or a known card are left out here, which is why Meta can be
        // dereferenced without a check further down.
        const CardMeta* meta = copies[i].bookmarkedAt > 0 ? Meta(copies[i].metaId) : nullptr;
        if (meta && query.Matches(copies[i]) && query.Matches(*meta)) marked.push_back(i);
    }
    // Unsorted, the newest bookmark comes first.
    std::stable_sort(marked.begin(), marked.end(),
                     [&](size_t a, size_t b) { return copies[a].bookmarkedAt > copies[b].bookmarkedAt; });
    std::vector<Ranked> ranked;
    ranked.reserve(marked.size());
    for (size_t k = 0; k < marked.size(); ++k) {
        const CardCopy& copy = copies[marked[k]];
        // Sorting by newness goes by when the copy was acquired, while ties fall back to the
        // newest bookmark through k.
        ranked.push_back({Rank(query.sortBy, *Meta(copy.metaId), copy.acquiredAt), k, marked[k]});
    }
    std::vector<::Card> cards;
    for (size_t i : PageOf(std::move(ranked), query, page, size, more))
        cards.push_back(CopyCard(*Meta(copies[i].metaId), copies[i], ownerId));
    return cards;
}

std::vector<::Card> CardStore::CataloguePage(const std::string& viewerId, const CardQuery& query, size_t page,
                                             size_t size, bool& more) const {
    // Counted once up front, so the loop over the whole catalogue does not search the viewer's
    // copies for each card.
    const auto counts = OwnedCounts(viewerId);
    std::vector<Ranked> ranked;
    for (size_t i = 0; i < metas.size(); ++i) {
        if (!query.Matches(metas[i])) continue;
        auto count = counts.find(metas[i].id);
        const bool have = count != counts.end();
        // Card type 1 keeps owned cards and 2 keeps missing ones. from_trade also drops owned
        // cards, so together with type 1 the page is empty.
        if ((query.cardType == 1 && !have) || ((query.cardType == 2 || query.fromTrade) && have)) continue;
        // The catalogue's newest cards are its last ones.
        ranked.push_back({Rank(query.sortBy, metas[i], static_cast<int64_t>(i)), i, i});
    }
    std::vector<::Card> cards;
    for (size_t i : PageOf(std::move(ranked), query, page, size, more)) {
        ::Card card = CatalogueCard(metas[i]);
        // Absence from the counts means none owned, so the count must be checked before it is
        // read.
        auto count = counts.find(metas[i].id);
        card.haveIt = count != counts.end();
        card.card_count = card.haveIt ? count->second : 0;
        card.wishIt = Wishes(viewerId, metas[i].id);
        cards.push_back(std::move(card));
    }
    return cards;
}

}  // namespace backend

/*
 * Builds, orders and marks the album lists as plain vectors, keeping no state between calls.
 * MergeTeamCards returns three lists that hold separate copies of the cards, so a later bookmark
 * or wish mark reaches only the list it is given. Bookmarks find their card by copy id through
 * FindByCopy, wishes by cmId.
 */
#include "cards/AlbumLists.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace albumlists {

std::vector<Collection> PseudoCollections() {
    std::vector<Collection> pseudo;
    const std::pair<const char*, const char*> rows[] = {
        {kBookMark, "Images/Collection/o90"}, {kWishList, "Images/Collection/o91"}, {kAllCards, "Images/Collection/o92"}};
    for (const auto& [name, icon] : rows) {
        Collection c;
        c.nm = name;
        // The name doubles as the id, so IsPseudo recognises either field.
        c.coll_id = name;
        c.a_img = icon;
        c.albm_nm = "NA";
        pseudo.push_back(c);
    }
    return pseudo;
}

bool IsPseudo(const std::string& name) { return name == kBookMark || name == kWishList || name == kAllCards; }

// Any other name also gives "AllCards", so this is meant for names that pass IsPseudo.
const char* TitleKey(const std::string& name) {
    return name == kBookMark ? "Bookmarks" : name == kWishList ? "WishList" : "AllCards";
}

void SortCollections(std::vector<Collection>& collections) {
    // Stable, so records equal in all three keys keep their incoming order.
    std::stable_sort(collections.begin(), collections.end(), [](const Collection& a, const Collection& b) {
        if (a.ord_of_listing != b.ord_of_listing) return a.ord_of_listing < b.ord_of_listing;
        const std::string ua = platform::Text::ToUpper(a.nm), ub = platform::Text::ToUpper(b.nm);
        if (ua != ub) return ua < ub;
        return a.nm < b.nm;
    });
}

int32_t WholePercent(int32_t owned, float share) {
    // Truncated, not rounded: 199 of 200 shows 99. 1 of 300 truncates to 0 and is raised to 1
    // below.
    auto percent = static_cast<int32_t>(std::trunc(share * 100.0f));
    if (percent == 0 && owned != 0) percent = 1;
    return percent;
}

// Owning 3 of 2 gives a fill of 1.5, "150%", a clamped "100%" and "3/2"; owning 5 of 0 gives an
// empty bar, "0%" and "5/1".
Progress ProgressOf(int32_t owned, int32_t total) {
    Progress p;
    const int32_t shownTotal = total <= 0 ? 1 : total;
    // Nothing counted is nothing owned: no bar and 0%, whatever owned says.
    const float share = total <= 0 ? 0.0f : static_cast<float>(owned) / static_cast<float>(total);
    p.fill = std::max(0.0f, share);
    const int32_t percent = total <= 0 ? 0 : WholePercent(owned, share);
    p.percent = std::to_string(percent) + "%";
    p.percentClamped = std::to_string(std::clamp(percent, 0, 100)) + "%";
    p.count = std::to_string(owned) + "/" + std::to_string(shownTotal);
    return p;
}

std::string TrimLeading(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    return std::string(text.substr(i));
}

// The first two lists are taken by value because they are changed here and then moved into the
// result. Both maps are keyed by views of the cards' own cmId, so neither vector may grow, nor a
// cmId change, while the maps are in use.
TeamTabs MergeTeamCards(std::vector<Card> catalogue, std::vector<Card> userCards, const std::vector<Card>& wishList) {
    std::unordered_map<std::string_view, size_t> firstOfMeta;
    firstOfMeta.reserve(catalogue.size());
    // With duplicate cmIds the first card keeps the entry, and only that one gets the wish mark.
    for (size_t i = 0; i < catalogue.size(); ++i) firstOfMeta.try_emplace(catalogue[i].cmId, i);
    for (const Card& wished : wishList)
        if (auto it = firstOfMeta.find(wished.cmId); it != firstOfMeta.end()) catalogue[it->second].wishIt = true;

    std::unordered_map<std::string_view, size_t> firstOwned;
    firstOwned.reserve(userCards.size());
    for (size_t i = 0; i < userCards.size(); ++i) {
        userCards[i].haveIt = true;
        firstOwned.try_emplace(userCards[i].cmId, i);
    }
    TeamTabs tabs;
    // The min keeps the unsigned subtraction from wrapping: 10 catalogue cards against 12 owned
    // reserve 0.
    tabs.need.reserve(catalogue.size() - std::min(catalogue.size(), firstOwned.size()));
    for (Card& card : catalogue) {
        auto it = firstOwned.find(card.cmId);
        if (it == firstOwned.end()) {
            // Copied, not moved, since the whole catalogue still becomes the ALL list.
            tabs.need.push_back(card);
            continue;
        }
        const Card& mine = userCards[it->second];
        card.haveIt = true;
        card.c_id = mine.c_id;
        card.card_count = mine.card_count;
        card.powRank = mine.powRank;
        card.pow = mine.pow;
        card.skl = mine.skl;
        card.hnds = mine.hnds;
        card.strn = mine.strn;
        card.speed = mine.speed;
        card.lock_undr = mine.lock_undr;
        card.lock_status = mine.lock_status;
        card.bookmarked = mine.bookmarked;
        card.cDt = mine.cDt;
        card.sameCards = mine.sameCards;
        card.c_ids = mine.c_ids;
        card.bookmarked_c_ids = mine.bookmarked_c_ids;
        card.locked_c_ids = mine.locked_c_ids;
        card.u_id = mine.u_id;
    }
    tabs.all = std::move(catalogue);
    // Every user card stays here, including duplicates and cards the catalogue lacks.
    tabs.have = std::move(userCards);
    return tabs;
}

// Two passes, so a direct c_id match late in the list wins over a group holding the id earlier.
// The pointer is valid until the vector is resized.
Card* FindByCopy(std::vector<Card>& items, const std::string& c_id) {
    auto it = std::find_if(items.begin(), items.end(), [&](const Card& c) { return c.c_id == c_id; });
    if (it == items.end())
        it = std::find_if(items.begin(), items.end(), [&](const Card& c) {
            return std::find(c.c_ids.begin(), c.c_ids.end(), c_id) != c.c_ids.end();
        });
    return it == items.end() ? nullptr : &*it;
}

bool MarkBookmark(std::vector<Card>& items, bool bookmarked, const Card& card) {
    Card* found = FindByCopy(items, card.c_id);
    if (!found) return false;
    auto& ids = found->bookmarked_c_ids;
    if (bookmarked) {
        // A repeated event must not list the same copy twice.
        if (std::find(ids.begin(), ids.end(), card.c_id) == ids.end()) ids.push_back(card.c_id);
        found->bookmarked = true;
    } else {
        ids.erase(std::remove(ids.begin(), ids.end(), card.c_id), ids.end());
        found->bookmarked = false;
    }
    // A grouped record shows its copies' marks.
    for (SameCardInfo& copy : found->sameCards)
        if (copy.c_id == card.c_id) copy.bookmarked = bookmarked;
    return true;
}

bool MarkWish(std::vector<Card>& items, bool wished, const Card& card) {
    auto it = std::find_if(items.begin(), items.end(), [&](const Card& c) { return c.cmId == card.cmId; });
    if (it == items.end()) return false;
    it->wishIt = wished;
    return true;
}

bool ShouldAskNextPage(int index, int count, float velocityY) {
    // With 40 cells only index 28 asks, and only above the velocity limit. A list of 12 would ask
    // at index 0, which is ruled out; a shorter one never matches.
    return index != 0 && index == count - kPageLookAhead && velocityY > kPageVelocity;
}

}  // namespace albumlists

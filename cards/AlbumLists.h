#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/cards/Card.h"
#include "model/cards/CollectionRecords.h"
#include "platform/text/Text.h"

// The list logic of the album screens, apart from their views: the collection
// order, the pseudo collections, progress texts, name searches, the team
// panel's three tabs and the in-place bookmark and wish marks.
namespace albumlists {

inline constexpr const char* kBookMark = "bookMark";
inline constexpr const char* kWishList = "wishList";
inline constexpr const char* kAllCards = "allCards";
// A grid asks for the next page while the cell this far from the end is bound.
inline constexpr int kPageLookAhead = 12;
inline constexpr float kPageVelocity = 10.0f;

// "bookMark", "wishList" and "allCards", in that order, with their icons.
std::vector<Collection> PseudoCollections();
bool IsPseudo(const std::string& name);
// The caption key of a pseudo collection's cell.
const char* TitleKey(const std::string& name);
// By ord_of_listing, then by name ignoring case, then by the exact name.
void SortCollections(std::vector<Collection>& collections);

// What a group or team cell shows of owned of total.
struct Progress {
    float fill = 0;            // 0 to 1 (above 1 when more are owned than counted)
    std::string percent;       // as bound: never 0% while something is owned, no upper bound
    std::string percentClamped;  // after a toggle back: 0% to 100%
    std::string count;         // "owned/total", a total of 0 shown as 1
};
// A total of 0 (or less) shows an empty bar and 0%.
Progress ProgressOf(int32_t owned, int32_t total);
// The whole percentage of a share, 1 instead of 0 while something is owned.
int32_t WholePercent(int32_t owned, float share);

std::string TrimLeading(std::string_view text);

// The items whose name, upper-cased, contains the upper-cased text (leading
// blanks dropped); nothing for a blank text, meaning the whole list.
template <class T, class Name>
std::optional<std::vector<T>> Search(const std::vector<T>& items, std::string_view text, Name name) {
    const std::string wanted = platform::Text::ToUpper(TrimLeading(text));
    if (wanted.empty()) return std::nullopt;
    std::vector<T> found;
    for (const T& item : items)
        if (platform::Text::ToUpper(name(item)).find(wanted) != std::string::npos) found.push_back(item);
    return found;
}

// The ALL, HAVE and NEED lists of one team's cards.
struct TeamTabs {
    std::vector<Card> all;
    std::vector<Card> have;
    std::vector<Card> need;
};
// Catalogue cards matched to the first user card of their cmId take its copy
// fields (copy ids, locks and owner too, so a tap on them always opens
// something); the rest are needed. Wished cards are marked in the catalogue.
TeamTabs MergeTeamCards(std::vector<Card> catalogue, std::vector<Card> userCards, const std::vector<Card>& wishList);

// The card an event names: the first with its c_id, else the first holding it in c_ids.
Card* FindByCopy(std::vector<Card>& items, const std::string& c_id);
// Bookmark flags changed in place; false when no card matched.
bool MarkBookmark(std::vector<Card>& items, bool bookmarked, const Card& card);
// wishIt of the first card of the cmId; false when none matched.
bool MarkWish(std::vector<Card>& items, bool wished, const Card& card);

// Whether binding the cell at index of count, while the list scrolls at
// velocityY, asks for the next page.
bool ShouldAskNextPage(int index, int count, float velocityY);

}  // namespace albumlists

#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/cards/Card.h"

// Helpers over lists of cards.
class CardsListExtensions {
public:
    // The copy ids of the cards, in order, repeats dropped (the first kept): a
    // card with locks gives the c_id of each lock; else the first of its c_ids;
    // else its c_id, or cmId when c_id is empty.
    static std::vector<std::string> GetCardIds(const std::vector<Card>& cards);
    // The cmId of each card, in order, repeats kept.
    static std::vector<std::string> GetCardMetaIds(const std::vector<Card>& cards);

    // One record per catalogue card from one record per owned copy: the first
    // record of each cmId stays, counting its copies, and holds them in
    // sameCards when there is more than one.
    // Copies stay where they were: the records share the flat list and name
    // their copies by position (SameCards).
    static void GroupSameCards(std::vector<Card>& cards);

    // The records of each cmId as positions into the list: group g holds
    // order[start[g]] .. order[start[g + 1] - 1], in list order, the groups in
    // the order of their first record.
    struct CopyGroups {
        std::vector<uint32_t> order;
        std::vector<uint32_t> start;
        size_t Count() const { return start.empty() ? 0 : start.size() - 1; }
    };
    static CopyGroups GroupCopies(const std::vector<Card>& cards);

    // The first item of each class under comparer (hash and equality), in order.
    template <class T, class Comparer>
    static std::vector<T> Distinct(const std::vector<T>& items, Comparer comparer) {
        std::unordered_set<T, Comparer, Comparer> seen(items.size(), comparer, comparer);
        std::vector<T> kept;
        for (const T& item : items)
            if (seen.insert(item).second) kept.push_back(item);
        return kept;
    }
};

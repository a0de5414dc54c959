#include "model/cards/CardsListExtensions.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <unordered_map>

std::vector<std::string> CardsListExtensions::GetCardIds(const std::vector<Card>& cards) {
    std::vector<std::string> ids;
    std::unordered_set<std::string> seen;
    auto add = [&](const std::string& id) {
        if (seen.insert(id).second) ids.push_back(id);
    };
    for (const Card& card : cards) {
        if (!card.locked_c_ids.empty()) {
            for (const LockCardId& lock : card.locked_c_ids) add(lock.c_id);
        } else if (!card.c_ids.empty()) {
            add(card.c_ids.front());
        } else {
            add(card.c_id.empty() ? card.cmId : card.c_id);
        }
    }
    return ids;
}

std::vector<std::string> CardsListExtensions::GetCardMetaIds(const std::vector<Card>& cards) {
    std::vector<std::string> ids;
    ids.reserve(cards.size());
    for (const Card& card : cards) ids.push_back(card.cmId);
    return ids;
}

CardsListExtensions::CopyGroups CardsListExtensions::GroupCopies(const std::vector<Card>& cards) {
    // A group number per record, counted, then each record placed in its group.
    CopyGroups groups;
    std::unordered_map<std::string_view, uint32_t> groupOf;
    groupOf.reserve(cards.size());
    std::vector<uint32_t> groupAt(cards.size());
    groups.start.assign(1, 0);
    for (size_t i = 0; i < cards.size(); ++i) {
        auto [at, added] = groupOf.try_emplace(cards[i].cmId, static_cast<uint32_t>(groups.start.size() - 1));
        if (added) groups.start.push_back(0);
        groupAt[i] = at->second;
        ++groups.start[at->second + 1];
    }
    for (size_t g = 1; g < groups.start.size(); ++g) groups.start[g] += groups.start[g - 1];
    groups.order.resize(cards.size());
    std::vector<uint32_t> fill(groups.start.begin(), groups.start.end() - 1);
    for (size_t i = 0; i < cards.size(); ++i) groups.order[fill[groupAt[i]]++] = static_cast<uint32_t>(i);
    return groups;
}

void CardsListExtensions::GroupSameCards(std::vector<Card>& cards) {
    CopyGroups groups = GroupCopies(cards);
    const size_t count = groups.Count();
    const bool regrouped = std::any_of(cards.begin(), cards.end(), [](const Card& c) { return !c.sameCards.empty(); });
    std::vector<Card> grouped;
    grouped.reserve(count);
    if (!regrouped) {
        // The flat list becomes the copies' source: each record is its group's
        // first copy and names the rest by position.
        auto source = std::make_shared<SameCardsSource>();
        source->copies = std::move(cards);
        source->order = std::move(groups.order);
        for (size_t g = 0; g < count; ++g) {
            const uint32_t members = groups.start[g + 1] - groups.start[g];
            Card& head = source->copies[source->order[groups.start[g]]];
            // A single copy is named by no record: it moves out.
            Card& record = members == 1 ? grouped.emplace_back(std::move(head)) : grouped.emplace_back(head);
            record.card_count = static_cast<int32_t>(members);
            if (members > 1) record.sameCards = SameCards::Of(source, groups.start[g], members);
        }
        cards = std::move(grouped);
        return;
    }
    for (size_t g = 0; g < count; ++g) {
        const uint32_t* group = groups.order.data() + groups.start[g];
        const size_t members = groups.start[g + 1] - groups.start[g];
        Card& first = cards[group[0]];
        if (members == 1 && first.sameCards.size() <= 1) {
            first.card_count = 1;
            grouped.push_back(std::move(first));
            continue;
        }
        // A record merged by an earlier pass stands for its copies: merging
        // the list again after another page must not lose them. Records
        // after the first are dropped, so their fields move into the copies.
        std::vector<SameCardInfo> same;
        same.reserve(members);
        for (size_t k = 0; k < members; ++k) {
            Card& card = cards[group[k]];
            if (!card.sameCards.empty()) {
                std::move(card.sameCards.begin(), card.sameCards.end(), std::back_inserter(same));
                continue;
            }
            if (k == 0) {
                card.card_count = static_cast<int32_t>(members);  // as counted before its copies are taken
                same.push_back(Card::SameCopyOf(card));
            } else {
                same.push_back(Card::SameCopyOf(std::move(card)));
            }
        }
        first.card_count = static_cast<int32_t>(same.size());
        if (same.size() > 1) first.sameCards = std::move(same);
        grouped.push_back(std::move(first));
    }
    cards = std::move(grouped);
}

#include "model/cards/CardsListExtensions.h"

#include <algorithm>

std::vector<std::string> CardsListExtensions::GetCardIds(const std::vector<Card>& cards) {
    std::vector<std::string> ids;
    auto add = [&ids](const std::string& id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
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

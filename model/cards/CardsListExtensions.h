#pragma once

#include <string>
#include <vector>

#include "model/cards/Card.h"

// Helpers over lists of cards.
class CardsListExtensions {
public:
    // The copy ids of the cards, in order, repeats dropped (the first kept): a
    // card with locks gives the c_id of each lock; else the first of its c_ids;
    // else its c_id, or cmId when c_id is empty.
    static std::vector<std::string> GetCardIds(const std::vector<Card>& cards);
};

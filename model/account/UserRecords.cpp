/*
 * Builds a score copy field by field, where unlisted fields keep their defaults, and a full name
 * that is one space when both parts are empty.
 */
#include "model/account/UserRecords.h"

Score Score::Duplicate() const {
    Score copy;
    copy.level = level;
    copy.xp_points = xp_points;
    copy.coins = coins;
    copy.cards = cards;
    copy.packs = packs;
    copy.box = box;
    copy.trades = trades;
    copy.tap_joy_balence = tap_joy_balence;
    copy._id = _id;
    return copy;
}

std::string UserDetailsResponseModel::UserName() const { return first_name + " " + last_name; }

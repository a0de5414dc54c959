#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// The card query sent as the body of every card-list request. Paging never
// travels in it: page and page size are query values of the URL.
struct FilterBodyAttributes {
    int32_t level = 0;
    std::string keyword;
    std::vector<std::string> teams;      // team ids as decimal text
    std::string collections;             // one collection id
    std::vector<std::string> groups;
    std::vector<std::string> positions;  // lower case: "goalkeeper", "forward", ...
    int32_t sortBy = 0;                  // 0 new, 1 PowerRanking, 2 Multiplier, 3 Inserts
    int32_t sortOrder = 1;               // 1 ascending, 2 descending, 0 unsorted
    int32_t filter_card_type = 0;        // trade sub-tab: 0 All, 1 Got, 2 Need
    bool is_featured = false;
    bool is_L_N = true;
    std::vector<std::string> lock_type;  // "contest", "trade", "bid"
    std::string src_typ;
    bool from_trade = false;
};
JSON_RECORD(FilterBodyAttributes, level, keyword, teams, collections, groups, positions, sortBy, sortOrder,
            filter_card_type, is_featured, is_L_N, lock_type, src_typ, from_trade)

struct FilterBody {
    FilterBodyAttributes attributes;
};
JSON_RECORD(FilterBody, attributes)

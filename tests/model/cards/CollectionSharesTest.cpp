// How much of a collection, group or team the user owns: a total of 0 never
// divides, and the team order over shares is a total order.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/cards/CollectionRecords.h"

namespace {

TEST(CollectionShares, OwnedOfTotal) {
    struct Case {
        const char* name;
        int32_t owned;
        int32_t total;
        float expected;
    };
    // The share is not capped: 12 of 10 gives 1.2. Totals of 0 and -1 both give 0, whatever is
    // owned.
    const Case cases[] = {
            {"none of ten", 0, 10, 0.0f},     {"three of ten", 3, 10, 0.3f},  {"all", 10, 10, 1.0f},
            {"more owned than counted", 12, 10, 1.2f}, {"an empty total", 0, 0, 0.0f}, {"owned of an empty total", 3, 0, 0.0f},
            {"a negative total", 3, -1, 0.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Collection collection;
        collection.coll_cnt = test.owned;
        collection.coll_tot_cnt = test.total;
        CollectionGroup group;
        group.user_group_count = test.owned;
        group.user_group_total_count = test.total;
        CollectionTeam team;
        team.u_tm_c = test.owned;
        team.cnt = test.total;
        // The three records name their counts differently but must give the same share for the
        // same pair.
        for (float share : {collection.Percent(), group.Share(), team.Share()}) {
            // 0 / 0 as floats would be NaN, which compares false with everything and would break
            // the sorting below.
            EXPECT_FALSE(std::isnan(share));
            EXPECT_FLOAT_EQ(share, test.expected);
        }
    }
}

TEST(CollectionShares, TeamsSortHighestShareFirstAndKeepTiesInOrder) {
    auto team = [](int32_t id, int32_t owned, int32_t total) {
        CollectionTeam t;
        t.tmId = id;
        t.u_tm_c = owned;
        t.cnt = total;
        return t;
    };
    std::vector<CollectionTeam> teams = {team(1, 0, 0), team(2, 5, 10), team(3, 3, 0), team(4, 10, 10),
                                         team(5, 1, 2),  team(6, 0, 4),  team(7, 12, 10)};
    // The shares are 0, 0.5, 0, 1, 0.5, 0 and 1.2 for teams 1 to 7. That puts 7 and 4 first; 2
    // stays before 5, and 1, 3, 6 keep their order, so the sort must be stable.
    CollectionTeam::SortByShare(teams);
    std::vector<int32_t> order;
    for (const CollectionTeam& t : teams) order.push_back(t.tmId);
    EXPECT_EQ(order, (std::vector<int32_t>{7, 4, 2, 5, 1, 3, 6}));
}

}  // namespace

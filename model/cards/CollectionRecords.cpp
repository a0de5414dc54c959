#include "model/cards/CollectionRecords.h"

#include <algorithm>

namespace {

// A total of 0 (or less) holds nothing to own: the share is 0, never a
// division by zero whose NaN would break the sorts over shares.
float ShareOf(int32_t owned, int32_t total) {
    if (total <= 0) return 0.0f;
    return static_cast<float>(owned) / static_cast<float>(total);
}

}  // namespace

float Collection::Percent() const { return ShareOf(coll_cnt, coll_tot_cnt); }

float CollectionGroup::Share() const { return ShareOf(user_group_count, user_group_total_count); }

float CollectionTeam::Share() const { return ShareOf(u_tm_c, cnt); }

void CollectionTeam::SortByShare(std::vector<CollectionTeam>& teams) {
    std::stable_sort(teams.begin(), teams.end(),
                     [](const CollectionTeam& a, const CollectionTeam& b) { return a.Share() > b.Share(); });
}

/*
 * Flattens boxes and packs on sale into one item type for the VIP tab, whose type field tells them
 * apart. A box's pack count is parsed from its text on the way. Fields with no source keep their
 * defaults, so duration and isHighlight do not carry over from the record.
 */
#include "model/store/StoreRecords.h"

#include <cctype>
#include <charconv>

CoverType PackDetail::GetCoverType(const std::string& coverType) {
    std::string folded;
    // The unsigned type keeps std::tolower defined for bytes above 127.
    for (unsigned char c : coverType)
        if (c != ' ') folded += static_cast<char>(std::tolower(c));
    return folded == "sleeves" ? CoverType::baseCover : CoverType::insertCover;
}

int32_t PacksPerBox(const std::string& tot_packs) {
    int32_t packs = 0;
    const char* begin = tot_packs.data();
    const char* end = begin + tot_packs.size();
    auto [ptr, ec] = std::from_chars(begin, end, packs);
    // The whole text must be consumed: "12" gives 12, while "12 packs", " 12" and a number beyond
    // int32_t give 0.
    if (ec != std::errc() || ptr != end) return 0;
    return packs;
}

VIPData::VIPData(const BoxData& box)
    : type(StoreItemType::Boxes),
      nm(box.nm),
      price(box.price),
      price_typ(box.price_typ),
      _id(box._id),
      on_offer(box.on_offer),
      disc_pct(box.disc_pct),
      bonus_percentage(box.bonus_percentage),
      one_time_per_user(box.one_time_per_user),
      desc(box.desc),
      frame_image_url(box.a_s1_img),
      box_image_url(box.a_s2_img),
      cnt(PacksPerBox(box.tot_packs)),
      sold_cnt(box.sold_cnt),
      used_cnt(box.used_cnt),
      total_count(box.cnt),
      color(box.clr),
      app_bundle_identifier(box.app_bndle_id) {}

// Here cnt counts cards, and the pack's own cnt, the number created, goes to total_count.
VIPData::VIPData(const PackDetail& pack)
    : type(StoreItemType::Packs),
      nm(pack.nm),
      price(pack.price),
      price_typ(pack.price_typ),
      _id(pack._id),
      on_offer(pack.on_offer),
      disc_pct(pack.disc_pct),
      bonus_percentage(pack.bonus_percentage),
      one_time_per_user(pack.one_time_per_user ? 1 : 0),
      desc(pack.desc),
      l_desc(pack.l_desc),
      image_url(pack.a_bnr_img),
      frame_image_url(pack.a_shp_img),
      cnt(pack.no_of_cards),
      sold_cnt(pack.sold_cnt),
      used_cnt(pack.used_cnt),
      total_count(pack.cnt),
      app_bundle_identifier(pack.app_bndle_id) {}

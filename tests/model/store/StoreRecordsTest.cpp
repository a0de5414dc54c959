/*
 * Checks how boxes and packs are read from JSON and turned into VIP items, and how a cover type
 * and a pack count are taken from text. ReadJson fills a BoxData or PackDetail, and the matching
 * VIPData constructor then sets the item type and maps differently named source fields onto one
 * set of members.
 */
#include <gtest/gtest.h>

#include "model/store/StoreRecords.h"
#include "platform/json/JsonRecord.h"

TEST(StoreRecords, CoverTypeComesFromTheNameWithoutBlanksOrCase) {
    // Blanks go even from the middle, so " SLEE VES " becomes "sleeves". Only that exact word
    // gives baseCover; near misses and the empty name give insertCover.
    const struct {
        const char* name;
        CoverType type;
    } cases[] = {
        {"sleeves", CoverType::baseCover},   {"Sleeves", CoverType::baseCover}, {" SLEE VES ", CoverType::baseCover},
        {"hardcovers", CoverType::insertCover}, {"sleeve", CoverType::insertCover}, {"", CoverType::insertCover},
        {"sleeves+", CoverType::insertCover},
    };
    for (const auto& c : cases) EXPECT_EQ(PackDetail::GetCoverType(c.name), c.type) << "'" << c.name << "'";
}

TEST(StoreRecords, APackWithoutPriceKindsIsARealMoneyItemWithTheCoverKindUnset) {
    PackDetail pack;
    // The JSON holds neither price kind, so both members keep their defaults, and these differ: 0
    // for price_typ but -1 for price_type.
    ASSERT_TRUE(platform::ReadJson(R"({"_id":"p1","price":2.5})", pack));
    EXPECT_EQ(pack.price_typ, 0) << "not 1: sold for real money";
    EXPECT_EQ(pack.price_type, -1);
}

TEST(StoreRecords, VIPDataFromABoxAndFromAPack) {
    BoxData box;
    ASSERT_TRUE(platform::ReadJson(
        R"({"_id":"b1","nm":"Gold Box","tot_packs":"5","cnt":40,"sold_cnt":3,"used_cnt":2,"price_typ":2,"price":4.99,
            "a_s1_img":"frame.png","a_s2_img":"box.png","clr":"#FFD700","app_bndle_id":"com.qorv.box","duration":72,
            "one_time_per_user":1})",
        box));
    VIPData fromBox(box);
    EXPECT_EQ(fromBox.type, StoreItemType::Boxes);
    // The count comes from the text "5" in tot_packs, while the box's own cnt of 40 becomes
    // total_count.
    EXPECT_EQ(fromBox.cnt, 5);
    EXPECT_EQ(fromBox.total_count, 40);
    EXPECT_EQ(fromBox.frame_image_url, "frame.png");
    EXPECT_EQ(fromBox.box_image_url, "box.png");
    EXPECT_EQ(fromBox.color, "#FFD700");
    EXPECT_EQ(fromBox.app_bundle_identifier, "com.qorv.box");
    EXPECT_EQ(fromBox.one_time_per_user, 1);
    EXPECT_EQ(fromBox.duration, 0) << "a VIP item never carries VIP hours";

    PackDetail pack;
    ASSERT_TRUE(platform::ReadJson(
        R"({"_id":"p1","no_of_cards":7,"cnt":10,"a_bnr_img":"banner.png","a_shp_img":"shop.png","l_desc":"long",
            "one_time_per_user":true,"duration":24})",
        pack));
    VIPData fromPack(pack);
    EXPECT_EQ(fromPack.type, StoreItemType::Packs);
    // For a pack, no_of_cards fills cnt and the pack's cnt fills total_count, so the two must not
    // be swapped.
    EXPECT_EQ(fromPack.cnt, 7);
    EXPECT_EQ(fromPack.total_count, 10);
    EXPECT_EQ(fromPack.image_url, "banner.png");
    EXPECT_EQ(fromPack.frame_image_url, "shop.png");
    EXPECT_EQ(fromPack.l_desc, "long");
    // The pack's JSON has true where the box's has 1; both end up as the number 1.
    EXPECT_EQ(fromPack.one_time_per_user, 1);
    EXPECT_EQ(fromPack.duration, 0);
}

TEST(StoreRecords, PacksPerBoxOnlyFromWholeNumbers) {
    // The whole text must be a number that fits 32 bits. A leading blank, a fraction or a word
    // gives 0, and so does 99999999999, which is above 2147483647.
    const struct {
        const char* text;
        int32_t packs;
    } cases[] = {{"5", 5}, {"12", 12}, {"", 0}, {"5.5", 0}, {"five", 0}, {" 5", 0}, {"99999999999", 0}};
    for (const auto& c : cases) EXPECT_EQ(PacksPerBox(c.text), c.packs) << "'" << c.text << "'";
}


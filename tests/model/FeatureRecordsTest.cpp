// The wire records of the store, trade, contest, card-hunt and pack-battle
// families read as the backend writes them.

#include <gtest/gtest.h>

#include "model/contest/ContestRecords.h"
#include "model/hunt/HuntRecords.h"
#include "model/store/StoreRecords.h"
#include "model/trade/TradeRecords.h"

namespace {

TEST(StoreRecords, MissingPriceKindsKeepTheirDefaults) {
    // price_type and price_typ are separate fields with different defaults, and both are left out
    // here. The duration is one above the largest signed 32-bit value, so a field of that type
    // couldn't hold it.
    auto pack = platform::FromJson<PackDetail>(R"({"_id":"p1","price":12.5,"duration":2147483648})");
    ASSERT_TRUE(pack.has_value());
    EXPECT_EQ(pack->price_type, -1) << "the covers store's price kind defaults to -1";
    EXPECT_EQ(pack->price_typ, 0) << "no price_typ: a real-money item";
    EXPECT_DOUBLE_EQ(pack->price, 12.5);
    EXPECT_EQ(pack->duration, 2147483648);
}

TEST(StoreRecords, AReadPackWritesBackWhatItRead) {
    const std::string text = R"({"_id":"p1","coll_ids":["a"],"team_id":[3,4],"b_cvrs":2,"theme":"2"})";
    auto pack = platform::FromJson<PackDetail>(text);
    ASSERT_TRUE(pack.has_value());
    // The second read is compared field by field rather than as text, so key order and written-out
    // defaults don't matter. price_type was never in the input; its -1 has to survive the trip
    // too.
    auto again = platform::FromJson<PackDetail>(platform::ToJson(*pack));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->coll_ids, std::vector<std::string>{"a"});
    EXPECT_EQ(again->team_id, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(again->b_cvrs, 2);
    EXPECT_EQ(again->price_type, -1);
}

TEST(TradeRecords, ATradeAndItsBidsReadByTheirKeys) {
    // The pieces are adjacent raw strings that join into one object. It nests records three deep,
    // a score inside a user inside the trade, and ends with a key no field takes, which mustn't
    // fail the read.
    auto trade = platform::FromJson<TradeResponse>(
        R"({"_id":"t1","type":"direct","expires_at":1700000100,"user_info":{"user_id":"u1","cards_count":9,)"
        R"("score":{"level":4}},"bids":[{"_id":"b1","user_info":{"user_id":"u2"},"preferedCards":[{"c_id":"c1"}]}],)"
        R"("friend_details":{"user_id":"u3"},"unknown":true})");
    ASSERT_TRUE(trade.has_value());
    EXPECT_EQ(trade->user_info.cards_count, 9);
    EXPECT_EQ(trade->user_info.score.level, 4);
    // Stops the test before bids[0] is read from an empty list.
    ASSERT_EQ(trade->bids.size(), 1u);
    EXPECT_EQ(trade->bids[0].user_info.user_id, "u2");
    EXPECT_EQ(trade->bids[0].preferedCards.size(), 1u);
    EXPECT_EQ(trade->friend_details.user_id, "u3");
    EXPECT_EQ(trade->timestamp, 0) << "set by the screens, not the backend";
}

// An absent key and an explicit null both leave the optional empty, while an empty string fills
// it. The last check proves that, since an optional without a value never equals a string.
TEST(ContestRecords, PaymentDataAbsentNullAndEmptyDiffer) {
    EXPECT_FALSE(platform::FromJson<ContestPaymentResponse>(R"({"status":200})")->data.has_value());
    EXPECT_FALSE(platform::FromJson<ContestPaymentResponse>(R"({"status":200,"data":null})")->data.has_value());
    EXPECT_EQ(platform::FromJson<ContestPaymentResponse>(R"({"status":200,"data":""})")->data, std::string());
}

TEST(HuntRecords, CoversWithoutDataReadAsNoDetails) {
    // Only status and timestamp arrive. The read still succeeds, and the missing data shows as an
    // optional without a value, not as a record full of defaults.
    auto covers = platform::FromJson<UserRemainingCovers>(R"({"status":200,"timestamp":1700000000})");
    ASSERT_TRUE(covers.has_value());
    EXPECT_FALSE(covers->data.has_value());
    auto settings = platform::FromJson<CardhunterSettings>(R"({"status":200,"timestamp":1700000000123,)"
                                                           R"("data":{"key":"K","instant_radius_in_meters":150}})");
    ASSERT_TRUE(settings.has_value());
    // This timestamp has thirteen digits where the covers' one has ten. It is kept as sent,
    // without scaling, and needs more than 32 bits.
    EXPECT_EQ(settings->timestamp, 1700000000123);
    EXPECT_EQ(settings->data.instant_radius_in_meters, 150);
}

}  // namespace

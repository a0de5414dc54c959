#include "BackendFixture.h"

namespace backendtest {
namespace {

using platform::Json;

class CoverRoutesTest : public BackendFixture {
protected:
    Json Record() { return Get("/users/v2/user", kDemoToken).json["data"]; }
    Json Covers() { return Get("/hunt/covers", kDemoToken).json["data"]; }
    Sent Buy(const Json& item, const Json& quantity) {
        return PostJson("/hunt/covers/purchase", {{"attributes", {{"item_id", item}, {"quantity", quantity}}}},
                        kDemoToken);
    }
};

// A cover purchase takes the whole price once per request and adds the covers of
// each pack; a refusal changes neither the coins nor the covers.
TEST_F(CoverRoutesTest, BuyingCoversTakesTheCoinsOnceAndAddsTheCovers) {
    const int64_t coins = Record()["score"]["coins"].get<int64_t>();
    const Json before = Covers();
    Sent sent = Buy("cv_sleeves", 3);
    ASSERT_EQ(sent.Status(), 200) << sent.body;
    EXPECT_EQ(Record()["score"]["coins"].get<int64_t>(), coins - 3 * 50);
    EXPECT_EQ(Covers()["b_cvrs"].get<int64_t>(), before["b_cvrs"].get<int64_t>() + 6);
    EXPECT_EQ(Covers()["i_cvrs"].get<int64_t>(), before["i_cvrs"].get<int64_t>());

    const struct {
        Json item, quantity;
        int status;
    } refusals[] = {
        {"cv_none", 1, 404}, {"cv_hard", 0, 400}, {"cv_hard", 21, 400}, {"cv_hard", "two", 400}, {"cv_hard", 200, 400},
    };
    for (const auto& r : refusals) {
        EXPECT_EQ(Buy(r.item, r.quantity).Status(), r.status) << r.item << " " << r.quantity;
        EXPECT_EQ(Record()["score"]["coins"].get<int64_t>(), coins - 150);
        EXPECT_EQ(Covers()["i_cvrs"].get<int64_t>(), before["i_cvrs"].get<int64_t>());
    }
    EXPECT_EQ(PostJson("/hunt/covers/purchase", {{"attributes", {{"item_id", "cv_hard"}, {"quantity", 1}}}}, "").Status(),
              401);
}

// The tour's store holds one coin pack that is not for VIP members and one coin bundle.
TEST_F(CoverRoutesTest, TheTourStoreHoldsOnePackAndOneBundle) {
    Sent sent = Get("/catalog/v2/store?type=5", kDemoToken);
    ASSERT_EQ(sent.Status(), 200) << sent.body;
    const Json& data = sent.json["data"];
    ASSERT_EQ(data["packs"].size(), 1u);
    EXPECT_EQ(data["packs"][0]["price_typ"], 1);
    EXPECT_FALSE(data["packs"][0].value("vip", false));
    EXPECT_EQ(data["coin_bundles"].size(), 1u);
    EXPECT_EQ(Get("/catalog/v2/store?type=1", kDemoToken).Status(), 400);
}

}  // namespace
}  // namespace backendtest

/*
 * Runs RoutePath over a table of routes and compares each whole path with the one expected when
 * the segments go in from left to right.
 */
#include <gtest/gtest.h>

#include "model/RouteTable.h"

namespace {

struct PathCase {
    Route route;
    // The viewed segments live as long as the cases array, because each row is brace-initialised
    // in place; do not keep a copied list beyond it.
    std::initializer_list<std::string_view> segments;
    std::string path;
};

TEST(RouteTable, PathsTakeTheirSegmentsInOrder) {
    const PathCase cases[] = {
        {Route::BuyWithCoin, {}, "/v3/buy/with/coin"},
        {Route::CardsOfTeam, {"c1", "g2", "7"}, "/collection/c1/g2/7/cards"},
        {Route::AcceptBid, {"t1", "b2"}, "v2/new_trade/t1/bid/b2/accept"},
        {Route::Notifications, {"u1", "3", "49"}, "u1/page/3/limit/49"},
        // A segment the caller did not give stays empty; extra ones are ignored.
        {Route::Follow, {}, "/v3/user//follow"},
        {Route::Block, {"u1", "u2"}, "/v2/user/u1/block"},
    };
    for (const PathCase& c : cases) EXPECT_EQ(RoutePath(c.route, c.segments), c.path) << RouteRule(c.route).path;
}

}  // namespace

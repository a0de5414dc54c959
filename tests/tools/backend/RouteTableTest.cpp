// The shared route table against the local backend: every path the client
// appends to a configured address is served there with the table's method,
// and no two rows name one request.

#include <set>
#include <string>
#include <tuple>

#include "BackendFixture.h"
#include "model/RouteTable.h"

namespace backendtest {
namespace {

// Paths of services the local backend does not stand in for yet. Each must
// really be unserved, so the list shrinks when the backend learns one.
const std::set<Route> kNotServed = {
    Route::Token, Route::TeamDetails, Route::ContestList, Route::HomeList,
};

class RouteTableTest : public BackendFixture {
protected:
    // Whether the backend has a route for the row's request (any answer but
    // its "no such endpoint"), asked without headers so nothing runs.
    bool Served(const RouteRow& row) {
        std::string path = server_->config().PathOf(std::string(row.service));
        if (!row.path.starts_with('/')) path += '/';
        path += RoutePath(row.route, {"1", "2", "3"});
        Request request;
        request.method = row.method;
        request.path = path;
        request.set = Set::None;
        Sent sent = Send(request);
        return !(sent.httpStatus == 404 && sent.body.find("No such endpoint.") != std::string::npos);
    }
};

TEST_F(RouteTableTest, EveryRouteIsServedWithItsMethod) {
    for (const RouteRow& row : RouteRows())
        EXPECT_EQ(Served(row), !kNotServed.contains(row.route)) << row.method << ' ' << row.service << ' ' << row.path;
}

TEST_F(RouteTableTest, NoTwoRowsNameOneRequest) {
    std::set<std::tuple<std::string_view, std::string_view, std::string_view>> seen;
    for (const RouteRow& row : RouteRows()) {
        EXPECT_TRUE(seen.emplace(row.method, row.service, row.path).second)
            << row.method << ' ' << row.service << ' ' << row.path;
    }
}

}  // namespace
}  // namespace backendtest

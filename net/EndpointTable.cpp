#include "net/EndpointTable.h"

#include <array>

namespace API {
namespace {

using enum RequestMethod;

constexpr std::array<EndpointRow, static_cast<size_t>(Endpoint::Count)> kEndpointTable{{
    // Endpoint::GetServerTimeStamp: failures report (false, 0), never an alert.
    {.name = "GetServerTimeStamp", .method = Get, .headers = EHeaderType::Generic,
     .clock = ClockRule::AnchorOnSuccess, .alert = AlertRule::None},
}};

constexpr bool EveryEndpointHasItsRow() {
    for (const EndpointRow& row : kEndpointTable)
        if (row.name.empty()) return false;
    return true;
}
static_assert(EveryEndpointHasItsRow(), "an Endpoint without its row in the table");

}  // namespace

const EndpointRow& EndpointRule(Endpoint endpoint) { return kEndpointTable[static_cast<size_t>(endpoint)]; }

}  // namespace API

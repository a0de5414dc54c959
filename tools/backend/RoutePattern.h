#pragma once

#include <string>

#include "model/RouteTable.h"

namespace backend {

// The regular expression over a request path that matches the route's path
// from the shared table, each segment the client fills captured in order.
std::string RoutePattern(Route route);

}  // namespace backend

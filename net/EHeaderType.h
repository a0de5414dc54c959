#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The header sets a backend request can carry.
enum class EHeaderType : int32_t { None = 0, Token = 1, Login = 2, Generic = 3, Basic = 4 };

namespace API {

// Header name to value, in the order they are sent.
using HeaderMap = std::vector<std::pair<std::string, std::string>>;

}  // namespace API

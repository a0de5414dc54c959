#pragma once

#include <cstdint>
#include <string_view>

// The kinds of contest hub list. They choose the hub request; the sub-type's
// name is sent as the list's entry mode.
enum class EContestType : int32_t { ALL = 0, MYCONTEST = 1 };
enum class EContestSubType : int32_t { VIP = 0, REGULAR = 1 };

constexpr std::string_view ContestSubTypeName(EContestSubType type) {
    return type == EContestSubType::VIP ? "VIP" : "REGULAR";
}

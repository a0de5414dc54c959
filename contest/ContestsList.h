#pragma once

#include <cstdint>
#include <string_view>

// The contest hub list. Its kinds choose the hub request; the sub-type's name
// is sent as the list's entry mode.
class ContestsList {
public:
    enum class EContestType : int32_t { ALL = 0, MYCONTEST = 1 };
    enum class EContestSubType : int32_t { VIP = 0, REGULAR = 1 };

    static constexpr std::string_view NameOf(EContestSubType type) {
        return type == EContestSubType::VIP ? "VIP" : "REGULAR";
    }
};

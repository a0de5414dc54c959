#pragma once

#include <string_view>

#include "model/contest/ContestKinds.h"

// The contest hub list; its list kinds are the model's.
class ContestsList {
public:
    using EContestType = ::EContestType;
    using EContestSubType = ::EContestSubType;

    static constexpr std::string_view NameOf(EContestSubType type) { return ContestSubTypeName(type); }
};

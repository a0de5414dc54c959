/*
 * Converts remote-call targets and arguments to and from JSON. Writing accepts whatever the
 * argument variant holds, while reading checks each element's kind and range, so a list from
 * outside either converts whole or is refused.
 */
#include "platform/services/RoomWire.h"

#include <limits>

namespace platform {

const char* RpcTargetName(RpcTarget target) {
    switch (target) {
        case RpcTarget::All: return "all";
        case RpcTarget::Others: return "others";
        case RpcTarget::OthersBuffered: return "othersBuffered";
    }
    return "others";
}

bool ParseRpcTarget(const std::string& text, RpcTarget& out) {
    // Compares against the names RpcTargetName gives, so both directions share one spelling. The
    // match is case-sensitive, and out keeps its value when nothing matches.
    for (RpcTarget t : {RpcTarget::All, RpcTarget::Others, RpcTarget::OthersBuffered})
        if (text == RpcTargetName(t)) {
            out = t;
            return true;
        }
    return false;
}

RoomProperties RoomPropertiesFromJson(const Json& o) {
    RoomProperties out;
    if (!o.is_object()) return out;
    for (const auto& [k, v] : o.items())
        if (v.is_string()) out[k] = v.get<std::string>();
    return out;
}

Json RoomArgsToJson(const std::vector<RoomArg>& args) {
    Json out = Json::array();
    for (const RoomArg& a : args) std::visit([&out](const auto& v) { out.push_back(v); }, a);
    return out;
}

bool RoomArgsFromJson(const Json& list, std::vector<RoomArg>& out) {
    if (!list.is_array()) return false;
    // Collected aside and moved into out at the end, so a bad third element doesn't leave out
    // holding the first two.
    std::vector<RoomArg> args;
    for (const Json& v : list) {
        if (v.is_string()) {
            args.emplace_back(v.get<std::string>());
        } else if (v.is_boolean()) {
            args.emplace_back(v.get<bool>());
        } else if (v.is_number_integer()) {
            const int64_t n = v.get<int64_t>();
            // Checked before the narrowing cast: 2147483648 is refused rather than wrapping to a
            // negative number.
            if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return false;
            args.emplace_back(static_cast<int32_t>(n));
        } else {
            return false;
        }
    }
    out = std::move(args);
    return true;
}

}  // namespace platform

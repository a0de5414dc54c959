#pragma once

#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/services/RoomService.h"

namespace platform {

// Remote-call targets and arguments as JSON, the form the peer-script file and
// the MQTT service carry them in: a string, a bool or a 32-bit integer each.
const char* RpcTargetName(RpcTarget target);
bool ParseRpcTarget(const std::string& text, RpcTarget& out);
// The text members of a JSON object; anything else is left out.
RoomProperties RoomPropertiesFromJson(const Json& object);
Json RoomArgsToJson(const std::vector<RoomArg>& args);
// False (out unchanged) when the list holds anything but those three kinds.
bool RoomArgsFromJson(const Json& list, std::vector<RoomArg>& out);

}  // namespace platform

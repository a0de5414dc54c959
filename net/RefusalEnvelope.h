#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/BaseResponse.h"
#include "platform/json/JsonRecord.h"

namespace API {

// The status and message of a reply that refuses (a status other than 200),
// read on their own: a refusal's data need not have the shape of the record
// the endpoint reads on success (a 426 carries its list of update links).
inline std::optional<GeneralResponse> ReadRefusalEnvelope(const std::string& text) {
    GeneralResponse envelope;
    if (!platform::ReadJson(text, envelope) || envelope.status == 200) return std::nullopt;
    return envelope;
}

}  // namespace API

// Any body the local backend may be sent: a form gives fields or nothing, and
// every field it gives is found in the body; the body and each field read as
// a JSON object or refuse, however deep they nest. The first line is the
// Content-Type header, the rest the body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/backend/FormBody.h"
#include "tools/backend/JsonFields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t line = input.find('\n');
    const std::string_view contentType = input.substr(0, line);
    const std::string_view body = line == std::string_view::npos ? std::string_view() : input.substr(line + 1);
    const std::string boundary = backend::FormBody::Boundary(contentType);
    if (auto fields = backend::FormBody::Parse(body, boundary)) {
        for (const auto& [name, value] : *fields) {
            if (body.find(name) == std::string_view::npos) __builtin_trap();
            if (body.find(value) == std::string_view::npos) __builtin_trap();
            platform::Json field;
            if (backend::JsonFields::ParseObject(value, field) && platform::DumpJson(field).empty()) __builtin_trap();
        }
    }
    (void)backend::FormBody::Parse(body, "");
    platform::Json object;
    if (backend::JsonFields::ParseObject(std::string(body), object) && platform::DumpJson(object).empty()) __builtin_trap();
    return 0;
}

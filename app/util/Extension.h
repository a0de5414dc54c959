#pragma once

#include <optional>

#include "platform/json/Json.h"
#include "platform/json/JsonRecord.h"

class Extension {
public:
    // A new record whose fields are taken from the dictionary's entries of the same
    // names; other entries are skipped, nested dictionaries and lists of them become
    // the fields' record types. None when the dictionary is not an object or a value
    // does not fit its field.
    template <class T>
    static std::optional<T> GetObject(const platform::Json& dictionary) {
        if (!dictionary.is_object()) return std::nullopt;
        return platform::FromJson<T>(platform::DumpJson(dictionary));
    }
};

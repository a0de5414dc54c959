/*
 * Holds one error as three strings, each listed in JSON_RECORD for its JSON form.
 */
#pragma once

#include <string>
#include <utility>

#include "platform/json/JsonRecord.h"

// The pack-battle error report.
struct NetworkErrorLog {
    std::string user_id;
    std::string module_name;
    std::string error;

    // Must be spelled out, because the constructor below suppresses the implicit default one.
    NetworkErrorLog() = default;
    NetworkErrorLog(std::string userId, std::string moduleName, std::string errorText)
        : user_id(std::move(userId)), module_name(std::move(moduleName)), error(std::move(errorText)) {}
};
JSON_RECORD(NetworkErrorLog, user_id, module_name, error)

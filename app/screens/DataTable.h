#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>

// A string-keyed table of values handed to screens and scenes ("loadTab", "Data", ...).
using DataTable = std::map<std::string, std::any>;
using OptionalTable = std::optional<DataTable>;

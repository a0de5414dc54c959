/*
 * Builds paths to the platform fixtures and reads them whole; a file that cannot be read gives an
 * empty string.
 */
#pragma once

#include <string>

#include "platform/Files.h"

namespace fixtures {

inline std::string Path(const std::string& name) { return std::string(QORV_TEST_FIXTURES_DIR) + "/platform/" + name; }

inline std::string Bytes(const std::string& name) { return platform::Files::ReadAll(Path(name)).value_or(""); }

}  // namespace fixtures

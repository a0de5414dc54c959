#pragma once

#include <memory>
#include <optional>
#include <string>

#include "model/AppConfig.h"
#include "platform/Files.h"
#include "tools/backend/ServiceConfig.h"

namespace interop {

// The shipped configuration with only the origin of each address changed to the
// local backend's port, the way scripts/run hands it to the app; none when the
// shipped file cannot be read.
inline std::unique_ptr<AppConfig> PointedConfig(int port) {
    std::optional<std::string> shipped = platform::Files::ReadAll(QORV_BACKEND_DEFAULT_CONFIG);
    if (!shipped) return nullptr;
    std::optional<std::string> rewritten = backend::ServiceConfig::RewriteForPort(*shipped, port);
    return rewritten ? AppConfig::FromJson(*rewritten) : nullptr;
}

}  // namespace interop

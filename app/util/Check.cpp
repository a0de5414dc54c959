/*
 * Writes the error line for both QORV_CHECK macros and returns; leaving the caller is the macro's
 * part.
 */
#include "app/util/Check.h"

#include "engine/Log.h"

namespace check {
void Failed(const char* file, int line, const char* expression, const std::string& reason) {
    engine::Debug::LogError(std::string(file) + ":" + std::to_string(line) + ": check failed: " + reason + " (" +
                            expression + ")");
}
}  // namespace check

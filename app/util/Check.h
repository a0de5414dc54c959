#pragma once

#include <string>

// For a developer's mistake that the running app must survive (a prefab part never
// bound, no backend client after a confirmed buy): QORV_CHECK(x, "why") logs file,
// line and the reason through the engine's debug log and returns from the caller
// when x is false; QORV_CHECK_OR(x, "why", value) returns value. A screen that is
// simply gone (a late reply, a destroyed cell) is not a mistake: that case keeps its
// silent `if (!self) return;`.
namespace check {
// Logs "file:line: check failed: reason (expression)".
void Failed(const char* file, int line, const char* expression, const std::string& reason);
}  // namespace check

#define QORV_CHECK(cond, reason)                                  \
    do {                                                          \
        if (!(cond)) {                                            \
            ::check::Failed(__FILE__, __LINE__, #cond, (reason)); \
            return;                                               \
        }                                                         \
    } while (false)

#define QORV_CHECK_OR(cond, reason, value)                        \
    do {                                                          \
        if (!(cond)) {                                            \
            ::check::Failed(__FILE__, __LINE__, #cond, (reason)); \
            return value;                                         \
        }                                                         \
    } while (false)

#pragma once

#include <string>

namespace platform {

class Uuid {
public:
    // A random (version 4) UUID: 36 characters, lower-case hex in groups of
    // 8-4-4-4-12 joined by "-".
    static std::string NewV4();
};

}  // namespace platform

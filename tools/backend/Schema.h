#pragma once

#include <cstdint>

#include "tools/backend/Database.h"

namespace backend {

// The tables of the backend's database and the steps that bring an older file
// to the current layout. PRAGMA user_version holds the layout's version.
class Schema {
public:
    static constexpr int64_t kVersion = 11;

    // Applies each missing step in a transaction of its own, so a file is at
    // one version or the next, never between. Throws DatabaseError, with
    // "state was written by a newer backend (version N)" for a file from a
    // later build, which this one must not touch.
    static void Migrate(Database& db);
};

}  // namespace backend

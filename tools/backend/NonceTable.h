#pragma once

#include <cstdint>
#include <string>

#include "tools/backend/Database.h"
#include "tools/backend/RequestGuard.h"

namespace backend {

// Used nonces in the state's database, so a request replayed after a restart
// is still refused. When the disk takes no more (full, read-only), a nonce is
// still looked up in the table and kept in memory: requests are answered and
// a replay is still refused while this backend runs.
class NonceTable : public NonceStore {
public:
    explicit NonceTable(Database& db) : db_(db) {}
    Seen Remember(const std::string& nonce, int64_t seconds, int64_t now) override;

private:
    Database& db_;
    int64_t lastPurge_ = 0;
    MemoryNonceStore unwritten_;
};

}  // namespace backend

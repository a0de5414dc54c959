#pragma once

#include <cstdint>
#include <string>

#include "tools/backend/Database.h"
#include "tools/backend/RequestGuard.h"

namespace backend {

// Used nonces in the state's database, so a request replayed after a restart
// is still refused.
class NonceTable : public NonceStore {
public:
    explicit NonceTable(Database& db) : db_(db) {}
    bool Remember(const std::string& nonce, int64_t seconds, int64_t now) override;

private:
    Database& db_;
    int64_t lastPurge_ = 0;
};

}  // namespace backend

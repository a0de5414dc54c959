#include "tools/backend/NonceTable.h"

#include <cstdio>

namespace backend {

bool NonceTable::Remember(const std::string& nonce, int64_t seconds, int64_t now) {
    try {
        // Once a minute is enough: a stale nonce is refused by its time anyway.
        if (now - lastPurge_ >= 60) {
            Statement purge(db_, "DELETE FROM nonces WHERE seen_at < ?1");
            purge.Bind(1, now - kWindow).Run();
            lastPurge_ = now;
        }
        Statement insert(db_, "INSERT INTO nonces (nonce, seen_at) VALUES (?1, ?2) ON CONFLICT (nonce) DO NOTHING");
        insert.Bind(1, nonce).Bind(2, seconds).Run();
        return db_.Changes() > 0;
    } catch (const DatabaseError& e) {
        // Refusing is the safe side: the request can be sent again with a new nonce.
        std::fprintf(stderr, "qorv_backend: cannot record a nonce: %s\n", e.what());
        return false;
    }
}

}  // namespace backend

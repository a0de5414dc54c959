#include "tools/backend/NonceTable.h"

#include <cstdio>

namespace backend {

NonceStore::Seen NonceTable::Remember(const std::string& nonce, int64_t seconds, int64_t now) {
    try {
        // Once a minute is enough: a stale nonce is refused by its time anyway.
        if (now - lastPurge_ >= 60) {
            Statement purge(db_, "DELETE FROM nonces WHERE seen_at < ?1");
            purge.Bind(1, now - kWindow).Run();
            lastPurge_ = now;
        }
        Statement insert(db_, "INSERT INTO nonces (nonce, seen_at) VALUES (?1, ?2) ON CONFLICT (nonce) DO NOTHING");
        insert.Bind(1, nonce).Bind(2, seconds).Run();
        // A nonce taken while the disk was full lives only in memory.
        return db_.Changes() == 0 || unwritten_.Contains(nonce) ? Seen::Before : Seen::New;
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "qorv_backend: cannot record a nonce: %s\n", e.what());
    }
    try {
        Statement seen(db_, "SELECT 1 FROM nonces WHERE nonce = ?1");
        seen.Bind(1, nonce);
        if (seen.Step()) return Seen::Before;
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "qorv_backend: cannot look up a nonce: %s\n", e.what());
        return Seen::Unavailable;
    }
    return unwritten_.Remember(nonce, seconds, now);
}

}  // namespace backend

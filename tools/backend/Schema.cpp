#include "tools/backend/Schema.h"

#include <array>
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "tools/backend/SessionDigest.h"

namespace backend {
namespace {

// Foreign keys are checked at commit: a request's rows are written in any
// order, and only the whole of them has to agree.
#define QORV_DEFERRED " DEFERRABLE INITIALLY DEFERRED"

// From an empty file (version 0) to the first layout.
constexpr std::string_view kVersion1 = R"sql(
CREATE TABLE meta (
    key   TEXT PRIMARY KEY,
    value TEXT NOT NULL
);

-- Served whole and never queried inside: one JSON document per name.
CREATE TABLE catalogue (
    name TEXT PRIMARY KEY,
    body TEXT NOT NULL
);

-- The columns are what lookups and balances use; record keeps the rest of the
-- user record in wire order, its score overridden by the columns when read.
CREATE TABLE accounts (
    id              TEXT PRIMARY KEY,
    email           TEXT,
    password_salt   TEXT,
    password_digest TEXT,
    guest_id        TEXT,
    social_provider TEXT,
    social_id       TEXT,
    nickname        TEXT NOT NULL DEFAULT '',
    source          TEXT NOT NULL,
    device_token    TEXT,
    referred_by     TEXT,
    vip_expires_at  INTEGER NOT NULL DEFAULT 0,
    level           INTEGER NOT NULL DEFAULT 1,
    xp_points       INTEGER NOT NULL DEFAULT 0 CHECK (xp_points >= 0),
    coins           INTEGER NOT NULL DEFAULT 0 CHECK (coins >= 0),
    packs           INTEGER NOT NULL DEFAULT 0 CHECK (packs >= 0),
    box             INTEGER NOT NULL DEFAULT 0 CHECK (box >= 0),
    cards           INTEGER NOT NULL DEFAULT 0 CHECK (cards >= 0),
    record          TEXT NOT NULL
);
CREATE UNIQUE INDEX accounts_email ON accounts (email) WHERE email IS NOT NULL;
CREATE UNIQUE INDEX accounts_guest ON accounts (guest_id) WHERE guest_id IS NOT NULL;
CREATE UNIQUE INDEX accounts_social ON accounts (social_provider, social_id) WHERE social_id IS NOT NULL;
CREATE UNIQUE INDEX accounts_nickname ON accounts (nickname COLLATE NOCASE) WHERE nickname <> '';

-- seq is the order sessions were handed out in: a user's oldest go first.
CREATE TABLE sessions (
    seq           INTEGER PRIMARY KEY,
    token         TEXT NOT NULL UNIQUE,
    refresh_token TEXT UNIQUE,
    user_id       TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    created_at    INTEGER NOT NULL
);
CREATE INDEX sessions_user ON sessions (user_id, seq);

CREATE TABLE daily_bonus (
    user_id    TEXT PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    bonus_id   TEXT NOT NULL,
    reward     INTEGER NOT NULL,
    type       TEXT NOT NULL,
    starts_at  INTEGER NOT NULL,
    expires_at INTEGER NOT NULL,
    time_zone  TEXT NOT NULL
);

CREATE TABLE achievement_counts (
    user_id      TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    activity_key TEXT NOT NULL,
    count        INTEGER NOT NULL,
    PRIMARY KEY (user_id, activity_key)
);

-- One row per claimed rule: a rule cannot be claimed twice.
CREATE TABLE achievement_claims (
    seq          INTEGER PRIMARY KEY,
    user_id      TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    activity_key TEXT NOT NULL,
    rule_count   INTEGER NOT NULL,
    UNIQUE (user_id, activity_key, rule_count)
);

CREATE TABLE notifications (
    user_id         TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    position        INTEGER NOT NULL,
    notification_id TEXT,
    sent_time       INTEGER NOT NULL DEFAULT 0,
    is_read         INTEGER NOT NULL DEFAULT 0,
    body            TEXT NOT NULL,
    PRIMARY KEY (user_id, position)
);

-- owner_id NULL is the tour's bot. Cards are lists of ids until copies are
-- stored; then trade_cards holds them.
CREATE TABLE trades (
    id                   TEXT PRIMARY KEY,
    owner_id             TEXT REFERENCES accounts (id))sql" QORV_DEFERRED R"sql(,
    type                 TEXT NOT NULL CHECK (type IN ('open', 'direct')),
    friend_id            TEXT REFERENCES accounts (id))sql" QORV_DEFERRED R"sql(,
    status               TEXT NOT NULL,
    created_at           INTEGER NOT NULL,
    updated_at           INTEGER NOT NULL,
    expires_at           INTEGER NOT NULL,
    is_featured          INTEGER NOT NULL DEFAULT 0,
    onboarding           INTEGER NOT NULL DEFAULT 0,
    trade_message        TEXT NOT NULL DEFAULT '',
    accepted_bid_user_id TEXT,
    offered_cards        TEXT NOT NULL DEFAULT '[]',
    preferred_cards      TEXT NOT NULL DEFAULT '[]'
);
CREATE INDEX trades_owner ON trades (owner_id, updated_at);
CREATE INDEX trades_open ON trades (status, expires_at);

CREATE TABLE bids (
    id             TEXT PRIMARY KEY,
    trade_id       TEXT NOT NULL REFERENCES trades (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    user_id        TEXT REFERENCES accounts (id))sql" QORV_DEFERRED R"sql(,
    position       INTEGER NOT NULL,
    status         TEXT NOT NULL,
    created_at     INTEGER NOT NULL,
    proposed_cards TEXT NOT NULL DEFAULT '[]'
);
CREATE INDEX bids_trade ON bids (trade_id, position);
CREATE INDEX bids_user ON bids (user_id);

-- Cards, copies, packs and purchases: the layout the collection and the store
-- fill in.
CREATE TABLE cards (
    id      TEXT PRIMARY KEY,
    name    TEXT NOT NULL,
    team_id INTEGER,
    rarity  TEXT NOT NULL DEFAULT '',
    body    TEXT NOT NULL DEFAULT '{}'
);

CREATE TABLE card_copies (
    id              TEXT PRIMARY KEY,
    card_id         TEXT NOT NULL REFERENCES cards (id))sql" QORV_DEFERRED R"sql(,
    owner_id        TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    locked_by_trade TEXT REFERENCES trades (id) ON DELETE SET NULL)sql" QORV_DEFERRED R"sql(,
    acquired_at     INTEGER NOT NULL
);
CREATE INDEX card_copies_owner ON card_copies (owner_id, card_id);
CREATE INDEX card_copies_lock ON card_copies (locked_by_trade) WHERE locked_by_trade IS NOT NULL;

CREATE TABLE bookmarks (
    user_id    TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    card_id    TEXT NOT NULL REFERENCES cards (id))sql" QORV_DEFERRED R"sql(,
    created_at INTEGER NOT NULL,
    PRIMARY KEY (user_id, card_id)
);

CREATE TABLE wish_list (
    user_id    TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    card_id    TEXT NOT NULL REFERENCES cards (id))sql" QORV_DEFERRED R"sql(,
    created_at INTEGER NOT NULL,
    PRIMARY KEY (user_id, card_id)
);

-- A receipt is credited once.
CREATE TABLE purchases (
    id            TEXT PRIMARY KEY,
    user_id       TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    product_id    TEXT NOT NULL,
    kind          TEXT NOT NULL,
    coins_spent   INTEGER NOT NULL DEFAULT 0 CHECK (coins_spent >= 0),
    coins_granted INTEGER NOT NULL DEFAULT 0 CHECK (coins_granted >= 0),
    receipt       TEXT UNIQUE,
    created_at    INTEGER NOT NULL
);
CREATE INDEX purchases_user ON purchases (user_id, created_at);

CREATE TABLE packs (
    id          TEXT PRIMARY KEY,
    owner_id    TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    kind        TEXT NOT NULL,
    purchase_id TEXT REFERENCES purchases (id))sql" QORV_DEFERRED R"sql(,
    created_at  INTEGER NOT NULL,
    opened_at   INTEGER
);
CREATE INDEX packs_owner ON packs (owner_id, opened_at);

CREATE TABLE pack_cards (
    pack_id  TEXT NOT NULL REFERENCES packs (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    position INTEGER NOT NULL,
    copy_id  TEXT NOT NULL REFERENCES card_copies (id))sql" QORV_DEFERRED R"sql(,
    PRIMARY KEY (pack_id, position)
);

CREATE TABLE trade_cards (
    trade_id TEXT NOT NULL REFERENCES trades (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    bid_id   TEXT REFERENCES bids (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    side     TEXT NOT NULL CHECK (side IN ('offered', 'preferred', 'proposed')),
    copy_id  TEXT REFERENCES card_copies (id))sql" QORV_DEFERRED R"sql(,
    card_id  TEXT REFERENCES cards (id))sql" QORV_DEFERRED R"sql(,
    CHECK ((side = 'proposed') = (bid_id IS NOT NULL))
);
CREATE INDEX trade_cards_trade ON trade_cards (trade_id, side);
CREATE INDEX trade_cards_copy ON trade_cards (copy_id) WHERE copy_id IS NOT NULL;

-- Request nonces already used; their time lets old ones be forgotten.
CREATE TABLE nonces (
    nonce   TEXT PRIMARY KEY,
    seen_at INTEGER NOT NULL
);
CREATE INDEX nonces_seen ON nonces (seen_at);
)sql";

// Copies carry their serial number, where they came from, what holds them and
// whether their owner bookmarked them. A lock names its kind and the trade,
// bid or contest; locked_by_trade stays for the trades' own bookkeeping.
constexpr std::string_view kVersion2 = R"sql(
ALTER TABLE card_copies ADD COLUMN serial_no INTEGER NOT NULL DEFAULT 0;
ALTER TABLE card_copies ADD COLUMN source TEXT NOT NULL DEFAULT '';
ALTER TABLE card_copies ADD COLUMN lock_kind TEXT CHECK (lock_kind IN ('trade', 'bid', 'contest'));
ALTER TABLE card_copies ADD COLUMN lock_id TEXT;
ALTER TABLE card_copies ADD COLUMN bookmarked_at INTEGER;
CREATE INDEX card_copies_bookmarked ON card_copies (owner_id, bookmarked_at) WHERE bookmarked_at IS NOT NULL;
CREATE INDEX cards_team ON cards (team_id);
)sql";

// A delivered purchase keeps the reply it was answered with, so that a second
// delivery of its receipt answers the same.
constexpr std::string_view kVersion3 = R"sql(
ALTER TABLE purchases ADD COLUMN reply TEXT NOT NULL DEFAULT '{}';
)sql";

// The social graph (who follows whom, who blocked whom; a pair is one row), the
// promo codes each user redeemed (once each), the messages of the contact form,
// and whether a bid on a trade was replaced.
constexpr std::string_view kVersion4 = R"sql(
CREATE TABLE follows (
    user_id     TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    followed_id TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    created_at  INTEGER NOT NULL,
    PRIMARY KEY (user_id, followed_id)
);
CREATE INDEX follows_followed ON follows (followed_id);
CREATE TABLE user_blocks (
    user_id         TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    blocked_user_id TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    created_at      INTEGER NOT NULL,
    PRIMARY KEY (user_id, blocked_user_id),
    CHECK (user_id <> blocked_user_id)
);
CREATE INDEX user_blocks_blocked ON user_blocks (blocked_user_id);

CREATE TABLE promo_redemptions (
    user_id     TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    promo_code  TEXT NOT NULL,
    redeemed_at INTEGER NOT NULL,
    PRIMARY KEY (user_id, promo_code)
);

CREATE TABLE contact_messages (
    id         TEXT PRIMARY KEY,
    user_id    TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    topic_id   TEXT NOT NULL,
    email      TEXT NOT NULL,
    phone      TEXT NOT NULL,
    body       TEXT NOT NULL,
    created_at INTEGER NOT NULL
);

ALTER TABLE trades ADD COLUMN is_modified INTEGER NOT NULL DEFAULT 0;
)sql";

// The charges the payment service made, each with the catalogue item it was
// sold as: a receipt is delivered only with the charge it names. Store
// accounts are not the app's, so nothing here names one.
constexpr std::string_view kVersion5 = R"sql(
CREATE TABLE payments (
    token      TEXT PRIMARY KEY,
    order_id   TEXT NOT NULL UNIQUE,
    product_id TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    item       TEXT NOT NULL DEFAULT '{}'
);
)sql";

// An account that goes leaves no trade naming it: the direct trades offered to
// it and the trades whose bid it won keep their place without the name.
constexpr std::string_view kVersion6 = R"sql(
CREATE TRIGGER accounts_leave_trades AFTER DELETE ON accounts BEGIN
    UPDATE trades SET friend_id = NULL WHERE friend_id = OLD.id;
    UPDATE trades SET accepted_bid_user_id = NULL WHERE accepted_bid_user_id = OLD.id;
END;
)sql";

// Session tokens are kept as digests (session_digest is SessionDigest::Kept).
constexpr std::string_view kVersion7 = R"sql(
UPDATE sessions SET token = session_digest(token), refresh_token = session_digest(refresh_token);
)sql";

// Battle packs, owned apart from the card packs and spent by entering a
// battle, and the battles themselves.
// A file whose version was set back past this step (as tests do) keeps its table.
constexpr std::string_view kVersion8 = R"sql(
CREATE TABLE IF NOT EXISTS battle_packs (
    id          TEXT PRIMARY KEY,
    owner_id    TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    kind        TEXT NOT NULL,
    purchase_id TEXT,
    created_at  INTEGER NOT NULL,
    used_at     INTEGER,
    battle_id   TEXT
);
CREATE INDEX IF NOT EXISTS battle_packs_owner ON battle_packs (owner_id, used_at);

-- One battle: user two NULL is the bot. body keeps the dealt hands and the
-- recorded rounds; ended_seen_by the users already told it ended.
CREATE TABLE IF NOT EXISTS battles (
    id            TEXT PRIMARY KEY,
    user_one_id   TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    user_two_id   TEXT REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    kind          TEXT NOT NULL,
    status        TEXT NOT NULL,
    created_at    INTEGER NOT NULL,
    ends_at       INTEGER NOT NULL,
    ended_at      INTEGER,
    ended_seen_by TEXT NOT NULL DEFAULT '',
    body          TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS battles_user_one ON battles (user_one_id, status);
CREATE INDEX IF NOT EXISTS battles_user_two ON battles (user_two_id, status) WHERE user_two_id IS NOT NULL;
)sql";

// Contest seats (a reservation or a joined entry, one per user and season; a
// store purchase pays for one seat at most), the wrong passcodes of the last
// minutes and the contest rewards credited. Written to run again on a file that
// has them, as a file set back to an older version does.
constexpr std::string_view kVersion9 = R"sql(
CREATE TABLE IF NOT EXISTS contest_seats (
    season_id      TEXT NOT NULL,
    user_id        TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    reserved_until INTEGER NOT NULL DEFAULT 0,
    joined_at      INTEGER NOT NULL DEFAULT 0,
    paid_with      TEXT NOT NULL DEFAULT '',
    coins_paid     INTEGER NOT NULL DEFAULT 0 CHECK (coins_paid >= 0),
    purchase_token TEXT,
    PRIMARY KEY (season_id, user_id)
);
CREATE UNIQUE INDEX IF NOT EXISTS contest_seats_token ON contest_seats (purchase_token) WHERE purchase_token IS NOT NULL;
CREATE TABLE IF NOT EXISTS contest_passcode_tries (
    user_id   TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    season_id TEXT NOT NULL,
    position  INTEGER NOT NULL,
    tried_at  INTEGER NOT NULL,
    PRIMARY KEY (user_id, season_id, position)
);
CREATE TABLE IF NOT EXISTS contest_reward_credits (
    user_id     TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    reward_key  TEXT NOT NULL,
    coins       INTEGER NOT NULL CHECK (coins >= 0),
    credited_at INTEGER NOT NULL,
    PRIMARY KEY (user_id, reward_key)
);
)sql";

// The card hunt: when each user last claimed free covers, and the cards each
// user took at each venue. The cover counts had two homes (the covers routes'
// "covers" and the user record's "combo"); they are folded into "combo".
constexpr std::string_view kVersion10 = R"sql(
CREATE TABLE IF NOT EXISTS hunt_cover_claims (
    user_id    TEXT PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    claimed_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS hunt_venue_cards (
    user_id  TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    venue_id TEXT NOT NULL,
    issued   INTEGER NOT NULL CHECK (issued >= 0),
    PRIMARY KEY (user_id, venue_id)
);
UPDATE accounts SET record = json_remove(json_set(record,
        '$.combo.b_cvrs', max(0, coalesce(json_extract(record, '$.combo.b_cvrs'), 0)) +
                          max(0, coalesce(json_extract(record, '$.covers.b_cvrs'), 0)),
        '$.combo.i_cvrs', max(0, coalesce(json_extract(record, '$.combo.i_cvrs'), 0)) +
                          max(0, coalesce(json_extract(record, '$.covers.i_cvrs'), 0))), '$.covers')
    WHERE json_type(record, '$.covers') = 'object';
)sql";

// The teams users save for a contest week: one per week and user, its slots as
// slot -> copy id, released once the week has ended and its copies are free.
constexpr std::string_view kVersion11 = R"sql(
CREATE TABLE IF NOT EXISTS contest_teams (
    team_id    TEXT PRIMARY KEY,
    user_id    TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE)sql" QORV_DEFERRED R"sql(,
    season_id  TEXT NOT NULL,
    contest_id TEXT NOT NULL,
    slots      TEXT NOT NULL,
    released   INTEGER NOT NULL DEFAULT 0 CHECK (released IN (0, 1)),
    UNIQUE (contest_id, user_id)
);
)sql";

#undef QORV_DEFERRED

// kSteps[i] takes a file from version i to i + 1.
constexpr std::array<std::string_view, Schema::kVersion> kSteps = {kVersion1, kVersion2, kVersion3, kVersion4,
                                                                    kVersion5, kVersion6, kVersion7, kVersion8,
                                                                    kVersion9, kVersion10, kVersion11};

void SessionDigestFunction(sqlite3_context* context, int, sqlite3_value** args) {
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    const std::string kept =
            SessionDigest::Kept(std::string_view(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(args[0]))));
    sqlite3_result_text(context, kept.data(), static_cast<int>(kept.size()), SQLITE_TRANSIENT);
}

}  // namespace

void Schema::Migrate(Database& db) {
    int64_t version = db.UserVersion();
    if (version > kVersion)
        throw DatabaseError("state was written by a newer backend (version " + std::to_string(version) + ")");
    if (version < 0) throw DatabaseError("the state file has an unknown version " + std::to_string(version));
    if (sqlite3_create_function(db.handle(), "session_digest", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                &SessionDigestFunction, nullptr, nullptr) != SQLITE_OK)
        throw DatabaseError("cannot register session_digest");
    const int64_t from = version;
    for (; version < kVersion; ++version) {
        Transaction step(db);
        db.Exec(kSteps[static_cast<size_t>(version)]);
        db.SetUserVersion(version + 1);
        step.Commit();
    }
    // Tokens an older backend kept in clear may linger in the file's free
    // space after they were digested: the file is rebuilt without it.
    if (from > 0 && from < 7) {
        db.Exec("VACUUM");
        db.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
}

}  // namespace backend

#include "tools/backend/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace backend {
namespace {

constexpr int kBusyTimeoutMs = 5000;

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

Database::Database(const std::string& path) : path_(path) {
    // Made owner-only before SQLite sees it: the file holds sessions and
    // password digests, and SQLite gives its -wal and -shm files the same mode.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw DatabaseError("cannot open " + path);
    ::fchmod(fd, 0600);
    ::close(fd);
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // A failed open can still hand back a handle; it carries the message, so that is copied
        // before the handle is closed.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("cannot open " + path + ": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    try {
        Exec("PRAGMA foreign_keys = ON");
        Exec("PRAGMA journal_mode = WAL");
        // With WAL, NORMAL loses no committed transaction when the process dies;
        // only a power cut may drop the last few, never corrupt the file.
        Exec("PRAGMA synchronous = NORMAL");
        // Removed rows are overwritten, so a session or digest that is gone
        // cannot be read back from the file's free space.
        Exec("PRAGMA secure_delete = ON");
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the connection
        // has to be closed here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Database::~Database() {
    // The v2 close waits for statements that are still open on the connection instead of failing.
    if (db_) sqlite3_close_v2(db_);
}

void Database::Exec(std::string_view sql) {
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string error = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw DatabaseError(error);
    }
}

int64_t Database::UserVersion() {
    Statement version(*this, "PRAGMA user_version");
    return version.Step() ? version.Int(0) : 0;
}

void Database::SetUserVersion(int64_t version) { Exec("PRAGMA user_version = " + std::to_string(version)); }

int64_t Database::Changes() const { return sqlite3_changes64(db_); }

void Database::SetCommitVeto(std::function<bool()> veto) {
    veto_ = std::move(veto);
    sqlite3_commit_hook(db_, veto_ ? &Database::OnCommit : nullptr, this);
}

// SQLite rolls back on a nonzero result, so a veto that returns false becomes 1. The veto must not
// run SQL on this connection, because commit hooks are not reentrant.
int Database::OnCommit(void* self) {
    auto* db = static_cast<Database*>(self);
    return db->veto_ && !db->veto_() ? 1 : 0;
}

Statement::Statement(Database& db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v3(db.handle(), sql.data(), static_cast<int>(sql.size()), 0, &stmt_, nullptr) != SQLITE_OK)
        Fail(db.handle(), "cannot prepare " + std::string(sql.substr(0, 60)));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_.handle(), "cannot bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may be gone by the time
    // of Step.
    if (sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        Fail(db_.handle(), "cannot bind");
    return *this;
}

Statement& Statement::BindOptional(int index, const std::string& value) {
    return value.empty() ? BindNull(index) : Bind(index, value);
}

Statement& Statement::BindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) Fail(db_.handle(), "cannot bind");
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    std::string sql = sqlite3_sql(stmt_) ? sqlite3_sql(stmt_) : "";
    // Resetting after a failed step reports the same error again, so Fail still finds its message
    // on the connection.
    sqlite3_reset(stmt_);
    Fail(db_.handle(), "cannot run " + sql.substr(0, 60));
}

void Statement::Run() {
    while (Step()) {
    }
    Reset();
}

// A plain reset keeps the old parameters; clearing them makes a skipped Bind read as NULL, not as
// the previous row's value.
void Statement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::Text(int column) const {
    // The text is fetched before its byte count because the fetch may convert the value. NULL
    // comes back as an empty string; IsNull tells the two apart.
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

// IMMEDIATE takes the write lock at once, so any wait for another writer happens here and not
// halfway through the writes.
Transaction::Transaction(Database& db) : db_(db) { db_.Exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (done_) return;
    try {
        db_.Exec("ROLLBACK");
    } catch (const DatabaseError&) {
        // A failed COMMIT has already rolled back; nothing is left to undo.
    }
}

void Transaction::Commit() {
    db_.Exec("COMMIT");
    // Reached only when COMMIT worked. After a veto Exec throws, done_ stays false, and the
    // destructor's ROLLBACK finds nothing open and is ignored.
    done_ = true;
}

}  // namespace backend

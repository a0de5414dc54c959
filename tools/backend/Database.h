#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

// What SQLite reported, with the statement or step that failed.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One SQLite connection. Every failure throws DatabaseError, so a caller
// writes a request's rows in straight-line code inside one Transaction.
class Database {
public:
    // Opens (creating it owner-only when missing) the file at path with foreign
    // keys on, write-ahead logging and a busy timeout.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Exec(std::string_view sql);
    int64_t UserVersion();
    void SetUserVersion(int64_t version);
    int64_t Changes() const;
    // Called before each commit; returning false turns the commit into a rollback.
    void SetCommitVeto(std::function<bool()> veto);

    sqlite3* handle() const { return db_; }
    const std::string& path() const { return path_; }

private:
    static int OnCommit(void* self);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::function<bool()> veto_;
};

// A prepared statement; parameters are numbered from 1, columns from 0.
class Statement {
public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
    Statement& Bind(int index, bool value) { return Bind(index, static_cast<int64_t>(value ? 1 : 0)); }
    Statement& Bind(int index, std::string_view value);
    Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    // NULL when value is empty.
    Statement& BindOptional(int index, const std::string& value);
    Statement& BindNull(int index);

    // True while there is a row to read; false once done.
    bool Step();
    // Steps to the end (for writes) and resets for the next bindings.
    void Run();
    void Reset();

    int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE on construction; rolled back on destruction unless committed,
// so an exception anywhere in a request's write leaves the file as it was.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace backend

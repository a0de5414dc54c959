#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "tools/backend/BackendState.h"
#include "tools/backend/Database.h"

namespace backend {

// The backend's state on disk: <folder>/backend.db, SQLite, one table per
// kind of row (tools/backend/Schema.cpp). The server works on a BackendState
// in memory; the store loads it at start and, after each changing request,
// writes the rows that differ from what it last committed, in one transaction.
// Of the accounts and trades only those the state's containers marked are
// compared (Tracked.h), so a write's cost does not grow with their number.
class StateStore {
public:
    ~StateStore();

    static constexpr const char* kFileName = "backend.db";
    // The file of the state's former form, read once and renamed when converted.
    static constexpr const char* kJsonName = "state.json";
    static constexpr const char* kConvertedName = "state.json.converted";

    // Opens the folder's database, migrating an older one, and fills state
    // from it. Without a database, state.json is converted when there is one,
    // else the seed makes a fresh state. Null with a message on failure.
    static std::unique_ptr<StateStore> Open(const std::string& folder, const std::string& seedDir, int64_t now,
                                            BackendState& state, std::string* error);

    // Writes what changed since the last commit. On failure nothing is written
    // and the caller must Reload, since memory then holds uncommitted changes.
    bool Save(BackendState& state, int64_t now, std::string* error);
    // Replaces state with what the database holds.
    bool Reload(BackendState& state, std::string* error);

    // For tests: false from veto fails the commit of a request's rows.
    void SetCommitVeto(std::function<bool()> veto) { veto_ = std::move(veto); }
    // For tests (and QORV_VERIFY_SAVES=1): each save also compares every row
    // and fails, writing nothing, when the marked rows missed a change.
    void SetVerifySaves(bool verify) { verify_ = verify; }
    Database& database() { return db_; }

    using Value = std::variant<std::monostate, int64_t, std::string>;
    using Row = std::vector<Value>;
    // A row and where it comes in the state: new rows are inserted in that
    // order, so the tables' rowids keep the order of lists (sessions, trades).
    struct Entry {
        Row row;
        size_t order = 0;
    };
    using Rows = std::map<std::string, Entry>;  // key text -> row, per table

private:
    struct Committed;
    struct Plan;

    explicit StateStore(const std::string& path);
    void Read(BackendState& state);
    // Every row of the state (whole: the catalogue's too), or those of the
    // other tables and of the marked accounts and trades.
    Plan PlanAll(const BackendState& state, bool whole, const std::string& origin) const;
    Plan PlanMarked(const BackendState& state) const;
    void Diff(Plan& plan) const;
    // The plan's rows become the committed ones and the state's marks are forgotten.
    void Adopt(Plan& plan, BackendState& state);
    void Write(Plan& plan, BackendState& state, int64_t now);

    Database db_;
    std::unique_ptr<Committed> committed_;  // as of the last commit
    std::function<bool()> veto_;
    bool verify_ = false;
};

}  // namespace backend

// The SQLite side of the settings store: checking the file is ours, loading it, durable writes.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// One connection to one settings file. The file holds a single table
//   settings(key TEXT PRIMARY KEY, value INTEGER)
// in WAL journal mode with synchronous=FULL: every write is its own transaction, and the commit
// is on disk before write() returns.
class SettingsDatabase {
public:
    enum class OpenResult {
        Ok,       // open and loaded (maybe read-only: see readOnly())
        Damaged,  // not a database, corrupt, or not shaped like ours: the file should go aside
        Failed,   // could not be opened at all (permissions, locks, I/O): leave the file alone
    };

    SettingsDatabase() = default;
    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // Opens or creates the file and loads every usable row into values. Rows that are not a text
    // key with a 32-bit integer value (or whose key is longer than maxKeyBytes) are left out and
    // counted in skippedRows. Unless Ok, the connection is closed and reason says why.
    OpenResult open(const std::string& path, size_t maxKeyBytes, std::map<std::string, int, std::less<>>& values,
                    int& skippedRows, std::string& reason);
    void close();

    // True when the file could only be opened for reading: writes would fail.
    bool readOnly() const { return readOnly_; }

    // Commit one change; on failure, error says why.
    bool write(std::string_view key, int value, std::string& error);
    bool erase(std::string_view key, std::string& error);

private:
    OpenResult checkAndLoad(size_t maxKeyBytes, std::map<std::string, int, std::less<>>& values, int& skippedRows,
                            std::string& reason);
    OpenResult fromSqliteError(int code, std::string& reason) const;
    bool exec(const char* sql, std::string& error);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    bool readOnly_ = false;
};

// Renames a damaged settings file (and its leftover journal) to "<path>.damaged-<time>", adding
// "-1", "-2"... when that name is taken, so no earlier copy is overwritten. Returns the new name,
// or "" with error set when the file could not be moved.
std::string moveDamagedAside(const std::string& path, std::string& error);

}  // namespace platform

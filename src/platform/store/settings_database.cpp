// Opens and checks the settings file, loads it, and commits each change with its own transaction.
#include "platform/store/settings_database.h"

#include <sqlite3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cctype>
#include <climits>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/store/sqlite_statement.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
// Keys and values are always bound, never pasted into the SQL.
constexpr const char* kWriteRow = "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)";
constexpr const char* kEraseRow = "DELETE FROM settings WHERE key = ?1";

// Runs a query and hands each row to onRow; returns SQLITE_DONE or the error.
template <class OnRow>
int eachRow(sqlite3* db, const char* sql, OnRow onRow) {
    SqliteStatement query;
    int rc = sqlite3_prepare_v2(db, sql, -1, &query.handle, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(query.handle)) == SQLITE_ROW) onRow(query.handle);
    return rc;
}

// On the desktop a commit is on disk when sqlite3_step returns. In the browser the file lives
// in memory and the page copies the data folder to IndexedDB: the copy starts here, within the
// write, and the page runs it again at once when a commit lands while one is under way.
void persistCommit() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.malldayPersist) Module.malldayPersist();
    });
#endif
}

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(statement, column)))
                : std::string();
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

bool taken(const std::string& name) {
    std::error_code ec;
    // A leftover journal with that name counts too: ours would land on it.
    return fs::exists(name, ec) || fs::exists(name + "-wal", ec) || fs::exists(name + "-journal", ec);
}

}  // namespace

SettingsDatabase::~SettingsDatabase() { close(); }

void SettingsDatabase::close() {
    sqlite3_finalize(write_);
    sqlite3_finalize(erase_);
    write_ = erase_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
}

SettingsDatabase::OpenResult SettingsDatabase::open(const std::string& path, size_t maxKeyBytes,
                                                    std::map<std::string, int, std::less<>>& values, int& skippedRows,
                                                    std::string& reason) {
    close();
    skippedRows = 0;
    std::error_code ec;
    // This SQLite reads names starting with "file:" as URIs with options; an absolute path never
    // starts that way, so the name is always taken as a plain file name.
    fs::path file = fs::absolute(path, ec);
    if (ec) {
        reason = ec.message();
        return OpenResult::Failed;
    }
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);  // open reports

    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        OpenResult result = fromSqliteError(rc, reason);
        close();
        return result;
    }
    sqlite3_extended_result_codes(db_, 1);
    // The file may come from anywhere: no schema code runs with our rights, and SQL cannot be
    // used to write the file's raw structures.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_busy_timeout(db_, 2000);  // another copy of the game may be committing

    OpenResult result = checkAndLoad(maxKeyBytes, values, skippedRows, reason);
    if (result != OpenResult::Ok) {
        // A file we refuse is kept as found: no checkpoint writes log pages into it on close.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        close();
    }
    return result;
}

SettingsDatabase::OpenResult SettingsDatabase::checkAndLoad(size_t maxKeyBytes,
                                                            std::map<std::string, int, std::less<>>& values,
                                                            int& skippedRows, std::string& reason) {
    // 1. Is it a sound SQLite database at all? (A zero-length file is an empty one.)
    std::string verdict;
    int rc = eachRow(db_, "PRAGMA quick_check(1)", [&](sqlite3_stmt* row) {
        if (verdict.empty()) verdict = columnText(row, 0);
    });
    if (rc != SQLITE_DONE) return fromSqliteError(rc, reason);
    if (verdict != "ok") {
        reason = "integrity check failed: " + verdict;
        return OpenResult::Damaged;
    }
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;

    // 2. Does it hold our table and nothing else?
    bool hasTable = false;
    std::vector<std::string> foreign;
    rc = eachRow(db_, "SELECT type, name FROM sqlite_master", [&](sqlite3_stmt* row) {
        std::string type = columnText(row, 0), name = columnText(row, 1);
        if (type == "table" && name == "settings") hasTable = true;
        else if (!(type == "index" && name == "sqlite_autoindex_settings_1")) foreign.push_back(type + " " + name);
    });
    if (rc != SQLITE_DONE) return fromSqliteError(rc, reason);
    if (!foreign.empty()) {
        reason = "not a settings file: it holds " + foreign.front();
        if (foreign.size() > 1) reason += " and " + std::to_string(foreign.size() - 1) + " more";
        return OpenResult::Damaged;
    }
    if (hasTable) {
        int columns = 0;
        bool shaped = true;
        rc = eachRow(db_, "PRAGMA table_info(settings)", [&](sqlite3_stmt* row) {
            std::string name = columnText(row, 1), type = columnText(row, 2);
            bool primary = sqlite3_column_int(row, 5) == 1;
            ++columns;
            if (name == "key") shaped &= sameWord(type, "TEXT") && primary;
            else if (name == "value") shaped &= sameWord(type, "INTEGER") && !primary;
            else shaped = false;
        });
        if (rc != SQLITE_DONE) return fromSqliteError(rc, reason);
        if (!shaped || columns != 2) {
            reason = "the settings table is not (key TEXT PRIMARY KEY, value INTEGER)";
            return OpenResult::Damaged;
        }
    }

    // 3. Durable commits: WAL with synchronous=FULL syncs the log on every commit, one sync per
    // write where a rollback journal needs several. The log is kept between runs and folded
    // into the file every 64 pages, so commits overwrite blocks it already has: a commit that
    // grows a file also waits for the file system's own journal, which doubles its cost.
    std::string error;
    if (!readOnly_) {
#ifdef __EMSCRIPTEN__
        // The browser's file system is memory copied to IndexedDB after each commit (see
        // persistCommit): there is no shared memory for a WAL and no disk to sync, so a plain
        // rollback journal in memory keeps each commit whole.
        if (!exec("PRAGMA journal_mode=MEMORY", error)) return fromSqliteError(sqlite3_extended_errcode(db_), reason);
#else
        if (!exec("PRAGMA journal_mode=WAL", error) || !exec("PRAGMA synchronous=FULL", error) ||
            !exec("PRAGMA wal_autocheckpoint=64", error))
            return fromSqliteError(sqlite3_extended_errcode(db_), reason);
        int keepLog = 1;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);
#endif
        if (!hasTable && !exec(kCreateTable, error)) return fromSqliteError(sqlite3_extended_errcode(db_), reason);
    }

    // 4. Every usable row into memory.
    if (hasTable) {
        rc = eachRow(db_, "SELECT key, value FROM settings", [&](sqlite3_stmt* row) {
            sqlite3_int64 value = sqlite3_column_int64(row, 1);
            bool usable = sqlite3_column_type(row, 0) == SQLITE_TEXT && sqlite3_column_type(row, 1) == SQLITE_INTEGER &&
                          value >= INT_MIN && value <= INT_MAX && size_t(sqlite3_column_bytes(row, 0)) <= maxKeyBytes;
            if (usable) values[columnText(row, 0)] = int(value);
            else ++skippedRows;
        });
        if (rc != SQLITE_DONE) return fromSqliteError(rc, reason);
    }

    if (!readOnly_) {
        rc = sqlite3_prepare_v3(db_, kWriteRow, -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, kEraseRow, -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr);
        if (rc != SQLITE_OK) return fromSqliteError(rc, reason);
    }
    return OpenResult::Ok;
}

SettingsDatabase::OpenResult SettingsDatabase::fromSqliteError(int code, std::string& reason) const {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Damaged : OpenResult::Failed;
}

bool SettingsDatabase::exec(const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

bool SettingsDatabase::write(std::string_view key, int value, std::string& error) {
    if (!write_) {
        error = "the file is not open for writing";
        return false;
    }
    // A default string_view has no data pointer, which SQLite would bind as NULL.
    sqlite3_bind_text(write_, 1, key.data() ? key.data() : "", int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(write_, 2, value);
    int rc = sqlite3_step(write_);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    else persistCommit();
    sqlite3_reset(write_);
    sqlite3_clear_bindings(write_);
    return rc == SQLITE_DONE;
}

bool SettingsDatabase::erase(std::string_view key, std::string& error) {
    if (!erase_) {
        error = "the file is not open for writing";
        return false;
    }
    sqlite3_bind_text(erase_, 1, key.data() ? key.data() : "", int(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(erase_);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    else persistCommit();
    sqlite3_reset(erase_);
    sqlite3_clear_bindings(erase_);
    return rc == SQLITE_DONE;
}

std::string moveDamagedAside(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "it is not a regular file";
        return "";
    }
    const std::string base = path + ".damaged-" + utcStamp();
    std::string aside = base;
    for (int n = 1; taken(aside); ++n) aside = base + "-" + std::to_string(n);

    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return "";
    }
    // A journal left beside the old file belongs to it: a fresh file must not replay it, so one
    // that cannot follow the file is removed, and so is an empty one (checking the file made it).
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string journal = path + suffix;
        if (!fs::exists(journal, ec)) continue;
        if (fs::file_size(journal, ec) > 0 && !ec) fs::rename(journal, aside + suffix, ec);
        if (fs::exists(journal, ec)) fs::remove(journal, ec);
    }
    fs::remove(path + "-shm", ec);
    return aside;
}

}  // namespace platform

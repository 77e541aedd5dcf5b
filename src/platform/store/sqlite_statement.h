// A prepared SQLite statement finalized when it goes out of scope, whatever path leaves the
// function. Private to the store: the rest of the engine never sees SQLite.
#pragma once

#include <sqlite3.h>

namespace platform {

struct SqliteStatement {
    sqlite3_stmt* handle = nullptr;
    SqliteStatement() = default;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement() { sqlite3_finalize(handle); }
};

}  // namespace platform

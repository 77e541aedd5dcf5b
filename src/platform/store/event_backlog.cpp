// The event backlog on SQLite: appended per event, read and trimmed per delivered batch.
#include "platform/store/event_backlog.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "platform/base/log.h"
#include "platform/store/sqlite_statement.h"

namespace platform {

namespace {

bool run(sqlite3* db, const char* sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        logError(std::string("analytics backlog: ") + (message ? message : sqlite3_errstr(rc)));
        sqlite3_free(message);
        return false;
    }
    return true;
}

}  // namespace

EventBacklog::EventBacklog(int capacity) : capacity_(std::max(1, capacity)) {}

EventBacklog::~EventBacklog() {
    flush();
    closeDatabase();
}

void EventBacklog::closeDatabase() {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool EventBacklog::open(const std::string& path) {
    closeDatabase();
    if (path.empty()) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
            prepare())
            break;
        closeDatabase();
        if (attempt == 0) {
            std::error_code ec;
            std::string aside = path + ".damaged";
            std::filesystem::rename(path, aside, ec);
            logError("analytics backlog " + path + " could not be used; kept as " + aside + ", starting a new one");
        } else {
            logError("analytics backlog: no file can be used; unsent events last for this run only");
            return false;
        }
    }
    // Events that were waiting in memory before the file opened move into it.
    std::vector<Entry> waiting = std::move(memory_);
    memory_.clear();
    for (const Entry& e : waiting) push(e.event);
    return true;
}

bool EventBacklog::prepare() {
    // WAL without a sync per commit: an event survives the game being killed; the only loss is
    // the last moments before a power cut, which costs a few analytics lines and nothing else.
    if (!run(db_, "PRAGMA journal_mode=WAL") || !run(db_, "PRAGMA synchronous=NORMAL") ||
        !run(db_,
             "CREATE TABLE IF NOT EXISTS backlog(id INTEGER PRIMARY KEY AUTOINCREMENT, time REAL NOT NULL, "
             "name TEXT NOT NULL)"))
        return false;
    if (sqlite3_prepare_v2(db_, "INSERT INTO backlog(time, name) VALUES(?1, ?2)", -1, &insert_, nullptr) != SQLITE_OK)
        return false;
    SqliteStatement count;
    if (sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM backlog", -1, &count.handle, nullptr) != SQLITE_OK ||
        sqlite3_step(count.handle) != SQLITE_ROW)
        return false;
    size_ = sqlite3_column_int(count.handle, 0);
    if (size_ > capacity_) {
        int dropped = dropOldest(size_ - capacity_);
        logInfo("analytics backlog over its cap of " + std::to_string(capacity_) + ": dropped the " +
                std::to_string(dropped) + " oldest events");
    }
    return true;
}

int EventBacklog::push(const Event& event) {
    if (!db_) {
        memory_.push_back({nextMemoryId_++, event});
        size_ = int(memory_.size());
        return size_ > capacity_ ? dropOldest(size_ - capacity_) : 0;
    }
    pending_.push_back(event);
    ++size_;
    return size_ > capacity_ ? flush() : 0;
}

int EventBacklog::flush() {
    if (!db_ || pending_.empty()) return 0;
    // One transaction for everything logged since the last flush: a commit costs far more than
    // a row, and the frame's events go down together.
    run(db_, "BEGIN");
    int kept = 0;
    for (const Event& event : pending_) {
        sqlite3_reset(insert_);
        sqlite3_bind_double(insert_, 1, event.unixSeconds);
        sqlite3_bind_text(insert_, 2, event.name.data(), int(event.name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert_) == SQLITE_DONE) ++kept;
    }
    if (!run(db_, "COMMIT")) {
        run(db_, "ROLLBACK");
        kept = 0;
    }
    if (kept < int(pending_.size()))
        logError("analytics backlog: " + std::to_string(int(pending_.size()) - kept) +
                 " events not kept: " + sqlite3_errmsg(db_));
    size_ -= int(pending_.size()) - kept;
    pending_.clear();
    return size_ > capacity_ ? dropOldest(size_ - capacity_) : 0;
}

int EventBacklog::dropOldest(int count) {
    if (count <= 0) return 0;
    if (!db_) {
        count = std::min(count, int(memory_.size()));
        memory_.erase(memory_.begin(), memory_.begin() + count);
        size_ = int(memory_.size());
        return count;
    }
    SqliteStatement drop;
    sqlite3_prepare_v2(db_, "DELETE FROM backlog WHERE id IN (SELECT id FROM backlog ORDER BY id LIMIT ?1)", -1,
                       &drop.handle, nullptr);
    sqlite3_bind_int(drop.handle, 1, count);
    if (sqlite3_step(drop.handle) != SQLITE_DONE) return 0;
    int dropped = sqlite3_changes(db_);
    size_ -= dropped;
    return dropped;
}

std::vector<EventBacklog::Entry> EventBacklog::oldest(int count) {
    flush();
    std::vector<Entry> out;
    if (!db_) {
        for (int i = 0; i < count && i < int(memory_.size()); ++i) out.push_back(memory_[std::size_t(i)]);
        return out;
    }
    SqliteStatement query;
    sqlite3_prepare_v2(db_, "SELECT id, time, name FROM backlog ORDER BY id LIMIT ?1", -1, &query.handle, nullptr);
    sqlite3_bind_int(query.handle, 1, count);
    while (sqlite3_step(query.handle) == SQLITE_ROW) {
        Entry e;
        e.id = sqlite3_column_int64(query.handle, 0);
        e.event.unixSeconds = sqlite3_column_double(query.handle, 1);
        const auto* text = sqlite3_column_text(query.handle, 2);
        e.event.name.assign(text ? reinterpret_cast<const char*>(text) : "",
                            std::size_t(sqlite3_column_bytes(query.handle, 2)));
        out.push_back(std::move(e));
    }
    return out;
}

void EventBacklog::removeThrough(std::int64_t lastId) {
    if (!db_) {
        std::erase_if(memory_, [lastId](const Entry& e) { return e.id <= lastId; });
        size_ = int(memory_.size());
        return;
    }
    SqliteStatement remove;
    sqlite3_prepare_v2(db_, "DELETE FROM backlog WHERE id <= ?1", -1, &remove.handle, nullptr);
    sqlite3_bind_int64(remove.handle, 1, lastId);
    if (sqlite3_step(remove.handle) == SQLITE_DONE) size_ -= sqlite3_changes(db_);
}

}  // namespace platform

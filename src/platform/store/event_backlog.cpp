// The event backlog on SQLite: appended per event, read and trimmed per delivered batch.
#include "platform/store/event_backlog.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>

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

std::string randomSource() {
    std::random_device random;  // the kernel's generator on Linux
    std::uint64_t value = (std::uint64_t(random()) << 32) ^ std::uint64_t(random());
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

bool isSource(const std::string& text) {
    return text.size() == 16 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

EventBacklog::EventBacklog(int capacity) : capacity_(std::max(1, capacity)), source_(randomSource()) {}

EventBacklog::~EventBacklog() { closeDatabase(); }

std::string EventBacklog::uidOf(std::int64_t id) const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
    return source_ + text;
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
    if (!prepareSource()) return false;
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

// The file's source names every record it ever holds; it is made once, with the file, and read
// back on every later open, so a record sent again after a restart carries the same id.
bool EventBacklog::prepareSource() {
    if (!run(db_, "CREATE TABLE IF NOT EXISTS backlog_source(source TEXT NOT NULL)")) return false;
    SqliteStatement read;
    if (sqlite3_prepare_v2(db_, "SELECT source FROM backlog_source LIMIT 1", -1, &read.handle, nullptr) != SQLITE_OK)
        return false;
    if (sqlite3_step(read.handle) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(read.handle, 0);
        std::string stored = text ? reinterpret_cast<const char*>(text) : "";
        if (isSource(stored)) {
            source_ = stored;
            return true;
        }
        logError("analytics backlog: its source '" + stored.substr(0, 32) +
                 "' is not 16 hex digits; a new one is made");
        if (!run(db_, "DELETE FROM backlog_source")) return false;
    }
    source_ = randomSource();
    SqliteStatement write;
    if (sqlite3_prepare_v2(db_, "INSERT INTO backlog_source(source) VALUES(?1)", -1, &write.handle, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_bind_text(write.handle, 1, source_.data(), int(source_.size()), SQLITE_TRANSIENT);
    return sqlite3_step(write.handle) == SQLITE_DONE;
}

int EventBacklog::push(const Event& event) {
    if (!db_) {
        memory_.push_back({nextMemoryId_, event, uidOf(nextMemoryId_)});
        ++nextMemoryId_;
        size_ = int(memory_.size());
        return size_ > capacity_ ? dropOldest(size_ - capacity_) : 0;
    }
    // Each event is its own commit, at once: the game can be killed before its next frame (a
    // phone's system ends a game in the background without warning), and with WAL and
    // synchronous=NORMAL a commit is a write to the log file, not a wait for the disk.
    sqlite3_reset(insert_);
    sqlite3_bind_double(insert_, 1, event.unixSeconds);
    sqlite3_bind_text(insert_, 2, event.name.data(), int(event.name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(insert_) != SQLITE_DONE) {
        logError(std::string("analytics backlog: an event was not kept: ") + sqlite3_errmsg(db_));
        return 0;
    }
    ++size_;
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
        e.uid = uidOf(e.id);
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

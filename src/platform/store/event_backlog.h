// Named, timed events waiting to be delivered (the analytics uploader's), kept in SQLite beside
// the settings so none is lost when the game is offline, killed or restarted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// One table backlog(id INTEGER PRIMARY KEY, time REAL, name TEXT) in its own file, beside a
// one-row table backlog_source(source TEXT) naming the file: the settings file holds its settings
// table and nothing else. Falls back to memory when no file can be used.
class EventBacklog {
public:
    struct Event {
        double unixSeconds = 0.0;
        std::string name;
    };
    struct Entry {
        std::int64_t id = 0;
        Event event;
        // The record's own id for whoever receives it: the same every time the entry is read,
        // in this run or a later one, and different for every entry of every backlog. 32
        // lower-case hex digits: the backlog's random source, then the row id.
        std::string uid;
    };

    explicit EventBacklog(int capacity);
    ~EventBacklog();
    EventBacklog(const EventBacklog&) = delete;
    EventBacklog& operator=(const EventBacklog&) = delete;

    // "" keeps the backlog in memory only. A damaged file is moved aside and a new one started.
    bool open(const std::string& path);

    // Adds an event; past the capacity the oldest go first. Returns how many were dropped.
    // The event is in the file when push returns: a game killed a moment later keeps it.
    int push(const Event& event);
    // The oldest `count` entries, oldest first.
    std::vector<Entry> oldest(int count);
    // Removes entries up to and including `lastId` (a delivered batch).
    void removeThrough(std::int64_t lastId);
    int size() const { return size_; }
    int capacity() const { return capacity_; }

private:
    bool prepare();
    bool prepareSource();
    void closeDatabase();
    int dropOldest(int count);
    std::string uidOf(std::int64_t id) const;

    int capacity_;
    int size_ = 0;
    std::int64_t nextMemoryId_ = 1;
    std::vector<Entry> memory_;  // used while no database is open
    std::string source_;         // 16 hex digits: the file's, or this run's while in memory
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

}  // namespace platform

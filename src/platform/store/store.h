// The settings store: integers by string key, kept in one SQLite file, read from memory.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace platform {

class SettingsDatabase;

// Every key of the file is loaded into memory at open, so reads never touch the disk. Each
// change is committed durably (it survives a crash or power loss) before the call returns;
// storing the value a key already holds writes nothing. SQLite's write-ahead log
// ("<file>-wal", "<file>-shm") stays beside the file between runs; it is part of the file.
//
// A damaged or foreign file found at open is kept beside the original under a new name
// ("<file>.damaged-<time>[-N]"), logged once, and the store starts from defaults in a fresh
// file. When no file can be used at all, the store still works from memory for this run.
//
// Safe to call from any thread (path() excepted while another thread opens); the game calls
// it from the main thread.
class SettingsStore {
public:
    // Longer keys are refused with an error line. [Limit: key length <= 1024 bytes]
    static constexpr size_t kMaxKeyBytes = 1024;

    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens (creating when absent) the settings file, closing any file opened before. Returns
    // false only when the store fell back to memory only: changes then last for this run.
    bool open(const std::string& path);
    // Forgets every value and the file; the store is then memory only and empty until the next
    // open. Everything written was already on disk, so nothing is lost.
    void close();

    int getInt(std::string_view key, int defaultValue = 0) const;
    // True when the value is on disk; false (logged) when it was refused or could only be kept in
    // memory for this run (the file could not be written, or the store is memory only).
    bool setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);

    // Every stored key and its value.
    std::map<std::string, int, std::less<>> all() const;
    // The file opened last ("" before the first open or after close).
    const std::string& path() const;
    // True while changes reach a file (false before open, after close, and when memory only).
    bool isPersistent() const;

private:
    bool keyIsUsable(std::string_view key) const;

    mutable std::mutex mutex_;
    std::string path_;
    std::map<std::string, int, std::less<>> values_;
    std::set<std::string, std::less<>> unsaved_;  // keys whose last write the disk refused
    std::unique_ptr<SettingsDatabase> database_;  // null while memory only
};

// The process's store, used by game code; the app opens it on "<data>/settings.db" at start.
// Tests may open it on a temporary file.
SettingsStore& settings();

}  // namespace platform

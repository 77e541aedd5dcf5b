// The settings store: an in-memory map in front of the settings file, and what to do when the
// file is damaged or cannot be used.
#include "platform/store/store.h"

#include "platform/base/log.h"
#include "platform/store/settings_database.h"

#include <vector>

namespace platform {
namespace {

// Keeps integer settings in a map that answers reads, and passes changes on to the database file
// when there is one. open() fills the map and decides whether a connection is kept; a null
// database_ is the sign of memory-only running, which setInt, deleteKey and isPersistent test. A
// change goes into the map first and to disk second, so a refused write still takes effect for
// this run. One mutex covers the map, the set of unsaved keys and the connection, and errors met
// under it are logged after it is released.
constexpr const char* kPrefix = "settings store: ";

// Keys go into log lines quoted and cut short, so a long one cannot flood the log.
std::string quoted(std::string_view key) {
    // The cut applies to the key, not the quotes: a 70-byte key gives its first 64 bytes, the
    // closing quote and then the dots.
    constexpr size_t kShown = 64;
    std::string text = "\"" + std::string(key.substr(0, kShown)) + "\"";
    return key.size() > kShown ? text + "..." : text;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// SettingsDatabase, and unique_ptr needs the complete type to destroy it.
SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() { close(); }

bool SettingsStore::open(const std::string& path) {
    std::vector<std::string> errors;  // logged after unlocking: a log listener may read settings
    bool persistent = false;
    {
        std::lock_guard lock(mutex_);
        // The old connection goes before the new one is made, so reopening the same path does not
        // compete with it.
        database_.reset();
        values_.clear();
        unsaved_.clear();
        path_ = path;

        // Held locally until it proves usable; any other outcome leaves database_ null.
        auto database = std::make_unique<SettingsDatabase>();
        std::string reason;
        int skipped = 0;
        auto result = database->open(path, kMaxKeyBytes, values_, skipped, reason);
        if (result == SettingsDatabase::OpenResult::Damaged) {
            // Rows may have been loaded before the damage was met, and defaults must not mix with
            // them.
            values_.clear();
            std::string error;
            std::string aside = moveDamagedAside(path, error);
            if (aside.empty()) {
                // Keep the damaged file where it is rather than write over it.
                errors.push_back(kPrefix + path + " is damaged (" + reason + ") and could not be moved aside (" +
                                 error + "); settings last for this run only");
                // Takes the memory-only branch below; the emptied reason stops a second line about
                // the same file.
                result = SettingsDatabase::OpenResult::Failed;
                reason.clear();
            } else {
                errors.push_back(kPrefix + path + " is damaged (" + reason + "); kept it as " + aside +
                                 " and started from defaults");
                // The path is free now, so this creates a new file. A second Damaged result is not
                // moved aside again but handled like Failed.
                result = database->open(path, kMaxKeyBytes, values_, skipped, reason);
            }
        }
        if (result != SettingsDatabase::OpenResult::Ok) {
            values_.clear();
            if (!reason.empty())
                errors.push_back(std::string(kPrefix) + "cannot open " + path + " (" + reason +
                                 "); settings last for this run only");
        } else {
            if (skipped > 0)
                errors.push_back(kPrefix + path + ": ignored " + std::to_string(skipped) +
                                 " entries that are not a text key with an integer value");
            // The loaded values stay readable, but the connection is dropped, so later changes
            // stay in memory.
            if (database->readOnly())
                errors.push_back(kPrefix + path + " is read-only; changes last for this run only");
            else database_ = std::move(database);
        }
        persistent = database_ != nullptr;
    }
    for (const std::string& line : errors) logError(line);
    return persistent;
}

void SettingsStore::close() {
    std::lock_guard lock(mutex_);
    database_.reset();
    values_.clear();
    unsaved_.clear();
    path_.clear();
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool SettingsStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

bool SettingsStore::setInt(std::string_view key, int value) {
    // Checked before locking, since keyIsUsable logs and a log listener may call back into the
    // store.
    if (!keyIsUsable(key)) return false;
    std::string error;
    {
        std::lock_guard lock(mutex_);
        auto it = values_.find(key);
        // The same value again writes nothing, unless an earlier write of it failed: then it is tried again.
        const bool unsaved = unsaved_.contains(key);
        // Setting 3 over a saved 3 stops here, and the result still tells whether a file is behind
        // the store.
        if (it != values_.end() && it->second == value && !unsaved) return database_ != nullptr;
        if (it == values_.end()) values_.emplace(key, value);
        else it->second = value;
        // The value stays in memory even when the disk refuses it: the run goes on as asked.
        if (!database_) return false;
        if (database_->write(key, value, error)) {
            // Goes through find because erasing a std::set element directly by string_view needs
            // C++23.
            if (unsaved) unsaved_.erase(unsaved_.find(key));
            return true;
        }
        unsaved_.insert(std::string(key));
        // Built while the lock is held because it reads path_.
        error = std::string(kPrefix) + "could not save " + quoted(key) + " to " + path_ + " (" + error +
                "); it lasts for this run only";
    }
    logError(error);
    return false;
}

void SettingsStore::deleteKey(std::string_view key) {
    std::string error;
    {
        std::lock_guard lock(mutex_);
        auto it = values_.find(key);
        if (it == values_.end()) return;
        values_.erase(it);
        if (!database_ || database_->erase(key, error)) return;
        error = std::string(kPrefix) + "could not delete " + quoted(key) + " from " + path_ + " (" + error +
                "); it comes back at the next start";
    }
    logError(error);
}

// Returns a copy, so the caller can walk it without the lock while other threads change settings.
std::map<std::string, int, std::less<>> SettingsStore::all() const {
    std::lock_guard lock(mutex_);
    return values_;
}

const std::string& SettingsStore::path() const { return path_; }

bool SettingsStore::isPersistent() const {
    std::lock_guard lock(mutex_);
    return database_ != nullptr;
}

bool SettingsStore::keyIsUsable(std::string_view key) const {
    // A key of exactly 1024 bytes passes; 1025 is refused.
    if (key.size() <= kMaxKeyBytes) return true;
    logError(kPrefix + std::string("the key ") + quoted(key) + " is " + std::to_string(key.size()) +
             " bytes, over the " + std::to_string(kMaxKeyBytes) + " allowed; not stored");
    return false;
}

SettingsStore& settings() {
    static SettingsStore store;
    return store;
}

}  // namespace platform

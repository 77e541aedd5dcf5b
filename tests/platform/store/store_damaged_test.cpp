// Settings store: a damaged or foreign file is logged once, kept beside under a new name, and
// replaced by a fresh file that starts from defaults and keeps later writes.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/base/log.h"
#include "platform/store/store.h"
#include "platform/store/store_fixture.h"

namespace {

using platform::LogCapture;
using platform::SettingsStore;
using store_test::readBytes;
using store_test::ScratchFolder;
using store_test::writeBytes;

// Puts damaged bytes at a settings path, opens them with SettingsStore, and checks the log, the
// copy set aside and the fresh file in its place. Helpers prepare the disk: runSql goes through
// plain SQLite, while writeRealFile and truncateRealFile go through the store itself. The original
// bytes are known before open, because afterwards they are found under a settings.db.damaged-
// name. Where a second store follows on the same path, the first has left its scope and closed the
// file.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The store keeps its write-ahead log beside the file between runs; these tests damage the file
// alone, as when it is copied or restored without its companions.
void dropCompanions(const std::string& path) {
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
}

// A real settings file, big enough to span many pages, written and closed by the store.
void writeRealFile(const std::string& path) {
    {
        // The inner scope closes the store before its companion files are removed; deleting them
        // under an open database would pull them from beneath SQLite.
        SettingsStore store;
        ASSERT_TRUE(store.open(path));
        // The keys alone take at least 400 * 65 = 26000 bytes, more than six pages of 4096, so
        // cuts at 8192 and 13288 bytes do lose pages.
        for (int i = 0; i < 400; ++i) store.setInt("key-" + std::to_string(i) + std::string(60, 'x'), i);
    }
    dropCompanions(path);
}

// keptBytes must be smaller than the real file: for a larger count substr returns everything and
// the file would stay intact.
void truncateRealFile(const std::string& path, size_t keptBytes) {
    writeRealFile(path);
    writeBytes(path, readBytes(path).substr(0, keptBytes));
}

struct DamagedCase {
    const char* name;
    std::function<void(const std::string&)> make;
};

TEST(SettingsStoreDamaged, FileIsKeptBesideAndTheStoreStartsFresh) {
    // The cases differ in how far a reader gets: some are no SQLite file, some have lost pages,
    // and the last four are readable databases with tables the store does not accept. 60 bytes is
    // less than SQLite's 100-byte header, and 3 * 4096 + 1000 = 13288 ends inside the fourth page.
    const DamagedCase cases[] = {
        {"garbage bytes", [](auto& p) { writeBytes(p, std::string(5000, '\x9c') + "junk"); }},
        {"text file", [](auto& p) { writeBytes(p, "kKEYMaxUnlockedLvl=5\n"); }},
        {"truncated inside the header", [](auto& p) { truncateRealFile(p, 60); }},
        {"truncated after two pages", [](auto& p) { truncateRealFile(p, 2 * 4096); }},
        {"truncated mid-page", [](auto& p) { truncateRealFile(p, 3 * 4096 + 1000); }},
        {"foreign database",
         [](auto& p) {
             runSql(p,
                    "CREATE TABLE scores(name TEXT, points INTEGER);"
                    "INSERT INTO scores VALUES('ann', 3);");
         }},
        {"settings table with the wrong column types",
         [](auto& p) {
             runSql(p,
                    "CREATE TABLE settings(key INTEGER PRIMARY KEY, value TEXT);"
                    "INSERT INTO settings VALUES(1, 'x');");
         }},
        {"settings table with an extra column",
         [](auto& p) { runSql(p, "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER, note TEXT)"); }},
        {"settings table beside another table",
         [](auto& p) {
             runSql(p,
                    "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER);"
                    "CREATE TABLE extra(x);");
         }},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string path = folder.file("settings.db");
        c.make(path);
        // Taken before open, since afterwards the path holds the fresh database.
        const std::string original = readBytes(path);
        {
            LogCapture log;
            SettingsStore store;
            EXPECT_TRUE(store.open(path));
            ASSERT_EQ(log.errorCount(), 1);
            EXPECT_TRUE(log.contains(path + " is damaged"));
            EXPECT_TRUE(store.all().empty());

            auto aside = folder.namesStartingWith("settings.db.damaged-");
            // One name means the file went aside alone; a write-ahead log beside it would have
            // added a second entry.
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_TRUE(readBytes(folder.file(aside[0])) == original) << "the kept copy differs";
            EXPECT_TRUE(log.contains(aside[0]));
            store.setInt("kKEYMaxUnlockedLvl", 3);
        }
        // A new capture and a new store, so the zero errors below belong to the second open and
        // the value must come from disk.
        LogCapture log;
        SettingsStore store;
        EXPECT_TRUE(store.open(path));
        EXPECT_EQ(log.errorCount(), 0);
        EXPECT_EQ(store.all(), (std::map<std::string, int, std::less<>>{{"kKEYMaxUnlockedLvl", 3}}));
    }
}

TEST(SettingsStoreDamaged, ZeroLengthFileIsAnEmptyStore) {
    ScratchFolder folder;
    const std::string path = folder.file("settings.db");
    writeBytes(path, "");
    // The capture spans both opens, so neither the empty file nor its reopening may log an error.
    // SQLite itself takes a zero-length file as an empty database.
    LogCapture log;
    {
        SettingsStore store;
        EXPECT_TRUE(store.open(path));
        EXPECT_TRUE(store.all().empty());
        store.setInt("HasRated", 1);
    }
    SettingsStore store;
    EXPECT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("HasRated"), 1);
    EXPECT_EQ(log.errorCount(), 0);
    EXPECT_TRUE(folder.namesStartingWith("settings.db.damaged").empty());
}

TEST(SettingsStoreDamaged, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    ScratchFolder folder;
    const std::string path = folder.file("settings.db");
    LogCapture log;
    for (const char* bytes : {"first garbage", "second garbage", "third garbage"}) {
        // The previous round's store may have left a log; without this it would be set aside with
        // the new garbage and add an entry to the list of copies.
        dropCompanions(path);
        writeBytes(path, bytes);
        SettingsStore store;
        store.open(path);
    }
    std::vector<std::string> kept;
    for (const std::string& name : folder.namesStartingWith("settings.db.damaged-"))
        kept.push_back(readBytes(folder.file(name)));
    // Sorted by content, so the check does not depend on how the names of the copies are ordered.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first garbage", "second garbage", "third garbage"}));
    EXPECT_EQ(log.errorCount(), 3);
}

// A write-ahead log left by the damaged file goes with it: replayed into the fresh file, its
// pages would meet a database they do not belong to.
TEST(SettingsStoreDamaged, LeftoverWriteAheadLogGoesWithTheDamagedFile) {
    ScratchFolder folder;
    const std::string path = folder.file("settings.db");
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(path));
        store.setInt("kKEYMaxUnlockedLvl", 1);
    }
    dropCompanions(path);
    // A run killed after one more write leaves that write only in the log.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore store;
        store.open(path);
        store.setInt("kKEYMaxUnlockedLvl", 9);
        // Leaving at once skips the destructors: the store is not closed, so its log stays, and
        // the child's copy of folder does not delete the directory the parent still uses.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
    const std::string log = readBytes(path + "-wal");
    // Overwrites the main file alone; the log beside it still holds the child's write.
    writeBytes(path, "not a database any more");

    LogCapture capture;
    SettingsStore store;
    EXPECT_TRUE(store.open(path));
    EXPECT_EQ(capture.errorCount(), 1);
    EXPECT_TRUE(store.all().empty());
    auto aside = folder.namesStartingWith("settings.db.damaged-");
    // Names come back sorted and a name sorts before its own extension, so aside[0] is the file
    // and aside[0] + "-wal" its log.
    ASSERT_EQ(aside.size(), 2u);  // the file and its log, under one name
    EXPECT_TRUE(readBytes(folder.file(aside[0] + "-wal")) == log) << "the kept log differs";

    store.setInt("HasRated", 1);
    // Reopening reads the file again: neither the 1 nor the 9 stored earlier may come back.
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.all(), (std::map<std::string, int, std::less<>>{{"HasRated", 1}}));
}

}  // namespace

// Settings store: values outlive the store, absent keys read the default, keys are taken
// literally, and a store with no usable file still works from memory.
#include "platform/store/store.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

#include "platform/base/log.h"
#include "platform/store/store_fixture.h"

namespace {

using platform::LogCapture;
using platform::SettingsStore;
using store_test::ScratchFolder;
using Values = std::map<std::string, int, std::less<>>;

// Drives SettingsStore through open, setInt, getInt, deleteKey and close, then reopens the same
// path to tell what reached the file from what was held in memory. Two tests go round the store:
// one ends a child process without closing, the other builds the table with plain SQLite. The rest
// cover defaults, unusual keys, the key length limit and a path that cannot be opened. A
// LogCapture must exist before the call whose error lines it counts.
TEST(SettingsStore, ValuesSurviveClosingAndReopening) {
    ScratchFolder folder;
    const std::string path = folder.file("settings.db");
    // Both ends of the int range and a stored zero are included, so a narrowed value or a zero
    // taken for "absent" would show in the comparison.
    const Values expected = {
        {"kKEYMaxUnlockedLvl", 27}, {"coins", -5}, {"low", INT_MIN}, {"high", INT_MAX}, {"zero", 0}};
    {
        SettingsStore writer;
        ASSERT_TRUE(writer.open(path));
        EXPECT_TRUE(writer.isPersistent());
        writer.setInt("kKEYMaxUnlockedLvl", 3);
        writer.setInt("gone", 1);
        for (const auto& [key, value] : expected) writer.setInt(key, value);  // overwrites 3
        writer.deleteKey("gone");

        // Each write is committed when setInt returns: a second store on the same file, opened
        // while the first is still open, sees every value.
        SettingsStore reader;
        ASSERT_TRUE(reader.open(path));
        EXPECT_EQ(reader.all(), expected);
    }
    // Both earlier stores are closed by now, so these values come from the file alone.
    SettingsStore later;
    ASSERT_TRUE(later.open(path));
    EXPECT_EQ(later.all(), expected);
    EXPECT_EQ(later.getInt("kKEYMaxUnlockedLvl"), 27);
    EXPECT_FALSE(later.hasKey("gone"));

    // Opening another file replaces what the store holds.
    ASSERT_TRUE(later.open(folder.file("other.db")));
    EXPECT_TRUE(later.all().empty());
    EXPECT_EQ(later.path(), folder.file("other.db"));
}

TEST(SettingsStore, KilledProcessKeepsEveryFinishedWrite) {
    ScratchFolder folder;
    const std::string path = folder.file("settings.db");
    // The child gets its own copy of folder, whose destructor would delete the shared directory;
    // ending with _exit avoids that too.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore store;
        store.open(path);
        store.setInt("kKEYMaxUnlockedLvl", 9);
        store.setInt("coins", 120);
        _exit(0);  // no close, no destructors: only what each setInt committed
    }
    int status = 0;
    // Waits until the child has ended, so both of its writes are finished before the parent opens
    // the file.
    waitpid(child, &status, 0);
    SettingsStore store;
    EXPECT_TRUE(store.open(path));
    EXPECT_EQ(store.all(), (Values{{"coins", 120}, {"kKEYMaxUnlockedLvl", 9}}));
}

TEST(SettingsStore, AbsentKeysReadTheCallersDefault) {
    ScratchFolder folder;
    // The store is a reference obtained from platform::settings(), not a local object, so leaving
    // the test does not close it; the close() at the end releases the file before the folder is
    // removed.
    SettingsStore& store = platform::settings();
    ASSERT_TRUE(store.open(folder.file("settings.db")));
    EXPECT_EQ(store.getInt("kKEYISSOUNDMUTE"), 0);
    EXPECT_EQ(store.getInt("kKEYISSOUNDMUTE", 7), 7);
    EXPECT_FALSE(store.hasKey("kKEYISSOUNDMUTE"));

    store.setInt("kKEYISSOUNDMUTE", 0);  // a stored 0 is a stored key, not an absent one
    EXPECT_TRUE(store.hasKey("kKEYISSOUNDMUTE"));
    EXPECT_EQ(store.getInt("kKEYISSOUNDMUTE", 7), 0);

    store.deleteKey("kKEYISSOUNDMUTE");
    // Deleting a key that was never stored must be harmless.
    store.deleteKey("never-stored");
    EXPECT_EQ(store.getInt("kKEYISSOUNDMUTE", 7), 7);
    // Reopening shows that the deletion reached the file and not just the values in memory.
    ASSERT_TRUE(store.open(folder.file("settings.db")));
    EXPECT_FALSE(store.hasKey("kKEYISSOUNDMUTE"));
    store.close();
    EXPECT_EQ(store.path(), "");
}

TEST(SettingsStore, KeysWithSqlCharactersAreStoredLiterally) {
    ScratchFolder folder;
    // The explicit length 10 covers "nul", the NUL byte and "inside" (3 + 1 + 6); without it the
    // string would end at the NUL and equal the next key. The last key is exactly at the length
    // limit, which is still accepted.
    const Values keys = {
        {"it's", 1},
        {"\"; DROP TABLE settings; --", 2},
        {"a' OR '1'='1", 3},
        {"%_*?[]", 4},
        {"", 5},
        {"ключ уровня", 6},
        {std::string("nul\0inside", 10), 7},
        {"nul", 8},  // must not meet the key above at its NUL
        {std::string(SettingsStore::kMaxKeyBytes, 'k'), 9},
    };
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(folder.file("settings.db")));
        for (const auto& [key, value] : keys) store.setInt(key, value);
    }
    SettingsStore store;
    ASSERT_TRUE(store.open(folder.file("settings.db")));
    EXPECT_EQ(store.all(), keys);
}

TEST(SettingsStore, OverlongKeyIsRefusedWithAnErrorLine) {
    ScratchFolder folder;
    SettingsStore store;
    ASSERT_TRUE(store.open(folder.file("settings.db")));
    LogCapture log;
    // One byte over the limit: the key is refused outright, not shortened, so nothing is stored
    // even in memory.
    store.setInt(std::string(SettingsStore::kMaxKeyBytes + 1, 'k'), 1);
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(store.all().empty());
}

TEST(SettingsStore, UnusableFolderKeepsSettingsInMemory) {
    ScratchFolder folder;
    store_test::writeBytes(folder.file("not-a-folder"), "x");
    // The parent of this path is a regular file, so no database can be created there, whatever
    // rights the user running the test has.
    const std::string path = folder.file("not-a-folder/settings.db");

    SettingsStore store;
    LogCapture log;
    EXPECT_FALSE(store.open(path));
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.contains(path));
    EXPECT_FALSE(store.isPersistent());

    store.setInt("kKEYMaxUnlockedLvl", 4);
    EXPECT_EQ(store.getInt("kKEYMaxUnlockedLvl"), 4);
    EXPECT_EQ(log.errorCount(), 1);  // memory-only writes are not errors each time
    // The file standing in the way must keep its content.
    EXPECT_EQ(store_test::readBytes(folder.file("not-a-folder")), "x");
}

TEST(SettingsStore, RowsThatAreNotTextAndIntegerAreSkipped) {
    ScratchFolder folder;
    const std::string path = folder.file("settings.db");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // SQLite keeps these values as given: 'abc' stays text and 1.5 stays real in an INTEGER
        // column, and the x'' key stays a blob in a TEXT column. 1099511627776 is an integer but
        // does not fit an int. That makes four unusable rows and one good one.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER "
                               "NOT NULL);"
                               "INSERT INTO settings VALUES('good', 5), ('word', 'abc'),"
                               " ('huge', 1099511627776), ('real', 1.5), (x'6b6579', 1);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.all(), (Values{{"good", 5}}));
    // Four bad rows give a single error line, and the file is not treated as damaged because its
    // table has the accepted form.
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("ignored 4 entries"));
    EXPECT_TRUE(folder.namesStartingWith("settings.db.damaged").empty());

    // Storing one of those keys again repairs its row.
    store.setInt("word", 2);
    // The reopened file yields the new integer for "word", so the text row was replaced and not
    // merely hidden in memory.
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.all(), (Values{{"good", 5}, {"word", 2}}));
}

}  // namespace

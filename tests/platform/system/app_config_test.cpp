// Configuration files: only a regular file is read, and nothing else can hold the start up.
#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/system/app_config.h"
#include "support/temp_folder.h"

using namespace platform;

// Offers AppConfig::mergeFile one good JSON file and four paths it must turn down, and checks the
// result with either the merged value or the logged reason. A call that tried to read the fifo or
// the endless device would hang the test instead of failing it.
TEST(AppConfigFile, OnlyARegularFileIsReadAndNothingElseWaits) {
    TempFolder folder;
    {
        std::ofstream good(folder.file("good.json"));
        good << R"({"storeUrl": "https://example.test"})";
    }
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        bool merged;
        const char* logged;
    };
    const Case cases[] = {
        {folder.file("good.json"), true, ""},
        {folder.file("fifo"), false, "is not a regular file; ignored"},  // no writer: would wait for ever
        {folder.path().string(), false, "is not a regular file; ignored"},
        {"/dev/zero", false, "is not a regular file; ignored"},
        {folder.file("missing.json"), false, "cannot read the configuration file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Config and capture are new for each path, so a value or message from an earlier case
        // cannot satisfy a later one.
        AppConfig config;
        LogCapture log;
        EXPECT_EQ(config.mergeFile(c.path), c.merged);
        if (c.merged) EXPECT_EQ(config.get("storeUrl"), "https://example.test");
        else EXPECT_TRUE(log.contains(c.logged));
    }
}

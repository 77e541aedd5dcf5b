// The analytics sinks: JSON lines on disk, the uploader's request shape and its durable backlog.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/ads/ads.h"
#include "platform/base/log.h"
#include "support/temp_folder.h"

namespace {

TEST(JsonLinesSink, OneParsableLinePerEventAppendedAcrossRuns) {
    TempFolder temp;
    for (int run = 0; run < 2; ++run) {
        platform::JsonLinesSink sink(temp.file("analytics.jsonl"));
        sink.record({1767062089.25, "level-1-play"});
        sink.record({1767062090.0, "quote \" and \xff byte"});
    }
    std::ifstream in(temp.file("analytics.jsonl"));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["time"], "2025-12-30T02:34:49.250Z");
    EXPECT_EQ(lines[0]["event"], "level-1-play");
    EXPECT_EQ(lines[3]["event"].get<std::string>().substr(0, 9), "quote \" a");
}

TEST(EventBacklog, KeepsEventsAcrossRunsAndDropsTheOldestPastItsCap) {
    TempFolder temp;
    {
        platform::EventBacklog backlog(3);
        ASSERT_TRUE(backlog.open(temp.file("backlog.db")));
        int dropped = 0;
        for (int i = 0; i < 5; ++i) dropped += backlog.push({double(i), "e" + std::to_string(i)});
        EXPECT_EQ(dropped, 2);
        EXPECT_EQ(backlog.size(), 3);
    }
    platform::EventBacklog reopened(3);
    ASSERT_TRUE(reopened.open(temp.file("backlog.db")));
    auto oldest = reopened.oldest(10);
    ASSERT_EQ(oldest.size(), 3u);
    EXPECT_EQ(oldest[0].event.name, "e2");
    EXPECT_EQ(oldest[2].event.name, "e4");
    reopened.removeThrough(oldest[1].id);
    EXPECT_EQ(reopened.size(), 1);
    EXPECT_EQ(reopened.oldest(10).front().event.name, "e4");
}

TEST(EventBacklog, ADamagedFileIsKeptAsideAndANewOneStarted) {
    TempFolder temp;
    std::ofstream(temp.file("backlog.db")) << "this is not a database, not even close, and it is long enough";
    platform::LogCapture log;
    platform::EventBacklog backlog(10);
    EXPECT_TRUE(backlog.open(temp.file("backlog.db")));
    EXPECT_TRUE(log.contains("could not be used"));
    backlog.push({1.0, "after"});
    EXPECT_EQ(backlog.size(), 1);
    EXPECT_TRUE(std::filesystem::exists(temp.file("backlog.db.damaged")));
}

TEST(OtlpUploader, BatchIsOtlpLogsJson) {
    std::vector<platform::EventBacklog::Entry> batch = {{1, {1767062089.25, "level-1-play"}},
                                                        {2, {1767062090.0, "GameLaunch-x"}}};
    nlohmann::json body = nlohmann::json::parse(platform::OtlpUploader::batchBody(batch, "com.pex.mallday"));
    const auto& resource = body["resourceLogs"][0];
    EXPECT_EQ(resource["resource"]["attributes"][0]["key"], "service.name");
    EXPECT_EQ(resource["resource"]["attributes"][0]["value"]["stringValue"], "com.pex.mallday");
    const auto& records = resource["scopeLogs"][0]["logRecords"];
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["timeUnixNano"], "1767062089250000000");
    EXPECT_EQ(records[0]["body"]["stringValue"], "level-1-play");
    EXPECT_EQ(records[1]["attributes"][0]["value"]["stringValue"], "GameLaunch-x");
}

}  // namespace

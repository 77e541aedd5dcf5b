// The analytics sinks: JSON lines on disk, the uploader's request shape and its durable backlog.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/ads/ads.h"
#include "platform/base/log.h"
#include "support/temp_folder.h"

namespace {

TEST(JsonLinesSink, OneParsableLinePerEventAppendedAcrossRuns) {
    TempFolder temp;
    // Each run builds and destroys its own sink on the same path. Two runs of two events must
    // leave four lines, so opening the file again may not truncate it.
    for (int run = 0; run < 2; ++run) {
        platform::JsonLinesSink sink(temp.file("analytics.jsonl"));
        sink.record({1767062089.25, "level-1-play"});
        // The quote needs escaping in JSON, and the byte 0xff never occurs in valid UTF-8. Written
        // raw, either would make the parse below throw.
        sink.record({1767062090.0, "quote \" and \xff byte"});
    }
    std::ifstream in(temp.file("analytics.jsonl"));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 4u);
    // The quarter second must survive as .250, so the time is not cut to whole seconds.
    EXPECT_EQ(lines[0]["time"], "2025-12-30T02:34:49.250Z");
    EXPECT_EQ(lines[0]["event"], "level-1-play");
    // The nine characters compared end just before the bad byte's neighbourhood, at the a of
    // "and"; what the byte is turned into is left open.
    EXPECT_EQ(lines[3]["event"].get<std::string>().substr(0, 9), "quote \" a");
}

TEST(EventBacklog, KeepsEventsAcrossRunsAndDropsTheOldestPastItsCap) {
    TempFolder temp;
    {
        platform::EventBacklog backlog(3);
        ASSERT_TRUE(backlog.open(temp.file("backlog.db")));
        int dropped = 0;
        // push returns how many events it dropped. With a cap of 3 the first three fit, and e3 and
        // e4 each push out the oldest, so the sum is 2 and e2, e3 and e4 remain.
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
    // Removal includes the given id: passing the entry of e3 removes e2 and e3 and leaves e4.
    reopened.removeThrough(oldest[1].id);
    EXPECT_EQ(reopened.size(), 1);
    EXPECT_EQ(reopened.oldest(10).front().event.name, "e4");
}

// The game can be killed at any moment after an event is logged: the child logs and ends at once,
// running no destructor and no further frame, as a kill would.
TEST(EventBacklog, EventsAreInTheFileTheMomentTheyAreRecordedWithIdsThatLast) {
    TempFolder temp;
    const std::string path = temp.file("backlog.db");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::setLogToStandardError(false);
        platform::OtlpUploader::Options options;
        options.collector = "http://127.0.0.1:9";
        options.backlogPath = path;
        auto* uploader = new platform::OtlpUploader(options);  // never destroyed, as in a kill
        for (int i = 0; i < 20; ++i) uploader->record({double(i), "event-" + std::to_string(i)});
        ::_exit(0);
    }
    int status = 0;
    // The parent waits for the child to end before it opens the file, so it never reads while
    // events are still being written.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells a child that reached its _exit from one ended by a signal, whose backlog would prove
    // nothing.
    ASSERT_TRUE(WIFEXITED(status));

    std::vector<platform::EventBacklog::Entry> first;
    {
        platform::EventBacklog backlog(100);
        ASSERT_TRUE(backlog.open(path));
        EXPECT_EQ(backlog.size(), 20) << "every event taken before the kill";
        first = backlog.oldest(100);
    }
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first.front().event.name, "event-0");
    // A set folds equal ids together, so a size of 20 means that no two records share one.
    std::set<std::string> uids;
    for (const auto& e : first) {
        EXPECT_EQ(e.uid.size(), 32u);
        uids.insert(e.uid);
    }
    EXPECT_EQ(uids.size(), 20u) << "one id per record";
    // Opening the file a second time shows that the ids are stored with the events and not made up
    // on reading. A batch that is sent again therefore carries the same ids, by which a receiver
    // can spot duplicates.
    platform::EventBacklog again(100);
    ASSERT_TRUE(again.open(path));
    std::vector<platform::EventBacklog::Entry> second = again.oldest(100);
    ASSERT_EQ(second.size(), 20u);
    for (std::size_t i = 0; i < second.size(); ++i) EXPECT_EQ(second[i].uid, first[i].uid) << "sent again, same id";
    nlohmann::json body = nlohmann::json::parse(platform::OtlpUploader::batchBody(second, "com.pex.mallday"));
    // Record 3 of the batch must match entry 3 of the first reading, so the order is kept too. The
    // id is the second attribute, after the one holding the event's name.
    const auto& attributes = body["resourceLogs"][0]["scopeLogs"][0]["logRecords"][3]["attributes"];
    EXPECT_EQ(attributes[1]["key"], "log.record.uid");
    EXPECT_EQ(attributes[1]["value"]["stringValue"], first[3].uid);

    platform::EventBacklog other(100);  // another install's backlog names its records apart
    ASSERT_TRUE(other.open(temp.file("other.db")));
    // The name is the same as that of the first record in the other file, so an id derived from
    // the name alone would fail here.
    other.push({1.0, "event-0"});
    EXPECT_NE(other.oldest(1).front().uid, first.front().uid);
}

TEST(EventBacklog, ADamagedFileIsKeptAsideAndANewOneStarted) {
    TempFolder temp;
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the backlog opens the file.
    std::ofstream(temp.file("backlog.db")) << "this is not a database, not even close, and it is long enough";
    platform::LogCapture log;
    platform::EventBacklog backlog(10);
    // Opening still succeeds on a damaged file: the old one is moved to the same name with
    // .damaged added, and the backlog goes on with an empty one that takes events.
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
    // 1767062089.25 s is 1767062089250000000 ns. It is sent as a string, as JSON for OTLP does
    // with 64-bit integers, because a reader that keeps numbers as doubles would lose the last
    // digits.
    EXPECT_EQ(records[0]["timeUnixNano"], "1767062089250000000");
    EXPECT_EQ(records[0]["body"]["stringValue"], "level-1-play");
    // The event's name travels twice, as the record's body and as its first attribute; one place
    // is checked on each record.
    EXPECT_EQ(records[1]["attributes"][0]["value"]["stringValue"], "GameLaunch-x");
}

}  // namespace

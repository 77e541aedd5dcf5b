// Settings store speed: one durable write (median per write), one read, and the rollback-journal
// alternative the store does not use, for comparison. Files go to $TMPDIR (or /tmp).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/store.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A scratch folder for one benchmark, removed afterwards.
struct Scratch {
    fs::path root;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "mallday-bench-store-XXXXXX").string();
        if (mkdtemp(pattern.data())) root = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// Per-write times, because Google Benchmark reports means and a write's cost is best told by
// its median (a checkpoint now and then makes a few writes slower).
void reportMedian(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_ms"] = micros[micros.size() / 2] / 1000.0;
    state.counters["p90_ms"] = micros[micros.size() * 9 / 10] / 1000.0;
}

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Opens a store on a file with 40 keys left by an earlier run, as a player's file is after a few
// sessions; or, for a first run, on a new file.
bool openStore(platform::SettingsStore& store, const fs::path& path, bool earlierRun) {
    if (!store.open(path.string())) return false;
    if (!earlierRun) return true;
    for (int i = 0; i < 40; ++i) store.setInt("key" + std::to_string(i), i);
    return store.open(path.string());
}

// A level unlock as the game does it: a changed value, committed before setInt returns.
void durableWrites(benchmark::State& state, bool earlierRun) {
    Scratch scratch;
    platform::SettingsStore store;
    if (!openStore(store, scratch.root / "settings.db", earlierRun)) {
        state.SkipWithError("the store could not open its file");
        return;
    }
    std::vector<double> micros;
    int value = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        store.setInt("kKEYMaxUnlockedLvl", ++value);
        micros.push_back(microsSince(start));
    }
    reportMedian(state, micros);
}

// The usual case: a run's first writes, on a file and write-ahead log left by an earlier run.
// Ten runs of twenty writes; the median of the per-run medians is the figure to read.
void BM_DurableWrite(benchmark::State& state) { durableWrites(state, true); }
BENCHMARK(BM_DurableWrite)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(10)->ReportAggregatesOnly(true);

// The very first run, on a new file whose write-ahead log still grows to its working size.
void BM_DurableWriteFirstRun(benchmark::State& state) { durableWrites(state, false); }
BENCHMARK(BM_DurableWriteFirstRun)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_Read(benchmark::State& state) {
    Scratch scratch;
    platform::SettingsStore store;
    openStore(store, scratch.root / "settings.db", true);
    store.setInt("kKEYMaxUnlockedLvl", 12);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("kKEYMaxUnlockedLvl", 0));
}
BENCHMARK(BM_Read);

// The same durable write with SQLite's rollback journal instead of WAL: every commit creates,
// syncs and deletes a journal and syncs the database, which is why the store uses WAL.
void BM_RollbackJournalWrite(benchmark::State& state) {
    Scratch scratch;
    sqlite3* db = nullptr;
    sqlite3_open((scratch.root / "rollback.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                 "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1, &write, nullptr);
    std::vector<double> micros;
    int value = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        sqlite3_bind_text(write, 1, "kKEYMaxUnlockedLvl", -1, SQLITE_STATIC);
        sqlite3_bind_int(write, 2, ++value);
        sqlite3_step(write);
        sqlite3_reset(write);
        micros.push_back(microsSince(start));
    }
    sqlite3_finalize(write);
    sqlite3_close(db);
    reportMedian(state, micros);
}
BENCHMARK(BM_RollbackJournalWrite)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();

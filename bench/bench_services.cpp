// Services: logging one analytics event (JSON-lines sink, and sink plus the uploader's queue), and
// the whole cross-promotion sequence with 10 icons from the reference nginx server on loopback.
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/ads/ads.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/install_systems.h"
#include "platform/net/net.h"
#include "platform/system/app_config.h"
#include "platform/system/application.h"
#include "platform/ui/ui.h"
#include "services/cross_promo_client_controller.h"
#include "services/cross_promotion_server_controller.h"
#include "services/pex_analytics_manager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path scratchFolder(const char* name) {
    fs::path folder =
        fs::temp_directory_path() / (std::string("mallday-bench-") + name + "-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder;
}

// One event through the manager: name lookup, the service, and every sink it has (the backlog
// commits each event to its file as it is recorded). With `perFrame` > 0 the frame's part is timed
// too: that many events, then the once-a-frame poll.
void logEvents(benchmark::State& state, bool withUploader, int perFrame = 0) {
    platform::setLogToStandardError(false);
    fs::path folder = scratchFolder(withUploader ? "queue" : "sink");
    platform::AnalyticsService& service = platform::analyticsService();
    service.clearSinks();
    service.addSink(std::make_shared<platform::JsonLinesSink>((folder / "analytics.jsonl").string()));
    if (withUploader) {
        platform::OtlpUploader::Options options;
        options.collector = "http://127.0.0.1:9";  // never polled here: only the queueing is timed
        options.serviceName = "com.pex.mallday";
        options.backlogPath = (folder / "backlog.db").string();
        options.backlogCapacity = 1 << 30;
        service.addSink(std::make_shared<platform::OtlpUploader>(options));
    }
    platform::Engine engine;
    auto* manager = engine.scenes().createEmpty("Bench").createObject("Analytics")->addComponent<PexAnalyticsManager>();
    engine.frame(1.0 / 60.0);
    int level = 0;
    for (auto _ : state) {
        for (int i = 0; i < std::max(1, perFrame); ++i)
            manager->LogEvent(PexAnalyticsManager::PexAnalyticsEvent::LevelPlay, ++level % 27 + 1);
        if (perFrame > 0) service.poll();
        service.clearRecord();
    }
    service.clearSinks();
    fs::remove_all(folder);
}

void BM_AnalyticsEventSink(benchmark::State& state) { logEvents(state, false); }
void BM_AnalyticsEventSinkAndQueue(benchmark::State& state) { logEvents(state, true); }
BENCHMARK(BM_AnalyticsEventSink)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AnalyticsEventSinkAndQueue)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
// A frame's events, each committed to the backlog, and the uploader's poll.
void BM_AnalyticsFrameWithCommit(benchmark::State& state) { logEvents(state, true, int(state.range(0))); }
BENCHMARK(BM_AnalyticsFrameWithCommit)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int freePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// The reference server, started by its own script and stopped through nginx's pid file.
struct ReferenceServer {
    int port = freePort();
    fs::path runDir = scratchFolder("nginx");
    bool up = false;

    ReferenceServer() {
        fs::path script = fs::path(MALLDAY_ASSETS_DIR).parent_path() / "tools" / "promo-server" / "start.sh";
        std::string command = script.string() + " --port " + std::to_string(port) + " --run-dir " + runDir.string() +
                              " > " + (runDir / "start.out").string() + " 2>&1 &";
        if (std::system(command.c_str()) != 0) return;
        for (int i = 0; i < 200 && !up; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            up = fs::exists(runDir / "nginx.pid");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~ReferenceServer() {
        std::ifstream pidFile(runDir / "nginx.pid");
        if (pid_t pid = 0; pidFile >> pid && pid > 0) kill(pid, SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        fs::remove_all(runDir);
    }
};

// From the feed client's first request to the presenter's start, frames running at real time.
void BM_CrossPromoSequenceTenIcons(benchmark::State& state) {
    platform::setLogToStandardError(false);
    ReferenceServer server;
    if (!server.up) {
        state.SkipWithError("nginx did not start (is it installed?)");
        return;
    }
    platform::application().setPackageIdentifier("com.pex.mallday.bench");  // Group2: ten games
    platform::appConfig().set("crossPromotionBaseUrl",
                              "http://127.0.0.1:" + std::to_string(server.port) + "/CrossPromotion/");
    double longestFrameMs = 0.0;
    int apps = 0;
    for (auto _ : state) {
        platform::Engine engine;
        // The cross-promotion panel: its web requests and its widgets, nothing else.
        using platform::Facility;
        platform::installSystems(engine, {.facilities = Facility::Widgets | Facility::Net});
        platform::Scene& scene = engine.scenes().createEmpty("Bench");
        platform::SceneObject* object = scene.createObject("CrossPromo");
        object->setActive(false);
        object->addComponent<CrossPromoClientController>();
        auto* feed = object->addComponent<CrossPromotionServerController>();
        auto start = Clock::now();
        object->setActive(true);  // enabling starts the sequence
        auto last = start;
        while (!feed->presenterStarted() && Clock::now() - start < std::chrono::seconds(10)) {
            auto now = Clock::now();
            engine.frame(std::chrono::duration<double>(now - last).count());
            auto after = Clock::now();
            longestFrameMs = std::max(longestFrameMs, std::chrono::duration<double, std::milli>(after - now).count());
            last = now;
            std::this_thread::sleep_for(std::chrono::microseconds(500));  // a frame's worth of other work
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        apps = int(feed->CrossPromotionApps.size());
    }
    state.counters["icons"] = apps;
    state.counters["longest_frame_ms"] = longestFrameMs;
}
BENCHMARK(BM_CrossPromoSequenceTenIcons)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

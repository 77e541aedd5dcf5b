// The autopilot's runs over the levels asked for, and its report.
#include "app/autopilot/autopilot.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "app/autopilot/autoplay_report.h"
#include "app/autopilot/autoplay_session.h"
#include "platform/base/log.h"
#include "platform/system/process_stats.h"

namespace autopilot {

// Drives one AutoplaySession through every run and level in turn and gathers the figures. Each
// level goes through reachLevel() and then play(); its result is printed, added to the totals and
// appended to the JSON report, which is rewritten at once. The session is shared by all levels, so
// each starts from the screen the last one left. A level that cannot be reached counts as stuck
// and the loop goes on to the next.
int runAutoplay(platform::Engine& engine, const LaunchOptions& options, std::ostream& out) {
    auto start = std::chrono::steady_clock::now();
    AutoplaySession session(engine, options);
    int asked = 0, completed = 0;
    double gameSeconds = 0.0;
    SightFigures sight;
    nlohmann::json report = {{"pilot", options.bySight ? "by sight" : "map reading"},
                             {"seed", options.seed},
                             {"runs", options.runs},
                             {"levels", nlohmann::json::array()}};
    // Writes the whole report again each time; without a file name it does nothing. A failed write
    // is logged and changes neither the run nor the exit code.
    auto writeOut = [&] {
        std::string error;
        if (!options.autoplayReport.empty() && !writeReport(options.autoplayReport, report, error))
            platform::logError("autoplay: the report was not written: " + error);
    };
    const bool withRun = options.runs > 1;
    for (int run = 1; run <= options.runs; ++run) {
        for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
            ++asked;
            LevelResult result;
            result.run = run;
            result.level = level;
            // Once the window is closed, the remaining levels are still recorded as stuck, so they
            // count in asked and the exit code is 1.
            if (session.quit()) {
                result.outcome = Outcome::Stuck;
                result.why = "the window was closed";
            } else if (!session.reachLevel(level, result.why, result.fromMenu)) {
                result.outcome = Outcome::Stuck;
            } else {
                // Each level and run its own choices, the same for the same seed.
                std::uint32_t seed = options.seed * 2654435761u + std::uint32_t(run) * 97u + std::uint32_t(level);
                // play() returns a fresh LevelResult with default run and fromMenu, so both are
                // put back after the assignment.
                bool fromMenu = result.fromMenu;
                result = session.play(level, seed);
                result.run = run;
                result.fromMenu = fromMenu;
            }
            if (result.outcome == Outcome::Complete) ++completed;
            gameSeconds += result.gameSeconds;
            sight.add(result.sight);
            out << resultLine(result, withRun) << std::endl;
            report["levels"].push_back(levelRecord(result));
            writeOut();
        }
    }
    double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char summary[320];
    std::snprintf(summary, sizeof summary,
                  "autoplay: %d of %d levels complete (%d run%s, seed %u%s): %.1f game s in %.2f real s (%.0fx), "
                  "peak memory %.1f MB",
                  completed, asked, options.runs, options.runs == 1 ? "" : "s", options.seed,
                  options.bySight ? ", by sight" : "", gameSeconds, real, real > 0 ? gameSeconds / real : 0.0,
                  double(platform::peakResidentBytes()) / (1024.0 * 1024.0));
    out << summary << ", " << sight.text();
    // Added only after the last level: a report without "summary" comes from a run that was cut
    // short.
    report["summary"] = {{"levels", asked},
                         {"complete", completed},
                         {"gameSeconds", gameSeconds},
                         {"realSeconds", real},
                         {"playFrames", sight.playFrames},
                         {"characterInSight", sight.moverShare()},
                         {"targetShown", sight.targetShare()},
                         {"markUnderWidgetFrames", sight.markUnderWidget}};
    writeOut();
    // Frames over all elapsed time, then over time spent working: 6000 frames in 100 s with 25 s
    // busy give 60 fps shown and 240 fps of frame work.
    if (!options.headless && session.frames() > 0)
        out << ", " << int(session.frames() / real + 0.5) << " fps shown, "
            << int(session.frames() / std::max(session.busySeconds(), 1e-9) + 0.5) << " fps of frame work";
    out << std::endl;
    return completed == asked ? 0 : 1;
}

}  // namespace autopilot

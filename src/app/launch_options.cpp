// Reading the command line.
#include "app/launch_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "state/kel_constants.h"

namespace {

bool parseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A finite number in [min, max]; writes "NAME needs a number in MIN..MAX, got TEXT" otherwise.
bool parseNumberIn(const std::string& name, const std::string& text, double min, double max, double& out,
                   std::string& error) {
    if (parseNumber(text, out) && out >= min && out <= max) return true;
    char range[64];
    std::snprintf(range, sizeof range, "%g..%g", min, max);
    error = name + " needs a number in " + range + ", got " + text;
    return false;
}

bool parseInteger(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "A-B" or "A": level indices within 0..26, A <= B.
bool parseLevelRange(const std::string& text, int& first, int& last) {
    std::size_t dash = text.find('-');
    std::string a = text.substr(0, dash), b = dash == std::string::npos ? a : text.substr(dash + 1);
    return parseInteger(a, first) && parseInteger(b, last) && first >= 0 && last < KelConstants::TOTAL_LEVELS &&
           first <= last;
}

}  // namespace

std::string launchUsage() {
    return "usage: mallday [--headless] [--scene NAME] [--level N] [--seconds S] [--frame-time S] [--start]\n"
           "               [--automation [--automation-port N]] [--autoplay [--levels A-B] [--runs N] [--seed S]\n"
           "               [--by-sight] [--autoplay-report FILE]]\n"
           "               [--data-dir DIR] [--config FILE] [--platform NAME] [--screenshot-after S FILE]\n"
           "               [--help]\n"
           "  --level N         the level index, 0.." +
           std::to_string(KelConstants::TOTAL_LEVELS - 1) +
           "\n"
           "  --seconds S       run S seconds (0..86400), then exit: game time headless, real time in a\n"
           "                    window; not with --automation, whose requests move the time\n"
           "  --frame-time S    the fixed frame time headless and under --automation, 0.0001..1 s (default\n"
           "                    1/60); one frame moves the game at most 1/3 s, and --seconds counts the\n"
           "                    time the game moved, so longer frames only make more of them\n"
           "  --autoplay        the autopilot plays levels A..B (default 0..26) N times (1..10000) with the\n"
           "                    seed S (0..4294967295) from the splash screen on; exit 0 only if all complete\n"
           "  --by-sight        the autopilot sees only what a player sees: the screen, the HUD's texts\n"
           "  --autoplay-report FILE  a JSON report of each level played, written as the levels end";
}

std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions options;
    bool autoplayDetails = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") options.help = true;
        else if (arg == "--headless") options.headless = true;
        else if (arg == "--automation") options.automation = true;
        else if (arg == "--start") options.startPlay = true;
        else if (arg == "--scene") {
            if (!value(options.scene)) return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) return std::nullopt;
        } else if (arg == "--config") {
            if (!value(options.configFile)) return std::nullopt;
        } else if (arg == "--platform") {
            if (!value(options.platform)) return std::nullopt;
        } else if (arg == "--level") {
            int level = 0;
            if (!value(text)) return std::nullopt;
            if (!parseInteger(text, level) || level < 0 || level >= KelConstants::TOTAL_LEVELS) {
                error = "--level needs a level index 0.." + std::to_string(KelConstants::TOTAL_LEVELS - 1) + ", got " +
                        text;
                return std::nullopt;
            }
            options.level = level;
        } else if (arg == "--seconds") {
            double seconds = 0;
            if (!value(text)) return std::nullopt;
            if (!parseNumberIn(arg, text, 0.0, kMaxRunSeconds, seconds, error)) return std::nullopt;
            options.seconds = seconds;
        } else if (arg == "--frame-time") {
            double frame = 0;
            if (!value(text)) return std::nullopt;
            if (!parseNumberIn(arg, text, kMinFrameTime, kMaxFrameTime, frame, error)) return std::nullopt;
            options.frameTime = frame;
        } else if (arg == "--screenshot-after") {
            double seconds = 0;
            if (!value(text)) return std::nullopt;
            if (!parseNumber(text, seconds) || seconds < 0) {
                error = "--screenshot-after needs a number >= 0, got " + text;
                return std::nullopt;
            }
            if (!value(options.screenshotFile)) return std::nullopt;
            if (options.screenshotFile.empty()) {
                error = "--screenshot-after needs a file name";
                return std::nullopt;
            }
            options.screenshotAfter = seconds;
        } else if (arg == "--automation-port") {
            int port = 0;
            if (!value(text)) return std::nullopt;
            if (!parseInteger(text, port) || port < 1 || port > 65535) {
                error = "--automation-port needs 1..65535, got " + text;
                return std::nullopt;
            }
            options.automationPort = port;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--levels") {
            if (!value(text)) return std::nullopt;
            if (!parseLevelRange(text, options.firstLevel, options.lastLevel)) {
                error = "--levels needs A-B with 0 <= A <= B <= 26, got " + text;
                return std::nullopt;
            }
            autoplayDetails = true;
        } else if (arg == "--runs") {
            if (!value(text)) return std::nullopt;
            if (!parseInteger(text, options.runs) || options.runs < 1 || options.runs > 10000) {
                error = "--runs needs 1..10000, got " + text;
                return std::nullopt;
            }
            autoplayDetails = true;
        } else if (arg == "--seed") {
            long long seed = 0;
            if (!value(text)) return std::nullopt;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, seed);
            if (ec != std::errc() || ptr != end || seed < 0 || seed > 4294967295LL) {
                error = "--seed needs 0..4294967295, got " + text;
                return std::nullopt;
            }
            options.seed = std::uint32_t(seed);
            autoplayDetails = true;
        } else if (arg == "--by-sight") {
            options.bySight = true;
            autoplayDetails = true;
        } else if (arg == "--autoplay-report") {
            if (!value(options.autoplayReport)) return std::nullopt;
            if (options.autoplayReport.empty()) {
                error = "--autoplay-report needs a file name";
                return std::nullopt;
            }
            autoplayDetails = true;
        } else {
            error = "unknown argument " + arg;
            return std::nullopt;
        }
    }
    if (options.seconds && (options.automation || options.automationPort)) {
        error = "--seconds does not go with --automation: the driver's requests move the time";
        return std::nullopt;
    }
    if (autoplayDetails && !options.autoplay) {
        error = "--levels, --runs, --seed, --by-sight and --autoplay-report go with --autoplay";
        return std::nullopt;
    }
    if (options.autoplay && (options.automation || options.automationPort)) {
        error = "--autoplay and --automation cannot be combined";
        return std::nullopt;
    }
    if (options.autoplay && (options.seconds || options.screenshotAfter || options.startPlay)) {
        error = "--autoplay plays until its levels end: leave out --seconds, --start and --screenshot-after";
        return std::nullopt;
    }
    if (options.autoplay && (options.level || options.scene != "Splash")) {
        error = "--autoplay starts at Splash and picks its levels with --levels";
        return std::nullopt;
    }
    return options;
}

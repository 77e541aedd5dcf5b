// Reading the command line: one table of options, which both the parser and the usage text read.
#include "app/launch_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "state/kel_constants.h"

namespace {

// Turns the words of the command line into a LaunchOptions, or into one sentence saying why they
// were refused. parseLaunchOptions takes a word, looks up its row in the option table and calls
// the row's reader, which pulls its own values from the same Arguments cursor, so the row alone
// decides how many words it uses up. A failure travels back as false, with its text already in the
// caller's error string. The rules between options run after the last word, so the order in which
// options are typed does not matter to them. The usage text walks the same table.
const int kLastLevel = KelConstants::TOTAL_LEVELS - 1;
constexpr int kMaxRuns = 10'000;
// The largest unsigned 32-bit value, so the cast to std::uint32_t in the --seed reader loses
// nothing.
constexpr long long kMaxSeed = 4'294'967'295LL;

// Strict parse that ignores the locale: from_chars takes no leading blank or plus sign, and the
// whole text must be used up. "1.5s" is refused, though `out` then already holds 1.5, so callers
// must go by the result.
bool parseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars also reads "inf" and "nan", hence the isfinite test.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Decimal digits with an optional minus. "2.5" stops at the point, so ptr falls short of the end;
// a number too big for long long comes back as an error in ec.
bool parseInteger(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// An integer in [min, max]; anything else (a fraction, a word, an overflow) is refused.
bool parseIntegerIn(const std::string& text, long long min, long long max, long long& out) {
    return parseInteger(text, out) && out >= min && out <= max;
}

// "A-B" or "A": level indices within the levels, A <= B.
bool parseLevelRange(const std::string& text, int& first, int& last) {
    // Splits at the first dash: "3-7" gives "3" and "7", while "5" gives "5" twice. A leading dash
    // leaves the first part empty and "2--4" leaves "-4" as the second; both are refused below.
    std::size_t dash = text.find('-');
    std::string a = text.substr(0, dash), b = dash == std::string::npos ? a : text.substr(dash + 1);
    long long from = 0, to = 0;
    // Both ends are checked before either output is written, so a refused range leaves `first` and
    // `last` as they were.
    if (!parseIntegerIn(a, 0, kLastLevel, from) || !parseIntegerIn(b, 0, kLastLevel, to) || from > to) return false;
    first = int(from);
    last = int(to);
    return true;
}

// The words after the option being read, one at a time.
class Arguments {
public:
    // Keeps references only: the words and the error string must outlive this object.
    Arguments(const std::vector<std::string>& args, std::string& error) : args_(args), error_(error) {}

    bool done() const { return next_ >= args_.size(); }
    // Does no bounds check, so ask done() first. The reference points into the caller's list and
    // stays good while further words are taken.
    const std::string& take() { return args_[next_++]; }
    const std::string& option() const { return option_; }
    void startOption(const std::string& name) { option_ = name; }

    // The option's next value; "NAME needs a value" when the line ends first.
    bool value(std::string& out) {
        // The next word is taken whatever it looks like, so in "--seconds -5" the -5 reaches the
        // range check and is refused there with its own message.
        if (done()) return fail(option_ + " needs a value");
        out = take();
        return true;
    }
    // Returns false every time, so a reader can write the message and give up in one expression.
    bool fail(const std::string& message) {
        error_ = message;
        return false;
    }

private:
    const std::vector<std::string>& args_;
    std::string& error_;
    std::size_t next_ = 0;
    std::string option_;
};

// A finite number in [min, max] as the option's value; "NAME needs a number in MIN..MAX, got TEXT" otherwise.
bool numberIn(Arguments& in, double min, double max, double& out) {
    std::string text;
    if (!in.value(text)) return false;
    if (parseNumber(text, out) && out >= min && out <= max) return true;
    char range[64];
    // %g drops trailing zeros, so a bound of 1 prints as "1" and 0.0001 stays "0.0001".
    std::snprintf(range, sizeof range, "%g..%g", min, max);
    return in.fail(in.option() + " needs a number in " + range + ", got " + text);
}

// An integer in [min, max] as the option's value; `refusal` plus ", got TEXT" otherwise.
bool integerIn(Arguments& in, long long min, long long max, const std::string& refusal, long long& out) {
    std::string text;
    if (!in.value(text)) return false;
    // fail() runs only when the parse or the range check refused the text.
    return parseIntegerIn(text, min, max, out) || in.fail(refusal + ", got " + text);
}

// A value that names a file: refused when empty.
bool fileName(Arguments& in, std::string& out) {
    // The order matters: when no word is left, value() has already written its message and the &&
    // keeps the second one from replacing it. An empty name can still arrive, as a quoted "" in a
    // shell.
    return in.value(out) && (!out.empty() || in.fail(in.option() + " needs a file name"));
}

// One option: its names, the words after it as the usage shows them, whether it is one of the
// autoplay's details (only with --autoplay), its usage lines, and how it reads its values into
// the options (false with the error written).
struct Option {
    const char* name;
    const char* alias;  // "" for none
    const char* argument;
    bool autoplayDetail;
    std::string about;
    // A plain function pointer, so the lambdas in the table can capture nothing; all they need
    // comes through the two parameters or from namespace scope.
    bool (*read)(Arguments& in, LaunchOptions& options);
};

const std::vector<Option>& optionTable() {
    // Built once, on the first call. findOption hands out pointers into it, so it must stay
    // unchanged afterwards. The order of the rows is the order of the usage text.
    static const std::vector<Option> table = {
        {"--headless", "", "", false, "no window and no audio device, at a fixed frame time",
         [](Arguments&, LaunchOptions& o) {
             o.headless = true;
             return true;
         }},
        {"--scene", "", "NAME", false,
         "start in that scene (default Splash; also Menus, Gameplay, Sandbox, Rig, WorldTour, AdsTest)",
         [](Arguments& in, LaunchOptions& o) { return in.value(o.scene); }},
        {"--level", "", "N", false, "the level index, 0.." + std::to_string(kLastLevel),
         [](Arguments& in, LaunchOptions& o) {
             long long level = 0;
             if (!integerIn(in, 0, kLastLevel, "--level needs a level index 0.." + std::to_string(kLastLevel), level))
                 return false;
             // The range check above makes this narrowing lossless.
             o.level = int(level);
             return true;
         }},
        {"--seconds", "", "S", false,
         "run S seconds (0..86400), then exit: game time headless, real time in a window; not with "
         "--automation, whose requests move the time",
         [](Arguments& in, LaunchOptions& o) {
             double seconds = 0;
             if (!numberIn(in, 0.0, kMaxRunSeconds, seconds)) return false;
             o.seconds = seconds;
             return true;
         }},
        {"--frame-time", "", "S", false,
         "the fixed frame time headless and under --automation, 0.0001..1 s (default 1/60); one frame "
         "moves the game at most 1/3 s, and --seconds counts the time the game moved, so longer frames "
         "only make more of them",
         [](Arguments& in, LaunchOptions& o) { return numberIn(in, kMinFrameTime, kMaxFrameTime, o.frameTime); }},
        {"--start", "", "", false, "press the objective dialog's OK once the level is set up",
         [](Arguments&, LaunchOptions& o) {
             o.startPlay = true;
             return true;
         }},
        {"--automation", "", "", false,
         "the automation driver: JSON requests on standard input, replies on standard output",
         [](Arguments&, LaunchOptions& o) {
             o.automation = true;
             return true;
         }},
        {"--automation-port", "", "N", false,
         "the same protocol on 127.0.0.1:N (1..65535), guarded by a token in the data folder",
         [](Arguments& in, LaunchOptions& o) {
             long long port = 0;
             if (!integerIn(in, 1, 65535, "--automation-port needs 1..65535", port)) return false;
             o.automationPort = int(port);
             return true;
         }},
        {"--autoplay", "", "", false,
         "the autopilot plays levels A..B (default 0.." + std::to_string(kLastLevel) +
             ") N times (1..10000) with the "
             "seed S (0..4294967295) from the splash screen on; exit 0 only if all complete",
         [](Arguments&, LaunchOptions& o) {
             o.autoplay = true;
             return true;
         }},
        {"--levels", "", "A-B", true, "the levels the autopilot plays",
         [](Arguments& in, LaunchOptions& o) {
             std::string text;
             if (!in.value(text)) return false;
             return parseLevelRange(text, o.firstLevel, o.lastLevel) ||
                    in.fail("--levels needs A-B with 0 <= A <= B <= " + std::to_string(kLastLevel) + ", got " + text);
         }},
        {"--runs", "", "N", true, "how many times it plays them",
         [](Arguments& in, LaunchOptions& o) {
             long long runs = 0;
             if (!integerIn(in, 1, kMaxRuns, "--runs needs 1..10000", runs)) return false;
             o.runs = int(runs);
             return true;
         }},
        {"--seed", "", "S", true, "the seed of its choices",
         [](Arguments& in, LaunchOptions& o) {
             long long seed = 0;
             if (!integerIn(in, 0, kMaxSeed, "--seed needs 0..4294967295", seed)) return false;
             o.seed = std::uint32_t(seed);
             return true;
         }},
        {"--by-sight", "", "", true, "the pilot that sees only what a player sees: the screen, the HUD's texts",
         [](Arguments&, LaunchOptions& o) {
             o.bySight = true;
             return true;
         }},
        {"--autoplay-report", "", "FILE", true, "a JSON report of each level played, written as the levels end",
         [](Arguments& in, LaunchOptions& o) { return fileName(in, o.autoplayReport); }},
        {"--data-dir", "", "DIR", false, "settings, log and analytics (default $XDG_DATA_HOME/mallday)",
         [](Arguments& in, LaunchOptions& o) { return in.value(o.dataDir); }},
        {"--config", "", "FILE", false, "a JSON object of settings over assets/config/app.json",
         [](Arguments& in, LaunchOptions& o) { return in.value(o.configFile); }},
        {"--platform", "", "NAME", false, "the platform the game believes it runs on (linux, android, ios, web)",
         [](Arguments& in, LaunchOptions& o) { return in.value(o.platform); }},
        {"--screenshot-after", "", "S FILE", false,
         "write a PNG of the screen after S seconds, then quit (headless too)",
         [](Arguments& in, LaunchOptions& o) {
             std::string text;
             double seconds = 0;
             if (!in.value(text)) return false;
             // Checked here instead of through numberIn, because this time has a lower bound but
             // no upper one.
             if (!parseNumber(text, seconds) || seconds < 0)
                 return in.fail("--screenshot-after needs a number >= 0, got " + text);
             if (!fileName(in, o.screenshotFile)) return false;
             o.screenshotAfter = seconds;
             return true;
         }},
        {"--help", "-h", "", false, "print this usage and exit 0",
         [](Arguments&, LaunchOptions& o) {
             // Only sets the flag; reading goes on, so a bad word after --help still refuses the
             // whole line.
             o.help = true;
             return true;
         }},
    };
    return table;
}

// Whole words only: "--level=3" matches nothing. The test for an empty alias keeps an empty
// argument from matching the first option that has no alias.
const Option* findOption(const std::string& arg) {
    for (const Option& option : optionTable())
        if (arg == option.name || (*option.alias && arg == option.alias)) return &option;
    return nullptr;
}

std::string withArgument(const Option& option) {
    return std::string(option.name) + (*option.argument ? std::string(" ") + option.argument : "");
}

// "--levels, --runs, --seed, --by-sight and --autoplay-report"
std::string autoplayDetailNames() {
    std::vector<std::string> names;
    for (const Option& option : optionTable())
        if (option.autoplayDetail) names.push_back(option.name);
    std::string text;
    // The first name gets no separator, the last " and ", the others ", ". Testing for the first
    // before the last keeps a list of one name free of a leading "and".
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

// `text` broken between words into lines of at most `width`, each after the first led by `indent`.
std::string wrapped(const std::string& text, std::size_t width, const std::string& indent) {
    std::string out, line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t space = text.find(' ', start);
        std::string word = text.substr(start, space == std::string::npos ? std::string::npos : space - start);
        // At the last word `space` is npos, and npos + 1 would wrap round to 0 and start the text
        // again, so the end is set outright.
        start = space == std::string::npos ? text.size() : space + 1;
        // The 1 is the joining blank. With width 5, "aa bb cc" breaks after "aa bb": 5 + 1 + 2 is
        // over 5. A word longer than the width stays whole on a line of its own. The indent is not
        // counted, so the caller subtracts it from the width.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n" + indent;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line;
}

// The rules between options, once every option has been read.
bool checkCombinations(const LaunchOptions& options, bool autoplayDetails, std::string& error) {
    auto refuse = [&](const std::string& message) {
        error = message;
        return false;
    };
    // The first rule broken gives the message; later ones are not looked at.
    if (options.seconds && (options.automation || options.automationPort))
        return refuse("--seconds does not go with --automation: the driver's requests move the time");
    // Needs the separate flag because the stored values cannot tell a detail that was typed from
    // one left at its default.
    if (autoplayDetails && !options.autoplay) return refuse(autoplayDetailNames() + " go with --autoplay");
    if (options.autoplay && (options.automation || options.automationPort))
        return refuse("--autoplay and --automation cannot be combined");
    if (options.autoplay && (options.seconds || options.screenshotAfter || options.startPlay))
        return refuse("--autoplay plays until its levels end: leave out --seconds, --start and --screenshot-after");
    if (options.autoplay && (options.level || options.scene != "Splash"))
        return refuse("--autoplay starts at Splash and picks its levels with --levels");
    return true;
}

}  // namespace

std::string launchUsage() {
    constexpr std::size_t kWidth = 100, kColumn = 29;
    // As wide as "usage: mallday", so continued lines start under the first option.
    const std::string synopsisIndent(14, ' ');
    // `line` copies the last line of `usage` only to measure it against kWidth.
    std::string usage = "usage: mallday", line = usage;
    for (const Option& option : optionTable()) {
        std::string word = " [" + withArgument(option) + "]";
        if (line.size() + word.size() > kWidth) {
            usage += "\n" + synopsisIndent;
            line = synopsisIndent;
        }
        usage += word;
        line += word;
    }
    for (const Option& option : optionTable()) {
        std::string head = "  " + withArgument(option) + (*option.alias ? std::string(", ") + option.alias : "");
        // Pads to the text column: "  --screenshot-after S FILE" is 27 long and gets 2 blanks. A
        // head of 29 or more gets a single blank, and its text starts further right.
        head += std::string(head.size() < kColumn ? kColumn - head.size() : 1, ' ');
        // The autopilot's details say so, where the synopsis cannot nest them under --autoplay.
        std::string about = (option.autoplayDetail ? "with --autoplay: " : "") + option.about;
        usage += "\n" + head + wrapped(about, kWidth - kColumn, std::string(kColumn, ' '));
    }
    return usage;
}

// `args` must not include the program's name, which would be refused as an unknown argument.
// `error` is written only on failure. When an option is repeated, the last value wins.
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions options;
    // Set before the loop so that --levels can override it.
    options.lastLevel = kLastLevel;
    bool autoplayDetails = false;
    Arguments in(args, error);
    while (!in.done()) {
        const std::string& arg = in.take();
        const Option* option = findOption(arg);
        if (!option) {
            error = "unknown argument " + arg;
            return std::nullopt;
        }
        // Must come before read(), whose messages name the current option.
        in.startOption(arg);
        if (!option->read(in, options)) return std::nullopt;
        autoplayDetails = autoplayDetails || option->autoplayDetail;
    }
    if (!checkCombinations(options, autoplayDetails, error)) return std::nullopt;
    return options;
}

// Requests that read what the game did or stored: prefs, setPref, log, sounds, urls, vibrations,
// and adOutcome, which decides how the next test ad ends.
#include <array>
#include <limits>

#include "app/automation/driver.h"
#include "app/automation/log_buffer.h"
#include "platform/audio/audio_system.h"
#include "platform/store/store.h"
#include "platform/system/url_opener.h"

namespace automation {
namespace {

// Reports on stored settings, log lines, played sounds, opened links and vibrations, mostly from
// facilities reached through the platform's own accessors, the rest through the driver. Two
// requests also change state, setPref and adOutcome, and both answer with what is held afterwards.
// The words listed here are the ones adOutcome accepts; its error text spells them out again, so
// the two must change together.
constexpr std::array<std::string_view, 4> kAdOutcomes = {"completed", "skipped", "closed", "failed"};

json allPrefs() {
    // Starting from an object makes an empty store come out as {} and not as null.
    json prefs = json::object();
    for (const auto& [key, value] : platform::settings().all()) prefs[key] = value;
    return prefs;
}

json soundRecord(const platform::PlayRecord& record) {
    return {{"id", record.id},
            {"clip", record.clip},
            {"source", record.source},
            {"looped", record.looped},
            {"startTime", record.startTime},
            {"stopTime", record.stopTime},
            {"playedSeconds", record.playedSeconds},
            {"end", std::string(platform::playEndName(record.end))}};
}

}  // namespace

void addReportCommands(Driver& driver) {
    driver.addCommand("prefs", [](const Request&, json& reply) { reply["prefs"] = allPrefs(); });

    driver.addCommand("setPref", [](const Request& r, json& reply) {
        std::string key = r.string("key");
        // The limit counts bytes, so a key of two-byte UTF-8 letters reaches it at half as many
        // letters.
        if (key.empty() || key.size() > platform::SettingsStore::kMaxKeyBytes)
            throw RequestError("field 'key' must be 1.." + std::to_string(platform::SettingsStore::kMaxKeyBytes) +
                               " bytes");
        const json& value = r.value("value");
        // true and "5" stop here, while 1.5 is a JSON number and goes on to integerValue.
        if (!value.is_number())
            throw RequestError("wrong value type for 'value': the settings store keeps integers, got " + brief(value));
        using Limits = std::numeric_limits<int>;
        // The bounds passed are those of int itself, so the cast cannot cut a value that lies
        // within them.
        int stored = int(integerValue(value, "field 'value'", Limits::min(), Limits::max()));
        const bool saved = platform::settings().setInt(key, stored);
        reply["prefs"] = allPrefs();
        reply["saved"] = saved;
        // Not thrown as a RequestError, because handle would then drop "prefs" and "saved" from
        // the reply. The "ok" set here stays, as handle adds one only where it is missing.
        if (!saved) {
            // The game holds the value for this run; a caller that relies on it being kept must know.
            reply["ok"] = false;
            reply["error"] = "'" + shown(key) + "' was not saved to disk (see the log); it holds for this run only";
        }
    });

    driver.addCommand("log", [&driver](const Request& r, json& reply) {
        // 1LL << 53 is 9007199254740992; up to there a double holds every integer exactly, which
        // matters to clients that read JSON numbers as doubles.
        long long since = r.optionalInteger("since", 0, 1LL << 53).value_or(0);
        reply["lines"] = driver.log().linesSince(since);
        reply["last"] = driver.log().lastNumber();
    });

    driver.addCommand("sounds", [](const Request& r, json& reply) {
        long long since = r.optionalInteger("since", 0, 1LL << 53).value_or(0);
        json sounds = json::array();
        // Without a current audio system the reply is an empty list, not an error.
        if (platform::AudioSystem* audio = platform::AudioSystem::current())
            for (const platform::PlayRecord& record : audio->playLog().records())
                if ((long long)record.id > since) sounds.push_back(soundRecord(record));
        reply["sounds"] = std::move(sounds);
    });

    driver.addCommand("urls", [](const Request&, json& reply) { reply["urls"] = platform::urlOpener().opened(); });
    driver.addCommand("vibrations", [&driver](const Request&, json& reply) {
        // Looked up when the request comes, since the hooks are wired after the driver's
        // constructor has registered this command.
        auto& count = driver.hooks().input.vibrationCount;
        reply["count"] = count ? count() : 0;
        reply["wired"] = bool(count);
    });

    driver.addCommand("adOutcome", [&driver](const Request& r, json& reply) {
        if (auto value = r.optionalString("value")) {
            bool known = false;
            for (std::string_view outcome : kAdOutcomes) known = known || outcome == *value;
            if (!known)
                throw RequestError("field 'value' must be completed, skipped, closed or failed, got '" + shown(*value) +
                                   "'");
            // Kept in the driver even with no hook: wireFacilityHooks passes the kept value on
            // when it sets the hook.
            driver.adOutcome = *value;
            if (driver.hooks().adOutcome) driver.hooks().adOutcome(*value);
        }
        reply["value"] = driver.adOutcome;
        reply["wired"] = bool(driver.hooks().adOutcome);
    });
}

}  // namespace automation

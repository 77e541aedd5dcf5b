// Building and writing the autopilot's report.
#include "app/autopilot/autoplay_report.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace autopilot {

// Turns a LevelResult into its JSON record and puts the finished report on disk. The record's last
// three keys exist only for levels not completed, so readers must not expect them elsewhere.
// writeReport() fills a temporary file first and then renames it over the old report.
nlohmann::json levelRecord(const LevelResult& r) {
    nlohmann::json record = {
        {"run", r.run},
        {"level", r.level},
        {"outcome", outcomeName(r.outcome)},
        {"gameSeconds", r.gameSeconds},
        {"realSeconds", r.realSeconds},
        {"fromMenu", r.fromMenu},
        {"playFrames", r.sight.playFrames},
        {"characterInSight", r.sight.moverShare()},
        {"targetShown", r.sight.targetShare()},
        {"markUnderWidgetFrames", r.sight.markUnderWidget},
    };
    if (r.outcome != Outcome::Complete) {
        record["why"] = r.why;
        record["screenshot"] = r.screenshot.empty() ? nlohmann::json(nullptr) : nlohmann::json(r.screenshot);
        record["lookingAt"] = r.lookingAt;
    }
    return record;
}

bool writeReport(const std::string& file, const nlohmann::json& report, std::string& error) {
    const std::filesystem::path path(file), temporary = path.string() + ".partial";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << report.dump(2) << '\n';
        // Closing flushes the buffer, so a late write error, such as a full disk, shows in the
        // check below before the old report is replaced.
        out.close();
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(temporary, path, failed);
    if (failed) {
        // The message is taken before remove() overwrites the error code.
        error = "cannot replace " + path.string() + ": " + failed.message();
        std::filesystem::remove(temporary, failed);
        return false;
    }
    return true;
}

}  // namespace autopilot

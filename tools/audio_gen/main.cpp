// mallday_audio_gen: synthesises the game's sound clips into a folder (default assets/audio).
#include <cstdio>
#include <filesystem>
#include <functional>

#include "clips.h"
#include "platform/audio/wav.h"
#include "synth.h"

// Makes the output folder, then runs each generator in the table in turn, saves its samples as a
// mono WAV and prints the clip's length. The first failure ends the run with exit code 1, and
// clips saved before it stay on disk.
int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "assets/audio";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "audio_gen: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    // Each row pairs a file name without its extension with the function that makes the samples.
    // Nothing is synthesised until the loop calls that function, so one clip is held at a time.
    const std::pair<const char*, std::function<std::vector<double>()>> clips[] = {
        {"menu_music", audiogen::menuMusic},         {"gameplay_music", audiogen::gameplayMusic},
        {"button_click", audiogen::buttonClick},     {"game_over", audiogen::gameOver},
        {"level_complete", audiogen::levelComplete}, {"scream", audiogen::scream},
        {"engine_car", audiogen::carEngine},         {"engine_motorbike", audiogen::motorbikeEngine},
        {"engine_buggy", audiogen::buggyMotor},      {"horn", audiogen::horn},
        {"tyre_screech", audiogen::tyreScreech},     {"footstep", audiogen::footstep},
        {"mall_ambience", audiogen::mallAmbience},   {"street_noise", audiogen::streetNoise},
    };
    for (const auto& [name, make] : clips) {
        const std::vector<double> samples = make();
        const std::filesystem::path path = folder / (std::string(name) + ".wav");
        // The generators work in double; the samples are narrowed to float here, and the 1 is the
        // channel count.
        platform::Clip clip{name, audiogen::kRate, 1, std::vector<float>(samples.begin(), samples.end())};
        if (!platform::saveWav(path.string(), clip)) return 1;
        std::printf("%-16s %6.2f s\n", name, double(samples.size()) / audiogen::kRate);
    }
    return 0;
}

// Ogg Vorbis decoding: the shipped clips, the library's choice between .ogg and .wav, and bad
// files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "support/temp_folder.h"

namespace platform {
namespace {

// Exercises decoding at three levels: shipped clips loaded by path, a ClipLibrary choosing among
// files in a scratch folder, and raw bytes handed to decodeOggVorbis. The damaged inputs are
// mostly copies of button_click.ogg, read whole by fileBytes and then altered in a few places, so
// the failure comes from that change alone. Failures are observed through the returned clip and a
// LogCapture that is created just before the call under test.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(OggVorbis, ShippedClipsDecodeWithTheirRateAndLength) {
    for (const char* name : {"button_click", "menu_music", "engine_car"}) {
        const Clip clip = loadOggVorbis(std::string(MALLDAY_ASSETS_DIR "/audio/") + name + ".ogg");
        ASSERT_FALSE(clip.empty()) << name;
        EXPECT_EQ(clip.name, name);
        EXPECT_EQ(clip.sampleRate, 22050) << name;
        EXPECT_EQ(clip.channels, 1) << name;
        // Written as two comparisons joined by && so that a NaN sample fails as well as one out of
        // range.
        for (float v : clip.samples) ASSERT_TRUE(v >= -1.0f && v <= 1.0f) << name;
    }
}

TEST(OggVorbis, TheLibraryPrefersOggAndFallsBackToWav) {
    TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    std::filesystem::copy_file(MALLDAY_ASSETS_DIR "/audio/button_click.ogg", folder / "both.ogg");
    // The tone shares its base name with the Ogg file but runs at 8000 Hz, so the sample rate
    // alone tells which file was opened.
    Clip tone{"both", 8000, 1, std::vector<float>(800, 0.25f)};
    ASSERT_TRUE(saveWav((folder / "both.wav").string(), tone));
    ASSERT_TRUE(saveWav((folder / "only_wav.wav").string(), tone));

    ClipLibrary library(folder.string());
    const ClipPtr both = library.get("both");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->sampleRate, 22050) << "the Ogg file wins over the WAV";
    // Compares shared pointers, not contents: a name with its extension must reach the clip
    // already loaded.
    EXPECT_EQ(library.get("both.ogg"), both);
    const ClipPtr wav = library.get("only_wav");
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->frames(), 800);

    LogCapture log;
    EXPECT_EQ(library.get("missing"), nullptr);
    EXPECT_TRUE(log.contains("missing"));
}

TEST(OggVorbis, BadFilesGiveAnEmptyClipAndOneErrorLine) {
    const std::vector<std::uint8_t> shipped = fileBytes(MALLDAY_ASSETS_DIR "/audio/button_click.ogg");
    // Guards the fixed offsets below: the 60-byte head and the 40 garbled bytes must lie inside
    // the file.
    ASSERT_GT(shipped.size(), 200u);
    std::vector<std::uint8_t> headOnly(shipped.begin(), shipped.begin() + 60);
    std::vector<std::uint8_t> garbled = shipped;
    for (std::size_t i = 0; i < 40; ++i) garbled[i] ^= 0x5a;
    Clip tone{"tone", 8000, 1, std::vector<float>(100, 0.1f)};
    // The comment header's vendor length (just after "\x03vorbis" on the second page) made to
    // claim more than its packet holds, and a negative count of comments.
    const auto commentHeader = [&] {
        // The bound keeps both the six-letter comparison and the returned index inside the file. A
        // match returns at least 7, so 0 can stand for "not found".
        for (std::size_t i = 0; i + 7 < shipped.size(); ++i)
            if (shipped[i] == 3 && std::equal(shipped.begin() + std::ptrdiff_t(i) + 1,
                                              shipped.begin() + std::ptrdiff_t(i) + 7, "vorbis"))
                return i + 7;
        return std::size_t(0);
    }();
    ASSERT_GT(commentHeader, 0u);
    std::vector<std::uint8_t> longVendor = shipped;
    // The length is little-endian, so its fourth byte is the highest: 0x7f there claims at least
    // 0x7f000000 bytes while staying positive as a signed number.
    longVendor[commentHeader + 3] = 0x7f;
    std::vector<std::uint8_t> negativeCount = shipped;
    // Reads the low two bytes of the length, enough for a vendor string under 65536 bytes: 0x2c,
    // 0x01 gives 300.
    const std::uint32_t vendorLength = std::uint32_t(shipped[commentHeader]) | std::uint32_t(shipped[commentHeader + 1]) << 8;
    // The count follows the 4 length bytes and the vendor string; with a vendor length of 300 it
    // starts 304 bytes after commentHeader.
    for (int b = 0; b < 4; ++b) negativeCount[commentHeader + 4 + vendorLength + std::size_t(b)] = 0xf0;

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not an Ogg Vorbis file"},
        {"text", {'O', 'g', 'g', 'S', ' ', 'n', 'o', 't', ' ', 'r', 'e', 'a', 'l', 'l', 'y'}, "not an Ogg Vorbis file"},
        {"head only", headOnly, "not an Ogg Vorbis file"},
        {"garbled", garbled, "not an Ogg Vorbis file"},
        {"a wav", encodeWav(tone), "not an Ogg Vorbis file"},
        {"vendor longer than its header", longVendor, "a damaged comment header"},
        {"negative comment count", negativeCount, "a damaged comment header"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const Clip clip = decodeOggVorbis(c.bytes, c.name);
        EXPECT_TRUE(clip.empty()) << c.name;
        EXPECT_EQ(clip.name, c.name);
        EXPECT_EQ(log.errorCount(), 1) << c.name;
        EXPECT_TRUE(log.contains(c.reason) && log.contains(c.name))
            << c.name << ": " << (log.lines().empty() ? "" : log.lines()[0].text);
    }
    LogCapture log;
    EXPECT_TRUE(loadOggVorbis("/nonexistent/folder/gone.ogg").empty());
    EXPECT_TRUE(log.contains("gone"));
}

}  // namespace
}  // namespace platform

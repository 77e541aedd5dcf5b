// WAV reading and writing, bad files, clip names, and the game's own clips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio.h"
#include "platform/base/log.h"

namespace platform {
namespace {

// Tests WAV handling from single bytes up to the shipped clips. Clips from makeWavClip go through
// encodeWav or saveWav and back, while WavBytes assembles files by hand for encodings and faults
// that a round trip would not produce. The library tests then check name rules, sharing and
// logging, and the last test measures the level, length and edges of the game's audio. Bad input
// is expected to give an empty clip that keeps its name, plus one logged error.
Clip makeWavClip(std::vector<float> samples, int rate, int channels, std::string name = "test") {
    Clip clip;
    clip.name = std::move(name);
    clip.sampleRate = rate;
    clip.channels = channels;
    clip.samples = std::move(samples);
    return clip;
}

// A WAV file built by hand, so each test can break exactly one thing.
struct WavBytes {
    std::vector<std::uint8_t> bytes;
    // Needs at least four characters, since it copies exactly four and ignores any terminator.
    void tag(const char* t) {
        for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(t[i]));
    }
    // Little-endian, low byte first: 0x1234 becomes 0x34, 0x12. The casts drop any higher bits.
    void u16(std::uint32_t v) { bytes.push_back(std::uint8_t(v)), bytes.push_back(std::uint8_t(v >> 8)); }
    // Low half first, so 44100 (0xAC44) is written as 44 AC 00 00.
    void u32(std::uint32_t v) { u16(v & 0xffff), u16(v >> 16); }
    void raw(std::initializer_list<std::uint8_t> b) { bytes.insert(bytes.end(), b); }

    // The layout is fixed, and tests that patch bytes rely on it: the format tag sits at offset
    // 12, the data tag at 36, the data size at 40 and the samples at 44. Adding or reordering a
    // field here moves those offsets.
    static WavBytes make(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                         const std::vector<std::uint8_t>& data, std::uint16_t blockAlign = 0) {
        WavBytes w;
        // Zero means "derive it": 2 channels of 16 bits give 4. Integer division makes 12-bit mono
        // 1 and 4-bit mono 0, so the rows that use those depths pass a block size of their own.
        if (!blockAlign) blockAlign = std::uint16_t(channels * bits / 8);
        w.tag("RIFF");
        w.u32(0);  // fixed below
        w.tag("WAVE");
        w.tag("fmt ");
        w.u32(16);
        w.u16(encoding);
        w.u16(channels);
        w.u32(rate);
        w.u32(rate * blockAlign);
        w.u16(blockAlign);
        w.u16(bits);
        w.tag("data");
        w.u32(std::uint32_t(data.size()));
        w.bytes.insert(w.bytes.end(), data.begin(), data.end());
        w.fixRiff();
        return w;
    }
    // Call this after the last chunk is appended. The RIFF size leaves out its own tag and size
    // field, so a 44-byte header with 4 data bytes stores 48 - 8 = 40.
    void fixRiff() {
        const std::uint32_t size = std::uint32_t(bytes.size() - 8);
        for (int i = 0; i < 4; ++i) bytes[4 + size_t(i)] = std::uint8_t(size >> (8 * i));
    }
};

TEST(Wav, RoundTripKeepsRateChannelsAndSamples) {
    for (int channels : {1, 2}) {
        std::vector<float> samples;
        // Neighbouring samples have opposite signs, which in stereo puts the channels in
        // opposition, so mixing or swapping them would show. The 0.9 peak keeps clamping out of
        // the comparison.
        for (int i = 0; i < 2000; ++i) samples.push_back(0.9f * std::sin(float(i) * 0.05f) * (i % 2 ? -1.0f : 1.0f));
        const Clip original = makeWavClip(samples, 22050, channels, "tone");
        const Clip back = decodeWav(encodeWav(original), "tone");
        ASSERT_FALSE(back.empty());
        EXPECT_EQ(back.sampleRate, 22050);
        EXPECT_EQ(back.channels, channels);
        EXPECT_EQ(back.frames(), original.frames());
        EXPECT_NEAR(back.duration(), original.duration(), 1e-9);
        // The tolerance is slightly more than one 16-bit step, 1/32768, leaving room for rounding.
        for (size_t i = 0; i < samples.size(); ++i) ASSERT_NEAR(back.samples[i], samples[i], 1.0 / 32000) << i;
    }
}

TEST(Wav, SaveAndLoadThroughAFile) {
    const auto path = std::filesystem::temp_directory_path() / "mallday_wav_test_beep.wav";
    ASSERT_TRUE(saveWav(path.string(), makeWavClip({0.0f, 0.5f, -0.5f, 1.5f}, 8000, 1)));
    const Clip back = loadWav(path.string());
    // Removed before the checks, so a failing one does not leave the file behind.
    std::filesystem::remove(path);
    // The name comes from the file's stem; the saved clip was called "test".
    EXPECT_EQ(back.name, "mallday_wav_test_beep");
    ASSERT_EQ(back.frames(), 4);
    EXPECT_NEAR(back.samples[3], 1.0f, 1e-4);  // clamped on the way out
}

TEST(Wav, ReadsOtherEncodingsAndSkipsUnknownChunks) {
    // 8-bit unsigned: 0 and 255 are the extremes, 128 silence.
    Clip c8 = decodeWav(WavBytes::make(1, 1, 8000, 8, {128, 255, 0}).bytes, "c8");
    ASSERT_EQ(c8.frames(), 3);
    EXPECT_FLOAT_EQ(c8.samples[0], 0.0f);
    // The top of the 8-bit range falls just short of one: (255 - 128) / 128 is about 0.992, hence
    // the tolerance. Zero reaches -1 exactly.
    EXPECT_NEAR(c8.samples[1], 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(c8.samples[2], -1.0f);

    // 24-bit: 0x400000 is half scale, 0xC00000 minus half.
    Clip c24 = decodeWav(WavBytes::make(1, 1, 8000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}).bytes, "c24");
    ASSERT_EQ(c24.frames(), 2);
    EXPECT_FLOAT_EQ(c24.samples[0], 0.5f);
    // Bytes 00 00 C0 form 0xC00000, whose top bit is the sign: -4194304 / 8388608 = -0.5. Without
    // sign extension it would come out as 1.5.
    EXPECT_FLOAT_EQ(c24.samples[1], -0.5f);

    // 32-bit float, stereo.
    std::vector<std::uint8_t> floats(8);
    const float pair[2] = {0.25f, -0.75f};
    // Copies the floats in the host's byte order, which matches the file format on a little-endian
    // machine.
    std::memcpy(floats.data(), pair, 8);
    Clip cf = decodeWav(WavBytes::make(3, 2, 44100, 32, floats).bytes, "cf");
    ASSERT_EQ(cf.frames(), 1);
    EXPECT_FLOAT_EQ(cf.samples[1], -0.75f);

    // An odd-sized LIST chunk (padded) before the data, and a torn last frame, are both fine.
    WavBytes w;
    w.tag("RIFF"), w.u32(0), w.tag("WAVE");
    w.tag("fmt "), w.u32(16), w.u16(1), w.u16(1), w.u32(8000), w.u32(16000), w.u16(2), w.u16(16);
    // The size says 3 but four bytes follow: the last is padding that the size does not count. A
    // reader that skipped only three would look for the next tag one byte early.
    w.tag("LIST"), w.u32(3), w.raw({1, 2, 3, 0});
    // Five bytes at two per frame make two frames and a leftover 0x7f, which is dropped. The first
    // frame is 0x4000, or 16384 / 32768 = 0.5.
    w.tag("data"), w.u32(5), w.raw({0x00, 0x40, 0x00, 0xC0, 0x7f});
    w.fixRiff();
    Clip padded = decodeWav(w.bytes, "padded");
    ASSERT_EQ(padded.frames(), 2);
    EXPECT_FLOAT_EQ(padded.samples[0], 0.5f);
}

TEST(Wav, BadFilesGiveAnEmptyClipAndOneErrorLine) {
    const std::vector<std::uint8_t> pcm = {0, 0, 0, 0};
    auto truncated = WavBytes::make(1, 1, 8000, 16, pcm);
    // The chunk still declares 4 bytes of samples while only 2 remain.
    truncated.bytes.resize(truncated.bytes.size() - 2);  // the data chunk now runs past the end
    auto noData = WavBytes::make(1, 1, 8000, 16, pcm);
    // Renames the data tag, leaving a well-formed chunk of an unknown kind.
    noData.bytes[36] = 'j', noData.bytes[37] = 'u', noData.bytes[38] = 'n', noData.bytes[39] = 'k';
    auto noFormat = WavBytes::make(1, 1, 8000, 16, pcm);
    // Turns "fmt " into "xmt ", so the samples arrive with no format to read them by.
    noFormat.bytes[12] = 'x';
    auto hugeChunk = WavBytes::make(1, 1, 8000, 16, pcm);
    // Adding this size to an offset in 32 bits would wrap: 44 + 0xffffffff gives 43, which looks
    // as if it fits.
    for (int i = 40; i < 44; ++i) hugeChunk.bytes[size_t(i)] = 0xff;  // a data size of 4 GiB

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // A fragment of the expected log message, not the whole line.
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a RIFF/WAVE"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE"},
        {"truncated", truncated.bytes, "runs past the end"},
        {"huge chunk", hugeChunk.bytes, "runs past the end"},
        {"no data", noData.bytes, "no data chunk"},
        {"no format", noFormat.bytes, "no format chunk"},
        {"adpcm", WavBytes::make(2, 1, 8000, 4, pcm, 2).bytes, "unsupported encoding"},
        {"12-bit", WavBytes::make(1, 1, 8000, 12, pcm, 2).bytes, "unsupported encoding"},
        {"three channels", WavBytes::make(1, 3, 8000, 16, {0, 0, 0, 0, 0, 0}).bytes, "3 channels"},
        {"no channels", WavBytes::make(1, 0, 8000, 16, pcm, 2).bytes, "0 channels"},
        {"zero rate", WavBytes::make(1, 1, 0, 16, pcm).bytes, "sample rate"},
        {"wrong block size", WavBytes::make(1, 1, 8000, 16, pcm, 4).bytes, "block size"},
        {"no samples", WavBytes::make(1, 1, 8000, 16, {}).bytes, "no samples"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each row, so the error count belongs to that input alone.
        LogCapture log;
        const Clip clip = decodeWav(c.bytes, c.name);
        EXPECT_TRUE(clip.empty()) << c.name;
        EXPECT_EQ(clip.name, c.name);
        EXPECT_EQ(log.errorCount(), 1) << c.name;
        EXPECT_TRUE(log.contains(c.reason) && log.contains(c.name))
            << c.name << ": " << (log.lines().empty() ? "" : log.lines()[0].text);
    }

    LogCapture log;
    EXPECT_TRUE(loadWav("/nonexistent/folder/gone.wav").empty());
    EXPECT_TRUE(log.contains("gone"));
}

TEST(ClipLibrary, NamesCannotLeaveTheFolder) {
    // Slashes may separate folders but not lead, trail or double up. A dot is accepted only in a
    // known extension, and that extension needs a name before it, so ".wav" and "a.b" both fail.
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"menu_music", true},
        {"ui/click-2", true},
        {"scream.wav", true},
        {"", false},
        {".wav", false},
        {"../secret", false},
        {"/etc/passwd", false},
        {"a//b", false},
        {"a/", false},
        {"a.b", false},
        {"sub/../../x", false},
        {"c:\\x", false},
        {"name with space", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ClipLibrary::isValidName(c.name), c.valid) << c.name;
}

TEST(ClipLibrary, LoadsOnceAndLogsAMissingClipOnce) {
    ClipLibrary library(MALLDAY_ASSETS_DIR "/audio");
    const ClipPtr click = library.get("button_click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name, "button_click");
    // Pointer equality shows that the extension is dropped before lookup and the file is not
    // loaded a second time.
    EXPECT_EQ(library.get("button_click.wav"), click);  // the same shared clip

    LogCapture log;
    EXPECT_EQ(library.get("no_such_sound"), nullptr);
    EXPECT_EQ(library.get("no_such_sound"), nullptr);
    EXPECT_EQ(library.get("../audio/button_click"), nullptr);
    // One error for the missing clip, whose second request stays silent, and one for the name that
    // tries to leave the folder.
    EXPECT_EQ(log.errorCount(), 2);

    library.add("beep", makeWavClip({0.1f, 0.2f}, 8000, 1));
    ASSERT_TRUE(library.get("beep"));
    // The clip was made with the name "test"; the library hands it back under the name it was
    // added as.
    EXPECT_EQ(library.get("beep")->name, "beep");
}

// The clips the game ships: they load, and the two pieces of music loop without a click.
TEST(GameClips, LoadAndTheMusicLoopsSeamlessly) {
    ClipLibrary library(MALLDAY_ASSETS_DIR "/audio");
    const struct {
        const char* name;
        double minSeconds, maxSeconds;
        bool music;
    } clips[] = {
        {"menu_music", 8, 16, true}, {"gameplay_music", 8, 16, true}, {"button_click", 0.02, 0.3, false},
        {"game_over", 1, 4, false},  {"level_complete", 1, 4, false}, {"scream", 0.3, 2, false},
    };
    for (const auto& c : clips) {
        const ClipPtr clip = library.get(c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_GE(clip->duration(), c.minSeconds) << c.name;
        EXPECT_LE(clip->duration(), c.maxSeconds) << c.name;
        const auto& s = clip->samples;
        double sum = 0, peak = 0;
        for (float v : s) sum += std::abs(v), peak = std::max(peak, double(std::abs(v)));
        // The mean of absolute values is used because a plain mean of a waveform sits near zero
        // however loud it is.
        EXPECT_GT(sum / double(s.size()), 0.01) << c.name << " is nearly silent";
        EXPECT_LT(peak, 0.99) << c.name << " touches full scale";
        if (c.music) {
            // The jump from the last sample back to the first is no bigger than a usual step.
            double meanStep = 0;
            for (size_t i = 1; i < s.size(); ++i) meanStep += std::abs(s[i] - s[i - 1]);
            // A clip of n samples has n - 1 steps between neighbours.
            meanStep /= double(s.size() - 1);
            // With a mean step of 0.01, for example, the seam may jump by less than 0.03.
            EXPECT_LT(std::abs(s.front() - s.back()), 3 * meanStep) << c.name;
        } else {
            EXPECT_LT(std::abs(s.front()), 0.01) << c.name;  // no click at the start or end
            EXPECT_LT(std::abs(s.back()), 0.01) << c.name;
        }
    }
}

}  // namespace
}  // namespace platform

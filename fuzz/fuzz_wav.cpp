// Fuzzes the sound decoders (WAV, and Ogg Vorbis, the shipped format) with whole files held in
// memory.
#include <cstddef>
#include <cstdint>

#include "platform/audio/ogg_vorbis.h"
#include "platform/audio/wav.h"
#include "platform/base/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (platform::setLogToStandardError(false), true);
    (void)quiet;
    platform::Clip wav = platform::decodeWav({data, size}, "fuzz");
    platform::Clip ogg = platform::decodeOggVorbis({data, size}, "fuzz");
    (void)wav;
    (void)ogg;
    return 0;
}

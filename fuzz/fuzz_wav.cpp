// Fuzzes the WAV decoder with whole files held in memory.
#include <cstddef>
#include <cstdint>

#include "platform/audio/wav.h"
#include "platform/base/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (platform::setLogToStandardError(false), true);
    (void)quiet;
    platform::Clip clip = platform::decodeWav({data, size}, "fuzz");
    (void)clip;
    return 0;
}

// Fuzzes the configuration reader: the text of a configuration file merged over the defaults.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/base/log.h"
#include "platform/system/app_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (platform::setLogToStandardError(false), true);
    (void)quiet;
    platform::AppConfig config;
    config.set("packageId", "default");
    config.mergeText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    (void)config.get("packageId");
    return 0;
}

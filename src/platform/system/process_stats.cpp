// Process figures from the kernel.
#include "platform/system/process_stats.h"

#include <sys/resource.h>

namespace platform {

std::size_t peakResidentBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return std::size_t(usage.ru_maxrss) * 1024;  // Linux reports kilobytes
}

}  // namespace platform

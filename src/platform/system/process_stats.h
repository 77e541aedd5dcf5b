// What the running process has used: its peak resident memory.
#pragma once

#include <cstddef>

namespace platform {

// The most resident memory the process has held so far, in bytes; 0 where it cannot be told.
std::size_t peakResidentBytes();

}  // namespace platform

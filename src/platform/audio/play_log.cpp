// Keeps the newest play records and finds them by clip or id.
#include "platform/audio/play_log.h"

#include <algorithm>

namespace platform {

const PlayRecord* PlayLog::last(std::string_view clip) const {
    auto it = std::find_if(records_.rbegin(), records_.rend(), [&](const PlayRecord& r) { return r.clip == clip; });
    return it == records_.rend() ? nullptr : &*it;
}

int PlayLog::count(std::string_view clip) const {
    return int(std::count_if(records_.begin(), records_.end(), [&](const PlayRecord& r) { return r.clip == clip; }));
}

PlayRecord& PlayLog::add(PlayRecord record) {
    record.id = nextId_++;
    if (records_.size() >= kMaxRecords) records_.pop_front();
    records_.push_back(std::move(record));
    return records_.back();
}

PlayRecord* PlayLog::find(std::uint64_t id) {
    // Ids are consecutive, so the record sits at a known distance from the front.
    if (records_.empty() || id < records_.front().id) return nullptr;
    const std::uint64_t index = id - records_.front().id;
    return index < records_.size() ? &records_[std::size_t(index)] : nullptr;
}

std::string_view playEndName(PlayRecord::End end) {
    switch (end) {
        case PlayRecord::End::Playing: return "playing";
        case PlayRecord::End::Finished: return "finished";
        case PlayRecord::End::Stopped: return "stopped";
    }
    return "?";
}

}  // namespace platform

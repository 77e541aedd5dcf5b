// The record of what each audio source played, when and for how long: what tests and the
// automation driver read to know what was heard, with or without a sound card.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace platform {

struct PlayRecord {
    enum class End { Playing, Finished, Stopped };

    std::uint64_t id = 0;  // counts up from 1 over the device's life
    std::string clip;      // clip name
    std::string source;    // who asked (an audio source names its scene object)
    bool looped = false;
    double startTime = 0;      // audio clock, seconds since the device opened
    double stopTime = -1;      // audio clock when it ended or was stopped; -1 while playing
    double playedSeconds = 0;  // how long it sounded, global pauses excluded (kept up to date each frame)
    End end = End::Playing;
};

// The newest records, oldest first. [Limit: the newest kMaxRecords are kept]
class PlayLog {
public:
    static constexpr std::size_t kMaxRecords = 4096;

    const std::deque<PlayRecord>& records() const { return records_; }
    void clear() { records_.clear(); }
    // The latest record of the clip, or nullptr.
    const PlayRecord* last(std::string_view clip) const;
    // How many records of the clip there are (one per start).
    int count(std::string_view clip) const;

    PlayRecord& add(PlayRecord record);
    PlayRecord* find(std::uint64_t id);

private:
    std::deque<PlayRecord> records_;
    std::uint64_t nextId_ = 1;
};

std::string_view playEndName(PlayRecord::End end);

}  // namespace platform

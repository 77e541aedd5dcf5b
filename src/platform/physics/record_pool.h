// The physics worlds' records in pools of stable slots, addressed by index and generation: a
// component's handle to a record that has gone finds nothing, and a slot used again later does not
// answer to an old handle. Platform-internal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform::detail {

template <class T>
class RecordPool;
template <class T>
RecordPool<T>& recordPool();

// Index and generation of a record in its kind's pool. Reads like a pointer (`if (record_)`,
// `record_->world`) and resolves on every use, so it is null once the record is released.
template <class T>
class RecordHandle {
public:
    RecordHandle() = default;
    RecordHandle(std::nullptr_t) {}
    RecordHandle(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

    T* get() const { return generation_ ? recordPool<T>().find(index_, generation_) : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    bool operator==(const RecordHandle&) const = default;

    std::uint32_t index() const { return index_; }
    std::uint32_t generation() const { return generation_; }  // 0: no record

private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// Slots in chunks that never move, so Bullet's user pointers into records stay valid; released
// slots are reused, each reuse under a new generation.
template <class T>
class RecordPool {
public:
    // A new default record; the record knows its handle as `record->handle`.
    T* create() {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = std::uint32_t(generations_.size());
            if (index % kChunk == 0) chunks_.push_back(std::make_unique<std::optional<T>[]>(kChunk));
            generations_.push_back(0);
        }
        std::uint32_t& generation = generations_[index];
        generation = generation + 1 == 0 ? 1 : generation + 1;
        std::optional<T>& slot = chunks_[index / kChunk][index % kChunk];
        slot.emplace();
        slot->handle = RecordHandle<T>(index, generation);
        ++live_;
        return &*slot;
    }

    // Frees the record (its Bullet objects with it); handles to it find nothing from now on.
    void release(T* record) {
        if (!record) return;
        const std::uint32_t index = record->handle.index();
        if (find(index, record->handle.generation()) != record) return;
        chunks_[index / kChunk][index % kChunk].reset();
        free_.push_back(index);
        --live_;
    }

    T* find(std::uint32_t index, std::uint32_t generation) const {
        if (index >= generations_.size() || generations_[index] != generation) return nullptr;
        std::optional<T>& slot = chunks_[index / kChunk][index % kChunk];
        return slot ? &*slot : nullptr;
    }

    std::size_t live() const { return live_; }

private:
    static constexpr std::uint32_t kChunk = 64;
    std::vector<std::unique_ptr<std::optional<T>[]>> chunks_;
    std::vector<std::uint32_t> generations_;  // per slot, the generation of its current record
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

// One pool per kind of record, shared by every world, so a record keeps its handle wherever its
// component goes.
template <class T>
RecordPool<T>& recordPool() {
    static RecordPool<T> pool;
    return pool;
}

}  // namespace platform::detail

// A component's routines and delayed calls, by name; the scheduler advances every list once a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/routine.h"

namespace platform {

class RoutineScheduler;

// Owned by whoever owns the routines (a component). Destroying the list destroys its routines, so
// a routine never outlives its owner. Stopping or cancelling from inside a routine or a delayed
// call is safe: the entry is marked and swept once nothing runs it.
class RoutineList {
public:
    RoutineList() = default;
    RoutineList(const RoutineList&) = delete;
    RoutineList& operator=(const RoutineList&) = delete;
    ~RoutineList();

    // Runs `routine` at once up to its first wait, then keeps it until it ends or is stopped.
    // `name` may be empty. Returns an id for stop(id), or 0 when the routine ended at once.
    std::uint64_t start(std::string_view name, Routine routine);
    void stop(std::string_view name);  // every routine started under that name
    void stop(std::uint64_t id);
    void stopAll();
    bool isRunning(std::string_view name) const;
    int runningCount() const;

    // Calls `call` once `delaySeconds` of scaled time have passed (at the earliest in the next
    // frame), then every `periodSeconds` when that is above 0.
    void callLater(std::string_view name, double delaySeconds, std::function<void()> call, double periodSeconds = 0.0);
    void cancel(std::string_view name);
    void cancelAll();
    bool isPending(std::string_view name) const;

    // Resumes what is due. Called by the scheduler in the routines phase of the frame.
    void advance();

    // Name of the owner, for log lines about routines that failed.
    void setOwnerName(std::string name) { ownerName_ = std::move(name); }

private:
    struct RoutineEntry {
        std::string name;
        std::uint64_t id;
        Routine routine;
        bool stopped = false;
    };
    struct DelayedCall {
        std::string name;
        double dueAt;
        double period;
        std::uint64_t scheduledFrame;
        std::function<void()> call;
        bool cancelled = false;
    };

    void enlist();
    void sweep();

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<DelayedCall>> calls_;
    std::uint64_t nextId_ = 1;
    int busy_ = 0;                           // > 0 while advance() walks the lists: removals wait for the sweep
    RoutineScheduler* scheduler_ = nullptr;  // the one this list enlisted with
    std::string ownerName_;
};

// Every list with something pending; advanced in order once a frame.
class RoutineScheduler {
public:
    void add(RoutineList* list);
    void remove(RoutineList* list);
    void advanceAll();
    int listCount() const;

    // The scheduler lists enlist with; the engine sets its own, tests may set theirs.
    static RoutineScheduler& current();
    static void setCurrent(RoutineScheduler* scheduler);

private:
    std::vector<RoutineList*> lists_;
    int busy_ = 0;
};

}  // namespace platform

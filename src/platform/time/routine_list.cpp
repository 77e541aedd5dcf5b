// Keeping, resuming, stopping and sweeping a component's routines and delayed calls.
#include "platform/time/routine_list.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/time/clock.h"

namespace platform {
namespace {
// Runs a component's coroutines and timed calls from one pass per frame. A list joins the current
// scheduler once it keeps a routine or schedules a call; advanceAll() then has each list resume
// its due routines first and make its due calls second. Stopping, cancelling and finishing only
// mark an entry, and sweep() erases marked entries once busy_ is back to zero, so no loop loses
// the entry it is working on.
RoutineScheduler* currentScheduler = nullptr;

std::string describeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

RoutineList::~RoutineList() {
    // The scheduler keeps a bare pointer to this list, so it must be withdrawn before the list is
    // gone.
    if (scheduler_) scheduler_->remove(this);
}

void RoutineList::enlist() {
    // A list stays with the scheduler it first joined, even after setCurrent() names another, so
    // the destructor withdraws it from the right one.
    if (scheduler_) return;
    scheduler_ = &RoutineScheduler::current();
    scheduler_->add(this);
}

std::uint64_t RoutineList::start(std::string_view name, Routine routine) {
    auto entry = std::make_unique<RoutineEntry>(RoutineEntry{std::string(name), nextId_++, std::move(routine)});
    // While the routine's first stretch runs, a stop or cancel it makes on this list only marks
    // entries.
    ++busy_;
    bool alive = entry->routine.start();
    --busy_;
    if (auto error = entry->routine.error())
        logError("routine '" + entry->name + "' of " + ownerName_ + " failed: " + describeError(error));
    if (!alive) {
        // Marks made during that first stretch could not be swept then, so they are cleared here.
        sweep();
        return 0;
    }
    std::uint64_t id = entry->id;
    routines_.push_back(std::move(entry));
    enlist();
    return id;
}

void RoutineList::stop(std::string_view name) {
    for (auto& entry : routines_)
        if (entry->name == name) entry->stopped = true;
    sweep();
}

void RoutineList::stop(std::uint64_t id) {
    for (auto& entry : routines_)
        if (entry->id == id) entry->stopped = true;
    sweep();
}

void RoutineList::stopAll() {
    for (auto& entry : routines_) entry->stopped = true;
    sweep();
}

bool RoutineList::isRunning(std::string_view name) const {
    // An entry that is marked but not yet swept already counts as stopped.
    return std::any_of(routines_.begin(), routines_.end(),
                       [name](const auto& e) { return !e->stopped && e->name == name; });
}

int RoutineList::runningCount() const {
    return int(std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineList::callLater(std::string_view name, double delaySeconds, std::function<void()> call,
                            double periodSeconds) {
    const Clock& clock = Clock::current();
    // A negative delay counts as 0; the frame number stored here still holds the call back until a
    // later frame.
    calls_.push_back(
        std::make_unique<DelayedCall>(DelayedCall{std::string(name), clock.time() + std::max(0.0, delaySeconds),
                                                  periodSeconds, clock.frameCount(), std::move(call)}));
    enlist();
}

void RoutineList::cancel(std::string_view name) {
    for (auto& call : calls_)
        if (call->name == name) call->cancelled = true;
    sweep();
}

void RoutineList::cancelAll() {
    for (auto& call : calls_) call->cancelled = true;
    sweep();
}

bool RoutineList::isPending(std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [name](const auto& c) { return !c->cancelled && c->name == name; });
}

void RoutineList::advance() {
    const Clock& clock = Clock::current();
    ++busy_;
    // Entries added while walking are left for the next frame: they have just started.
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        // Entries live behind unique_ptr, so this reference stays good when a routine starts
        // another and routines_ reallocates.
        RoutineEntry& entry = *routines_[i];
        if (entry.stopped) continue;
        if (!entry.routine.advance()) {
            entry.stopped = true;
            if (auto error = entry.routine.error())
                logError("routine '" + entry.name + "' of " + ownerName_ + " failed: " + describeError(error));
        }
    }
    for (std::size_t i = 0, n = calls_.size(); i < n; ++i) {
        DelayedCall& call = *calls_[i];
        // A routine resumed above may have added this call in the same pass; the frame check makes
        // it wait.
        if (call.cancelled || clock.frameCount() <= call.scheduledFrame) continue;
        if (clock.time() + 1e-7 < call.dueAt) continue;
        // A call due at 2.0 with period 0.5 that runs at 2.1 is next due at 2.5. It runs at most
        // once per pass, so missed periods are made up one per frame. A one-shot is marked before
        // it runs, so isPending() no longer counts it from inside the call.
        if (call.period > 0.0) call.dueAt += call.period;  // from the due time, not from now: repeats do not drift
        else call.cancelled = true;
        // Copied: the call may cancel or add calls of this list.
        auto function = call.call;
        if (function) function();
    }
    --busy_;
    sweep();
}

void RoutineList::sweep() {
    if (busy_ > 0) return;
    // Moved out before destruction: a dying routine's guards may touch this list.
    std::vector<std::unique_ptr<RoutineEntry>> dead;
    for (auto& entry : routines_)
        if (entry->stopped) dead.push_back(std::move(entry));
    // Moving the dead entries out left null pointers behind; they go before any routine is
    // destroyed.
    std::erase(routines_, nullptr);
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
    dead.clear();
}

void RoutineScheduler::add(RoutineList* list) { lists_.push_back(list); }

void RoutineScheduler::remove(RoutineList* list) {
    auto it = std::find(lists_.begin(), lists_.end(), list);
    if (it == lists_.end()) return;
    // Erasing during a pass would shift the later lists and make advanceAll() skip one, so the
    // slot is emptied instead.
    if (busy_ > 0) *it = nullptr;
    else lists_.erase(it);
}

void RoutineScheduler::advanceAll() {
    ++busy_;
    // The count is taken up front, so a list that joins during the pass is first advanced in the
    // next one.
    for (std::size_t i = 0, n = lists_.size(); i < n; ++i)
        if (RoutineList* list = lists_[i]) list->advance();
    --busy_;
    if (busy_ == 0) std::erase(lists_, nullptr);
}

int RoutineScheduler::listCount() const {
    return int(std::count_if(lists_.begin(), lists_.end(), [](auto* l) { return l != nullptr; }));
}

RoutineScheduler& RoutineScheduler::current() {
    static RoutineScheduler fallback;
    return currentScheduler ? *currentScheduler : fallback;
}

void RoutineScheduler::setCurrent(RoutineScheduler* scheduler) { currentScheduler = scheduler; }

}  // namespace platform

// Resuming routines when their waits are over.
#include "platform/time/routine.h"

#include "platform/time/clock.h"

namespace platform {
namespace {

// Waits end once the sampled time reaches the target; the slack absorbs the rounding of summed
// frame times (sixty frames of 1/60 s are one second).
constexpr double kTimeSlack = 1e-7;

bool waitIsOver(const Routine::promise_type& p) {
    const Clock& clock = Clock::current();
    if (clock.frameCount() <= p.suspendedFrame) return false;
    switch (p.wait) {
        case Routine::Wait::None:
        case Routine::Wait::NextFrame: return true;
        case Routine::Wait::ScaledSeconds: return clock.time() + kTimeSlack >= p.resumeAt;
        case Routine::Wait::UnscaledSeconds: return clock.unscaledTime() + kTimeSlack >= p.resumeAt;
        case Routine::Wait::Until: return !p.until || p.until();
        case Routine::Wait::Child: return false;
    }
    return true;
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::resume(Handle handle) {
    auto& p = handle.promise();
    p.wait = Wait::None;
    p.until = nullptr;
    handle.resume();
    return !handle.done();
}

bool Routine::start() { return handle_ && !handle_.done() && resume(handle_); }

bool Routine::advance() { return handle_ && !handle_.done() && advance(handle_); }

bool Routine::advance(Handle handle) {
    auto& p = handle.promise();
    if (p.wait == Wait::Child) {
        if (advance(p.child)) return true;
        // The child has finished: pass on an error it ended with, then go on.
        if (p.child.promise().error) {
            p.error = p.child.promise().error;
            p.child.destroy();
            p.child = {};
            return false;
        }
        p.child.destroy();
        p.child = {};
        return resume(handle);
    }
    if (!waitIsOver(p)) return true;
    return resume(handle);
}

Routine::ChildAwaiter::~ChildAwaiter() {
    if (child) child.destroy();
}

bool Routine::ChildAwaiter::await_ready() {
    // The child runs at once up to its first wait; a child that never waits costs no frame.
    if (!child) return true;
    return !resume(child) && !child.promise().error;
}

void Routine::ChildAwaiter::await_suspend(Handle parent) {
    auto& p = parent.promise();
    p.wait = Wait::Child;
    p.suspendedFrame = Clock::current().frameCount();
    p.child = std::exchange(child, {});
}

void WaitAwaiter::await_suspend(Routine::Handle handle) {
    auto& p = handle.promise();
    const Clock& clock = Clock::current();
    p.wait = kind;
    p.suspendedFrame = clock.frameCount();
    p.until = std::move(until);
    if (kind == Routine::Wait::ScaledSeconds) p.resumeAt = clock.time() + seconds;
    if (kind == Routine::Wait::UnscaledSeconds) p.resumeAt = clock.unscaledTime() + seconds;
}

WaitAwaiter waitSeconds(double seconds) { return {Routine::Wait::ScaledSeconds, seconds, {}}; }
WaitAwaiter waitSecondsUnscaled(double seconds) { return {Routine::Wait::UnscaledSeconds, seconds, {}}; }
WaitAwaiter nextFrame() { return {Routine::Wait::NextFrame, 0.0, {}}; }
WaitAwaiter waitUntil(std::function<bool()> condition) { return {Routine::Wait::Until, 0.0, std::move(condition)}; }

}  // namespace platform

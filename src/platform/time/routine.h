// Routines: C++20 coroutines that the engine resumes between frames, and the awaitables they wait on.
//
//   Routine countdown() {
//       while (running) {
//           co_await waitSeconds(1);   // scaled seconds: stands still at time scale 0
//           --secondsLeft;
//       }
//   }
//
// Every wait names its clock (scaled or unscaled seconds, frames, a condition); a wait always
// lasts at least until the next frame. A routine is owned by a RoutineList (a component's), and a
// killed routine never reaches the code after its co_await: put cleanup in RAII guards. Take
// coroutine parameters by value; lambdas that are coroutines capture nothing.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait { None, ScaledSeconds, UnscaledSeconds, NextFrame, Until, Child };

    struct promise_type {
        Wait wait = Wait::None;
        double resumeAt = 0.0;
        std::uint64_t suspendedFrame = 0;
        std::function<bool()> until;
        Handle child;  // a routine this one awaits; owned here
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        ~promise_type() {
            if (child) child.destroy();
        }
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Runs the routine up to its first wait. Returns false once it has finished.
    bool start();
    // Resumes the routine if what it waits for has come. Returns false once it has finished.
    bool advance();
    // The error that ended the routine, if one escaped it.
    std::exception_ptr error() const { return handle_ ? handle_.promise().error : nullptr; }

    // Awaiting a routine runs it as a part of this one; this one goes on when it has finished.
    struct ChildAwaiter {
        Handle child;
        ~ChildAwaiter();
        bool await_ready();
        void await_suspend(Handle parent);
        void await_resume() {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{std::exchange(handle_, {})}; }

private:
    static bool resume(Handle handle);
    static bool advance(Handle handle);
    Handle handle_;
};

// Awaitables. The clock is sampled when the wait begins (Clock::current()).
struct WaitAwaiter {
    Routine::Wait kind;
    double seconds = 0.0;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time (at least one frame).
WaitAwaiter waitSeconds(double seconds);
// Waits `seconds` of unscaled time: goes on while the game is paused.
WaitAwaiter waitSecondsUnscaled(double seconds);
// Waits for the next frame, whatever the time scale.
WaitAwaiter nextFrame();
// Checks `condition` once a frame from the next frame on; goes on when it holds.
WaitAwaiter waitUntil(std::function<bool()> condition);

}  // namespace platform

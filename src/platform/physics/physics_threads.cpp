// Bullet's own task scheduler, made once for the process and kept to its end.
#include "platform/physics/physics_threads.h"

#include <cstdlib>
#include <string>

#include <LinearMath/btThreads.h>

#include "platform/base/log.h"

namespace platform::detail {

int physicsThreadCount() {
#if BT_THREADSAFE
    static const int count = [] {
        const int most = int(BT_MAX_THREAD_COUNT);
        if (const char* asked = std::getenv("MALLDAY_PHYSICS_THREADS"); asked && *asked) {
            char* end = nullptr;
            const long n = std::strtol(asked, &end, 10);
            if (end && *end == '\0' && n >= 1 && n <= most) return int(n);
            logError(std::string("physics: MALLDAY_PHYSICS_THREADS=") + asked + " is not a number from 1 to " +
                     std::to_string(most) + "; using one");
        }
        // One unless asked: at this game's sizes (a few hundred bodies at most) waking the other
        // threads for each part of a step costs more than they save (bench_physics).
        return 1;
    }();
    return count;
#else
    return 1;
#endif
}

void startPhysicsThreads() {
#if BT_THREADSAFE
    static const bool started = [] {
        const int threads = physicsThreadCount();
        // Never freed: Bullet keeps a pointer to it, and its threads end with the process.
        btITaskScheduler* scheduler = threads > 1 ? btCreateDefaultTaskScheduler() : nullptr;
        if (scheduler) scheduler->setNumThreads(threads);
        else scheduler = btGetSequentialTaskScheduler();  // everything on the calling thread
        btSetTaskScheduler(scheduler);
        return true;
    }();
    (void)started;
#endif
}

}  // namespace platform::detail

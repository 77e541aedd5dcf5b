// The threads Bullet's multithreaded world shares its work out to (platform-internal).
#pragma once

namespace platform::detail {

// How many threads the physics uses: MALLDAY_PHYSICS_THREADS when set (1 to 64), otherwise one.
// Always 1 when Bullet was built without threads.
int physicsThreadCount();

// Hands Bullet its task scheduler with that many threads, once per process; later calls do nothing.
void startPhysicsThreads();

}  // namespace platform::detail

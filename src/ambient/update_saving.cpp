// Building the walker list and counting frames.
#include "ambient/update_saving.h"

void updateSaving::onFirstFrame() { startRoutine("collect", collect()); }

platform::Routine updateSaving::collect() {
    co_await platform::waitSeconds(0.5);
    start = true;
    people.clear();
    for (int i = 0; i < object().childCount(); ++i)
        if (auto* walker = object().child(i)->getComponent<EnvironmentCharactersBehaviourScript>())
            people.emplace_back(walker);
}

void updateSaving::onFrame() {
    if (!start) return;
    count += 1;
    if (count % 3 == 0)
        for ([[maybe_unused]] const auto& walker : people) {
            // Nothing is done to the walkers on this pass yet; it is where per-walker saving goes.
        }
}

void updateSaving::describe(platform::Describer& d) { MALLDAY_FIELDS(d, people, start, count); }

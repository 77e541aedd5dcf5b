// The engine core's costs: a headless frame, routines, event raises.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/events/events.h"

using namespace platform;

namespace {

class Spinner : public Component {
    MALLDAY_COMPONENT(Spinner)
public:
    float angle = 0;
    void onFrame() override { angle += 0.01f; }
};

class Counter : public Component {
    MALLDAY_COMPONENT(Counter)
public:
    int frames = 0;
    void onFrame() override { ++frames; }
    void onAfterFrame() override { frames += 0; }
};

class Waiter : public Component {
    MALLDAY_COMPONENT(Waiter)
public:
    static Routine tickForever(int& ticks) {
        while (true) {
            co_await nextFrame();
            ++ticks;
        }
    }
    int ticks = 0;
};

// One headless frame of 1,000 objects with three components each.
void BM_HeadlessFrame1000Objects(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Bench");
    for (int i = 0; i < 1000; ++i) {
        SceneObject* o = scene.createObject("Object" + std::to_string(i));
        o->addComponent<Spinner>();
        o->addComponent<Counter>();
        o->addComponent<Waiter>();
    }
    engine.frame(1.0 / 60.0);
    for (auto _ : state) engine.frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_HeadlessFrame1000Objects)->Unit(benchmark::kMicrosecond);

// 10,000 live routines, each resumed once per frame.
void BM_TenThousandRoutinesPerFrame(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Bench");
    std::vector<Waiter*> waiters;
    for (int i = 0; i < 100; ++i) {
        Waiter* w = scene.createObject("W" + std::to_string(i))->addComponent<Waiter>();
        for (int r = 0; r < 100; ++r) w->startRoutine("tick", Waiter::tickForever(w->ticks));
    }
    engine.frame(1.0 / 60.0);
    for (auto _ : state) engine.frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandRoutinesPerFrame)->Unit(benchmark::kMicrosecond);

struct Listener {
    int heard = 0;
    void hear() { ++heard; }
};

// One raise reaching ten subscribers.
void BM_EventRaiseTenSubscribers(benchmark::State& state) {
    StaticEvent<> event;
    std::vector<Listener> listeners(10);
    for (auto& l : listeners) event.subscribe(&l, &Listener::hear);
    for (auto _ : state) event.raise();
    benchmark::DoNotOptimize(listeners[9].heard);
}
BENCHMARK(BM_EventRaiseTenSubscribers);

// Subscribing and unsubscribing: the copy-and-swap of the handler list.
void BM_EventSubscribeUnsubscribe(benchmark::State& state) {
    StaticEvent<> event;
    std::vector<Listener> listeners(10);
    for (auto& l : listeners) event.subscribe(&l, &Listener::hear);
    Listener extra;
    for (auto _ : state) {
        event.subscribe(&extra, &Listener::hear);
        event.unsubscribe(&extra, &Listener::hear);
    }
}
BENCHMARK(BM_EventSubscribeUnsubscribe);

}  // namespace

BENCHMARK_MAIN();

// The engine core's costs: a headless frame, routines, event raises, fields and operations by name.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/events/events.h"
#include "platform/io/io.h"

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

// A component the size of the game's managers: twenty fields and five operations.
class Panel : public Component {
    MALLDAY_COMPONENT(Panel)
public:
    float f[16] = {};
    int count = 0;
    std::string label = "panel";
    bool shown = true;
    Ref<SceneObject> target;
    int bumps = 0;
    void describe(Describer& d) override {
        d.field("f0", f[0]);
        d.field("f1", f[1]);
        d.field("f2", f[2]);
        d.field("f3", f[3]);
        d.field("f4", f[4]);
        d.field("f5", f[5]);
        d.field("f6", f[6]);
        d.field("f7", f[7]);
        d.field("f8", f[8]);
        d.field("f9", f[9]);
        d.field("f10", f[10]);
        d.field("f11", f[11]);
        d.field("f12", f[12]);
        d.field("f13", f[13]);
        d.field("f14", f[14]);
        d.field("f15", f[15]);
        d.field("count", count);
        d.field("label", label);
        d.field("shown", shown);
        d.field("target", target);
        d.operation("Show", [this] { shown = true; });
        d.operation("Hide", [this] { shown = false; });
        d.operation("Rename", [this](std::string name) { label = std::move(name); });
        d.operation("Add", [this](int n) { count += n; });
        d.operation("Bump", [this] { ++bumps; });
    }
};

// Reading a field by name, as the driver and the inspector do (one near the end of the list).
void BM_GetFieldByName(benchmark::State& state) {
    Engine engine;
    Panel* panel = engine.scenes().createEmpty("Bench").createObject("P")->addComponent<Panel>();
    nlohmann::json out;
    std::string error;
    for (auto _ : state) {
        getField(*panel, "count", out, error);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_GetFieldByName);

// Writing a field by name, as the loader's references and the driver do.
void BM_SetFieldByName(benchmark::State& state) {
    Engine engine;
    Panel* panel = engine.scenes().createEmpty("Bench").createObject("P")->addComponent<Panel>();
    const nlohmann::json value = 2.5;
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(setField(*panel, "f12", value, error));
}
BENCHMARK(BM_SetFieldByName);

// Calling an operation by name, as buttons and delayed calls do (the last one listed).
void BM_CallOperationByName(benchmark::State& state) {
    Engine engine;
    Panel* panel = engine.scenes().createEmpty("Bench").createObject("P")->addComponent<Panel>();
    for (auto _ : state) benchmark::DoNotOptimize(panel->callOperation("Bump"));
}
BENCHMARK(BM_CallOperationByName);

}  // namespace

BENCHMARK_MAIN();

// Scene load: parsing and building a generated scene file of 1,000 objects with 3 components each.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/io/io.h"
#include "platform/io/json_text.h"

using namespace platform;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The key strings passed to describe have to match the keys generateScene writes for this type, so
// a renamed field needs changing in both places. Between them the four fields cover a number, a
// vector, a rotation and a reference to another object.
class BenchMover : public Component {
    MALLDAY_COMPONENT(BenchMover)
public:
    float speed = 1;
    glm::vec3 offset{0};
    glm::quat turn{1, 0, 0, 0};
    Ref<SceneObject> target;
    void describe(Describer& d) override {
        d.field("speed", speed);
        d.field("offset", offset);
        d.field("turn", turn);
        d.field("target", target);
    }
};

class BenchLabel : public Component {
    MALLDAY_COMPONENT(BenchLabel)
public:
    std::string text;
    glm::vec4 colour{1};
    // The generated file has no "visible" key, so nothing in it supplies a value for this field.
    bool visible = true;
    void describe(Describer& d) override {
        d.field("text", text);
        d.field("colour", colour);
        d.field("visible", visible);
    }
};

// Carries the list-valued fields: each object gets three points and two links, one link by group
// name and one by item id.
class BenchBody : public Component {
    MALLDAY_COMPONENT(BenchBody)
public:
    float mass = 1;
    int layerMask = -1;
    std::vector<glm::vec3> points;
    std::vector<Ref<SceneObject>> links;
    void describe(Describer& d) override {
        d.field("mass", mass);
        d.field("layerMask", layerMask);
        d.field("points", points);
        d.field("links", links);
    }
};

constexpr int Groups = 50;
constexpr int ItemsPerGroup = 19;  // 50 groups of 1 + 19 objects: 1,000 objects

// 50 groups of 19 items; every object has the three components; references by id and by path.
// Written without indentation (about 330 KB).
std::string generateScene() {
    json objects = json::array();
    // Counts groups and items together, 0 to 999, so it runs ahead of the item ids, which stop at
    // 949.
    int n = 0;
    // Values vary with i but stay in small ranges: i = 9 gives speed 2.5 and offset {0, 0.25, -4},
    // since % keeps the sign of its left operand. The modulo by 950 keeps references on ids that
    // exist: i = 945 targets #item2. Many targets lie further on in the file, so references can't
    // be resolved in reading order.
    auto components = [&](int i, int groupIndex) {
        return json::array({
            {{"type", "BenchMover"},
             {"speed", 0.5 + i % 7},
             {"offset", {i % 3, 0.25, -i % 5}},
             {"turn", {0, i % 360, 0}},
             {"target", "#item" + std::to_string((i + 7) % (Groups * ItemsPerGroup))}},
            {{"type", "BenchLabel"}, {"text", "Object number " + std::to_string(i)}, {"colour", {1, 0.5, 0.25, 1}}},
            {{"type", "BenchBody"},
             {"mass", 2.5},
             {"points", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
             {"links", {"Group" + std::to_string(groupIndex), "#item" + std::to_string(i % (Groups * ItemsPerGroup))}}},
        });
    };
    for (int g = 0; g < Groups; ++g) {
        // The group takes its index before its children do: group 1 gets 20 and its first item 21.
        json group = {
            {"name", "Group" + std::to_string(g)}, {"position", {g * 10, 0, 0}}, {"components", components(n++, g)}};
        json children = json::array();
        for (int k = 0; k < ItemsPerGroup; ++k) {
            // Ids must be unique across the whole file, so they number items only: group 1 starts
            // at item19. Names repeat from group to group.
            int item = g * ItemsPerGroup + k;
            children.push_back({{"id", "item" + std::to_string(item)},
                                {"name", "Item" + std::to_string(k)},
                                {"position", {0, k, 0}},
                                {"layer", k % 32},
                                {"components", components(n++, g)}});
        }
        group["children"] = std::move(children);
        objects.push_back(std::move(group));
    }
    // dump() without an argument puts everything on one line.
    return json{{"objects", objects}}.dump();
}

struct Assets {
    Assets() {
        componentTypes().registerType<BenchMover>();
        componentTypes().registerType<BenchLabel>();
        componentTypes().registerType<BenchBody>();
        // The process id keeps two runs at the same time from sharing, or deleting, each other's
        // folder.
        folder = fs::temp_directory_path() / ("mallday_bench_scene_" + std::to_string(getpid()));
        fs::create_directories(folder / "scenes");
        fs::create_directories(folder / "templates");
        text = generateScene();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a benchmark reads it.
        std::ofstream(folder / "scenes/Big.json") << text;
    }
    ~Assets() { fs::remove_all(folder); }
    fs::path folder;
    std::string text;
};

// Built on the first call and removed at normal exit. Each benchmark calls this before its timed
// loop, so generating the file is never measured.
Assets& assets() {
    static Assets a;
    return a;
}

void BM_ParseSceneFile(benchmark::State& state) {
    std::string path = (assets().folder / "scenes/Big.json").string();
    for (auto _ : state) {
        // Declared inside the loop so that every pass starts empty; allocating and freeing the
        // parsed tree is therefore part of the time.
        std::string text, error, where;
        json root;
        io::readTextFile(path, text, error);
        bool ok = io::parseJsonText(text, root, where, error);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(assets().text.size()));
}
BENCHMARK(BM_ParseSceneFile)->Unit(benchmark::kMillisecond);

// Read, parse, build the objects and bind the references; the scene does not go live.
void BM_BuildSceneFile(benchmark::State& state) {
    Engine engine;
    std::string path = (assets().folder / "scenes/Big.json").string();
    TemplateReader templates = templatesInFolder((assets().folder / "templates").string());
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>("Big", engine.scenes());
        if (!buildSceneFromFile(path, *scene, templates)) state.SkipWithError("the scene did not build");
        // Destroying the 1,000 objects is kept out of the measurement.
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = Groups * (ItemsPerGroup + 1);
}
BENCHMARK(BM_BuildSceneFile)->Unit(benchmark::kMillisecond);

// The whole load by name: build, tear down the previous scene, go live and wake 3,000 components.
void BM_LoadSceneNow(benchmark::State& state) {
    Engine engine;
    setLogToStandardError(false);
    // Building the scene is what is timed: the builder alone.
    installSceneBuilder(engine.scenes(), assets().folder.string());
    // One engine serves every iteration, so from the second on, each load also replaces the scene
    // left by the one before.
    for (auto _ : state)
        if (!engine.scenes().loadNow("Big")) state.SkipWithError("the scene did not load");
    setLogToStandardError(true);
}
BENCHMARK(BM_LoadSceneNow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// UI speed with 500 widgets: laying the canvas out, hit testing a press, a press and release routed
// to a button, and building the frame's draw list.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace {
using namespace platform;

// 50 dialogs in a 10×5 grid, each a panel with a title, a bar with a fill and seven buttons with
// labels: 50 × (1 + 1 + 1 + 7) = 500 widgets, plus 350 labels on the buttons.
struct WidgetScene {
    Engine engine;
    // Widget layout alone, nothing drawn.
    UiSystem& ui = installUi(engine);
    WidgetScene() {
        Scene& scene = engine.scenes().createEmpty("Bench");
        SceneObject* root = scene.createObject("Canvas");
        root->addComponent<Canvas>();
        for (int d = 0; d < 50; ++d) {
            SceneObject* panel = scene.createObject("Panel" + std::to_string(d), root);
            panel->addComponent<UiRect>()->place(
                {0, 0}, {64.0f + 128.0f * float(d % 10), 72.0f + 144.0f * float(d / 10)}, {120, 136});
            panel->addComponent<UiImage>()->sprite = "panel";
            SceneObject* title = scene.createObject("Title", panel);
            title->addComponent<UiRect>()->place({0.5f, 1}, {0, -10}, {110, 20});
            title->addComponent<UiText>()->text = "Dialog " + std::to_string(d);
            SceneObject* bar = scene.createObject("Bar", panel);
            bar->addComponent<UiRect>()->place({0.5f, 1}, {0, -30}, {110, 8});
            auto* fill = bar->addComponent<UiImage>();
            fill->fillMethod = FillMethod::Horizontal;
            fill->setFillAmount(0.5f);
            for (int b = 0; b < 7; ++b) {
                SceneObject* button = scene.createObject("Button" + std::to_string(b), panel);
                button->addComponent<UiRect>()->place({0.5f, 0}, {0, 10.0f + 13.0f * float(b)}, {100, 12});
                button->addComponent<UiImage>()->sprite = "button";
                button->addComponent<UiButton>();
                SceneObject* label = scene.createObject("Label", button);
                label->addComponent<UiText>()->text = "Option " + std::to_string(b);
            }
        }
    }
};

void BM_Layout500Widgets(benchmark::State& state) {
    WidgetScene s;
    for (auto _ : state) {
        s.ui.layout();
        benchmark::DoNotOptimize(s.ui.lastLayout().nodes().data());
    }
    state.counters["nodes"] = double(s.ui.lastLayout().nodes().size());
}
BENCHMARK(BM_Layout500Widgets);

// probe() lays out first, as every pointer sample does; the random points cover the canvas.
void BM_LayoutAndHitTest500Widgets(benchmark::State& state) {
    WidgetScene s;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, 1280), y(0, 720);
    for (auto _ : state) {
        UiHit hit = s.ui.probe({x(random), y(random)});
        benchmark::DoNotOptimize(hit.graphic);
    }
}
BENCHMARK(BM_LayoutAndHitTest500Widgets);

// A tap on a button in the top-left dialog (drawn first, so the hit test walks nearly everything).
void BM_TapRoutedToAButton(benchmark::State& state) {
    WidgetScene s;
    int clicks = 0;
    SceneObject* target = s.engine.scenes().find("Canvas/Panel0/Button3");
    target->getComponent<UiButton>()->onClick.subscribe(&clicks, [&clicks](UiButton&) { ++clicks; });
    s.ui.layout();
    glm::vec2 at = target->getComponent<UiRect>()->screenCentre();
    for (auto _ : state) {
        s.ui.feedPointer(at.x, at.y, true);
        s.ui.feedPointer(at.x, at.y, false);
    }
    if (clicks != int(state.iterations())) state.SkipWithError("the tap did not click");
}
BENCHMARK(BM_TapRoutedToAButton);

// The UI's share of a drawn frame: layout and the widget draw list.
void BM_RenderDrawList500Widgets(benchmark::State& state) {
    WidgetScene s;
    for (auto _ : state) {
        s.ui.render();
        benchmark::DoNotOptimize(s.ui.widgetDrawList().commands.data());
    }
    state.counters["commands"] = double(s.ui.widgetDrawList().size());
}
BENCHMARK(BM_RenderDrawList500Widgets);

}  // namespace

BENCHMARK_MAIN();

// The developer inspector: F1 shows and hides it on a real (off-screen) GL surface, it takes the
// mouse over its windows and nothing else, its panels draw every kind of field, and text edits
// are checked before they are set.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <imgui/imgui.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/devtools/devtools.h"
#include "platform/devtools/panels.h"
#include "platform/engine/engine.h"
#include "platform/engine/install_systems.h"
#include "platform/input/input.h"
#include "platform/io/io_test_components.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "support/frames.h"

namespace {

using namespace platform;

// A decoded screenshot held as RGBA bytes, four to a pixel, rows packed one after another from the
// top.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // The offset is row times width plus column, times four: in a picture 1280 wide, pixel (100,
    // 100) starts at byte (100 * 1280 + 100) * 4 = 512400. Alpha is left out, so comparisons see
    // colour only. x and y must lie inside the picture, as nothing here checks them.
    glm::ivec3 at(int x, int y) const {
        const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

// SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative number
// on error. A failed ASSERT leaves only this function, so the caller still goes on with its next
// event.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// Press and release are queued back to back, so the next frame finds both. SDL copies the event
// into its queue, which is why one struct can be changed and pushed again.
void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    push(e);
    e.type = SDL_KEYUP;
    push(e);
}

// SDL_Event is a union in which motion and button events keep their coordinates in different
// members, so the type decides which one is filled. A button event carries its own position as
// well.
void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    push(e);
}

class InspectorWindowTest : public ::testing::Test {
protected:
    // Skipping or failing fatally in here keeps the test body from running, so the tests can use
    // the pointers below without checking them.
    void SetUp() override {
        // The inspector comes after the scene below is built, as a developer opens it on a
        // running game; the systems before it as the game has them.
        InstalledSystems systems =
            installSystems(engine, {.facilities = Facility::Drawing | Facility::Input | Facility::Widgets,
                                    .drawing = RenderSystem::Mode::Offscreen,
                                    .window = {.width = 1280, .height = 720, .vsync = false}});
        render = systems.render;
        input = systems.input;
        if (!render->renderer().drawsPixels()) GTEST_SKIP() << "no off-screen GL context here";
        Scene& scene = engine.scenes().createEmpty("InspectorTest");
        SceneObject* camera = scene.createObject("Camera");
        camera->transform().setPosition({0, 1, -6});
        camera->addComponent<Camera>()->backgroundColor = {0.2f, 0.6f, 0.3f, 1};
        scene.createObject("Probe")->addComponent<iotest::IoProbe>();
        // A button over the whole screen: any press the inspector lets through clicks it.
        SceneObject* canvas = scene.createObject("Canvas");
        canvas->addComponent<Canvas>();
        SceneObject* cover = scene.createObject("Cover", canvas);
        // Zero alpha keeps the cover out of the screenshots, so their pixels can be compared as
        // plain background, while the button on it still takes presses.
        cover->addComponent<UiImage>()->color = {1, 1, 1, 0};
        cover->addComponent<UiButton>()->onClick.subscribe(this, [this](UiButton&) { ++clicks; });
        inspector = installInspector(engine);
        ASSERT_NE(inspector, nullptr);
        // Creating the window may leave events of its own in the queue; they are dropped so that
        // the tests see just what they push.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void frames(int n = 1) { runFrames(engine, n); }
    // Asks for a screenshot, runs the one frame that writes it to disk, then reads the file back.
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's picture.
    Picture shoot() {
        const std::string path = ::testing::TempDir() + "/inspector_" + std::to_string(getpid()) + ".png";
        render->requestScreenshot(path);
        frames();
        Picture p;
        int n = 0;
        // The last argument makes stb deliver four channels whatever the file holds, which the
        // arithmetic in Picture::at relies on; n receives the file's own channel count and is not
        // used.
        unsigned char* px = stbi_load(path.c_str(), &p.width, &p.height, &n, 4);
        if (!px) {
            // An ASSERT cannot be used in a function that returns a value, so the failure is
            // recorded and the empty picture handed back.
            ADD_FAILURE() << "no screenshot";
            return p;
        }
        p.rgba.assign(px, px + size_t(p.width) * size_t(p.height) * 4);
        stbi_image_free(px);
        return p;
    }
    // Moves first and lets two frames pass, so that ImGui already knows whether one of its windows
    // is under the pointer when the press arrives. Press and release then reach the same frame,
    // which makes a whole click.
    void clickAt(int x, int y) {
        pushMouse(SDL_MOUSEMOTION, x, y);
        frames(2);  // ImGui learns what is under the mouse from the frame before
        pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        pushMouse(SDL_MOUSEBUTTONUP, x, y);
        frames();
    }

    // Declared before the engine, so it is built first and destroyed last, and covers the log
    // lines of the engine's whole life.
    LogCapture quiet;
    Engine engine;
    RenderSystem* render = nullptr;
    InputSystem* input = nullptr;
    Inspector* inspector = nullptr;
    // Goes up once for each click that gets through to the full-screen button, so it tells whether
    // the inspector kept a click or let it pass.
    int clicks = 0;
};

TEST_F(InspectorWindowTest, F1ShowsItOverTheGameItTakesTheMouseOverItsWindowsAndF1HidesIt) {
    frames();
    // The picture without the inspector is the reference for both sample points: (100, 100), which
    // the scene tree window will cover, and (1200, 400), which stays free.
    const Picture hidden = shoot();
    const glm::ivec3 sky = hidden.at(100, 100);
    clickAt(100, 100);
    EXPECT_EQ(clicks, 1) << "hidden, the inspector takes nothing";

    pushKey(SDLK_F1);
    frames();
    EXPECT_TRUE(inspector->visible());
    EXPECT_FALSE(input->keyPressed(Key::F1)) << "F1 belongs to the inspector";
    frames(2);
    const Picture shown = shoot();
    EXPECT_NE(shown.at(100, 100), sky) << "the scene tree window covers the top left";
    EXPECT_EQ(shown.at(1200, 400), hidden.at(1200, 400)) << "the rest of the screen is the game's";

    clickAt(100, 100);
    EXPECT_EQ(clicks, 1) << "a press on the inspector's window stays there";
    // The press must not show in the polled pointer state either, since game code may read that
    // instead of using buttons.
    EXPECT_FALSE(input->pointerHeld());
    clickAt(1200, 400);
    EXPECT_EQ(clicks, 2) << "a press beside its windows reaches the game";

    pushKey(SDLK_F1);
    frames();
    EXPECT_FALSE(inspector->visible());
    EXPECT_EQ(shoot().at(100, 100), sky);
    clickAt(100, 100);
    EXPECT_EQ(clicks, 3);
}

TEST_F(InspectorWindowTest, HeadlessRunsHaveNoInspector) {
    // A second engine is needed because the fixture's own one draws off-screen and already has an
    // inspector.
    Engine headless;
    headless.addSystem(RenderSystem::create(RenderSystem::Mode::Headless));
    EXPECT_EQ(installInspector(headless), nullptr);
}

// The panels with a bare ImGui context: no back-end, nothing on screen.
class InspectorPanelsTest : public ::testing::Test {
protected:
    // Without a back-end nobody fills in what ImGui::NewFrame requires, so the display size, the
    // frame time and the font atlas are set up by hand.
    void SetUp() override {
        iotest::registerIoTestTypes();
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // A null name stops ImGui from loading and saving window positions in the working
        // directory, so one run cannot influence the next.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Called for its side effect: it builds the font atlas, without which NewFrame asserts.
        // The pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        scene = &engine.scenes().createEmpty("Panels");
        body = scene->createObject("Body");
        body->setId("body");
        body->addComponent<iotest::IoBody>();
        SceneObject* probeObject = scene->createObject("Probe", body);
        probe = probeObject->addComponent<iotest::IoProbe>();
    }
    void TearDown() override { ImGui::DestroyContext(context); }
    // ImGui::Render uploads nothing; it only closes the frame and prepares the draw data, which
    // stays readable until the next NewFrame.
    void drawFrame() {
        ImGui::NewFrame();
        drawInspectorPanels(engine.scenes(), state);
        ImGui::Render();
    }

    ImGuiContext* context = nullptr;
    Engine engine;
    Scene* scene = nullptr;
    SceneObject* body = nullptr;
    iotest::IoProbe* probe = nullptr;
    InspectorState state;
};

TEST_F(InspectorPanelsTest, EveryFieldKindDrawsAndQueuedEditsWaitForTheEndOfTheWindows) {
    // The lists get an element each, so that the panels have list entries to draw and not just
    // empty lists.
    probe->waypoints.emplace_back(body);
    probe->points = {{1, 2, 3}};
    state.selected = &probe->object();
    for (int i = 0; i < 3; ++i) drawFrame();
    EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);

    // An edit made while drawing (a tick box toggling an object) is applied after the windows.
    bool appliedDuringDraw = true;
    // The flag starts true and only this edit clears it, so finding it false after the frame shows
    // that the edit has run.
    state.pending.push_back([&] {
        appliedDuringDraw = false;
        body->setActive(false);
    });
    drawFrame();
    EXPECT_FALSE(appliedDuringDraw);
    // The probe's object is a child of body, so switching off the parent makes it inactive in the
    // hierarchy although its own flag was not touched.
    EXPECT_FALSE(probe->object().activeInHierarchy());
    EXPECT_TRUE(state.pending.empty());
    drawFrame();  // inactive objects draw greyed, still selectable

    probe->object().destroy();
    // The handle is checked after a full frame, which gives the engine the chance to carry out the
    // destruction.
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(state.selected.get(), nullptr) << "the selection is a handle: a destroyed object is let go";
    // The panels must also draw with nothing selected.
    drawFrame();
}

TEST_F(InspectorPanelsTest, TextEditsAreJsonCheckedBeforeTheyAreSet) {
    const ObjectResolver resolve = sceneObjectResolver(engine.scenes());
    std::string error;
    EXPECT_TRUE(setFieldFromText(*probe, "ints", "[1, 2, 3]", error, resolve)) << error;
    EXPECT_EQ(probe->ints, (std::vector<int>{1, 2, 3}));
    // The text is JSON, so the reference needs its own quotes. The id leads to the object, and the
    // field then holds the IoBody component found on it.
    EXPECT_TRUE(setFieldFromText(*probe, "body", "\"#body\"", error, resolve)) << error;
    EXPECT_EQ(probe->body.get(), body->getComponent<iotest::IoBody>());
    EXPECT_TRUE(setFieldFromText(*probe, "target", "null", error, resolve)) << error;

    struct Case {
        const char* field;
        const char* text;
    };
    // One case for each way to fail: text that is not JSON, JSON of the wrong kind, a reference to
    // an unknown id, and a field that does not exist.
    for (const Case& c :
         {Case{"ints", "[1, 2"}, Case{"ints", "\"three\""}, Case{"body", "\"#nobody\""}, Case{"nothing", "1"}}) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.text);
        // Emptied each time, so that a message left from the case before cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(setFieldFromText(*probe, c.field, c.text, error, resolve));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(probe->ints, (std::vector<int>{1, 2, 3})) << "a refused edit changes nothing";
    EXPECT_EQ(probe->body.get(), body->getComponent<iotest::IoBody>());
}

TEST(FrameTimesTest, KeepsTheLastFramesOldestFirst) {
    FrameTimes times;
    // With no samples the average is 0 and not the result of a division by zero.
    EXPECT_EQ(times.averageMs(), 0.0f);
    // Samples go in as seconds and come out as milliseconds, so sample i reads as i ms. Ten more
    // than fit are added: 1 to 10 ms drop out and 11 ms becomes the oldest.
    for (int i = 1; i <= FrameTimes::kCapacity + 10; ++i) times.add(i / 1000.0);
    const std::vector<float> ms = times.milliseconds();
    ASSERT_EQ(ms.size(), size_t(FrameTimes::kCapacity));
    EXPECT_FLOAT_EQ(ms.front(), 11.0f);
    EXPECT_FLOAT_EQ(ms.back(), float(FrameTimes::kCapacity + 10));
    EXPECT_FLOAT_EQ(times.worstMs(), float(FrameTimes::kCapacity + 10));
}

}  // namespace

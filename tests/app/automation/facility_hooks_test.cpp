// The driver's hooks on the real facilities: keys and axes reach input, screenshots the renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/automation/driver.h"
#include "app/automation/log_buffer.h"
#include "platform/input/input.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "platform/system/application.h"
#include "support/temp_folder.h"

namespace {

using automation::json;
using namespace platform;

// Checks that driver requests reach a real input or render system once wireFacilityHooks has
// joined them, and what is answered when those systems are absent. A test first adds just the
// systems it needs to the engine, then calls makeDriver(), then sends requests through handle().
// Input is queued and takes effect in the next frame, so key tests need a step before looking at
// the InputSystem. Screenshots land under the application's data folder, which SetUp points at a
// temporary folder and TearDown puts back. The last test plants links there and verifies that
// nothing outside is touched.
class AutomationHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().createEmpty("Hooks");
        // The data folder is application-wide state, so the old value is kept for TearDown;
        // otherwise later tests would write into this test's temporary folder.
        previousData = application().dataFolder();
        application().setDataFolder(temp.path());
    }
    void TearDown() override { application().setDataFolder(previousData); }

    // The driver keeps using the fixture's engine and log. Calling this again replaces the driver
    // and leaves earlier references dangling.
    automation::Driver& makeDriver() {
        driver = std::make_unique<automation::Driver>(engine, log, automation::DriverSettings{});
        automation::wireFacilityHooks(*driver);
        return *driver;
    }

    TempFolder temp;
    std::filesystem::path previousData;
    Engine engine;
    automation::LogBuffer log;
    // Declared last so that it is destroyed first, while the engine and log it was built with
    // still exist.
    std::unique_ptr<automation::Driver> driver;
};

TEST_F(AutomationHooksTest, KeysAndAxesReachTheInputFacilityInTheNextFrame) {
    // Each hook is tested against its own facility alone.
    InputSystem* input = installInput(engine);
    automation::Driver& d = makeDriver();
    // Without an action the key goes down and up again. The key is sent as "Space" and queried as
    // "space", so the spelling's case does not matter.
    EXPECT_EQ(d.handle({{"cmd", "key"}, {"key", "Space"}})["wired"], true);
    d.handle({{"cmd", "axis"}, {"name", "Horizontal"}, {"value", -0.5}});
    EXPECT_FALSE(input->keyPressed("space")) << "nothing happens between frames";
    d.handle({{"cmd", "step"}});
    // Press and release both fall into one frame. Neither may be lost, or a tap sent between two
    // steps would go unnoticed by the game.
    EXPECT_TRUE(input->keyPressed("space")) << "a press between two frames is seen in the next";
    EXPECT_TRUE(input->keyReleased("space"));
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), -0.5f);

    // With the action "down" no release follows, so the key must still be held after three frames.
    d.handle({{"cmd", "key"}, {"key", "w"}, {"action", "down"}});
    d.handle({{"cmd", "step"}, {"frames", 3}});
    EXPECT_TRUE(input->keyHeld("w"));
    json reply = d.handle({{"cmd", "key"}, {"key", "Warp"}});
    EXPECT_EQ(reply["error"], "no key named 'Warp'");
    input->vibrate();
    EXPECT_EQ(d.handle({{"cmd", "vibrations"}})["count"], 1);
}

TEST_F(AutomationHooksTest, WithoutTheFacilitiesKeysAreKeptAndScreenshotsRefused) {
    automation::Driver& d = makeDriver();
    json reply = d.handle({{"cmd", "key"}, {"key", "Space"}, {"action", "down"}});
    EXPECT_EQ(reply["wired"], false);
    // The held key is still tracked by the driver and reported; wired false tells the caller that
    // no input system received it.
    EXPECT_EQ(reply["held"], json({"Space"}));
    reply = d.handle({{"cmd", "screenshot"}, {"file", "a.png"}});
    EXPECT_EQ(reply["error"], "no renderer in this run");
}

TEST_F(AutomationHooksTest, AScreenshotIsWrittenUnderTheDataFolderFromTheNextDrawnFrame) {
    // Screenshots need the render system alone.
    RenderSystem* render = engine.addSystem(RenderSystem::create(RenderSystem::Mode::Headless));
    render->setHeadlessScreenSize({64, 32});
    automation::Driver& d = makeDriver();
    LogCapture capture;
    json reply = d.handle({{"cmd", "screenshot"}, {"file", "shots/first.png"}});
    // Skips only when the log names the missing GL surface. Any other failure falls through to the
    // ASSERT below and is reported as one.
    if (reply["ok"] != true && capture.contains("no off-screen GL surface"))
        GTEST_SKIP() << "no off-screen GL context here";
    ASSERT_EQ(reply["ok"], true) << reply.dump();
    // The name in the request is relative to the screenshots folder, and the missing subfolder
    // "shots" is created on the way.
    std::filesystem::path written = temp.path() / "screenshots" / "shots" / "first.png";
    EXPECT_EQ(reply["file"], written.string());
    EXPECT_TRUE(std::filesystem::exists(written));
    // No frame has run before the request, so 1 shows that it drew exactly one itself.
    EXPECT_EQ(reply["frame"], 1) << "the picture is of the one frame the request drew";
}

// Links planted in the screenshots folder, and names that hide a NUL: nothing is written outside.
TEST_F(AutomationHooksTest, ScreenshotsNeverFollowLinksOrCutNamesShort) {
    namespace fs = std::filesystem;
    // Screenshots need the render system alone.
    RenderSystem* render = engine.addSystem(RenderSystem::create(RenderSystem::Mode::Headless));
    render->setHeadlessScreenSize({64, 32});
    automation::Driver& d = makeDriver();
    TempFolder elsewhere;
    const fs::path victim = elsewhere.path() / "victim.txt";
    { std::ofstream(victim) << "keep me"; }
    const fs::path shots = temp.path() / "screenshots";
    fs::create_directories(shots / "real");
    fs::create_symlink(victim, shots / "x.png");
    // Three kinds of link are planted: a symbolic link to a file, one to a folder, and a hard
    // link. Hard links cannot cross file systems, so both temporary folders must be on the same
    // one.
    fs::create_symlink(elsewhere.path(), shots / "linked");
    fs::create_hard_link(victim, shots / "hard.png");

    LogCapture capture;
    // A first, ordinary screenshot finds out whether drawing works here at all, so that the
    // refusals below cannot come from a missing GL context.
    if (d.handle({{"cmd", "screenshot"}, {"file", "real/probe.png"}})["ok"] != true &&
        capture.contains("no off-screen GL surface"))
        GTEST_SKIP() << "no off-screen GL context here";
    struct Case {
        std::string file;
        std::string error;  // empty: written
    };
    // The length 9 keeps the NUL inside "evil\0.png"; built from a plain C string the name would
    // be just "evil". The hard link is no error, but its directory entry has to be replaced,
    // because writing into it would change the victim too.
    const Case cases[] = {
        {"x.png", "screenshots/x.png is a link or not a file; refused"},
        {"linked/y.png", "screenshots/linked is a link or not a folder; refused"},
        {std::string("evil\0.png", 9), "field 'file' may not hold control characters"},
        {"tab\t.png", "field 'file' may not hold control characters"},
        {"hard.png", ""},  // replaced by a new file, never written through
        {"real/deeper/z.png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        json reply = d.handle({{"cmd", "screenshot"}, {"file", c.file}});
        if (c.error.empty()) {
            EXPECT_EQ(reply["ok"], true) << reply.dump();
            // The victim holds 7 bytes, "keep me", so for hard.png a size above 8 also shows that
            // the name now stands for new content.
            EXPECT_EQ(fs::file_size(shots / c.file) > 8, true);
        } else {
            EXPECT_EQ(reply["error"], c.error);
        }
    }
    // This is the file that would appear if the name were cut at its NUL.
    EXPECT_FALSE(fs::exists(shots / "evil"));
    EXPECT_FALSE(fs::exists(elsewhere.path() / "y.png"));
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");

    // The screenshots folder itself swapped for a link.
    fs::remove_all(shots);
    fs::create_symlink(elsewhere.path(), shots);
    EXPECT_EQ(d.handle({{"cmd", "screenshot"}, {"file", "w.png"}})["error"],
              "screenshots is a link or not a folder; refused");
    EXPECT_FALSE(fs::exists(elsewhere.path() / "w.png"));
}

}  // namespace

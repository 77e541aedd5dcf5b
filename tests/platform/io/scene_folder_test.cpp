// The scene builder over an assets folder: scenes by name, templates beside them, names that cannot escape.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/engine/engine.h"
#include "platform/io/io.h"
#include "platform/io/io_test_components.h"

using namespace platform;
using namespace iotest;
namespace fs = std::filesystem;

namespace {

// Runs the scene builder against real files in a temporary folder. SetUp() writes one template and
// one scene that uses it, then points the engine's scenes at that folder. The tests load by bare
// name and check either the bound objects or the logged reason for a refusal. TearDown() deletes
// the folder.
class SceneFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerIoTestTypes();
        // The process id keeps test processes running at the same time out of each other's folder.
        // Tests within one process share the name, so each starts by clearing it.
        folder = fs::temp_directory_path() / ("mallday_io_folder_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "scenes");
        fs::create_directories(folder / "templates");
        write("templates/door.json", R"({ "name": "Door", "components": [ { "type": "IoBody", "wheels": 0 } ] })");
        // The instance sets an id but no name, so it is "#front" to the Bell while its path is
        // still the template's "Door".
        write("scenes/Menu.json", R"({ "objects": [ { "template": "door", "id": "front" },
                                                   { "name": "Bell", "components": [ { "type": "IoProbe", "body": "#front" } ] } ] })");
        // Scenes from a folder of its own, not the assets folder.
        installSceneBuilder(engine.scenes(), folder.string());
    }
    void TearDown() override { fs::remove_all(folder); }
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // load reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    Engine engine;
    fs::path folder;
};

TEST_F(SceneFolderTest, LoadsScenesByNameWithTheirTemplates) {
    engine.scenes().load("Menu");
    // load() is followed by a frame before anything is checked, unlike loadNow() in the next test,
    // whose result is used at once.
    engine.frame(1.0 / 60.0);
    ASSERT_EQ(engine.scenes().active()->name(), "Menu");
    SceneObject* bell = engine.scenes().find("Bell");
    ASSERT_TRUE(bell);
    IoProbe* probe = bell->getComponent<IoProbe>();
    EXPECT_EQ(probe->body.get(), engine.scenes().find("Door")->getComponent<IoBody>());
    EXPECT_TRUE(probe->hasWoken());
}

TEST_F(SceneFolderTest, BadNamesAndFilesKeepTheCurrentScene) {
    ASSERT_TRUE(engine.scenes().loadNow("Menu"));
    std::ofstream(folder / "scenes/Huge.json") << std::string(MaxSceneFileBytes + 10, ' ');
    write("scenes/NoDoor.json", R"({ "objects": [ { "template": "window" } ] })");
    // A valid scene just outside scenes/. "../secret" would reach it if names were used as paths
    // unchecked, so its refusal has to come from the name.
    write("secret.json", R"({ "objects": [] })");
    // The first three names are refused as names, even "Menu.json", whose scene exists as "Menu".
    // The other three pass that check and fail on the file: absent, too large, or using a template
    // that is not there.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"../secret", "bad scene name '../secret'"},
        {"", "bad scene name"},
        {"Menu.json", "bad scene name"},
        {"Missing", "scenes/Missing.json: no such file"},
        {"Huge", "scenes/Huge.json: file is larger than 16 MiB"},
        {"NoDoor", "scenes/NoDoor.json at /objects/0/template: cannot read template 'window' from"},
    };
    for (const auto& [name, expected] : cases) {
        LogCapture capture;
        EXPECT_FALSE(engine.scenes().loadNow(name)) << name;
        EXPECT_TRUE(capture.contains(expected))
            << name << ": " << (capture.lines().empty() ? "" : capture.lines()[0].text);
        EXPECT_EQ(engine.scenes().active()->name(), "Menu");
        EXPECT_TRUE(engine.scenes().find("Bell"));
    }
}

}  // namespace

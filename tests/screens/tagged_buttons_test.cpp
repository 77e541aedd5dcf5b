// Every tagged button of the shipped menus and dialogs carries a tag its handler names, under the
// name the table gives it; and docs/screens.md's table says the same names and numbers.
#include "screens/tagged_buttons.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "platform/ui/ui_button.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"

namespace {

using Tags = std::map<std::string, std::string>;  // object name -> tag text

Tags tableTags(const TaggedScreen& screen) {
    Tags tags;
    for (const TaggedButton& b : screen.buttons) tags[std::string(b.object)] = std::to_string(b.tag);
    return tags;
}

// The buttons of the loaded scene that call the screen's handler, by object name and tag.
Tags sceneTags(platform::Engine& engine, const TaggedScreen& screen) {
    Tags tags;
    for (platform::UiButton* button : engine.scenes().findComponents<platform::UiButton>(/*includeInactive=*/true))
        for (const platform::ClickBinding& binding : button->clickBindings())
            if (binding.component == screen.handler && binding.operation == screen.operation) {
                const platform::SceneObject& object = button->object();
                EXPECT_FALSE(tags.count(object.name())) << object.path() << ": two buttons of that name";
                tags[object.name()] = object.tag();
            }
    return tags;
}

TEST(TaggedButtons, TheShippedScenesCarryTheTagsTheHandlersName) {
    for (const char* sceneName : {"Menus", "Gameplay"}) {
        SCOPED_TRACE(sceneName);
        TempFolder temp;
        platform::Engine engine;
        platform::settings().open(temp.file("settings.db"));
        setUpHeadlessGameWithDataFolder(engine, temp);
        ASSERT_TRUE(engine.scenes().loadNow(sceneName));
        for (const TaggedScreen& screen : taggedScreens()) {
            if (screen.scene != sceneName) continue;
            SCOPED_TRACE(std::string(screen.name));
            EXPECT_EQ(sceneTags(engine, screen), tableTags(screen));
        }
        platform::settings().close();
    }
}

// The rows of docs/screens.md's tag table: first column's name -> its `Name`: N pairs.
std::map<std::string, Tags> documentedTags() {
    std::ifstream file(MALLDAY_ASSETS_DIR "/../docs/screens.md");
    std::map<std::string, Tags> rows;
    const std::regex row(R"(^\| `(\w+)`[^|]*\| ([^|]*)\|)");
    const std::regex pair(R"(`(\w+)`: (\d+))");
    std::string line;
    while (std::getline(file, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        const std::string buttons = m[2];
        Tags& tags = rows[m[1]];
        for (std::sregex_iterator it(buttons.begin(), buttons.end(), pair), end; it != end; ++it)
            tags[(*it)[1]] = (*it)[2];
    }
    return rows;
}

TEST(TaggedButtons, TheScreensDocumentListsTheSameTags) {
    const std::map<std::string, Tags> documented = documentedTags();
    ASSERT_FALSE(documented.empty()) << "no tag table in docs/screens.md";
    for (const TaggedScreen& screen : taggedScreens()) {
        SCOPED_TRACE(std::string(screen.name));
        auto row = documented.find(std::string(screen.name));
        ASSERT_NE(row, documented.end()) << "no row in docs/screens.md";
        EXPECT_EQ(row->second, tableTags(screen));
    }
}

}  // namespace

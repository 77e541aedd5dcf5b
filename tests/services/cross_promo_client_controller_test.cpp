// The cross-promotion icon: the cycle over the fetched list, placements per screen, the hide button.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/io.h"
#include "platform/net/net.h"
#include "platform/net/web_client.h"
#include "platform/system/url_opener.h"
#include "platform/ui/ui.h"
#include "services/cross_promo_client_controller.h"
#include "services/cross_promotion_server_controller.h"
#include "services/services_fixture.h"

namespace {

using Screen = CrossPromoClientController::ScreeName;
// Prefix of the store links. The tests use it in both directions: a package name added to it gives
// the link to expect, and cutting its length off a shown link gives the name back.
const std::string kStore = "https://store.example/details?id=";

// Builds the icon's object tree by hand: a canvas root with the presenter, a panel below it, and
// the icon and hide button inside the panel. The presenter's references are set before the first
// frame runs, so it starts fully wired. The tests then drive it through its own methods, the cycle
// routine and simulated time.
class CrossPromoTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        platform::SceneObject* root = scene->createObject("CrossPromo");
        root->addComponent<platform::Canvas>();
        presenter = root->addComponent<CrossPromoClientController>();
        panel = scene->createObject("Panel", root);
        panel->addComponent<platform::UiRect>();
        platform::SceneObject* icon = scene->createObject("Icon", panel);
        icon->addComponent<platform::UiRect>();
        icon->addComponent<platform::UiImage>();
        hide = scene->createObject("Hide", panel);
        presenter->_crossPromoBtn = icon->addComponent<platform::UiButton>();
        presenter->_crossPromoPannel = panel;
        presenter->_hideButton = hide;
        frames(1);
    }
    // Starts the presenter's cycle routine on a ready-made list, so no feed or fetch is involved.
    // Each picture is the plain string "icon:" plus the name, which lets shownIcon() tell the
    // games apart without image files.
    void cycle(std::vector<std::string> games) {
        std::vector<AppDetails> list;
        for (auto& g : games) list.emplace_back(kStore + g, "icon:" + g);
        int count = int(list.size());
        presenter->startRoutine("poulateButtonData", presenter->poulateButtonData(list, count, kStore));
    }
    std::string shownIcon() const {
        return presenter->_crossPromoBtn->object().getComponent<platform::UiImage>()->sprite;
    }

    CrossPromoClientController* presenter = nullptr;
    platform::SceneObject* panel = nullptr;
    platform::SceneObject* hide = nullptr;
};

// With the game's own entry second of three, the four passes read one, one, three, one. The own
// entry still takes up its full turn, during which the first game stays on show, and after the
// third entry the cycle wraps to the start.
TEST_F(CrossPromoTest, CycleSkipsTheGamesOwnEntryKeepingThePreviousIcon) {
    EXPECT_FALSE(panel->activeSelf()) << "unseen until the first icon";
    cycle({"com.other.one", "com.pex.mallday", "com.other.three"});
    presenter->ShowIcons(Screen::MainMenu);
    std::vector<std::string> seen;
    for (int pass = 0; pass < 4; ++pass) {
        seen.push_back(presenter->currentURL);
        // The expected picture is derived from the current link, so a picture and a link from two
        // different games would fail here even if each were valid alone.
        EXPECT_EQ(shownIcon(), "icon:" + seen.back().substr(kStore.size()));
        // Waiting exactly one period makes each pass sample the next turn of the cycle.
        seconds(CrossPromoClientController::kCycleSeconds);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{kStore + "com.other.one", kStore + "com.other.one",
                                              kStore + "com.other.three", kStore + "com.other.one"}));
    EXPECT_TRUE(presenter->iconVisible());
    presenter->_crossPromoBtn->click();
    // Compared with the live currentURL and not with the last recorded one, because the loop's
    // final wait has already moved the cycle on by a turn.
    EXPECT_EQ(platform::urlOpener().opened().back(), presenter->currentURL);
}

TEST_F(CrossPromoTest, CycleHaltsWhileTheGameIsPaused) {
    cycle({"a", "b"});
    engine.clock().setTimeScale(0.0);
    // The cycle waits in scaled time, so twenty seconds at scale 0 use up none of the first turn.
    // Once the scale is 1 again a whole period has to pass before "b" comes up.
    seconds(20);
    EXPECT_EQ(presenter->currentURL, kStore + "a");
    engine.clock().setTimeScale(1.0);
    seconds(CrossPromoClientController::kCycleSeconds + 0.1);
    EXPECT_EQ(presenter->currentURL, kStore + "b");
}

TEST_F(CrossPromoTest, PlacementsPerScreen) {
    CrossPromoClientController::CrossPromoModel loading = presenter->model(1);
    EXPECT_EQ(loading.hideButtonShowstatus, CrossPromoClientController::StatusOfCrossButtonShow::YES);
    std::string error;
    // Overwrites the whole four-entry column through its field path. The 0 in second place turns
    // the hide button off for the loading screen, which the check above showed as YES by default.
    ASSERT_TRUE(
        platform::setField(*presenter, "_crossPromoModel.hideButtonShowstatus", nlohmann::json{1, 0, 1, 1}, error));
    presenter->ShowIcons(Screen::Loading);
    EXPECT_FALSE(hide->activeSelf());
    EXPECT_TRUE(presenter->iconsShown());
    presenter->HideIcons();
    // Switched on by hand so that the next call has something to disturb: a screen value with no
    // placement has to leave the button as it finds it.
    hide->setActive(true);
    presenter->ShowIcons(Screen(9));  // outside the table: only the scale
    EXPECT_TRUE(presenter->iconsShown());
    EXPECT_TRUE(hide->activeSelf());
    EXPECT_EQ(panel->getComponent<platform::UiRect>()->scale(), glm::vec2(1.0f));
}

// The hold is timed from the click and not from the last screen change. The waits add up to 1,
// then 7, then 8.1 seconds: at 7 the icon is still held back although a new screen asked for it,
// and at 8.1 it is back with the flag cleared.
TEST_F(CrossPromoTest, HideButtonHoldsTheIconForEightSecondsWhateverTheScreensDo) {
    cycle({"a", "b"});
    presenter->ShowIcons(Screen::MainMenu);
    presenter->HideBtnClick();
    EXPECT_FALSE(presenter->iconVisible());
    seconds(1);
    presenter->ShowIcons(Screen::GamePlay);
    EXPECT_TRUE(hide->activeSelf()) << "the placement brings the hide button back at once";
    seconds(6);  // the cycle goes on meanwhile
    EXPECT_FALSE(presenter->iconVisible());
    EXPECT_EQ(presenter->currentURL, kStore + "b");
    seconds(1.1);
    EXPECT_TRUE(presenter->iconVisible());
    EXPECT_FALSE(presenter->HideFlag);
}

TEST(CrossPromoPlaceholder, CallsDoNothing) {
    // No fixture and no scene object here, so Instance() hands out the placeholder, on which
    // callers can call methods without checking first.
    CrossPromoClientController& placeholder = CrossPromoClientController::Instance();
    ASSERT_TRUE(placeholder.isPlaceholder());
    placeholder.ShowIcons(Screen::MainMenu);
    EXPECT_FALSE(placeholder.iconsShown());
}

}  // namespace

namespace {

// The object that comes with a later scene gives way to the surviving one, and asks no server.
TEST_F(ServicesFixture, ACopyOfTheCrossPromotionObjectFetchesNothing) {
    // The object stays inactive while its parts are added, because activation is what sends the
    // group request. Setting the address after activation would be too late for that request.
    auto build = [&](platform::Scene& where) {
        platform::SceneObject* o = where.createObject("CrossPromo");
        o->setActive(false);
        o->addComponent<CrossPromoClientController>();
        auto* feed = o->addComponent<CrossPromotionServerController>();
        feed->baseURL = "http://127.0.0.1:9/CrossPromotion/";
        o->setActive(true);
        return feed;
    };
    CrossPromotionServerController* first = build(*scene);
    EXPECT_EQ(first->requested().size(), 1u) << "the group request is out";
    CrossPromotionServerController* copy = build(engine.scenes().createEmpty("Later"));
    // Checked before any frame runs: the copy must already hold back during its own activation,
    // since being removed a frame later would not take back a request.
    EXPECT_TRUE(copy->requested().empty());
    frames(1);
    EXPECT_EQ(engine.scenes().findComponents<CrossPromotionServerController>().size(), 1u);
    // Drops the request still under way, so that it does not run on into the next test.
    platform::web().cancelAll();
}

// A package name from the feed is one component of the icon and store addresses, whatever it holds.
TEST_F(ServicesFixture, FeedNamesAreEscapedInTheIconAndStoreAddresses) {
    platform::installNet(engine);
    platform::SceneObject* o = scene->createObject("CrossPromo");
    o->setActive(false);
    auto* feed = o->addComponent<CrossPromotionServerController>();
    feed->baseURL = "http://127.0.0.1:9/CrossPromotion/";
    o->setActive(true);
    feed->storeBaseURL = kStore;
    std::string error;
    platform::JsonDocument list =
        platform::JsonDocument::parse(R"(["?q=1#frag", "../../../../etc/passwd", "com.other.game_two"])", error);
    ASSERT_TRUE(error.empty()) << error;
    // Activation has started a fetch of its own. Stopping it, and noting how long the record is by
    // then, leaves the entries after that mark to LoadIcons alone.
    feed->stopAllRoutines();
    const std::size_t before = feed->requested().size();
    feed->startRoutine("LoadIcons", feed->LoadIcons(list.root(), "Group1"));
    // Network replies take real time while frames advance simulated time, so each turn also sleeps
    // for a millisecond. The limit of 600 turns makes a stalled load fail at the size check below
    // instead of hanging.
    for (int i = 0; i < 600 && feed->CrossPromotionApps.size() < 3; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(feed->CrossPromotionApps.size(), 3u);
    const std::vector<std::string> icons(feed->requested().begin() + std::ptrdiff_t(before), feed->requested().end());
    // Each name is escaped as a whole before ".png" is added. "?" becomes %3F, so no query starts,
    // "#" becomes %23, so the suffix is not lost in a fragment, and "/" becomes %2F, so the dots
    // cannot climb out of the Icons folder. Dots and underscores pass unchanged.
    EXPECT_EQ(icons,
              (std::vector<std::string>{"http://127.0.0.1:9/CrossPromotion/Icons/%3Fq%3D1%23frag.png",
                                        "http://127.0.0.1:9/CrossPromotion/Icons/..%2F..%2F..%2F..%2Fetc%2Fpasswd.png",
                                        "http://127.0.0.1:9/CrossPromotion/Icons/com.other.game_two.png"}));
    EXPECT_EQ(feed->CrossPromotionApps[0].url, kStore + "%3Fq%3D1%23frag");
    EXPECT_EQ(feed->CrossPromotionApps[2].url, kStore + "com.other.game_two") << "a plain name stays as it is";
    platform::web().cancelAll();
}

}  // namespace

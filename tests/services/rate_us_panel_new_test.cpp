// The rating panel: stars, submit by rating, the feedback mail and the escaping helper.
#include <string>

#include "platform/system/url_opener.h"
#include "services/rate_us_panel_new.h"
#include "services/services_fixture.h"

namespace {

// Builds the panel under an inactive root and activates it once the stars, buttons, message and
// mail fields are set, so that code run on activation finds them in place. The thank-you message
// starts hidden and is given two seconds on show. Links opened are read from the URL opener's
// record, which is cleared last.
class RatePanelTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        platform::SceneObject* root = scene->createObject("RatePanel");
        root->setActive(false);
        panel = root->addComponent<RateUsPanelNew>();
        for (int i = 0; i < 5; ++i)
            panel->fillStars.emplace_back(scene->createObject("Fill" + std::to_string(i), root));
        panel->yesBTN = scene->createObject("Yes", root);
        panel->noBTN = scene->createObject("No", root);
        platform::SceneObject* thanks = scene->createObject("ThankYou", root);
        thanks->setActive(false);
        thanks->addComponent<ThankYouScript>()->OffTime = 2.0f;
        panel->ThankYouMessage = thanks;
        panel->email = "team@example.com";
        panel->subject = "Hi";
        panel->body = "Hello there";
        root->setActive(true);
        platform::urlOpener().clearRecord();
    }
    int filled() const {
        int n = 0;
        for (auto& s : panel->fillStars) n += s->activeSelf();
        return n;
    }
    RateUsPanelNew* panel = nullptr;
};

// Stars are passed counting from 0, so the rating is one higher: 2 means three stars and brings
// the thank-you message, 3 means four stars and opens the store. The last case falls from five
// stars to one, which also shows that stars filled earlier are emptied again.
TEST_F(RatePanelTest, StarsAndSubmitByRating) {
    EXPECT_FALSE(panel->yesBTN->activeSelf()) << "the buttons wait for a star";
    struct Case {
        int star;  // as the star buttons pass it
        int stars, filled;
        bool thanks, store;
    } cases[] = {{2, 3, 3, true, false}, {3, 4, 4, false, true}, {4, 5, 5, false, true}, {0, 1, 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        // The message from an earlier case may still be up, and the record may still hold its
        // link.
        panel->ThankYouMessage->setActive(false);
        platform::urlOpener().clearRecord();
        panel->Check_Star_Count(c.star);
        EXPECT_EQ(panel->totalStars, c.stars);
        EXPECT_EQ(filled(), c.filled);
        panel->SendEmail_Or_Open_PlayStore();
        EXPECT_EQ(platform::settings().getInt("HasRated"), 1);
        EXPECT_EQ(panel->ThankYouMessage->activeSelf(), c.thanks);
        EXPECT_EQ(platform::urlOpener().opened().size(), c.store ? 1u : 0u);
        if (c.store)
            EXPECT_EQ(platform::urlOpener().opened().back(),
                      "https://play.google.com/store/apps/details?id=com.pex.mallday");
    }
    // The 1 expected below comes from the last case in the table, where star 0 was chosen.
    panel->Check_Star_Count(7);
    EXPECT_EQ(filled(), 0) << "an unknown star clears them";
    EXPECT_EQ(panel->totalStars, 1) << "and keeps the last choice";
    EXPECT_TRUE(panel->yesBTN->activeSelf());
}

// With no star chosen there is no rating to branch on: neither the message nor the store opens,
// yet the rated flag is still saved.
TEST_F(RatePanelTest, SubmitWithoutAStarOnlyRecordsTheRating) {
    panel->SendEmail_Or_Open_PlayStore();
    EXPECT_EQ(platform::settings().getInt("HasRated"), 1);
    EXPECT_FALSE(panel->ThankYouMessage->activeSelf());
    EXPECT_TRUE(platform::urlOpener().opened().empty());
}

TEST_F(RatePanelTest, ThankYouShowsForItsTimeThenStopsTheClock) {
    // Starts from a stopped clock, as the message needs running time to count down its two
    // seconds. It sets the scale to 1 while it shows and to 0 when it goes; the waits of 1.9 and
    // 0.2 s fall on either side of that moment.
    engine.clock().setTimeScale(0.0);
    panel->Check_Star_Count(1);
    panel->SendEmail_Or_Open_PlayStore();
    frames(1);
    EXPECT_EQ(engine.clock().timeScale(), 1.0) << "the message runs the clock while it shows";
    seconds(1.9);
    EXPECT_TRUE(panel->ThankYouMessage->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(panel->ThankYouMessage->activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 0.0);
}

TEST_F(RatePanelTest, MailLinkIsJoinedAsItStandsAndEscapingWritesSpacesAsPercent20) {
    panel->SendEmail();
    EXPECT_EQ(platform::urlOpener().opened().back(), "mailto:team@example.com?subject=Hi&body=Hello there");
    // A space becomes %20 and not the "+" of form encoding, and a real "+" becomes %2B, so the two
    // cannot be confused when the text is decoded.
    EXPECT_EQ(RateUsPanelNew::MyEscapeURL("Hello there+you"), "Hello%20there%2Byou");
}

}  // namespace

"""The "AdsTest" scene through the driver: every button of the panel is pressed as a player
would, and what the player meets is read back: the test ad cards on screen, their buttons, the
coin text, the log lines, the events, the opened links and the native alert."""

import json
import os
import tempfile

from e2e_support import MalldayDriver, Tally, game_binary

PANEL = "AdsTestPanel"


def press(game, name):
    reply = game.check({"cmd": "press", "path": PANEL + "/" + name})
    assert reply["pressed"] is True, (name, reply)


def text_of(game, path):
    return game.check({"cmd": "get", "path": path, "component": "UiText", "field": "text"})["value"]


def card_is(game, name, active):
    return game.check({"cmd": "find", "path": "TestAds/" + name})["object"]["active"] is active


def log_since(game, start):
    return [l["text"] for l in game.check({"cmd": "log", "since": start})["lines"]]


def last_line(game):
    return game.check({"cmd": "log"})["last"]


def main():
    tally = Tally()
    # The panel exercises every ad by hand: the service's pacing (tested on its own) stays off.
    config = tempfile.NamedTemporaryFile("w", suffix=".json", delete=False)
    json.dump({"adPacing": "off"}, config)
    config.close()
    try:
        run(tally, config.name)
    finally:
        os.unlink(config.name)
    tally.finish()


def run(tally, config):
    with MalldayDriver(game_binary(), scene="AdsTest", extra_args=["--config", config]) as game:
        game.check({"cmd": "step", "frames": 3})
        # Cards stay up long enough to be read and pressed; the script ends them after that.
        assert game.check({"cmd": "ads", "holdSeconds": 0.5})["holdSeconds"] == 0.5

        with tally.case("the banner shows at start and the banner buttons hide and show it"):
            assert game.check({"cmd": "ads"})["banner"] is True
            press(game, "HideBanner")
            assert game.check({"cmd": "ads"})["banner"] is False and card_is(game, "Banner", False)
            press(game, "DestroyBanner")
            assert game.check({"cmd": "ads"})["banner"] is False, "destroying changes nothing"
            press(game, "ShowBanner")
            assert card_is(game, "Banner", True)
            assert text_of(game, "TestAds/Banner/Label").startswith("TEST AD")

        with tally.case("interstitial buttons show a test card at their locations, closed by its button"):
            game.check({"cmd": "adOutcome", "value": "closed"})
            for button, index in [("InterstitialMainMenu", 0), ("InterstitialExit", 11), ("InterstitialStore", 6),
                                  ("CrossPromoInterstitial", 1)]:
                press(game, button)
                game.check({"cmd": "step"})
                assert card_is(game, "Interstitial", True), button
                assert text_of(game, "TestAds/Interstitial/Card/Placement") == "scene %d" % index
                # The player closes it before the script would.
                game.check({"cmd": "press", "path": "TestAds/Interstitial/Card/Close"})
                assert card_is(game, "Interstitial", False), button
            assert game.check({"cmd": "ads"})["interstitials"] == [0, 11, 6, 1]

        with tally.case("request buttons load nothing and show nothing"):
            shown = len(game.check({"cmd": "ads"})["shown"])
            press(game, "RequestInterstitial")
            press(game, "RequestRewarded")
            assert len(game.check({"cmd": "ads"})["shown"]) == shown

        with tally.case("the interstitial callback logs at the next shown and dismissed notices only"):
            start = last_line(game)
            press(game, "InterstitialCallback")
            game.check({"cmd": "step", "frames": 5})
            assert "Ad-Show" not in log_since(game, start), "the callback alone shows nothing"
            press(game, "InterstitialMainMenu")
            game.check({"cmd": "run", "seconds": 1})
            lines = log_since(game, start)
            assert lines.index("Ad-Show") < lines.index("Ad-Hide"), lines

        with tally.case("a completed rewarded video adds 100 coins; a skipped one adds none"):
            game.check({"cmd": "adOutcome", "value": "completed"})
            press(game, "ShowRewarded")
            game.check({"cmd": "step"})
            assert card_is(game, "Rewarded", True)
            assert text_of(game, "TestAds/Rewarded/Card/Detail").startswith("Reward in ")
            game.check({"cmd": "run", "seconds": 1})
            assert text_of(game, PANEL + "/TotalCoins") == "Total Coins: 100"
            press(game, "ShowRewarded")
            game.check({"cmd": "step"})
            game.check({"cmd": "press", "path": "TestAds/Rewarded/Card/Skip"})
            game.check({"cmd": "run", "seconds": 1})
            assert text_of(game, PANEL + "/TotalCoins") == "Total Coins: 100"
            assert game.check({"cmd": "prefs"})["prefs"]["totalcoins"] == 100
            assert game.check({"cmd": "ads"})["shown"][-1]["outcome"] == "skipped"

        with tally.case("the event button sends its own object's name"):
            press(game, "ads-test-event")
            assert game.check({"cmd": "analytics"})["events"][-1] == "ads-test-event"

        with tally.case("the native alert and the store-app link"):
            start = last_line(game)
            press(game, "NativeAlert")
            assert any(l.startswith("native alert: ") for l in log_since(game, start))
            press(game, "StoreAppPage")
            assert game.check({"cmd": "urls"})["urls"][-1] == "market://details?id=com.pex.mallday"

        with tally.case("the rating panel: three stars thank, five stars open the store page"):
            press(game, "RatePanel/Star3")
            assert game.check({"cmd": "find", "path": PANEL + "/RatePanel/Star3/Fill"})["object"]["active"] is True
            assert game.check({"cmd": "find", "path": PANEL + "/RatePanel/Star4/Fill"})["object"]["active"] is False
            press(game, "RatePanel/Yes")
            assert game.check({"cmd": "find", "path": PANEL + "/RatePanel/ThankYou"})["object"]["active"] is True
            assert game.check({"cmd": "prefs"})["prefs"]["HasRated"] == 1
            game.check({"cmd": "run", "seconds": 2.5})
            assert game.check({"cmd": "find", "path": PANEL + "/RatePanel/ThankYou"})["object"]["active"] is False
            game.check({"cmd": "timeScale", "value": 1})
            press(game, "RatePanel/Star5")
            press(game, "RatePanel/Yes")
            assert game.check({"cmd": "urls"})["urls"][-1] == \
                "https://play.google.com/store/apps/details?id=com.pex.mallday"
            press(game, "RatePanel/No")
            assert game.check({"cmd": "urls"})["urls"][-1].startswith("mailto:feedback@mallday.example?subject=")

        with tally.case("the icon and native ad slots carry test ads"):
            kinds = [s["kind"] for s in game.check({"cmd": "ads"})["shown"]]
            assert "icon" in kinds and "native" in kinds, kinds
            assert game.check({"cmd": "find", "path": PANEL + "/IconAdSlot/TestIconAd"})["object"]["active"]

        with tally.case("the cross-promotion button places the icon (none shows without a server)"):
            press(game, "CrossPromoIcon")
            promo = {"path": "CrossPromo", "component": "CrossPromoClientController"}
            assert game.check(dict(promo, cmd="get", field="placedFor"))["value"] == 0
            assert game.check(dict(promo, cmd="call", method="iconVisible"))["value"] is False


if __name__ == "__main__":
    main()

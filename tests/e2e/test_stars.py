"""Stars for the time a level took, played with the game's own inputs: a taxi parked in its bay
after dawdling, at once, and after dawdling long. The complete dialog shows what this run earned;
the level's stored count keeps the best, and its level button shows it in the menus."""

from e2e_support import Tally, game_binary
from level_play import MalldayDriver, start_level, until_ended
from level_routes import park

LEVEL = 13  # odd: no rating prompt over the complete dialog
STARS = "HUD/LevelCompleteScreen/Panel/Stars/Star%d"
BUTTON = "MenusUI/LevelSelection/LevelButtons/Level%d" % (LEVEL + 1)


def sprite(game, path):
    return game.check({"cmd": "get", "path": path, "component": "UiImage", "field": "sprite"})["value"]


def dialog_stars(game):
    """Filled stars on the complete dialog; unearned ones are outlines."""
    shown = [sprite(game, STARS % k) for k in (1, 2, 3)]
    assert all(s in ("star", "star_hollow") for s in shown), shown
    assert shown == sorted(shown), "filled stars come first: %r" % shown
    return shown.count("star")


def stored(game):
    return game.check({"cmd": "prefs"})["prefs"].get("%d_Star_" % LEVEL, 0)


def active(game, path):
    return game.check({"cmd": "find", "path": path})["object"]["activeInHierarchy"]


def main():
    tally = Tally()
    with MalldayDriver(game_binary(), scene="Gameplay", level=LEVEL) as game:
        game.check({"cmd": "setPref", "key": "kKEYMaxUnlockedLvl", "value": LEVEL})  # a player who got this far
        runs = [("a minute to park earns 2", 40, 2, 2), ("parking at once earns 3", 0, 3, 3),
                ("a slow run earns 1 and keeps the best", 110, 1, 3)]
        for n, (name, dawdle, earned, kept) in enumerate(runs):
            with tally.case(name):
                start_level(game)
                if dawdle:
                    game.check({"cmd": "run", "seconds": dawdle})
                park(game, LEVEL)
                assert until_ended(game, 6), "parking did not complete"
                assert dialog_stars(game) == earned, "the dialog shows %d stars" % dialog_stars(game)
                assert stored(game) == kept, "the level's star key holds %r" % stored(game)
            if n + 1 < len(runs):
                game.check({"cmd": "press", "path": "HUD/LevelCompleteScreen/Panel/Replay"})
                game.check({"cmd": "until", "path": "HUD/ObjectiveScreen", "active": True, "timeout": 5})

        with tally.case("the level button shows the kept stars"):
            game.check({"cmd": "press", "path": "HUD/LevelCompleteScreen/Panel/MainMenu"})
            game.check({"cmd": "until", "path": "MenusUI/MainMenuScreen/Play", "active": True, "timeout": 10})
            game.check({"cmd": "press", "path": "MenusUI/MainMenuScreen/Play"})
            assert [active(game, BUTTON + "/Star%d" % k) for k in (1, 2, 3)] == [True] * 3
            before = "MenusUI/LevelSelection/LevelButtons/Level%d" % LEVEL
            assert not any(active(game, before + "/Star%d" % k) for k in (1, 2, 3)), "a level not played has stars"
            game.check({"cmd": "screenshot", "file": "stars-on-buttons.png"})
    tally.finish()


if __name__ == "__main__":
    main()

"""The Gameplay spine through the automation driver: level index 2 starts from the HUD's OK, its
countdown reads 499 after one second, a time scale of 0 holds it, and it fails at 0 saying the
time is up."""

from e2e_support import MalldayDriver, Tally, game_binary

MANAGER = {"path": "GameManager", "component": "KelGamePlayManager"}


def timer(game):
    return game.check(dict(MANAGER, cmd="get", field="_timerCurrentValue"))["value"]


def main():
    tally = Tally()
    with MalldayDriver(game_binary(), scene="Gameplay", level=2) as game:
        with tally.case("the scene and the selected level"):
            scene = game.check({"cmd": "scene"})
            assert scene["name"] == "Gameplay" and scene["loading"] is False, scene
            assert game.check({"cmd": "getStatic", "name": "KelSessionManager._selectedLvl"})["value"] == 2
            roots = game.check({"cmd": "find", "path": ""})["roots"]
            assert "HUD" in roots and "GameManager" in roots, roots

        with tally.case("nothing moves until asked"):
            assert game.check({"cmd": "step", "frames": 0})["frame"] == 0
            hud = game.check({"cmd": "find", "path": "HUD/ObjectiveScreen"})["object"]
            assert hud["active"] is False, "the objective opens on the HUD's first frame, not before"

        with tally.case("the objective dialog opens on the first frame and holds play"):
            met = game.check({"cmd": "until", "path": "HUD/ObjectiveScreen", "active": True, "timeout": 1})
            assert met["met"] is True and met["frame"] == 1, met
            assert timer(game) == 500
            game.check({"cmd": "run", "seconds": 3})
            assert timer(game) == 500, "the countdown waits for OK"
            assert game.check({"cmd": "timeScale"})["value"] == 0

        with tally.case("pressing OK starts play and the countdown reads 499 after one second"):
            covered = game.send({"cmd": "press", "path": "HUD/MainUI/PauseButton"})
            assert covered["ok"] is False and covered["reason"].startswith("hidden"), covered
            pressed = game.check({"cmd": "press", "path": "HUD/ObjectiveScreen/Panel/OK"})
            assert pressed["pressed"] is True, pressed
            assert game.check({"cmd": "find", "path": "HUD/ObjectiveScreen"})["object"]["active"] is False
            assert game.check({"cmd": "find", "path": "HUD/MainUI"})["object"]["activeInHierarchy"] is True
            assert game.check({"cmd": "find", "path": "Levels/Level2"})["object"]["active"] is True
            start = game.check({"cmd": "step", "frames": 0})["time"]
            reply = game.check({"cmd": "run", "seconds": 1})
            assert abs(reply["time"] - start - 1.0) < 1e-6, reply
            assert timer(game) == 499

        with tally.case("time scale 0 holds the countdown"):
            assert game.check({"cmd": "timeScale", "value": 0})["value"] == 0
            before = game.check({"cmd": "step", "frames": 0})
            after = game.check({"cmd": "run", "seconds": 20})
            assert timer(game) == 499
            assert after["time"] == before["time"], "scaled time stands still"
            assert after["realTime"] > before["realTime"] + 19.9, "unscaled time goes on"
            game.check({"cmd": "timeScale", "value": 1})

        with tally.case("until waits for a field value"):
            reply = game.check(dict(MANAGER, cmd="until", field="_timerCurrentValue", equals=495, timeout=10))
            assert reply["met"] is True and timer(game) == 495, reply
            missed = game.check(dict(MANAGER, cmd="until", field="_timerCurrentValue", equals=-5, timeout=0.5))
            assert missed["met"] is False and missed["frames"] == 30, missed

        with tally.case("the level fails at 0 after its 500 seconds"):
            game.check({"cmd": "run", "seconds": 500})
            assert timer(game) == 0
            assert game.check({"cmd": "find", "path": "HUD/LevelFailScreen"})["object"]["activeInHierarchy"] is True
            assert game.check({"cmd": "timeScale"})["value"] == 0, "the failure freezes play"
            assert "level-3-failed" in game.check({"cmd": "analytics"})["events"]
            assert game.check({"cmd": "ads"})["interstitials"] == [4], "the on-failure interstitial"
            clips = [s["clip"] for s in game.check({"cmd": "sounds"})["sounds"]]
            assert {"button_click", "gameplay_music", "game_over"} <= set(clips), clips
            lines = game.check({"cmd": "log"})["lines"]
            assert any("level index 2 failed" in line["text"] for line in lines), lines[-5:]
            said = game.check({"cmd": "get", "path": "HUD/LevelFailScreen/Panel/Message", "component": "UiText",
                               "field": "text"})["value"]
            assert said == "Time's up!", said

        with tally.case("quit ends the process with 0"):
            assert game.quit() == 0
    tally.finish()


if __name__ == "__main__":
    main()

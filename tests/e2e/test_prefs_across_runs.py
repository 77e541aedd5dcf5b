"""Settings written through the driver are there for the next process on the same data folder."""

import shutil
import tempfile

from e2e_support import MalldayDriver, Tally, game_binary


def main():
    tally = Tally()
    binary = game_binary()
    data = tempfile.mkdtemp(prefix="mallday-e2e-prefs-")
    try:
        with MalldayDriver(binary, scene="Gameplay", data_dir=data) as game:
            with tally.case("setPref answers with every stored key"):
                game.check({"cmd": "setPref", "key": "kKEYISMUSICMUTE", "value": 1})
                prefs = game.check({"cmd": "setPref", "key": "kKEYMaxUnlockedLvl", "value": 5})["prefs"]
                assert prefs == {"kKEYISMUSICMUTE": 1, "kKEYMaxUnlockedLvl": 5}, prefs
                game.check({"cmd": "setPref", "key": "kKEYMaxUnlockedLvl", "value": -2147483648})
            assert game.quit() == 0

        with MalldayDriver(binary, scene="Gameplay", data_dir=data) as game:
            with tally.case("a new process reads them back"):
                prefs = game.check({"cmd": "prefs"})["prefs"]
                assert prefs == {"kKEYISMUSICMUTE": 1, "kKEYMaxUnlockedLvl": -2147483648}, prefs

            with tally.case("the game reads them too: music stays off once muted"):
                game.check({"cmd": "step"})
                game.check({"cmd": "call", "path": "HUD", "component": "KelGamePlayUIManager",
                            "method": "KelObjectiveControl_OnOKClicked"})
                game.check({"cmd": "run", "seconds": 1})
                clips = [s["clip"] for s in game.check({"cmd": "sounds"})["sounds"]]
                assert "gameplay_music" not in clips and "button_click" in clips, clips
    finally:
        shutil.rmtree(data, ignore_errors=True)
    tally.finish()


if __name__ == "__main__":
    main()

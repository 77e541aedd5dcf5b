#!/usr/bin/env python3
"""The layers check on small trees: each arrow that runs back up is named, and the ones that run
down pass. Usage: check_layers_test.py (run by the `layers_checker` test)."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import check_layers  # noqa: E402


def tree(root, files):
    for rel, includes in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write("".join(f'#include "{target}"\n' for target in includes))


# (the file, what it includes, the problem reported or None)
CASES = [
    ("levelplay/a.cpp", "screens/b.h", None),
    ("screens/b.cpp", "levelplay/a.h", "screens/b.cpp:1: screens includes levelplay, which stands above it"),
    ("services/c.cpp", "screens/b.h", "services/c.cpp:1: services includes screens, which stands above it"),
    ("ambient/d.cpp", "levelplay/a.h", "ambient/d.cpp:1: ambient includes levelplay, which stands above it"),
    ("ambient/d.cpp", "state/e.h", None),
    ("state/e.cpp", "player/f.h", "state/e.cpp:1: state includes player, which stands above it"),
    ("player/f.cpp", "player/g.h", None),
    ("player/f.cpp", "platform/base/log.h", None),
    ("player/f.cpp", "app/game_setup.h", "player/f.cpp:1: game code includes the executable's \"app/game_setup.h\""),
    ("platform/base/x.cpp", "state/e.h", "platform/base/x.cpp:1: platform includes game code \"state/e.h\""),
]
HEADERS = ["levelplay/a.h", "screens/b.h", "state/e.h", "player/f.h", "player/g.h", "platform/base/log.h",
           "app/game_setup.h"]


class CheckLayersTest(unittest.TestCase):
    def test_each_arrow_is_judged_by_the_rank_of_its_two_folders(self):
        for rel, target, expected in CASES:
            with self.subTest(file=rel, includes=target), tempfile.TemporaryDirectory() as root:
                tree(root, {h: [] for h in HEADERS})
                tree(root, {rel: [target]})
                self.assertEqual(check_layers.check(root), [expected] if expected else [])

    def test_every_game_folder_has_a_rank(self):
        self.assertEqual(set(check_layers.GAME_RANK), check_layers.GAME_FOLDERS)
        self.assertEqual(len(check_layers.GAME_RANK), len(set(check_layers.GAME_RANK)))

    def test_a_broken_tree_fails_the_run_and_names_the_arrow(self):
        with tempfile.TemporaryDirectory() as root:
            tree(root, {"levelplay/a.h": [], "screens/b.cpp": ["levelplay/a.h"]})
            out, err = io.StringIO(), io.StringIO()
            sys.argv = ["check_layers.py", root]
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
                code = check_layers.main()
            self.assertEqual(code, 1)
            self.assertIn("screens/b.cpp:1: screens includes levelplay", out.getvalue())


if __name__ == "__main__":
    unittest.main()

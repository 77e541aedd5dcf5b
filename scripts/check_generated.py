#!/usr/bin/env python3
"""Checks that every file the level generator makes is committed exactly as it makes it today.

tools/level_gen/make_levels.py writes, from its level table and the world's named places, the
level objects (assets/templates/levels.json), the level lists inside the hand-edited scenes (the
level buttons of "Menus", the manager's levels and the switcher's companions in "Gameplay"), the
level count and objective texts (src/state/level_table.h) and the facts the end-to-end routes read
(tests/e2e/level_table.json). A hand edit of any of them, or a table change committed without
re-running the generator, shows here as a difference (and the fix is to re-run the generator).

Exits 1 with the first differing lines of each file that differs.
Usage: scripts/check_generated.py [REPOSITORY_ROOT]   (default: the folder above this script)
"""
import difflib
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
GENERATOR = os.path.join(ROOT, "tools", "level_gen", "make_levels.py")


def read_lines(path):
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return f.read().splitlines()


def main():
    differing = []
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.executable, GENERATOR, "--out-dir", folder], check=True, stdout=subprocess.DEVNULL)
        made_paths = sorted(os.path.relpath(os.path.join(d, n), folder) for d, _, names in os.walk(folder) for n in names)
        for path in made_paths:
            made, kept = read_lines(os.path.join(folder, path)), read_lines(os.path.join(ROOT, path))
            if made == kept:
                continue
            differing.append(path)
            print("%s differs from what tools/level_gen/make_levels.py writes:" % path)
            if kept is None:
                print("  (not committed)")
            else:
                diff = difflib.unified_diff(kept, made, "committed " + path, "generated", n=1, lineterm="")
                print("\n".join(list(diff)[:20]))
    if not made_paths:
        print("tools/level_gen/make_levels.py wrote nothing")
        return 1
    if differing:
        print("re-run python3 tools/level_gen/make_levels.py and commit its output")
        return 1
    print("%d files are what tools/level_gen/make_levels.py writes: %s" % (len(made_paths), ", ".join(made_paths)))
    return 0


if __name__ == "__main__":
    sys.exit(main())

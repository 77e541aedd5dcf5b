#!/usr/bin/env python3
"""Checks that the committed levels file is exactly what its generator writes today.

The 27 level objects are written by tools/level_gen/make_levels.py from its table and the world's
named places; a hand edit of assets/templates/levels.json, or a table change committed without
re-running the generator, shows here as a difference (and the fix is to re-run the generator).

Exits 1 with the first differing line when the two differ.
Usage: scripts/check_generated.py [REPOSITORY_ROOT]   (default: the folder above this script)
"""
import difflib
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
GENERATOR = os.path.join(ROOT, "tools", "level_gen", "make_levels.py")
COMMITTED = os.path.join(ROOT, "assets", "templates", "levels.json")


def main():
    with tempfile.TemporaryDirectory() as folder:
        fresh = os.path.join(folder, "levels.json")
        subprocess.run([sys.executable, GENERATOR, fresh], check=True, stdout=subprocess.DEVNULL)
        with open(fresh) as f:
            made = f.read().splitlines()
    with open(COMMITTED) as f:
        kept = f.read().splitlines()
    if made == kept:
        print("levels.json is what tools/level_gen/make_levels.py writes")
        return 0
    diff = list(difflib.unified_diff(kept, made, "committed levels.json", "generated", n=1, lineterm=""))
    print("assets/templates/levels.json differs from what tools/level_gen/make_levels.py writes; "
          "re-run the generator and commit its output:")
    print("\n".join(diff[:20]))
    return 1


if __name__ == "__main__":
    sys.exit(main())

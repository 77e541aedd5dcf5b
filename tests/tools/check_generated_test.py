#!/usr/bin/env python3
"""The generated files check on a scratch copy of the repository: it holds on the committed tree,
keeps holding after a hand edit outside the generator's lists in a scene, and fails, naming the
file, when any generated file or list is edited by hand or missing.

Usage: tests/tools/check_generated_test.py REPOSITORY_ROOT
"""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1])
COPIED = ["scripts/check_generated.py", "tools/level_gen", "tools/world_gen", "assets/templates", "assets/scenes/Menus.json",
          "assets/scenes/Gameplay.json", "src/state/level_table.h", "tests/e2e/level_table.json"]
failures = []


def scratch_copy(folder):
    for path in COPIED:
        source, target = os.path.join(ROOT, path), os.path.join(folder, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        (shutil.copytree if os.path.isdir(source) else shutil.copy)(source, target)


def edit(folder, path, old, new):
    full = os.path.join(folder, path)
    with open(full) as f:
        text = f.read()
    assert old in text, "%s holds no %r" % (path, old)
    with open(full, "w") as f:
        f.write(text.replace(old, new, 1))


def check(folder):
    run = subprocess.run([sys.executable, os.path.join(folder, "scripts", "check_generated.py"), folder],
                         capture_output=True, text=True)
    return run.returncode, run.stdout


def expect(name, change, passes, named=None):
    with tempfile.TemporaryDirectory() as folder:
        scratch_copy(folder)
        change(folder)
        code, out = check(folder)
        ok = (code == 0) == passes and (named is None or named + " differs" in out)
        print("%s: %s" % ("ok" if ok else "FAILED", name))
        if not ok:
            failures.append(name)
            print(out)


expect("the committed files are what the generator writes", lambda f: None, True)
expect("a hand edit elsewhere in a scene stays", lambda f: edit(f, "assets/scenes/Menus.json", '"Choose a level"',
                                                               '"Pick a level"'), True)
expect("a level button wired by hand", lambda f: edit(f, "assets/scenes/Menus.json", '"clickObjects": ["#level0"]',
                                                     '"clickObjects": ["#level1"]'), False, "assets/scenes/Menus.json")
expect("a level dropped from the manager's list",
       lambda f: edit(f, "assets/scenes/Gameplay.json", '"#levels.level0",', ''), False,
       "assets/scenes/Gameplay.json")
expect("a companion pasted by hand", lambda f: edit(f, "assets/scenes/Gameplay.json", '"#levels.l0_Friend", ', ""),
       False, "assets/scenes/Gameplay.json")
expect("an objective text edited in the header",
       lambda f: edit(f, "src/state/level_table.h", "with your friend.", "with a friend."), False, "src/state/level_table.h")
expect("the routes' table missing", lambda f: os.remove(os.path.join(f, "tests/e2e/level_table.json")), False,
       "tests/e2e/level_table.json")
expect("a level object edited by hand", lambda f: edit(f, "assets/templates/levels.json", '"Level3"', '"Level03"'), False,
       "assets/templates/levels.json")
sys.exit(1 if failures else 0)

#!/usr/bin/env python3
"""Checks the include graph of src/ against the layers: no arrow may run back up.

- A platform facility includes only its own folder and the facilities ranked below it.
- Platform code never includes game code (src/state, levelplay, ... and src/app).
- A game folder includes only its own folder, the game folders ranked below it and the platform.
- Game folders never include src/app (the executable sits on top of the game).
- A library's headers (Bullet, SDL, Recast/Detour, SQLite, curl, ImGui, OpenGL, stb) are
  included only inside the facilities that wrap it, and a header that pulls one in is never
  included from outside its facility.

Prints every arrow that breaks a rule and exits 1 when there is one.
Usage: scripts/check_layers.py [SOURCE_ROOT]   (default: the src/ beside this script)
"""
import os
import re
import sys

# Top to bottom: a folder may include the folders after it, never those before it.
PLATFORM_RANK = [
    "engine", "devtools", "cameras", "render", "ads", "ui", "anim", "nav", "physics", "input", "audio",
    "net", "store", "system", "io", "scene", "time", "events", "base",
]
# The game's folders, top to bottom, by what each one needs:
# - levelplay runs a level: it drives the HUD, the player's rig, the crowd, the ads and the records.
# - screens show and answer: they read the level only through faces of their own that the level
#   fills in (the way shown, the vehicle's parking flag), and take the control mode from state.
# - services (ads, analytics, cross-promotion, rating), player (controls, rigs, cameras) and ambient
#   (the world, its walkers and sounds) include none of each other; ranked in this order, an arrow
#   between two of them has one allowed way. The walkers read the level's start poses through a
#   face of its own, and the rating panel's click is put in by the screens' sound manager.
# - state holds the records everything reads: constants, economy, options, the control mode.
GAME_RANK = ["levelplay", "screens", "services", "player", "ambient", "state"]
GAME_FOLDERS = set(GAME_RANK)
APP_FOLDER = "app"

# Library include prefixes and the facilities allowed to include them.
LIBRARIES = {
    "Bullet": (re.compile(r"^(bt[A-Z]\w*\.h|Bullet\w*/|LinearMath/|BulletCollision/|BulletDynamics/)"), {"physics"}),
    "SDL": (re.compile(r"^(SDL2/|SDL[._])"), {"render", "input", "audio", "devtools", "system", "engine"}),
    "Recast/Detour": (re.compile(r"^(Recast|Detour)"), {"nav"}),
    "SQLite": (re.compile(r"^sqlite3"), {"store"}),
    "curl": (re.compile(r"^curl/"), {"net"}),
    "ImGui": (re.compile(r"^(imgui|backends/imgui)"), {"devtools"}),
    "OpenGL": (re.compile(r"^(GL/|GLES\d*/|EGL/|KHR/)"), {"render"}),
    "stb": (re.compile(r"^stb_"), {"render", "net", "ui", "audio"}),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(rel):
    """('platform', 'physics') for platform/physics/x.h, ('game', 'player') for player/x.h."""
    parts = rel.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return ("platform", parts[1])
    if parts[0] in GAME_FOLDERS:
        return ("game", parts[0])
    if parts[0] == APP_FOLDER:
        return ("app", APP_FOLDER)
    return ("other", parts[0])


def scan(root):
    files = {}
    for dirpath, _, names in os.walk(root):
        for name in names:
            if name.endswith((".h", ".hpp", ".cpp", ".cc")):
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                includes = []
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m:
                            includes.append((number, m.group(1), m.group(2)))
                files[rel] = includes
    return files


def library_of(target):
    for library, (pattern, _) in LIBRARIES.items():
        if pattern.match(target):
            return library
    return None


def check(root):
    files = scan(root)
    rank = {name: i for i, name in enumerate(PLATFORM_RANK)}
    game_rank = {name: i for i, name in enumerate(GAME_RANK)}
    problems = []

    # Headers that reach a library, directly or through another header of their own folder.
    private = {}
    changed = True
    while changed:
        changed = False
        for rel, includes in files.items():
            if rel in private or not rel.endswith((".h", ".hpp")):
                continue
            for _, kind, target in includes:
                lib = library_of(target) if kind == "<" else private.get(target)
                if lib and (kind == "<" or folder_of(target) == folder_of(rel)):
                    private[rel] = lib
                    changed = True
                    break

    for rel, includes in sorted(files.items()):
        layer, folder = folder_of(rel)
        for number, kind, target in includes:
            where = f"{rel}:{number}"
            if kind == "<":
                lib = library_of(target)
                if lib and (layer != "platform" or folder not in LIBRARIES[lib][1]):
                    problems.append(f"{where}: {lib} header <{target}> outside its facility")
                continue
            if target not in files:
                continue  # a header beside the file, or generated
            t_layer, t_folder = folder_of(target)
            if layer == "platform":
                if t_layer != "platform":
                    problems.append(f"{where}: platform includes {t_layer} code \"{target}\"")
                elif folder not in rank or t_folder not in rank:
                    unknown = folder if folder not in rank else t_folder
                    problems.append(f"{where}: platform/{unknown} has no place in the layer list")
                elif rank[t_folder] < rank[folder]:
                    problems.append(f"{where}: {folder} includes {t_folder}, which stands above it")
            elif layer == "game" and t_layer == "app":
                problems.append(f"{where}: game code includes the executable's \"{target}\"")
            elif layer == "game" and t_layer == "game" and game_rank[t_folder] < game_rank[folder]:
                problems.append(f"{where}: {folder} includes {t_folder}, which stands above it")
            if target in private and t_folder != folder:
                problems.append(f"{where}: \"{target}\" brings {private[target]} headers outside {t_folder}")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) break the layers", file=sys.stderr)
        return 1
    print("layers hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())

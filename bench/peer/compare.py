#!/usr/bin/env python3
"""Compares our physics and navigation benchmarks with the same work done by Godot 3.2.

Runs our Google Benchmark binaries (JSON output, filtered to the compared cases) and the Godot
scripts beside this file, then prints one row per workload: our time, Godot's, the ratio
ours / Godot and the goal for it. It only reports: the exit code is 0 whatever the figures, and
a workload whose side could not be run shows why instead of a number.

    python3 bench/peer/compare.py [--build-dir build] [--godot godot3-server] [--runs 3]

Standard library only.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path
from typing import Optional

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
GODOT_PROJECT = HERE / "godot"


@dataclass
class Workload:
    title: str
    binary: str          # our benchmark binary, in the build folder
    benchmark: str       # the case in it; per-iteration time is compared
    godot_run: str       # key of the Godot run in GODOT_RUNS
    godot_name: str      # the "workload" field of Godot's PEER line
    goal: Optional[float]  # the ratio ours / Godot we aim at or under; None: just reported


WORKLOADS = [
    Workload("physics step, 200 boxes", "bench_physics", "BM_PhysicsStep200Boxes",
             "boxes", "physics_step_200_boxes", 0.4),
    Workload("capsule moves, 100 a frame", "bench_physics", "BM_CapsuleMoves100",
             "capsules", "capsule_moves_100", 0.25),
    Workload("ray casts, 1,000", "bench_physics", "BM_RayCasts1000",
             "rays", "ray_casts_1000", None),
    Workload("path query, 60 m floor", "bench_nav", "BM_PathQuery",
             "paths", "path_query", 0.15),
    Workload("navmesh build, 60 m floor", "bench_nav", "BM_NavmeshBuild",
             "bake", "navmesh_build", None),
]

# How each Godot run is started. Script runs use the game loop at a fixed frame rate: 50 where
# frames must match our 0.02 s physics step one to one, 60 elsewhere. The bake needs the
# window-less editor (Godot 3.2 bakes nowhere else) and must run before "paths", which reads the
# mesh it saves.
GODOT_RUNS = {
    "boxes": ["--no-window", "--fixed-fps", "50", "-s", "boxes.gd"],
    "capsules": ["--no-window", "--fixed-fps", "50", "-s", "capsules.gd"],
    "rays": ["--no-window", "--fixed-fps", "60", "-s", "rays.gd"],
    "bake": ["--no-window", "-e"],
    "paths": ["--no-window", "--fixed-fps", "60", "-s", "nav_paths.gd"],
}

UNIT_TO_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def run_ours(build_dir, timeout):
    """Our per-iteration times in microseconds, by benchmark name, or a reason per binary."""
    times, problems = {}, {}
    by_binary = {}
    for w in WORKLOADS:
        by_binary.setdefault(w.binary, []).append(w.benchmark)
    for binary, names in by_binary.items():
        path = build_dir / binary
        if not path.exists():
            problems[binary] = f"{binary} not built"
            continue
        pattern = "^(" + "|".join(names) + ")(/|$)"
        try:
            done = subprocess.run([str(path), "--benchmark_format=json", f"--benchmark_filter={pattern}"],
                                  capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            problems[binary] = f"{binary} timed out"
            continue
        if done.returncode != 0:
            problems[binary] = f"{binary} exited {done.returncode}"
            continue
        try:
            report = json.loads(done.stdout)
        except json.JSONDecodeError:
            problems[binary] = f"{binary} printed no JSON"
            continue
        for b in report.get("benchmarks", []):
            if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
                continue
            base = b["name"].split("/")[0]
            scale = UNIT_TO_US.get(b.get("time_unit", "ns"), 1e-3)
            extra = {k: v for k, v in b.items() if k not in _GBENCH_FIELDS}
            times[base] = (b["real_time"] * scale, extra)
    return times, problems


_GBENCH_FIELDS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type",
                  "repetitions", "repetition_index", "threads", "iterations", "real_time",
                  "cpu_time", "time_unit"}


def run_godot(godot, physics_engine, timeout):
    """Godot's PEER lines by workload name, and a reason per run that gave none."""
    results, problems = {}, {}
    if shutil.which(godot) is None and not Path(godot).exists():
        for key in GODOT_RUNS:
            problems[key] = f"{godot} not installed (apt-get install -y godot3-server)"
        return results, problems
    # A scratch copy: the editor writes its import cache and logs into the project, and the bake
    # leaves the mesh there for the path queries.
    scratch = Path(tempfile.mkdtemp(prefix="mallday-peer-"))
    try:
        project = scratch / "godot"
        shutil.copytree(GODOT_PROJECT, project)
        if physics_engine:
            with open(project / "project.godot", "a") as f:
                f.write(f'\n[physics]\n\n3d/physics_engine="{physics_engine}"\n')
        env = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
        # Godot keeps editor settings under the home folder; keep them in the scratch folder.
        env["HOME"] = str(scratch)
        env["XDG_CONFIG_HOME"] = str(scratch / "config")
        env["XDG_DATA_HOME"] = str(scratch / "data")
        env["XDG_CACHE_HOME"] = str(scratch / "cache")
        for key, args in GODOT_RUNS.items():
            try:
                done = subprocess.run([godot, "--path", str(project)] + args, cwd=project, env=env,
                                      capture_output=True, text=True, timeout=timeout)
            except subprocess.TimeoutExpired:
                problems[key] = "Godot timed out"
                continue
            lines = [l[5:] for l in done.stdout.splitlines() if l.startswith("PEER ")]
            if not lines:
                tail = (done.stderr.strip().splitlines() or ["no output"])[-1]
                problems[key] = f"Godot gave no figure ({tail[:60]})"
                continue
            for line in lines:
                record = json.loads(line)
                results[record["workload"]] = record
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return results, problems


def fmt_us(us):
    if us is None:
        return "-"
    if us >= 1000.0:
        return f"{us / 1000.0:.2f} ms"
    return f"{us:.1f} us"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", type=Path, default=REPO / "build",
                        help="where our benchmark binaries are (default: build/)")
    parser.add_argument("--godot", default="godot3-server", help="the Godot 3.2 server binary")
    parser.add_argument("--godot-physics", choices=["Bullet", "GodotPhysics"], default=None,
                        help="Godot's 3D physics engine (default: its own default, Bullet)")
    parser.add_argument("--runs", type=int, default=3,
                        help="runs of each side; the best mean of each workload is shown (default 3)")
    parser.add_argument("--timeout", type=float, default=600.0, help="seconds allowed per run")
    args = parser.parse_args()

    # Best of a few runs on both sides alike, so a busy moment on the machine counts less.
    ours, our_problems, peer, peer_problems = {}, {}, {}, {}
    for _ in range(max(1, args.runs)):
        times, problems = run_ours(args.build_dir.resolve(), args.timeout)
        our_problems.update(problems)
        for name, entry in times.items():
            if name not in ours or entry[0] < ours[name][0]:
                ours[name] = entry
        results, problems = run_godot(args.godot, args.godot_physics, args.timeout)
        peer_problems.update(problems)
        for name, record in results.items():
            if name not in peer or record["mean_us"] < peer[name]["mean_us"]:
                peer[name] = record

    header = ("workload", "ours", "Godot 3.2", "ours/Godot", "goal", "")
    rows = []
    notes = []
    for w in WORKLOADS:
        mine = ours.get(w.benchmark)
        theirs = peer.get(w.godot_name)
        our_cell = fmt_us(mine[0]) if mine else our_problems.get(w.binary, f"{w.benchmark} missing")
        their_cell = fmt_us(theirs["mean_us"]) if theirs else peer_problems.get(w.godot_run, "no figure")
        ratio_cell, verdict = "-", ""
        if mine and theirs and theirs["mean_us"] > 0:
            ratio = mine[0] / theirs["mean_us"]
            ratio_cell = f"{ratio:.2f}x"
            if w.goal is not None:
                verdict = "meets" if ratio <= w.goal else "misses"
        goal_cell = f"<= {w.goal:.2f}x" if w.goal is not None else "reported"
        rows.append((w.title, our_cell, their_cell, ratio_cell, goal_cell, verdict))
        if mine and mine[1]:
            notes.append(f"  ours  {w.benchmark}: " + ", ".join(f"{k}={_short(v)}" for k, v in mine[1].items()))
        if theirs:
            skip = {"workload", "mean_us", "engine", "physics_server"}
            notes.append(f"  Godot {w.godot_name}: " + ", ".join(
                f"{k}={_short(v)}" for k, v in sorted(theirs.items()) if k not in skip))

    if peer:
        some = next(iter(peer.values()))
        print(f"Godot {some.get('engine', '?')}, 3D physics: {some.get('physics_server', '?')}\n")
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    line = lambda r: "  ".join(str(c).ljust(widths[i]) for i, c in enumerate(r)).rstrip()
    print(line(header))
    print(line(["-" * w for w in widths]))
    for r in rows:
        print(line(r))
    if notes:
        print(f"\nDetails (best of {max(1, args.runs)} runs; Godot's times are means over its samples, ours"
              " Google Benchmark's per-iteration real time):")
        print("\n".join(notes))
    return 0


def _short(v):
    return f"{v:.3g}" if isinstance(v, float) else str(v)


if __name__ == "__main__":
    try:
        main()
    except Exception as error:  # it reports; a broken run is told, not failed
        print(f"compare.py: {error}", file=sys.stderr)
    sys.exit(0)

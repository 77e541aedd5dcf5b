#!/usr/bin/env python3
"""Every speed and memory figure of two builds side by side, as one markdown table.

Runs the same work on a BEFORE and an AFTER build folder, interleaved (before, after, before,
after...) so a change in the machine's load falls on both alike, and prints markdown: the peer
comparison with Godot 3.2 (bench/peer/compare.py's workloads), the walker table, headless
"Sandbox" and the autopilot against real time, the static colliders' cost in a step, the window
frame rates against a bare textured quad, and, with --callgrind, instruction counts. Each set of
runs gives the load average it ran under.

    python3 bench/before_after.py BEFORE_BUILD AFTER_BUILD [--runs 3] [--rounds 2]
        [--display :72] [--callgrind] [--only peer,walkers,headless,statics,window,callgrind]

Each build folder needs mallday, bench_physics, bench_nav, bench_walkers, bench_sandbox and
bench_window built (RelWithDebInfo or Release). Timed figures are the best of the runs (the
least disturbed); callgrind counts do not depend on the load. Standard library only; it reports
and always exits 0.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE / "peer"))
import compare  # noqa: E402  the peer workloads and how Godot is run

SIDES = ("before", "after")
SECTIONS = ("callgrind", "peer", "walkers", "headless", "statics", "window")


def load_average():
    with open("/proc/loadavg") as f:
        return " / ".join(f.read().split()[:3])


class Loads:
    """The load average at the start of each set of runs, by section."""

    def __init__(self):
        self.sets = {}

    def mark(self, section, label):
        self.sets.setdefault(section, []).append(f"{label} {load_average()}")


def gbench(binary, pattern, env=None, timeout=1800):
    """Google Benchmark's iteration rows of BINARY matching PATTERN, by full name."""
    if not Path(binary).exists():
        return {}, f"{Path(binary).name} not built"
    try:
        done = subprocess.run([str(binary), "--benchmark_format=json", f"--benchmark_filter={pattern}"],
                              capture_output=True, text=True, timeout=timeout,
                              env=dict(os.environ, **(env or {})))
    except subprocess.TimeoutExpired:
        return {}, f"{Path(binary).name} timed out"
    try:
        report = json.loads(done.stdout)
    except json.JSONDecodeError:
        return {}, f"{Path(binary).name} exited {done.returncode} with no JSON"
    rows = {}
    for b in report.get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
            continue
        b["real_us"] = b["real_time"] * compare.UNIT_TO_US.get(b.get("time_unit", "ns"), 1e-3)
        rows[b["name"].removesuffix("/real_time")] = b  # UseRealTime cases carry the suffix
    return rows, None


def keep_best(best, rows, key="real_us", larger=False):
    for name, row in rows.items():
        if name not in best or (row[key] > best[name][key] if larger else row[key] < best[name][key]):
            best[name] = row


def best_of_rounds(builds, args, loads, section, binary, pattern, key="real_us", larger=False, env=None,
                   prepare=None):
    """One Google Benchmark run a side a round, interleaved, keeping each case's best row."""
    best = {s: {} for s in SIDES}
    problems = []
    for r in range(args.rounds):
        for side in SIDES:
            loads.mark(section, f"round {r + 1} {side}")
            rows, why = gbench(builds[side] / binary, pattern, env)
            if why:
                problems.append(f"{side}: {why}")
            for row in rows.values():
                if prepare:
                    prepare(row)
            keep_best(best[side], rows, key, larger)
    return best, problems


def fmt(v, digits=1, unit=""):
    if v is None:
        return "-"
    return f"{v:,.{digits}f}{unit}"


def change(before, after):
    if before is None or after is None or before == 0:
        return "-"
    r = after / before
    return f"{r:.2f}×"


# -- sections ------------------------------------------------------------------------------------

def peer_section(builds, args, loads):
    ours = {s: {} for s in SIDES}
    godot = {}
    problems = []
    for run in range(args.runs):
        for side in SIDES:
            loads.mark("peer", f"run {run + 1} {side}")
            times, why = compare.run_ours(builds[side], args.timeout)
            problems += [f"{side}: {v}" for v in why.values()]
            for name, entry in times.items():
                if name not in ours[side] or entry[0] < ours[side][name][0]:
                    ours[side][name] = entry
        loads.mark("peer", f"run {run + 1} Godot")
        results, why = compare.run_godot(args.godot, None, args.timeout)
        problems += [f"Godot: {v}" for v in why.values()]
        for name, record in results.items():
            if name not in godot or record["mean_us"] < godot[name]["mean_us"]:
                godot[name] = record
    out = [f"### Against Godot 3.2 headless (Bullet), best of {args.runs} runs\n",
           "| workload | Godot µs | before µs | before / Godot | after µs | after / Godot | goal |",
           "|---|---|---|---|---|---|---|"]
    for w in compare.WORKLOADS:
        theirs = godot.get(w.godot_name, {}).get("mean_us")
        cells = [w.title, fmt(theirs)]
        for side in SIDES:
            mine = ours[side].get(w.benchmark, (None,))[0]
            cells += [fmt(mine), f"{mine / theirs:.2f}×" if mine and theirs else "-"]
        cells.append(f"≤ {w.goal:.2f}×" if w.goal else "reported")
        out.append("| " + " | ".join(cells) + " |")
    if godot:
        some = next(iter(godot.values()))
        out.append(f"\nGodot {some.get('engine', '?')}, physics {some.get('physics_server', '?')}.")
    out += [f"- {p}" for p in sorted(set(problems))]
    return out


def walkers_section(builds, args, loads):
    def per_walker(row):
        row["per_walker"] = row.get("us_per_walker", row["real_us"] / int(row["name"].split("/")[1]))

    best, problems = best_of_rounds(builds, args, loads, "walkers", "bench_walkers", "^BM_WalkersFrame/",
                                    "per_walker", prepare=per_walker)
    out = [f"### Walkers: µs a walker in a frame (best of {args.rounds})\n",
           "| walkers | before µs/walker | after µs/walker | before frame µs | after frame µs |",
           "|---|---|---|---|---|"]
    for n in (10, 50, 200, 500, 1000):
        name = f"BM_WalkersFrame/{n}"
        b, a = best["before"].get(name), best["after"].get(name)
        out.append(f"| {n:,} | {fmt(b and b['per_walker'], 2)} | {fmt(a and a['per_walker'], 2)} | "
                   f"{fmt(b and b['real_us'])} | {fmt(a and a['real_us'])} |")
    out += [f"- {p}" for p in problems]
    return out


AUTOPILOT_LINE = re.compile(r"autoplay: (\d+) of (\d+) levels complete.*?\(([\d.]+)x\), peak memory ([\d.]+) MB")


def autopilot(build, timeout):
    data = tempfile.mkdtemp(prefix="mallday-before-after-")
    try:
        done = subprocess.run(["/usr/bin/time", "-f", "PEAK_KB %M", str(build / "mallday"), "--headless",
                               "--autoplay", "--seed", "1", "--data-dir", data],
                              capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None
    finally:
        shutil.rmtree(data, ignore_errors=True)
    m = AUTOPILOT_LINE.search(done.stdout + done.stderr)
    peak = re.search(r"PEAK_KB (\d+)", done.stderr)
    if not m:
        return None
    return {"won": f"{m.group(1)}/{m.group(2)}", "speed": float(m.group(3)), "mb": float(m.group(4)),
            "rss_mb": int(peak.group(1)) / 1024 if peak else None}


def headless_section(builds, args, loads):
    sandbox = {s: None for s in SIDES}
    pilot = {s: None for s in SIDES}
    for r in range(args.rounds):
        for side in SIDES:
            loads.mark("headless", f"round {r + 1} {side}")
            rows, _ = gbench(builds[side] / "bench_sandbox", "^BM_SandboxFrame$")
            row = rows.get("BM_SandboxFrame")
            if row and (sandbox[side] is None or row["game_speed"] > sandbox[side]):
                sandbox[side] = row["game_speed"]
            run = autopilot(builds[side], args.timeout)
            if run and (pilot[side] is None or run["speed"] > pilot[side]["speed"]):
                pilot[side] = run
    out = [f"### Headless against real time (best of {args.rounds})\n",
           "| figure | before | after | goal |", "|---|---|---|---|",
           f"| \"Sandbox\" frame (`bench_sandbox`), × real time | {fmt(sandbox['before'], 0, '×')} | "
           f"{fmt(sandbox['after'], 0, '×')} | ≥ 300× |"]
    p = {s: pilot[s] or {} for s in SIDES}
    out += [f"| autopilot 27 levels seed 1, × real time | {fmt(p['before'].get('speed'), 0, '×')} | "
            f"{fmt(p['after'].get('speed'), 0, '×')} | ≥ 400× |",
            f"| autopilot peak memory (its own figure) | {fmt(p['before'].get('mb'), 1, ' MB')} | "
            f"{fmt(p['after'].get('mb'), 1, ' MB')} | |",
            f"| autopilot peak resident (`time -f %M`) | {fmt(p['before'].get('rss_mb'), 1, ' MB')} | "
            f"{fmt(p['after'].get('rss_mb'), 1, ' MB')} | |",
            f"| autopilot levels won | {p['before'].get('won', '-')} | {p['after'].get('won', '-')} | 27/27 |"]
    return out


def statics_section(builds, args, loads):
    best, problems = best_of_rounds(builds, args, loads, "statics", "bench_physics", "^BM_PhysicsStepStaticLevel")
    out = [f"### Static colliders: what they add to a physics step (best of {args.rounds})\n",
           "| statics | before step µs | before added µs | after step µs | after added µs | goal |",
           "|---|---|---|---|---|---|"]
    for n in (0, 2000, 8000):
        cells = [f"{n:,}"]
        for side in SIDES:
            row = best[side].get(f"BM_PhysicsStepStaticLevel/{n}")
            base = best[side].get("BM_PhysicsStepStaticLevel/0")
            cells += [fmt(row and row["real_us"]),
                      fmt(row["real_us"] - base["real_us"]) if row and base and n else "-"]
        cells.append("≤ 5 µs added" if n == 8000 else "")
        out.append("| " + " | ".join(cells) + " |")
    if any(not best[s].get("BM_PhysicsStepStaticLevel/0") for s in SIDES):
        out.append("\n- a build without the 0 / 2,000 / 8,000 cases gives no added cost")
    out += [f"- {p}" for p in problems]
    return out


WINDOW_CASES = ("BM_TexturedQuadWindow", "BM_SandboxWindow", "BM_MenusWindow")


def window_section(builds, args, loads):
    env = {"DISPLAY": args.display, "LIBGL_ALWAYS_SOFTWARE": "1"}
    best, problems = best_of_rounds(builds, args, loads, "window", "bench_window",
                                    "^(" + "|".join(WINDOW_CASES) + ")(/|$)", "fps", larger=True, env=env)
    out = [f"### 1280×720 window, llvmpipe on {args.display} (best of {args.rounds}; ratio to the textured "
           "quad of the same run)\n",
           "| case | before fps | before / quad | before CPU ms a frame | after fps | after / quad | "
           "after CPU ms a frame | goal |", "|---|---|---|---|---|---|---|---|"]
    goals = {"BM_SandboxWindow": "≥ 0.75×", "BM_MenusWindow": "", "BM_TexturedQuadWindow": "reference"}
    names = {"BM_TexturedQuadWindow": "bare textured quad", "BM_SandboxWindow": "\"Sandbox\"",
             "BM_MenusWindow": "\"Menus\""}
    for case in WINDOW_CASES:
        cells = [names[case]]
        for side in SIDES:
            row, quad = best[side].get(case), best[side].get("BM_TexturedQuadWindow")
            cells += [fmt(row and row["fps"], 0),
                      f"{row['fps'] / quad['fps']:.2f}×" if row and quad and case != WINDOW_CASES[0] else "-",
                      fmt(row and row.get("cpu_ms_all_threads"), 2)]
        cells.append(goals[case])
        out.append("| " + " | ".join(cells) + " |")
    out.append("\nCPU ms a frame counts every thread (llvmpipe's rasteriser too): steadier than fps on a busy machine.")
    out += [f"- {p}" for p in problems]
    return out


def callgrind_count(command, timeout):
    if shutil.which("valgrind") is None:
        return None
    with tempfile.TemporaryDirectory(prefix="mallday-callgrind-") as scratch:
        try:
            done = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={scratch}/out"] +
                                  [c.replace("{data}", scratch + "/data") for c in command],
                                  capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
    m = re.search(r"Collected : (\d+)", done.stderr)
    return int(m.group(1)) if m else None


def callgrind_section(builds, args, loads):
    # The Sandbox's start-up alone is counted too, so its 600 frames can be told apart from it.
    runs = {
        "\"Sandbox\" headless, 600 frames (`--scene Sandbox --seconds 10`)":
            ["--headless", "--scene", "Sandbox", "--seconds", "10", "--data-dir", "{data}"],
        "\"Sandbox\" headless, start-up only (`--seconds 0`)":
            ["--headless", "--scene", "Sandbox", "--seconds", "0", "--data-dir", "{data}"],
        "autopilot levels 14–15, seed 1": ["--headless", "--autoplay", "--levels", "14-15", "--seed", "1",
                                           "--data-dir", "{data}"],
    }
    every = {}
    out = ["### Callgrind instructions (whole process, start-up included)\n",
           "| run | before Ir | after Ir | after / before |", "|---|---|---|---|"]
    for title, command in runs.items():
        counts = {}
        for side in SIDES:
            loads.mark("callgrind", side)
            counts[side] = callgrind_count([str(builds[side] / "mallday")] + command, args.timeout * 4)
        out.append(f"| {title} | {fmt(counts['before'], 0)} | {fmt(counts['after'], 0)} | "
                   f"{change(counts['before'], counts['after'])} |")
        every[title] = counts
    sandbox, start = list(every.values())[:2]
    frames = {s: sandbox[s] - start[s] if sandbox[s] and start[s] else None for s in SIDES}
    out.append(f"| \"Sandbox\" 600 frames less its start-up | {fmt(frames['before'], 0)} | "
               f"{fmt(frames['after'], 0)} | {change(frames['before'], frames['after'])} |")
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before", type=Path)
    parser.add_argument("after", type=Path)
    parser.add_argument("--runs", type=int, default=3, help="runs of the peer comparison (default 3)")
    parser.add_argument("--rounds", type=int, default=2, help="before/after rounds of the other sets (default 2)")
    parser.add_argument("--display", default=os.environ.get("DISPLAY", ":0"), help="X display for the window set")
    parser.add_argument("--godot", default="godot3-server")
    parser.add_argument("--callgrind", action="store_true", help="also count instructions (slow; load-free)")
    parser.add_argument("--only", default="", help="comma-separated sections: " + ",".join(SECTIONS))
    parser.add_argument("--timeout", type=float, default=900.0)
    args = parser.parse_args()
    builds = {"before": args.before.resolve(), "after": args.after.resolve()}
    chosen = [s for s in args.only.split(",") if s] or [s for s in SECTIONS if s != "callgrind" or args.callgrind]
    run = {"callgrind": callgrind_section, "peer": peer_section, "walkers": walkers_section,
           "headless": headless_section, "statics": statics_section, "window": window_section}
    loads = Loads()
    started = time.time()
    print(f"## Before / after\n\nbefore: `{builds['before']}`, after: `{builds['after']}`, "
          f"{os.cpu_count()} cores, started {time.strftime('%H:%M UTC', time.gmtime(started))}\n")
    for section in SECTIONS:
        if section not in chosen:
            continue
        try:
            lines = run[section](builds, args, loads)
        except Exception as error:  # one broken set is told, the others still run
            lines = [f"### {section}\n", f"- failed: {error}"]
        print("\n".join(lines) + "\n", flush=True)
    print("### Load average (1 / 5 / 15 min) at the start of each set\n")
    for section, marks in loads.sets.items():
        print(f"- {section}: " + "; ".join(marks))
    print(f"\n{time.time() - started:.0f} s in all.")
    return 0


if __name__ == "__main__":
    main()
    sys.exit(0)

#!/usr/bin/env python3
"""Runs every figure the game is measured by and prints them as one table.

Usage: bench/table.py BUILD_DIR [RUNS]

Each figure is measured RUNS times (default 5); the table gives its median and the spread
(smallest and largest run). Rows come from three sources:
  - the headless runner's --bench over each level's winning run (tests/e2e/win_level*.txt),
    and over the start-up to the title;
  - every benchmark executable in BUILD_DIR/bench (Google Benchmark, read as JSON): each
    benchmark's time and each of its counters becomes a row, whatever the benchmark is.
"""
import glob
import json
import os
import re
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BENCH_LINE = re.compile(r"^bench: (\S+) median (\S+) p99 (\S+) max (\S+) mean (\S+) (.*)$")
STANDARD_KEYS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
                 "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
                 "aggregate_name", "aggregate_unit", "error_occurred", "error_message", "label"}


class Table:
    def __init__(self):
        self.rows = {}  # (section, figure) -> (unit, [values]); insertion order is the table's order

    def add(self, section, figure, value, unit):
        self.rows.setdefault((section, figure), (unit, []))[1].append(float(value))

    def print(self, out):
        width = max([len(f) for (_, f) in self.rows] + [10])
        section = None
        for (sec, figure), (unit, values) in self.rows.items():
            if sec != section:
                section = sec
                out.write("\n## %s\n" % sec)
                out.write("%-*s  %12s  %25s  %s\n" % (width, "figure", "median", "spread (min .. max)", "unit"))
            med = statistics.median(values)
            spread = "%s .. %s" % (fmt(min(values)), fmt(max(values))) if len(values) > 1 else "-"
            out.write("%-*s  %12s  %25s  %s\n" % (width, figure, fmt(med), spread, unit))


def fmt(v):
    if v == 0:
        return "0"
    a = abs(v)
    if a >= 1000:
        return "%.0f" % v
    if a >= 10:
        return "%.1f" % v
    if a >= 1:
        return "%.2f" % v
    return "%.3f" % v


def env():
    e = dict(os.environ)
    e.setdefault("SDL_VIDEODRIVER", "dummy")
    e.setdefault("SDL_AUDIODRIVER", "dummy")
    e["QH_ROOT"] = ROOT
    return e


def sim_run(sim, args):
    started = time.time()
    out = subprocess.run([sim, "--root", ROOT, "--bench"] + args, cwd=ROOT, env=env(), capture_output=True,
                         text=True, check=True).stdout
    return started, [l for l in out.splitlines() if l.startswith("bench: ")]


def winning_runs(table, sim, runs):
    for script in sorted(glob.glob(os.path.join(ROOT, "tests/e2e/win_level*.txt"))):
        level = int(re.search(r"win_level(\d+)", script).group(1))
        frames = [int(l.split()[0]) for l in open(script) if l.strip() and l.split()[0].isdigit()]
        # A few seconds past the last input: the level is left and the title comes back.
        total = max(frames) + 180
        section = "level %d winning run (%d frames, per frame)" % (level, total)
        for _ in range(runs):
            _, lines = sim_run(sim, ["--level", str(level), "--seed", "1", "--frames", str(total), "--input", script])
            seen_level = False
            for line in lines:
                m = BENCH_LINE.match(line)
                if m:
                    name, med, p99, mx, mean, unit = m.groups()
                    if name in ("new", "malloc"):
                        label = "allocations (%s)" % ("operator new" if name == "new" else "malloc, SDL included")
                        table.add(section, label + " mean", mean, "per steady frame")
                        table.add(section, label + " max", mx, "per steady frame")
                    elif name == "frame-cpu":
                        for what, v in (("median", med), ("p99", p99)):
                            table.add(section, "frame processor time %s" % what, v, unit)
                    elif name == "quads":
                        table.add(section, "quads median", med, "per frame")
                    else:
                        for what, v in (("median", med), ("p99", p99), ("max", mx)):
                            table.add(section, "%s %s" % (name, what), v, unit)
                    continue
                words = line.split()
                if words[1] == "budget":
                    table.add(section, "share of the 16.7 ms budget (median)", words[2], "%")
                elif words[1] == "peak-rss":
                    table.add(section, "peak RSS", words[2], "MB")
                elif words[1] == "switch" and words[2] == "PlayState" and not seen_level:
                    seen_level = True
                    table.add(section, "level load", words[4], "ms")
                    table.add(section, "level's first frame after the switch", words[6], "ms")


def start_up(table, sim, runs):
    section = "start-up"
    for _ in range(runs):
        started, lines = sim_run(sim, ["--frames", "2"])
        for line in lines:
            words = line.split()
            if words[1] == "first-frame-at":
                table.add(section, "first title frame from exec", (float(words[2]) - started) * 1e3, "ms")
            elif words[1] == "peak-rss":
                table.add(section, "peak RSS at the title", words[2], "MB")


def benchmarks(table, build, runs):
    for exe in sorted(glob.glob(os.path.join(build, "bench", "bench_*"))):
        if not (os.path.isfile(exe) and os.access(exe, os.X_OK)):
            continue
        name = os.path.basename(exe)
        out = subprocess.run([exe, "--benchmark_format=json", "--benchmark_repetitions=%d" % runs,
                              "--benchmark_min_time=%s" % os.environ.get("BENCH_MIN_TIME", "0.1")],
                             cwd=ROOT, env=env(), capture_output=True, text=True)
        if out.returncode != 0:
            table.add(name, "FAILED (exit %d)" % out.returncode, out.returncode, "")
            continue
        for b in json.loads(out.stdout)["benchmarks"]:
            if b.get("run_type") != "iteration" or b.get("error_occurred"):
                continue
            run = b["run_name"]
            table.add(name, run, b["cpu_time"], b["time_unit"] + " cpu per iteration")
            for key, value in b.items():
                if key not in STANDARD_KEYS and isinstance(value, (int, float)):
                    table.add(name, "%s [%s]" % (run, key), value, "")


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    sim = os.path.join(build, "apps", "quiverhold-sim")
    table = Table()
    start_up(table, sim, runs)
    winning_runs(table, sim, runs)
    benchmarks(table, build, runs)
    cpu = "unknown"
    for line in open("/proc/cpuinfo"):
        if line.startswith("model name"):
            cpu = line.split(":", 1)[1].strip()
            break
    sys.stdout.write("# Quiverhold benchmarks\n")
    sys.stdout.write("cores: %d online, %d usable by this run (%s); runs per figure: %d; load average %.1f\n"
                     % (os.cpu_count(), len(os.sched_getaffinity(0)), cpu, runs, os.getloadavg()[0]))
    table.print(sys.stdout)


if __name__ == "__main__":
    main()

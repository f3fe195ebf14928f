#!/usr/bin/env python3
"""Plants known faults in a scratch copy of the game, one at a time, and tells which the
tests let through.

    tools/faults/plant.py                 every fault, each against the tests it names
    tools/faults/plant.py --all           every fault against the whole suite (slow)
    tools/faults/plant.py NAME...         only these faults (file names without .fault)
    tools/faults/plant.py --list          the faults and their rules

Each fault is a file of this folder, NAME.fault:

    rule: what the game must do (one line)
    file: path/from/the/repository/root.cpp
    tests: a ctest -R pattern of the tests that must notice it
    targets: the test programs to build for those tests (space-separated)
    --- find
    the exact text to replace (whole lines, found exactly once)
    --- replace
    the text that breaks the rule

The scratch copy lives in $CORVANE_FAULTS_DIR (default: /tmp/corvane-faults-$USER); it is
refreshed from the working tree (committed or not) and built incrementally, so a second
run is much faster than the first. The planted file is put back after each fault.
Exits 0 when the tests catch every fault, 1 when one survives or cannot be planted.
"""
import argparse
import getpass
import os
import pathlib
import shutil
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent


class Fault:
    def __init__(self, path):
        self.name = path.stem
        self.rule = self.file = self.tests = ""
        self.targets = []
        self.find = self.replace = None
        section = None
        lines = {"find": [], "replace": []}
        for line in path.read_text().splitlines():
            if line.startswith("--- "):
                section = line[4:].strip()
                if section not in lines:
                    raise ValueError(f"{path.name}: unknown section '{section}'")
                continue
            if section:
                lines[section].append(line)
                continue
            if not line.strip() or line.startswith("#"):
                continue
            key, _, value = line.partition(":")
            key, value = key.strip(), value.strip()
            if key == "rule":
                self.rule = value
            elif key == "file":
                self.file = value
            elif key == "tests":
                self.tests = value
            elif key == "targets":
                self.targets = value.split()
            else:
                raise ValueError(f"{path.name}: unknown field '{key}'")
        self.find = "\n".join(lines["find"]) + "\n"
        self.replace = "\n".join(lines["replace"]) + "\n"
        for field in ("rule", "file", "tests"):
            if not getattr(self, field):
                raise ValueError(f"{path.name}: no '{field}:' line")
        if not lines["find"]:
            raise ValueError(f"{path.name}: no '--- find' text")


def run(cmd, cwd, log):
    with open(log, "a") as out:
        out.write(f"$ {' '.join(cmd)}\n")
        out.flush()
        return subprocess.run(cmd, cwd=cwd, stdout=out, stderr=subprocess.STDOUT).returncode


def failed_tests(log, start):
    """The names of the tests that ctest listed as failed in the log after `start`."""
    with open(log, errors="replace") as out:
        out.seek(start)
        text = out.read()
    names, listing = [], False
    for line in text.splitlines():
        if line.startswith("The following tests FAILED:"):
            listing = True
        elif listing and " - " in line:
            names.append(line.split(" - ", 1)[1].rsplit(" (", 1)[0].strip())
        elif listing and line.strip():
            listing = False
    return names


def refresh(src):
    """Copies the working tree's files into `src` where they differ (keeping the
    time stamps of the others, for incremental builds) and removes files gone since."""
    listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            cwd=ROOT, check=True, capture_output=True).stdout.decode().split("\0")
    wanted = {f for f in listed if f and (ROOT / f).is_file()}
    for f in wanted:
        a, b = ROOT / f, src / f
        if b.is_file() and b.read_bytes() == a.read_bytes():
            continue
        b.parent.mkdir(parents=True, exist_ok=True)
        # A fresh time stamp: an object built from the old text after the new one was
        # written (a planted header rebuilds its includers) must still count as stale.
        shutil.copy(a, b)
    known = src / ".faults-files"
    if known.is_file():
        for f in set(known.read_text().splitlines()) - wanted:
            (src / f).unlink(missing_ok=True)
    known.write_text("\n".join(sorted(wanted)) + "\n")


def run_build(build, targets, jobs, src, log):
    """Builds the planted copy: everything, or only the game, the executable and the named
    test programs. The assets and the mission pictures (which the game renders, and which a
    relinked game would render anew every time) were built with the unchanged copy and do
    not depend on a planted line, so the test programs are linked without them ("/fast")."""
    base = ["cmake", "--build", str(build), "-j", str(jobs)]
    if not targets:
        return run(base, src, log)
    if not (build / "Makefile").is_file():
        return run(base + ["--target"] + targets, src, log)
    if run(base + ["--target", "game", "corvane"], src, log):
        return 1
    return run(base + ["--target"] + [t + "/fast" for t in targets], src, log)


def main():
    ap = argparse.ArgumentParser(description="Plant known faults one at a time and report the survivors.")
    ap.add_argument("names", nargs="*", help="faults to plant (default: all)")
    ap.add_argument("--all", action="store_true", help="run the whole suite for each fault")
    ap.add_argument("--list", action="store_true", help="list the faults and stop")
    ap.add_argument("-j", type=int, default=int(os.environ.get("OMP_NUM_THREADS") or os.cpu_count() or 2),
                    help="build and test jobs (default: $OMP_NUM_THREADS, else the cores)")
    args = ap.parse_args()

    try:
        faults = [Fault(p) for p in sorted(HERE.glob("*.fault"))]
    except ValueError as e:
        print(f"plant: {e}", file=sys.stderr)
        return 1
    if args.names:
        unknown = set(args.names) - {f.name for f in faults}
        if unknown:
            print(f"plant: no such fault: {' '.join(sorted(unknown))}", file=sys.stderr)
            return 1
        faults = [f for f in faults if f.name in args.names]
    if args.list:
        for f in faults:
            print(f"{f.name}: {f.rule}")
        return 0

    scratch = pathlib.Path(os.environ.get("CORVANE_FAULTS_DIR", f"/tmp/corvane-faults-{getpass.getuser()}"))
    src, build = scratch / "src", scratch / "src" / "build"
    log = scratch / "log.txt"
    src.mkdir(parents=True, exist_ok=True)
    log.write_text("")
    print(f"scratch copy: {src} (log: {log})", flush=True)
    refresh(src)
    if not (build / "CMakeCache.txt").is_file() and run(["cmake", "--preset", "default", "-S", str(src)], src, log):
        print("plant: the scratch copy does not configure; see the log", file=sys.stderr)
        return 1
    print("building the unchanged copy ...", flush=True)
    if run(["cmake", "--build", str(build), "-j", str(args.j)], src, log) or \
            run(["ctest", "-j", str(args.j), "--output-on-failure"] + ([] if args.all else
                ["-R", "|".join(f"({f.tests})" for f in faults)]), build, log):
        print("plant: the unchanged copy does not build or pass its tests; see the log", file=sys.stderr)
        return 1

    survivors, broken = [], []
    for f in faults:
        target = src / f.file
        original = target.read_text() if target.is_file() else None
        if original is None or original.count(f.find) != 1:
            found = 0 if original is None else original.count(f.find)
            print(f"  {f.name}: CANNOT PLANT ({f.file}: the text is found {found} times)", flush=True)
            broken.append(f.name)
            continue
        target.write_text(original.replace(f.find, f.replace))
        try:
            if run_build(build, f.targets if not args.all else [], args.j, src, log):
                print(f"  {f.name}: does not build (fix the fault file)", flush=True)
                broken.append(f.name)
                continue
            test_cmd = ["ctest", "-j", str(args.j)] + ([] if args.all else ["-R", f.tests])
            start = log.stat().st_size
            caught = run(test_cmd, build, log) != 0
            by = failed_tests(log, start) if caught else []
            print(f"  {f.name}: {'caught' if caught else 'SURVIVES'}  ({f.rule})"
                  f"{'  by ' + ', '.join(by) if by else ''}", flush=True)
            if not caught:
                survivors.append(f.name)
        finally:
            target.write_text(original)

    # Leave the copy built as the working tree is, for the next run.
    run(["cmake", "--build", str(build), "-j", str(args.j)], src, log)
    print(f"{len(faults)} faults: {len(faults) - len(survivors) - len(broken)} caught, "
          f"{len(survivors)} survive{': ' + ' '.join(survivors) if survivors else ''}"
          f"{', ' + str(len(broken)) + ' not planted: ' + ' '.join(broken) if broken else ''}")
    return 1 if survivors or broken else 0


if __name__ == "__main__":
    sys.exit(main())

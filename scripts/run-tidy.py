#!/usr/bin/env python3
"""Runs the checks of .clang-tidy over the project's own sources and fails on any hit.

    scripts/run-tidy.py [BUILD_DIR] [--jobs N] [--no-cache] [--filter REGEX] [--deep]

BUILD_DIR (default build/debug) is a configured build: its compile_commands.json
names the translation units and their flags. Only the product code is checked
(platform/, framework/, Script/, tools/, app/): tests, benchmarks and fuzz
targets are left out. Each unit's headers are checked with it, as the header
filter of .clang-tidy says. --deep runs the analyzer in its full mode instead of
the shallow one that .clang-tidy asks for.

A unit that comes out clean leaves a stamp in the cache folder (TAMREL_TIDY_CACHE,
else ~/.cache/tamrel-tidy), named by a hash of everything its result depends on:
the checker's version, .clang-tidy, the unit's flags and its preprocessed text
with comments and macro definitions (so a NOLINT or a macro body counts). A later
run skips stamped units; the stamps do not depend on the folder of the clone.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OWN_CODE = re.compile(r"^(platform|framework|Script|tools|app)/")
DIAGNOSTIC = re.compile(r"^(\S+?):(\d+):(\d+): (warning|error): .* \[([\w\-.,]+)\]$")
STAMP_DAYS = 30


def find_tool(names):
    for name in names:
        path = shutil.which(name)
        if path:
            return path
    sys.exit("run-tidy: none of %s is installed (scripts/install-deps.sh installs it)" % ", ".join(names))


def units(build_dir, only):
    with open(build_dir / "compile_commands.json") as f:
        entries = json.load(f)
    seen = {}
    for e in entries:
        source = Path(e["directory"], e["file"]).resolve()
        try:
            rel = source.relative_to(ROOT).as_posix()
        except ValueError:
            continue
        if not OWN_CODE.match(rel) or (only and not only.search(rel)):
            continue
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        seen[rel] = (Path(e["directory"]), args, source)
    return sorted(seen.items())


def preprocess_args(args, source):
    """The unit's own command with its output and compile step replaced by preprocessing."""
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a == "-o":
            skip = True
            continue
        if a == "-c" or a.startswith("-o"):
            continue
        out.append(a)
    return out + ["-E", "-C", "-dD", "-P", "-o", "-"]


def cache_key(rel, directory, args, source, salt):
    pre = subprocess.run(preprocess_args(args, source), cwd=directory, capture_output=True)
    if pre.returncode != 0:
        return None
    root = str(ROOT).encode()
    h = hashlib.sha256(salt)
    h.update(rel.encode() + b"\0")
    h.update(" ".join(args).replace(str(ROOT), ".").encode() + b"\0")
    h.update(pre.stdout.replace(root, b"."))
    return h.hexdigest()


def check(rel, directory, args, source, tidy, build_dir, cache, salt, extra):
    stamp = None
    if cache:
        key = cache_key(rel, directory, args, source, salt)
        if key:
            stamp = cache / key[:2] / key
            if stamp.exists():
                os.utime(stamp)
                return rel, True, "", True
    run = subprocess.run([tidy, "-p", str(build_dir), "--quiet"] + extra + [str(source)], cwd=ROOT,
                         capture_output=True, text=True)
    text = run.stdout
    hits = [line for line in text.splitlines() if DIAGNOSTIC.match(line)]
    clean = run.returncode == 0 and not hits
    if not clean and not text.strip():
        text = run.stderr
    if clean and stamp:
        stamp.parent.mkdir(parents=True, exist_ok=True)
        stamp.touch()
    return rel, clean, text, False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default="build/debug")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--no-cache", action="store_true")
    parser.add_argument("--filter", help="only the sources whose path (from the root) matches")
    parser.add_argument("--deep", action="store_true", help="the analyzer in its full mode")
    opts = parser.parse_args()

    build_dir = (ROOT / opts.build_dir).resolve()
    if not (build_dir / "compile_commands.json").exists():
        sys.exit("run-tidy: %s has no compile_commands.json; configure it first (cmake --preset debug)" % build_dir)
    tidy = find_tool(["clang-tidy-14", "clang-tidy"])
    version = subprocess.run([tidy, "--version"], capture_output=True, text=True).stdout
    config = (ROOT / ".clang-tidy").read_text()
    extra = []
    if opts.deep:
        # The configuration without its extra arguments: the analyzer's default, full mode.
        config = "\n".join(line for line in config.splitlines() if not line.startswith("ExtraArgs:"))
        extra = ["--config=" + config]
    salt = (version + config).encode()
    cache = None
    if not opts.no_cache:
        base = os.environ.get("TAMREL_TIDY_CACHE") or os.path.join(
            os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "tamrel-tidy")
        cache = Path(base)
        cache.mkdir(parents=True, exist_ok=True)
        # Stamps of sources long gone.
        limit = time.time() - STAMP_DAYS * 86400
        for old in cache.glob("*/*"):
            if old.stat().st_mtime < limit:
                old.unlink(missing_ok=True)

    todo = units(build_dir, re.compile(opts.filter) if opts.filter else None)
    if not todo:
        sys.exit("run-tidy: no source matched")
    start = time.time()
    failed, cached, reported = [], 0, set()
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, opts.jobs)) as pool:
        jobs = [pool.submit(check, rel, d, a, s, tidy, build_dir, cache, salt, extra) for rel, (d, a, s) in todo]
        for job in concurrent.futures.as_completed(jobs):
            rel, clean, text, hit = job.result()
            cached += hit
            if clean:
                continue
            failed.append(rel)
            # A header's hit is reported once, not once per unit that includes it.
            block, keep = [], True
            for line in text.splitlines():
                m = DIAGNOSTIC.match(line)
                if m:
                    if block and keep:
                        print("\n".join(block))
                    key = m.group(1, 2, 3, 5)
                    keep = key not in reported
                    reported.add(key)
                    block = [line]
                else:
                    block.append(line)
            if block and keep:
                print("\n".join(block))
            sys.stdout.flush()
    took = time.time() - start
    print("run-tidy: %d units (%d unchanged since a clean run), %.0f s" % (len(todo), cached, took))
    if failed:
        print("run-tidy: %d hits in %d units: %s" % (len(reported), len(failed), " ".join(sorted(failed))))
        return 1
    print("run-tidy: no hits")
    return 0


if __name__ == "__main__":
    sys.exit(main())

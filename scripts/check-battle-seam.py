#!/usr/bin/env python3
"""Checks the battle's include structure under Script/Game.

A component is X.h with X.cpp. The largest strongly connected group of
components, measured from includes, must stay within --max-group; bullets and
buffs reach units only through the hit seam (UnitHitTarget.h), UnitRef.h and
UnitType.h; skill headers include no unit header.

  check-battle-seam.py REPO [--max-group N] [--show]
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
UNIT_DIR = "Script/Game/Unit/"
ALLOWED_UNIT_HEADERS = {
    UNIT_DIR + "UnitHitTarget.h",
    UNIT_DIR + "UnitRef.h",
    UNIT_DIR + "UnitType.h",
}


def game_files(repo):
    root = os.path.join(repo, "Script", "Game")
    for base, _, names in os.walk(root):
        for name in names:
            if name.endswith((".h", ".cpp")):
                full = os.path.join(base, name)
                yield os.path.relpath(full, repo).replace(os.sep, "/")


def includes_of(repo, path):
    with open(os.path.join(repo, path), encoding="utf-8") as handle:
        return INCLUDE.findall(handle.read())


def component(path):
    return re.sub(r"\.(h|cpp)$", "", path)


def strongly_connected(nodes, edges):
    """Tarjan's algorithm, iterative so deep include chains cannot overflow."""
    index = {}
    low = {}
    on_stack = set()
    stack = []
    groups = []
    counter = 0
    for start in sorted(nodes):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                groups.append(sorted(group))
    return groups


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("repo")
    parser.add_argument("--max-group", type=int, default=0)
    parser.add_argument("--show", action="store_true")
    args = parser.parse_args()

    files = sorted(game_files(args.repo))
    nodes = {component(path) for path in files}
    edges = {}
    faults = []
    for path in files:
        source = component(path)
        for included in includes_of(args.repo, path):
            target = component(included)
            if target in nodes and target != source:
                edges.setdefault(source, set()).add(target)
            in_hitter = path.startswith(("Script/Game/Bullet/", "Script/Game/Buff/"))
            skill_header = path.startswith("Script/Game/Skill/") and path.endswith(".h")
            if (in_hitter or skill_header) and included.startswith(UNIT_DIR):
                if included not in ALLOWED_UNIT_HEADERS:
                    faults.append(f"{path} includes {included}")

    groups = strongly_connected(nodes, edges)
    largest = max(groups, key=len)
    print(f"largest strongly connected group: {len(largest)} components")
    if args.show:
        for member in largest:
            print(f"  {member}")
    if args.max_group and len(largest) > args.max_group:
        faults.append(f"the largest group has {len(largest)} components, more than {args.max_group}")
    for fault in faults:
        print(f"fault: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the stage benchmark's stress stage (bench/data/Info/Stage/Stage_Stress.json).

Each wave is a formation of ten ranks of five on a looping path; its ranks
enter one after another, each when the one ahead has moved its spacing along
the path (0.3 at the path's speed of 3: 0.1 s), as a formation does. Both
zones open with two waves a second apart as their play begins, so about a
hundred are alive within two seconds, then a wave comes every 3 s; two tough
waves to each weak one.
Zone 2 is the boss battle, its boss beside the waves.

Run from the repository's root: python3 scripts/stress-stage.py
"""

import json

RANKS, PER_RANK, RANK_DELAY, SPACING = 10, 5, 0.1, 0.6
TOUGH, WEAK_ONE, WEAK_TWO, BOSS = 30101, 30002, 30001, 30201


def wave_times(last):
    return [0.0, 1.0] + [float(t) for t in range(3, last + 1, 3)]


def spawn(time, monster, x, ai="AI_Stress_Loop", count=(PER_RANK, 1), caution=False, red_line=False):
    return {
        "spawnTime": round(time, 2),
        "indexMonster": monster,
        "monsterScale": 1.0,
        "rowCount": count[0],
        "rowInterval": SPACING if count[0] > 1 else 0.0,
        "monsterCount": count[1],
        "moveInterval": 0.0,
        "looping": False,
        "loopingStartDelay": 0.0,
        "ai": ai,
        "pos_x": x,
        "pos_y": 0.0,
        "caution": caution,
        "redLine": red_line,
    }


def waves(times, kinds, caution_first=False):
    out = []
    for n, start in enumerate(times):
        monster, x = kinds[n % len(kinds)]
        for rank in range(RANKS):
            out.append(spawn(start + RANK_DELAY * rank, monster, x, caution=caution_first and n == 0 and rank == 0))
    return out


stage = {
    "stageStartSpeedInfo": {"speedMul": 3.0, "speedFadeOut": 2.0},
    "stageEndSpeedInfo": {"speedMul": 4.0, "speedFadeIn": 1.5},
    "zoneInfo": [
        {
            "zoneType": "normal",
            "zoneIndex": 1,
            # The driver ends the zone at 21 s.
            "spawnInfo": waves(wave_times(18), [(TOUGH, -1.0), (TOUGH, 1.0), (WEAK_ONE, 0.0)], caution_first=True),
        },
        {
            "zoneType": "boss",
            "zoneIndex": 2,
            # The driver ends the boss at 29 s.
            "spawnInfo": [spawn(1.0, BOSS, 0.0, ai="AI_Boss_01", count=(1, 1), red_line=True)]
            + waves(wave_times(27), [(TOUGH, 1.0), (TOUGH, 0.0), (WEAK_TWO, -1.0)]),
            "stageSpeedInfo": {"speedMul": 0.5, "speedFadeIn": 1.0, "speedFadeOut": 1.0},
        },
    ],
    "bonusZoneInfo": [],
}

with open("bench/data/Info/Stage/Stage_Stress.json", "w") as out:
    out.write(json.dumps(stage, indent=2) + "\n")

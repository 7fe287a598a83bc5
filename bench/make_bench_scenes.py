#!/usr/bin/env python3
"""Writes the benchmark scenes "Bench 40", "Bench 400" and "Bench 4000" and their input.

A level-sized layout that only differs in its coin count: the ball circles the middle of a
large floor under a stick that turns on every frame and jumps every 1.5 s; around it stand
10 turning platforms, 3 hazards and the goal, and outside them the coins, spinning 2 degrees
a frame, fill a grid ring by ring from the inside out. The ball's circle keeps clear of all of
them, so a run keeps every coin and measures the same scene from its first frame to its last.

The output is committed (bench/scenes/, bench/bench_input.txt) so that figures taken before and
after a change of the engine run exactly the same files; run this again only after a change
here, from the repository root:

    python3 bench/make_bench_scenes.py
"""

import json
import math
import os
import sys

COUNTS = (40, 400, 4000)
FRAMES = 6000            # the input's length, 100 s at 60 fps
STICK_PERIOD = 240       # frames for one full turn of the stick: the ball circles in 4 s
JUMP_EVERY = 90          # 1.5 s at 60 fps
JUMP_HOLD = 20           # frames the jump button stays down
BALL_SPEED = 6           # MyScript's speed at full stick
COIN_SPIN = 120          # degrees per second: 2 degrees a frame at 60 fps
COIN_SPACING = 2.0
COIN_CLEAR = 24.0        # no coin nearer the middle than this
RING = 16.0              # the platforms, the goal and two hazards stand on this circle
FLOOR = 170.0            # room for 4000 coins

# The ball circles the middle: moving at BALL_SPEED along a stick that turns once per
# STICK_PERIOD, it draws a circle of this radius, starting on its left (-x) going forward (+z).
CIRCLE = BALL_SPEED * STICK_PERIOD / 60 / (2 * math.pi)


def num(v):
    """Short, exact-looking numbers for the file."""
    r = round(v, 3)
    return int(r) if r == int(r) else r


def on_ring(radius, degrees, y):
    a = math.radians(degrees)
    return [num(radius * math.sin(a)), y, num(radius * math.cos(a))]


def coin_cells(count):
    """Grid cells outside the clear circle, nearest first, in a fixed order."""
    half = int(FLOOR / 2 / COIN_SPACING) - 1
    cells = []
    for i in range(-half, half + 1):
        for k in range(-half, half + 1):
            x, z = i * COIN_SPACING, k * COIN_SPACING
            d = math.hypot(x, z)
            if d >= COIN_CLEAR:
                cells.append((round(d, 6), math.atan2(x, z), x, z))
    cells.sort()
    if len(cells) < count:
        sys.exit(f"the floor holds {len(cells)} coins, not {count}")
    return [(x, z) for _, _, x, z in cells[:count]]


def entity_line(e):
    return "    " + json.dumps(e, separators=(", ", ": "))


def scene_text(count):
    name = f"Bench {count}"
    level = [
        {"id": "sun", "name": "Sun", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "intensity": 1.1}]},
        {"id": "ground", "name": "Ground", "position": [0, -0.5, 0], "scale": [num(FLOOR), 1, num(FLOOR)],
         "components": [{"type": "BoxCollider", "size": [1, 1, 1]},
                        {"type": "MeshRenderer", "mesh": "box", "materials": ["Ground"]}]},
        {"id": "ball", "name": "Ball", "tag": "Player", "position": [num(-CIRCLE), 0.5, 0],
         "components": [{"type": "PhysicsBody", "mass": 1},
                        {"type": "SphereCollider", "radius": 0.5},
                        {"type": "MeshRenderer", "mesh": "sphere", "materials": ["Ball"]},
                        {"type": "Collector"}],
         "scripts": [{"type": "MyScript", "completeLevelUI": "hud/panel"}]},
        {"id": "camera", "name": "Camera", "position": [num(-CIRCLE), 7, -9],
         "rotation": [30, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 60}],
         "scripts": [{"type": "FollowPlayer", "player": "ball", "offset": [0, 6.5, -9]}]},
        {"id": "respawn", "name": "RespawnPoint", "position": [num(-CIRCLE), 1, 0]},
        {"id": "goal", "name": "Goal", "position": on_ring(RING, 18, 1),
         "components": [{"type": "BoxCollider", "size": [3, 2, 3], "trigger": True},
                        {"type": "MeshRenderer", "mesh": "cylinder", "materials": ["Goal"],
                         "castShadow": False}],
         "scripts": [{"type": "LevelComplete", "MyScript": "ball"}]},
        {"prefab": "hazard", "id": "fall", "position": [0, -6, 0],
         "params": {"respawn": "respawn", "size": [num(FLOOR + 30), 2, num(FLOOR + 30)]}},
        {"prefab": "hazard", "id": "pit1", "position": on_ring(RING, 126, 0.5),
         "params": {"respawn": "respawn", "size": [3, 1, 3]}},
        {"prefab": "hazard", "id": "pit2", "position": on_ring(RING, 234, 0.5),
         "params": {"respawn": "respawn", "size": [3, 1, 3]}},
    ]
    for p in range(10):
        level.append(
            {"id": f"platform{p}", "name": "Platform", "position": on_ring(RING, 36 * p, 0.25),
             "scale": [4, 0.5, 4],
             "components": [{"type": "BoxCollider", "size": [1, 1, 1]},
                            {"type": "MeshRenderer", "mesh": "box", "materials": ["Wood"]}],
             "scripts": [{"type": "RotateGround10", "rotateSpeed": 1}]})
    level += [
        {"prefab": "hud", "id": "hud",
         "params": {"thisScene": name, "nextScene": name, "coinsToUnlock": count}},
        {"prefab": "level_hud", "id": "levelHud", "params": {"levelToLoad": name}},
    ]
    spin = {"type": "Spin", "turnDegPerSec": COIN_SPIN, "localAxis": [0, 1, 0]}
    coins = [{"prefab": "coin", "id": f"coin{i}", "position": [num(x), 0.5, num(z)],
              "scripts": [spin]}
             for i, (x, z) in enumerate(coin_cells(count))]

    comment = (f"Benchmark layout with {count} coins, written by bench/make_bench_scenes.py: do "
               "not edit by hand. The ball circles the middle under bench/bench_input.txt and "
               "keeps clear of the platforms, hazards, goal and coins.")
    text = ("{\n"
            f'  "comment": {json.dumps(comment)},\n'
            f'  "name": {json.dumps(name)},\n'
            '  "settings": {"sky": [0.5, 0.72, 0.95, 1]},\n'
            '  "entities": [\n' + ",\n".join(entity_line(e) for e in level + coins) +
            "\n  ]\n}\n")
    json.loads(text)  # the file must stay valid JSON
    return text


def empty_scene_text():
    # The rendered frame with nothing in it but the sky: what drawing costs before any mesh.
    comment = ("Benchmark scene with only a light and the camera, written by "
               "bench/make_bench_scenes.py: do not edit by hand.")
    level = [
        {"id": "sun", "name": "Sun", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "intensity": 1.1}]},
        {"id": "camera", "name": "Camera", "position": [num(-CIRCLE), 7, -9],
         "rotation": [30, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 60}]},
    ]
    text = ("{\n"
            f'  "comment": {json.dumps(comment)},\n'
            '  "name": "Bench Empty",\n'
            '  "settings": {"sky": [0.5, 0.72, 0.95, 1]},\n'
            '  "entities": [\n' + ",\n".join(entity_line(e) for e in level) + "\n  ]\n}\n")
    json.loads(text)
    return text


def input_text():
    out = [
        "# Benchmark input, written by bench/make_bench_scenes.py: the stick turns on every frame",
        f"# (a full turn every {STICK_PERIOD} frames) and the jump button is held for {JUMP_HOLD}"
        f" frames every {JUMP_EVERY}.",
    ]
    for f in range(FRAMES):
        a = 2 * math.pi * f / STICK_PERIOD
        out.append(f"{f} axis {math.sin(a):.4f} {math.cos(a):.4f}")
        if f % JUMP_EVERY == 0:
            out.append(f"{f} press JumpButton")
        if f % JUMP_EVERY == JUMP_HOLD:
            out.append(f"{f} release JumpButton")
    return "\n".join(out) + "\n"


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    bench = os.path.dirname(os.path.abspath(__file__))
    os.makedirs(os.path.join(bench, "scenes"), exist_ok=True)
    for count in COUNTS:
        write(os.path.join(bench, "scenes", f"bench_{count}.json"), scene_text(count))
    write(os.path.join(bench, "scenes", "bench_empty.json"), empty_scene_text())
    write(os.path.join(bench, "bench_input.txt"), input_text())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Compares two traces of one replay by outcome, not bytes: the same events on the same frames
(their text and whole-number fields, not their floats), and a final snapshot with the same frame,
scene, counters and saved data (less the ghosts' paths, which are positions). Builds that round floats differently (the browser's and the
desktop's) must agree on all of that.
    tools/compare_outcomes.py A.jsonl B.jsonl   exit 0 when they agree, else 1 naming the first
                                                difference"""
import json
import sys


def plain(value):
    """The value with every float left out, so that only what cannot drift is compared."""
    if isinstance(value, float):
        return None
    if isinstance(value, dict):
        return {k: plain(v) for k, v in value.items() if not isinstance(v, float)}
    if isinstance(value, list):
        return [plain(v) for v in value]
    return value


def outcome(path):
    events, snapshot = [], None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            try:
                e = json.loads(line)
            except json.JSONDecodeError as err:
                sys.exit(f"{path}:{number}: not JSON: {err}")
            if e.get("event") == "snapshot":
                snapshot = {k: e.get(k) for k in ("frame", "scene", "counters", "settings")}
                # A ghost is the ball's path in millimetres: positions, which drift.
                if isinstance(snapshot["settings"], dict):
                    snapshot["settings"] = {k: v for k, v in snapshot["settings"].items()
                                            if not k.startswith("ghost.")}
            else:
                events.append(plain(e))
    if snapshot is None:
        sys.exit(f"{path}: no final snapshot")
    return events, snapshot


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    (ea, sa), (eb, sb) = outcome(sys.argv[1]), outcome(sys.argv[2])
    for i, (a, b) in enumerate(zip(ea, eb)):
        if a != b:
            print(f"event {i + 1} differs:\n  {json.dumps(a)}\n  {json.dumps(b)}")
            return 1
    if len(ea) != len(eb):
        longer = ea if len(ea) > len(eb) else eb
        print(f"{len(ea)} events against {len(eb)}; the first extra: "
              f"{json.dumps(longer[min(len(ea), len(eb))])}")
        return 1
    for key in sa:
        if sa[key] != sb[key]:
            print(f"final {key} differs:\n  {json.dumps(sa[key])}\n  {json.dumps(sb[key])}")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

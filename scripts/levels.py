#!/usr/bin/env python3
"""Writes the 40 level files (assets/levels/LevelNN.json) and their level
containers (assets/Resources/Levels/LevelNN.json).

The files are what the game reads; this script only gave them their first
shape. Edit a level by hand freely; run the script again only to start over
(it overwrites every level). Deterministic: the same files on every run.

  scripts/levels.py [--assets DIR]
"""
import argparse
import json
import os
import random

LEVELS = 40
LEFT, RIGHT = -2.0, 2.0
FIRST_ROW = 25.0
# Nothing is placed in the last stretch before the finish.
FINISH_CLEAR = 12.0
# Free track kept between two objects of one lane.
GAP = 5.0
# A jump pad's leap: nothing stands in the next stretch of either lane.
JUMP_CLEAR = 20.0
SCENERY = ["Skyscrapper", "Sea", "Desert", "Forest", "Asia"]

# The level that first shows each kind; the game teaches them one by one.
INTRODUCED = {
    "AddGate": 1, "TutorialTrigger": 1, "SubtractGate": 2, "MultiplyGate": 3, "DivideGate": 4,
    "Barrier": 5, "Bank": 6, "SawWheel": 7, "ShieldPickUp": 8, "Vacuum": 9, "MovingGate": 10,
    "AirFan": 11, "StumbleBlock": 12, "GoldGate": 13, "GambleGate": 14, "FlippingGate": 15,
    "GateChanger": 16, "Axe": 17, "SpinningPart": 18, "LotteryGate": 19, "IconGate": 20,
    "JumpPad": 21, "ShieldGate": 22,
}

# How far each kind reaches along the track from where it stands (behind, ahead).
REACH = {
    "SawWheel": (6.5, 6.5), "Axe": (5.0, 5.0), "AirFan": (1.5, 1.5), "SpinningPart": (1.5, 1.5),
    "Bank": (0.5, 1.0), "ShieldPickUp": (0.8, 0.8), "JumpPad": (0.8, 0.8), "Vacuum": (0.8, 0.8),
    "GateChanger": (15.5, 0.5),
}
POSITIVE = ["AddGate", "MultiplyGate", "IconGate"]
NEGATIVE = ["SubtractGate", "DivideGate", "GateChanger"]
HAZARDS = ["Barrier", "SawWheel", "Vacuum", "AirFan", "StumbleBlock", "Axe", "SpinningPart"]
SHIELDS = ["ShieldPickUp", "ShieldGate"]


def length_of(n):
    return 150 + round((n - 1) * 250 / (LEVELS - 1) / 5) * 5


def minigame_levels(assets):
    with open(os.path.join(assets, "Resources", "Minigame", "MinigameSettings.json")) as f:
        s = json.load(f)
    first, interval = s["firstLevel"], s["levelInterval"]
    if first <= 0:
        return set()
    if interval <= 0:
        return {first}
    return set(range(first, LEVELS + 1, interval))


class Level:
    def __init__(self, n, rng):
        self.n = n
        self.rng = rng
        self.length = float(length_of(n))
        self.objects = []
        self.taken = {LEFT: [], RIGHT: []}

    def unlocked(self, kinds):
        return [k for k in kinds if INTRODUCED[k] <= self.n]

    def free(self, lane, lo, hi):
        return all(hi + GAP <= a or lo >= b + GAP for a, b in self.taken[lane])

    def fits(self, kind, lanes, z):
        behind, ahead = REACH.get(kind, (0.5, 0.5))
        lo, hi = z - behind, z + ahead
        if lo < 0 or z > self.length - FINISH_CLEAR:
            return False
        return all(self.free(lane, lo, hi) for lane in lanes)

    def put(self, kind, x, z, overrides=None, lanes=None, y=0.0):
        lanes = lanes or [LEFT if x < 0 else RIGHT]
        if not self.fits(kind, lanes, z):
            return False
        behind, ahead = REACH.get(kind, (0.5, 0.5))
        for lane in lanes:
            self.taken[lane].append((z - behind, z + ahead))
        entry = {"prefab": kind, "position": [x, round(y, 2), round(float(z), 1)]}
        if overrides:
            entry["overrides"] = overrides
        self.objects.append(entry)
        return True

    # Values grow with the level number.
    def add_value(self):
        return self.rng.choice([5, 5, 6, 8, 10]) + self.n // 3

    def subtract_value(self):
        return -(self.rng.choice([2, 3, 4]) + self.n // 4)

    def factor(self, since):
        return 3 if self.n >= since and self.rng.random() < 0.35 else 2

    def gate(self, kind, x, z, divide=None):
        door = lambda fields: {"DoorScript": fields}
        if kind == "AddGate":
            return self.put(kind, x, z, door({"value": self.add_value()}))
        if kind == "IconGate":
            return self.put(kind, x, z, door({"value": self.add_value()}))
        if kind == "SubtractGate":
            return self.put(kind, x, z, door({"value": self.subtract_value()}))
        if kind == "MultiplyGate":
            return self.put(kind, x, z, door({"value": self.factor(12)}))
        if kind == "DivideGate":
            return self.put(kind, x, z, door({"value": self.factor(18)}))
        if kind == "GateChanger":
            return self.put(kind, x, z, {"Door": door({"value": self.subtract_value()})})
        if kind == "GambleGate":
            fields = {"value": self.factor(20)}
            if divide if divide is not None else self.rng.random() < 0.5:
                fields["doorType"] = "Divide"
            return self.put(kind, x, z, door(fields))
        if kind == "FlippingGate":
            return self.put(kind, x, z, {"Door0": door({"value": self.factor(20)}),
                                         "Door1": door({"value": self.factor(25)})})
        if kind == "LotteryGate":
            return self.put(kind, x, z, door({"value": self.rng.choice([2, 3, 4])}))
        return self.put(kind, x, z)

    def hazard(self, kind, x, z):
        if kind == "Barrier":
            # Cuts the stack from its own height up: lower and harder as the game goes on.
            return self.put(kind, x, z, y=2.1 - 0.5 * self.n / LEVELS)
        if kind == "Axe":
            return self.put(kind, x * 1.5, z)
        return self.put(kind, x, z)

    def place(self, kind, x, z):
        if kind in HAZARDS:
            return self.hazard(kind, x, z)
        if kind == "MovingGate":
            return self.put(kind, x, z, {"DoorScript": {"value": self.add_value()}}, lanes=[LEFT, RIGHT])
        if kind == "JumpPad":
            if not self.fits(kind, [LEFT, RIGHT], z) or not self.free(LEFT, z, z + JUMP_CLEAR) \
                    or not self.free(RIGHT, z, z + JUMP_CLEAR):
                return False
            self.put(kind, x, z, lanes=[LEFT, RIGHT])
            for lane in (LEFT, RIGHT):
                self.taken[lane].append((z, z + JUMP_CLEAR))
            return True
        return self.gate(kind, x, z)

    # One row of the track: a choice between the lanes, a hazard to swipe away from, a shield before a hazard...
    def row(self, z, bonus):
        rng = self.rng
        side = rng.choice([LEFT, RIGHT])
        positive = self.unlocked(POSITIVE)
        negative = self.unlocked(NEGATIVE)
        hazards = self.unlocked(HAZARDS)
        if bonus or (not negative and not hazards):
            self.place(rng.choice(positive), side, z)
            if rng.random() < 0.5:
                self.place(rng.choice(positive), -side, z)
            return
        roll = rng.random()
        p_hazard = 0.25 + 0.35 * self.n / LEVELS if hazards else 0.0
        if roll < p_hazard:
            if self.place(rng.choice(hazards), side, z) and rng.random() < 0.6:
                self.place(rng.choice(positive + negative), -side, z)
        elif roll < p_hazard + 0.08 and self.unlocked(SHIELDS) and hazards:
            if self.place(rng.choice(self.unlocked(SHIELDS)), side, z):
                self.place(rng.choice(hazards), side, z + 11)
        elif roll < p_hazard + 0.14 and self.unlocked(["GoldGate"]):
            self.place("GoldGate", side, z)
            self.place(rng.choice(positive), -side, z)
        elif roll < p_hazard + 0.20 and self.unlocked(["GambleGate"]):
            # Win or lose: a gamble on each side, one of them a division.
            if self.gate("GambleGate", side, z, divide=False):
                self.gate("GambleGate", -side, z, divide=True)
        elif roll < p_hazard + 0.26 and self.unlocked(["FlippingGate"]):
            self.place("FlippingGate", side, z)
        elif roll < p_hazard + 0.30 and self.unlocked(["MovingGate"]):
            self.place("MovingGate", side, z)
        elif roll < p_hazard + 0.33 and self.unlocked(["JumpPad"]):
            self.place("JumpPad", side, z)
        else:
            self.place(rng.choice(positive), side, z)
            if negative:
                self.place(rng.choice(negative), -side, z)

    def build(self, minigame):
        n, rng = self.n, self.rng
        step = 14.0 - 4.0 * (n - 1) / (LEVELS - 1)
        last = self.length - FINISH_CLEAR
        # The newest kinds first, spread over the level so each is met more than once.
        fresh = [k for k, at in INTRODUCED.items() if at == n and k != "TutorialTrigger"]
        for kind in fresh:
            placed = 0
            for share in (0.2, 0.5, 0.75, 0.35, 0.6, 0.9):
                if placed == 3:
                    break
                z = round(FIRST_ROW + share * (last - FIRST_ROW))
                placed += bool(self.place(kind, rng.choice([LEFT, RIGHT]), z))
            assert placed >= 2, (n, kind)
        if n >= INTRODUCED["Bank"] and not any(o["prefab"] == "Bank" for o in self.objects):
            for share in (0.55, 0.65, 0.45, 0.75):
                if self.place("Bank", rng.choice([LEFT, RIGHT]), round(FIRST_ROW + share * (last - FIRST_ROW))):
                    break
        if n >= INTRODUCED["ShieldPickUp"] and not any(o["prefab"] == "ShieldPickUp" for o in self.objects):
            for share in (0.3, 0.4, 0.6, 0.7):
                z = round(FIRST_ROW + share * (last - FIRST_ROW))
                side = rng.choice([LEFT, RIGHT])
                if self.fits("SawWheel", [side], z + 11) and self.place("ShieldPickUp", side, z):
                    self.place(rng.choice(self.unlocked(HAZARDS)), side, z + 11)
                    break
        if n >= INTRODUCED["LotteryGate"] and rng.random() < 0.4:
            self.place("LotteryGate", rng.choice([LEFT, RIGHT]), round(last - 10))
        # Minigame levels end on positive gates only: the carried bills become the tower.
        bonus_from = last - 40 if minigame else last + 1
        z = FIRST_ROW
        while z <= last:
            self.row(round(z, 1), z >= bonus_from)
            z += step
        self.objects.sort(key=lambda o: (o["position"][2], o["position"][0]))

    def build_tutorial(self):
        # Level 1 teaches the swipe: the left step first, the tutorial trigger
        # shows the right step, add gates only.
        for x, z, v in [(LEFT, 25, 5), (LEFT, 40, 10), (RIGHT, 75, 5), (RIGHT, 90, 10), (LEFT, 110, 10),
                        (RIGHT, 125, 10)]:
            self.put("AddGate", x, z, {"DoorScript": {"value": v}})
        self.put("TutorialTrigger", 0.0, 60.0, lanes=[LEFT, RIGHT])
        self.objects.sort(key=lambda o: o["position"][2])


def write(path, document):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    lines = ["{"]
    head = [f'  "{k}": {json.dumps(v)}' for k, v in document.items() if k != "objects"]
    lines.append(",\n".join(head) + ("," if "objects" in document else ""))
    if "objects" in document:
        lines.append('  "objects": [')
        lines.append(",\n".join("    " + json.dumps(o) for o in document["objects"]))
        lines.append("  ]")
    lines.append("}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    args = parser.parse_args()
    minigames = minigame_levels(args.assets)
    for n in range(1, LEVELS + 1):
        level = Level(n, random.Random(1000 + n))
        if n == 1:
            level.build_tutorial()
        else:
            level.build(n in minigames)
        name = f"Level{n:02}"
        write(os.path.join(args.assets, "levels", name + ".json"), {
            "type": "LevelLayout", "name": name, "length": level.length,
            "scenery": SCENERY[(n // 5) % len(SCENERY)], "objects": level.objects})
        write(os.path.join(args.assets, "Resources", "Levels", name + ".json"), {
            "type": "LevelDataContainer", "name": name, "environmentTemplate": f"Level/{n:02}"})


if __name__ == "__main__":
    main()

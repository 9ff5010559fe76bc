#!/usr/bin/env python3
"""Writes the sorting level templates from their boards.

Each board lists its pallets left to right, boxes bottom first (R, G, B, Y). Every pallet is a
copy of templates/sorting/Pallet.json with its id (1, 2, ... from the left), its startup boxes and
its place in the row; the first level also gets the tutorial's four hints. Run from the
repository root, then check the result with sorting_solver and palvex --validate:
    python3 tools/solver/make_levels.py
"""
import copy
import json
import pathlib

ASSETS = pathlib.Path("assets")
COLOURS = {"R": "Red", "G": "Green", "B": "Blue", "Y": "Yellow"}

# One board per level, in play order; the first is the tutorial (taps 2→3, then 2→1).
BOARDS = [
    "RRR,GRG,GG",
    "GGGR,RRGR,",
    "RGG,RRGG,R",
    "GGRR,RRRG,,GRRR",
    "BG,GG,GRBB,RRRB",
    "GRRG,RRG,GBBB,B",
    "B,BRRB,GGG,GRBR",
    "GG,RR,RRRG,BGRB,RBBR",
    "RGGR,BBRG,R,RRR,BGBR",
    "BGGG,YRGB,RRR,YYBB,Y",
    "BBRG,RRR,YYY,GGY,BBR,RRGR",
    "GRR,BBRR,YYYB,GGGY,RRR,BR",
    "BBBY,RRR,RRR,GG,GGGR,YYYR,BGGG",
    "GGG,RRRG,YYRG,BYGR,GG,RRRY,BBB",
    "RR,GGGY,RRRG,GBG,RRRG,YYYG,BBB",
    "RRR,RRRG,YYB,GGRG,GG,GYYR,BBBG",
]

# The tutorial's hints: over which pallet, and what the caption says.
HINTS = [
    (2, "Tap a pallet to lift its top box"),
    (3, "Tap another pallet to put the box there"),
    (2, "Lift the next box"),
    (1, "Stack it on this pallet"),
]

PALLET_HEIGHT = 0.28  # the pallet's deck top stands this high above the floor


def row_x(count):
    spacing = 2.0 if count <= 4 else 1.5
    return [(i - (count - 1) / 2) * spacing for i in range(count)]


def pallet(template, pallet_id, x, boxes):
    p = copy.deepcopy(template)
    p["name"] = f"Pallet{pallet_id}"
    p["position"] = [x, PALLET_HEIGHT, 0]
    fields = {"id": pallet_id}
    for i, c in enumerate(boxes):
        fields[f"box{i + 1}"] = COLOURS[c]
    p["components"][0] = {"type": "PalletView", "fields": fields}
    return p


def mesh(name, shape, color, pos, scale, rot=None):
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshRenderer", "fields": {"mesh": shape, "color": color}}]}
    if rot:
        o["rotation"] = rot
    return o


def hint(hint_id, x, caption):
    hand = {"name": "Hand", "children": [
        mesh("Palm", "Sphere", "#FFFFFF", [0, 0.45, 0], [0.5, 0.5, 0.3]),
        mesh("Finger", "Cylinder", "#FFFFFF", [0, 0, 0], [0.16, 0.4, 0.16]),
        mesh("Tip", "Sphere", "#FFFFFF", [0, -0.2, 0], [0.16, 0.16, 0.16]),
        mesh("Thumb", "Sphere", "#FFFFFF", [0.27, 0.35, 0], [0.18, 0.3, 0.18], [0, 0, 35]),
        mesh("Cuff", "Cylinder", "#FF7A45", [0, 0.78, 0], [0.42, 0.12, 0.42]),
    ]}
    bob = {"type": "Animator", "fields": {
        "defaultState": "bob",
        "states": [{"name": "bob", "clip": "bob"}],
        "clips": [{"name": "bob", "length": 0.9, "loop": True, "tracks": [
            {"path": "Hand", "property": "Position", "interpolation": "Smooth", "keys": [
                {"time": 0, "value": [0, 0.35, 0]}, {"time": 0.45, "value": [0, 0, 0]},
                {"time": 0.9, "value": [0, 0.35, 0]}]}]}]}}
    caption_object = {"name": "Caption", "layer": "UI", "components": [
        {"type": "Canvas", "fields": {"referenceSize": [1080, 1920], "matchHeight": 0.5}}],
        "children": [
            {"name": "Panel", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.72], "anchorMax": [0.5, 0.72], "sizeDelta": [960, 130]}},
                {"type": "Image", "fields": {"color": "#1E3A5FCC", "raycastTarget": False}}]},
            {"name": "Text", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.72], "anchorMax": [0.5, 0.72], "sizeDelta": [940, 110]}},
                {"type": "TextLabel", "fields": {"text": caption, "fontSize": 54, "color": "#FFFFFF"}}]}]}
    return {"name": f"Hint{hint_id}", "position": [x, 3.3, 0],
            "components": [{"type": "SortingTutorial", "fields": {"id": hint_id}}, bob],
            "children": [hand, caption_object]}


def main():
    template = json.loads((ASSETS / "templates/sorting/Pallet.json").read_text())["root"]
    paths = []
    for number, board in enumerate(BOARDS, start=1):
        stacks = board.split(",")
        xs = row_x(len(stacks))
        children = [pallet(template, i + 1, xs[i], s) for i, s in enumerate(stacks)]
        if number == 1:
            children += [hint(i + 1, xs[p - 1], text) for i, (p, text) in enumerate(HINTS)]
        root = {"name": f"Level{number:02d}",
                "components": [{"type": "SortingLevel"}, {"type": "SortingLevelInstaller"}],
                "children": children}
        path = f"templates/sorting/levels/Level{number:02d}.json"
        (ASSETS / path).write_text(json.dumps({"kind": "template", "root": root}, indent=1) + "\n")
        paths.append(path)
    settings = {"kind": "settings", "type": "SortingMiniGameSettings", "fields": {"levels": paths}}
    (ASSETS / "settings/sorting/SortingMiniGameSettings.json").write_text(json.dumps(settings, indent=1) + "\n")


if __name__ == "__main__":
    main()

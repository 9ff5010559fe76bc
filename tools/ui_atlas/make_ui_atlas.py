#!/usr/bin/env python3
"""Draws the UI atlas (assets/sprites/ui.png and ui.atlas.json): rounded buttons and panels in white
(content tints them) as small sliced sprites, whose border keeps the rounded corners at their size
while the middle stretches; a coin, the two vibration icons, the revive timer's ring and the smile
bubbles. Shapes are signed-distance fields sampled 4 x 4 per pixel, so edges are smooth. The
sprites are packed into a 512 x 256 picture; the tool stops if they do not fit. Standard library only.
Run from the repository root: python3 tools/ui_atlas/make_ui_atlas.py"""

import json
import math
import struct
import zlib

SAMPLES = 4


def rounded_rect(w, h, r):
    def sdf(x, y):
        qx = abs(x - w / 2) - (w / 2 - r)
        qy = abs(y - h / 2) - (h / 2 - r)
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return sdf


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, thickness):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - thickness / 2


def segment(ax, ay, bx, by, thickness):
    def sdf(x, y):
        px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - dx * t, py - dy * t) - thickness / 2
    return sdf


def at(sdf, ox, oy):
    return lambda x, y: sdf(x - ox, y - oy)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def draw(w, h, layers):
    """layers: (sdf, (r, g, b, a)) painted in order over a transparent picture."""
    pixels = [[(0.0, 0.0, 0.0, 0.0)] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            r = g = b = a = 0.0
            for sdf, colour in layers:
                cover = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if sdf(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES) <= 0:
                            cover += 1
                if not cover:
                    continue
                ca = colour[3] * cover / (SAMPLES * SAMPLES)
                r = colour[0] * ca + r * (1 - ca)
                g = colour[1] * ca + g * (1 - ca)
                b = colour[2] * ca + b * (1 - ca)
                a = ca + a * (1 - ca)
            # Straight alpha: undo the premultiplication of the blend above.
            pixels[y][x] = (r / a, g / a, b / a, a) if a > 0 else (1.0, 1.0, 1.0, 0.0)
    return pixels


WHITE = (1, 1, 1, 1)
GOLD = (1.0, 0.78, 0.16, 1)
GOLD_DARK = (0.86, 0.56, 0.05, 1)
GOLD_LIGHT = (1.0, 0.93, 0.55, 1)


def vibration_phone(size, crossed):
    c = size / 2
    phone = subtract(at(rounded_rect(size * 0.3, size * 0.5, size * 0.06), c - size * 0.15, c - size * 0.25),
                     at(rounded_rect(size * 0.18, size * 0.34, size * 0.02), c - size * 0.09, c - size * 0.19))
    waves = union(*[segment(c + s * size * d, c - size * 0.16, c + s * size * d, c + size * 0.16, size * 0.05)
                    for s in (-1, 1) for d in (0.24, 0.33)])
    icon = union(phone, waves)
    if crossed:
        icon = union(subtract(icon, segment(size * 0.2, size * 0.2, size * 0.8, size * 0.8, size * 0.14)),
                     segment(size * 0.22, size * 0.22, size * 0.78, size * 0.78, size * 0.06))
    return [(circle(c, c, size * 0.48), (0.16, 0.55, 0.95, 1) if not crossed else (0.55, 0.6, 0.68, 1)), (icon, WHITE)]


def coin(size):
    c = size / 2
    return [(circle(c, c + size * 0.03, size * 0.46), GOLD_DARK), (circle(c, c, size * 0.46), GOLD),
            (ring(c, c, size * 0.33, size * 0.06), GOLD_DARK),
            (segment(c, c - size * 0.16, c, c + size * 0.16, size * 0.09), GOLD_DARK),
            (circle(c - size * 0.18, c - size * 0.2, size * 0.07), GOLD_LIGHT)]


def smile(size, colour):
    c = size / 2
    mouth = subtract(ring(c, c, size * 0.26, size * 0.07), lambda x, y: y - c - size * 0.05)
    return [(circle(c, c, size * 0.47), colour), (circle(c - size * 0.15, c - size * 0.1, size * 0.06), (0.25, 0.15, 0.1, 1)),
            (circle(c + size * 0.15, c - size * 0.1, size * 0.06), (0.25, 0.15, 0.1, 1)), (mouth, (0.25, 0.15, 0.1, 1))]


def rounded(radius, lip=0):
    """A white rounded rectangle just large enough to slice: the corners, a two-pixel middle, and
    under buttons a grey lip of `lip` pixels that reads as the button's edge. A clear pixel rings
    it, so its straight edges are smoothed like its corners when it is drawn larger. Returns the
    sprite's size, its layers and its border (left, bottom, right, top)."""
    w, h = 2 * radius + 4, 2 * radius + 4 + lip
    layers = [(at(rounded_rect(w - 2, h - 2, radius), 1, 1), (0.72, 0.72, 0.72, 1))] if lip else []
    layers.append((at(rounded_rect(w - 2, h - 2 - lip, radius), 1, 1), WHITE))
    # Rows run top down in the picture, so the lip at the bottom is the border's second entry.
    edge = radius + 1
    return w, h, layers, [edge, edge + lip, edge, edge]


SPRITES = {
    "button": rounded(42, lip=8),
    "button_small": rounded(34, lip=6),
    "panel": rounded(48),
    "circle": (48, 48, [(circle(24, 24, 23.5), WHITE)]),
    "ring": (160, 160, [(ring(80, 80, 70, 18), WHITE)]),
    "coin": (104, 104, coin(104)),
    "vibro_on": (120, 120, vibration_phone(120, False)),
    "vibro_off": (120, 120, vibration_phone(120, True)),
    "smile_yellow": (80, 80, smile(80, (1.0, 0.85, 0.2, 1))),
    "smile_pink": (80, 80, smile(80, (1.0, 0.6, 0.7, 1))),
    "smile_green": (80, 80, smile(80, (0.55, 0.9, 0.45, 1))),
}
# Names that show another sprite's pixels.
ALIASES = {"coins_icon": "coin"}

WIDTH, HEIGHT, GAP = 512, 256, 2


def pack(sprites):
    """Skyline packing, tallest first: each sprite goes where its top edge sits lowest (then
    leftmost). Returns the placements (x, y, w, h), rows counted from the top."""
    skyline = [(0, WIDTH, 0)]  # (x, width, height filled) segments, left to right
    places = {}
    for name, (w, h) in sorted(((n, v[:2]) for n, v in sprites.items()), key=lambda item: (-item[1][1], item[0])):
        best = None
        for i, (x, _, _) in enumerate(skyline):
            if x + w > WIDTH:
                break
            # The height under the sprite: the highest segment it spans.
            top, covered, j = 0, 0, i
            while covered < w:
                top = max(top, skyline[j][2])
                covered = skyline[j][0] + skyline[j][1] - x
                j += 1
            if top + h <= HEIGHT and (best is None or top < best[1]):
                best = (x, top)
        if best is None:
            raise SystemExit(f"make_ui_atlas: '{name}' ({w} x {h}) does not fit the {WIDTH} x {HEIGHT} atlas")
        x, y = best
        places[name] = (x, y, w, h)
        # Raise the skyline under the sprite and its gap.
        right = min(WIDTH, x + w + GAP)
        pieces = []
        for sx, sw, sh in skyline:
            for a, b in ((sx, min(sx + sw, x)), (max(sx, right), sx + sw)):
                if b > a:
                    pieces.append((a, b - a, sh))
        pieces.append((x, right - x, y + h + GAP))
        skyline = sorted(pieces)
    return places


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)
    chunk = lambda tag, data: struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    places = pack(SPRITES)
    # Clear white between the sprites: filtering at a sprite's edge blends in no dark fringe.
    rows = [[(255, 255, 255, 0)] * WIDTH for _ in range(HEIGHT)]
    for name, (x, y, w, h) in places.items():
        picture = draw(w, h, SPRITES[name][2])
        for py in range(h):
            for px in range(w):
                rows[y + py][x + px] = tuple(round(v * 255) for v in picture[py][px])
    write_png("assets/sprites/ui.png", WIDTH, HEIGHT, rows)
    regions = {}
    for name, sprite in SPRITES.items():
        regions[name] = {"rect": list(places[name]), "border": sprite[3]} if len(sprite) > 3 else list(places[name])
    for name, shown in ALIASES.items():
        regions[name] = regions[shown]
    with open("assets/sprites/ui.atlas.json", "w") as f:
        f.write("{\n \"sprites\": {\n")
        f.write(",\n".join(f"  {json.dumps(name)}: {json.dumps(regions[name])}" for name in sorted(regions)))
        f.write("\n }\n}\n")


if __name__ == "__main__":
    main()

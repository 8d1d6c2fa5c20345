#!/usr/bin/env python3
"""Draws the program's own texture library from tools/textures.tsv: one PNG a
row in resources/textures/ and the library file resources/Textures.vetl that
lists them by page with their real tile widths.

    python3 tools/gen_textures.py            # rewrite the pictures and the file
    python3 tools/gen_textures.py --check    # fail when they are not current

The pictures are drawn from procedural patterns with a fixed-seed hash, so
the same table always gives the same pixels; --check compares the decoded
pixels (not the compressed bytes, which depend on the zlib build).
"""
import math
import pathlib
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "tools" / "textures.tsv"
OUT_DIR = ROOT / "resources" / "textures"
VETL = ROOT / "resources" / "Textures.vetl"
SIZE = 256
PICTURE_SIZE = (256, 192)  # decorations: landscape pictures, not tiles
COLUMNS = ["id", "page", "caption", "pattern", "colour1", "colour2", "width", "tinted"]


# ---- Noise ----

def hash01(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, y, seed, period):
    """Smooth noise that repeats every `period` cells, so tiles join."""
    x0, y0 = math.floor(x), math.floor(y)
    fx, fy = x - x0, y - y0
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a = hash01(x0 % period, y0 % period, seed)
    b = hash01((x0 + 1) % period, y0 % period, seed)
    c = hash01(x0 % period, (y0 + 1) % period, seed)
    d = hash01((x0 + 1) % period, (y0 + 1) % period, seed)
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy


def fractal(x, y, seed, period, octaves=3):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amp * value_noise(x, y, seed + o, period)
        norm += amp
        amp *= 0.5
        x, y, period = x * 2, y * 2, period * 2
    return total / norm


def mix(c1, c2, t):
    t = min(1.0, max(0.0, t))
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def shade(c, f):
    return tuple(min(255, max(0, int(round(v * f)))) for v in c)


# ---- Patterns: f(x, y, c1, c2, seed, w, h) -> (r, g, b) ----

def planks(x, y, c1, c2, seed, w, h, rows=4, length=2):
    ph = h / rows
    row = int(y // ph)
    offset = (row * 0.37 % 1.0) * w
    xs = (x + offset) % w
    plank = int(xs // (w / length))
    grain = fractal(xs / 64.0, y / 4.0, seed + row * 7 + plank, 64)
    streak = 0.5 + 0.5 * math.sin((y / ph * 6.0 + grain * 5.0) * math.pi)
    col = mix(c1, c2, 0.55 * grain + 0.35 * streak)
    col = shade(col, 0.92 + 0.16 * hash01(row, plank, seed))
    if int(y) % int(ph) == 0 or int(xs) % int(w / length) == 0:
        col = shade(col, 0.55)
    return col


def boards(x, y, c1, c2, seed, w, h):
    return planks(x, y, c1, c2, seed, w, h, rows=5, length=1)


def herringbone(x, y, c1, c2, seed, w, h):
    unit = w / 4.0
    u, v = (x + y) % w, (y - x) % w
    block = int(u // unit) + int(v // unit)
    horizontal = block % 2 == 0
    along = u if horizontal else v
    across = v if horizontal else u
    grain = fractal(along / 32.0, across / 3.0, seed + block, 64)
    col = mix(c1, c2, 0.3 + 0.6 * grain)
    col = shade(col, 0.9 + 0.2 * hash01(block, 0, seed))
    if int(u) % int(unit) == 0 or int(v) % int(unit) == 0:
        col = shade(col, 0.6)
    return col


def grid_tiles(x, y, c1, c2, seed, w, h, count, joint):
    cell = w / count
    i, j = int(x // cell), int(y // cell)
    if x % cell < joint or y % cell < joint:
        return c2
    glaze = fractal(x / 48.0, y / 48.0, seed + i * 3 + j, 16, 2)
    return shade(c1, 0.95 + 0.08 * glaze)


def tiles(x, y, c1, c2, seed, w, h):
    return grid_tiles(x, y, c1, c2, seed, w, h, 2, 3)


def smalltiles(x, y, c1, c2, seed, w, h):
    return grid_tiles(x, y, c1, c2, seed, w, h, 4, 2)


def checker(x, y, c1, c2, seed, w, h):
    cell = w / 2
    i, j = int(x // cell), int(y // cell)
    if x % cell < 2 or y % cell < 2:
        return (128, 128, 124)
    base = c1 if (i + j) % 2 == 0 else c2
    return shade(base, 0.96 + 0.06 * fractal(x / 32.0, y / 32.0, seed, 32, 2))


def metro(x, y, c1, c2, seed, w, h):
    rows, th = 4, h / 4
    row = int(y // th)
    xs = (x + (w / 4 if row % 2 else 0)) % w
    if y % th < 3 or xs % (w / 2) < 3:
        return c2
    bevel = min(y % th, th - y % th) / th
    return shade(c1, 0.9 + 0.2 * min(1.0, bevel * 4))


def hexagon(x, y, c1, c2, seed, w, h):
    r = w / 4.0
    hx, hy = r * math.sqrt(3), r * 1.5
    best, best_d, second = None, 1e9, 1e9
    for cy in range(-1, int(h / hy) + 2):
        for cx in range(-1, int(w / hx) + 2):
            px = cx * hx + (hx / 2 if cy % 2 else 0)
            py = cy * hy
            d = math.hypot(x - px, y - py)
            if d < best_d:
                second, best_d, best = best_d, d, (cx, cy)
            elif d < second:
                second = d
    if second - best_d < 3.0:
        return c2
    return shade(c1, 0.92 + 0.12 * hash01(best[0] % 4, best[1] % 4, seed))


def mosaic(x, y, c1, c2, seed, w, h):
    cell = w / 16
    i, j = int(x // cell), int(y // cell)
    if x % cell < 1.5 or y % cell < 1.5:
        return (220, 220, 215)
    return mix(c1, c2, hash01(i, j, seed))


def marble(x, y, c1, c2, seed, w, h):
    n = fractal(x / 32.0, y / 32.0, seed, 8, 4)
    vein = abs(math.sin((x / w + y / h * 0.6 + n * 1.8) * math.pi * 3))
    return mix(c2, c1, min(1.0, vein ** 0.25 * 1.05))


def slate(x, y, c1, c2, seed, w, h):
    n = fractal(x / 16.0, y / 64.0, seed, 16, 4)
    return mix(c1, c2, n)


def cobbles(x, y, c1, c2, seed, w, h):
    cells = 6
    cell = w / cells
    gx, gy = x / cell, y / cell
    best, second, best_id = 9.0, 9.0, (0, 0)
    for dj in (-1, 0, 1):
        for di in (-1, 0, 1):
            i, j = int(gx) + di, int(gy) + dj
            px = i + 0.2 + 0.6 * hash01(i % cells, j % cells, seed)
            py = j + 0.2 + 0.6 * hash01(i % cells, j % cells, seed + 1)
            d = math.hypot(gx - px, gy - py)
            if d < best:
                second, best, best_id = best, d, (i % cells, j % cells)
            elif d < second:
                second = d
    edge = second - best
    if edge < 0.08:
        return shade(c2, 0.7)
    tone = hash01(best_id[0], best_id[1], seed + 2)
    col = mix(c1, c2, 0.2 + 0.5 * tone)
    return shade(col, 0.85 + 0.3 * min(1.0, edge * 2))


def blocks(x, y, c1, c2, seed, w, h):
    rows, bh = 3, h / 3
    row = int(y // bh)
    xs = (x + (w / 2 if row % 2 else 0)) % w
    if y % bh < 3 or xs % (w / 2) < 3:
        return shade(c2, 0.8)
    n = fractal(x / 24.0, y / 24.0, seed + row, 16, 3)
    return mix(c1, c2, 0.6 * n)


def bricks(x, y, c1, c2, seed, w, h):
    rows, bh = 8, h / 8
    row = int(y // bh)
    bw = w / 4
    xs = (x + (bw / 2 if row % 2 else 0)) % w
    if y % bh < 3 or xs % bw < 3:
        return c2
    brick = int(xs // bw)
    n = fractal(x / 16.0, y / 16.0, seed, 16, 2)
    return shade(c1, 0.8 + 0.25 * hash01(brick, row, seed) + 0.1 * n)


def terrazzo(x, y, c1, c2, seed, w, h):
    cell = w / 32
    i, j = int(x // cell), int(y // cell)
    if hash01(i, j, seed) > 0.8:
        return mix(c2, (200, 120, 90), hash01(i, j, seed + 1))
    return shade(c1, 0.95 + 0.08 * fractal(x / 32.0, y / 32.0, seed, 8, 2))


def weave(x, y, c1, c2, seed, w, h, threads=32):
    t = w / threads
    i, j = int(x // t), int(y // t)
    over = (i + j) % 2 == 0
    along = (x % t) / t if over else (y % t) / t
    col = mix(c1, c2, 0.15 + 0.5 * hash01(i if over else j, 0, seed))
    return shade(col, 0.85 + 0.25 * math.sin(along * math.pi))


def twill(x, y, c1, c2, seed, w, h):
    t = w / 32
    diag = int((x + y) // t) % 4
    n = fractal(x / 8.0, y / 8.0, seed, 32, 2)
    return mix(c1, c2, (0.7 if diag < 2 else 0.2) * (0.7 + 0.3 * n))


def tweed(x, y, c1, c2, seed, w, h):
    fleck = hash01(int(x) // 2, int(y) // 2, seed)
    herring = 0.5 + 0.5 * math.sin((x + (y if int(y // 16) % 2 else -y)) / 3.0)
    return mix(c1, c2, 0.15 + 0.45 * fleck + 0.3 * herring)


def tartan(x, y, c1, c2, seed, w, h):
    def band(v):
        p = (v / w * 4) % 1.0
        return 1.0 if p < 0.35 else (0.5 if p < 0.45 else 0.0)
    a, b = band(x), band(y)
    base = mix(c1, c2, (a + b) / 2)
    if int(x + y) % 4 < 2:
        base = shade(base, 0.9)
    return base


def velvet(x, y, c1, c2, seed, w, h):
    n = fractal(x / 64.0, y / 64.0, seed, 4, 3)
    return mix(c2, c1, 0.4 + 0.6 * n)


def stripes(x, y, c1, c2, seed, w, h):
    p = (x / w * 4) % 1.0
    return c2 if 0.1 < p < 0.35 else (mix(c1, c2, 0.3) if 0.45 < p < 0.5 else c1)


def damask(x, y, c1, c2, seed, w, h):
    u, v = (x / w * 2) % 1.0 - 0.5, (y / h * 2) % 1.0 - 0.5
    r = math.hypot(u * 1.4, v)
    a = math.atan2(v, u)
    petal = 0.3 + 0.1 * math.cos(a * 6)
    inside = r < petal and r > 0.08
    return c2 if inside else c1


def dots(x, y, c1, c2, seed, w, h):
    cell = w / 6
    cx = (x % cell) - cell / 2
    cy = (y % cell) - cell / 2
    if int(y // cell) % 2:
        cx = ((x + cell / 2) % cell) - cell / 2
    return c2 if math.hypot(cx, cy) < cell * 0.2 else c1


def diamonds(x, y, c1, c2, seed, w, h):
    cell = w / 4
    u, v = abs((x % cell) - cell / 2), abs((y % cell) - cell / 2)
    d = u + v
    if abs(d - cell * 0.4) < 1.5:
        return c2
    return mix(c1, c2, 0.25) if d < cell * 0.25 else c1


def leaves(x, y, c1, c2, seed, w, h):
    cell = w / 4
    i, j = int(x // cell), int(y // cell)
    u, v = (x % cell) / cell - 0.5, (y % cell) / cell - 0.5
    ang = (i * 2 + j) % 4 * math.pi / 4
    ru = u * math.cos(ang) + v * math.sin(ang)
    rv = -u * math.sin(ang) + v * math.cos(ang)
    inside = (ru / 0.42) ** 2 + (rv / 0.16) ** 2 < 1.0
    if inside and abs(rv) < 0.012:
        return shade(c2, 0.7)
    return c2 if inside else c1


def sunset(x, y, c1, c2, seed, w, h):
    t = y / h
    sky = mix(c2, c1, t * 1.3)
    if math.hypot(x - w * 0.5, y - h * 0.62) < h * 0.16:
        sky = mix((255, 220, 120), c1, 0.2)
    if y > h * 0.7:
        return shade(c2, 0.5 + 0.2 * math.sin(x / 9.0 + y / 3.0))
    return sky


def hills(x, y, c1, c2, seed, w, h):
    ridge1 = h * (0.55 + 0.08 * math.sin(x / w * 2 * math.pi + 1.0))
    ridge2 = h * (0.7 + 0.06 * math.sin(x / w * 3 * math.pi))
    if y > ridge2:
        return shade(c2, 0.8)
    if y > ridge1:
        return c2
    return mix((255, 255, 255), c1, y / h * 1.5)


def circles(x, y, c1, c2, seed, w, h):
    for k, (cx, cy, r) in enumerate([(0.3, 0.45, 0.25), (0.62, 0.55, 0.2), (0.8, 0.3, 0.1)]):
        if math.hypot(x - cx * w, y - cy * h) < r * h:
            return shade(c2, 1.0 - 0.2 * k)
    return c1


PATTERNS = {name: fn for name, fn in globals().items()
            if callable(fn) and name in (
                "planks", "boards", "herringbone", "tiles", "smalltiles", "checker", "metro", "hexagon",
                "mosaic", "marble", "slate", "cobbles", "blocks", "bricks", "terrazzo", "weave", "twill",
                "tweed", "tartan", "velvet", "stripes", "damask", "dots", "diamonds", "leaves", "sunset",
                "hills", "circles")}


# ---- Table ----

def read_table():
    rows = []
    ids = set()
    for line_no, line in enumerate(TABLE.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != len(COLUMNS):
            sys.exit(f"{TABLE}:{line_no}: {len(fields)} fields, expected {len(COLUMNS)}")
        row = dict(zip(COLUMNS, fields))
        if row["pattern"] not in PATTERNS:
            sys.exit(f"{TABLE}:{line_no}: unknown pattern {row['pattern']!r}")
        if row["id"] in ids:
            sys.exit(f"{TABLE}:{line_no}: id {row['id']!r} used twice")
        ids.add(row["id"])
        for key in ("colour1", "colour2"):
            text = row[key]
            if len(text) != 7 or text[0] != "#":
                sys.exit(f"{TABLE}:{line_no}: {key} {text!r} is not #RRGGBB")
            row[key] = tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))
        row["width"] = float(row["width"])
        if row["width"] < 0:
            sys.exit(f"{TABLE}:{line_no}: negative width")
        row["tinted"] = row["tinted"] == "1"
        row["line"] = line_no
        rows.append(row)
    return rows


# ---- Pictures ----

def luminance(rgb):
    r, g, b = rgb
    return 0.299 * r + 0.587 * g + 0.114 * b


def draw(row):
    """The picture's rows. A tinted texture is stored as grey around 128: the
    program adds the surface colour to it, so the main colour itself comes
    out where the pattern has it and joints and grain keep their shade."""
    w, h = (SIZE, SIZE) if row["width"] > 0 else PICTURE_SIZE
    fn = PATTERNS[row["pattern"]]
    seed = row["line"]
    base = luminance(row["colour1"])
    raw = bytearray()
    for y in range(h):
        raw.append(0)  # PNG filter: none
        for x in range(w):
            rgb = fn(x + 0.5, y + 0.5, row["colour1"], row["colour2"], seed, w, h)
            if row["tinted"]:
                grey = min(255, max(0, int(round(128 + luminance(rgb) - base))))
                rgb = (grey, grey, grey)
            raw.extend(bytes(rgb))
    return w, h, bytes(raw)


def png_bytes(w, h, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def png_pixels(data):
    """IHDR size and the inflated IDAT stream of a PNG we wrote."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, idat, size = 8, b"", None
    while pos < len(data):
        length = struct.unpack(">I", data[pos:pos + 4])[0]
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            size = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    return size, zlib.decompress(idat)


# ---- Default sky box ----

# New projects get these five faces (the bottom face has none): a clear sky
# from the zenith to a pale horizon at mid height, a haze below it. The sides
# change only with height and the top is the zenith colour, so the faces
# meet without seams whichever way they are turned.
SKY_FACES = ["left", "right", "front", "back", "top"]
SKY_ZENITH = (72, 128, 196)
SKY_HORIZON = (206, 222, 236)
SKY_HAZE = (178, 188, 196)


def sky_face(face):
    raw = bytearray()
    for y in range(SIZE):
        if face == "top":
            rgb = SKY_ZENITH
        else:
            t = y / (SIZE - 1)
            rgb = mix(SKY_ZENITH, SKY_HORIZON, (t / 0.5) ** 0.8) if t <= 0.5 else \
                mix(SKY_HORIZON, SKY_HAZE, (t - 0.5) / 0.5)
        raw.append(0)
        raw.extend(bytes(rgb) * SIZE)
    return SIZE, SIZE, bytes(raw)


# ---- Library file ----

def number(value):
    return ("%.4f" % value).rstrip("0").rstrip(".")


def colour_text(rgb):
    r, g, b = rgb
    return "0x%06X" % (b << 16 | g << 8 | r)


def library_text(rows):
    lines = ["\ufeff[TextureLib]", "Version=1110"]
    pages = []
    for row in rows:
        if row["page"] not in pages:
            pages.append(row["page"])
    for p, page in enumerate(pages, 1):
        lines += ["", f"[Page{p}]", f"Name={page}"]
        items = [row for row in rows if row["page"] == page]
        for k, row in enumerate(items, 1):
            w, h = (SIZE, SIZE) if row["width"] > 0 else PICTURE_SIZE
            width = row["width"]
            flags = (1 if width > 0 else 0) | (2 if row["tinted"] else 0)
            piece_h = width * h / w
            fields = [row["caption"], f"textures/{row['id']}.png", number(width), row["id"], "0", str(flags),
                      colour_text(row["colour1"]), colour_text(row["colour2"]), "", "1", number(width),
                      number(piece_h)]
            lines.append(f"Item{k}=" + "|".join(fields))
    return "\n".join(lines) + "\n"


def drawn_elsewhere():
    """The pictures in the texture folder that tools/icons.tsv draws (the
    viewpoint camera); they are neither stale nor cleaned up here."""
    names = set()
    icons = ROOT / "tools" / "icons.tsv"
    for line in icons.read_text(encoding="utf-8").splitlines():
        if line.startswith("textures/"):
            names.add(line.split("\t", 1)[0][len("textures/"):])
    return names


def main():
    check = "--check" in sys.argv[1:]
    rows = read_table()
    stale = []
    if not check:
        OUT_DIR.mkdir(parents=True, exist_ok=True)
    wanted = drawn_elsewhere()
    pictures = [(f"{row['id']}.png", lambda row=row: draw(row)) for row in rows]
    pictures += [(f"skybox-{face}.png", lambda face=face: sky_face(face)) for face in SKY_FACES]
    for name, paint in pictures:
        w, h, raw = paint()
        path = OUT_DIR / name
        wanted.add(path.name)
        if check:
            current = png_pixels(path.read_bytes()) if path.exists() else None
            if current != ((w, h), raw):
                stale.append(str(path.relative_to(ROOT)))
        else:
            path.write_bytes(png_bytes(w, h, raw))
    text = library_text(rows)
    if check:
        if not VETL.exists() or VETL.read_text(encoding="utf-8") != text:
            stale.append(str(VETL.relative_to(ROOT)))
        extra = sorted(p.name for p in OUT_DIR.glob("*.png") if p.name not in wanted) if OUT_DIR.exists() else []
        stale += [f"resources/textures/{name} (not in the table)" for name in extra]
        if stale:
            sys.exit("Not current with tools/textures.tsv (run tools/gen_textures.py):\n  " + "\n  ".join(stale))
        return
    for old in OUT_DIR.glob("*.png"):
        if old.name not in wanted:
            old.unlink()
    VETL.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()

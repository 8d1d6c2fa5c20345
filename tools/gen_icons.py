#!/usr/bin/env python3
"""Draws the program's icons, cursors, splash picture and background tile (and
the sample project's floor texture) from tools/icons.tsv and writes the
resource file resources/vellomar.qrc.

Each picture of the table is a short list of shapes on its own canvas: SVG
icons are written as SVG text (viewBox 0 0 24 24 unless the row says another
size), PNG pictures are rendered with cairo at one canvas unit per pixel.
An SVG row may list pixel sizes in a fourth column: the picture is then also
rendered as a PNG of each size, in a folder named after the size beside the
SVG (the desktop's icon theme wants the program's icon at fixed sizes).

Colour rule: the window recolours the grey "#464646" of icons flagged for the
dark theme, and nothing else. So a "dark" icon draws its line work in the
colour "ink" (#464646), and an icon without the flag must not use ink at all:
it would stay dark grey on a dark window.

Run from anywhere:  python3 tools/gen_icons.py
With --check nothing is written; the exit code is 1 when a file in resources/
differs from what the table gives, is missing, or when a picture in
resources/icons is not in the table.
"""
import io
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "tools", "icons.tsv")
RESOURCES = os.path.join(ROOT, "resources")
QRC = os.path.join(RESOURCES, "vellomar.qrc")

INK = "#464646"
PALETTE = {
    "ink": INK,
    "paper": "#FFFFFF",
    "blue": "#2E6DB4",
    "sky": "#CFE2F7",
    "red": "#D0352B",
    "rose": "#F7D5D1",
    "green": "#2E9A48",
    "mint": "#D3F0DB",
    "orange": "#E8831A",
    "sand": "#FCE3C4",
    "yellow": "#F2C318",
    "stone": "#B8C4D0",
    "grey": "#8C8C8C",
    "mist": "#E6E6E6",
    "black": "#1E1E1E",
    "white": "#FFFFFF",
    "night": "#24405F",
    "dusk": "#3C5F86",
    "tile": "#B9C8DA",
    "tileline": "#C7D4E3",
    "tiledark": "#2B3038",
    "tiledarkline": "#353B45",
    "oak": "#C99A62",
    "oakdark": "#A97A45",
}
# Resource files under icons/ written by hand rather than drawn from the table:
# the qrc lists them and the check leaves them alone.
HANDWRITTEN = ["icons/darkstyle.css"]
DEFAULT_WIDTH = 1.5
DASH = (2.0, 2.0)


class TableError(Exception):
    pass


def _numbers(text, where):
    try:
        return [float(v) for v in text.split()]
    except ValueError:
        raise TableError(f"{where}: coordinates must be numbers: {text!r}")


def parse_style(text, where):
    """"stroke[+fill][@width][~]" or "=fill" -> (stroke, fill, width, dashed)."""
    dashed = text.endswith("~")
    if dashed:
        text = text[:-1]
    width = DEFAULT_WIDTH
    if "@" in text:
        text, w = text.split("@", 1)
        width = float(w)
    if text.startswith("="):
        stroke, fill = None, text[1:]
    elif "+" in text:
        stroke, fill = text.split("+", 1)
    else:
        stroke, fill = text, None
    for name in (stroke, fill):
        if name is not None and name not in PALETTE:
            raise TableError(f"{where}: unknown colour {name!r}")
    return stroke, fill, width, dashed


ARITY = {"line": 4, "rect": (4, 5), "circle": 3, "ellipse": 4, "arc": 5, "curve": 6, "gear": 4}


def parse_table(path=TABLE):
    """Returns a list of pictures: dicts with file, kind, size, dark, shapes."""
    pictures = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            where = f"{os.path.basename(path)}:{number}"
            cols = line.split("\t")
            if cols[0]:
                if len(cols) < 3:
                    raise TableError(f"{where}: a picture row is: file, size, flags")
                file, size, flags = cols[0], cols[1], cols[2]
                kind = os.path.splitext(file)[1][1:]
                if kind not in ("svg", "png"):
                    raise TableError(f"{where}: only .svg and .png pictures: {file}")
                w, _, h = size.partition("x")
                sizes = [int(v) for v in _numbers(cols[3], where)] if len(cols) > 3 else []
                if sizes and kind != "svg":
                    raise TableError(f"{where}: only an SVG picture is rendered at further sizes")
                pictures.append({"file": file, "kind": kind, "w": int(w), "h": int(h or w),
                                 "dark": flags.strip() == "dark", "shapes": [], "sizes": sizes})
                continue
            if not pictures:
                raise TableError(f"{where}: a shape row before the first picture")
            cols = [c for c in cols[1:]]
            while len(cols) < 3:
                cols.append("")
            shape, geometry, style = cols[0], cols[1], cols[2] or "ink"
            values = _numbers(geometry, where)
            arity = ARITY.get(shape)
            if shape in ("poly", "polygon"):
                if len(values) < 4 or len(values) % 2:
                    raise TableError(f"{where}: {shape} needs pairs of coordinates")
            elif arity is None:
                raise TableError(f"{where}: unknown shape {shape!r}")
            elif len(values) not in (arity if isinstance(arity, tuple) else (arity,)):
                raise TableError(f"{where}: {shape} takes {arity} numbers, not {len(values)}")
            pictures[-1]["shapes"].append((shape, values, parse_style(style, where), where))
    return pictures


def gear_points(cx, cy, r, teeth):
    """A gear outline: teeth of depth r/4 alternating with gaps."""
    points = []
    inner = r * 0.72
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        radius = r if (i % 4) in (1, 2) else inner
        points += [cx + radius * math.cos(a), cy + radius * math.sin(a)]
    return points


def arc_ends(cx, cy, r, a0, a1):
    p = lambda a: (cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
    return p(a0), p(a1)


def fmt(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


# SVG ------------------------------------------------------------------------

def svg_paint(style):
    stroke, fill, width, dashed = style
    out = []
    if stroke:
        out.append(f'stroke="{PALETTE[stroke]}"')
        if width != DEFAULT_WIDTH:
            out.append(f'stroke-width="{fmt(width)}"')
        if dashed:
            out.append(f'stroke-dasharray="{fmt(DASH[0])} {fmt(DASH[1])}"')
    else:
        out.append('stroke="none"')
    if fill:
        out.append(f'fill="{PALETTE[fill]}"')
    return " ".join(out)


def svg_shape(shape, v, style):
    paint = svg_paint(style)
    pts = lambda vals: " ".join(f"{fmt(vals[i])},{fmt(vals[i + 1])}" for i in range(0, len(vals), 2))
    if shape == "line":
        return f'<line x1="{fmt(v[0])}" y1="{fmt(v[1])}" x2="{fmt(v[2])}" y2="{fmt(v[3])}" {paint}/>'
    if shape == "rect":
        rx = f' rx="{fmt(v[4])}"' if len(v) > 4 else ""
        return f'<rect x="{fmt(v[0])}" y="{fmt(v[1])}" width="{fmt(v[2])}" height="{fmt(v[3])}"{rx} {paint}/>'
    if shape == "circle":
        return f'<circle cx="{fmt(v[0])}" cy="{fmt(v[1])}" r="{fmt(v[2])}" {paint}/>'
    if shape == "ellipse":
        return f'<ellipse cx="{fmt(v[0])}" cy="{fmt(v[1])}" rx="{fmt(v[2])}" ry="{fmt(v[3])}" {paint}/>'
    if shape == "poly":
        return f'<polyline points="{pts(v)}" {paint}/>'
    if shape == "polygon":
        return f'<polygon points="{pts(v)}" {paint}/>'
    if shape == "gear":
        return f'<polygon points="{pts(gear_points(*v[:3], int(v[3])))}" {paint}/>'
    if shape == "arc":
        (x0, y0), (x1, y1) = arc_ends(*v)
        large = 1 if abs(v[4] - v[3]) > 180 else 0
        sweep = 1 if v[4] > v[3] else 0
        r = fmt(v[2])
        return (f'<path d="M{fmt(x0)},{fmt(y0)} A{r},{r} 0 {large} {sweep} {fmt(x1)},{fmt(y1)}" '
                f'{paint}/>')
    if shape == "curve":
        return (f'<path d="M{fmt(v[0])},{fmt(v[1])} Q{fmt(v[2])},{fmt(v[3])} {fmt(v[4])},{fmt(v[5])}" '
                f'{paint}/>')
    raise AssertionError(shape)


def render_svg(picture):
    w, h = picture["w"], picture["h"]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">',
             f'<g fill="none" stroke-width="{fmt(DEFAULT_WIDTH)}" stroke-linecap="round" '
             'stroke-linejoin="round">']
    lines += [svg_shape(shape, v, style) for shape, v, style, _ in picture["shapes"]]
    lines += ["</g>", "</svg>", ""]
    return "\n".join(lines).encode("utf-8")


# PNG ------------------------------------------------------------------------

def load_cairo():
    try:
        import cairo
        return cairo
    except ImportError:
        # Debian's python3-cairo belongs to the system interpreter; another
        # python3 first on PATH cannot see it.
        system = "/usr/bin/python3"
        if os.path.exists(system) and os.path.realpath(sys.executable) != os.path.realpath(system):
            os.execv(system, [system] + sys.argv)
        sys.exit("gen_icons.py: the PNG pictures need python3-cairo (scripts/deps.sh installs it)")


def render_png(picture, cairo, pixels=None):
    """Renders at one unit per pixel, or scaled to a square of `pixels`."""
    w, h = (pixels, pixels) if pixels else (picture["w"], picture["h"])
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    cr = cairo.Context(surface)
    cr.scale(w / picture["w"], h / picture["h"])
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    for shape, v, style, _ in picture["shapes"]:
        stroke, fill, width, dashed = style
        cr.new_path()
        if shape == "line":
            cr.move_to(v[0], v[1])
            cr.line_to(v[2], v[3])
        elif shape == "rect":
            if len(v) > 4 and v[4] > 0:
                x, y, w, h, r = v
                cr.new_sub_path()
                cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
                cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
                cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
                cr.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
                cr.close_path()
            else:
                cr.rectangle(*v[:4])
        elif shape == "circle":
            cr.arc(v[0], v[1], v[2], 0, 2 * math.pi)
            cr.close_path()
        elif shape == "ellipse":
            cr.save()
            cr.translate(v[0], v[1])
            cr.scale(v[2], v[3])
            cr.arc(0, 0, 1, 0, 2 * math.pi)
            cr.close_path()
            cr.restore()
        elif shape in ("poly", "polygon", "gear"):
            pts = gear_points(*v[:3], int(v[3])) if shape == "gear" else v
            cr.move_to(pts[0], pts[1])
            for i in range(2, len(pts), 2):
                cr.line_to(pts[i], pts[i + 1])
            if shape != "poly":
                cr.close_path()
        elif shape == "arc":
            a0, a1 = math.radians(v[3]), math.radians(v[4])
            (cr.arc if v[4] > v[3] else cr.arc_negative)(v[0], v[1], v[2], a0, a1)
        elif shape == "curve":
            x0, y0, qx, qy, x1, y1 = v
            cr.move_to(x0, y0)
            cr.curve_to(x0 + 2 / 3 * (qx - x0), y0 + 2 / 3 * (qy - y0),
                        x1 + 2 / 3 * (qx - x1), y1 + 2 / 3 * (qy - y1), x1, y1)
        if fill:
            cr.set_source_rgb(*rgb(PALETTE[fill]))
            cr.fill_preserve()
        if stroke:
            cr.set_source_rgb(*rgb(PALETTE[stroke]))
            cr.set_line_width(width)
            cr.set_dash(DASH if dashed else [])
            cr.stroke()
        cr.new_path()
    out = io.BytesIO()
    surface.write_to_png(out)
    return out.getvalue()


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))


# Rules and the resource file -----------------------------------------------

def colour_faults(picture):
    if picture["kind"] != "svg":
        return []
    uses_ink = any(INK in (PALETTE.get(s[2][0]), PALETTE.get(s[2][1])) for s in picture["shapes"])
    if picture["dark"] and not uses_ink:
        return [f"{picture['file']}: flagged dark but draws nothing in ink, so the dark theme cannot recolour it"]
    if not picture["dark"] and uses_ink:
        return [f"{picture['file']}: uses ink without the dark flag, so it stays dark grey on a dark window"]
    return []


def render_qrc(pictures):
    lines = ["<!DOCTYPE RCC>", '<RCC version="1.0">', '<qresource prefix="/">']
    # The window's and the 3D viewer's pictures; other pictures of the table
    # (the sample's floor texture) ship as files.
    files = [p["file"] for p in pictures if p["file"].startswith(("icons/", "ve_3dview/"))] + HANDWRITTEN
    files += [os.path.relpath(sized_path(p, n), RESOURCES) for p in pictures if p["file"].startswith("icons/")
              for n in p["sizes"]]
    lines += [f"  <file>{f}</file>" for f in sorted(files)]
    lines += ["</qresource>", "</RCC>", ""]
    return "\n".join(lines).encode("utf-8")


def sized_path(picture, pixels):
    """icons/app/name.svg at 16 px -> resources/icons/app/16/name.png"""
    folder, name = os.path.split(picture["file"])
    return os.path.join(RESOURCES, folder, str(pixels), os.path.splitext(name)[0] + ".png")


def expected_files(pictures):
    """Maps each output path to its bytes."""
    files = {}
    cairo = None
    for picture in pictures:
        path = os.path.join(RESOURCES, picture["file"])
        if picture["kind"] == "svg":
            files[path] = render_svg(picture)
            for pixels in picture["sizes"]:
                cairo = cairo or load_cairo()
                files[sized_path(picture, pixels)] = render_png(picture, cairo, pixels)
        else:
            cairo = cairo or load_cairo()
            files[path] = render_png(picture, cairo)
    files[QRC] = render_qrc(pictures)
    return files


def main(argv):
    check = "--check" in argv[1:]
    try:
        pictures = parse_table()
    except TableError as e:
        print(f"gen_icons.py: {e}", file=sys.stderr)
        return 1
    faults = []
    seen = set()
    for picture in pictures:
        if picture["file"] in seen:
            faults.append(f"{picture['file']}: listed twice")
        seen.add(picture["file"])
        if not picture["shapes"]:
            faults.append(f"{picture['file']}: has no shapes")
        faults += colour_faults(picture)
    if faults:
        print("\n".join(faults), file=sys.stderr)
        return 1
    files = expected_files(pictures)
    if check:
        for path, data in sorted(files.items()):
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        faults.append(f"{os.path.relpath(path, ROOT)} differs from the table")
            except FileNotFoundError:
                faults.append(f"{os.path.relpath(path, ROOT)} is missing")
        for folder, _, names in [w for top in ("icons", "ve_3dview") for w in os.walk(os.path.join(RESOURCES, top))]:
            for name in names:
                path = os.path.join(folder, name)
                if path not in files and os.path.relpath(path, RESOURCES) not in HANDWRITTEN:
                    faults.append(f"{os.path.relpath(path, ROOT)} is not in the table")
        if faults:
            print("\n".join(faults) + "\nRun python3 tools/gen_icons.py to rewrite them.", file=sys.stderr)
            return 1
        return 0
    for path, data in files.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        # Written beside and renamed, so an interrupted run leaves no torn file.
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, path)
    print(f"wrote {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

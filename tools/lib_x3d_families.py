"""The furniture families of the prototype library: tools/lib-x3d-families.txt
describes each family as parametric parts in the unit box of an object, and
tools/lib-x3d-objects.txt names the family of every standard library object
(or why it keeps the prototype of tools/lib-x3d-table.txt or stays a box).

A part is one shape with one appearance and a span on each axis (x width,
y height, z plan length; the back of an object is z 0, its front z 1):

    0.1..0.9        a share of the object's size: it stretches with it
    0.03m..0.08m    metres from the side at 0: a part of fixed size
    1-0.08m..1-0.03m, 0.5~0.06m, 0.5-0.2m..0.5+0.2m
                    metres from any point of the object (~ centres a size)

A span given in metres must have both ends measured from the same point: it
keeps its size however wide the object is, and the point moves with the
object's size. The scene hands every object whose prototype declares them
the fields unscaleX, unscaleXZ, ... (the inverse of the object's size in
metres along those axes); a part of fixed size sits in a Transform scaled
by them, inside the object's own scaled Transform.
"""
import math
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FAMILIES = os.path.join(ROOT, "tools", "lib-x3d-families.txt")
OBJECTS = os.path.join(ROOT, "tools", "lib-x3d-objects.txt")
CATALOGUE = os.path.join(ROOT, "tools", "library-catalogue.tsv")

AXES = "XYZ"


def material(diffuse, transparency=0.0, specular=None, shininess=None, emissive=None):
    attrs = f'diffuseColor="{diffuse}"'
    if emissive:
        attrs += f' emissiveColor="{emissive}"'
    if specular:
        attrs += f' specularColor="{specular}" shininess="{shininess}"'
    if transparency:
        attrs += f' transparency="{transparency}"'
    return f"<Appearance><Material {attrs}/></Appearance>"


# Materials of their own, whatever colour the object has.
MATERIALS = {
    "glass": material("0.75 0.86 0.9", 0.65, "0.9 0.9 0.9", "0.9"),
    "metal": material("0.62 0.63 0.66", 0, "0.7 0.7 0.7", "0.5"),
    "chrome": material("0.8 0.8 0.82", 0, "0.9 0.9 0.9", "0.9"),
    "dark": material("0.1 0.1 0.11", 0, "0.4 0.4 0.4", "0.6"),
    "black": material("0.05 0.05 0.05"),
    "white": material("0.95 0.95 0.93", 0, "0.5 0.5 0.5", "0.6"),
    "linen": material("0.94 0.93 0.89"),
    "wood": material("0.55 0.38 0.22"),
    "stone": material("0.72 0.7 0.66", 0, "0.3 0.3 0.3", "0.4"),
    "felt": material("0.08 0.42 0.2"),
    "leaf": material("0.22 0.48 0.18"),
    "bark": material("0.36 0.25 0.15"),
    "soil": material("0.3 0.2 0.12"),
    "water": material("0.3 0.55 0.8", 0.35, "0.8 0.8 0.8", "0.8"),
    "light": material("1 0.95 0.8", 0, None, None, "0.9 0.85 0.6"),
    "rubber": material("0.08 0.08 0.08"),
}


class TableError(Exception):
    pass


def parse_end(text):
    """(anchor, metres) for an end given in metres, (fraction, None) otherwise."""
    m = re.fullmatch(r"(?:([0-9.]+)([+-]))?([0-9.]+)m", text)
    if m:
        anchor = float(m.group(1)) if m.group(1) else 0.0
        offset = float(m.group(3)) * (-1 if m.group(2) == "-" else 1)
        return anchor, offset
    try:
        return float(text), None
    except ValueError:
        raise TableError(f"bad span end {text}")


def parse_span(text):
    """('rel', a0, a1) or ('abs', anchor, o0, o1)."""
    if "~" in text:
        centre, size = text.split("~", 1)
        c = float(centre)
        if size.endswith("m"):
            s = float(size[:-1])
            return ("abs", c, -s / 2, s / 2)
        s = float(size)
        return ("rel", c - s / 2, c + s / 2)
    if ".." not in text:
        raise TableError(f"bad span {text}")
    a, b = text.split("..", 1)
    (fa, oa), (fb, ob) = parse_end(a), parse_end(b)
    # "1-0.03m..1": the plain end is the point the other is measured from.
    if oa is None and ob is not None and fa == fb:
        oa = 0.0
    if ob is None and oa is not None and fa == fb:
        ob = 0.0
    if oa is None and ob is None:
        span = ("rel", fa, fb)
    elif oa is not None and ob is not None and fa == fb:
        span = ("abs", fa, oa, ob)
    elif oa is not None and ob is not None and (oa == 0 or ob == 0) and fa != fb:
        raise TableError(f"span {text}: both ends in metres must be measured from the same point")
    else:
        raise TableError(f"span {text}: a share and metres cannot be mixed")
    lo, hi = (span[1], span[2]) if span[0] == "rel" else (span[2], span[3])
    if not hi > lo:
        raise TableError(f"span {text} is empty")
    return span


def mirror(span):
    if span[0] == "rel":
        return ("rel", 1 - span[2], 1 - span[1])
    return ("abs", 1 - span[1], -span[3], -span[2])


def split(span, n, gap):
    if span[0] != "rel":
        raise TableError("only a share can be split")
    a0, a1 = span[1], span[2]
    step = (a1 - a0) / n
    return [("rel", a0 + i * step + (gap / 2 if i else 0), a0 + (i + 1) * step - (gap / 2 if i < n - 1 else 0))
            for i in range(n)]


def circle(n, r=0.5, start=0.0):
    return [(r * math.cos(start + 2 * math.pi * i / n), r * math.sin(start + 2 * math.pi * i / n)) for i in range(n)]


def rounded_rect(radius, steps=4):
    """A rounded square of side 1 centred at 0; radius as a share of the side."""
    r = max(0.01, min(radius, 0.5))
    pts = []
    for cx, cz, a0 in ((0.5 - r, 0.5 - r, 0), (-0.5 + r, 0.5 - r, 90), (-0.5 + r, -0.5 + r, 180),
                       (0.5 - r, -0.5 + r, 270)):
        for i in range(steps + 1):
            a = math.radians(a0 + 90 * i / steps)
            pts.append((cx + r * math.cos(a), cz + r * math.sin(a)))
    return pts


def fmt(v):
    text = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def points(pts):
    return ", ".join(f"{fmt(x)} {fmt(z)}" for x, z in pts)


def extrusion(section, convex=True, spine="0 -0.5 0, 0 0.5 0", scale=None, closed=True, caps=True):
    pts = list(section)
    if closed:
        pts.append(pts[0])
    extra = f' scale="{scale}"' if scale else ""
    if not caps:
        extra += ' beginCap="false" endCap="false"'
    return (f'<Extrusion crossSection="{points(pts)}" spine="{spine}"{extra} convex="{"true" if convex else "false"}"'
            f' solid="false" creaseAngle="0.8"/>')


def ring_section(inner, n=24):
    """A ring as one outline: round the outside, back along the inside."""
    outer = circle(n)
    inside = list(reversed(circle(n, 0.5 * inner)))
    return outer + [outer[0]] + [inside[-1]] + inside


def geometry(shape):
    """Node text of a shape filling the box -0.5..0.5 on every axis."""
    name, _, arg = shape.partition(":")
    a = float(arg) if arg else None
    rot_x = '<Transform rotation="1 0 0 1.5708">{}</Transform>'
    rot_z = '<Transform rotation="0 0 1 1.5708">{}</Transform>'
    if name == "box":
        return '<Box size="1 1 1"/>', False
    if name == "cyl":
        return '<Cylinder radius="0.5" height="1"/>', False
    if name == "cylx":
        return rot_z.format('<Shape>@<Cylinder radius="0.5" height="1"/></Shape>'), True
    if name == "cylz":
        return rot_x.format('<Shape>@<Cylinder radius="0.5" height="1"/></Shape>'), True
    if name == "sphere":
        return '<Sphere radius="0.5"/>', False
    if name == "cone":
        return '<Cone bottomRadius="0.5" height="1"/>', False
    if name == "frustum":
        top = a if a is not None else 0.6
        return extrusion(circle(20), scale=f"1 1, {fmt(top)} {fmt(top)}"), False
    if name == "ring":
        return extrusion(ring_section(a if a is not None else 0.8), convex=False), False
    if name == "polygon":
        n = int(a)
        return extrusion(circle(n, 0.5 / math.cos(math.pi / n), math.pi / n)), False
    if name == "rbox":
        return extrusion(rounded_rect(a if a is not None else 0.2)), False
    if name == "rboxz":
        return rot_x.format("<Shape>@" + extrusion(rounded_rect(a if a is not None else 0.3)) + "</Shape>"), True
    if name == "rboxx":
        return rot_z.format("<Shape>@" + extrusion(rounded_rect(a if a is not None else 0.3)) + "</Shape>"), True
    if name == "halfdisc":
        # The flat side at the back (z -0.5), the round side to the front.
        pts = [(0.5 * math.cos(math.pi * i / 16), -0.5 + math.sin(math.pi * i / 16)) for i in range(17)]
        return extrusion(list(reversed(pts))), False
    if name == "quadrant":
        # The right angle at the back left corner.
        pts = [(-0.5, -0.5)] + [(-0.5 + math.cos(math.pi / 2 * i / 12), -0.5 + math.sin(math.pi / 2 * i / 12))
                                for i in range(13)]
        return extrusion(pts), False
    if name == "lshape":
        t = a if a is not None else 0.4
        pts = [(-0.5, -0.5), (0.5, -0.5), (0.5, -0.5 + t), (-0.5 + t, -0.5 + t), (-0.5 + t, 0.5), (-0.5, 0.5)]
        return extrusion(pts, convex=False), False
    if name == "diagonal":
        # A corner unit cut off at the front right.
        t = a if a is not None else 0.5
        pts = [(-0.5, -0.5), (0.5, -0.5), (0.5, -0.5 + t), (-0.5 + t, 0.5), (-0.5, 0.5)]
        return extrusion(pts), False
    if name == "trapezoid":
        return extrusion([(-0.5, 0.5), (0.5, 0.5), (0.25, -0.5), (-0.25, -0.5)]), False
    if name == "parallelogram":
        return extrusion([(-0.5, 0.5), (0.25, 0.5), (0.5, -0.5), (-0.25, -0.5)]), False
    if name == "pentagon":
        # A shower's plan: square at the back, the front corner cut.
        t = a if a is not None else 0.4
        return extrusion([(-0.5, -0.5), (0.5, -0.5), (0.5, 0.5 - t), (0.5 - t, 0.5), (-0.5, 0.5)]), False
    if name == "wedge":
        # Rises from the front (z 0.5) to the back.
        return ('<IndexedFaceSet solid="false" coordIndex="0 1 2 3 -1, 0 4 5 1 -1, 3 2 5 4 -1, 0 3 4 -1, 1 5 2 -1">'
                '<Coordinate point="-0.5 -0.5 -0.5, 0.5 -0.5 -0.5, 0.5 -0.5 0.5, -0.5 -0.5 0.5, -0.5 0.5 -0.5, '
                '0.5 0.5 -0.5"/></IndexedFaceSet>'), False
    if name == "prism":
        # A ridge along z at the top, in the middle of the width.
        return ('<IndexedFaceSet solid="false" coordIndex="0 1 4 3 -1, 0 2 5 3 -1, 1 2 5 4 -1, 0 1 2 -1, 3 4 5 -1">'
                '<Coordinate point="-0.5 -0.5 -0.5, 0.5 -0.5 -0.5, 0 0.5 -0.5, -0.5 -0.5 0.5, 0.5 -0.5 0.5, '
                '0 0.5 0.5"/></IndexedFaceSet>'), False
    if name == "hollowfrustum":
        return extrusion(ring_section(a if a is not None else 0.8), convex=False, scale="1 1, 0.6 0.6"), False
    if name == "torus":
        r = a if a is not None else 0.3
        spine = ", ".join(f"{fmt((0.5 - r) * math.cos(2 * math.pi * i / 24))} 0 "
                          f"{fmt((0.5 - r) * math.sin(2 * math.pi * i / 24))}" for i in range(25))
        inner = extrusion(circle(12, r), spine=spine, caps=False)
        return (f'<Transform scale="1 {fmt(1 / (2 * r))} 1"><Shape>@{inner}</Shape></Transform>'), True
    if name == "arch":
        # An arch in the x-y plane, deep along z; a share of the width is the opening.
        w = a if a is not None else 0.6
        spring = 0.4 - w / 2
        pts = [(-0.5, -0.5), (-w / 2, -0.5)]
        pts += [(w / 2 * math.cos(math.pi * (1 - i / 12)), spring + w / 2 * math.sin(math.pi * (1 - i / 12)))
                for i in range(13)]
        pts += [(w / 2, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)]
        flipped = [(x, -y) for x, y in pts]
        return rot_x.format("<Shape>@" + extrusion(flipped, convex=False) + "</Shape>"), True
    raise TableError(f"unknown shape {shape}")


# Shapes that are not symmetric: a mirrored part mirrors its shape too.
ASYMMETRIC = {"lshape", "quadrant", "diagonal", "pentagon", "parallelogram"}


class Part:
    def __init__(self, shape, app, spans, flips=(False, False, False)):
        self.shape, self.app, self.spans, self.flips = shape, app, spans, list(flips)


def read_families():
    families = {}
    current = None
    with open(FAMILIES, encoding="utf-8") as f:
        for no, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].rstrip()
            if not line.strip():
                continue
            try:
                words = line.split()
                if words[0] == "family":
                    current = []
                    if words[1] in families:
                        raise TableError(f"family {words[1]} twice")
                    families[words[1]] = current
                elif current is None:
                    raise TableError("a part before the first family")
                elif words[0] == "use":
                    if words[1] not in families:
                        raise TableError(f"unknown family {words[1]}")
                    current.append(("use", words[1], words[2:]))
                else:
                    if len(words) < 5:
                        raise TableError("a part needs a shape, an appearance and three spans")
                    if not words[0].startswith("{"):
                        geometry(words[0])
                    spans = [parse_span(w) for w in words[2:5]]
                    current.append(("part", words[0], words[1], spans, words[5:]))
            except (TableError, ValueError, IndexError) as e:
                raise SystemExit(f"{FAMILIES}:{no}: {e}")
    return families


def condition_holds(opt, params):
    key, _, value = opt.partition("=")
    names = value.split(",")
    if key == "if":
        return any(params.get(n) for n in names)
    if key == "unless":
        return not any(params.get(n) for n in names)
    return True


def expand(families, name, params, depth=0):
    """The parts of a family for one object's parameters."""
    if depth > 8:
        raise SystemExit(f"family {name} uses itself")
    parts = []
    for entry in families[name]:
        if entry[0] == "use":
            if all(condition_holds(o, params) for o in entry[2]):
                parts += expand(families, entry[1], params, depth + 1)
            continue
        _, shape, app, spans, opts = entry
        if shape.startswith("{"):
            shape = params.get(shape.strip("{}"), "")
            geometry(shape)
        if not all(condition_holds(o, params) for o in opts):
            continue
        variants = [(list(spans), [False, False, False])]
        for opt in opts:
            key, _, value = opt.partition("=")
            if key in ("mirror-x", "mirror-z"):
                axis = 0 if key == "mirror-x" else 2
                variants += [(v[:axis] + [mirror(v[axis])] + v[axis + 1:],
                              f[:axis] + [not f[axis]] + f[axis + 1:]) for v, f in variants]
            elif key in ("split-x", "split-y", "split-z"):
                axis = AXES.index(key[-1].upper())
                n = int(value) if value.isdigit() else int(params.get(value, 1))
                gap = float(params.get("gap", 0.01))
                variants = [(v[:axis] + [s] + v[axis + 1:], f) for v, f in variants for s in split(v[axis], n, gap)]
            elif key in ("within-x", "within-y", "within-z"):
                axis = AXES.index(key[-1].upper())
                w0, w1 = (float(x) for x in value.split(".."))
                variants = [(v[:axis] + [within(v[axis], w0, w1)] + v[axis + 1:], f) for v, f in variants]
            elif key not in ("if", "unless"):
                raise SystemExit(f"family {name}: unknown option {opt}")
        parts += [Part(shape, app, v, f) for v, f in variants]
    if depth == 0 and "flip-x" in params:
        # The object is the mirror image of its family (a right-hand corner).
        for part in parts:
            part.spans[0] = mirror(part.spans[0])
            part.flips[0] = not part.flips[0]
    return parts


def within(span, w0, w1):
    if span[0] != "rel":
        raise TableError("only a share can be narrowed")
    a0, a1 = span[1], span[2]
    return ("rel", a0 + w0 * (a1 - a0), a0 + w1 * (a1 - a0))


def appearance(app, front):
    """The Appearance text or the prototype field a part takes."""
    first, _, fallback = app.partition("/")
    if first == "body":
        return "appearance"
    if first == "second":
        if front:
            return "appearanceFront"
        return MATERIALS[fallback] if fallback and fallback != "body" else "appearance"
    if first in MATERIALS:
        return MATERIALS[first]
    raise SystemExit(f"unknown appearance {app}")


def part_node(part, front):
    geo, wrapped = geometry(part.shape)
    app = appearance(part.app, front)
    if app.startswith("<"):
        app_text = app
    else:
        app_text = f'<IS><connect nodeField="appearance" protoField="{app}"/></IS>'
    body = geo.replace("@", app_text) if wrapped else f"<Shape>{app_text}{geo}</Shape>"
    anchor, centre, size, fixed = [], [], [], ""
    for i, span in enumerate(part.spans):
        if span[0] == "abs":
            anchor.append(span[1])
            centre.append((span[2] + span[3]) / 2)
            size.append(span[3] - span[2])
            fixed += AXES[i]
        else:
            anchor.append(0.0)
            centre.append((span[1] + span[2]) / 2)
            size.append(span[2] - span[1])
    if part.shape.partition(":")[0] in ASYMMETRIC:
        size = [-d if f else d for d, f in zip(size, part.flips)]
    vec = lambda v: " ".join(fmt(x) for x in v)
    inner = f'<Transform translation="{vec(centre)}" scale="{vec(size)}">{body}</Transform>'
    if not fixed:
        return inner, ""
    return (f'<Transform translation="{vec(anchor)}"><IS><connect nodeField="scale" protoField="unscale{fixed}"/>'
            f"</IS>{inner}</Transform>"), fixed


def read_objects():
    """{id: (family, params, note)} from the objects table."""
    rows = {}
    with open(OBJECTS, encoding="utf-8") as f:
        for no, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            cols = [c.strip() for c in line.split("|")]
            if len(cols) != 4:
                raise SystemExit(f"{OBJECTS}:{no}: expected id | family | parameters | note")
            lib_id = int(cols[0])
            if lib_id in rows:
                raise SystemExit(f"{OBJECTS}:{no}: id {lib_id} twice")
            params = {}
            for p in cols[2].split():
                k, _, v = p.partition("=")
                params[k] = v if v else "1"
            if cols[1] == "box" and not cols[3]:
                raise SystemExit(f"{OBJECTS}:{no}: an object that stays a box says why")
            rows[lib_id] = (cols[1], params, cols[3])
    return rows


def catalogue_ids():
    ids = []
    with open(CATALOGUE, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                ids.append(int(line.split("\t", 1)[0]))
    return ids


def family_protos(kept_names):
    """{prototype name: text parts (fields, body nodes)} for the objects drawn by a family."""
    families = read_families()
    objects = read_objects()
    missing = [i for i in catalogue_ids() if i not in objects]
    if missing:
        raise SystemExit(f"{OBJECTS}: no family, kept prototype or reason to stay a box for the library ids "
                         + " ".join(map(str, missing)))
    used = set()
    out = {}
    for lib_id, (family, params, _) in sorted(objects.items()):
        name = f"LibraryObject{lib_id}"
        if family == "kept":
            if name not in kept_names:
                raise SystemExit(f"{OBJECTS}: {name} is kept but tools/lib-x3d-table.txt has no such prototype")
            continue
        if family == "box":
            continue
        if name in kept_names:
            raise SystemExit(f"{OBJECTS}: {name} has a family and a row in tools/lib-x3d-table.txt")
        if family not in families:
            raise SystemExit(f"{OBJECTS}: unknown family {family} for {lib_id}")
        used.add(family)
        front = "front" in params
        nodes, fixed_axes = [], set()
        for part in expand(families, family, params):
            node, fixed = part_node(part, front)
            nodes.append(node)
            if fixed:
                fixed_axes.add(fixed)
        if not nodes:
            raise SystemExit(f"family {family} gives {lib_id} no parts")
        out[name] = (front, sorted(fixed_axes, key=lambda a: (len(a), a)), nodes)
    unused = sorted(set(families) - used - referenced(families))
    if unused:
        raise SystemExit(f"{FAMILIES}: families no object uses: {' '.join(unused)}")
    return out


def referenced(families):
    return {e[1] for parts in families.values() for e in parts if e[0] == "use"}

#!/usr/bin/env python3
"""Writes the prototype library of the 3D scenes from tools/lib-x3d-table.txt.

For every row, and for every library object that tools/lib-x3d-objects.txt
gives a furniture family of tools/lib-x3d-families.txt (lib_x3d_families.py
reads both), it writes resources/lib-x3d/<name>.x3d (for other X3D viewers)
and resources/lib-x3d/<name>_cs.x3d (for the built-in view, whose walker gets
a cheap box to collide with instead of the full geometry), and the two
dependency lists resources/lib-proto-depends.txt and
resources/lib-proto-depends_cs.txt.

Run from the repository root:  python3 tools/gen_lib_x3d.py
With --check nothing is written; the exit code is 1 when the files in
resources/ differ from what the table gives.
"""
import os
import sys

# The check runs from the tests: it writes nothing into the source tree.
sys.dont_write_bytecode = True
import lib_x3d_families  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "tools", "lib-x3d-table.txt")
OUT = os.path.join(ROOT, "resources", "lib-x3d")
DEPENDS = os.path.join(ROOT, "resources")

GREY = '<Appearance><Material diffuseColor="0.8 0.8 0.8"/></Appearance>'
METAL = '<Appearance><Material diffuseColor="0.7 0.7 0.72" specularColor="0.5 0.5 0.5" shininess="0.6"/></Appearance>'


def field(name, ftype, default=""):
    if default:
        return f'<field name="{name}" type="{ftype}" accessType="initializeOnly">{default}</field>'
    return f'<field name="{name}" type="{ftype}" accessType="initializeOnly"/>'


def field_value(name, ftype, value):
    return f'<field name="{name}" type="{ftype}" accessType="initializeOnly" value="{value}"/>'


def connect(*pairs):
    return "<IS>" + "".join(f'<connect nodeField="{n}" protoField="{p}"/>' for n, p in pairs) + "</IS>"


def shape(geometry, app="appearance"):
    """A shape whose appearance is the prototype field app (or a fixed text)."""
    if app.startswith("<"):
        return f"<Shape>{app}{geometry}</Shape>"
    return f"<Shape>{connect(('appearance', app))}{geometry}</Shape>"


def place(x0, y0, z0, x1, y1, z1, inner):
    """Scales a centred unit node into the box (x0, y0, z0)-(x1, y1, z1)."""
    c = f"{(x0 + x1) / 2:g} {(y0 + y1) / 2:g} {(z0 + z1) / 2:g}"
    s = f"{x1 - x0:g} {y1 - y0:g} {z1 - z0:g}"
    return f'<Transform translation="{c}" scale="{s}">{inner}</Transform>'


def box(x0, y0, z0, x1, y1, z1, app="appearance"):
    return place(x0, y0, z0, x1, y1, z1, shape('<Box size="1 1 1"/>', app))


def cylinder(x0, y0, z0, x1, y1, z1, app="appearance"):
    return place(x0, y0, z0, x1, y1, z1, shape('<Cylinder radius="0.5" height="1"/>', app))


def extrusion(points, app="appearance"):
    """A prism of the outline (x, z pairs in 0..1) over the whole height."""
    pts = points + [points[0]]
    section = ", ".join(f"{x:g} {z:g}" for x, z in pts)
    return shape(f'<Extrusion crossSection="{section}" spine="0 0 0, 0 1 0" convex="false" solid="true"/>', app)


def polygon(n, start):
    import math
    return [(0.5 + 0.5 * math.cos(start + 2 * math.pi * i / n), 0.5 + 0.5 * math.sin(start + 2 * math.pi * i / n))
            for i in range(n)]


def faces(points, index, app="appearance", tex=None):
    pts = ", ".join(points)
    t = ""
    if tex:
        t = f'<TextureCoordinate point="{tex}"/>'
    return shape(f'<IndexedFaceSet solid="false" coordIndex="{index}"><Coordinate point="{pts}"/>{t}</IndexedFaceSet>',
                 app)


OBJECT_FIELDS = [field("appearance", "SFNode", GREY), field("appearanceFront", "SFNode"), field("texture", "SFNode")]
FRONT_DEFAULT = [field("appearance", "SFNode", GREY), field("appearanceFront", "SFNode", GREY),
                 field("texture", "SFNode")]
DOOR_NODES = [field("doormodel", "MFNode"), field("handlemodel", "MFNode")]


def door_leaf(open_field):
    """A leaf hinged at x 0: the door text scaled to the leaf, the handle near x 0.9."""
    return (f'<Transform>{connect((open_field, "OpenRot"), ("scale", "scale"))}'
            f'<Transform>{connect(("children", "doormodel"))}</Transform>'
            f'<Transform translation="0.9 0.45 1">{connect(("children", "handlemodel"))}</Transform></Transform>')


def kind_body(kind):
    """(interface fields, body nodes) of a kind."""
    if kind == "bbox":
        return [], [box(0, 0, 0, 1, 1, 1, '<Appearance><Material transparency="1"/></Appearance>')]
    if kind == "box":
        return OBJECT_FIELDS, [box(0, 0, 0, 1, 1, 1)]
    if kind == "cylinder":
        return OBJECT_FIELDS, [cylinder(0, 0, 0, 1, 1, 1)]
    if kind == "triangle":
        return OBJECT_FIELDS, [extrusion([(0, 0), (0, 1), (1, 0)])]
    if kind == "hexagon":
        return OBJECT_FIELDS, [extrusion(polygon(6, 0.0))]
    if kind == "octagon":
        return OBJECT_FIELDS, [extrusion(polygon(8, 0.3927))]
    if kind == "arrow":
        return OBJECT_FIELDS, [extrusion([(0, 0.35), (0, 0.65), (0.6, 0.65), (0.6, 1), (1, 0.5), (0.6, 0), (0.6, 0.35)])]
    if kind == "pyramid":
        return OBJECT_FIELDS, [faces(["0 0 0", "1 0 0", "1 0 1", "0 0 1", ".5 1 .5"],
                                     "0 1 2 3 -1, 0 4 1 -1, 1 4 2 -1, 2 4 3 -1, 3 4 0 -1")]
    if kind == "wedge":
        return OBJECT_FIELDS, [faces(["0 0 0", "1 0 0", "1 0 1", "0 0 1", "0 1 0", "0 1 1"],
                                     "0 1 2 3 -1, 1 0 4 -1, 3 2 5 -1, 0 3 5 4 -1, 2 1 4 5 -1")]
    if kind == "prism":
        return OBJECT_FIELDS, [faces(["0 0 0", "1 0 0", "1 0 1", "0 0 1", ".5 1 0", ".5 1 1"],
                                     "0 1 2 3 -1, 1 0 4 -1, 3 2 5 -1, 2 1 4 5 -1, 0 3 5 4 -1")]
    if kind == "slab":
        return OBJECT_FIELDS, [faces(["1 0 0", "1 0 1", "0 1 1", "0 1 0", "1 .1 0", "1 .1 1", "0 1.1 1", "0 1.1 0"],
                                     "0 1 2 3 -1, 5 4 7 6 -1, 1 0 4 5 -1, 2 1 5 6 -1, 3 2 6 7 -1, 0 3 7 4 -1")]
    if kind == "frontbox":
        return FRONT_DEFAULT, [box(0, 0, 0, 1, 1, 0.96), box(0.02, 0.02, 0.96, 0.98, 0.98, 1, "appearanceFront")]
    if kind == "board":
        return OBJECT_FIELDS, [box(0, 0, 0.49, 1, 1, 0.51)]
    if kind == "stairs":
        steps = 8
        nodes = [box(0, i / steps, i / steps, 1, (i + 1) / steps, 1) for i in range(steps)]
        return OBJECT_FIELDS, nodes
    if kind == "shelf":
        nodes = [box(0, 0, 0, 0.04, 1, 1), box(0.96, 0, 0, 1, 1, 1)]
        nodes += [box(0.04, y, 0, 0.96, y + 0.03, 1) for y in (0, 0.32, 0.64, 0.97)]
        return OBJECT_FIELDS, nodes
    if kind == "doorpanel":
        return FRONT_DEFAULT, [box(0, 0, 0, 1, 1, 1), box(0.1, 0.1, 1, 0.9, 0.9, 1.01, "appearanceFront")]
    if kind == "picture":
        app = ('<Appearance>' + connect(("texture", "texture")) + '<Material diffuseColor="1 1 1"/></Appearance>')
        return [field("texture", "SFNode")], [
            faces(["0 0 1", "1 0 1", "1 1 1", "0 1 1"], "0 1 2 3 -1", app, "0 0, 1 0, 1 1, 0 1")]
    if kind == "overlay":
        app = ('<Appearance>' + connect(("texture", "texture")) + '<Material diffuseColor="1 1 1"/></Appearance>')
        return [field("appearance", "SFNode", GREY), field("texture", "SFNode")], [
            box(0, 0, 0, 1, 1, 0.98),
            faces(["0.05 0.05 0.99", "0.95 0.05 0.99", "0.95 0.95 0.99", "0.05 0.95 0.99"], "0 1 2 3 -1", app,
                  "0 0, 1 0, 1 1, 0 1")]
    if kind == "glass":
        glass = ('<Appearance><Material transparency="0.7">' + connect(("diffuseColor", "colorW")) +
                 '</Material></Appearance>')
        return [field("appearance", "SFNode", GREY), field_value("colorW", "SFColor", "0.8 0.9 1")], [
            box(0.05, 0.05, 0.45, 0.95, 0.95, 0.55, glass), box(0, 0, 0.4, 1, 0.05, 0.6), box(0, 0.95, 0.4, 1, 1, 0.6),
            box(0, 0.05, 0.4, 0.05, 0.95, 0.6), box(0.95, 0.05, 0.4, 1, 0.95, 0.6)]
    if kind == "window":
        glass = '<Appearance><Material diffuseColor="0.8 0.9 1" transparency="0.7"/></Appearance>'
        return OBJECT_FIELDS, [box(0.06, 0.06, 0.45, 0.94, 0.94, 0.55, glass), box(0, 0, 0.4, 1, 0.06, 0.6),
                               box(0, 0.94, 0.4, 1, 1, 0.6), box(0, 0.06, 0.4, 0.06, 0.94, 0.6),
                               box(0.94, 0.06, 0.4, 1, 0.94, 0.6)]
    if kind == "door-swing":
        return [field_value("OpenRot", "SFRotation", "0 1 0 0"), field_value("ClosedRot", "SFFloat", "0"),
                field_value("scale", "SFVec3f", "1 1 1"), field("appearance", "SFNode", GREY)] + DOOR_NODES, [
            door_leaf("rotation")]
    if kind == "door-slide":
        return [field_value("OpenRot", "SFVec3f", "0 0 0"), field_value("ClosedRot", "SFFloat", "0"),
                field_value("scale", "SFVec3f", "1 1 1"), field("appearance", "SFNode", GREY)] + DOOR_NODES, [
            door_leaf("translation")]
    if kind == "door-fold":
        second = (f'<Transform>{connect(("translation", "shift2"))}<Transform>'
                  f'{connect(("rotation", "OpenRot2"), ("scale", "scale"))}'
                  f'<Transform>{connect(("children", "doormodel"))}</Transform></Transform></Transform>')
        return [field_value("OpenRot", "SFRotation", "0 1 0 0"), field_value("ClosedRot", "SFFloat", "0"),
                field_value("scale", "SFVec3f", "1 1 1"), field_value("OpenRot2", "SFRotation", "0 1 0 0"),
                field_value("shift2", "SFVec3f", "0 0 0"), field("appearance", "SFNode", GREY)] + DOOR_NODES, [
            door_leaf("rotation"), second]
    if kind == "garage":
        panel = f'<Transform>{connect(("rotation", "OpenRot"), ("scale", "scale"))}{box(0, 0, 0, 1, 1, 1)}</Transform>'
        upper = (f'<Transform>{connect(("translation", "shift2"))}<Transform>'
                 f'{connect(("rotation", "OpenRot"), ("scale", "scale"))}{box(0, 0, 0, 1, 1, 1)}</Transform></Transform>')
        return [field_value("OpenRot", "SFRotation", "1 0 0 0"), field_value("ClosedRot", "SFFloat", "0"),
                field_value("scale", "SFVec3f", "1 1 1"), field_value("shift2", "SFVec3f", "0 0 0"),
                field("appearance", "SFNode", GREY)] + DOOR_NODES, [panel, upper]
    if kind == "handle-lever":
        return [], [box(0, 0, 0, 0.02, 0.02, 0.06, METAL), box(-0.12, 0, 0.05, 0.02, 0.02, 0.07, METAL)]
    if kind == "handle-knob":
        return [], [box(0, 0, 0, 0.02, 0.02, 0.05, METAL),
                    place(-0.02, -0.02, 0.04, 0.04, 0.04, 0.08, shape('<Sphere radius="0.5"/>', METAL))]
    if kind == "handle-bar":
        return [], [box(0, -0.2, 0, 0.02, 0.2, 0.06, METAL)]
    if kind == "sofa-back":
        return OBJECT_FIELDS, [box(0, 0, 0.25, 1, 0.45, 1), box(0, 0, 0, 1, 1, 0.25)]
    if kind == "sofa-corner":
        return OBJECT_FIELDS, [box(0, 0, 0, 1, 1, 0.25), box(0, 0, 0.25, 0.25, 1, 1), box(0.25, 0, 0.25, 1, 0.45, 1)]
    if kind == "sofa-extension":
        return OBJECT_FIELDS, [box(0.25, 0, 0, 1, 0.45, 1), box(0, 0, 0, 0.25, 1, 1)]
    raise SystemExit(f"unknown kind {kind}")


def family_body(front, fixed_axes, nodes):
    fields = [field("appearance", "SFNode", GREY)]
    if front:
        fields.append(field("appearanceFront", "SFNode", GREY))
    fields.append(field("texture", "SFNode"))
    fields += [field_value(f"unscale{axes}", "SFVec3f", "1 1 1") for axes in fixed_axes]
    return fields, nodes


def proto_text(name, kind, builtin):
    fields, nodes = kind if isinstance(kind, tuple) else kind_body(kind)
    body = "".join(nodes)
    if builtin and kind != "bbox":
        # The built-in walker collides with the unit box rather than every face.
        body = (f'<Collision>{body}<Transform containerField="proxy" translation=".5 .5 .5">'
                f'<Shape><Box size="1 1 1"/></Shape></Transform></Collision>')
    else:
        body = f"<Group>{body}</Group>"
    return (f'<ProtoDeclare name="{name}">\n<ProtoInterface>{"".join(fields)}</ProtoInterface>\n'
            f"<ProtoBody>{body}</ProtoBody>\n</ProtoDeclare>\n")


def read_table():
    rows = []
    with open(TABLE, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = [p.strip() for p in line.split("|")]
            if len(parts) != 3:
                raise SystemExit(f"bad table line: {line}")
            deps = [d for d in parts[2].split() if d]
            rows.append((parts[0], parts[1], deps))
    return rows


def main():
    check = "--check" in sys.argv[1:]
    rows = read_table()
    names = {r[0] for r in rows}
    wanted = {}
    plain_deps, cs_deps = [], []
    families = lib_x3d_families.family_protos(names)
    rows += [(name, family_body(*parts), []) for name, parts in sorted(families.items())]
    for name, kind, deps in rows:
        for builtin, ext in ((False, ".x3d"), (True, "_cs.x3d")):
            wanted[os.path.join(OUT, name + ext)] = proto_text(name, kind, builtin)
        plain = [d for d in deps if not d.startswith("cs:")]
        cs = [d[3:] if d.startswith("cs:") else d for d in deps]
        for d in plain + cs:
            if d not in names:
                raise SystemExit(f"{name} depends on unknown {d}")
        if plain:
            plain_deps.append(f"{name}:{','.join(plain)}\n")
        if cs:
            cs_deps.append(f"{name}:{','.join(cs)}\n")
    wanted[os.path.join(DEPENDS, "lib-proto-depends.txt")] = "".join(plain_deps)
    wanted[os.path.join(DEPENDS, "lib-proto-depends_cs.txt")] = "".join(cs_deps)
    present = {os.path.join(OUT, f) for f in os.listdir(OUT) if f.endswith(".x3d")} if os.path.isdir(OUT) else set()
    if check:
        stale = sorted(p for p in present if p not in wanted)
        differ = []
        for path, text in wanted.items():
            try:
                with open(path, encoding="utf-8", newline="") as f:
                    if f.read() != text:
                        differ.append(path)
            except OSError:
                differ.append(path)
        for p in stale + differ:
            print(f"out of date: {os.path.relpath(p, ROOT)}", file=sys.stderr)
        return 1 if stale or differ else 0
    os.makedirs(OUT, exist_ok=True)
    for p in present - set(wanted):
        os.remove(p)
    for path, text in wanted.items():
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the program's own small 3D models, for the tests and the sample library.

resources/samples/models/chair.gltf and chair.obj: one chair of six boxes
(four legs, the seat, the back) whose bounding box runs x 0..2, y 0..0.8
(up), z 0..1 metres. resources/samples/models/lamp.x3d: a lamp of two
prototypes, "LampShade" with an SFNode appearance field and "LampStand"
without one, each instantiated once.

Run from the repository root:  python3 tools/gen_models.py
With --check nothing is written; the exit code is 1 when the files in
resources/ differ from what this script gives.
"""
import base64
import json
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "samples", "models")

# (x0, x1, y0, y1, z0, z1) in metres, y up.
CHAIR_BOXES = [
    (0.0, 0.1, 0.0, 0.45, 0.0, 0.1),
    (1.9, 2.0, 0.0, 0.45, 0.0, 0.1),
    (0.0, 0.1, 0.0, 0.45, 0.9, 1.0),
    (1.9, 2.0, 0.0, 0.45, 0.9, 1.0),
    (0.0, 2.0, 0.45, 0.55, 0.0, 1.0),
    (0.0, 2.0, 0.55, 0.8, 0.9, 1.0),
]

# Corner order of a box and its twelve triangles, counter-clockwise seen
# from outside.
CORNERS = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]
TRIANGLES = [
    (0, 2, 1), (0, 3, 2),  # z0
    (4, 5, 6), (4, 6, 7),  # z1
    (0, 1, 5), (0, 5, 4),  # y0
    (3, 7, 6), (3, 6, 2),  # y1
    (0, 4, 7), (0, 7, 3),  # x0
    (1, 2, 6), (1, 6, 5),  # x1
]


def chair_mesh():
    vertices, triangles = [], []
    for x0, x1, y0, y1, z0, z1 in CHAIR_BOXES:
        base = len(vertices)
        for cx, cy, cz in CORNERS:
            vertices.append((x1 if cx else x0, y1 if cy else y0, z1 if cz else z0))
        triangles += [(base + a, base + b, base + c) for a, b, c in TRIANGLES]
    return vertices, triangles


def fmt(v):
    text = f"{v:.4f}".rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


def chair_obj():
    vertices, triangles = chair_mesh()
    lines = ["# A chair of six boxes, metres, y up: x 0..2, y 0..0.8, z 0..1", "o Chair"]
    lines += [f"v {fmt(x)} {fmt(y)} {fmt(z)}" for x, y, z in vertices]
    lines += [f"f {a + 1} {b + 1} {c + 1}" for a, b, c in triangles]
    return "\n".join(lines) + "\n"


def chair_gltf():
    vertices, triangles = chair_mesh()
    positions = b"".join(struct.pack("<3f", *v) for v in vertices)
    indices = b"".join(struct.pack("<3H", *t) for t in triangles)
    data = positions + indices
    lows = [min(v[i] for v in vertices) for i in range(3)]
    highs = [max(v[i] for v in vertices) for i in range(3)]
    doc = {
        "asset": {"version": "2.0", "generator": "tools/gen_models.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0, "name": "Chair"}],
        "materials": [{"name": "Oak", "pbrMetallicRoughness": {
            "baseColorFactor": [0.62, 0.45, 0.28, 1.0], "metallicFactor": 0.0, "roughnessFactor": 0.8}}],
        "meshes": [{"name": "Chair", "primitives": [
            {"attributes": {"POSITION": 0}, "indices": 1, "material": 0, "mode": 4}]}],
        "buffers": [{"byteLength": len(data),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(data).decode("ascii")}],
        "bufferViews": [
            {"buffer": 0, "byteOffset": 0, "byteLength": len(positions), "target": 34962},
            {"buffer": 0, "byteOffset": len(positions), "byteLength": len(indices), "target": 34963},
        ],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": len(vertices), "type": "VEC3",
             "min": lows, "max": highs},
            {"bufferView": 1, "componentType": 5123, "count": 3 * len(triangles), "type": "SCALAR"},
        ],
    }
    return json.dumps(doc, indent=1, sort_keys=True) + "\n"


LAMP = """<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE X3D PUBLIC "ISO//Web3D//DTD X3D 3.2//EN" "http://www.web3d.org/specifications/x3d-3.2.dtd">
<X3D profile="Interchange" version="3.2">
<Scene>
<ProtoDeclare name="LampShade">
<ProtoInterface>
<field type="SFNode" name="appearance" accessType="initializeOnly"><Appearance><Material diffuseColor="0.95 0.9 0.7"/></Appearance></field>
</ProtoInterface>
<ProtoBody>
<Transform translation="0 0.45 0">
<Shape><IS><connect nodeField="appearance" protoField="appearance"/></IS><Cone bottomRadius="0.2" height="0.2"/></Shape>
</Transform>
</ProtoBody>
</ProtoDeclare>
<ProtoDeclare name="LampStand">
<ProtoInterface>
<field type="SFFloat" name="height" accessType="initializeOnly" value="0.35"/>
</ProtoInterface>
<ProtoBody>
<Transform translation="0 0.175 0">
<Shape><Appearance><Material diffuseColor="0.3 0.3 0.32"/></Appearance><Cylinder radius="0.03" height="0.35"/></Shape>
</Transform>
</ProtoBody>
</ProtoDeclare>
<ProtoInstance name="LampStand"/>
<ProtoInstance name="LampShade"/>
</Scene>
</X3D>
"""

FILES = {"chair.obj": chair_obj, "chair.gltf": chair_gltf, "lamp.x3d": lambda: LAMP}


def main():
    check = "--check" in sys.argv[1:]
    differ = False
    os.makedirs(OUT, exist_ok=True)
    for name, make in FILES.items():
        path = os.path.join(OUT, name)
        text = make()
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    differ |= f.read() != text
            except OSError:
                differ = True
        else:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    if differ:
        print("resources/samples/models differ from tools/gen_models.py", file=sys.stderr)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())

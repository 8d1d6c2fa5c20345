#!/usr/bin/env python3
"""Prints, for every library object that tools/lib-x3d-objects.txt draws by a
family of tools/lib-x3d-families.txt, the X3D geometry nodes its family's
parts are made of, in the order of the parts, one object a line:
    21: Box Box Box Box Box Box
Read from the two tables as the generator reads them; what the scene then
draws for the object is the test's to compare."""
import os
import re
import sys

sys.dont_write_bytecode = True  # nothing is left in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import lib_x3d_families as families  # noqa: E402

GEOMETRY = re.compile(r"<(Box|Cylinder|Sphere|Cone|Extrusion|IndexedFaceSet)\b")

table = families.read_families()
for lib_id, (family, params, _) in sorted(families.read_objects().items()):
    if family in ("kept", "box"):
        continue
    names = []
    for part in families.expand(table, family, params):
        text, _ = families.geometry(part.shape)
        names += GEOMETRY.findall(text)
    print("%d: %s" % (lib_id, " ".join(names)))

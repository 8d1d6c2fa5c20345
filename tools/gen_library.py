#!/usr/bin/env python3
"""Writes resources/Library.vel, the standard object library, from
tools/library-catalogue.tsv (id, page, width, depth, height, elevation,
caption; sizes in centimetres).

    python3 tools/gen_library.py            # rewrite resources/Library.vel
    python3 tools/gen_library.py --check    # fail when the file is not current
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "tools" / "library-catalogue.tsv"
OUTPUT = ROOT / "resources" / "Library.vel"

PAGES = ["Basic", "Doors", "Cabinets", "Chairs", "Tables", "Bathroom", "Bedroom", "Kitchen",
         "Accessories", "Stairs", "Garden", "Other", "Shapes3D", "Symbols"]

# Surface finish by page: specular colour and shininess. Pages not named
# keep the plain finish (no highlight, shininess 20).
FINISH = {
    "Bathroom": ("0x505050", 60),
    "Kitchen": ("0x303030", 40),
    "Doors": ("0x202020", 30),
}

# Pages whose objects sit in walls: doors, windows and openings attach to
# the nearest wall when placed, as they do in the sample.
WALL_PAGES = {"Doors"}


def number(text):
    value = float(text)
    if value <= 0 and text != "0":
        raise ValueError(text)
    return ("%.8f" % value).rstrip("0").rstrip(".")


def read_table():
    rows = []
    for line_no, line in enumerate(TABLE.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 7:
            sys.exit("%s:%d: expected 7 tab-separated fields" % (TABLE, line_no))
        lib_id, page, width, depth, height, elevation, caption = fields
        if page not in PAGES:
            sys.exit("%s:%d: unknown page %s" % (TABLE, line_no, page))
        rows.append((int(lib_id), page, width, depth, height, elevation, caption))
    return rows


def render(rows):
    out = ["\ufeff", "[LibSetup]", "FileVersion=1110", "Encoding=utf-8", "LibName=Standard Library",
           "LibVersion=100", "ObjAddDimensions=1", "Hide3DThumbs=0"]
    for count, (lib_id, page, width, depth, height, elevation, caption) in enumerate(rows, 1):
        out += ["", "[Part%d]" % count, "Type=LibraryObject", "Caption=" + caption,
                "Width=" + number(width), "Height=" + number(depth), "ZHeight=" + number(height),
                "PosZ=" + number(elevation)]
        if page in FINISH:
            specular, shininess = FINISH[page]
            out += ["MatSpecular=" + specular, "MatShininess=%d" % shininess]
        if page in WALL_PAGES:
            out += ["SnapToWall=1"]
        out += ["LibObjID=%d" % lib_id, "Library=" + page]
    return "\n".join(out) + "\n"


def main():
    text = render(read_table())
    if "--check" in sys.argv[1:]:
        if OUTPUT.read_text(encoding="utf-8") != text:
            sys.exit("%s is out of date; run tools/gen_library.py" % OUTPUT)
        return
    OUTPUT.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the colour collections of the swatch browser from tools/swatches.txt
into resources/swatches/<folder>/<file>.veswatch: a "ColorSwatch" section
whose last key, Data, is followed by the zlib stream of the CSV lines
"sub-category,name,red,green,blue[,further text]" ("br" starts a new row).

Run from the repository root:  python3 tools/gen_swatches.py
With --check nothing is written; the exit code is 1 when the files differ
from what the table gives.
"""
import os
import re
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "tools", "swatches.txt")
OUT = os.path.join(ROOT, "resources", "swatches")


def rgb(text, where):
    if not re.fullmatch(r"#[0-9A-Fa-f]{6}", text):
        raise SystemExit(f"{where}: bad colour {text}")
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def clean(text, where):
    # The CSV has no quoting: a comma would split a name.
    if "," in text:
        raise SystemExit(f"{where}: no commas in names: {text}")
    return text


def read_table():
    collections = []
    with open(TABLE, encoding="utf-8") as f:
        for no, raw in enumerate(f, 1):
            line = raw.strip()
            where = f"{TABLE}:{no}"
            if not line or line.startswith("#"):
                continue
            if line.startswith("collection "):
                cols = [c.strip() for c in line[len("collection "):].split("|")]
                if len(cols) not in (4, 5):
                    raise SystemExit(f"{where}: collection <folder> | <file> | <name> | <columns> [| countries]")
                folder, stem, name, columns = cols[:4]
                countries = cols[4] if len(cols) == 5 else ""
                if not re.fullmatch(r"[a-z0-9-]+", folder) or not re.fullmatch(r"[a-z0-9-]+", stem):
                    raise SystemExit(f"{where}: folder and file names are lower-case words")
                collections.append({"folder": folder, "stem": stem, "name": name, "columns": int(columns),
                                    "countries": countries, "lines": []})
                continue
            if not collections:
                raise SystemExit(f"{where}: a colour before the first collection")
            lines = collections[-1]["lines"]
            if line == "br":
                lines.append("br")
                continue
            if line.startswith("strip "):
                cols = [c.strip() for c in line[len("strip "):].split("|")]
                if len(cols) != 3:
                    raise SystemExit(f"{where}: strip <sub-category> | <name> | colours")
                for i, colour in enumerate(cols[2].split(), 1):
                    r, g, b = rgb(colour, where)
                    lines.append(f"{clean(cols[0], where)},{clean(cols[1], where)} {i},{r},{g},{b}")
                lines.append("br")
                continue
            cols = [c.strip() for c in line.split("|")]
            if len(cols) not in (3, 4):
                raise SystemExit(f"{where}: <sub-category> | <name> | #RRGGBB [| text]")
            r, g, b = rgb(cols[2], where)
            text = f"{clean(cols[0], where)},{clean(cols[1], where)},{r},{g},{b}"
            if len(cols) == 4:
                text += "," + clean(cols[3], where)
            lines.append(text)
    return collections


def render(c):
    while c["lines"] and c["lines"][-1] == "br":
        c["lines"].pop()
    csv = ("\n".join(c["lines"]) + "\n").encode("utf-8")
    data = zlib.compress(csv, 9)
    colours = sum(1 for line in c["lines"] if line != "br")
    head = ["\ufeff", "[ColorSwatch]", "Version=2", "Name=" + c["name"]]
    if c["countries"]:
        head.append("Countries=" + c["countries"])
    head += [f"Columns={c['columns']}", f"Lines={colours}", f"Data={len(data)}", ""]
    return "\n".join(head).encode("utf-8") + data


def main():
    check = "--check" in sys.argv[1:]
    wanted = {}
    for c in read_table():
        wanted[os.path.join(OUT, c["folder"], c["stem"] + ".veswatch")] = render(c)
    present = set()
    if os.path.isdir(OUT):
        for folder, _, files in os.walk(OUT):
            present |= {os.path.join(folder, f) for f in files if f.endswith(".veswatch")}
    if check:
        bad = sorted(p for p in present if p not in wanted)
        for path, data in wanted.items():
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        bad.append(path)
            except OSError:
                bad.append(path)
        for p in bad:
            print(f"out of date: {os.path.relpath(p, ROOT)}", file=sys.stderr)
        return 1 if bad else 0
    for p in present - set(wanted):
        os.remove(p)
    for path, data in wanted.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())

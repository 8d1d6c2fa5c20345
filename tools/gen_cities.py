#!/usr/bin/env python3
"""Writes the sun dialog's location presets, resources/Language/countries.ini
and cities.ini, from the readable table tools/cities.tsv; --check only says
whether the files match the table (and that every line of it is well formed).
    tools/gen_cities.py [--check]"""
import os, re, sys

here = os.path.dirname(os.path.abspath(__file__))
table = os.path.join(here, "cities.tsv")
folder = os.path.join(here, "..", "resources", "Language")
POSITION = re.compile(r"^(\d{1,2})°(\d{2})'([NS]) (\d{1,3})°(\d{2})'([EW])$")
ZONE = re.compile(r"^UTC[+-](\d{2}):(\d{2})$")


def build():
    countries, cities, problems = {}, [], []
    with open(table, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) != 5:
                problems.append(f"line {n}: {len(cols)} columns instead of 5")
                continue
            code, country, city, position, zone = cols
            m, z = POSITION.match(position), ZONE.match(zone)
            if not re.fullmatch(r"[A-Z]{2}", code) or ";" in city or not city:
                problems.append(f"line {n}: bad country code or city name")
            if not m or int(m[1]) > 90 or int(m[4]) > 180 or int(m[2]) > 59 or int(m[5]) > 59:
                problems.append(f"line {n}: bad position {position!r}")
            if not z or int(z[2]) not in (0, 30, 45) or int(z[1]) > 14:
                problems.append(f"line {n}: bad time zone {zone!r}")
            if countries.setdefault(code, country) != country:
                problems.append(f"line {n}: {code} is also named {countries[code]}")
            cities.append(f"c={code};{city};{position};{zone}\n")
    order = sorted(countries, key=lambda c: countries[c])
    return {
        "countries.ini": "[Countries]\n" + "".join(f"{c}={countries[c]}\n" for c in order),
        "cities.ini": "[Cities]\n" + "".join(cities),
    }, problems


def main():
    files, problems = build()
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    if "--check" in sys.argv:
        stale = []
        for name, text in files.items():
            path = os.path.join(folder, name)
            if not os.path.exists(path) or open(path, encoding="utf-8").read() != text:
                stale.append(name)
        if stale:
            print("out of date with tools/cities.tsv: " + ", ".join(stale) + " (run tools/gen_cities.py)",
                  file=sys.stderr)
            return 1
        return 0
    os.makedirs(folder, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())

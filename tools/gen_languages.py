#!/usr/bin/env python3
"""Writes the shipped language files from the readable table
tools/language-table.tsv (countries.ini comes from tools/gen_cities.py), and
the menu entry's texts in each language (the table's section DesktopEntry)
into resources/desktop/app.vellomar.Vellomar.desktop.

    tools/gen_languages.py [output folder, default resources/Language]
    tools/gen_languages.py --check   (fails when the shipped files differ from the table)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LANGUAGES = [
    # column, file, display name, LanguageID;code, locale, default country, help file
    # (the help files are written by tools/gen_help.py)
    ("en", "vmx_en.txt", "English", "1033;en", "en-US", "US", "VelLom.html"),
    ("de", "vmx_de.txt", "Deutsch", "1031;de", "de-DE", "DE", "VelLom_de.html"),
    ("fr", "vmx_fr.txt", "Français", "1036;fr", "fr-FR", "FR", "VelLom_fr.html"),
]
# The menu entry's texts: not the program's, so not in its language files.
DESKTOP_SECTION = "DesktopEntry"
DESKTOP_KEYS = {1: "GenericName", 2: "Comment"}
DESKTOP_ENTRY = os.path.join(HERE, "..", "resources", "desktop", "app.vellomar.Vellomar.desktop")


def read_table(name):
    rows = []
    header = None
    with open(os.path.join(HERE, name), encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if header is None:
                header = fields
                continue
            if len(fields) != len(header):
                sys.exit(f"{name}: {len(fields)} fields instead of {len(header)}: {line}")
            rows.append(dict(zip(header, fields)))
    return rows


def main():
    shipped = os.path.join(HERE, "..", "resources", "Language")
    if "--check" in sys.argv:
        import tempfile
        with tempfile.TemporaryDirectory() as out:
            entry = os.path.join(out, os.path.basename(DESKTOP_ENTRY))
            write(out, entry)
            pairs = [(os.path.join(out, f), os.path.join(shipped, f)) for _, f, *_ in LANGUAGES]
            pairs.append((entry, DESKTOP_ENTRY))
            stale = [os.path.relpath(shipped_file, os.path.join(HERE, ".."))
                     for made, shipped_file in pairs if open(made, "rb").read() != open(shipped_file, "rb").read()]
        if stale:
            sys.exit(f"{', '.join(stale)} differ from tools/language-table.tsv: run tools/gen_languages.py")
        return
    write(sys.argv[1] if len(sys.argv) > 1 else shipped, DESKTOP_ENTRY)


def write_desktop_entry(rows, target):
    """The entry with its GenericName and Comment keys, in every language,
    written from the table's rows; its other lines stay as they are."""
    with open(DESKTOP_ENTRY, encoding="utf-8") as entry:
        lines = entry.read().split("\n")
    keys = tuple(DESKTOP_KEYS.values())
    kept = [line for line in lines if not line.split("=", 1)[0].split("[", 1)[0] in keys]
    texts = {int(row["item"]): row for row in rows}
    unknown = sorted(set(texts) - set(DESKTOP_KEYS))
    if unknown:
        sys.exit(f"language-table.tsv: {DESKTOP_SECTION} has no key for item {unknown[0]}")
    made = []
    for item, key in sorted(DESKTOP_KEYS.items()):
        if item not in texts:
            sys.exit(f"language-table.tsv: no {DESKTOP_SECTION} {item} ({key})")
        for column, *_ in LANGUAGES:
            # The table's "\\n" is the entry's line break too; "&&" is the
            # toolkit's way to write one "&", which an entry writes as it is.
            text = texts[item][column].replace("&&", "&")
            made.append(f"{key}={text}" if column == "en" else f"{key}[{column}]={text}")
    at = next(i for i, line in enumerate(kept) if line.startswith("Name=")) + 1
    with open(target, "w", encoding="utf-8", newline="\n") as entry:
        entry.write("\n".join(kept[:at] + made + kept[at:]))


def write(out, desktop_entry):
    os.makedirs(out, exist_ok=True)
    items = read_table("language-table.tsv")
    seen = set()
    for row in items:
        key = (row["section"], int(row["item"]))
        if key in seen:
            sys.exit(f"language-table.tsv: {key} twice")
        seen.add(key)
    lone = [f"{row['section']} {row['item']} ({column})" for row in items for column, *_ in LANGUAGES
            if "&" in row[column].replace("&&", "")]
    if lone:
        # The toolkit reads a single "&" in a menu, button or check box text
        # as the mark of the next letter's mnemonic; none of our texts has one.
        sys.exit("language-table.tsv: write a literal & as && in " + ", ".join(lone))
    write_desktop_entry([row for row in items if row["section"] == DESKTOP_SECTION], desktop_entry)
    items = [row for row in items if row["section"] != DESKTOP_SECTION]
    for column, file_name, name, language_id, locale, country, help_file in LANGUAGES:
        sections = {}
        for row in items:
            text = row[column]
            if not text:
                sys.exit(f"language-table.tsv: no {column} text for {row['section']} {row['item']}")
            sections.setdefault(row["section"], []).append((int(row["item"]), text))
        lines = ["[Main]", "Encoding=utf-8", f"Language={name}", f"LanguageID={language_id}",
                 f"LocaleCode={locale}", f"DefCountry={country}", f"HelpFile={help_file}", ""]
        for section in sorted(sections):
            lines.append(f"[{section}]")
            for item, text in sorted(sections[section]):
                lines.append(f"Item{item}={text}")
            lines.append("")
        with open(os.path.join(out, file_name), "w", encoding="utf-8", newline="\n") as target:
            target.write("\n".join(lines))


if __name__ == "__main__":
    main()

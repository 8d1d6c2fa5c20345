#!/usr/bin/env python3
"""Writes the shipped language files from the readable table
tools/language-table.tsv (countries.ini comes from tools/gen_cities.py).

    tools/gen_languages.py [output folder, default resources/Language]
    tools/gen_languages.py --check   (fails when the shipped files differ from the table)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LANGUAGES = [
    # column, file, display name, LanguageID;code, locale, default country
    ("en", "vmx_en.txt", "English", "1033;en", "en-US", "US"),
    ("de", "vmx_de.txt", "Deutsch", "1031;de", "de-DE", "DE"),
    ("fr", "vmx_fr.txt", "Français", "1036;fr", "fr-FR", "FR"),
]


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
            write(out)
            stale = [f for _, f, *_ in LANGUAGES
                     if open(os.path.join(out, f), "rb").read() != open(os.path.join(shipped, f), "rb").read()]
        if stale:
            sys.exit(f"{', '.join(stale)} differ from tools/language-table.tsv: run tools/gen_languages.py")
        return
    write(sys.argv[1] if len(sys.argv) > 1 else shipped)


def write(out):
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
    for column, file_name, name, language_id, locale, country in LANGUAGES:
        sections = {}
        for row in items:
            text = row[column]
            if not text:
                sys.exit(f"language-table.tsv: no {column} text for {row['section']} {row['item']}")
            sections.setdefault(row["section"], []).append((int(row["item"]), text))
        lines = ["[Main]", "Encoding=utf-8", f"Language={name}", f"LanguageID={language_id}",
                 f"LocaleCode={locale}", f"DefCountry={country}", ""]
        for section in sorted(sections):
            lines.append(f"[{section}]")
            for item, text in sorted(sections[section]):
                lines.append(f"Item{item}={text}")
            lines.append("")
        with open(os.path.join(out, file_name), "w", encoding="utf-8", newline="\n") as target:
            target.write("\n".join(lines))


if __name__ == "__main__":
    main()

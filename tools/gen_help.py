#!/usr/bin/env python3
"""Writes the program's help files, one HTML page a language, from the
readable guides in tools/help/ (guide-en.txt -> resources/VelLom.html,
guide-de.txt -> resources/VelLom_de.html, guide-fr.txt -> resources/VelLom_fr.html).

    tools/gen_help.py [output folder, default resources]
    tools/gen_help.py --check   (fails when the shipped pages differ from the guides,
                                 or a link of a page leads nowhere)

The guides' form, line by line:
    title: <the page's title>            first line
    # Heading {#anchor}                  a chapter; ## and ### below it
    - item                               a list; following indented lines continue it
    1. step                              a numbered list
    | cell | cell |                      a table; the first row is its head
    (empty line)                         ends a paragraph, list or table
    anything else                        paragraph text
Within text: **strong**, `key` (a key or key combination), [text](#anchor).
Every other character is text: < > & and quotes are escaped.
"""
import html
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
GUIDES = [
    # guide, page, language of the page
    ("guide-en.txt", "VelLom.html", "en"),
    ("guide-de.txt", "VelLom_de.html", "de"),
    ("guide-fr.txt", "VelLom_fr.html", "fr"),
]
INLINE = re.compile(r"\*\*(.+?)\*\*|`(.+?)`|\[(.+?)\]\(#([A-Za-z0-9_-]+)\)")
NUMBERED = re.compile(r"^\d+\. ")
HEADING = re.compile(r"^(#{1,3}) (.+?) \{#([A-Za-z0-9_-]+)\}$")
STYLE = """body { font-family: sans-serif; max-width: 52em; margin: 1em auto; padding: 0 1em; line-height: 1.45; }
h1 { border-bottom: 2px solid #d08020; padding-bottom: .2em; }
h2 { margin-top: 2em; border-bottom: 1px solid #ccc; }
table { border-collapse: collapse; margin: .5em 0; }
th, td { border: 1px solid #ccc; padding: .25em .6em; text-align: left; vertical-align: top; }
kbd { border: 1px solid #aaa; border-radius: 3px; padding: 0 .3em; background: #f4f4f4; font-family: monospace; }
nav ul { columns: 2; }"""


class GuideError(Exception):
    pass


def inline(text):
    out = []
    pos = 0
    for match in INLINE.finditer(text):
        out.append(html.escape(text[pos:match.start()]))
        strong, key, link, anchor = match.groups()
        if strong is not None:
            out.append(f"<strong>{html.escape(strong)}</strong>")
        elif key is not None:
            out.append(f"<kbd>{html.escape(key)}</kbd>")
        else:
            out.append(f'<a href="#{anchor}">{html.escape(link)}</a>')
        pos = match.end()
    out.append(html.escape(text[pos:]))
    return "".join(out)


def convert(name, language):
    with open(os.path.join(HERE, "help", name), encoding="utf-8") as guide:
        lines = guide.read().split("\n")
    if not lines or not lines[0].startswith("title: "):
        raise GuideError(f"{name}: the first line must be 'title: ...'")
    title = lines[0][len("title: "):].strip()
    body, chapters = [], []
    block = None  # ("p" | "ul" | "ol" | "table", [lines])

    def close():
        nonlocal block
        if not block:
            return
        kind, items = block
        if kind == "p":
            body.append(f"<p>{inline(' '.join(items))}</p>")
        elif kind in ("ul", "ol"):
            body.append(f"<{kind}>\n" + "\n".join(f"<li>{inline(item)}</li>" for item in items) + f"\n</{kind}>")
        else:
            rows = [[cell.strip() for cell in row.strip().strip("|").split("|")] for row in items]
            head = "".join(f"<th>{inline(cell)}</th>" for cell in rows[0])
            rest = "\n".join("<tr>" + "".join(f"<td>{inline(cell)}</td>" for cell in row) + "</tr>"
                             for row in rows[1:])
            body.append(f"<table>\n<tr>{head}</tr>\n{rest}\n</table>")
        block = None

    for number, line in enumerate(lines[1:], 2):
        stripped = line.strip()
        if not stripped:
            close()
            continue
        heading = HEADING.match(stripped)
        if heading:
            close()
            level = len(heading.group(1))
            text, anchor = heading.group(2), heading.group(3)
            body.append(f'<h{level} id="{anchor}">{inline(text)}</h{level}>')
            if level == 2:
                chapters.append((anchor, text))
            continue
        if stripped.startswith("#"):
            raise GuideError(f"{name}:{number}: a heading needs its anchor: '# Text {{#anchor}}'")
        step = NUMBERED.match(stripped)
        if stripped.startswith("- ") or step:
            kind = "ol" if step else "ul"
            if not block or block[0] != kind:
                close()
                block = (kind, [])
            block[1].append(stripped[step.end():] if step else stripped[2:])
        elif stripped.startswith("|"):
            if not block or block[0] != "table":
                close()
                block = ("table", [])
            block[1].append(stripped)
        elif block and block[0] in ("ul", "ol") and line.startswith("  "):
            block[1][-1] += " " + stripped
        else:
            if not block or block[0] != "p":
                close()
                block = ("p", [])
            block[1].append(stripped)
    close()

    contents = "\n".join(f'<li><a href="#{anchor}">{inline(text)}</a></li>' for anchor, text in chapters)
    page = (f'<!DOCTYPE html>\n<html lang="{language}">\n<head>\n<meta charset="utf-8">\n'
            f"<title>{html.escape(title)}</title>\n<style>\n{STYLE}\n</style>\n</head>\n<body>\n"
            f'<h1 id="top">{html.escape(title)}</h1>\n<nav>\n<ul>\n{contents}\n</ul>\n</nav>\n'
            + "\n".join(body) + "\n</body>\n</html>\n")
    check_links(name, page)
    return page


def check_links(name, page):
    anchors = re.findall(r' id="([^"]+)"', page)
    twice = sorted({a for a in anchors if anchors.count(a) > 1})
    if twice:
        raise GuideError(f"{name}: anchors used twice: {', '.join(twice)}")
    missing = sorted(set(re.findall(r' href="#([^"]+)"', page)) - set(anchors))
    if missing:
        raise GuideError(f"{name}: links to anchors it lacks: {', '.join(missing)}")


def write(out):
    os.makedirs(out, exist_ok=True)
    for guide, page, language in GUIDES:
        text = convert(guide, language)
        with open(os.path.join(out, page), "w", encoding="utf-8", newline="\n") as target:
            target.write(text)


def main():
    shipped = os.path.join(HERE, "..", "resources")
    try:
        if "--check" in sys.argv:
            with tempfile.TemporaryDirectory() as out:
                write(out)
                stale = []
                for _, page, _ in GUIDES:
                    made = open(os.path.join(out, page), "rb").read()
                    path = os.path.join(shipped, page)
                    if not os.path.exists(path) or open(path, "rb").read() != made:
                        stale.append(page)
            if stale:
                sys.exit(f"{', '.join(stale)} differ from tools/help/: run tools/gen_help.py")
            return
        write(sys.argv[1] if len(sys.argv) > 1 else shipped)
    except GuideError as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()

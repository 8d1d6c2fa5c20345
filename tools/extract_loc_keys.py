#!/usr/bin/env python3
"""Lists the localisation keys the code asks for with a literal item number:
section, item, English default (when the call names one) and where.

    tools/extract_loc_keys.py [--missing] [source root, default the repository]

Understood are the lookups of CHmLocalize (LocalizeMessage, LocalizeLibItem,
LocalizeDlgString, LocalizeDlgStringEx, LocalizeDlgItem, LocalizeHint,
LocalizeButtonBox) and the small wrappers that files define around them
(a function or lambda whose item parameter goes straight into one of them).
The section argument is resolved from m_nSectionIdx[CHmLocalize::eName],
GetDlgIndex("Name"), Section(CHmLocalize::eName) and from a variable assigned
one of those earlier in the same file.

Keys the code builds at run time (item numbers from tables or loops) are not
found here; the recording mode of CHmLocalize collects those
(VELLOMAR_LOC_RECORD, see tools/language-table.tsv's header).

--missing prints only the keys that tools/language-table.tsv lacks.
--recorded FILE (repeatable) adds the keys a recording run wrote, with the
English the widgets and calls had; so, to find the texts of a new dialog:

    VELLOMAR_LOC_RECORD=/tmp/keys.tsv \
    VELLOMAR_LOC_RECORD_LANGUAGE=$PWD/resources/Language/vmx_en.txt \
        build/release/tests/tests_<area> --gtest_filter=<the dialog's tests>
    tools/extract_loc_keys.py --missing --recorded /tmp/keys.tsv

then add the lines to tools/language-table.tsv (German and French too) and
run tools/gen_languages.py.
--check exits with failure, listing them, when a key the code asks for is
missing from one of the shipped files in resources/Language.
Keys whose section could not be resolved are printed with section "?".
"""
import functools
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
SOURCE_DIRS = ("core", "gui")

# The enum names of CHmLocalize::EKnownSection and the section each stands for.
KNOWN = {
    "eMessages": "Messages", "eLibrary": "Library", "eMainMenu": "MainMenu",
    "eLayersWindow": "LayersWindow", "eToolbar": "Toolbar", "eOptionsDlg": "OptionsDlg",
    "eExplore3DDlg": "Explore3DDlg", "eTransformDlg": "TransformDlg",
    "eObjectPropertiesDlg": "ObjectPropertiesDlg",
    "eObjectAdvancedPropertiesDlg": "ObjectAdvancedPropertiesDlg",
    "eRoomPropertiesDlg": "RoomPropertiesDlg", "eRoomMngDlg": "RoomMngDlg",
    "eObjectPopupMenu": "ObjectPopupMenu", "eWallPropertiesDlg": "WallPropertiesDlg",
    "eEditWallsDlg": "EditWallsDlg", "eNewObjectPopupMenu": "NewObjectPopupMenu",
    "ePartsListDlg": "PartsListDlg", "ePartListExportDlg": "PartListExportDlg",
    "eImportObjectListingDlg": "ImportObjectListingDlg", "ePrintDlg": "PrintDlg",
    "eLabelPropertiesDlg": "LabelPropertiesDlg", "eRenameDlg": "RenameDlg",
    "eExportHTMLDlg": "ExportHTMLDlg", "eLibraryDlg": "LibraryDlg",
    "eLibraryFilesDlg": "LibraryFilesDlg",
}

# The buttons LocalizeButtonBox labels (gui/widgets/LocalizeWidgets.cpp).
BUTTON_BOX = [(1, "OK"), (2, "Cancel"), (3, "Close"), (4, "Help"), (178, "Yes"), (179, "No")]

# lookup name -> (section argument index or fixed section, item index, English index or None)
LOOKUPS = {
    "LocalizeMessage": ("Messages", 0, 1),
    "LocalizeLibItem": ("Library", 0, 1),
    "LocalizeDlgString": (0, 1, 2),
    "LocalizeDlgStringEx": (0, 1, None),
    "LocalizeDlgItem": (0, 1, None),
    "LocalizeHint": (0, 1, None),
}


def literal_end(text, i):
    """Where the string or character literal that opens at i ends (one past)."""
    j, n = i + 1, len(text)
    while j < n and text[j] != text[i]:
        j += 2 if text[j] == "\\" else 1
    return j + 1


@functools.lru_cache(maxsize=None)
def source_text(path):
    """The file without its comments; read once however often it is asked for."""
    return strip_comments(open(path, encoding="utf-8", errors="replace").read())


def strip_comments(text):
    """Blanks comments, keeping string literals and line numbers."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = literal_end(text, i)
            out.append(text[i:j])
            i = j
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def split_args(text, open_pos):
    """The arguments of the call whose "(" is at open_pos, and the end."""
    args, depth, start, i, n = [], 0, open_pos + 1, open_pos, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            i = literal_end(text, i)
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(text[start:i].strip())
                return args, i
        elif c == "," and depth == 1:
            args.append(text[start:i].strip())
            start = i + 1
        i += 1
    return args, n


# Where the English was read off the statement that makes a widget (a guess).
GUESSED = set()

LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')


def english_of(arg):
    """The text of a literal argument (adjacent literals joined, wrappers
    such as CHmString(...) or QStringLiteral(...) allowed), else None."""
    if arg is None:
        return None
    inner = arg.strip()
    m = re.fullmatch(r'(?:CHmString|QString|QStringLiteral|std::string)\s*\((.*)\)', inner, re.S)
    if m:
        inner = m.group(1).strip()
    parts = LITERAL.findall(inner)
    if not parts or LITERAL.sub("", inner).strip():
        return None
    text = "".join(parts)
    return text.replace('\\"', '"').replace("\\\\", "\\")


def section_of(expr, assignments, pos, params=()):
    """The section name an argument stands for, a parameter name when it
    passes a wrapper's parameter on, or None."""
    expr = expr.strip()
    # An enum name of a known section, or a section name in quotes.
    for pattern, search in ((r"m_nSectionIdx\s*\[\s*(?:CHmLocalize::)?(e\w+)\s*\]", True),
                            (r'GetDlgIndex\s*\(\s*(?:CHmString\s*\(\s*)?"(\w+)"', True),
                            (r"(?:\w+::)*Section\s*\(\s*(?:CHmLocalize::)?(e\w+)\s*\)", False),
                            (r"(?:CHmLocalize::)?(e\w+)", False), (r'"(\w+)"', False)):
        m = re.search(pattern, expr) if search else re.fullmatch(pattern, expr)
        if m and '"' in pattern:
            return m.group(1)
        if m and m.group(1) in KNOWN:
            return KNOWN[m.group(1)]
    for pattern in (r"m_nSectionIdx\s*\[\s*(\w+)\s*\]", r"GetDlgIndex\s*\(\s*(\w+)\s*\)",
                    r"Section\s*\(\s*(\w+)\s*\)", r"(\w+)"):
        m = re.fullmatch(r"(?:\w+(?:->|\.))*" + pattern, expr)
        if m and m.group(1) in params:
            return ("param", m.group(1))
    if re.fullmatch(r"\w+", expr):
        best = None
        for apos, name, section in assignments:
            if name == expr and apos < pos:
                best = section
        return best
    return None


ASSIGN = re.compile(r"\b(?:const\s+)?(?:int|auto)\s+(\w+)\s*=\s*([^;]*);|\b(\w+)\s*=\s*([^;=]*?m_nSectionIdx[^;]*|[^;=]*?GetDlgIndex[^;]*);")
CALL = re.compile(r"\b(" + "|".join(LOOKUPS) + r"|LocalizeButtonBox)\s*\(")
DEFINITION = re.compile(
    r"\b(\w+)\s*(?:=\s*\[[^\]]*\]\s*)?\(([^()]*)\)\s*(?:const\s*)?(?:->\s*[\w:<>]+\s*)?\{")


def param_names(params):
    names = []
    for p in params.split(","):
        p = p.split("=")[0].strip()
        m = re.search(r"(\w+)\s*$", p)
        names.append(m.group(1) if m else "")
    return names


def scan_file(path, rel):
    text = source_text(path)
    line_of = lambda pos: text.count("\n", 0, pos) + 1
    assignments = []
    for m in ASSIGN.finditer(text):
        name, expr = (m.group(1), m.group(2)) if m.group(1) else (m.group(3), m.group(4))
        section = section_of(expr, [], 0)
        if section and not isinstance(section, tuple):
            assignments.append((m.start(), name, section))

    # Wrappers: a definition whose body hands its item parameter to a lookup.
    wrappers = {}
    for d in DEFINITION.finditer(text):
        name, names = d.group(1), param_names(d.group(2))
        if name in LOOKUPS or name in ("if", "for", "while", "switch", "catch") or "item" not in " ".join(names):
            continue
        body = text[d.end():d.end() + 400]
        close = body.find("}")
        body_start = d.end()
        c = CALL.search(text, body_start, body_start + (close if close >= 0 else 400))
        if not c or c.group(1) == "LocalizeButtonBox":
            continue
        args, _ = split_args(text, c.end() - 1)
        sec_idx, item_idx, eng_idx = LOOKUPS[c.group(1)]
        if item_idx >= len(args) or args[item_idx] not in names:
            continue
        if isinstance(sec_idx, str):
            section = sec_idx
        else:
            section = section_of(args[sec_idx], assignments, c.start(), names) if sec_idx < len(args) else None
        if section is None:
            continue
        sec_arg = names.index(section[1]) if isinstance(section, tuple) else section
        # A wrapper that takes the section by name may still look up its
        # Messages through LocalizeMessage first: the parameter decides.
        for name_of_section in ("section", "sectionName", "sec"):
            if name_of_section in names:
                sec_arg = names.index(name_of_section)
        eng_arg = None
        if eng_idx is not None and eng_idx < len(args):
            m = re.search(r"(\w+)\s*\)*\s*$", args[eng_idx])
            if m and m.group(1) in names:
                eng_arg = names.index(m.group(1))
        wrappers[name] = (sec_arg, names.index(args[item_idx]), eng_arg, d.start())

    keys = []
    for c in CALL.finditer(text):
        where = f"{rel}:{line_of(c.start())}"
        if c.group(1) == "LocalizeButtonBox":
            if not re.search(r"void\s+CHmLocalize::LocalizeButtonBox", text[max(0, c.start() - 30):c.end()]):
                keys += [("Messages", item, english, where) for item, english in BUTTON_BOX]
            continue
        args, _ = split_args(text, c.end() - 1)
        keys += lookup_keys(LOOKUPS[c.group(1)], args, assignments, c.start(), where, c.group(1))
    if wrappers:
        pattern = re.compile(r"(?<![\w.>:])(" + "|".join(map(re.escape, wrappers)) + r")\s*\(")
        for c in pattern.finditer(text):
            sec_arg, item_arg, eng_arg, defined = wrappers[c.group(1)]
            if c.start() == defined:
                continue
            args, _ = split_args(text, c.end() - 1)
            keys += lookup_keys((sec_arg, item_arg, eng_arg), args, assignments, c.start(),
                                f"{rel}:{line_of(c.start())}")
    return keys


def widget_english(root, rel, widget, hint):
    """The text the widget starts with, from the statement that makes it in
    the files of the same class (or its form file), else None."""
    m = re.search(r"(\w+)\s*(?:\[[^\]]*\])?\s*$", widget)
    if not m:
        return None
    name = m.group(1)
    folder = os.path.join(root, os.path.dirname(rel))
    stem = os.path.splitext(os.path.basename(rel))[0]
    candidates = [f for f in sorted(os.listdir(folder)) if f.startswith(stem[:max(6, len(stem) - 6)])]
    setter = "setToolTip" if hint else r"set(?:Text|Title)"
    # A literal like "LbFrom" or "ChkDrawBW" names the widget, it is no text.
    object_name = re.compile(r"(?:[A-Z][a-z]{1,3}|[a-z]{2,4})[A-Z]\w*")
    for f in candidates:
        text = source_text(os.path.join(folder, f))
        if f.endswith(".ui"):
            u = re.search(r'<widget[^>]*name="' + name + r'"[^>]*>(.*?)(?:<widget|</widget>)', text, re.S)
            prop = "toolTip" if hint else "(?:text|title)"
            if u:
                p = re.search(r'<property name="' + prop + r'">\s*<string[^>]*>(.*?)</string>', u.group(1), re.S)
                if p:
                    return p.group(1).replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"')
            continue
        for pattern in (r"\b" + name + r"\s*->\s*" + setter + r"\s*\(([^;]*)\);",
                        None if hint else r"\b" + name + r"\s*=\s*([^;]*);"):
            if not pattern:
                continue
            for s in re.finditer(pattern, text):
                for lit in LITERAL.findall(s.group(1)):
                    if lit != name and lit and not object_name.fullmatch(lit):
                        return lit.replace('\\"', '"').replace("\\\\", "\\")
    return None


def lookup_keys(places, args, assignments, pos, where, kind=""):
    # places: the argument positions of the section (or its fixed name), the
    # item number and the English default (None: the widget's own text).
    sec_idx, item_idx, eng_idx = places
    if item_idx >= len(args) or not re.fullmatch(r"\d+", args[item_idx]):
        return []
    if isinstance(sec_idx, str):
        section = sec_idx
    else:
        section = section_of(args[sec_idx], assignments, pos) if sec_idx < len(args) else None
    english = english_of(args[eng_idx]) if eng_idx is not None and eng_idx < len(args) else None
    if english is None and kind in ("LocalizeDlgItem", "LocalizeHint") and len(args) > 2:
        english = widget_english(ROOT, where.rsplit(":", 1)[0], args[2], kind == "LocalizeHint")
        if english:
            GUESSED.add(where)
    return [(section if isinstance(section, str) else "?", int(args[item_idx]), english or "", where)]


def extract(root=ROOT):
    keys = []
    for sub in SOURCE_DIRS:
        for folder, _, files in os.walk(os.path.join(root, sub)):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")) and name != "ALocalize.cpp":
                    path = os.path.join(folder, name)
                    keys += scan_file(path, os.path.relpath(path, root))
    return keys


def read_rows(root, name):
    """The rows of a tab-separated table in tools/ (comments and the header
    line left out) keyed by (section, item): the remaining fields."""
    rows = {}
    with open(os.path.join(root, "tools", name), encoding="utf-8") as table:
        for line in table:
            fields = line.rstrip("\n").split("\t")
            if not line.startswith("#") and len(fields) > 1 and fields[1].isdigit():
                rows[(fields[0], int(fields[1]))] = fields[2:]
    return rows


def table_keys(root=ROOT):
    return set(read_rows(root, "language-table.tsv"))


def recorded_keys(path):
    keys = []
    with open(path, encoding="utf-8", errors="replace") as recorded:
        for line in recorded:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 3 and fields[0] != "?" and re.fullmatch(r"-?\d+", fields[1]):
                keys.append((fields[0], int(fields[1]), fields[2], "recorded"))
    return keys


def file_keys(path):
    """The (section, item) pairs a language file holds a text for."""
    keys, section = set(), None
    with open(path, encoding="utf-8") as language:
        for line in language:
            line = line.rstrip("\n")
            m = re.fullmatch(r"\[(.*)\]", line)
            if m:
                section = m.group(1)
                continue
            m = re.match(r"Item(\d+)=(.*)", line)
            if m and section and m.group(2).split("#")[0]:
                keys.add((section, int(m.group(1))))
    return keys


def left_out(root=ROOT):
    """The keys tools/language-left-out.tsv lets the files leave out."""
    return set(read_rows(root, "language-left-out.tsv"))


def read_table_english(root):
    return {key: fields[0] for key, fields in read_rows(root, "language-table.tsv").items()}


def same_text(a, b):
    """Equal up to case, accelerator marks, a closing colon or dots."""
    norm = lambda t: re.sub(r"[:.\s]+$", "", t.replace("&", "")).lower()
    return norm(a) == norm(b)


def check(root):
    folder = os.path.join(root, "resources", "Language")
    allowed = left_out(root)
    found = extract(root)
    keys = [k for k in found if k[0] != "?" and (k[0], k[1]) not in allowed]
    unresolved = [k for k in found if k[0] == "?"]
    failed = False
    for name in sorted(os.listdir(folder)):
        if not re.fullmatch(r"vmx_\w+\.txt", name):
            continue
        have = file_keys(os.path.join(folder, name))
        for section, item, english, where in keys:
            if (section, item) not in have:
                print(f"{name}: no [{section}] Item{item} ({english!r}, asked for at {where})")
                failed = True
    # The English of the table must be one the code itself shows without a
    # translation, or the English file would put another text there.
    english_file = read_table_english(root)
    defaults = {}
    for section, item, english, where in keys:
        if english and where not in GUESSED:
            defaults.setdefault((section, item), []).append((english, where))
    for key, seen in sorted(defaults.items()):
        if key in english_file and not any(same_text(english_file[key], e) for e, _ in seen):
            print(f"tools/language-table.tsv: [{key[0]}] Item{key[1]} is {english_file[key]!r} in English, "
                  f"but the code shows {seen[0][0]!r} without a translation ({seen[0][1]})")
            failed = True
    for section, item, english, where in unresolved:
        print(f"the section of item {item} ({english!r}) at {where} is not understood: "
              "name it through m_nSectionIdx, GetDlgIndex(\"Name\") or a variable assigned so")
        failed = True
    return 1 if failed else 0


def main():
    argv = sys.argv[1:]
    recorded = []
    while "--recorded" in argv:
        i = argv.index("--recorded")
        recorded += recorded_keys(argv[i + 1])
        del argv[i:i + 2]
    args = [a for a in argv if not a.startswith("--")]
    root = args[0] if args else ROOT
    if "--check" in argv:
        sys.exit(check(root))
    keys = extract(root) + recorded
    known = table_keys(root) if "--missing" in argv else set()
    seen = set()
    # Per key the code's own English first, then what a recording saw.
    for section, item, english, where in sorted(keys, key=lambda k: (k[0], k[1], not k[2], k[3] == "recorded")):
        if (section, item) in seen or (section, item) in known:
            continue
        seen.add((section, item))
        print(f"{section}\t{item}\t{english}\t{where}")


if __name__ == "__main__":
    main()

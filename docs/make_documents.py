#!/usr/bin/env python3
"""Writes the program's three documents, Logo.pvr, About.pvr and Help.pvr,
from their readable sources in docs/source/.

The documents are rich text (RTF) in code page 1251, Cyrillic written as
\\'hh escapes, so that any rich-text reader shows them.  The picture of the
start page is drawn here, by this script, and embedded as PNG data.

The generated .pvr files are kept in the repository beside this script, so
building the program needs neither Python nor this script; run it again
after editing a source:

    python3 docs/make_documents.py

Source markup, one construct a line (a blank line ends a paragraph):

    # Title                 the document's title: centred, large, navy
    ## Section              a section heading: bold, navy
    ### Subsection          a smaller heading: bold
    text lines              a paragraph; its lines are joined with blanks
    - item                  a bulleted paragraph (following lines continue it)
    > example :: meaning    an example in a monospaced bold face with its meaning
    | code line             a line of a monospaced block; "->" stands for a tab
    ^ text                  a centred paragraph
    ~ text                  a small grey centred paragraph
    % text                  a paragraph in small print (following lines continue it)
    @picture                the start page's picture, centred
    ---                     a thin rule of spacing between parts

Inside text: **bold**, //italic//, `monospaced`; {VERSION} is the version.
"""

import math
import os
import re
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def project_version():
    """The program's version, written once: in project() of CMakeLists.txt."""
    with open(os.path.join(HERE, os.pardir, "CMakeLists.txt"), encoding="utf-8") as f:
        found = re.search(r"\bproject\([^)]*?\bVERSION\s+([0-9][0-9.]*)", f.read())
    if found is None:
        sys.exit("make_documents.py: CMakeLists.txt gives no project VERSION")
    return found.group(1)


VERSION = project_version()

# ---- colours and fonts ------------------------------------------------------

COLOURS = [
    (0, 0, 128),      # 1 navy: headings
    (64, 64, 64),     # 2 dark grey: notes
    (128, 0, 0),      # 3 maroon: examples
    (110, 110, 110),  # 4 grey: small print
]
NAVY, GREY, MAROON, LIGHT = 1, 2, 3, 4

FONT_BODY, FONT_MONO = 0, 1
FONTS = ["Verdana", "Courier New"]

BODY_SIZE = 17  # half-points: 8.5 pt

# The documents' languages, with the Windows language identifier each is
# marked with; Russian, the program's own, first.
LANGUAGES = ["ru", "en"]
LANGUAGE_IDS = {"ru": 1049, "en": 1033}

# The start page's picture is small enough to leave room for the program's
# name below it in the text pane of a window of the default size.
LOGO_SCALE = 0.58
MONO_SIZE = 17

# ---- the picture -------------------------------------------------------------


def png_bytes(width, height, rows):
    """A PNG file of 8-bit RGB rows."""
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def draw_logo(scale=LOGO_SCALE):
    """An open book in a golden glow, with a red ribbon, drawn on a 208 x 136
    grid and scaled by `scale`, with 4 x 4 samples a pixel."""
    width, height = round(208 * scale), round(136 * scale)
    cx = 208 / 2  # on the drawing grid
    white = (255, 255, 255)
    gold = (255, 205, 90)
    navy = (22, 38, 110)
    cover = (34, 56, 140)
    page = (255, 251, 238)
    page_shadow = (236, 226, 200)
    line = (150, 158, 186)
    ribbon = (190, 30, 40)

    def page_top(d):        # d: distance from the spine, 0..1
        return 46 - 10 * math.sin(math.pi * min(d, 1.0) * 0.9)

    def page_bottom(d):
        return 108 - 6 * math.sin(math.pi * min(d, 1.0) * 0.9)

    half = 82  # page width

    def colour_at(x, y):
        # The glow and its rays.
        r = math.hypot(x - cx, y - 58)
        glow = max(0.0, 1.0 - r / 100.0) ** 1.2
        angle = math.atan2(y - 58, x - cx)
        ray = 0.5 + 0.5 * math.cos(angle * 18)
        glow *= 0.6 + 0.4 * ray
        c = mix(white, gold, glow)

        dx = x - cx
        d = abs(dx) / half
        # The cover below the pages.
        if abs(dx) <= half + 5 and page_top(d) + 8 <= y <= page_bottom(d) + 6:
            c = cover
            if y >= page_bottom(d) + 4.5 or abs(dx) >= half + 3.5:
                c = navy
        # The pages, with a thin outline and a shadow near the spine.
        if abs(dx) <= half and page_top(d) <= y <= page_bottom(d):
            edge = min(y - page_top(d), page_bottom(d) - y, half - abs(dx))
            if edge < 1.2:
                c = navy
            else:
                shade = max(0.0, 1.0 - abs(dx) / 14.0)
                c = mix(page, page_shadow, shade * 0.9)
                # Lines of text.
                if 10 <= abs(dx) <= half - 8:
                    offset = y - page_top(d) - 11
                    if 0 <= offset <= 6 * 8 and (offset % 8) < 2.0:
                        short = (int(offset // 8) == 5 and abs(dx) > half * 0.6)
                        if not short:
                            c = line
        # The spine.
        if abs(dx) < 1.0 and page_top(0) <= y <= page_bottom(0) + 5:
            c = navy
        # The ribbon, hanging from the spine below the book.
        rx = x - (cx + 6)
        if 0 <= rx <= 7 and page_top(0.07) + 2 <= y <= 128:
            notch = 128 - 5 * (1 - abs(rx - 3.5) / 3.5)
            if y <= notch:
                c = ribbon
        return c

    rows = []
    samples = [(i + 0.5) / 4 for i in range(4)]
    for py in range(height):
        row = []
        for px in range(width):
            total = [0.0, 0.0, 0.0]
            for sy in samples:
                for sx in samples:
                    c = colour_at((px + sx) / scale, (py + sy) / scale)
                    total[0] += c[0]
                    total[1] += c[1]
                    total[2] += c[2]
            row.extend(int(round(v / 16)) for v in total)
        rows.append(row)
    return width, height, png_bytes(width, height, rows)


# ---- RTF writing -----------------------------------------------------------


def escape(text):
    """Tokens of RTF for the text: code page 1251, escapes for 8-bit bytes."""
    tokens = []
    for ch in text:
        if ch == "\t":
            tokens.append("\\tab ")
        elif ch in "\\{}":
            tokens.append("\\" + ch)
        elif ch == "\u00a0":
            tokens.append("\\~")
        elif " " <= ch <= "~":
            tokens.append(ch)
        else:
            try:
                byte = ch.encode("cp1251")[0]
                tokens.append("\\'%02x" % byte)
            except UnicodeEncodeError:
                code = ord(ch)
                if code > 0xFFFF:
                    raise ValueError("no characters beyond the basic plane: %r" % ch)
                tokens.append("\\u%d?" % (code if code < 0x8000 else code - 0x10000))
    return tokens


def wrap(tokens, width=100):
    """Joins tokens into lines of at most about `width` characters; a line
    break never falls inside a token, and line breaks are no text in RTF."""
    lines, current = [], ""
    for token in tokens:
        if len(current) + len(token) > width and current:
            lines.append(current)
            current = ""
        current += token
    if current:
        lines.append(current)
    return "\r\n".join(lines)


def char_format(font=FONT_BODY, size=BODY_SIZE, bold=False, italic=False, colour=0):
    words = "\\plain\\f%d\\fs%d" % (font, size)
    if bold:
        words += "\\b"
    if italic:
        words += "\\i"
    if colour:
        words += "\\cf%d" % colour
    return words + " "


def inline(text, font=FONT_BODY, size=BODY_SIZE, bold=False, italic=False, colour=0):
    """Tokens for text with **bold**, //italic// and `monospaced` parts."""
    tokens = []
    state = {"b": False, "i": False, "m": False}
    i = 0
    buffer = ""

    def flush():
        nonlocal buffer
        if not buffer:
            return
        mono = state["m"]
        if mono:
            buffer = buffer.replace(" ", "\u00a0")  # an example is not broken across lines
        tokens.append("{" + char_format(
            FONT_MONO if mono else font,
            MONO_SIZE if mono and size == BODY_SIZE else size,
            bold or state["b"] or mono,
            italic or state["i"],
            MAROON if mono else colour))
        tokens.extend(escape(buffer))
        tokens.append("}")
        buffer = ""

    while i < len(text):
        if text.startswith("**", i):
            flush()
            state["b"] = not state["b"]
            i += 2
        elif text.startswith("//", i) and not text.startswith("://", i - 1):
            flush()
            state["i"] = not state["i"]
            i += 2
        elif text[i] == "`":
            flush()
            state["m"] = not state["m"]
            i += 1
        else:
            buffer += text[i]
            i += 1
    flush()
    return tokens


def paragraph(tokens, align="ql", left=0, first=0, before=0, after=80, tabs=()):
    words = "\\pard\\%s" % align
    if left:
        words += "\\li%d" % left
    if first:
        words += "\\fi%d" % first
    if before:
        words += "\\sb%d" % before
    if after:
        words += "\\sa%d" % after
    for tab in tabs:
        words += "\\tx%d" % tab
    return wrap([words + " "] + tokens + ["\\par"]) + "\r\n"


def picture_group(png, width, height):
    data = png.hex()
    lines = [data[i:i + 128] for i in range(0, len(data), 128)]
    # The wanted size in twips: the picture's pixels at 96 pixels an inch.
    return ("{\\pict\\pngblip\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d\r\n%s}"
            % (width, height, width * 15, height * 15, "\r\n".join(lines)))


def render(source, picture, language="ru"):
    """The RTF of a source text in `language`."""
    body = []
    pending = []  # lines of the paragraph being gathered
    kind = None   # "text", "item" or "small"
    last = [None]  # the kind of the element written last

    def add(element, what):
        body.append(element)
        last[0] = what

    def gap():
        """Space above a paragraph that follows a list or a block."""
        return {"item": 80, "code": 140, "example": 40}.get(last[0], 0)

    def end_paragraph():
        nonlocal pending, kind
        if pending:
            text = " ".join(pending)
            if kind == "item":
                add(paragraph(["{" + char_format(colour=NAVY) + "\\bullet}\\tab "] + inline(text),
                              left=300, first=-200, after=60, tabs=(300,), before=gap() if last[0] == "code" else 0),
                    "item")
            elif kind == "small":
                add(paragraph(inline(text, size=15, colour=GREY), before=gap(), after=80), "small")
            else:
                add(paragraph(inline(text), before=gap(), after=100), "text")
        pending, kind = [], None

    for raw in source.replace("{VERSION}", VERSION).splitlines():
        line = raw.rstrip()
        if not line.strip():
            end_paragraph()
            continue
        if line.startswith("# "):
            end_paragraph()
            add(paragraph(inline(line[2:], size=30, bold=True, colour=NAVY),
                          align="qc", after=100), "title")
        elif line.startswith("## "):
            end_paragraph()
            add(paragraph(inline(line[3:], size=23, bold=True, colour=NAVY), before=260, after=100), "heading")
        elif line.startswith("### "):
            end_paragraph()
            add(paragraph(inline(line[4:], size=19, bold=True, colour=NAVY), before=160, after=60), "heading")
        elif line.startswith("- "):
            end_paragraph()
            kind = "item"
            pending = [line[2:].strip()]
        elif line.startswith("> "):
            end_paragraph()
            example, _, meaning = line[2:].partition(" :: ")
            tokens = ["{" + char_format(FONT_MONO, MONO_SIZE, bold=True, colour=MAROON)]
            tokens += escape(example.strip()) + ["}"]
            if meaning:
                tokens += ["\\line "] + inline(meaning.strip(), colour=GREY)
            add(paragraph(tokens, left=300, after=80), "example")
        elif line.startswith("| ") or line == "|":
            end_paragraph()
            text = line[2:].replace("->", "\u2192\t")
            tokens = ["{" + char_format(FONT_MONO, 16, colour=MAROON)] + escape(text) + ["}"]
            add(paragraph(tokens, left=200, after=0, before=60 if last[0] != "code" else 0, tabs=(200 + 300,)),
                "code")
        elif line.startswith("^ "):
            end_paragraph()
            add(paragraph(inline(line[2:]), align="qc", after=80), "centre")
        elif line.startswith("~ "):
            end_paragraph()
            add(paragraph(inline(line[2:], size=15, colour=LIGHT), align="qc", before=gap(), after=60), "centre")
        elif line.startswith("% "):
            end_paragraph()
            kind = "small"
            pending = [line[2:].strip()]
        elif line == "@picture":
            end_paragraph()
            add("\\pard\\qc\\sb40\\sa40 " + picture + "\\par\r\n", "picture")
        elif line == "---":
            end_paragraph()
            add("\\pard\\sa60{\\fs10 \\par}\r\n", "rule")
        else:
            if kind is None:
                kind = "text"
            pending.append(line.strip())
    end_paragraph()

    fonts = "".join("{\\f%d\\fswiss\\fcharset204 %s;}" % (i, name) for i, name in enumerate(FONTS))
    fonts = fonts.replace("\\f1\\fswiss", "\\f1\\fmodern")
    colours = ";".join("\\red%d\\green%d\\blue%d" % c for c in COLOURS)
    header = ("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang%d\\uc1\r\n" % LANGUAGE_IDS[language] +
              "{\\fonttbl" + fonts + "}\r\n"
              "{\\colortbl;" + colours + ";}\r\n"
              "{\\*\\generator Oramiq make_documents.py;}\r\n"
              "\\viewkind4\\f0\\fs%d\r\n" % BODY_SIZE)
    return header + "".join(body) + "}\r\n"


def main():
    width, height, png = draw_logo()
    picture = picture_group(png, width, height)
    # Each document in Russian, the program's own language, and in the
    # languages of the window's translations: Help.txt gives Help.pvr,
    # Help.en.txt Help.en.pvr.
    for name in ("Logo", "About", "Help"):
        for language in LANGUAGES:
            stem = name if language == "ru" else name + "." + language
            with open(os.path.join(HERE, "source", stem + ".txt"), encoding="utf-8") as f:
                source = f.read()
            rtf = render(source, picture, language)
            with open(os.path.join(HERE, stem + ".pvr"), "wb") as f:
                f.write(rtf.encode("ascii"))
            print("%s.pvr: %d bytes" % (stem, len(rtf)))
    if len(sys.argv) > 1:
        with open(sys.argv[1], "wb") as f:  # the picture alone, to look at
            f.write(png)


if __name__ == "__main__":
    main()

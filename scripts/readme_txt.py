#!/usr/bin/env python3
"""Turns a user guide (docs/README.ja.md, docs/README.en.md) into the text
of the release zip (README.ja.txt, README.en.txt).

    readme_txt.py IN.md OUT.txt

The text is for Notepad on any Windows: UTF-8 with a byte order mark,
CR LF line ends, no Markdown marks, paragraphs wrapped at a width counted in
half-width columns (a Japanese character takes two), tables laid out in
columns, pictures left out. The guide's language is read from its name
(README.LANG.md): the Japanese one gets Japanese marks (・ ■ ◆ ：) and wraps
between any two Japanese characters; the English one gets English marks
(- and a colon) and wraps only at blanks, so that a Japanese term quoted in
it (モニタ情報) stays whole.
"""
import re
import sys
import unicodedata

WIDTH = 76
# Never at the start of a wrapped line.
NO_LINE_START = set("、。，．・：；？！ー」』）］｝〉》】％!),.:;?]}ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ")
# Never at the end of a wrapped line.
NO_LINE_END = set("「『（［｛〈《【([{")


# Holds the words of a code span together while a line is wrapped.
KEEP_TOGETHER = "\u00a0"


def width(text):
    return sum(1 if c == KEEP_TOGETHER else 2 if unicodedata.east_asian_width(c) in "WFA" else 1 for c in text)


def inline(text):
    text = re.sub(r"!\[[^\]]*\]\([^)]*\)", "", text)
    text = re.sub(r"\[([^\]]*)\]\(([^)]*)\)", r"\1", text)
    text = re.sub(r"\*\*([^*]+)\*\*", r"\1", text)
    return re.sub(r"`([^`]+)`", lambda m: m.group(1).replace(" ", KEEP_TOGETHER), text)


class Marks:
    """What the text version writes for the Markdown marks, per language."""

    def __init__(self, japanese):
        self.japanese = japanese
        self.bullet = "・" if japanese else "- "
        self.label = "：" if japanese else ": "
        self.section = "■ " if japanese else ""
        self.subsection = "◆ " if japanese else ""


JAPANESE = Marks(True)


def units(text, marks=JAPANESE):
    """Pieces that a wrap may not split: a blank, and in Japanese a run of
    half-width non-blank characters (a word, a path) or one wide character;
    in English every run of non-blank characters (a word, a quoted
    Japanese term)."""
    if not marks.japanese:
        return re.findall(r"[^ ]+| ", text)
    return re.findall(r"[\x21-\x7e\u00a0]+| |.", text)


def wrap(text, first_prefix="", next_prefix="", marks=JAPANESE):
    lines, line, prefix = [], [], first_prefix
    for unit in units(text, marks):
        if width(prefix + "".join(line) + unit) > WIDTH and "".join(line).strip():
            carried = []
            # Keep closing punctuation with what it closes, opening with what it opens.
            if unit[0] in NO_LINE_START:
                while len(line) > 1 and (not carried or carried[0][0] in NO_LINE_START):
                    carried.insert(0, line.pop())
            while line and line[-1][-1] in NO_LINE_END:
                carried.insert(0, line.pop())
            lines.append(prefix + "".join(line).rstrip())
            prefix, line = next_prefix, carried
            if unit == " ":
                continue
        line.append(unit)
    lines.append(prefix + "".join(line).rstrip())
    return [l.replace(KEEP_TOGETHER, " ") for l in lines]


def table(rows, marks=JAPANESE):
    cells = [[inline(c.strip()) for c in row.strip().strip("|").split("|")] for row in rows]
    header, body = cells[0], [r for r in cells[2:]]
    columns = len(header)
    widths = [max(width(r[i]) for r in [header] + body if i < len(r)) for i in range(columns)]
    if sum(widths) + 2 * (columns - 1) + 2 <= WIDTH:
        def row_text(r):
            padded = [c + " " * (widths[i] - width(c)) for i, c in enumerate(r)]
            return ("  " + "  ".join(padded)).rstrip().replace(KEEP_TOGETHER, " ")
        out = [row_text(header), "  " + "-" * (sum(widths) + 2 * (columns - 1))]
        return out + [row_text(r) for r in body]
    # Too wide for columns: one block per row, the first cell as its heading.
    out = []
    for r in body:
        out += wrap(r[0], marks.bullet, "  ", marks)
        for i in range(1, len(r)):
            # With several cells, each says which column it is.
            label = header[i] + marks.label if columns > 2 else ""
            out += wrap(label + r[i], "    ", "    ", marks)
    return out


def convert(markdown, marks=JAPANESE):
    out = []
    lines = markdown.splitlines()
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("```"):
            i += 1
            while i < len(lines) and not lines[i].startswith("```"):
                out.append("    " + lines[i])
                i += 1
        elif re.match(r"^!\[[^\]]*\]\([^)]*\)\s*$", line):
            # A picture: the text around it says what it shows.
            if out and out[-1] == "" and i + 1 < len(lines) and lines[i + 1].strip() == "":
                i += 1
        elif line.startswith("|"):
            rows = []
            while i < len(lines) and lines[i].startswith("|"):
                rows.append(lines[i])
                i += 1
            out += table(rows, marks)
            continue
        elif line.startswith("# "):
            title = inline(line[2:])
            out += [title, "=" * width(title)]
        elif line.startswith("## "):
            title = marks.section + inline(line[3:])
            out += [title, "-" * width(title)]
        elif line.startswith("### "):
            out.append(marks.subsection + inline(line[4:]))
        elif re.match(r"^- ", line):
            out += wrap(inline(line[2:]), marks.bullet, "  ", marks)
        elif re.match(r"^\d+\. ", line):
            number = re.match(r"^(\d+\. )", line).group(1)
            out += wrap(inline(line[len(number):]), number, " " * len(number), marks)
        elif line.strip() == "":
            out.append("")
        else:
            out += wrap(inline(line), marks=marks)
        i += 1
    text = "\r\n".join(out).rstrip() + "\r\n"
    return text


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: readme_txt.py IN.md OUT.txt")
    japanese = not re.search(r"\.en\.md$", sys.argv[1])
    with open(sys.argv[1], encoding="utf-8") as f:
        text = convert(f.read(), Marks(japanese))
    with open(sys.argv[2], "w", encoding="utf-8-sig", newline="") as f:
        f.write(text)


if __name__ == "__main__":
    main()

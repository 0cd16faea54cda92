#!/usr/bin/env python3
"""Builds the program's typeface into a C++ source file.

The face is Noto Sans CJK TC cut down to ASCII, Latin-1 and every character that the given
source files contain (all the texts the program can show are written in them), with its outlines
turned into TrueType quadratics and its family renamed so that it never stands in for the system's
face. Opening it costs a few dozen kilobytes instead of a 19 MB collection, and its glyphs load
without running CFF charstrings: both keep the start to the home window within its budget.

Usage: make_program_face.py OUTPUT.cpp FAMILY SOURCE...
"""
import subprocess
import sys
from io import BytesIO

from fontTools import subset
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

SOURCE_FAMILY = "Noto Sans CJK TC"
# Largest distance, in font units (1000 an em), between a cubic outline and its quadratics.
MAX_ERROR = 1.0


def fail(message):
    sys.exit("make_program_face.py: " + message)


def system_face():
    pattern = SOURCE_FAMILY + ":style=Regular"
    try:
        found = subprocess.run(["fc-match", "-f", "%{file}\n%{index}\n%{family}", pattern],
                               check=True, capture_output=True, text=True).stdout.split("\n")
    except (OSError, subprocess.CalledProcessError) as e:
        fail("fc-match could not look up %s: %s" % (SOURCE_FAMILY, e))
    if len(found) < 3 or SOURCE_FAMILY not in found[2].split(","):
        fail("%s is not installed (fonts-noto-cjk)" % SOURCE_FAMILY)
    return found[0], int(found[1] or 0)


def characters(paths):
    text = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            text |= {c for c in f.read() if c >= " "}
    return "".join(sorted(text))


def to_truetype(font):
    order = font.getGlyphOrder()
    glyphs = font.getGlyphSet()
    glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = {}
    for name in order:
        pen = TTGlyphPen(glyphs)
        glyphs[name].draw(Cu2QuPen(pen, MAX_ERROR, reverse_direction=True))
        glyf[name] = pen.glyph()
    font["glyf"] = glyf
    font["loca"] = newTable("loca")
    for tag in ("CFF ", "VORG"):
        if tag in font:
            del font[tag]
    maxp = newTable("maxp")
    maxp.tableVersion = 0x00010000
    maxp.numGlyphs = len(order)
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs",
                  "maxInstructionDefs", "maxStackElements", "maxSizeOfInstructions",
                  "maxComponentElements"):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    font["maxp"] = maxp
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order
    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\x00\x01\x00\x00"


def rename(font, family):
    names = {1: family, 3: family, 4: family, 6: family.replace(" ", ""), 16: family}
    for record in font["name"].names:
        if record.nameID in names:
            record.string = names[record.nameID]
    for record in [r for r in font["name"].names if r.nameID == 17]:
        record.string = "Regular"


def cpp_source(data, codes, origin):
    lines = ["// Made by make_program_face.py from " + origin + "; not to be edited.",
             "#include <cstddef>", "", "namespace plat::qt {", "",
             "extern const char kProgramFace[];", "extern const std::size_t kProgramFaceSize;",
             "extern const char32_t kProgramCharacters[];",
             "extern const std::size_t kProgramCharacterCount;", "",
             "alignas(4) const char kProgramFace[] ="]
    for i in range(0, len(data), 32):
        lines.append('    "' + "".join("\\x%02x" % b for b in data[i:i + 32]) + '"')
    lines[-1] += ";"
    lines += ["const std::size_t kProgramFaceSize = %d;" % len(data), ""]
    # The characters the face has, for what the program draws from other faces.
    lines.append("const char32_t kProgramCharacters[] = {")
    for i in range(0, len(codes), 12):
        lines.append("    " + " ".join("0x%x," % c for c in codes[i:i + 12]))
    lines += ["};", "const std::size_t kProgramCharacterCount = %d;" % len(codes), "",
              "}  // namespace plat::qt", ""]
    return "\n".join(lines)


def main():
    if len(sys.argv) < 3:
        fail("usage: make_program_face.py OUTPUT.cpp FAMILY SOURCE...")
    output, family, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    path, index = system_face()
    font = TTFont(path, fontNumber=index, lazy=True)
    options = subset.Options()
    options.layout_features = []  # the program draws its texts without OpenType shaping
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters(sources))
    subsetter.subset(font)
    to_truetype(font)
    rename(font, family)
    buffer = BytesIO()
    font.save(buffer)
    origin = "%s (face %d)" % (path.rsplit("/", 1)[-1], index)
    source = cpp_source(buffer.getvalue(), sorted(font.getBestCmap()), origin)
    # An unchanged face leaves the file alone, so that editing a source rebuilds nothing more.
    try:
        with open(output, encoding="ascii") as f:
            if f.read() == source:
                return
    except OSError:
        pass
    with open(output, "w", encoding="ascii") as f:
        f.write(source)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
# Makes the seven release templates the DXF export fills, as ezdxf 0.18 writes a new empty drawing of each
# release: header, classes, tables, blocks, an empty ENTITIES section and (from 2000 on) the objects with
# the group dictionary. Trimmed of ezdxf's comment lines and of its sections the export never fills.
# Run once from this folder; the files are kept in the checkout.
import io

import ezdxf

RELEASES = (("R12", "AutoCAD_R12"), ("R2000", "AutoCAD_2000"), ("R2004", "AutoCAD_2004"),
            ("R2007", "AutoCAD_2007"), ("R2010", "AutoCAD_2010"), ("R2013", "AutoCAD_2013"), ("R2018", "AutoCAD_2018"))
DROPPED_SECTIONS = ("THUMBNAILIMAGE", "ACDSDATA")


def trimmed(text):
    lines = text.split("\n")
    pairs = [(lines[i].strip(), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]
    out = []
    skipping = False
    for i, (code, value) in enumerate(pairs):
        if code == "999":
            continue
        if code == "0" and value == "SECTION" and i + 1 < len(pairs) and pairs[i + 1][1] in DROPPED_SECTIONS:
            skipping = True
        if not skipping:
            out.append(f"{code}\n{value}\n")
        if skipping and code == "0" and value == "ENDSEC":
            skipping = False
    return "".join(out)


for version, name in RELEASES:
    doc = ezdxf.new(version, setup=True, units=0)
    stream = io.StringIO()
    doc.write(stream)
    with open(name + ".dxf", "w", encoding="ascii", newline="\n") as out:
        out.write(trimmed(stream.getvalue()))

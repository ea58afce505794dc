#!/usr/bin/python3
"""Reads a DXF file with ezdxf, independently of the program, and prints what a test checks as JSON:
the header's version, code page and extents, the view the drawing opens with, what the audit fixed or
found wrong, what the reader had to repair while loading, the text styles with their font fields, and
every entity of the model space with its bounding box as ezdxf estimates it (texts included)."""
import json
import logging
import sys

import ezdxf
from ezdxf import bbox


class Collect(logging.Handler):
    """Keeps the warnings and errors ezdxf logs while it loads: each is something it had to repair."""

    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


def box_of(entity):
    extents = bbox.extents([entity])
    if not extents.has_data:
        return None
    return [extents.extmin.x, extents.extmin.y, extents.extmax.x, extents.extmax.y]


def describe(e):
    item = {"type": e.dxftype(), "color": e.dxf.get("color", 256), "lineweight": e.dxf.get("lineweight", -1),
            "bbox": box_of(e)}
    if e.dxftype() == "LINE":
        item.update(start=list(e.dxf.start)[:2], end=list(e.dxf.end)[:2])
    elif e.dxftype() in ("ARC", "CIRCLE"):
        item.update(center=list(e.dxf.center)[:2], radius=e.dxf.radius)
        if e.dxftype() == "ARC":
            item.update(start_angle=e.dxf.start_angle, end_angle=e.dxf.end_angle)
    elif e.dxftype() == "TEXT":
        item.update(text=e.dxf.text, insert=list(e.dxf.insert)[:2], height=e.dxf.height,
                    rotation=e.dxf.get("rotation", 0.0), style=e.dxf.get("style", ""),
                    width=e.dxf.get("width", 1.0))
    elif e.dxftype() == "POINT":
        item.update(location=list(e.dxf.location)[:2])
    elif e.dxftype() == "LWPOLYLINE":
        item.update(vertices=[list(p)[:2] for p in e.get_points("xy")])
    return item


def main(path):
    collect = Collect()
    logging.getLogger("ezdxf").addHandler(collect)
    doc = ezdxf.readfile(path)
    logging.getLogger("ezdxf").removeHandler(collect)
    auditor = doc.audit()
    active = doc.viewports.get("*Active")
    view = None
    if active:
        vport = active[0]
        view = {"center": list(vport.dxf.center)[:2], "height": vport.dxf.height,
                "aspect": vport.dxf.aspect_ratio}
    styles = {s.dxf.name: {"font": s.dxf.get("font", ""), "bigfont": s.dxf.get("bigfont", "")}
              for s in doc.styles}
    print(json.dumps({
        "acadver": doc.dxfversion,
        "codepage": doc.header.get("$DWGCODEPAGE", ""),
        "extmin": list(doc.header.get("$EXTMIN", (0, 0, 0)))[:2],
        "extmax": list(doc.header.get("$EXTMAX", (0, 0, 0)))[:2],
        "view": view,
        "audit_errors": [f"{e.code}: {e.message}" for e in auditor.errors],
        "audit_fixes": [f"{e.code}: {e.message}" for e in auditor.fixes],
        "load_repairs": collect.messages,
        "styles": styles,
        "entities": [describe(e) for e in doc.modelspace()],
    }, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])

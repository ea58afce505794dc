#!/usr/bin/python3
"""Reads a DXF file with ezdxf, independently of the program, and prints what a test checks as JSON:
the header's version and code page, the audit's error count and every entity of the model space."""
import json
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    entities = []
    for e in doc.modelspace():
        item = {"type": e.dxftype(), "color": e.dxf.get("color", 256), "lineweight": e.dxf.get("lineweight", -1)}
        if e.dxftype() == "LINE":
            item.update(start=list(e.dxf.start)[:2], end=list(e.dxf.end)[:2])
        elif e.dxftype() in ("ARC", "CIRCLE"):
            item.update(center=list(e.dxf.center)[:2], radius=e.dxf.radius)
            if e.dxftype() == "ARC":
                item.update(start_angle=e.dxf.start_angle, end_angle=e.dxf.end_angle)
        elif e.dxftype() == "TEXT":
            item.update(text=e.dxf.text, insert=list(e.dxf.insert)[:2], height=e.dxf.height,
                        rotation=e.dxf.get("rotation", 0.0), style=e.dxf.get("style", ""))
        elif e.dxftype() == "POINT":
            item.update(location=list(e.dxf.location)[:2])
        elif e.dxftype() == "LWPOLYLINE":
            item.update(vertices=[list(p)[:2] for p in e.get_points("xy")])
        entities.append(item)
    print(json.dumps({
        "acadver": doc.dxfversion,
        "codepage": doc.header.get("$DWGCODEPAGE", ""),
        "audit_errors": len(auditor.errors),
        "entities": entities,
    }, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])

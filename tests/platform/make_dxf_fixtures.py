"""Writes the DXF drawings of the pick tests with ezdxf into the folder given as the argument.

outline.dxf   two lines, an arc, a text and an arc with extrusion (0, 0, -1), in this order
texts.dxf     texts only
extras.dxf    a line and an arc among entities that cannot be picked: a circle, a polyline, a point,
              an arc out of the drawing plane, a line inside a block definition (inserted once) and
              a line in paper space
tunnel.dxf    a tunnel outline: floor, right wall, crown arc, left wall (drawn in that order)
tunnel-wall-down.dxf  the same outline with its right wall drawn downwards, from the crown to the floor
binary.dxf    the tunnel outline saved as a binary DXF
"""
import sys
from pathlib import Path

import ezdxf

folder = Path(sys.argv[1])

doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_line((12.5, 3), (-4.25, 0.1))
msp.add_line((0, 0), (5, 0))
msp.add_arc(center=(0, 0), radius=5, start_angle=0, end_angle=180)
msp.add_text("拱顶", dxfattribs={"height": 0.5, "insert": (1, -2)})
msp.add_arc(center=(2, 3), radius=1, start_angle=0, end_angle=90, dxfattribs={"extrusion": (0, 0, -1)})
doc.saveas(folder / "outline.dxf")

doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_text("A", dxfattribs={"insert": (0, 0), "height": 1})
msp.add_text("B", dxfattribs={"insert": (5, 5), "height": 1})
doc.saveas(folder / "texts.dxf")

doc = ezdxf.new("R2000")
block = doc.blocks.new("MARK")
block.add_line((0, 0), (1, 1))
msp = doc.modelspace()
msp.add_circle((0, 0), 2)
msp.add_line((1, 2), (3, 4))
msp.add_lwpolyline([(0, 0), (1, 0), (1, 1)])
msp.add_point((7, 7))
msp.add_arc(center=(0, 0), radius=1, start_angle=0, end_angle=90, dxfattribs={"extrusion": (1, 0, 0)})
msp.add_blockref("MARK", (10, 10))
msp.add_arc(center=(1, 1), radius=2, start_angle=270, end_angle=90)
doc.layout("Layout1").add_line((100, 100), (200, 200))
doc.saveas(folder / "extras.dxf")

doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_line((-5, -1), (5, -1))
msp.add_line((5, -1), (5, 2))
msp.add_arc(center=(0, 2), radius=5, start_angle=0, end_angle=180)
msp.add_line((-5, 2), (-5, -1))
doc.saveas(folder / "tunnel.dxf")
doc.saveas(folder / "binary.dxf", fmt="bin")

doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_line((-5, -1), (5, -1))
msp.add_line((5, 2), (5, -1))
msp.add_arc(center=(0, 2), radius=5, start_angle=0, end_angle=180)
msp.add_line((-5, 2), (-5, -1))
doc.saveas(folder / "tunnel-wall-down.dxf")

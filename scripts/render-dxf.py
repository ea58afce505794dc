#!/usr/bin/python3
"""Draws a DXF file into a PNG picture with ezdxf's drawing add-on (python3-ezdxf, python3-matplotlib),
every text in the system's CJK face. Usage: render-dxf.py drawing.dxf picture.png"""
import sys, ezdxf
from matplotlib.font_manager import FontProperties
from ezdxf.addons.drawing import matplotlib as mdraw
import ezdxf.addons.drawing.matplotlib as mbackend

# Draw every text with the system's CJK face, which the drawing's text style names.
cjk = FontProperties(family="Noto Sans CJK JP")
orig = mbackend.MplTextRenderer.get_font_properties
mbackend.MplTextRenderer.get_font_properties = lambda self, font: cjk
doc = ezdxf.readfile(sys.argv[1])
print("audit errors:", len(doc.audit().errors))
mdraw.qsave(doc.modelspace(), sys.argv[2], bg="#FFFFFF", dpi=110, size_inches=(8, 10))

#!/usr/bin/env python3
"""Renders the PNG sizes of the program icons from their SVG sources with librsvg and cairo.

Run after changing an SVG; the PNGs are kept in the repository so that a build needs no SVG renderer.
"""
import ctypes
import ctypes.util
import pathlib

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
HERE = pathlib.Path(__file__).resolve().parent

rsvg = ctypes.CDLL(ctypes.util.find_library("rsvg-2") or "librsvg-2.so.2")
cairo = ctypes.CDLL(ctypes.util.find_library("cairo") or "libcairo.so.2")
rsvg.rsvg_handle_new_from_file.restype = ctypes.c_void_p
rsvg.rsvg_handle_new_from_file.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
rsvg.rsvg_handle_render_cairo.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
cairo.cairo_image_surface_create.restype = ctypes.c_void_p
cairo.cairo_create.restype = ctypes.c_void_p
cairo.cairo_create.argtypes = [ctypes.c_void_p]
cairo.cairo_scale.argtypes = [ctypes.c_void_p, ctypes.c_double, ctypes.c_double]
cairo.cairo_surface_write_to_png.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
cairo.cairo_destroy.argtypes = [ctypes.c_void_p]
cairo.cairo_surface_destroy.argtypes = [ctypes.c_void_p]
CAIRO_FORMAT_ARGB32 = 0

for svg in sorted(HERE.glob("*.svg")):
    handle = rsvg.rsvg_handle_new_from_file(str(svg).encode(), None)
    if not handle:
        raise SystemExit(f"cannot read {svg}")
    for size in SIZES:
        surface = cairo.cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size)
        cr = cairo.cairo_create(surface)
        cairo.cairo_scale(cr, size / 256.0, size / 256.0)  # the SVGs are 256 x 256
        rsvg.rsvg_handle_render_cairo(handle, cr)
        out = HERE / "hicolor" / f"{size}x{size}" / "apps" / f"{svg.stem}.png"
        out.parent.mkdir(parents=True, exist_ok=True)
        cairo.cairo_surface_write_to_png(surface, str(out).encode())
        cairo.cairo_destroy(cr)
        cairo.cairo_surface_destroy(surface)

#!/usr/bin/env python3
"""The desktop's scalable icon is the PNGs' drawing: well formed (xmllint), and drawn by a
real SVG renderer (Debian's chromium, headless) at each size that is a whole multiple of
its drawing it gives exactly the pixels of the PNG of that size.
  svg_icon_test.py ICONS_DIR      (the hicolor folders make_icons wrote)
Skipped (77) when xmllint or chromium is missing."""

import base64
import json
import pathlib
import shutil
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "web"))
import devtools  # noqa: E402

SVG = "scalable/apps/grammar-drills.svg"
# The PNGs drawn from the same 32-pixel drawing as the SVG (16 and 48 come from the small one).
SIZES = (32, 64, 128, 256)

# Draws the SVG at each size and the PNG at its own, and lists each size's differing pixels:
# [size, PNG width, count, first index, SVG's RGBA there, PNG's RGBA there].
COMPARE = """(async () => {
  const load = async (source) => { const image = new Image(); image.src = source;
                                   await image.decode(); return image; };
  const pixels = (image, size) => {
    const canvas = document.createElement("canvas");
    canvas.width = canvas.height = size;
    const context = canvas.getContext("2d");
    context.imageSmoothingEnabled = false;
    context.drawImage(image, 0, 0, size, size);
    return context.getImageData(0, 0, size, size).data;
  };
  const svg = await load(%(svg)s);
  const out = [];
  for (const [size, source] of %(pngs)s) {
    const png = await load(source);
    const drawn = pixels(svg, size), expected = pixels(png, size);
    let count = 0, first = -1;
    for (let i = 0; i < drawn.length; i += 4) {
      if ([0, 1, 2, 3].some((c) => drawn[i + c] !== expected[i + c])) {
        if (first < 0) first = i / 4;
        count++;
      }
    }
    const at = (data) => first < 0 ? [] : Array.from(data.slice(first * 4, first * 4 + 4));
    out.push([size, png.naturalWidth, count, first, at(drawn), at(expected)]);
  }
  return out;
})()"""


def data_url(path, kind):
    return "data:%s;base64,%s" % (kind, base64.b64encode(path.read_bytes()).decode())


def main():
    icons = pathlib.Path(sys.argv[1])
    for tool in ("xmllint",):
        if shutil.which(tool) is None:
            print("SKIP: %s is not installed" % tool)
            return 77
    if devtools.chromium_path() is None:
        print("SKIP: chromium is not installed")
        return 77
    svg = icons / SVG
    problems = []
    lint = subprocess.run(["xmllint", "--noout", str(svg)], capture_output=True, text=True)
    if lint.returncode != 0:
        problems.append("xmllint: " + (lint.stderr.strip() or "status %d" % lint.returncode))
    pngs = [[size, data_url(icons / ("%dx%d/apps/grammar-drills.png" % (size, size)), "image/png")]
            for size in SIZES]
    with devtools.Chromium() as browser:
        browser.open_page()
        rows = browser.evaluate(COMPARE % {"svg": json.dumps(data_url(svg, "image/svg+xml")),
                                           "pngs": json.dumps(pngs)}, await_promise=True)
    for size, png_width, count, first, drawn, expected in rows:
        print("%d px: %d pixels differ" % (size, count))
        if png_width != size:
            problems.append("the %d px PNG is %d px wide" % (size, png_width))
        elif count:
            problems.append("at %d px the SVG differs from the PNG in %d pixels, the first at "
                            "(%d, %d): RGBA %s, not %s" % (size, count, first % size, first // size,
                                                           drawn, expected))
    for problem in problems:
        print("FAIL: " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks the widget lists the client writes beside its pictures.

Each FILE.widgets.txt holds one drawn item a line, in paint order, lowest
first: kind, object path, "x y w h" in picture pixels (origin lower left) and
text, tab-separated (platform/WidgetList.h). A list holds what is seen: a row
of a scroll view is given by its part inside the view's viewport, and a row
scrolled wholly out of it is not listed. The screen is the picture's size,
read from FILE.png beside the list (or --size).

For every list:
  - no text holds a raw text key ("$strKey_...");
  - no text is cut by the screen's edge (a text wholly off the screen is not
    seen and passes; a viewport's cut is already in the rectangle).
For every widget named for a list (--name, or lines of --names):
  - it is drawn, and all of it lies inside the screen;
  - it is on top: no later item outside it (an image, a sprite, a button's
    face) covers the middle of its first item. Texts cover nothing.

  check-widgets.py [--size WxH] [--name PATH]... [--names FILE] LIST...

A names file has one "<picture or list file name><TAB><object path>" a line;
"#" starts a comment. A path names the object and everything under it.
Prints one line per fault and exits non-zero when there is one.
"""
import argparse
import os
import struct
import sys

KEY = "$strKey_"
SLACK = 0.5  # rounding of the written rectangles


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            out.append({"t": "\t", "n": "\n", "\\": "\\"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


class Item:
    def __init__(self, index, kind, path, rect, text):
        self.index, self.kind, self.path, self.text = index, kind, path, text
        self.x, self.y, self.w, self.h = rect

    def inside(self, width, height):
        return (self.x >= -SLACK and self.y >= -SLACK and self.x + self.w <= width + SLACK
                and self.y + self.h <= height + SLACK)

    def off_screen(self, width, height):
        return (self.x + self.w <= SLACK or self.y + self.h <= SLACK or self.x >= width - SLACK
                or self.y >= height - SLACK)

    def contains(self, px, py):
        return self.x <= px <= self.x + self.w and self.y <= py <= self.y + self.h

    def under(self, path):
        return self.path == path or self.path.startswith(path + "/")


def read_list(file):
    items = []
    with open(file, encoding="utf-8") as f:
        for number, line in enumerate(f.read().split("\n")):
            if not line:
                continue
            parts = line.split("\t")
            if len(parts) < 3:
                raise ValueError(f"{file}:{number + 1}: not kind, path, rectangle and text")
            rect = tuple(float(v) for v in parts[2].split())
            if len(rect) != 4:
                raise ValueError(f"{file}:{number + 1}: the rectangle is not four numbers")
            text = unescape("\t".join(parts[3:])) if len(parts) > 3 else ""
            items.append(Item(len(items), parts[0], parts[1], rect, text))
    return items


def png_size(file):
    with open(file, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{file}: not a PNG picture")
    return struct.unpack(">II", head[16:24])


def picture_of(file):
    return file[: -len(".widgets.txt")] + ".png" if file.endswith(".widgets.txt") else None


def read_names(file):
    names = {}
    with open(file, encoding="utf-8") as f:
        for number, line in enumerate(f):
            line = line.split("#", 1)[0].rstrip("\n").rstrip()
            if not line.strip():
                continue
            if "\t" not in line:
                raise ValueError(f"{file}:{number + 1}: not \"<file><TAB><object path>\"")
            picture, path = line.split("\t", 1)
            base = os.path.basename(picture.strip())
            base = base[: -len(".png")] if base.endswith(".png") else base
            base = base[: -len(".widgets.txt")] if base.endswith(".widgets.txt") else base
            names.setdefault(base, []).append(path.strip())
    return names


def check(items, width, height, named):
    faults = []
    for item in items:
        if item.kind == "text" and item.text:
            if KEY in item.text:
                faults.append(f"raw text key {item.text!r} at {item.path}")
            if not item.inside(width, height) and not item.off_screen(width, height):
                faults.append(f"text {item.text!r} cut by the screen's edge at {item.path}")
    for path in named:
        own = [i for i in items if i.under(path)]
        if not own:
            faults.append(f"{path}: not drawn")
            continue
        for item in own:
            if not item.inside(width, height):
                faults.append(f"{path}: {item.path} outside the screen")
        body = own[0]
        cx, cy = body.x + body.w / 2, body.y + body.h / 2
        for later in items[body.index + 1:]:
            if later.kind == "text" or later.under(path) or body.under(later.path):
                continue
            if later.w > 0 and later.h > 0 and later.contains(cx, cy):
                faults.append(f"{path}: covered by {later.kind} {later.path}")
                break
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("lists", nargs="+", help="FILE.widgets.txt")
    parser.add_argument("--size", help="the screen as WxH when no picture is beside a list")
    parser.add_argument("--name", action="append", default=[], help="an object path every list must show on top")
    parser.add_argument("--names", help="a file of \"<file><TAB><object path>\" lines")
    args = parser.parse_args()
    names = read_names(args.names) if args.names else {}
    failed = False
    for file in args.lists:
        try:
            items = read_list(file)
            picture = picture_of(file)
            if picture and os.path.exists(picture):
                width, height = png_size(picture)
            elif args.size:
                width, height = (int(v) for v in args.size.lower().split("x"))
            else:
                raise ValueError(f"{file}: no picture beside it and no --size")
        except (OSError, ValueError) as e:
            print(f"FAIL  {e}")
            failed = True
            continue
        base = os.path.basename(file)[: -len(".widgets.txt")]
        faults = check(items, width, height, args.name + names.get(base, []))
        for fault in faults:
            print(f"FAIL  {file}: {fault}")
        failed |= bool(faults)
    if not failed:
        print(f"ok    {len(args.lists)} widget list(s)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

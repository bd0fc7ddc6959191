#!/usr/bin/env python3
"""Checks every file a lab run left in a folder, as a user's tools would read it.

Usage: lab_files_check.py DIR

  *.csv   read with Python's csv module and no options: the first line is the
          header (names of letters, digits and _), every row has as many fields,
          and each column holds one type (whole numbers, numbers, true/false or
          text; an empty field is a missing number); run_id holds 16
          hexadecimal digits in every row, which a row's id may spell as a
          number (689018381763e491), so it is checked as such rather than by type
  *.json  parses as JSON
  *.png   decodes in full: signature, every chunk's CRC, IEND last, and the
          image data inflates to the size its header gives
  *.svg   ends with its closing tag
  *.tmp*  none left (a temporary of an interrupted write)

Prints one line per problem and exits 1 if there is any.
"""
import csv
import json
import os
import re
import struct
import sys
import zlib


def cell_type(text):
    if text == "":
        return None
    if text in ("true", "false"):
        return "bool"
    if re.fullmatch(r"-?[0-9]+", text):
        return "int"
    try:
        float(text)
        return "number"
    except ValueError:
        return "text"


def check_csv(path):
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    if not rows:
        return ["empty file"]
    header, body = rows[0], rows[1:]
    problems = []
    for name in header:
        if not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", name):
            problems.append(f"header field {name!r} is not a column name")
    types = [set() for _ in header]
    for n, row in enumerate(body, start=2):
        if len(row) != len(header):
            problems.append(f"line {n} has {len(row)} fields, the header {len(header)}")
            continue
        for i, cell in enumerate(row):
            if header[i] == "run_id":
                if not re.fullmatch(r"[0-9a-f]{16}", cell):
                    problems.append(f"line {n}: run_id {cell!r} is not 16 hexadecimal digits")
                continue
            t = cell_type(cell)
            if t is not None:
                types[i].add(t)
    for name, kinds in zip(header, types):
        if "text" in kinds and len(kinds) > 1:
            problems.append(f"column {name} mixes text with numbers")
        if "bool" in kinds and len(kinds) > 1:
            problems.append(f"column {name} mixes true/false with numbers")
    return problems


def check_png(path):
    data = open(path, "rb").read()
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return ["no PNG signature"]
    at, idat, header, last = 8, b"", None, None
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc = data[at + 8 + length:at + 12 + length]
        if len(body) != length or len(crc) != 4:
            return ["cut off inside a chunk"]
        if zlib.crc32(kind + body) != struct.unpack(">I", crc)[0]:
            return [f"bad CRC in chunk {kind!r}"]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        last = kind
        at += 12 + length
        if kind == b"IEND":
            break
    if last != b"IEND" or at != len(data):
        return ["no IEND chunk at the end"]
    width, height, depth, colour = header[:4]
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    expected = height * (1 + (width * channels * depth + 7) // 8)
    try:
        pixels = zlib.decompress(idat)
    except zlib.error as e:
        return [f"image data does not inflate: {e}"]
    return [] if len(pixels) == expected else [f"image data of {len(pixels)} bytes, expected {expected}"]


def check_file(path):
    name = os.path.basename(path)
    if ".tmp" in name:
        return ["a temporary file left behind"]
    if name.endswith(".csv"):
        return check_csv(path)
    if name.endswith(".json"):
        try:
            json.load(open(path))
            return []
        except ValueError as e:
            return [f"not JSON: {e}"]
    if name.endswith(".png"):
        return check_png(path)
    if name.endswith(".svg"):
        return [] if open(path, "rb").read().rstrip().endswith(b"</svg>") else ["SVG cut off"]
    return []


def main():
    problems = 0
    for folder, _, files in os.walk(sys.argv[1]):
        for name in sorted(files):
            path = os.path.join(folder, name)
            found = check_file(path)
            for problem in found[:3]:
                print(f"{path}: {problem}")
            if len(found) > 3:
                print(f"{path}: and {len(found) - 3} more problems")
            problems += len(found)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()

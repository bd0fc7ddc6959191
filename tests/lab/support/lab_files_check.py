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

  and in the CSV and JSON files every number in its shortest form: the
  conversion, which the models hold in single precision, and its means and
  standard errors in the float's (0.06666667), every other number in the
  double's (0.3333333333333333), as Python's own shortest forms give them.

Prints one line per problem and exits 1 if there is any.
"""
import csv
import json
import os
import re
import struct
import sys
import zlib


# The columns and JSON fields that hold the conversion or its estimates: a
# float's shortest form. Bin edges and gaps are doubles.
FLOAT_COLUMNS = re.compile(r"conversion|conversion_(box_mean|box_se|well_mixed_mean|well_mixed_se|mean|se)"
                           r"|equal_conversion")
FLOAT_FIELDS = re.compile(
    r"(final|snapshots\[\]|well_mixed\.final|well_mixed\.largest_gap)\.conversion"
    r"(\.(box|well_mixed))?\.(mean|standard_error)"
    r"|snapshots\[\]\.conversion\.(mean|standard_error)"
    r"|well_mixed\.series\.conversion\.(box_mean|box_standard_error|mean|standard_error)\[\]"
    r"|well_mixed\.(distribution\.equal_conversion|equal_conversion\.conversion)"
    r"|result\.samples\[\]\.figures\[0\]|result\.snapshots\[\]\.conversion"
    r"|task\.equal_conversion_target|task\.replicas\[\]\.result\.samples\[\]\.figures\[0\]"
    r"|task\.replicas\[\]\.result\.snapshots\[\]\.conversion")


def digits(text):
    """The significant digits a number's text spells: 0.0250 and 2.5e-2 are 25."""
    mantissa = re.split(r"[eE]", text.lstrip("+-"))[0].replace(".", "")
    return mantissa.strip("0") or "0"


def as_float32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def shortest_float_digits(value):
    """The fewest significant digits that read back as the same float."""
    target = as_float32(value)
    for count in range(1, 10):
        if as_float32(float(f"{target:.{count - 1}e}")) == target:
            return digits(f"{target:.{count - 1}e}")
    return digits(repr(target))


def number_form_problem(text, single):
    """Why a number's text is not its shortest form, or None."""
    value = float(text)
    if value != value or value in (float("inf"), float("-inf")):
        return None
    if single:
        shortest = shortest_float_digits(value)
        return None if digits(text) == shortest else f"{text} is not the float's shortest form ({shortest} as digits)"
    return None if digits(text) == digits(repr(value)) else f"{text} is not the double's shortest form ({repr(value)})"


def json_number_problems(value, path, problems):
    if isinstance(value, dict):
        for key, item in value.items():
            json_number_problems(item, f"{path}.{key}" if path else key, problems)
    elif isinstance(value, list):
        for n, item in enumerate(value):
            index = "[0]" if n == 0 and path.endswith("figures") else "[]"
            json_number_problems(item, path + index, problems)
    elif isinstance(value, NumberText):
        single = FLOAT_FIELDS.fullmatch(path) is not None
        problem = number_form_problem(value, single)
        if problem:
            problems.append(f"{path}: {problem}")


class NumberText(str):
    """A JSON number kept as the text the file holds."""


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
            if t == "number":
                problem = number_form_problem(cell, FLOAT_COLUMNS.fullmatch(header[i]) is not None)
                if problem:
                    problems.append(f"line {n}, {header[i]}: {problem}")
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
            record = json.load(open(path), parse_float=NumberText)
        except ValueError as e:
            return [f"not JSON: {e}"]
        problems = []
        json_number_problems(record, "", problems)
        return problems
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

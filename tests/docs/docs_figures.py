#!/usr/bin/env python3
"""Checks the figures a page quotes from its commands' runs.

Usage: docs_figures.py PAGE RUNS_DIR

PAGE holds, after what it quotes, comments of the form

  <!-- docs-test: figures
  FOLDER JQ WORDS
  ...
  -->

one line a figure: the run's folder (its --out, under RUNS_DIR), the value
in its summary.json as jq takes it (no blanks), and the words of the page
that quote it. The words must stand in the page, outside the comment. Their
first number is the figure quoted, and a "± N" after it its stated noise: the
value jq gives (an estimate's mean, for an object with one) must lie within
that noise of it, or within half a unit of its last digit where no noise is
stated (or where that is the wider); a stated noise must also be the
estimate's standard error to its last digit. Words without a number quote a
text, such as a verdict, which jq must give exactly (the words between the
table's bars). Prints a line per problem and exits 1 if there is any.
"""
import json
import re
import subprocess
import sys

NUMBER = re.compile(r"-?[0-9][0-9,]*(?:\.[0-9]+)?")


def half_unit(text):
    """Half a unit of the last digit a number's text gives."""
    decimals = len(text.split(".")[1]) if "." in text else 0
    return 0.5 * 10 ** -decimals


def quoted_figure(words):
    """The first number of the words, and the noise stated after it (or None)."""
    match = NUMBER.search(words)
    if not match:
        return None
    value = match.group(0).replace(",", "")
    noise = re.match(r"\s*±\s*(" + NUMBER.pattern + ")", words[match.end():])
    return value, (noise.group(1) if noise else None)


def measured(folder, expression):
    out = subprocess.run(["jq", "-c", expression, f"{folder}/summary.json"], capture_output=True, text=True)
    if out.returncode != 0:
        raise ValueError(f"jq {expression} on {folder}/summary.json: {out.stderr.strip()}")
    return json.loads(out.stdout)


def check(line, runs, text):
    parts = line.split(None, 2)
    if len(parts) != 3:
        return [f"'{line}' is not FOLDER JQ WORDS"]
    folder, expression, words = parts
    if words not in text:
        return [f"the page does not quote '{words}'"]
    value = measured(f"{runs}/{folder}", expression)
    figure = quoted_figure(words)
    if figure is None:
        inner = words.strip("| ")
        return [] if value == inner else [f"'{inner}' is quoted, {folder} gives {value!r}"]
    quoted, noise = figure
    mean, error = (value.get("mean"), value.get("standard_error")) if isinstance(value, dict) else (value, None)
    if not isinstance(mean, (int, float)):
        return [f"{folder} {expression} gives {value!r}, no number"]
    allowed = max(half_unit(quoted), float(noise) if noise else 0.0) * (1 + 1e-9)
    problems = []
    if abs(mean - float(quoted)) > allowed:
        problems.append(f"'{words}': {folder} gives {mean:.6g}, beyond {allowed:.3g} of {quoted}")
    if noise is not None and error is not None and abs(error - float(noise)) > half_unit(noise) * (1 + 1e-9):
        problems.append(f"'{words}': {folder} gives a standard error of {error:.3g}, not {noise}")
    return problems


def main():
    page, runs = sys.argv[1], sys.argv[2]
    source = open(page, encoding="utf-8").read()
    blocks = re.findall(r"<!-- docs-test: figures[^\n]*\n(.*?)-->", source, re.S)
    text = re.sub(r"<!-- docs-test: figures.*?-->", "", source, flags=re.S)
    problems = []
    for block in blocks:
        for line in block.strip().splitlines():
            try:
                problems += check(line.strip(), runs, text)
            except ValueError as error:
                problems.append(str(error))
    for problem in problems:
        print(f"FAIL (figures {page}): {problem}")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""How long each replica's interesting part lasts on the live view's screen.

    watch_spans.py RUN_DIR PASSES_PER_SECOND

Reads RUN_DIR/series.csv (a run with --sample-every 1, so that every pass is
sampled) and prints, for each replica, the passes from the first sample at
conversion 0.1 or more to the first at 0.9 or more, or, for a replica whose
conversion ends below 0.9, to the first within 5 % of its rise from 0.1 to
its final value; and what they last at the pace given, in seconds. Then the
shortest, the median and the longest.
"""
import csv
import statistics
import sys

START, END, LEVELLED = 0.1, 0.9, 0.95


def spans(path):
    by_replica = {}
    with open(path, newline="") as f:
        for row in csv.DictReader(f):
            if row["conversion"] == "":
                continue
            by_replica.setdefault(int(row["replica"]), []).append((int(row["pass"]), float(row["conversion"])))
    found = {}
    for replica, samples in sorted(by_replica.items()):
        samples.sort()
        final = samples[-1][1]
        target = END if final >= END else START + LEVELLED * (final - START)
        first = next((p for p, c in samples if c >= START), None)
        last = next((p for p, c in samples if c >= target), None) if final > START else None
        found[replica] = None if first is None or last is None else last - first
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: watch_spans.py RUN_DIR PASSES_PER_SECOND")
    pace = float(sys.argv[2])
    found = spans(sys.argv[1] + "/series.csv")
    for replica, passes in found.items():
        shown = "-" if passes is None else f"{passes} passes, {passes / pace:.0f} s"
        print(f"replica {replica}: {shown}")
    known = [p for p in found.values() if p is not None]
    if known:
        unit = "pass" if pace == 1 else "passes"
        print(f"at {pace:g} {unit} a second: shortest {min(known) / pace:.0f} s, median "
              f"{statistics.median(known) / pace:.0f} s, longest {max(known) / pace:.0f} s")


if __name__ == "__main__":
    main()

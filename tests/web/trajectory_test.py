"""The page's run against the lab's replica with the same seed, bit for bit.

For each case (a model, settings on the panel and the same settings as the
lab's options) and each seed, the world's fingerprint after every 100th of
10,000 Brownian steps, from the lab's replica 0 of --seed SEED (the native
program web_lab_trace_MODEL) and from the page started with ?seed=SEED:

  --core     the page's core under Node.js, driven as the page drives it
             (tests/web/core_trace.js), every case over its seeds;
  --page     the single-file page in headless Chromium, its buttons clicked,
             the defaults of each model and one setting, over two seeds.

Every fingerprint must be equal. The first difference of each run is shown.
"""

import argparse
import json
import os
import subprocess
import sys
import urllib.parse

STEPS = 10000
EVERY = 100
# Steps per frame 100, from 250: the page's frames then end at every 100th step.
STEPS_PER_FRAME_100 = [("P-1", 15)]

# name, model, presses on the panel from its start values, the lab's options
# for the same settings (the lab keeps the programs' density, so another bead
# count needs the programs' box side, 60), seeds.
DEFAULT_SEEDS = list(range(1, 21))
SOME_SEEDS = [3, 1000003, 18446744073709551615]
CASES = [
    ("chain_defaults", "chain_growth", [], [], DEFAULT_SEEDS),
    (
        "chain_eager_20_initiators",
        "chain_growth",
        [("I+10", 1), ("I+1", 5), ("PB-10", 5), ("PUB+10", 10)],
        ["--initiators", "20", "--energy", "0", "--termination", "100"],
        SOME_SEEDS,
    ),
    (
        "chain_150_beads_no_angles",
        "chain_growth",
        [("B-10", 15), ("AngleToggle", 1), ("PB-10", 2)],
        ["--beads", "150", "--box", "60", "--angles", "off", "--energy", "30"],
        SOME_SEEDS,
    ),
    ("step_defaults", "step_growth", [], [], DEFAULT_SEEDS),
    ("step_unbonding_50", "step_growth", [("PUB+10", 5)], ["--unbonding", "50"], SOME_SEEDS),
    (
        "step_100_beads_unbonding_75",
        "step_growth",
        [("B-10", 20), ("PUB+10", 7), ("PUB+1", 5)],
        ["--beads", "100", "--box", "60", "--unbonding", "75"],
        SOME_SEEDS,
    ),
]
# In Chromium: each model's defaults and its first setting, two seeds each.
PAGE_CASES = {"chain_defaults", "chain_eager_20_initiators", "step_defaults", "step_unbonding_50"}
PAGE_SEEDS = 2


def lab_trace(tracer, lab_options, seed):
    command = [tracer, str(STEPS), str(EVERY), *lab_options, "--seed", str(seed)]
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    trace = {}
    for line in out.split("\n"):
        if line:
            step, fingerprint = line.split()
            trace[int(step)] = fingerprint
    return trace


def compare(name, seed, lab, page):
    """Returns the text of the first difference, or None."""
    for step in range(EVERY, STEPS + 1, EVERY):
        if step not in page:
            return f"{name} seed {seed}: the page has no fingerprint at step {step}"
        if page[step] != lab[step]:
            return f"{name} seed {seed}: differs first at step {step} (lab {lab[step]}, page {page[step]})"
    return None


def core_traces(node, served, model, runs):
    cases = [
        {"name": name, "seed": str(seed), "presses": presses + STEPS_PER_FRAME_100, "steps": STEPS, "every": EVERY}
        for name, seed, presses in runs
    ]
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "core_trace.js")
    done = subprocess.run(
        [node, "--no-experimental-fetch", script, served, model],
        input=json.dumps(cases),
        check=True,
        capture_output=True,
        text=True,
    )
    traces = {}
    for line in done.stdout.split("\n"):
        if line:
            run = json.loads(line)
            traces[(run["name"], int(run["seed"]))] = dict(zip(run["steps"], run["trace"]))
    return traces


def page_traces(dist, model, runs):
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from browser import GUARD_SECONDS, Browser

    traces = {}
    with Browser() as browser:
        for name, seed, presses in runs:
            url = "file://" + os.path.join(os.path.abspath(dist), model + ".html") + "?seed=" + urllib.parse.quote(str(seed))
            browser.open(url)
            for button, times in presses + STEPS_PER_FRAME_100:
                element = browser.driver.find_element("id", button)
                for _ in range(times):
                    element.click()
            browser.run(
                "window.trace = [];"
                "tavir.onFrame = () => trace.push([tavir.core.steps(), tavir.core.fingerprint()]);"
            )
            browser.driver.find_element("id", "btnGO").click()
            browser.wait_for(
                "return trace.length > 0 && trace[trace.length - 1][0] >= arguments[0]", GUARD_SECONDS, STEPS
            )
            trace = browser.run("tavir.onFrame = null; return trace;")
            traces[(name, seed)] = {steps: fingerprint for steps, fingerprint in trace if steps > 0}
    return traces


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--core", action="store_true")
    parser.add_argument("--page", action="store_true")
    parser.add_argument("--model", choices=["chain_growth", "step_growth"], required=True)
    parser.add_argument("--tracer", required=True, help="web_lab_trace_MODEL")
    parser.add_argument("--node", default="node")
    parser.add_argument("--served", help="the served pages' folder (for --core)")
    parser.add_argument("--dist", help="the single-file pages' folder (for --page)")
    args = parser.parse_args()

    runs = []
    for name, model, presses, lab_options, seeds in CASES:
        if model != args.model:
            continue
        if args.page:
            if name not in PAGE_CASES:
                continue
            seeds = seeds[:PAGE_SEEDS]
        runs += [(name, seed, presses, lab_options) for seed in seeds]

    page_runs = [(name, seed, presses) for name, seed, presses, _ in runs]
    if args.core:
        traces = core_traces(args.node, args.served, args.model, page_runs)
    else:
        traces = page_traces(args.dist, args.model, page_runs)

    failures = []
    for name, seed, _, lab_options in runs:
        lab = lab_trace(args.tracer, lab_options, seed)
        difference = compare(name, seed, lab, traces.get((name, seed), {}))
        if difference:
            failures.append(difference)
            print(difference)
        else:
            print(f"{name} seed {seed}: {STEPS // EVERY} fingerprints equal")
    print(f"{len(runs) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

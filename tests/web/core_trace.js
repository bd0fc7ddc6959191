// The page's core under Node.js, driven as the page drives it: for each case
// read from standard input, the page started with the case's seed, the
// case's presses, "Run", then frames of EVERY steps each, with the world's
// fingerprint after every frame. Prints one JSON line per case.
//
//   node --no-experimental-fetch core_trace.js SERVED_FOLDER PROGRAM < CASES.json
//
// CASES.json: [{"name", "seed", "presses": [[ID, TIMES], ...], "steps", "every"}, ...]
"use strict";

const fs = require("fs");
const path = require("path");

async function main() {
  const [served, program] = process.argv.slice(2);
  const TavirCore = require(path.resolve(served, program + ".js"));
  const TavirPageCore = require(path.resolve(served, "core_api.js"));
  const core = TavirPageCore(await TavirCore());
  const cases = JSON.parse(fs.readFileSync(0, "utf8"));
  for (const c of cases) {
    const problem = core.start(String(c.seed));
    if (problem) throw new Error(c.name + ": " + problem);
    for (const [id, times] of c.presses) for (let i = 0; i < times; ++i) core.press(id);
    if (!core.press("btnGO")) throw new Error(c.name + ": no Run button");
    const trace = [];
    const steps = [];
    for (let done = 0; done < c.steps; done += c.every) {
      core.frame(false, 0, 0);
      steps.push(core.steps());
      trace.push(core.fingerprint());
    }
    process.stdout.write(JSON.stringify({ name: c.name, seed: c.seed, steps, trace }) + "\n");
  }
}

main().catch((error) => {
  process.stderr.write(String(error && error.stack ? error.stack : error) + "\n");
  process.exit(1);
});

#!/usr/bin/env python3
"""Checks the machine code of libraries for AVX code that leaves the upper
halves of the ymm registers in use when it calls, jumps to or returns to
other code. On some processors every SSE instruction run in that state pays
a penalty until a vzeroupper (or vzeroall), so a function that uses the ymm
registers must clear them on every way out.

Usage: avx_upper_state.py LIBRARY... (static libraries or object files).

For each function that names a ymm register, it follows every path through
the function's instructions from its entry (where the upper halves are
clear: its callers are SSE code) and marks them in use after any
instruction that names a ymm register, clear after vzeroupper or vzeroall.
A call, a jump to a place outside the function (a tail call) or a return
reached in use is a fault. Jumps through registers cannot be followed and
are faults as well. Prints each function checked and each fault; exits 1 if
there is a fault or no AVX function at all (the build would then have lost
its AVX2 kernels), 2 if objdump fails.
"""
import re
import subprocess
import sys

FUNCTION = re.compile(r"^([0-9a-f]+) <(.+)>:$")
INSTRUCTION = re.compile(r"^\s+([0-9a-f]+):\s+(\S+)\s*(.*)$")
TARGET = re.compile(r"^([0-9a-f]+) <")
CLEARS = {"vzeroupper", "vzeroall"}


def functions(path):
    try:
        text = subprocess.run(["objdump", "-d", "--no-show-raw-insn", path], check=True,
                              capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as error:
        print(f"avx_upper_state: objdump failed on {path}: {error}", file=sys.stderr)
        sys.exit(2)
    name = None
    body = []
    for line in text.splitlines():
        start = FUNCTION.match(line)
        if start:
            if name:
                yield name, body
            name, body = start.group(2), []
            continue
        instruction = INSTRUCTION.match(line)
        if name and instruction:
            body.append((int(instruction.group(1), 16), instruction.group(2), instruction.group(3)))
    if name:
        yield name, body


def faults_of(body):
    """The exits of the function reached with the upper halves in use."""
    at = {address: i for i, (address, _, _) in enumerate(body)}
    # in_use[i]: whether some path reaches instruction i with them in use.
    in_use = [False] * len(body)
    reached = [False] * len(body)
    reached[0] = True
    faults = []
    work = [0]
    while work:
        i = work.pop()
        address, mnemonic, operands = body[i]
        state = in_use[i]
        if mnemonic in CLEARS:
            after = False
        elif "%ymm" in operands:
            after = True
        else:
            after = state
        successors = []
        exits = False
        name = mnemonic.split(",")[0]
        if name.startswith("ret") or name.startswith("call"):
            exits = name.startswith("ret")
            if after:
                faults.append(f"{address:x}: {mnemonic} {operands}".strip())
            if name.startswith("call") and i + 1 < len(body):
                successors.append(i + 1)
        elif name.startswith("j"):
            target = TARGET.match(operands)
            if not target:
                faults.append(f"{address:x}: {mnemonic} {operands} (a jump that cannot be followed)")
            else:
                where = int(target.group(1), 16)
                if where in at:
                    successors.append(at[where])
                elif after:
                    faults.append(f"{address:x}: {mnemonic} {operands} (out of the function)")
            if name != "jmp" and i + 1 < len(body):
                successors.append(i + 1)
        elif name in ("ud2", "hlt"):
            exits = True
        elif i + 1 < len(body):
            successors.append(i + 1)
        del exits
        for s in successors:
            if not reached[s] or (after and not in_use[s]):
                reached[s] = True
                in_use[s] = in_use[s] or after
                work.append(s)
    return faults


def main():
    if len(sys.argv) < 2:
        print("usage: avx_upper_state.py LIBRARY...", file=sys.stderr)
        return 2
    checked = 0
    failed = False
    for path in sys.argv[1:]:
        for name, body in functions(path):
            if not body or not any("%ymm" in operands for _, _, operands in body):
                continue
            checked += 1
            faults = faults_of(body)
            print(f"{'FAULT' if faults else 'ok   '} {name}")
            for fault in faults:
                print(f"      {fault}")
            failed = failed or bool(faults)
    if checked == 0:
        print("avx_upper_state: no function uses the ymm registers", file=sys.stderr)
        return 1
    print(f"avx_upper_state: {checked} functions that use the ymm registers, "
          f"{'some leave them in use' if failed else 'each clears them on every way out'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

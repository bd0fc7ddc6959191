#!/usr/bin/python3
"""Decides the settings that chance_check leaves open: reads its lines
("energy E BITS Y" or "unbonding U BITS Y", hexadecimal) on standard input
and compares each float BITS with the correctly rounded chance, the exact
power of the double nearest e to the double Y computed with 300 bits by
mpmath (Debian's python3-mpmath), rounded to the nearest double, then to the
nearest float. Prints one line per setting and the count; exits 1 if any
differs."""
import struct
import sys

import mpmath

mpmath.mp.prec = 300
EULER = 2.718281828459045

differing = 0
checked = 0
for line in sys.stdin:
    kind, setting, bits, y = line.split()
    exact = mpmath.power(mpmath.mpf(EULER), mpmath.mpf(float.fromhex(y)))
    expected = struct.unpack("<I", struct.pack("<f", float(exact)))[0]
    same = expected == int(bits, 16)
    checked += 1
    differing += 0 if same else 1
    print(f"{kind} {float.fromhex(setting)!r}: {'correctly rounded' if same else 'DIFFERS'} "
          f"(0x{int(bits, 16):08x}, correctly rounded 0x{expected:08x})")
print(f"chance_check.py: {checked} settings decided with 300 bits, {differing} other than the correctly rounded chance")
sys.exit(1 if differing else 0)

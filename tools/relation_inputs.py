#!/usr/bin/env python3
"""The fixed inputs of the relations test (tests/control/relations_test.cpp), drawn from what
tools/differential_inputs.py writes.

Writes the generator's inputs into a scratch folder, then draws from them with a fixed seed:
first, in a shuffled order, every input that brings a format, unit system, soil model, head
condition, analysis type, section type or keyword option (LRFD, soil movement, stiffness matrix,
tip shear, p-y modifiers), or a pair of format and unit system, format and soil model or option
and unit system, not yet drawn; then more at random up to the count; and the keyword runs of one pile
written in each unit system (the unit families). Each drawn input is written to OUT_DIR as
NAME.dat (NAME the generator's folder name), and OUT_DIR/unit-families.txt lists the families,
one a line. The drawn inputs are committed: the test needs no Python, and a change to the
generator changes the test's inputs only when this is run again.

Usage: relation_inputs.py REPO_DIR OUT_DIR [--count N]   (standard library only)
"""
import os
import random
import re
import subprocess
import sys
import tempfile

SEED = 66


def features(name, text):
    """Rough features of an input, enough to spread the draw; the test counts the real ones."""
    fmt = name[0]
    lines = text.split("\n")
    out = {("format", fmt)}
    if fmt == "k":
        m = re.search(r"(?m)^Units\s+(\S+)", text)
        units = m.group(1) if m else "?"
        blocks = re.split(r"(?m)^(SOIL LAYERS|LOADING|SECTIONS)\s*$", text)
        for kw, body in zip(blocks[1::2], blocks[2::2]):
            rows = [r.split() for r in body.strip().split("\n")]
            if kw == "SOIL LAYERS" and len(rows) > 1 and rows[1]:
                out.add(("soil", rows[1][0]))
            if kw == "LOADING" and rows and rows[0]:
                for r in rows[1:1 + int(rows[0][0]) if rows[0][0].isdigit() else 1]:
                    if len(r) > 1:
                        out.add(("head", r[1]))
            if kw == "SECTIONS" and len(rows) > 1 and len(rows[1]) > 1:
                out.add(("section", rows[1][1] if len(rows[1]) > 1 else "?"))
    else:
        first = 2 if fmt == "p" else 1
        units = lines[first].split()[0] if len(lines) > first and lines[first].split() else "?"
        m = re.search(r"model (\d+) over (\d+), head condition (\d+), analysis type (\d+)", lines[first - 1])
        if m:
            out |= {("soil", m.group(1)), ("soil", m.group(2)), ("head", m.group(3)), ("icom", m.group(4))}
        m = re.search(r"section (\d+)", lines[first - 1])
        if m:
            out.add(("section", m.group(1)))
    if fmt == "k":
        for flag in ("UseLRFD", "UseSoilMovement", "ComputeKmatrix", "UseTipShear", "UsePYModifiers"):
            if re.search(r"(?m)^%s\s+YES" % flag, text):
                out |= {("flag", flag), ("flag-units", flag + units)}
    out |= {("units", units), ("format-units", fmt + units)}
    out |= {("format-" + k, fmt + v) for k, v in list(out) if k == "soil"}
    return out


def main():
    args = sys.argv[1:]
    count = 300
    if "--count" in args:
        at = args.index("--count")
        count = int(args[at + 1])
        del args[at:at + 2]
    if len(args) != 2:
        sys.stderr.write(__doc__)
        return 2
    repo, out = args
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([sys.executable, os.path.join(repo, "tools", "differential_inputs.py"), repo, scratch],
                       check=True, stdout=subprocess.DEVNULL)
        inputs = {}
        for name in sorted(os.listdir(scratch)):
            with open(os.path.join(scratch, name, "input.dat"), errors="replace") as f:
                inputs[name] = f.read()
    rng = random.Random(SEED)
    names = sorted(inputs)
    rng.shuffle(names)
    drawn, seen = [], set()
    for name in names:
        new = features(name, inputs[name]) - seen
        if new:
            drawn.append(name)
            seen |= new
    rest = [n for n in names if n not in drawn]
    drawn += rest[:max(0, count - len(drawn))]

    # The boundary runs of one pile in each unit system come in the same order per system.
    by_units = {}
    for name in sorted(inputs):
        m = re.search(r"Generated run: boundaries on nodes, (\S+(?: scaled)?) units", inputs[name])
        if m:
            by_units.setdefault(m.group(1), []).append(name)
    systems = ["US", "SI", "general", "general scaled"]
    families = []
    if all(s in by_units for s in systems):
        n = min(len(by_units[s]) for s in systems)
        for j in sorted(rng.sample(range(n), min(6, n))):
            families.append([by_units[s][j] for s in systems])
    for family in families:
        drawn += [n for n in family if n not in drawn]

    os.makedirs(out, exist_ok=True)
    for old in os.listdir(out):
        if old.endswith(".dat"):
            os.remove(os.path.join(out, old))
    for name in sorted(drawn):
        with open(os.path.join(out, name + ".dat"), "w") as f:
            f.write(inputs[name])
    with open(os.path.join(out, "unit-families.txt"), "w") as f:
        for family in families:
            f.write(" ".join(family) + "\n")
    print("inputs drawn: %d of %d, %d unit families" % (len(drawn), len(inputs), len(families)))
    return 0


if __name__ == "__main__":
    sys.exit(main())

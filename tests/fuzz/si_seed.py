#!/usr/bin/env python3
"""Write the SI copy of a keyword run given in US customary units.

    python3 tests/fuzz/si_seed.py US_RUN > SI_RUN

Every value takes the unit that the keyword reader expects of SI input: depths and section
lengths in metres, section dimensions in millimetres (areas mm2, second moments mm4), stresses
and moduli in kPa, forces in kN, moments in kN-m, bending stiffness in kN-m2, unit weights and
subgrade moduli in kN/m3, pile-head deflections, distributed-load depths, the maximum deflection
and the convergence tolerance in metres, distributed loads and p-y resistances in kN/m. Counts,
codes, indices, angles, strains, slopes, fractions and blow counts are kept as they are, and so
are the remarks after the values. The fuzz step (.ci/fuzz) makes its SI seeds with it. Anything
it does not know (a keyword section, a section type, a phrase, a soil model or a loading type)
stops it with a message, rather than leave values in US units.
"""
import sys

# Exact definitions of the inch and the pound-force.
IN = 0.0254  # m
FT = 12 * IN
LBF = 4.4482216152605e-3  # kN

KEEP = 1.0
LENGTH = FT  # ft -> m
DIM = 1000 * IN  # in -> mm
AREA = DIM**2  # in2 -> mm2
INERTIA = DIM**4  # in4 -> mm4
STRESS = LBF / IN**2  # psi -> kPa
SOIL_STRESS = STRESS / 144  # psf -> kPa
UNIT_WEIGHT = LBF / FT**3  # pcf -> kN/m3
SUBGRADE = LBF / IN**3  # pci -> kN/m3
FORCE = LBF  # lb -> kN
MOMENT = LBF * IN  # in-lb -> kN-m
STIFFNESS = LBF * IN**2  # lb-in2 -> kN-m2
LINE_LOAD = LBF / IN  # lb/in -> kN/m
DEFLECTION = IN  # in -> m
INT = "int"  # an integer value, kept
TEXT = "text"  # a label token, kept

TITLE_LINES = 5


class Seed_Error(Exception):
    pass


def number_text(value):
    return format(value, ".10g")


class Run:
    def __init__(self, lines):
        self.lines = lines
        self.at = 0

    def where(self):
        """The line last read."""
        return f"line {self.at}"

    def text_line(self):
        if self.at >= len(self.lines):
            raise Seed_Error("the run ends before its line END")
        line = self.lines[self.at]
        self.at += 1
        return line.rstrip("\n").rstrip(" ")

    def record(self, *kinds):
        """Read one free-format record of len(kinds) values, scaling each real value by its
        factor in place; return the values read. As in the reader, a record runs over as many
        lines as its values need and the rest of its last line is a remark."""
        values = []
        while len(values) < len(kinds):
            if self.at >= len(self.lines):
                raise Seed_Error("the run ends inside a record")
            line = self.lines[self.at]
            pos = 0
            while len(values) < len(kinds):
                while pos < len(line) and line[pos] in " \t,\n":
                    pos += 1
                if pos >= len(line):
                    break
                if line[pos] == "/":
                    raise Seed_Error(f"line {self.at + 1}: a record ended by '/' is not handled")
                end = pos
                while end < len(line) and line[end] not in " \t,/\n":
                    end += 1
                token = line[pos:end]
                kind = kinds[len(values)]
                try:
                    if kind == TEXT:
                        value = token
                    elif kind == INT:
                        value = int(token)
                    else:
                        value = float(token.replace("D", "E").replace("d", "e"))
                except ValueError:
                    raise Seed_Error(f"line {self.at + 1}: '{token}' is not a value of the record") from None
                values.append(value)
                if kind not in (TEXT, INT) and kind != KEEP:
                    new = number_text(value * kind)
                    # A remark after the value keeps its column where the blanks allow.
                    gap = end
                    while gap < len(line) and line[gap] in " \t":
                        gap += 1
                    if gap > end and line[gap:].strip():
                        new = new.ljust(gap - pos - 1) + " "
                        end = gap
                    line = line[:pos] + new + line[end:]
                    end = pos + len(new)
                pos = end
            self.lines[self.at] = line
            self.at += 1
        return values


def read_options(run):
    units = run.text_line()
    if units != "Units USCS":
        raise Seed_Error(f"the run is not in US customary units: '{units}'")
    run.lines[run.at - 1] = "Units SI\n"
    for _ in range(15):
        start = run.at
        label = run.text_line().split()
        if label and label[0] in ("MaxDeflection", "Tolerance"):
            run.at = start
            run.record(TEXT, DEFLECTION)
        if label[:2] == ["ComputeInteraction", "YES"]:
            run.text_line()  # the design code


def read_concrete(run):
    run.record(STRESS)  # f'c
    run.record(DIM)  # aggregate size
    phrase = run.text_line()
    if phrase == "Override concrete tensile strength":
        run.record(STRESS)
    elif phrase != "Use default concrete tensile strength":
        raise Seed_Error(f"{run.where()}: tensile strength phrase '{phrase}'")
    phrase = run.text_line()
    if phrase == "Input stress-strain curve for concrete":
        (points,) = run.record(INT)
        for _ in range(points):
            run.record(INT, KEEP, STRESS)
    elif phrase != "Use internal stress-strain curve for concrete":
        raise Seed_Error(f"{run.where()}: stress-strain phrase '{phrase}'")


def read_rebar(run):
    phrase = run.text_line()
    if phrase == "No rebar":
        return
    if phrase not in ("Rebar Arrangement Same As Section Above", "Rebar Arrangement Not Same As Section Above"):
        raise Seed_Error(f"{run.where()}: rebar phrase '{phrase}'")
    phrase = run.text_line()
    run.record(STRESS)  # yield stress
    run.record(STRESS)  # modulus
    if phrase == "Rebar in circle":
        run.record(INT)  # bars per bundle
        run.record(INT)  # positions
        run.record(DIM)  # bar diameter
        run.record(AREA)
        run.record(DIM)  # cover
        run.record(DIM)  # the further length
    elif phrase == "Rebar in noncircular pattern":
        (bars,) = run.record(INT)
        for _ in range(bars):
            run.record(INT, INT, DIM, AREA, DIM, DIM)
    else:
        raise Seed_Error(f"{run.where()}: rebar arrangement '{phrase}'")


def read_strands(run):
    phrase = run.text_line()
    if phrase == "Autoposition strands":
        run.record(INT)  # grade
        run.record(INT)  # size index
        run.record(INT)  # strands
        run.record(FORCE)  # prestressing force
        run.record(KEEP)  # fraction of loss
        run.record(DIM)  # cover
        run.record(INT)  # pattern
    elif phrase == "Manually-positioned strands":
        run.record(INT)  # grade
        (strands,) = run.record(INT)
        run.record(FORCE)
        run.record(KEEP)
        for _ in range(strands):
            run.record(INT, INT, INT, DIM, DIM)
    else:
        raise Seed_Error(f"{run.where()}: strand phrase '{phrase}'")


def read_elastic(run, with_plastic_moment):
    (shape,) = run.record(INT)
    if not 1 <= shape <= 6:
        raise Seed_Error(f"{run.where()}: elastic shape {shape}")
    h_pile = shape in (4, 5)
    run.record(STRESS)  # modulus
    if with_plastic_moment:
        for _ in range(1 if h_pile else 2):
            run.record(MOMENT)
    if h_pile:
        records = [DIM, DIM, DIM, DIM, AREA, INERTIA]
    else:
        records = [DIM, DIM] + ([DIM, DIM] if shape in (1, 3) else []) + [AREA, AREA, INERTIA, INERTIA]
        if shape == 6:
            records.append(DIM)  # drilled-hole diameter
    for kind in records:
        run.record(kind)


# The dimension records after the length, by section type.
DIMENSIONS = {
    0: [DIM, DIM],
    1: [DIM],
    2: [DIM, DIM, STRESS, STRESS],
    3: [DIM, DIM, STRESS, STRESS, DIM, DIM, STRESS, STRESS],
    4: [DIM, DIM, STRESS, STRESS],
    5: [DIM],
    6: [DIM, DIM],
    7: [DIM, DIM],
    8: [DIM, DIM, DIM],
    9: [DIM],
    10: [DIM, DIM],
    11: [],
    12: [],
    13: [DIM],
    14: [],
}


def read_sections(run):
    (count,) = run.record(INT)
    for _ in range(count):
        run.record(INT)  # section number
        (code,) = run.record(INT)
        code = 3 if code == -3 else code
        if code not in DIMENSIONS:
            raise Seed_Error(f"{run.where()}: section type {code}")
        run.record(LENGTH)
        for kind in DIMENSIONS[code]:
            run.record(kind)
        if code <= 3:
            read_concrete(run)
            read_rebar(run)
        elif 5 <= code <= 10:
            read_concrete(run)
            read_strands(run)
        elif code in (11, 12):
            read_elastic(run, code == 12)
        elif code == 13:
            (thrusts,) = run.record(INT)
            for _ in range(thrusts):
                run.record(FORCE)
                (points,) = run.record(INT)
                for _ in range(points):
                    run.record(MOMENT)
                    run.record(STIFFNESS)


# The values after the unit weight of each property record, by soil model.
SOIL_RECORDS = {
    1: [SOIL_STRESS, KEEP],
    2: [SOIL_STRESS, KEEP, SUBGRADE],
    3: [SOIL_STRESS, KEEP],
    4: [SOIL_STRESS, KEEP, SUBGRADE],
    5: [KEEP, SUBGRADE],
    6: [KEEP, SUBGRADE],
    7: [],
    8: [STRESS, STRESS, KEEP, KEEP],  # qu and the rock modulus are in psi
    9: [STRESS],
    10: [INT, KEEP, STRESS, STRESS, STRESS],
    11: [SOIL_STRESS, KEEP, SUBGRADE, KEEP],
    12: [STRESS],
    13: [SUBGRADE],
}


def read_soil_layers(run):
    (count,) = run.record(INT)
    for _ in range(count):
        code, _, _ = run.record(INT, LENGTH, LENGTH)
        if code in (15, 16):
            continue
        if code == 14:
            for _ in range(2):
                _, points = run.record(UNIT_WEIGHT, INT)
                for _ in range(points):
                    run.record(DEFLECTION, LINE_LOAD)
        elif code in SOIL_RECORDS:
            for _ in range(2):
                run.record(UNIT_WEIGHT, *SOIL_RECORDS[code])
        else:
            raise Seed_Error(f"{run.where()}: soil model {code}")


# The two pile-head values of each loading type.
HEAD_VALUES = {
    1: (FORCE, MOMENT),
    2: (FORCE, KEEP),
    3: (FORCE, MOMENT),  # the rotational stiffness, a moment per radian
    4: (DEFLECTION, MOMENT),
    5: (DEFLECTION, KEEP),
}


def read_loading(run):
    (cases,) = run.record(INT)
    for _ in range(cases):
        start = run.at
        _, kind = run.record(INT, INT)
        if kind not in HEAD_VALUES:
            raise Seed_Error(f"{run.where()}: loading type {kind}")
        run.at = start
        run.record(INT, INT, *HEAD_VALUES[kind], FORCE, INT)
    (points,) = run.record(INT)
    for _ in range(points):
        run.record(INT, DEFLECTION, LINE_LOAD)


SECTIONS = {
    "TITLE": lambda run: [run.text_line() for _ in range(TITLE_LINES)],
    "OPTIONS": read_options,
    "SECTIONS": read_sections,
    "SOIL LAYERS": read_soil_layers,
    "LOADING": read_loading,
}


def si_copy(lines):
    run = Run(lines)
    tag = run.text_line()
    if tag != "VARNOP6":
        raise Seed_Error(f"not a keyword run: its first line is '{tag}'")
    while True:
        keyword = run.text_line()
        if keyword == "END":
            return run.lines
        if keyword not in SECTIONS:
            raise Seed_Error(f"line {run.at}: no scaling for the section '{keyword}'")
        SECTIONS[keyword](run)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: si_seed.py US_RUN > SI_RUN")
    with open(sys.argv[1], encoding="latin-1") as f:
        lines = f.readlines()
    try:
        out = si_copy(lines)
    except Seed_Error as e:
        sys.exit(f"si_seed.py: {sys.argv[1]}: {e}")
    sys.stdout.buffer.write("".join(out).encode("latin-1"))


if __name__ == "__main__":
    main()

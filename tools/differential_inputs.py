#!/usr/bin/env python3
"""Inputs for the differential check of two engine builds (tools/differential-run.sh).

Writes one folder per input under OUT_DIR, each holding NAMES.DAT and input.dat, named
k-NNNN (keyword format VARNOP6), p-NNNN (previous version VARNOP5) or u-NNNN (untagged):

- every run fixture, the examples and the fuzz seeds as they are;
- keyword files: each keyword run fixture and the keyword example with its units, EI-only,
  stiffness-matrix, loading and summary options, its load cases (every head condition, with and
  without the length study) and its soil (every soil model over soft clay or sand) varied
  together, cycling each option through its values;
- older-format files built record by record in both older formats, for every unit system,
  analysis type 1 to 5, soil model (those the formats refuse included), head condition, section
  type, length-study option, loading type and p-y print flag;
- a few files aimed at paths that the variation does not reach (a case without load after a
  loaded one, a study tip just inside a rock below sand, frozen soil over each model with the
  layering correction, thin-walled hollow prestressed piles);
- prestressed piles of every type under tension thrusts from near their tensile capacity up to
  compression, in all three formats and both unit systems, as EI-only runs and as pile runs,
  and long round and square piles in soft clay and in sand under tension thrusts of -420 to
  -100 kips and lateral loads of 2 to 20 kips;
- boundaries typed on nodes (soil layers, pile sections, the ground surface, printed p-y depths)
  and distributed loads that start at the pile head or reach the tip, in every format and unit
  system (general units scaled among them).

Usage: differential_inputs.py REPO_DIR OUT_DIR [--limit N]   (standard library only)
"""
import itertools
import os
import re
import sys

KEYWORDS = ["TITLE", "OPTIONS", "SECTIONS", "AXIAL THRUST LOADS", "SOIL LAYERS", "TIP SHEAR",
            "PILE BATTER AND SLOPE", "GROUPEFF", "LRFD LOADS", "LRFD FACTORS AND CASES", "LOADING",
            "SOIL MOVEMENTS", "GROUP EFFECT FACTORS", "DEPTHS OF PRINTED P-Y CURVES", "END"]

NAMES = "input.dat\nreport.txt\nplot.txt\nruntime.txt\nDifferential check\nVarno\n"


class Writer:
    def __init__(self, out, limit):
        self.out, self.limit, self.count, self.seen = out, limit, {"k": 0, "p": 0, "u": 0}, set()

    def add(self, text):
        fmt = "k" if text.startswith("VARNOP6") else "p" if text.startswith("VARNOP5") else "u"
        if text in self.seen or (self.limit and sum(self.count.values()) >= self.limit):
            return
        self.seen.add(text)
        self.count[fmt] += 1
        folder = os.path.join(self.out, "%s-%04d" % (fmt, self.count[fmt]))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "input.dat"), "w") as f:
            f.write(text)
        with open(os.path.join(folder, "NAMES.DAT"), "w") as f:
            f.write(NAMES)


# ---- soil models: the values of each, in US customary (psf, pcf, deg, pci, psi) and SI units ----

def soil_values(code, si):
    """(c, phi, eps50, rqd, k) of a layer of soil model `code`; c holds qu for rock."""
    return {
        1: (20 if si else 400, 0, 0.02, 0, 0),
        2: (100 if si else 2000, 0, 0.005, 0, 135000 if si else 500),
        3: (100 if si else 2000, 0, 0.005, 0, 0),
        4: (100 if si else 2000, 0, 0.005, 0, 135000 if si else 500),
        5: (0, 34, 0, 0, 24000 if si else 90),
        6: (0, 34, 0, 0, 24000 if si else 90),
        7: (0, 0, 0, 0, 0),
        8: (3500 if si else 500, 0, 0.0002, 50, 70000 if si else 10000),
        9: (3500 if si else 500, 0, 0, 0, 0),
        10: (0, 0, 0, 0, 0),
        11: (10 if si else 200, 30, 0.005, 0, 54000 if si else 200),
        12: (0, 0, 0, 0, 0),
        13: (0, 0, 0, 0, 0),
        14: (0, 0, 0, 0, 0),
        15: (0, 0, 0, 0, 0),
        16: (100 if si else 2000, 0, 0, 0, 3.0e6 if si else 4.0e5),
    }[code]


def user_curve(si):
    return ["0 0", "0.0025 90", "0.0125 260", "0.05 350"] if si else ["0 0", "0.1 500", "0.5 1500", "2.0 2000"]


# ---- keyword files --------------------------------------------------------------------------

def keyword_record(code, si, gamma):
    """The top (= bottom) record of a keyword layer of model `code`: list of lines."""
    c, phi, eps, rqd, k = soil_values(code, si)
    g = "%g" % gamma
    if code in (15, 16):
        return []
    if code == 1 or code == 3:
        return ["%s %g %g" % (g, c, eps)]
    if code in (2, 4):
        return ["%s %g %g %g" % (g, c, eps, k)]
    if code in (5, 6):
        return ["%s %g %g" % (g, phi, k)]
    if code == 7:
        return [g]
    if code == 8:
        return ["%s %g %g %g %g" % (g, c, k, rqd, eps)]
    if code == 9:
        return ["%s %g" % (g, c)]
    if code == 10:
        return ["%s 1 10 0 0 0" % g]
    if code == 11:
        return ["%s %g %g %g %g" % (g, c, phi, k, eps)]
    if code == 12:
        return ["%s %g" % (g, 2000 if si else 40)]
    if code == 13:
        return ["%s %g" % (g, 50000 if si else 5000)]
    if code == 14:
        return ["%s 4" % g] + user_curve(si)
    return []


def keyword_soil(upper, lower, si):
    top, bottom = (3.0, 60.0) if si else (10.0, 200.0)
    gamma = 8.0 if si else 50.0
    lines = ["SOIL LAYERS", "2", "%d 0 %g" % (upper, top)]
    rec = keyword_record(upper, si, gamma)
    lines += rec + rec
    lines.append("%d %g %g" % (lower, top, bottom))
    rec = keyword_record(lower, si, gamma + 2.0)
    lines += rec + rec
    return lines


def head_cases(load_type, si, n, study):
    """n keyword load cases of one head condition: "k type load1 load2 axial flag"."""
    flag = 0 if study else 1
    out = []
    for k in range(1, n + 1):
        s = float(k)
        if load_type == 1:
            v = (100 * s, 50 * s) if si else (20000 * s, 100000 * s)
        elif load_type == 2:
            v = (100 * s, 0) if si else (20000 * s, 0)
        elif load_type == 3:
            v = (100 * s, 1.0e5) if si else (20000 * s, 1.0e9)
        elif load_type == 4:
            v = (0.006 * s, 0) if si else (0.25 * s, 0)
        else:
            v = (0.006 * s, 0.001) if si else (0.25 * s, 0.001)
        axial = (500 if si else 100000) * (k - 1)
        out.append("%d %d %g %g %g %d" % (k, load_type, v[0], v[1], axial, flag))
    return out


def split_sections(text):
    """The keyword file as a list of (keyword, lines) blocks; block 0 is the tag line."""
    lines = text.split("\n")
    blocks = [("", [lines[0]])]
    for line in lines[1:]:
        stripped = line.rstrip()
        if stripped in KEYWORDS:
            blocks.append((stripped, [line]))
        else:
            blocks[-1][1].append(line)
    return blocks


def join_sections(blocks):
    return "\n".join(line for _, lines in blocks for line in lines)


def set_option(text, name, value):
    return re.sub(r"(?m)^%s\b.*$" % re.escape(name), "%s %s" % (name, value), text, count=1)


def vary_keyword(seed, i):
    """Variant i of a keyword seed: every dimension cycles through its values at its own pace."""
    soil_codes = list(range(1, 17))
    upper = soil_codes[i % 16]
    lower = (1, 5)[(i // 16) % 2]
    load_type = 1 + (i // 2) % 5
    study = (i // 3) % 2 == 0
    si = (i // 5) % 2 == 1
    ei_only = i % 7 == 3
    kmatrix = i % 4 == 1
    cyclic = i % 3 == 2
    summary = i % 11 == 5
    text = seed
    text = set_option(text, "Units", "SI" if si else "USCS")
    text = set_option(text, "ComputeEIOnly", "YES" if ei_only else "NO")
    text = set_option(text, "ComputeKmatrix", "YES" if kmatrix else "NO")
    text = set_option(text, "Loading", "CYCLIC   100" if cyclic else "STATIC")
    text = set_option(text, "PrintSummaryOnly", "YES" if summary else "NO")
    blocks = split_sections(text)
    for b, (name, lines) in enumerate(blocks):
        if name == "SOIL LAYERS":
            blocks[b] = (name, keyword_soil(upper, lower, si))
        elif name == "LOADING" and len(lines) > 1:
            try:
                n = int(lines[1].split()[0])
            except (ValueError, IndexError):
                continue
            if n < 1 or len(lines) < 2 + n:
                continue
            blocks[b] = (name, lines[:2] + head_cases(load_type, si, n, study) + lines[2 + n:])
    return join_sections(blocks)


# ---- older-format files ---------------------------------------------------------------------

OLD_SECTIONS = {
    # code: (US strengths, US dims, US bars, SI strengths, SI dims, SI bars, rows US, rows SI, prestress US, SI, width US, SI)
    1: ("5000 60000 0 0", "24 24 0 0 0", "1.0 6 2 0", "30000 414000 0 0", "600 600 0 0 0", "510 6 2 0",
        ["-9 3.0", "9 3.0"], ["-225 1530", "225 1530"], None, None, 24, 0.6),
    2: ("4000 60000 0 0", "0 36 0 0 0", "1.0 12 0 0", "30000 414000 0 0", "0 900 0 0 0", "510 16 0 0",
        [], [], None, None, 36, 0.9),
    3: ("4000 60000 36000 29000000", "0 36 0 0.5 0", "1.0 12 0 0", "30000 414000 250000 2.0E8", "0 900 0 12 0",
        "510 16 0 0", [], [], None, None, 36, 0.9),
    4: ("4000 60000 36000 29000000", "0 36 12 0.5 0.5", "1.0 12 0 0", "30000 414000 250000 2.0E8",
        "0 900 300 12 12", "510 16 0 0", [], [], None, None, 36, 0.9),
    5: ("0 0 36000 29000000", "0 24 0 0.5 0", None, "0 0 250000 2.0E8", "0 600 0 12 0", None, [], [], None, None,
        24, 0.6),
}
for _code, _void in ((6, 0), (7, 12), (8, 0), (9, 12), (10, 0), (11, 12)):
    OLD_SECTIONS[_code] = ("6000 270000 0 0", "0 24 %d 0 0" % _void, "0.153 16 0 0", "41370 1861584 0 0",
                           "0 600 %d 0 0" % (_void * 25), "98.71 16 0 0", [], [], "150000 0.2 0", "700 0.2 0", 24, 0.6)


def old_section_records(code, si, previous):
    (us_st, us_dim, us_bars, si_st, si_dim, si_bars, us_rows, si_rows, us_pre, si_pre, _, _) = OLD_SECTIONS[code]
    st, dim, bars, rows, pre = (si_st, si_dim, si_bars, si_rows, si_pre) if si else (us_st, us_dim, us_bars, us_rows, us_pre)
    lines = [st, dim]
    if code == 5:
        return lines
    lines.append(bars)
    if code == 1:
        lines += rows if previous else [" ".join(rows) if rows else ""]
    elif code <= 4 and rows:
        lines += rows if previous else [" ".join(rows)]
    if code >= 6:
        lines.append(pre)
    return lines


def older_file(previous, iunits, icom, upper, lower, load_type, kyl, section, cyclic, py_print, zero_second=False,
               tension=False):
    si = iunits != 1
    out = ["VARNOP5"] if previous else []
    kind = "previous-version" if previous else "untagged"
    if icom == 2:
        # Only the sections reach an analysis of bending stiffness alone.
        out.append("Generated %s run: section %d, analysis type 2" % (kind, section))
    else:
        out.append("Generated %s run: model %d over %d, head condition %d, analysis type %d" %
                   (kind, upper, lower, load_type, icom))
    if tension:
        out[-1] += ", prestressed section %d under tension thrusts" % section
    out.append("%d %d 0 %d 0" % (iunits, icom, kyl))
    thrusts = ["0", "500"] if si else ["0", "100000"]
    if tension:
        # Of the 16 strands' tensile capacity, 661 kips (2,940 kN): 0.9, 0.6, 0.43 and 0.15 of it.
        thrusts = ["-2646", "-1764", "-1264", "-441", "0"] if si else ["-595000", "-397000", "-285000", "-99000", "0"]
    if icom != 2:
        length = 18.0 if si else 60.0
        width = OLD_SECTIONS[section][11 if si else 10] if icom in (3, 5) else (0.6 if si else 24)
        row = "%g 0.0067 0.0188 2.0E8" % width if si else "%g 1942 27.8 2.9E7" % width
        out.append("100 2 0.0 %g 0.0" % length)
        out.append("0 " + row)
        out.append("%g %s" % (length, row))
        top, bottom = (6.0, 25.0) if si else (20.0, 80.0)
        curves = 2 * sum(1 for code in (upper, lower) if code == 14)
        out.append("2 2 4 %d 0" % curves)
        for code, (t, b) in ((upper, (0.0, top)), (lower, (top, bottom))):
            k = soil_values(code, si)[4]
            out.append("%d %g %g %g %g" % (code, t, b, k, k) if previous else "%d %g %g %g" % (code, t, b, k))
        gamma = (8.0, 10.0) if si else (50.0, 60.0)
        out += ["0 %g" % gamma[0], "%g %g" % (bottom, gamma[1])]
        for code, depths in ((upper, (0.0, top)), (lower, (top, bottom))):
            c, phi, eps, rqd, _ = soil_values(code, si)
            for d in depths:
                out.append("%g %g %g %g %g" % (d, c, phi, eps, rqd) if previous else "%g %g %g %g" % (d, c, phi, eps))
        for code, depths in ((upper, (0.0, top)), (lower, (top, bottom))):
            if code == 14:
                for d in depths:
                    out += ["%g 4" % d] + user_curve(si)
        out.append("0 %d 100" % (0 if cyclic else 1))
        out.append("2")
        for line in head_cases(load_type, si, 2, False):
            k, typ, l1, l2, axial, _ = line.split()
            if zero_second and k == "2":
                l1, l2, axial = "0", "0", "0"
            if tension:
                axial = thrusts[1 + int(k)]
            out.append("%s %s %s %s" % (typ, l1, l2, axial))
        out.append("0")
        out.append("2 1 %d" % py_print)
        if py_print:
            out += ["1", "%g" % (3.0 if si else 10.0)]
        out.append("100 2.54E-7 0.5" if si else "100 1.0E-5 10.0")
    if icom == 4:
        out += ["1", "0 5"]
        out += (["0 20000", "200 20000", "400 16000", "600 10000", "800 5000"] if si else
                ["0 5.6E10", "2.0E6 5.6E10", "4.0E6 4.5E10", "6.0E6 3.0E10", "8.0E6 1.5E10"])
    elif icom in (2, 3, 5) and (previous or icom != 2):
        if previous:
            out += ["1", str(len(thrusts))] + thrusts + [str(section)]
        else:
            out += ["%d %d" % (section, len(thrusts)), " ".join(thrusts)]
        out += old_section_records(section, si, previous)
    return "\n".join(out) + "\n"


def special_inputs(keyword_seeds):
    """Files aimed at paths the systematic variation does not reach: a case without load after
    a loaded one (with and without a length study), a length study whose tip lands just inside
    a massive rock below sand, frozen soil over the models with the layering correction, and
    hollow prestressed piles whose wall is thinner than the older formats' strand cover."""
    texts = []
    for previous, iunits, kyl, upper in itertools.product((True, False), (1, 2), (0, 1), (1, 5, 8, 14)):
        texts.append(older_file(previous, iunits, 1, upper, 5, 1, kyl, 1, False, 0, zero_second=True))
        texts.append(older_file(previous, iunits, 4, upper, 5, 2, kyl, 1, False, 0, zero_second=True))
    for seed in keyword_seeds:
        for study in (False, True):
            blocks = split_sections(seed)
            for b, (name, lines) in enumerate(blocks):
                if name == "LOADING" and len(lines) > 2:
                    si = re.search(r"(?m)^Units SI", seed) is not None
                    cases = head_cases(1, si, 2, study)
                    cases[1] = "2 1 0 0 0 %d" % (0 if study else 1)
                    n = int(lines[1].split()[0])
                    blocks[b] = (name, [lines[0], "2"] + cases + lines[2 + n:])
            texts.append(join_sections(blocks))
    for previous, iunits, length, top in itertools.product((True, False), (1, 2), (18.0, 60.0), (15.3, 51)):
        rows = ["0 0 32 0 0", "%g 0 32 0 0" % top, "%g 100 0 0 0" % top, "200 100 0 0 0"]
        if not previous:
            rows = [r.rsplit(" ", 1)[0] for r in rows]
        layers = (["5 0 %g 20000 20000" % top, "16 %g 200 3.0E6 3.0E6" % top] if previous
                  else ["5 0 %g 20000" % top, "16 %g 200 3.0E6" % top])
        row = "0.6 0.0067 0.0188 2.0E8" if iunits == 2 else "24 1942 27.8 2.9E7"
        texts.append("\n".join((["VARNOP5"] if previous else []) + [
            "Generated run: sand over massive rock below the tip, length study", "%d 1 0 1 0" % iunits,
            "100 2 0.0 %g 0.0" % length, "0 " + row, "%g %s" % (length, row), "2 2 4 0 0"] + layers +
            ["0 8", "200 9"] + rows + ["0 1 100", "1", "1 100 0 0" if iunits == 2 else "1 20000 0 0", "0", "2 1 0",
                                        "100 2.54E-7 0.5" if iunits == 2 else "100 1.0E-5 10.0"]) + "\n")
    # Frozen soil (0-20 ft) over each model with the layering correction (20-80 ft), an 80 ft
    # pipe under 20 kips: the layer below frozen soil, which gives no unit weight, in the
    # keyword format (the older formats meet it in their systematic files).
    for seed in [t for t in keyword_seeds if "elastic pipe" in t and "\n12\n40\n" in t][:1]:
        for lower in (1, 2, 3, 4, 5, 6, 11):
            rec = keyword_record(lower, False, 52.0)
            blocks = split_sections(seed.replace("\n12\n40\n", "\n12\n80\n", 1))
            for b, (name, lines) in enumerate(blocks):
                if name == "SOIL LAYERS":
                    blocks[b] = (name, ["SOIL LAYERS", "2", "15 0 20", "%d 20 80" % lower] + rec + rec)
                elif name == "LOADING" and len(lines) > 2:
                    n = int(lines[1].split()[0])
                    blocks[b] = (name, [lines[0], "1", "1 1 20000 0 0 0"] + lines[2 + n:])
            texts.append(join_sections(blocks))
    hollow = [
        (True, "2 2 0 0 0", "1\n1\n500\n11\n41370 1861584 0 0\n0 350 175 0 0\n98.71 8 0 0\n500 0.2 0"),
        (True, "1 2 0 0 0", "1\n1\n50000\n9\n6000 270000 0 0\n0 12 6 0 0\n0.153 8 0 0\n100000 0.2 0"),
        (True, "1 2 0 0 0", "1\n1\n50000\n7\n6000 270000 0 0\n0 12 6 0 0\n0.153 8 0 0\n100000 0.2 0"),
    ]
    for previous, options, records in hollow:
        texts.append("VARNOP5\nGenerated run: thin-walled hollow prestressed pile\n%s\n%s\n" % (options, records))
    texts.append("Generated run: thin-walled hollow square pile\n1 3 0 0 0\n100 2 0.0 60.0 0.0\n"
                 "0 12 1728 144 4.0E6\n60 12 1728 144 4.0E6\n1 2 2 0 0\n1 0 70 0\n0 50\n70 50\n0 400 0 0.02\n"
                 "70 600 0 0.01\n0 1 0\n1\n1 20000 0 0\n0\n2 1 0\n100 1.0E-5 10.0\n9 1\n50000\n"
                 "6000 270000 0 0\n0 12 6 0 0\n0.153 8 0 0\n100000 0.2 0\n")
    # Shafts with as many bars on their circle as a section holds, and one more (without bar
    # rows, and with bar rows that set the circle), in both older formats.
    for previous, section, count in itertools.product((True, False), (2, 3), (300, 301)):
        text = older_file(previous, 1, 3, 1, 5, 1, 0, section, False, 0)
        texts.append(text.replace("\n1.0 12 0 0\n", "\n1.0 %d 0 0\n" % count, 1))
        texts.append(text.replace("\n1.0 12 0 0\n", "\n1.0 %d 2 0\n%s\n" % (count, "\n".join(["-15 1.0", "15 1.0"]) if previous else "-15 1.0 15 1.0"), 1))
    return texts


def keyword_mistake_inputs(keyword_seeds):
    """Keyword files with the mistakes newcomers make, each of which an error must name: a
    number of cycles past column 20, a tab after an option phrase, a blank line between
    sections, a mistyped format tag, no section or no SECTIONS section, a control byte inside
    a value, a wall or modulus of 0."""
    texts = []
    for seed in keyword_seeds[:4]:
        variants = [
            set_option(seed, "Loading", "CYCLIC   1000"),
            set_option(seed, "Loading", "CYCLIC  1000"),
            seed.replace("UseLRFD NO\n", "UseLRFD NO\t\n", 1),
            seed.replace("\nSOIL LAYERS\n", "\n\nSOIL LAYERS\n", 1),
            seed.replace("VARNOP6", "varnop5", 1),
            seed.replace("VARNOP6", "VARNOP 6", 1),
            re.sub(r"(?m)^(MaxIterations|Iterations)\S* (\d)", "\\g<0>\x1b", seed, count=1),
        ]
        blocks = split_sections(seed)
        variants.append(join_sections([b for b in blocks if b[0] != "SECTIONS"]))
        variants.append(join_sections([(n, ["SECTIONS", "0"] if n == "SECTIONS" else l) for n, l in blocks]))
        texts += [v for v in variants if v != seed]
    return texts


def verdict_mistake_inputs(repo):
    """Run fixtures with one mistake each of those a newcomer makes: an LRFD run without one of
    its sections, a previous-version analysis of type 3 without thrusts, user p-y points out of
    order, a strand pattern outside 0-2, unit codes and analysis types outside their ranges,
    untagged solution records outside the previous version's ranges, general units without eps50
    or k, a gap and an overlap between layers, and a printed curve of a layer that holds no node."""
    def fixture(name):
        with open(os.path.join(repo, "tests/fixtures/runs", name)) as f:
            return f.read()

    soft_clay = "SOIL LAYERS\n1\n1 0 45\n110 500 0.02\n110 800 0.01\n"
    edits = [
        ("keyword_lrfd_two_sections.vgo", [(r"LRFD LOADS\n(.*\n)*?(?=LRFD FACTORS)", "")]),
        ("keyword_lrfd_two_sections.vgo", [(r"LRFD FACTORS AND CASES\n(.*\n)*?(?=END)", "")]),
        ("previous_soft_clay_sand.dat", [("^2 1 0 0 0\n", "2 3 0 0 0\n"), ("100 2.54E-7 0.5\n$", "100 2.54E-7 0.5\n1\n0\n")]),
        ("untagged_user_curves_sand.dat", [("0.5 1500\n", "0.05 1500\n")]),
        ("keyword_prestressed_square_pile.vgo", [("1          pattern", "7          pattern")]),
        ("keyword_elastic_plastic_pipe.vgo", [("Units USCS", "Units GENERAL"), ("110 500 0.02\n110 800 0.01", "110 500 0\n110 800 0")]),
        ("keyword_elastic_plastic_pipe.vgo", [(re.escape(soft_clay), "SOIL LAYERS\n2\n1 0 20\n110 500 0.02\n110 600 0.02\n"
                                               "1 25 60\n110 600 0.02\n110 800 0.01\n")]),
        ("keyword_elastic_plastic_pipe.vgo", [(re.escape(soft_clay), "SOIL LAYERS\n2\n1 0 30\n110 500 0.02\n110 600 0.02\n"
                                               "1 20 60\n110 600 0.02\n110 800 0.01\n")]),
        ("keyword_elastic_plastic_pipe.vgo", [("PrintPYCurves NO", "PrintPYCurves YES"),
                                              (re.escape(soft_clay), "SOIL LAYERS\n3\n1 0 10.10\n110 2000 0.01\n110 2000 0.01\n"
                                               "5 10.10 10.15\n110 34 0\n110 34 0\n1 10.15 45\n110 500 0.02\n110 800 0.01\n"),
                                              ("END\n", "DEPTHS OF PRINTED P-Y CURVES\n1\n1 10.125\nEND\n")]),
        ("untagged_soft_clay_sand.dat", [("5 20 70 90", "5 25 70 90")]),
        ("untagged_soft_clay_sand.dat", [("100 1.0E-5 10.0", "-100 1.0E-5 10.0")]),
        ("untagged_soft_clay_sand.dat", [("100 1.0E-5 10.0", "100 0 10.0")]),
    ]
    for units in ("0", "4", "1000000"):
        edits.append(("untagged_soft_clay_sand.dat", [("^1 1 0 0 0", units + " 1 0 0 0")]))
    for icom in ("0", "6"):
        edits.append(("untagged_soft_clay_sand.dat", [("^1 1 0 0 0", "1 %s 0 0 0" % icom)]))
        edits.append(("previous_soft_clay_sand.dat", [("^2 1 0 0 0", "2 %s 0 0 0" % icom)]))
    edits.append(("previous_soft_clay_sand.dat", [("^2 1 0 0 0", "5 1 0 0 0")]))
    texts = []
    for name, changes in edits:
        text = fixture(name)
        for pattern, to in changes:
            text = re.sub(pattern, to, text, count=1, flags=re.M)
        texts.append(text)
    return texts


# ---- prestressed piles under tension ---------------------------------------------------------

# type: (US dimensions after the length, in; number of strands, jacking force lb, cover in, pattern)
PRESTRESSED = {
    5: (["24"], 12, 300000, 2, 0),
    6: (["36", "20"], 16, 400000, 3, 0),
    7: (["24", "0"], 12, 300000, 2, 1),
    8: (["24", "12", "1"], 16, 400000, 3, 1),
    9: (["24"], 12, 300000, 2, 0),
    10: (["30", "18"], 16, 400000, 3, 0),
}


def prestressed_keyword(seed, code, si, ei_only, fractions):
    """A keyword run of a prestressed pile of type `code` with one load case per thrust, each a
    fraction of the tensile capacity As fpu (negative fractions are compressions), 10 kips
    (44.5 kN) of shear at the head."""
    dims, n, p0, cover, pattern = PRESTRESSED[code]
    if si:
        dims = ["%g" % (float(d) * 25.4) for d in dims]
        strengths = ["41370", "0.019"]
        prestress = ["%g" % round(p0 * 0.0044482216, 1), "0.2", "%g" % (cover * 25.4)]
        length = "12"
    else:
        strengths = ["6000", "0.75"]
        prestress = [str(p0), "0.2", str(cover)]
        length = "40"
    record = ["1", str(code), length] + dims + strengths + [
        "Use default concrete tensile strength", "Use internal stress-strain curve for concrete",
        "Autoposition strands", "1", "3", str(n)] + prestress + [str(pattern)]
    capacity = n * 0.153 * 270.0  # kips
    cases = []
    for k, f in enumerate(fractions):
        T = -f * capacity
        if si:
            cases.append("%d 1 44.5 0 %g 1" % (k + 1, round(T * 4.4482216, 1)))
        else:
            cases.append("%d 1 10000 0 %d 1" % (k + 1, round(T * 1000.0)))
    text = seed
    text = set_option(text, "Units", "SI" if si else "USCS")
    text = set_option(text, "ComputeEIOnly", "YES" if ei_only else "NO")
    if si:
        text = set_option(text, "MaxDeflection", "0.25")
        text = set_option(text, "Tolerance", "2.5E-7")
    blocks = split_sections(text)
    for b, (name, lines) in enumerate(blocks):
        if name == "TITLE":
            title = "Generated run: prestressed pile of type %d under tension thrusts, %s, %s" % (
                code, "SI" if si else "US", "EI only" if ei_only else "pile run")
            blocks[b] = (name, [lines[0], title] + lines[2:])
        elif name == "SECTIONS":
            blocks[b] = (name, ["SECTIONS", "1"] + record)
        elif name == "SOIL LAYERS":
            blocks[b] = (name, keyword_soil(1, 5, si))
        elif name == "LOADING":
            blocks[b] = (name, ["LOADING", str(len(cases))] + cases + ["0"])
    return join_sections(blocks)


def tension_pile_runs(seed, code, soil, loads, thrusts):
    """A keyword pile run of the 24 in round (5) or square (7) prestressed pile, 60 ft long in
    soft clay or in sand, under each lateral load (kips) at each tension thrust (kips): piles
    whose curves hold their moment flat and then stiffen as the cracked section gains its
    compression zone."""
    text = prestressed_keyword(seed, code, False, False, [0.5])
    layers = {"clay": ["SOIL LAYERS", "1", "1 0 65", "110 400 0.02", "110 1200 0.01"],
              "sand": ["SOIL LAYERS", "1", "5 0 65", "120 32 90", "120 32 90"]}[soil]
    cases = ["%d 1 %d 0 %d 1" % (k + 1, H * 1000, T * 1000)
             for k, (H, T) in enumerate(itertools.product(loads, thrusts))]
    blocks = split_sections(text)
    for b, (name, lines) in enumerate(blocks):
        if name == "TITLE":
            title = "Generated run: prestressed pile of type %d, 60 ft in %s, under tension thrusts" % (code, soil)
            blocks[b] = (name, [lines[0], title] + lines[2:])
        elif name == "SECTIONS":
            blocks[b] = (name, lines[:4] + ["60"] + lines[5:])
        elif name == "SOIL LAYERS":
            blocks[b] = (name, layers)
        elif name == "LOADING":
            blocks[b] = (name, ["LOADING", str(len(cases))] + cases + ["0"])
    return join_sections(blocks)


def tension_inputs(prestressed_seed):
    """Prestressed piles under tension: keyword runs of every prestressed type (EI-only with a
    sweep from 0.97 of the tensile capacity to a compression, and pile runs under a few tension
    thrusts) in both unit systems; older-format runs of their prestressed sections with tension
    thrusts, EI-only and with load cases."""
    texts = []
    sweep = [0.97, 0.9, 0.82, 0.8, 0.75, 0.68, 0.6, 0.575, 0.57, 0.5, 0.4, 0.3, 0.2, 0.1, 0.02, 0.0, -0.2]
    for code, si in itertools.product(sorted(PRESTRESSED), (False, True)):
        if prestressed_seed:
            texts.append(prestressed_keyword(prestressed_seed, code, si, True, sweep))
            texts.append(prestressed_keyword(prestressed_seed, code, si, False, [0.575, 0.3]))
    if prestressed_seed:
        for code, soil, loads in itertools.product((5, 7), ("clay", "sand"), ((2, 5), (10, 20))):
            texts.append(tension_pile_runs(prestressed_seed, code, soil, loads, range(-420, -90, 20)))
            texts.append(tension_pile_runs(prestressed_seed, code, soil, loads, range(-410, -90, 20)))
    for previous, iunits, icom, section in itertools.product((True, False), (1, 2), (2, 3), range(6, 12)):
        if icom == 2 and not previous:
            continue
        texts.append(older_file(previous, iunits, icom, 1, 5, 1, 0, section, False, 0, tension=True))
    return texts


# ---- boundaries on nodes and distributed loads at the head -----------------------------------

def on_node_boundaries(length, increments, count):
    """Two-decimal depths (ft) on nodes of a pile of `length` ft in `increments`: first those
    that the node's position (k h in inches) misses from above, then any."""
    h = length * 12.0 / increments
    exact = [k for k in range(1, increments) if (k * length * 100) % increments == 0]
    missed = [k for k in exact if k * h < round(k * length / increments, 2) * 12.0]
    picked = (missed[::max(1, len(missed) // count)] + exact[::max(1, len(exact) // count)])[:2 * count]
    return sorted(set(round(k * length / increments, 2) for k in picked))


# (option, pile or layer depth of 1 ft, section dimension of 1 in, stress of 1 psi, cohesion of 1 psf,
#  unit weight of 1 pcf, subgrade of 1 pci, force of 1 lb, load depth of 1 in, deflection of 1 in)
UNIT_SYSTEMS = {
    "US": ("USCS", 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0),
    "SI": ("SI", 0.3048, 25.4, 6.894757, 0.04788026, 0.1570875, 271.4471, 0.00444822, 0.0254, 0.0254),
    "general": ("GENERAL", 12.0, 1.0, 1.0, 1.0 / 144, 1.0 / 1728, 1.0, 1.0, 1.0, 1.0),
    "general scaled": ("GENERAL", 12.0 * 3.28, 3.28, 1 / 3.28 ** 2, 1 / (144 * 3.28 ** 2), 1 / (1728 * 3.28 ** 3),
                       1 / 3.28 ** 3, 1.0, 3.28, 3.28),
}


def boundary_keyword(units, length, increments, sections, layers, loads, lrfd=None, ground=0.0, depths=()):
    """A keyword run of steel pipe sections [(length ft, wall in)] over soil layers [(code, top ft,
    bottom ft)], a head shear of 20 kips and distributed `loads` [(depth in, lb/in)]."""
    opt, ft, inch, psi, psf, pcf, pci, lb, load_in, defl = UNIT_SYSTEMS[units]
    g = lambda v: "%.15g" % v
    lines = ["VARNOP6", "TITLE", "Generated run: boundaries on nodes, %s units, %g ft in %d increments" %
             (units, length, increments), "", "", "", "", "OPTIONS", "Units " + opt,
             "UseLRFD " + ("YES" if lrfd else "NO"), "ComputeKmatrix NO", "UseTipShear NO", "UseSoilMovement NO",
             "UsePYModifiers NO", "ComputeEIOnly NO", "Loading STATIC", "MaxIterations 300",
             "MaxDeflection " + g(10.0 * defl), "Tolerance " + g(1.0E-6 * defl), "Increments %d" % increments,
             "PrintSummaryOnly NO", "PrintIncrement 10", "PrintPYCurves " + ("YES" if depths else "NO"),
             "ComputeInteraction NO", "SECTIONS", str(len(sections))]
    for s, (sl, wall) in enumerate(sections):
        lines += ["%d          steel pipe" % (s + 1), "4", g(sl * ft), g(24 * inch), g(wall * inch), g(36000 * psi),
                  g(29.0e6 * psi)]
    lines += ["SOIL LAYERS", str(len(layers))]
    for code, top, bottom in layers:
        lines.append("%d %s %s" % (code, g((top + ground) * ft), g((bottom + ground) * ft)))
        rec = (["%s %s 0.02" % (g(50 * pcf), g(400 * psf))] if code == 1 else
               ["%s 35 %s" % (g(60 * pcf), g(90 * pci))] if code == 5 else ["%s %s" % (g(110 * pcf), g(50 * pci))])
        lines += rec + rec
    if lrfd:
        lines += ["LRFD LOADS", "1", "1 1 %s 0 0 %d" % (g(20000 * lb), len(loads))]
        lines += ["%d %s %s" % (k + 1, g(d * load_in), g(w * lb / load_in)) for k, (d, w) in enumerate(loads)]
        lines += ["LRFD FACTORS AND CASES", "1", "1 1.25 1.75 0 0 0 0 0 0 0 0 0 0 0 0.9 0.75", "Strength I"]
    else:
        lines += ["LOADING", "1", "1 1 %s 0 0 1" % g(20000 * lb), str(len(loads))]
        lines += ["%d %s %s" % (k + 1, g(d * load_in), g(w * lb / load_in)) for k, (d, w) in enumerate(loads)]
    if depths:
        lines += ["DEPTHS OF PRINTED P-Y CURVES", str(len(depths))] + [g(d * ft) for d in depths]
    lines.append("END")
    return "\n".join(lines) + "\n"


def boundary_older(previous, iunits, boundary, loads, increments=100):
    """An older-format run of a 60 ft (18 m) pile, soft clay over sand meeting at `boundary` ft
    (m), a distributed load [(depth in or m, load)] and a head shear."""
    si = iunits != 1
    length = 18.0 if si else 60.0
    row = "0.6 0.0067 0.0188 2.0E8" if si else "24 1942 27.8 2.9E7"
    out = (["VARNOP5"] if previous else []) + [
        "Generated run: soft clay over sand meeting on a node at %g, distributed load at the head" % boundary,
        "%d 1 0 0 0" % iunits, "%d 2 0.0 %g 0.0" % (increments, length), "0 " + row, "%g %s" % (length, row),
        "2 2 4 0 0"]
    k1, k2 = (0, 24000) if si else (0, 90)
    out += (["1 0 %g %g %g" % (boundary, k1, k1), "5 %g %g %g %g" % (boundary, length + 5, k2, k2)] if previous else
            ["1 0 %g %g" % (boundary, k1), "5 %g %g %g" % (boundary, length + 5, k2)])
    out += ["0 %g" % (8.0 if si else 50.0), "%g %g" % (length + 5, 10.0 if si else 60.0)]
    c = 20 if si else 400
    rows = [(0.0, c, 0, 0.02), (boundary, c, 0, 0.02), (boundary, 0, 34, 0), (length + 5, 0, 34, 0)]
    out += ["%g %g %g %g 0" % r if previous else "%g %g %g %g" % r for r in rows]
    out.append("%d 1 100" % len(loads))
    out += ["%g %g" % p for p in loads]
    out += ["1", "1 %g 0 0" % (100 if si else 20000), "0", "2 1 0", "100 2.54E-7 0.5" if si else "100 1.0E-5 10.0"]
    return "\n".join(out) + "\n"


def boundary_inputs():
    texts = []
    for units in UNIT_SYSTEMS:
        for length, increments in ((30, 50), (40, 100), (60, 200), (80, 500), (30, 40)):
            for b in on_node_boundaries(length, increments, 3):
                texts.append(boundary_keyword(units, length, increments, [(length, 0.5)],
                                              [(1, 0, b), (5, b, length + 10)], []))
        # Section boundaries on nodes, with the layer boundary and printed depths on nodes too.
        for b in (0.6, 3.0, 8.4, 12.6):
            texts.append(boundary_keyword(units, 30, 50, [(b, 0.375), (30 - b, 1.0)],
                                          [(1, 0, 8.4), (5, 8.4, 40)], [], depths=(8.4, b)))
        # The ground surface on a node (layers shifted down 1.2 ft), and below a node by a hair.
        for ground in (1.2, 1.2 + 1.0e-10, 1.2 - 1.0e-10):
            texts.append(boundary_keyword(units, 30, 50, [(30, 0.5)], [(1, 0, 7.2), (5, 7.2, 38.8)], [],
                                          ground=ground))
        # Distributed loads from the head, below it, and down to the tip; by the load cases and by
        # the LRFD loads.
        for loads in ([(0, 100), (100, 100)], [(0, 200), (50, 0)], [(50, 100), (150, 100)],
                      [(0, 50), (360, 50)], [(0, 0), (180, 80), (360, 0)], [(0, 30), (60, 30), (60, 90), (120, 90)]):
            for lrfd in (False, True):
                texts.append(boundary_keyword(units, 30, 50, [(30, 0.5)], [(1, 0, 8.4), (5, 8.4, 40)], loads,
                                              lrfd=lrfd))
            texts.append(boundary_keyword(units, 60, 100, [(60, 0.5)], [(13, 0, 70)], loads))
    for previous, iunits in itertools.product((True, False), (1, 2, 3)):
        si = iunits != 1
        for boundary in ((2.52, 5.04, 9.0) if si else (8.4, 16.8, 30.0)):
            for loads in ([], [(0, 100), (100, 100)], [(0, 1.5), (2.5, 1.5)] if si else [(0, 100), (720, 100)]):
                texts.append(boundary_older(previous, iunits, boundary, loads))
    return texts


def main():
    args = sys.argv[1:]
    limit = 0
    if "--limit" in args:
        at = args.index("--limit")
        limit = int(args[at + 1])
        del args[at:at + 2]
    if len(args) != 2:
        sys.stderr.write(__doc__)
        return 2
    repo, out = args
    os.makedirs(out, exist_ok=True)
    w = Writer(out, limit)

    seeds = []
    for folder in ("tests/fixtures/runs", "tests/fixtures/keyword", "tests/fixtures/previous",
                   "tests/fixtures/untagged", "tests/fuzz/seeds"):
        path = os.path.join(repo, folder)
        if os.path.isdir(path):
            seeds += [os.path.join(path, f) for f in sorted(os.listdir(path))]
    examples = os.path.join(repo, "examples")
    if os.path.isdir(examples):
        seeds += [os.path.join(examples, e, "pile.inp") for e in sorted(os.listdir(examples))
                  if os.path.isfile(os.path.join(examples, e, "pile.inp"))]
    keyword_seeds = []
    for path in seeds:
        with open(path, errors="replace") as f:
            text = f.read()
        w.add(text)
        if text.startswith("VARNOP6") and "SECTIONS" in text and "LOADING" in text:
            keyword_seeds.append(text)

    for seed in keyword_seeds:
        for i in range(160):
            w.add(vary_keyword(seed, i))

    codes = list(range(1, 17))
    n = 0
    for previous, iunits, icom in itertools.product((True, False), (1, 2, 3), (1, 2, 3, 4, 5)):
        for upper in codes:
            for load_type in (1, 2, 3, 4, 5):
                lower = (5, 1, 8, 6)[(upper + load_type) % 4]
                section = 1 + (n % 11)
                kyl = 1 if n % 3 == 0 else 0
                cyclic = n % 4 == 1
                py_print = 1 if n % 5 == 2 else 0
                n += 1
                w.add(older_file(previous, iunits, icom, upper, lower, load_type, kyl, section, cyclic, py_print))
    for text in special_inputs(keyword_seeds):
        w.add(text)
    for text in keyword_mistake_inputs(keyword_seeds):
        w.add(text)
    for text in verdict_mistake_inputs(repo):
        w.add(text)
    prestressed_seed = next((t for t in keyword_seeds if "prestressed" in t.split("\n", 3)[2]), None)
    for text in tension_inputs(prestressed_seed):
        w.add(text)
    for text in boundary_inputs():
        w.add(text)
    print("inputs written: %d (keyword %d, previous version %d, untagged %d)" %
          (sum(w.count.values()), w.count["k"], w.count["p"], w.count["u"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())

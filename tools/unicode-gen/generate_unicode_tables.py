#!/usr/bin/env python3
"""Writes core/vunicodetables.cpp from the Unicode Character Database.

Usage:
    generate_unicode_tables.py [--ucd DIR] [--output FILE]
    generate_unicode_tables.py --check [--ucd DIR] [--output FILE]

DIR holds UnicodeData.txt, SpecialCasing.txt and CaseFolding.txt (Debian's unicode-data package
installs them in /usr/share/unicode). The first form writes the tables; --check regenerates them
in memory and fails when the committed file differs. Either way the generator first verifies its
tables: it looks every code point up the way the library does and compares the result with the
raw data. Exit status: 0 success, 1 mismatch or failed verification, 77 input missing.
"""

import argparse
import os
import re
import sys

CATEGORIES = [
    "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No",
    "Pc", "Pd", "Ps", "Pe", "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So",
    "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co", "Cn",
]
CATEGORY_INDEX = {name: i for i, name in enumerate(CATEGORIES)}
CODE_POINTS = 0x110000
BLOCK_SHIFT = 7
BLOCK_SIZE = 1 << BLOCK_SHIFT

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUTPUT = os.path.normpath(os.path.join(HERE, "..", "..", "core", "vunicodetables.cpp"))


def read_version(path, stem):
    with open(path, encoding="utf-8") as f:
        first = f.readline()
    match = re.match(r"#\s*%s-(\d+\.\d+\.\d+)\.txt" % stem, first)
    if not match:
        raise SystemExit("%s: no version line" % path)
    return match.group(1)


def data_lines(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


class Database:
    def __init__(self, ucd):
        self.version = read_version(os.path.join(ucd, "CaseFolding.txt"), "CaseFolding")
        special_version = read_version(os.path.join(ucd, "SpecialCasing.txt"), "SpecialCasing")
        if special_version != self.version:
            raise SystemExit("CaseFolding.txt is %s but SpecialCasing.txt is %s" % (self.version, special_version))
        self.category = ["Cn"] * CODE_POINTS
        self.digit = [-1] * CODE_POINTS
        self.lower = list(range(CODE_POINTS))
        self.upper = list(range(CODE_POINTS))
        self.title = list(range(CODE_POINTS))
        self.fold = list(range(CODE_POINTS))
        self.full_lower = {}
        self.full_upper = {}
        self.full_title = {}
        self.full_fold = {}
        self._read_unicode_data(os.path.join(ucd, "UnicodeData.txt"))
        self._read_special_casing(os.path.join(ucd, "SpecialCasing.txt"))
        self._read_case_folding(os.path.join(ucd, "CaseFolding.txt"))

    def _read_unicode_data(self, path):
        range_start = None
        for fields in data_lines(path):
            cp = int(fields[0], 16)
            name, category = fields[1], fields[2]
            if name.endswith(", First>"):
                range_start = cp
                continue
            first = range_start if name.endswith(", Last>") else cp
            range_start = None
            for c in range(first, cp + 1):
                self.category[c] = category
                if fields[6]:
                    self.digit[c] = int(fields[6])
            # Ranges carry no case mappings.
            if fields[12]:
                self.upper[cp] = int(fields[12], 16)
            if fields[13]:
                self.lower[cp] = int(fields[13], 16)
            # An empty title-case field means: the same as the upper-case mapping.
            self.title[cp] = int(fields[14], 16) if fields[14] else self.upper[cp]

    def _read_special_casing(self, path):
        for fields in data_lines(path):
            # Lines with a condition (language or context) are left out: the library applies
            # only the unconditional mappings.
            if len(fields) > 4 and fields[4]:
                continue
            cp = int(fields[0], 16)
            lower, title, upper = ([int(x, 16) for x in f.split()] for f in fields[1:4])
            self.full_lower[cp] = lower
            self.full_title[cp] = title
            self.full_upper[cp] = upper

    def _read_case_folding(self, path):
        for fields in data_lines(path):
            cp, status, mapping = int(fields[0], 16), fields[1], [int(x, 16) for x in fields[2].split()]
            if status in ("C", "S"):
                self.fold[cp] = mapping[0]
            if status == "F":
                self.full_fold[cp] = mapping

    def full(self, kind, cp):
        table = {"lower": self.full_lower, "upper": self.full_upper,
                 "title": self.full_title, "fold": self.full_fold}[kind]
        simple = {"lower": self.lower, "upper": self.upper, "title": self.title, "fold": self.fold}[kind]
        return table.get(cp, [simple[cp]])


def build_tables(db):
    special = [0]  # index 0 means "no full mapping beyond the simple one"
    special_index = {}

    def special_for(kind, cp):
        simple = {"lower": db.lower, "upper": db.upper, "title": db.title, "fold": db.fold}[kind][cp]
        mapping = db.full(kind, cp)
        if mapping == [simple]:
            return 0
        key = tuple(mapping)
        if key not in special_index:
            special_index[key] = len(special)
            special.append(len(mapping))
            special.extend(mapping)
        return special_index[key]

    unassigned = (CATEGORY_INDEX["Cn"], -1, 0, 0, 0, 0, 0, 0, 0, 0)
    properties = [unassigned]
    property_index = {unassigned: 0}
    per_code_point = []
    for cp in range(CODE_POINTS):
        record = (CATEGORY_INDEX[db.category[cp]], db.digit[cp],
                  special_for("lower", cp), special_for("upper", cp),
                  special_for("title", cp), special_for("fold", cp),
                  db.lower[cp] - cp, db.upper[cp] - cp, db.title[cp] - cp, db.fold[cp] - cp)
        if record not in property_index:
            property_index[record] = len(properties)
            properties.append(record)
        per_code_point.append(property_index[record])

    stage1 = []
    stage2 = []
    block_index = {}
    for start in range(0, CODE_POINTS, BLOCK_SIZE):
        block = tuple(per_code_point[start:start + BLOCK_SIZE])
        if block not in block_index:
            block_index[block] = len(stage2) // BLOCK_SIZE
            stage2.extend(block)
        stage1.append(block_index[block])
    if len(special) > 0xFFFF or len(properties) > 0xFFFF or len(stage2) // BLOCK_SIZE > 0xFFFF:
        raise SystemExit("tables outgrew their 16-bit indexes")
    return stage1, stage2, properties, special


def verify(db, stage1, stage2, properties, special):
    """Looks every code point up as vunicodetables_p.h does and compares with the raw data."""
    def full(index, simple):
        if index == 0:
            return [simple]
        count = special[index]
        return special[index + 1:index + 1 + count]

    failures = 0
    for cp in range(CODE_POINTS):
        block = stage1[cp >> BLOCK_SHIFT]
        p = properties[stage2[(block << BLOCK_SHIFT) | (cp & (BLOCK_SIZE - 1))]]
        category, digit, fl, fu, ft, ff, dl, du, dt, df = p
        expected = (CATEGORY_INDEX[db.category[cp]], db.digit[cp], db.lower[cp], db.upper[cp],
                    db.title[cp], db.fold[cp])
        got = (category, digit, cp + dl, cp + du, cp + dt, cp + df)
        ok = got == expected
        ok = ok and full(fl, cp + dl) == db.full("lower", cp) and full(fu, cp + du) == db.full("upper", cp)
        ok = ok and full(ft, cp + dt) == db.full("title", cp) and full(ff, cp + df) == db.full("fold", cp)
        if not ok:
            failures += 1
            if failures < 10:
                sys.stderr.write("verification failed at U+%04X\n" % cp)
    # Case-insensitive comparison folds UTF-16 text in place, which relies on simple folding
    # keeping every character in its plane (basic or supplementary).
    for cp in range(CODE_POINTS):
        if (cp < 0x10000) != (db.fold[cp] < 0x10000):
            sys.stderr.write("simple folding of U+%04X leaves its plane\n" % cp)
            failures += 1
    if properties[0] != (CATEGORY_INDEX["Cn"], -1, 0, 0, 0, 0, 0, 0, 0, 0):
        sys.stderr.write("properties[0] is not the unassigned record\n")
        failures += 1
    return failures == 0


def format_numbers(values, per_line):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(str(v) for v in values[i:i + per_line]) + ",")
    return "\n".join(lines)


def render(db, stage1, stage2, properties, special):
    out = []
    out.append("// Generated by tools/unicode-gen/generate_unicode_tables.py from the Unicode Character")
    out.append("// Database %s (UnicodeData.txt, SpecialCasing.txt, CaseFolding.txt). Do not edit." % db.version)
    out.append("// To regenerate: python3 tools/unicode-gen/generate_unicode_tables.py --ucd /usr/share/unicode")
    out.append("// To check that regenerating changes nothing: the same with --check.")
    out.append("")
    out.append('#include "vunicodetables_p.h"')
    out.append("")
    out.append("namespace VUnicodeTables {")
    out.append("")
    out.append('const char unicodeVersion[] = "%s";' % db.version)
    out.append("")
    out.append("const uint16_t stage1[codePointCount >> blockShift] = {")
    out.append(format_numbers(stage1, 24))
    out.append("};")
    out.append("")
    out.append("const uint16_t stage2[] = {")
    out.append(format_numbers(stage2, 24))
    out.append("};")
    out.append("")
    out.append("// category, digit value, full lower, upper, title, fold, then the simple deltas")
    out.append("const Properties properties[] = {")
    for p in properties:
        out.append("    {%s}," % ", ".join(str(v) for v in p))
    out.append("};")
    out.append("")
    out.append("const uint32_t specialCasing[] = {")
    out.append(format_numbers(special, 16))
    out.append("};")
    out.append("")
    out.append("} // namespace VUnicodeTables")
    out.append("")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--ucd", default="/usr/share/unicode")
    parser.add_argument("--output", default=DEFAULT_OUTPUT)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    for name in ("UnicodeData.txt", "SpecialCasing.txt", "CaseFolding.txt"):
        if not os.path.exists(os.path.join(args.ucd, name)):
            sys.stderr.write("%s not found in %s (install the unicode-data package)\n" % (name, args.ucd))
            return 77

    db = Database(args.ucd)
    tables = build_tables(db)
    if not verify(db, *tables):
        return 1
    text = render(db, *tables)

    if args.check:
        try:
            with open(args.output, encoding="utf-8") as f:
                committed = f.read()
        except OSError:
            committed = None
        if committed != text:
            match = re.search(r"Database (\S+) \(", committed or "")
            if match and match.group(1) != db.version:
                sys.stderr.write("%s was made from Unicode %s; the installed data is %s\n"
                                 % (args.output, match.group(1), db.version))
            else:
                sys.stderr.write("%s differs from what the generator writes; regenerate it\n" % args.output)
            return 1
        print("unicode tables up to date (Unicode %s)" % db.version)
        return 0

    with open(args.output, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote %s (Unicode %s)" % (args.output, db.version))
    return 0


if __name__ == "__main__":
    sys.exit(main())

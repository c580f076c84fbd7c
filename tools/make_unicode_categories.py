#!/usr/bin/env python3
"""Writes engine/codec/UnicodeCategoryTable.cpp: the general category of every code point as runs.

Each run is the first code point of a stretch of one category; a stretch ends where the next begins.
The data is the Unicode database that Python ships (the `unicodedata` module), so no library is needed
at run time; the file names the database version it was made from.

    python3 tools/make_unicode_categories.py            # writes into engine/codec
    python3 tools/make_unicode_categories.py OUT_FILE
"""

import os
import sys
import unicodedata

# The order of engine::UnicodeCategory.
CATEGORIES = ["Cn", "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No", "Pc", "Pd", "Ps",
              "Pe", "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co"]


def runs():
    previous = None
    for code in range(0x110000):
        category = unicodedata.category(chr(code))
        if category != previous:
            yield code, category
            previous = category


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "engine", "codec",
                                                             "UnicodeCategoryTable.cpp")
    entries = [f"{{0x{code:X}, C::{category}}}" for code, category in runs()]
    lines = []
    for i in range(0, len(entries), 6):
        lines.append("    " + ", ".join(entries[i:i + 6]) + ",")
    with open(out, "w", encoding="utf-8") as f:
        f.write("// Made by tools/make_unicode_categories.py from the Unicode database "
                f"{unicodedata.unidata_version}; do not edit by hand.\n\n")
        f.write('#include "engine/codec/UnicodeCategory.h"\n\n')
        f.write("namespace engine::unicode_data {\n\n")
        f.write("using C = UnicodeCategory;\n\n")
        f.write(f"const CategoryRun kCategoryRuns[] = {{\n")
        f.write("\n".join(lines) + "\n};\n\n")
        f.write(f"const std::size_t kCategoryRunCount = {len(entries)};\n\n")
        f.write("}  // namespace engine::unicode_data\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the list of every JSON record the model layer declares, for the record-reader target.

Usage: record_list.py <model folder> <output file>
"""
import pathlib
import re
import sys

RECORD = re.compile(r"^\s*JSON_RECORD(?:_EXTENDS)?\(\s*([A-Za-z_][A-Za-z_0-9]*)", re.M)
NAMESPACE = re.compile(r"^namespace\s+([A-Za-z_][A-Za-z_0-9:]*)\s*\{", re.M)
CLOSE = re.compile(r"^\}\s*//\s*namespace", re.M)


def records(header: pathlib.Path):
    text = header.read_text(encoding="utf-8")
    # (offset, kind, name) events in file order, to know each record's namespace.
    events = [(m.start(), "open", m.group(1)) for m in NAMESPACE.finditer(text)]
    events += [(m.start(), "close", "") for m in CLOSE.finditer(text)]
    events += [(m.start(), "record", m.group(1)) for m in RECORD.finditer(text)]
    scope = []
    for _, kind, name in sorted(events):
        if kind == "open":
            scope.append(name)
        elif kind == "close" and scope:
            scope.pop()
        elif kind == "record":
            yield "::".join(scope + [name])


def main():
    model, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    headers = sorted(p for p in model.rglob("*.h"))
    lines = ["// Generated from the model headers; do not edit."]
    names = []
    for header in headers:
        found = list(records(header))
        if not found:
            continue
        lines.append(f'#include "model/{header.relative_to(model).as_posix()}"')
        names += found
    lines.append("#define QORV_EACH_RECORD(X) \\")
    lines += [f"    X(::{name}) \\" for name in names]
    lines.append("")
    text = "\n".join(lines) + "\n"
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()

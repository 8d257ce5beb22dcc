#!/usr/bin/env python3
"""Checks the layering of the program's libraries (see CMakeLists.txt beside this file).

Usage: check_layers.py MANIFEST. Prints one line per fault and exits with 1 when there is one.
"""

import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*(?:include|import)\s*([<"])([^>"]+)[>"]'
                     r'|__has_include\s*\(\s*([<"])([^>"]+)[>"]')
WINDOW_MODULES = ("QtWidgets", "QtPrintSupport")
LOWER_MODULES = ("QtCore", "QtGui")


def module_headers(qt_root, module):
    folder = os.path.join(qt_root, module)
    return set(os.listdir(folder)) if os.path.isdir(folder) else set()


def window_header_names(qt_root):
    """The names by which a file can reach a window module without its folder: every header
    of those modules that no lower module provides under the same name."""
    lower = set()
    for module in LOWER_MODULES:
        lower |= module_headers(qt_root, module)
    names = set(WINDOW_MODULES)
    for module in WINDOW_MODULES:
        names |= module_headers(qt_root, module) - lower
    return names


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            for match in INCLUDE.finditer(line):
                name = match.group(2) or match.group(4)
                yield number, name.strip()


def is_window_header(name, window_names):
    parts = name.replace("\\", "/").split("/")
    if any(part in WINDOW_MODULES for part in parts[:-1]):
        return True
    return parts[-1] in window_names and (len(parts) == 1 or parts[-2] == "qt6")


def folder_of(name, folders):
    """The program folder an include names (the longest one that prefixes it), or None."""
    best = None
    for folder in folders:
        if name.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def main():
    with open(sys.argv[1], encoding="utf-8") as text:
        manifest = json.load(text)
    source = manifest["source"]
    window_names = window_header_names(manifest["qt_root"])
    libraries = manifest["libraries"]
    folders = {library["folder"] for library in libraries}
    window_files = {f for library in libraries if not library["logic"] for f in library["files"]}
    faults = []
    for library in libraries:
        name, own, logic = library["name"], library["folder"], library["logic"]
        allowed = {own, *library["links"]}
        if logic:
            for qt in library["qt"]:
                if qt.split("::")[-1] in ("Widgets", "PrintSupport"):
                    faults.append(f"{name}: a logic library links {qt}")
        for file in library["files"]:
            for number, header in includes(os.path.join(source, file)):
                where = f"src/{file}:{number}: {name}"
                if logic and is_window_header(header, window_names):
                    faults.append(f"{where} is logic and includes the window header <{header}>")
                    continue
                folder = folder_of(header, folders)
                if folder is None:
                    continue
                if folder not in allowed:
                    faults.append(f"{where} includes \"{header}\" from {folder}/, "
                                  f"a folder whose library {name} does not link "
                                  f"(it may use {', '.join(sorted(allowed))})")
                elif logic and header in window_files:
                    faults.append(f"{where} is logic and includes \"{header}\" of a window library")
    for fault in faults:
        print(fault)
    checked = sum(len(library["files"]) for library in libraries)
    print(f"{len(faults)} layering faults in {checked} files of {len(libraries)} libraries")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

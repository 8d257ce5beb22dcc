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
SOURCE_ENDINGS = (".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx")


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
    """(line number, quoted?, name) of every include of a file."""
    with open(path, encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            for match in INCLUDE.finditer(line):
                quoted = (match.group(1) or match.group(3)) == '"'
                name = (match.group(2) or match.group(4)).strip()
                yield number, quoted, name


def is_window_header(name, window_names):
    parts = name.replace("\\", "/").split("/")
    if any(part in WINDOW_MODULES for part in parts[:-1]):
        return True
    return parts[-1] in window_names and (len(parts) == 1 or parts[-2] == "qt6")


def resolve(name, quoted, including_file, search_path):
    """The file an include reaches, as the compiler finds it: a quoted name first beside the
    including file, then every name along the include path. None when it reaches no file
    there (Qt's and the standard library's headers)."""
    name = name.replace("\\", "/")
    places = [os.path.dirname(including_file)] if quoted else []
    for place in places + search_path:
        candidate = os.path.normpath(os.path.join(place, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def program_file(path, source):
    """The path of a file below src/, relative to it, or None for a file elsewhere."""
    relative = os.path.relpath(path, source)
    return None if relative.startswith("..") else relative.replace(os.sep, "/")


def folder_of(name, folders):
    """The program folder that holds a file (the longest one that prefixes it), or None."""
    best = None
    for folder in folders:
        if name.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def files_on_disk(source):
    """Every source and header file below src/, relative to it."""
    found = []
    for root, _, names in os.walk(source):
        for name in names:
            if name.endswith(SOURCE_ENDINGS):
                found.append(program_file(os.path.join(root, name), source))
    return sorted(found)


def main():
    with open(sys.argv[1], encoding="utf-8") as text:
        manifest = json.load(text)
    source = manifest["source"]
    window_names = window_header_names(manifest["qt_root"])
    targets = manifest["targets"]
    folders = {target["folder"] for target in targets}
    owned = {f for target in targets for f in target["files"]}
    window_files = {f for target in targets if not target["logic"] for f in target["files"]}
    faults = [f"src/{file}: belongs to no target of the build (name it in its folder's CMakeLists.txt)"
              for file in files_on_disk(source) if file not in owned]
    for target in targets:
        name, own, logic = target["name"], target["folder"], target["logic"]
        allowed = {own, *target["links"]}
        if logic:
            for qt in target["qt"]:
                if qt.split("::")[-1] in ("Widgets", "PrintSupport"):
                    faults.append(f"{name}: a logic library links {qt}")
        for file in target["files"]:
            path = os.path.join(source, file)
            for number, quoted, header in includes(path):
                where = f"src/{file}:{number}: {name}"
                reached = resolve(header, quoted, path, target["include_path"])
                program_header = reached and program_file(reached, source)
                if not program_header:
                    if logic and is_window_header(header, window_names):
                        faults.append(f"{where} is logic and includes the window header <{header}>")
                        continue
                    # A generated header beside the build: judged by the name it is included by.
                    program_header = header
                folder = folder_of(program_header, folders)
                if folder is None:
                    continue
                if folder not in allowed:
                    faults.append(f"{where} includes \"{header}\" ({program_header}) from {folder}/, "
                                  f"a folder whose library {name} does not link "
                                  f"(it may use {', '.join(sorted(allowed))})")
                elif logic and program_header in window_files:
                    faults.append(f"{where} is logic and includes \"{header}\" ({program_header}) "
                                  f"of a window library")
    for fault in faults:
        print(fault)
    checked = sum(len(target["files"]) for target in targets)
    print(f"{len(faults)} layering faults in {checked} files of {len(targets)} targets")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks the layering of the program's libraries on what the build really did (see
CMakeLists.txt beside this file).

Usage: check_layers.py MANIFEST. Prints one line per fault and exits with 1 when there is one.
"""

import json
import os
import re
import shlex
import subprocess
import sys

WINDOW_MODULES = {"QtWidgets": "Qt Widgets", "QtPrintSupport": "Qt Print Support"}
# A library of Qt Widgets or Qt Print Support on a link line or in a program's needs.
WINDOW_LIBRARY = re.compile(r"^(?:-l|lib)?Qt6?(Widgets|PrintSupport)(?:\.so(?:\.[0-9.]*)?|\.a)?$")
TEST_TREES = ("tests", "bench", "fuzz")
SOURCE_ENDINGS = (".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".tcc", ".def", ".c", ".cc", ".cpp",
                  ".cxx")
LINEMARKER = re.compile(r'^# (\d+) "((?:[^"\\]|\\.)*)"((?: \d+)*)$')
# At most this many objects are run through the preprocessor to find where a header comes in.
TRACED_OBJECTS = 40


def below(path, root):
    """path relative to root, or None when it lies outside it."""
    relative = os.path.relpath(path, root)
    return None if relative == ".." or relative.startswith("../") else relative


def folder_of(name, folders):
    """The program folder that holds a path relative to src/ (the longest prefix), or None."""
    best = None
    for folder in folders:
        if (name.startswith(folder + "/") or name == folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def run(command, cwd):
    return subprocess.run(command, cwd=cwd, capture_output=True, text=True, errors="replace")


class Build:
    def __init__(self, manifest):
        self.project = os.path.realpath(manifest["project"])
        self.build = os.path.realpath(manifest["build"])
        self.source = os.path.join(self.project, "src")
        self.ninja = manifest["ninja"]
        self.readelf = manifest["readelf"]
        self.targets = {t["name"]: t for t in manifest["targets"]}
        self.logic_tests = manifest["logic_tests"]
        self.owners = {}
        self.folders = {}
        self.object_owner = {}
        self.file_owner = {}
        for target in manifest["targets"]:
            name = target["name"]
            self.folders.setdefault(target["folder"], set()).add(name)
            for file in target["files"]:
                self.owners.setdefault(os.path.realpath(os.path.join(self.source, file)), set()).add(name)
            target["objects"] = [self.in_build(o) for o in target["objects"].split(";") if o]
            for obj in target["objects"]:
                self.object_owner[obj] = name
            if target["file"]:
                self.file_owner[self.in_build(target["file"])] = name
        self.places = {}

    def in_build(self, path):
        """A path as Ninja names it: relative to the build folder."""
        return os.path.normpath(os.path.relpath(os.path.join(self.build, path), self.build))

    def shown(self, path):
        """A path for a message: relative to the project where it lies in it."""
        real = os.path.join(self.build, path)
        relative = below(os.path.normpath(real), self.project)
        return relative if relative is not None else os.path.normpath(real)

    def is_window(self, name):
        return not self.targets[name]["logic"]

    def place(self, path):
        """What a header the compiler read is: (kind, detail), or None for a header of the
        system or of a lower Qt module. Kinds: qt (detail: the module's name), tests (the
        tree), program (the set of targets that own it), stray."""
        if path in self.places:
            return self.places[path]
        real = os.path.realpath(os.path.join(self.build, path))
        result = None
        parts = real.split("/")
        module = next((WINDOW_MODULES[p] for p in parts[:-1] if p in WINDOW_MODULES), None)
        in_build = below(real, self.build)
        in_project = below(real, self.project)
        if module:
            result = ("qt", module)
        elif in_build is not None:
            top = in_build.split("/")[0]
            if top in TEST_TREES:
                result = ("tests", top)
            elif top == "src":
                # Generated beside the build: by the target whose autogen folder holds it, else
                # by the libraries of the folder that made it.
                autogen = next((p[:-len("_autogen")] for p in parts if p.endswith("_autogen")
                                and p[:-len("_autogen")] in self.targets), None)
                folder = folder_of(in_build[len("src/"):], self.folders)
                if autogen:
                    result = ("program", {autogen})
                elif folder is not None:
                    result = ("program", set(self.folders[folder]))
                else:
                    result = ("stray", None)
            else:
                result = ("stray", None)
        elif in_project is not None:
            top = in_project.split("/")[0]
            if top in TEST_TREES:
                result = ("tests", top)
            elif real in self.owners:
                result = ("program", self.owners[real])
            else:
                result = ("stray", None)
        self.places[path] = result
        return result


def files_on_disk(source):
    """Every source and header file below src/, relative to it."""
    found = []
    for root, _, names in os.walk(source):
        for name in names:
            if name.endswith(SOURCE_ENDINGS):
                found.append(os.path.relpath(os.path.join(root, name), source))
    return sorted(found)


def read_deps(build):
    """Every object's headers from Ninja's log of the compiler's dependency lists."""
    result = run([build.ninja, "-t", "deps"], build.build)
    deps = {}
    current = None
    for line in result.stdout.splitlines():
        if not line.strip():
            current = None
        elif not line[0].isspace():
            obj = line.split(": #deps")[0]
            current = deps.setdefault(os.path.normpath(obj), [])
        elif current is not None:
            current.append(line.strip())
    return deps


def read_links(build, outputs):
    """The items of the link line of each output (libraries, objects, -l names)."""
    result = run([build.ninja, "-t", "commands", "-s", *outputs], build.build)
    links = {}
    for line in result.stdout.splitlines():
        try:
            words = shlex.split(line)
        except ValueError:
            continue
        if "-o" not in words:
            continue
        output = os.path.normpath(words[words.index("-o") + 1])
        # Libraries handed to the linker in an option (-Wl,-lQt6Widgets) count as well.
        words = [part for word in words
                 for part in (word.split(",")[1:] if word.startswith("-Wl,") else [word])]
        items = [w for w in words if w.startswith("-l") or re.search(r"\.(a|o|so)(\.[0-9.]*)?$", w)]
        links[output] = [w for w in items if os.path.normpath(w) != output]
    return links


def read_needed(build, programs):
    """The shared libraries each program needs at run time (readelf -d)."""
    needed = {p: None for p in programs}
    if not programs:
        return needed
    result = run([build.readelf, "-d", *programs], build.build)
    current = programs[0]
    for line in result.stdout.splitlines():
        if line.startswith("File: "):
            current = line[len("File: "):].strip()
        match = re.search(r"\(NEEDED\).*\[(.*)\]", line)
        if match and current in needed:
            needed[current] = (needed[current] or []) + [match.group(1)]
    return needed


def include_tree(build, obj):
    """The preprocessor's view of one object: for the real path of every file it read, the first
    time it came in, as {"path": as written, "parent": the includer's entry, "line": of the
    include there}; None when the object cannot be preprocessed."""
    result = run([build.ninja, "-t", "commands", "-s", obj], build.build)
    lines = result.stdout.strip().splitlines()
    if result.returncode != 0 or not lines:
        return None
    words = shlex.split(lines[-1])
    command = []
    skip = False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MT", "-MF", "-MQ"):
            skip = True
        elif word not in ("-c", "-MD", "-MMD"):
            command.append(word)
    process = subprocess.Popen(command + ["-E"], cwd=build.build, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True, errors="replace")
    first = {}
    stack = []
    for line in process.stdout:
        if not line.startswith("# "):
            continue
        match = LINEMARKER.match(line.rstrip("\n"))
        if not match:
            continue
        number, path, flags = int(match.group(1)), match.group(2), match.group(3).split()
        if "1" in flags:
            node = {"path": path, "parent": stack[-1] if stack else None, "line": None}
            stack.append(node)
            real = os.path.realpath(os.path.join(build.build, path))
            first.setdefault(real, node)
        elif "2" in flags:
            if stack:
                stack.pop()["line"] = number - 1
        elif stack:
            stack[-1]["path"] = path
        else:
            stack.append({"path": path, "parent": None, "line": None})
    process.wait()
    return first if process.returncode == 0 else None


def header_faults(build, target, deps):
    """(reason, kind, header) for each header an object of a target read against the rules;
    kind names what the header is in a few words."""
    name = target["name"]
    logic = target["logic"]
    allowed = {name, *target["linked"]}
    found = []
    for header in deps:
        place = build.place(header)
        if place is None:
            continue
        where, detail = place
        fault = None
        if where == "qt":
            if logic:
                fault = (f"is logic and reads a header of {detail}", detail)
        elif where == "tests":
            fault = (f"reads a header of {detail}/", f"{detail}/")
        elif where == "stray":
            fault = ("reads a header that belongs to no target (name it in its folder's CMakeLists.txt)",
                     "no target")
        else:
            owners = ", ".join(sorted(detail))
            window = logic and all(build.is_window(o) for o in detail)
            if window:
                fault = (f"is logic and reads a header of the window library {owners}", owners)
            elif not detail & allowed:
                fault = (f"reads a header of {owners}, which it does not link", owners)
        if fault:
            found.append((*fault, header))
    return found


def directive_start(build, path, line):
    """The first line of the include directive that ends on a line (it may be continued)."""
    try:
        with open(os.path.join(build.build, path), encoding="utf-8", errors="replace") as text:
            lines = text.read().splitlines()
    except OSError:
        return line
    while 1 < line <= len(lines) + 1 and lines[line - 2].rstrip().endswith("\\"):
        line -= 1
    return line


def made_from(build, path):
    """The template a generated header of the build was configured from, if there is one."""
    relative = below(os.path.realpath(os.path.join(build.build, path)), os.path.join(build.build, "src"))
    if relative is None:
        return None
    folder = folder_of(relative, build.folders)
    if folder is None:
        return None
    template = os.path.join(build.source, folder, os.path.basename(relative) + ".in")
    return template if os.path.isfile(template) else None


def check_headers(build, deps, faults):
    traced = 0
    checked = 0
    for name, target in build.targets.items():
        groups = {}
        header_group = {}
        for obj in target["objects"]:
            if obj not in deps:
                faults.append(f"{obj}: {name} has no record of its headers: build every target before the test")
                continue
            checked += 1
            found = header_faults(build, target, deps[obj])
            if not found:
                continue
            fresh = [header for _, _, header in found if header not in header_group]
            tree = None
            if fresh and traced < TRACED_OBJECTS:
                traced += 1
                tree = include_tree(build, obj)
            by_real = {os.path.realpath(os.path.join(build.build, h)): h for _, _, h in found}
            for header in fresh:
                if header in header_group:
                    continue
                key = ("", 0, header)
                node = tree.get(os.path.realpath(os.path.join(build.build, header))) if tree else None
                if node:
                    # The outermost file on the way in that breaks a rule, and the line that
                    # includes it.
                    chain = []
                    while node and node["parent"] is not None:
                        chain.append(node)
                        node = node["parent"]
                    for step in reversed(chain):
                        step_header = by_real.get(os.path.realpath(os.path.join(build.build, step["path"])))
                        if step_header is not None:
                            key = (step["parent"]["path"], step["line"] or 0, step_header)
                            break
                group = groups.setdefault(key, {"headers": set(), "objects": set(), "first": obj})
                group["headers"].add(header)
                header_group[header] = key
            for _, _, header in found:
                groups[header_group[header]]["objects"].add(obj)
        for (includer, line, header), group in sorted(groups.items()):
            faults_of = {h: (r, k) for r, k, h in header_faults(build, target, group["headers"] | {header})}
            reason = faults_of[header][0]
            written = build.shown(header)
            real = build.shown(os.path.realpath(os.path.join(build.build, header)))
            what = written if real == written else f"{written} ({real})"
            more = {}
            for other in group["headers"] - {header}:
                kind = faults_of[other][1]
                more[kind] = more.get(kind, 0) + 1
            details = []
            if includer:
                where = build.shown(includer)
                if line:
                    where += f":{directive_start(build, includer, line)}"
                template = made_from(build, includer)
                if template:
                    details.append(f"made from {build.shown(template)}")
            else:
                where = f"{group['first']}"
            if more:
                counts = [f"{count} of {kind}" for kind, count in sorted(more.items())]
                total = sum(more.values())
                details.append(f"through it {total} more header{'s' if total > 1 else ''}: {', '.join(counts)}")
            details.append(f"{len(group['objects'])} object{'s' if len(group['objects']) > 1 else ''}")
            faults.append(f"{where}: {name} {reason}: {what} ({'; '.join(details)})")
    return checked


def cmake_line(build, target, words):
    """Where a target's links are written: the line of its CMakeLists.txt naming one of words
    in a target_link_libraries of it, else the line that starts one."""
    path = os.path.join(target["source_dir"], "CMakeLists.txt")
    try:
        with open(path, encoding="utf-8") as text:
            lines = text.read().splitlines()
    except OSError:
        return build.shown(path)
    start = None
    first = None
    for number, line in enumerate(lines, 1):
        if re.match(r"\s*target_link_libraries\s*\(\s*" + re.escape(target["name"]) + r"\b", line):
            start = number
            first = first or number
        if start is not None:
            if any(re.search(r"\b" + re.escape(w), line) for w in words):
                return f"{build.shown(path)}:{number}"
            if ")" in line.split("#")[0]:
                start = None
    return f"{build.shown(path)}:{first}" if first else build.shown(path)


def check_links(build, links, faults):
    """Resolves each target's link to the targets it holds and judges the logic libraries'."""
    wrong = {}
    for name, target in build.targets.items():
        items = links.get(build.in_build(target["link"]))
        if items is None:
            faults.append(f"{name}: no link line in the build for {target['link']}")
            target["linked"] = set()
            continue
        linked = set()
        found = []
        for item in items:
            normal = os.path.normpath(item)
            owner = build.file_owner.get(normal) or build.object_owner.get(normal)
            if owner:
                if owner != name:
                    linked.add(owner)
                if target["logic"] and build.is_window(owner):
                    found.append((f"the window library {owner}", [owner]))
            elif WINDOW_LIBRARY.match(os.path.basename(item)):
                module = WINDOW_LIBRARY.match(os.path.basename(item)).group(1)
                if target["logic"]:
                    found.append((f"{item} (Qt {'Widgets' if module == 'Widgets' else 'Print Support'})",
                                  [module]))
            elif below(os.path.join(build.build, normal), build.build) is not None \
                    and normal.split("/")[0] in TEST_TREES and normal.endswith(".a"):
                if target["logic"]:
                    found.append((f"{normal}, a library of {normal.split('/')[0]}/", [os.path.basename(normal)]))
        target["linked"] = linked
        wrong[name] = found
    for name, found in wrong.items():
        target = build.targets[name]
        for what, words in found:
            # Reported where it comes in: the libraries that get it through a lower one follow.
            if any(what in [w for w, _ in wrong.get(lower, [])] for lower in target["linked"]):
                continue
            above = sorted(other for other, other_found in wrong.items()
                           if other != name and name in build.targets[other]["linked"]
                           and what in [w for w, _ in other_found])
            tail = f" (and so do {', '.join(above)}, which link it)" if above else ""
            faults.append(f"{cmake_line(build, target, words)}: {name} is logic and links {what}{tail}")


def check_logic_tests(build, links, faults):
    programs = [build.in_build(p["file"]) for p in build.logic_tests]
    needed = read_needed(build, [p for p in programs if os.path.isfile(os.path.join(build.build, p))])
    for test, program in zip(build.logic_tests, programs):
        items = links.get(program)
        if items is None:
            faults.append(f"{program}: no link line in the build")
            continue
        for item in items:
            if WINDOW_LIBRARY.match(os.path.basename(item)):
                faults.append(f"{program}: {test['name']} has the widget-free test support (kelvor_add_tests) "
                           f"but links {item}")
        libraries = needed.get(program)
        if libraries is None:
            faults.append(f"{program}: {test['name']} is not built (or readelf cannot read it)")
            continue
        for library in libraries:
            if WINDOW_LIBRARY.match(library):
                faults.append(f"{program}: {test['name']} has the widget-free test support but needs {library} "
                           f"(readelf -d)")
    return len(programs)


def main():
    with open(sys.argv[1], encoding="utf-8") as text:
        build = Build(json.load(text))
    faults = []
    owned = {os.path.relpath(path, build.source) for path in build.owners}
    for file in files_on_disk(build.source):
        if file not in owned:
            faults.append(f"src/{file}: belongs to no target of the build (name it in its folder's CMakeLists.txt)")
    outputs = [build.in_build(t["link"]) for t in build.targets.values()]
    outputs += [build.in_build(p["file"]) for p in build.logic_tests]
    links = read_links(build, outputs)
    check_links(build, links, faults)
    checked = check_headers(build, read_deps(build), faults)
    programs = check_logic_tests(build, links, faults)
    for fault in faults:
        print(fault)
    print(f"{len(faults)} layering faults in {checked} objects and the links of {len(build.targets)} "
          f"targets of src/ and {programs} widget-free test programs")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The project's include graph: which folder includes which, read from the sources.

  includeGraph.py check [--root DIR]    fails (status 1) on every include that goes from a floor
                                        up to a higher one or sideways to another folder of the
                                        same floor, and on an include of another folder of app/
                                        that does not name the folder; the floors are the
                                        README's "Floors" table
  includeGraph.py report [--root DIR]   folders, arrows between them, arrows back up and loops,
                                        for the whole tree and for app/, and include loops
                                        between the classes of each folder

Every quoted include of a file under app/, libs/, src/ or platform/ is resolved as the compiler
would find it: beside the including file first, else by the one header of the tree whose path
ends with the included name. Includes that resolve to no header of the tree (system and library
headers) are not arrows. testing/ and bench/ stand beside the floors and are not read.
"""
import argparse
import os
import re
import sys
from collections import defaultdict

READ_TOPS = ("app", "libs", "src", "platform")
HEADER_SUFFIXES = (".h", ".hpp", ".hh", ".inl", ".ipp")
SOURCE_SUFFIXES = HEADER_SUFFIXES + (".c", ".cc", ".cpp", ".cxx")
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
BLOCK_COMMENT_RE = re.compile(r"/\*.*?\*/", re.DOTALL)


# ---------------------------------------------------------------------------------------------
# The floors table

def read_floors(readme_path):
    """Returns [(floor number, [folder, ...])] from the README's "Floors" table, ground first.

    The table is the first Markdown table after the "## Floors" heading; its first column is the
    floor's number, its second the floor's folders in backticks."""
    with open(readme_path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    try:
        start = next(i for i, l in enumerate(lines) if l.strip() == "## Floors")
    except StopIteration:
        raise SystemExit(f"{readme_path}: no \"## Floors\" section")
    floors = []
    in_table = False
    for line in lines[start + 1:]:
        if line.startswith("## "):
            break
        if not line.startswith("|"):
            if in_table:
                break
            continue
        in_table = True
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 2 or not cells[0].isdigit():
            continue  # the heading and the rule beneath it
        folders = re.findall(r"`([^`]+)`", cells[1])
        if not folders:
            raise SystemExit(f"{readme_path}: floor {cells[0]} names no folder")
        floors.append((int(cells[0]), [f.rstrip("/") for f in folders]))
    if not floors:
        raise SystemExit(f"{readme_path}: the \"Floors\" section has no table")
    numbers = [n for n, _ in floors]
    if numbers != sorted(set(numbers)):
        raise SystemExit(f"{readme_path}: floor numbers must rise down the table: {numbers}")
    return floors


class FloorMap:
    """Folder of a file and that folder's floor.

    A file belongs to the longest entry of the table it lies in (an entry is a folder or a single
    file). A library's public header under an include/ folder belongs where its source lies: with
    the source of the same name when that lies in an entry nested inside the header's own."""

    def __init__(self, floors, files=()):
        self.floor_of = {}
        for number, folders in floors:
            for folder in folders:
                if folder in self.floor_of:
                    raise SystemExit(f"folder {folder} is on two floors")
                self.floor_of[folder] = number
        self.by_length = sorted(self.floor_of, key=len, reverse=True)
        self.moved = {}
        sources = defaultdict(list)
        for path in files:
            if not path.endswith(HEADER_SUFFIXES):
                sources[os.path.splitext(os.path.basename(path))[0]].append(path)
        for path in files:
            if not path.endswith(HEADER_SUFFIXES) or "/include/" not in path:
                continue
            own = self._entry(path)
            if own is None or own == path:
                continue
            nested = {self._entry(s) for s in sources[os.path.splitext(os.path.basename(path))[0]]}
            nested = {e for e in nested if e and e.startswith(own + "/")}
            if len(nested) == 1:
                self.moved[path] = nested.pop()

    def folder(self, path):
        return self.moved.get(path) or self._entry(path)

    def _entry(self, path):
        for folder in self.by_length:
            if path == folder or path.startswith(folder + "/"):
                return folder
        return None


# ---------------------------------------------------------------------------------------------
# Reading the sources

def list_sources(root):
    files = []
    for top in READ_TOPS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames[:] = sorted(d for d in dirnames if not d.startswith("."))
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    files.append(os.path.relpath(os.path.join(dirpath, name), root))
    return files


def read_includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        text = f.read()
    text = BLOCK_COMMENT_RE.sub("", text)
    return [(text.count("\n", 0, m.start()) + 1, m.group(1)) for m in INCLUDE_RE.finditer(text)]


class Resolver:
    def __init__(self, files):
        self.files = set(files)
        self.by_name = defaultdict(list)
        for path in files:
            if path.endswith(HEADER_SUFFIXES):
                self.by_name[os.path.basename(path)].append(path)

    def resolve(self, including, name):
        """The tree's header an include names, or None for a header from outside the tree."""
        beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
        if beside in self.files:
            return beside
        candidates = [p for p in self.by_name.get(os.path.basename(name), [])
                      if p == name or p.endswith("/" + name)]
        if len(candidates) == 1:
            return candidates[0]
        if not candidates:
            return None
        # Two headers of one name: the one nearest the including file, as its own include
        # folders come first.
        return max(candidates, key=lambda p: len(os.path.commonpath([p, including])))


def read_graph(root):
    """Every include of the tree that names a header of the tree: (file, line, text, header)."""
    files = list_sources(root)
    resolver = Resolver(files)
    edges = []
    for path in files:
        for line, name in read_includes(root, path):
            target = resolver.resolve(path, name)
            if target is not None and target != path:
                edges.append((path, line, name, target))
    return files, edges


# ---------------------------------------------------------------------------------------------
# Check

def check(root, readme):
    files, edges = read_graph(root)
    floor_map = FloorMap(read_floors(readme), files)
    problems = []
    for path in files:
        if floor_map.folder(path) is None:
            problems.append(f"{path}: lies in no folder of the floors table")
    for path, line, name, target in edges:
        src, dst = floor_map.folder(path), floor_map.folder(target)
        if src is None or dst is None or src == dst:
            continue
        if src.startswith("app/") and dst.startswith("app/") and target != "app/" + name:
            problems.append(f"{path}:{line}: includes \"{name}\" of {dst} by a bare name: "
                            f"write \"{target[len('app/'):]}\", so the include shows its floor")
        a, b = floor_map.floor_of[src], floor_map.floor_of[dst]
        if b > a:
            problems.append(f"{path}:{line}: includes \"{name}\" of {dst} (floor {b}) from "
                            f"{src} (floor {a}): a floor includes only the floors beneath it")
        elif b == a:
            problems.append(f"{path}:{line}: includes \"{name}\" of {dst} beside {src} on "
                            f"floor {a}: folders of one floor do not include each other")
    return problems


# ---------------------------------------------------------------------------------------------
# Report

def strongly_connected(nodes, arrows):
    """Tarjan's components of more than one node, each sorted, largest first."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        # Iterative, so a long chain of headers does not exhaust Python's stack.
        work = [(v, iter(sorted(arrows.get(v, ()))))]
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        while work:
            node, it = work[-1]
            advanced = False
            for w in it:
                if w not in index:
                    index[w] = low[w] = counter[0]
                    counter[0] += 1
                    stack.append(w)
                    on_stack.add(w)
                    work.append((w, iter(sorted(arrows.get(w, ())))))
                    advanced = True
                    break
                if w in on_stack:
                    low[node] = min(low[node], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    component.append(w)
                    if w == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return sorted(found, key=len, reverse=True)


def folder_arrows(edges, folder_of, keep):
    arrows = defaultdict(set)
    for path, _, _, target in edges:
        a, b = folder_of(path), folder_of(target)
        if a and b and a != b and keep(a) and keep(b):
            arrows[a].add(b)
    return arrows


def class_of(path):
    """A class's header and source are one node: the path without its suffix."""
    return os.path.splitext(path)[0]


def report(root, readme, out):
    files, edges = read_graph(root)
    floor_map = FloorMap(read_floors(readme), files)
    folder_of = floor_map.folder
    for title, keep in (("whole tree", lambda f: True),
                        ("app/", lambda f: f.startswith("app/"))):
        folders = sorted({folder_of(p) for p in files if folder_of(p) and keep(folder_of(p))})
        arrows = folder_arrows(edges, folder_of, keep)
        count = sum(len(v) for v in arrows.values())
        up = sorted((a, b) for a in arrows for b in arrows[a]
                    if floor_map.floor_of[b] >= floor_map.floor_of[a])
        loops = strongly_connected(folders, arrows)
        print(f"## {title}: {len(folders)} folders, {count} arrows, {len(up)} arrows up or "
              f"sideways, {len(loops)} loops", file=out)
        for a, b in up:
            print(f"  up: {a} -> {b}", file=out)
        for loop in loops:
            print(f"  loop of {len(loop)}: {' '.join(loop)}", file=out)
    # Loops between the classes of one folder.
    class_arrows = defaultdict(set)
    for path, _, _, target in edges:
        if folder_of(path) and folder_of(path) == folder_of(target):
            a, b = class_of(path), class_of(target)
            if a != b:
                class_arrows[a].add(b)
    nodes = {class_of(p) for p in files}
    loops = strongly_connected(nodes, class_arrows)
    print(f"## class loops inside a folder: {len(loops)}", file=out)
    for loop in loops:
        members = set(loop)
        inside = sum(len(class_arrows[c] & members) for c in loop)
        print(f"  {folder_of(loop[0] + '.h') or loop[0]}: loop of {len(loop)} classes, "
              f"{inside} arrows: {' '.join(os.path.basename(c) for c in loop)}", file=out)
    if "--arrows" in sys.argv:
        arrows = folder_arrows(edges, folder_of, lambda f: True)
        for a in sorted(arrows):
            print(f"  {a} -> {' '.join(sorted(arrows[a]))}", file=out)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=("check", "report"))
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    parser.add_argument("--readme", help="the table's file (README.md of the root)")
    parser.add_argument("--arrows", action="store_true", help="report: list every arrow")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    readme = args.readme or os.path.join(root, "README.md")
    if args.command == "report":
        report(root, readme, sys.stdout)
        return 0
    problems = check(root, readme)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} includes break the floors of {readme}")
        return 1
    print("every include stays on its floor or goes down")
    return 0


if __name__ == "__main__":
    sys.exit(main())

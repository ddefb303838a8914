#!/usr/bin/env python3
"""The layers of the tree, as the README's layout table states them.

    layers_test.py ROOT

Each row of the table names a folder and, in its last column, the folders its
code may include ("May include"); a file belongs to the longest folder of the
table that holds it. Product code may include its own folder and those; tests,
benchmarks and demos (files under a tests/, bench/ or demo/ folder, and all of
tests/) may include any folder. Game code (the folders of GAME_CODE) calls no
file, clock, thread or environment function of the C or C++ library itself:
it goes through platform/. The table itself allows no folder to reach back
to itself through others' includes (a cycle between rooms). Fails naming every
breach, file and line.
"""
import pathlib
import re
import subprocess
import sys

GAME_CODE = ("kesu/model/", "kesu/files/", "kesu/screen/", "kesu/game/", "kesu/planning/",
             "kesu/reports/", "kesu/main.cpp", "morv5/")

# What game code reaches only through platform/.
FORBIDDEN = re.compile(
    r"(?<![.>\w])(fopen|freopen|fclose|fread|fwrite|fgets|fputs|remove|rename|tmpfile|"
    r"ifstream|ofstream|fstream|getenv|setenv|putenv|unsetenv|"
    r"system_clock|steady_clock|high_resolution_clock|this_thread|sleep_for|sleep_until|"
    r"usleep|nanosleep|sleep|clock_gettime|gettimeofday|localtime|localtime_r|gmtime|"
    r"time|clock)\s*\(|"
    r"std::(thread|jthread|async|ifstream|ofstream|fstream|chrono::\w+_clock|this_thread)\b|"
    r"std::filesystem::(exists|remove|remove_all|rename|create_directory|create_directories|"
    r"copy|copy_file|directory_iterator|recursive_directory_iterator|status|symlink_status|"
    r"file_size|last_write_time|permissions|current_path|temp_directory_path)\b|"
    r"::(open|read|write|close|unlink|stat|lstat|fstat)\s*\(")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layout_table(readme):
    """folder -> the folders it may include, from the README's layout table."""
    rows = {}
    lines = readme.read_text(encoding="utf-8").splitlines()
    start = lines.index("## Layout")
    header = None
    for number, line in enumerate(lines[start:], start + 1):
        if header is None:
            if line.startswith("| Folder |"):
                header = [c.strip() for c in line.strip("|").split("|")]
                if header[-1] != "May include":
                    sys.exit(f"README.md:{number}: the layout table has no column 'May include'")
            continue
        if not line.startswith("|"):
            break
        cells = [c.strip() for c in line.strip("|").split("|")]
        if set(cells[0]) <= set("-: "):
            continue
        if len(cells) != len(header):
            sys.exit(f"README.md:{number}: the row has {len(cells)} columns, not {len(header)}")
        folders = re.findall(r"`([^`]+)`", cells[0])
        allowed = re.findall(r"`([^`]+/)`", cells[-1])
        for folder in folders:
            rows[folder] = allowed
    return rows


def cycles(rows):
    """Each round of folders that the table lets include one another, once."""
    found = []
    seen = set()

    def walk(folder, path):
        for target in rows.get(folder, []):
            if target not in rows:
                continue
            if target in path:
                ring = path[path.index(target):]
                start = ring.index(min(ring))
                ring = ring[start:] + ring[:start]
                if tuple(ring) not in seen:
                    seen.add(tuple(ring))
                    found.append(ring)
            else:
                walk(target, path + [target])

    for folder in rows:
        walk(folder, [folder])
    return found


def owner(path, rows):
    best = None
    for folder in rows:
        if path == folder or path.startswith(folder) and folder.endswith("/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def source_files(root):
    """The C++ files of the tree: those git knows, or every one outside build/."""
    patterns = ["*.cpp", "*.h", "*.cpp.in", "*.h.in"]
    listed = subprocess.run(["git", "-C", str(root), "ls-files", "-co", "--exclude-standard",
                             *patterns], capture_output=True, text=True)
    if listed.returncode == 0:
        return listed.stdout.split()
    found = set()
    for pattern in patterns:
        for f in root.rglob(pattern):
            path = f.relative_to(root).as_posix()
            if not path.startswith("build/") and "/node_modules/" not in path:
                found.add(path)
    return sorted(found)


def is_test(path):
    return path.startswith("tests/") or any(f"/{d}/" in path for d in ("tests", "bench", "demo"))


def code_lines(text):
    """The lines without comments and string literals, numbered from 1."""
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    for number, line in enumerate(text.splitlines(), 1):
        line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
        yield number, line.split("//", 1)[0]


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    rows = layout_table(root / "README.md")
    files = source_files(root)
    breaches = [f"README.md: the layout table lets {' -> '.join(ring + ring[:1])} include "
                "one another" for ring in cycles(rows)]
    for path in sorted(files):
        source = root / path
        if not source.is_file():
            continue
        text = source.read_text(encoding="utf-8", errors="replace")
        folder = owner(path, rows)
        if folder is None:
            breaches.append(f"{path}: its folder is not in the README's layout table")
            continue
        if not is_test(path):
            for number, line in enumerate(text.splitlines(), 1):
                m = INCLUDE.match(line)
                if not m or "/" not in m.group(1):
                    continue
                target = owner(m.group(1), rows)
                if target is None or target == folder or target in rows[folder]:
                    continue
                breaches.append(f"{path}:{number}: {folder} may not include {m.group(1)} "
                                f"({target}); it may include {', '.join(rows[folder]) or 'nothing'}")
        if any(path == g or path.startswith(g) for g in GAME_CODE) and not is_test(path):
            for number, line in code_lines(text):
                m = FORBIDDEN.search(line)
                if m:
                    breaches.append(f"{path}:{number}: game code calls {m.group(0).strip()} "
                                    "itself; it goes through platform/")
    if breaches:
        print("\n".join(breaches))
        print(f"{len(breaches)} breaches of the layers")
        return 1
    print(f"{len(files)} files keep to the layers of the README's layout table")
    return 0


if __name__ == "__main__":
    sys.exit(main())

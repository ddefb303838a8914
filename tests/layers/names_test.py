#!/usr/bin/env python3
"""The naming rule of the README's layout section, as far as a machine can see it.

    names_test.py ROOT

Reads the declarations of every C++ file of the tree with universal-ctags and
fails, naming both places, on

- two names that differ in case alone, where each is a function, type,
  enumerator, constant, namespace or test suite, or one of them is a variable
  (member, parameter, local) and the other one of those; a variable, member,
  parameter or accessor may bear the name of its own type or that name's last
  word (`Machine& machine`, `Graphics& graphics()`, `HeadlessFrontend& frontend`),
  or of the type an alias stands for (`using S = VillageState;`, `VillageState& s`);
- a constant (a `constexpr` or `const` value at namespace scope, a static one
  in a class) whose name is not kName.

Two variables that differ in case alone are left to the reader; a local
variable or parameter is held only to the names of its own file, two names
local to different files never meet, and an enumerator of an enum class, which
is always read qualified, meets the variables of its own file only. Fixture
files (tests/data/) and build output are not read.
"""
import collections
import json
import pathlib
import re
import shutil
import subprocess
import sys

# The layers check's list of the tree's sources, without a __pycache__ left in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from layers_test import source_files  # noqa: E402

CTAGS_KINDS = "+lpzx"  # locals, prototypes, parameters and extern declarations too
TYPE_KINDS = {"class", "struct", "union", "enum", "typedef"}
VARIABLE_KINDS = {"variable", "member", "local", "parameter", "externvar"}
FUNCTION_KINDS = {"function", "prototype"}
TEST_MACROS = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P"}
CONSTANT_NAME = re.compile(r"k[A-Z0-9]")


class Name:
    """One declaration: its spelling, what it is, where, and its declared type."""

    def __init__(self, spelling, what, path, line, type_text="", local=False, inner=False):
        self.spelling = spelling
        self.what = what
        self.path = path
        self.local = local  # seen only in its own file
        self.inner = inner  # a local variable or parameter: seen only in its function
        self.scoped = False  # an enumerator of an enum class: always read qualified
        self.aliased = None  # a type alias: the name of the type it stands for
        self.place = f"{path}:{line}"
        self.type_words = set(re.findall(r"\w+", type_text))

    def bears(self, type_name):
        """Whether the declared type is TYPE_NAME or ends in it (a `HeadlessFrontend`
        is a `Frontend`)."""
        return any(word == type_name or word.endswith(type_name) and word[-len(type_name) - 1]
                   .islower() for word in self.type_words)


def declaration_before(tag):
    """The text of the tag's line before its name: where const and static stand."""
    pattern = tag.get("pattern", "")
    text = pattern[2:-2] if pattern.startswith("/^") else pattern
    text = text.replace("\\/", "/").replace("\\\\", "\\")
    at = re.search(r"(?<!\w)" + re.escape(tag["name"]) + r"(?!\w)", text)
    return text[:at.start()] if at else ""


def is_constant(tag):
    """A value fixed for the program: constexpr, or const itself (not only what it
    points to), at namespace scope or static in a class."""
    if tag["kind"] not in ("variable", "member", "externvar"):
        return False
    before = declaration_before(tag)
    in_class = tag.get("scopeKind") in ("class", "struct", "union")
    if in_class and not re.search(r"\bstatic\b|\bconstexpr\b", before):
        return False
    if re.search(r"\bconstexpr\b", before):
        return True
    flat = before
    while True:
        shorter = re.sub(r"<[^<>]*>", "", flat)
        if shorter == flat:
            break
        flat = shorter
    if "*" in flat:
        return re.search(r"\*\s*const\b[^*]*$", flat) is not None
    return re.search(r"\bconst\b", flat) is not None


def is_constructor(tag):
    scope = tag.get("scope", "")
    last = scope.rsplit("::", 1)[-1]
    return tag["name"].lstrip("~") == last


def names_of(tags):
    """The declarations that the rule speaks of, and the constants named otherwise."""
    names = []
    bad_constants = []
    scoped = {(t["scope"] + "::" if t.get("scope") else "") + t["name"] for t in tags
              if t["kind"] == "enum" and "scopedenum" in t.get("properties", "")}
    for tag in tags:
        kind, spelling, path, line = tag["kind"], tag["name"], tag["path"], tag["line"]
        local = bool(tag.get("file"))
        if spelling.startswith("__anon") or spelling.startswith("operator"):
            continue
        if kind in FUNCTION_KINDS and spelling in TEST_MACROS:
            suite = tag.get("signature", "()")[1:-1].split(",")[0].strip()
            if suite:
                names.append(Name(suite, "test suite", path, line, local=True))
            continue
        if kind in FUNCTION_KINDS:
            if not is_constructor(tag):
                names.append(Name(spelling, "function", path, line, tag.get("typeref", ""), local))
        elif kind in TYPE_KINDS:
            name = Name(spelling, "type", path, line, local=local)
            if kind == "typedef":
                target = re.findall(r"\w+", tag.get("typeref", "").removeprefix("typename:"))
                name.aliased = target[-1] if target else None
            names.append(name)
        elif kind == "enumerator":
            name = Name(spelling, "enumerator", path, line, local=local)
            name.scoped = tag.get("scope") in scoped
            names.append(name)
        elif kind == "namespace":
            names.append(Name(spelling, "namespace", path, line, local=local))
        elif kind in VARIABLE_KINDS:
            if is_constant(tag):
                names.append(Name(spelling, "constant", path, line, local=local))
                if not CONSTANT_NAME.match(spelling):
                    bad_constants.append((f"{path}:{line}", spelling))
            else:
                names.append(Name(spelling, "variable", path, line, tag.get("typeref", ""), local,
                                  kind in ("local", "parameter")))
    return names, bad_constants


def clashes(a, b, types):
    """Whether two declarations of spellings that differ in case alone break the rule.
    TYPES holds the spellings of the tree's types."""
    if a.what == "variable" and b.what == "variable":
        return False
    if a.path != b.path and (a.inner or b.inner or a.local and b.local
                             and (a.what, b.what) != ("test suite",) * 2):
        return False  # they never meet
    if a.path != b.path and {a.what, b.what} == {"enumerator", "variable"} \
            and (a.scoped or b.scoped):
        return False  # Kind::Text is never read as the variable text of another file
    for one, other in ((a, b), (b, a)):
        # A variable, member, parameter or accessor named for its own type, beside
        # the type or a test suite named for it.
        if one.what in ("variable", "function") and other.what in ("type", "test suite") \
                and other.spelling in types and one.bears(other.spelling):
            return False
        # ... or for the type an alias stands for (`using S = VillageState;`, `VillageState& s`).
        if one.what in ("variable", "function") and other.aliased and one.bears(other.aliased):
            return False
        # The type of an `auto` variable is the compiler's to know: it may be the type.
        if one.what == "variable" and other.what == "type" and "auto" in one.type_words:
            return False
    return True


def pairs(names):
    """Each pair of spellings that differ in case alone and break the rule, as the
    first two places that show it."""
    by_fold = collections.defaultdict(lambda: collections.defaultdict(list))
    for name in names:
        by_fold[name.spelling.lower()][name.spelling].append(name)
    types = {name.spelling for name in names if name.what == "type"}
    found = []
    for fold in sorted(by_fold):
        spellings = sorted(by_fold[fold])
        for i, first in enumerate(spellings):
            for second in spellings[i + 1:]:
                hits = [(a, b) for a in by_fold[fold][first] for b in by_fold[fold][second]
                        if clashes(a, b, types)]
                if hits:
                    a, b = min(hits, key=lambda h: (h[0].place, h[1].place))
                    found.append((a, b))
    return found


def run_ctags(root, files):
    ctags = shutil.which("ctags")
    if ctags is None:
        sys.exit("names_test.py needs universal-ctags (Debian package universal-ctags): "
                 "ctags is not installed")
    version = subprocess.run([ctags, "--version"], capture_output=True, text=True).stdout
    if "Universal Ctags" not in version:
        sys.exit("names_test.py needs universal-ctags (Debian package universal-ctags); "
                 f"{ctags} is another ctags")
    listed = subprocess.run(
        [ctags, "--output-format=json", "--languages=C++", "--map-C++=+.in",
         f"--kinds-C++={CTAGS_KINDS}", "--fields=+KnSte", "--fields-C++=+{properties}",
         "-L", "-", "-f", "-"],
        input="\n".join(files), cwd=root, capture_output=True, text=True)
    if listed.returncode != 0:
        sys.exit(f"ctags failed: {listed.stderr.strip()}")
    tags = []
    for line in listed.stdout.splitlines():
        tag = json.loads(line)
        if tag.get("_type") == "tag":
            tags.append(tag)
    return tags


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    files = [f for f in source_files(root)
             if not f.startswith(("tests/data/", "build/")) and "/node_modules/" not in f
             and (root / f).is_file()]
    names, bad_constants = names_of(run_ctags(root, files))
    found = pairs(names)
    report = [f"{a.place}: {a.what} {a.spelling} and {b.place}: {b.what} {b.spelling} "
              "differ in case alone" for a, b in found]
    report += [f"{place}: the constant {spelling} is not named kName"
               for place, spelling in bad_constants]
    if report:
        print("\n".join(report))
        print(f"{len(found)} pairs that differ in case alone, "
              f"{len(bad_constants)} constants not named kName")
        return 1
    print(f"{len(files)} files keep to the naming rule")
    return 0


if __name__ == "__main__":
    sys.exit(main())

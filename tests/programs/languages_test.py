"""One game played headless in German and in English with the same keys (each
language's own menu letters) and the same clock: through every menu, dialogue,
chart and help page, saved, resumed and played on. The two games must end with
the same saved game and the same protocol lines (the header is the language's
own), wait for a key as often, and print as much; every English screen must show
each menu item, text line and message whole, and every page that the game shows
must have been shown, the status screen's warnings in English too.

usage: languages_test.py KESU GERMAN_DATA_DIR ENGLISH_DATA_DIR ENGLISH_SOURCES"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import check, failures, finish, scratch_folder  # noqa: E402

KESU, GERMAN, ENGLISH, ENGLISH_SOURCES = sys.argv[1:5]


# The game as (German keys, English keys); one string where both are the same.
# The letters are the menus' first letters; J and Y answer yes.
STEPS = [
    " ", ("N", "N"), "dorf<Enter>",
    # the year menu: status, help
    ("L", "L"), " ", ("H", "H"), "    ",
    # every chart printed, its help, back; the charts' help; back
    ("G", "G"),
    ("F", "L"), ("D", "P"), ("H", "H"), " ", ("Z", "D"),
    ("R", "R"), ("D", "P"), ("H", "H"), " ", ("Z", "D"),
    ("T", "A"), ("D", "P"), ("H", "H"), " ", ("Z", "D"),
    ("L", "P"), ("D", "P"), ("H", "H"), " ", ("Z", "D"),
    ("V", "T"), ("D", "P"), ("H", "H"), " ", ("Z", "D"),
    ("H", "H"), " ", ("Z", "D"),
    # every planning dialogue, every entry, every help page
    ("P", "P"),
    ("K", "G"), ("K", "B"), "100<Enter>", ("V", "S"), "0<Enter>", ("H", "H"), " ", ("Z", "D"),
    ("T", "A"), ("K", "B"), "99999<Enter>", ("K", "B"), "10<Enter>", ("V", "S"), "5<Enter>",
    ("F", "M"), "0.5<Enter>", ("J", "G"), "20<Enter>", ("H", "H"), " ", ("Z", "D"),
    ("B", "W"), ("B", "B"), "2<Enter>", ("S", "C"), "1<Enter>", ("H", "H"), " ", ("Z", "D"),
    ("L", "P"), ("F", "F"), "1<Enter>", ("M", "C"), "10<Enter>", ("H", "H"), " ", ("Z", "D"),
    ("G", "M"),
    ("A", "C"), ("T", "T"), "1<Enter>", ("S", "S"), "1<Enter>", ("U", "R"), "0<Enter>",
    ("D", "F"), "10<Enter>", ("H", "H"), " ", ("Z", "D"),
    ("F", "M"), ("V", "S"), "10<Enter>", ("K", "C"), "1<Enter>", ("U", "R"), "0<Enter>",
    ("H", "H"), " ", ("Z", "D"),
    ("P", "P"), "1<Enter>", ("D", "T"), "20<Enter>", ("H", "H"), " ", ("Z", "D"),
    ("H", "H"), " ", ("Z", "D"),
    # two years, each confirmed
    ("J", "Y"), ("J", "Y"), "<Enter>", ("J", "Y"), ("J", "Y"), "<Enter>",
    # the print menu: the protocol, the chart, both, its help; back
    ("D", "O"), ("C", "R"), ("J", "Y"), "<Enter>", ("G", "G"), ("J", "Y"), "<Enter>",
    ("B", "B"), ("J", "Y"), "<Enter>", ("H", "H"), " ", ("Z", "D"),
    # save and leave; the main menu's list and info; a game that is not there;
    # the game resumed, a year, saved; its name refused for a new game; the end
    ("E", "E"), ("J", "Y"), "<Enter>",
    ("S", "S"), " ", ("I", "I"), " ",
    ("L", "L"), "gibtsnicht<Enter>",
    ("L", "L"), "dorf<Enter>", ("J", "Y"), ("J", "Y"), "<Enter>", ("E", "E"), ("J", "Y"), "<Enter>",
    ("N", "N"), "dorf<Enter>", "N<Enter>",
    ("E", "E"),
]

# Pages the game never shows: kept in the files for the teachers.
# 329 names the charts' series for screen readers only.
UNSHOWN_PAGES = {"000329", "000351", "000352", "000353", "000900"}


def keys(language):
    index = 0 if language == "de" else 1
    return "".join(step if isinstance(step, str) else step[index] for step in STEPS)


def play(data, language, work):
    folder = os.path.join(work, language)
    os.makedirs(folder)
    for name in ("KESU.MNU", "KESU.TXT", "KESU.SPR", "KESU.DAT"):
        shutil.copy(os.path.join(data, name), folder)
    with open(os.path.join(work, language + ".keys"), "w", encoding="utf-8") as f:
        f.write(keys(language))
    screens = os.path.join(work, language + "-screens")
    done = subprocess.run([KESU, "--headless", "--keys", os.path.join(work, language + ".keys"),
                           "--screens", screens, "--clock", "08:00:00.00"],
                          cwd=folder, capture_output=True, timeout=120)
    check(done.returncode == 0, f"{language}: kesu ended with {done.returncode}: {done.stderr!r}")
    shots = []
    for name in sorted(os.listdir(screens)):
        if name.endswith(".txt"):
            with open(os.path.join(screens, name), encoding="utf-8") as f:
                shots.append(f.read().split("\n"))
    return folder, shots


def source_lines(data_sources, name):
    """The lines of a UTF-8 source by header: {header: [lines]} (comments dropped)."""
    with open(os.path.join(data_sources, name + ".utf8"), encoding="utf-8") as f:
        lines = f.read().replace("\u00a0", " ").split("\n")
    count = {"KESU.MNU": 10, "KESU.TXT": 21, "KESU.SPR": 2}[name]
    items = {}
    i = 0
    while i < len(lines):
        if lines[i].startswith("_"):
            n = 10 if lines[i] == "_000900" else count
            items[lines[i][1:]] = lines[i + 1:i + 1 + n]
            i += 1 + n
        else:
            i += 1
    return items


def windows(shot):
    """Menu, work area and message strip of a graphics screen's text dump."""
    if len(shot) < 23 or shot[0][7:8] != "|":
        return None
    return ([line[:7].strip() for line in shot[:21]], [line[8:].rstrip() for line in shot[:21]],
            [line.rstrip() for line in shot[21:23]])


def cut_lines(shown, whole):
    """Text on the screen that is the beginning of a longer line and no line itself."""
    return [text for text in shown
            if text and text not in whole and any(w.startswith(text) for w in whole)]


with scratch_folder("kesu_languages_") as work:
    de_folder, de_shots = play(GERMAN, "de", work)
    en_folder, en_shots = play(ENGLISH, "en", work)

    # The same game: the same saved village, the same years in the protocol.
    def read(folder, name):
        with open(os.path.join(folder, name), "rb") as f:
            return f.read()

    check(read(de_folder, "dorf.spl") == read(en_folder, "dorf.spl"), "the saved games differ")
    de_protocol = read(de_folder, "dorf.pkl").split(b"\r\n")
    en_protocol = read(en_folder, "dorf.pkl").split(b"\r\n")
    check(len(de_protocol) > 12, f"the protocol has only {len(de_protocol)} lines")
    check(de_protocol[10:] == en_protocol[10:], "the protocols' year lines differ")
    check(de_protocol[:10] != en_protocol[:10], "the English protocol has the German header")
    check(sorted(os.listdir(de_folder)) == sorted(os.listdir(en_folder)),
          f"other files: {sorted(os.listdir(de_folder))} and {sorted(os.listdir(en_folder))}")
    check(len(de_shots) == len(en_shots),
          f"the German game waited {len(de_shots)} times, the English one {len(en_shots)}")

    # Every English screen shows its texts whole.
    sources = ENGLISH_SOURCES
    menus = {item.strip() for items in source_lines(sources, "KESU.MNU").values() for item in items}
    pages = source_lines(sources, "KESU.TXT")
    page_lines = {line.rstrip() for lines in pages.values() for line in lines}
    spr = source_lines(sources, "KESU.SPR")
    messages = {line.rstrip() for lines in spr.values() for line in lines}
    warnings = {spr[f"{n:03d}"][0].rstrip() for n in range(42, 49)}
    status_title = pages["000031"][0].split("  ")[0]
    warned = 0
    titles = set()
    for number, shot in enumerate(en_shots, 1):
        parts = windows(shot)
        if parts is None:
            continue
        menu, area, strip = parts
        titles.add(area[0].strip())
        if area[0].startswith(status_title) and area[19]:
            warned += 1
            check(area[19] in warnings and not area[20],
                  f"English screen {number} warns {area[19]!r} {area[20]!r}")
        for where, shown, whole in (("menu", menu, menus), ("work area", area, page_lines),
                                    ("message strip", strip, messages)):
            for text in cut_lines(shown, whole):
                failures.append(f"English screen {number}, {where}: cut line {text!r}")
        check(not any("Ä" in t or "Ö" in t or "Ü" in t or "ß" in t for t in area + strip),
              f"English screen {number} shows German: {area + strip}")
    check(warned > 0, "no English status screen showed a warning")
    for number, lines in pages.items():
        title = lines[0].split("  ")[0].strip()
        if number not in UNSHOWN_PAGES:
            check(any(t.startswith(title) for t in titles), f"page {number} ({title}) was never shown")

finish("German and English games agree")

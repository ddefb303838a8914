"""Protocols of kesu-sim and of kesu itself (headless) read back by kesu-report
to the same numbers: its spreadsheet through Python's csv module, its table,
and kesu-sim's own summary lines and spreadsheets; damaged and foreign files
are named in warnings and left out, and nothing stops the report. The games
are those of the README's lesson, whose summary lines must be what it shows.

usage: protocols_end_to_end.py SIM REPORT KESU DATA_DIR PLANS_DIR README"""
import csv
import html.parser
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tests", "support"))
from checks import check, failures, finish, scratch_folder  # noqa: E402

SIM, REPORT, KESU, DATA, PLANS, README = sys.argv[1:7]
HEADINGS = ["Spiel", "Jahr", "Einwohner", "Herde", "Regen", "Pflanzen", "Äcker", "Brunnen", "Geld", "Ernte"]
ENDINGS = {"still running": "läuft noch", "starved out": "Dorf verlassen", "deep debt": "pleite"}


def run(args, cwd=None):
    return subprocess.run(args, cwd=cwd, capture_output=True, timeout=120, text=True, encoding="utf-8")


def year_lines(path):
    """The year lines of a protocol, each cut into its fields of 8 by column."""
    with open(path, "rb") as f:
        lines = f.read().decode("cp437").split("\r\n")[10:]
    return [[line[9 * k:9 * k + 8].strip() for k in range(9)] for line in lines if line]


class Table(html.parser.HTMLParser):
    """The cells of the games' table."""

    def __init__(self):
        super().__init__()
        self.rows, self.inside, self.cell = [], False, None

    def handle_starttag(self, tag, attrs):
        if tag == "tbody":
            self.inside = True
        elif self.inside and tag == "tr":
            self.rows.append([])
        elif self.inside and tag == "td":
            self.cell = ""

    def handle_endtag(self, tag):
        if tag == "tbody":
            self.inside = False
        elif tag == "td" and self.cell is not None:
            self.rows[-1].append(self.cell)
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


with scratch_folder("kesu_overview_") as work:
    folder = os.path.join(work, "klasse")
    os.mkdir(folder)
    # Three strategies over 30 years, as in the README's lesson.
    nothing = os.path.join(work, "nothing.json")
    with open(nothing, "w") as f:
        f.write("[]")
    summaries = {}
    for name, plan in [("herder-0930", os.path.join(PLANS, "herder-0930.json")),
                       ("farmer-0930", os.path.join(PLANS, "farmer-0930.json")), ("nothing", nothing)]:
        r = run([SIM, "--dat", os.path.join(DATA, "KESU.DAT"), "--clock", "09:30:05.12", "--plan", plan,
                 "--years", "30", "--name", name, "--out", folder, "--csv", os.path.join(work, name + ".csv")])
        check(r.returncode == 0, "kesu-sim %s: status %d %s" % (name, r.returncode, r.stderr))
        summaries[name] = r.stdout
    with open(README, encoding="utf-8") as f:
        readme = f.read()
    shown = readme.split("kesu-sim prints one line per game:\n\n```\n", 1)[-1].split("```", 1)[0]
    check(shown == "".join(summaries.values()),
          "the README's lesson shows\n%s but kesu-sim prints\n%s" % (shown, "".join(summaries.values())))
    check("header line is `%s`" % ",".join(HEADINGS) in readme.replace("\n", " "),
          "the README does not show the spreadsheet's header line")
    # Three years played in kesu through its menus.
    game = os.path.join(work, "game")
    os.mkdir(game)
    for f in ("KESU.MNU", "KESU.TXT", "KESU.SPR", "KESU.DAT"):
        shutil.copy(os.path.join(DATA, f), game)
    with open(os.path.join(game, "keys.txt"), "w") as f:
        f.write(" Nklasse7<Enter>" + "JJ<Enter>" * 3 + "EJ<Enter>E")
    r = run([KESU, "--headless", "--keys", "keys.txt"], cwd=game)
    check(r.returncode == 0, "kesu: status %d %s" % (r.returncode, r.stderr))
    played = [f for f in os.listdir(game) if f.lower() == "klasse7.pkl"]
    check(len(played) == 1, "kesu wrote no protocol: %s" % os.listdir(game))
    shutil.copy(os.path.join(game, played[0]), os.path.join(folder, "klasse7.pkl"))
    saved = [f for f in os.listdir(game) if f.lower() == "klasse7.spl"][0]

    # What a class folder may hold besides.
    good = open(os.path.join(folder, "herder-0930.pkl"), "rb").read()
    broken = {
        "abgebrochen.pkl": good[:len(good) - 40],  # a year line cut short
        "leer.pkl": b"",
        "spielstand.pkl": open(os.path.join(game, saved), "rb").read(),
        "bild.pkl": b"\x89PNG\r\n\x1a\n" + bytes(range(256)),
    }
    for name, data in broken.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    os.mkdir(os.path.join(folder, "ordner.pkl"))
    os.mkfifo(os.path.join(folder, "rohr.pkl"))
    # A link to a protocol is read; one to the pipe or to nothing is not.
    os.symlink(os.path.join(folder, "herder-0930.pkl"), os.path.join(folder, "verweis.pkl"))
    os.symlink(os.path.join(folder, "rohr.pkl"), os.path.join(folder, "zumrohr.pkl"))
    os.symlink(os.path.join(folder, "weg.pkl"), os.path.join(folder, "insleere.pkl"))
    broken_names = list(broken) + ["ordner.pkl", "rohr.pkl", "zumrohr.pkl", "insleere.pkl"]

    page, sheet = os.path.join(work, "klasse.html"), os.path.join(work, "klasse.csv")
    r = run([REPORT, "--out", page, "--csv", sheet, folder, os.path.join(work, "fehlt.pkl")])
    check(r.returncode == 0, "kesu-report: status %d %s" % (r.returncode, r.stderr))
    text = open(page, encoding="utf-8").read()
    for name in broken_names + ["fehlt.pkl"]:
        check(re.search(r"warning: .*%s: .*left out" % re.escape(name), r.stderr),
              "no warning on standard error for " + name)
        check(name + "</code>: " in text and "nicht aufgenommen" in text, "no warning on the page for " + name)

    with open(sheet, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    check(rows[0] == HEADINGS, "spreadsheet header %s" % rows[0])
    games = ["farmer-0930", "herder-0930", "klasse7", "nothing", "verweis"]
    check(sorted({row[0] for row in rows[1:]}) == games, "games in the spreadsheet: %s" % rows[1:3])
    for name in games[:4]:
        lines = year_lines(os.path.join(folder, name + ".pkl"))
        mine = [row[1:] for row in rows[1:] if row[0] == name]
        check(mine == lines, "%s: the spreadsheet differs from the protocol" % name)
        check(all(float(v) == int(v) for row in mine for v in row), "%s: numbers that are no numbers" % name)
        if name == "klasse7":
            check(len(lines) == 4, "kesu's game has %d year lines" % len(lines))
            continue
        with open(os.path.join(work, name + ".csv"), encoding="utf-8", newline="") as f:
            own = list(csv.reader(f))
        check(own[0] == HEADINGS and own[1:] == [[name] + line for line in lines],
              "%s: kesu-sim's spreadsheet differs from its protocol" % name)
        m = re.fullmatch(r"(\S+): (\d+) years played, ([a-z ]+); (-?\d+) inhabitants, herd (-?\d+), money (-?\d+)\n",
                         summaries[name])
        check(m is not None, "summary of %s: %r" % (name, summaries[name]))
        if m:
            last = lines[-1]
            check([m.group(1), m.group(2), m.group(4), m.group(5), m.group(6)] ==
                  [name, last[0], last[1], last[2], last[7]], "summary %r, last line %s" % (m.group(0), last))
            table = Table()
            table.feed(text)
            row = [row for row in table.rows if row[0] == name]
            check(len(row) == 1 and row[0][2] == ENDINGS.get(m.group(3)),
                  "%s: the page says %s, kesu-sim %s" % (name, row, m.group(3)))

finish()

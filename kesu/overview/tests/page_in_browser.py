"""The class overview opened in headless Chromium: the scripts sort the table
(by the address "#sort=6" and "#sort=-6": by money, both ways), the page has its charts, and
its screenshot shows the table above the charts' coloured lines.
Exits 77 (skipped) when no Chromium is installed.

usage: page_in_browser.py SIM REPORT DATA_DIR PLANS_DIR"""
import html.parser
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngpixels  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tests", "support"))
from checks import check, failures, finish, scratch_folder  # noqa: E402

SIM, REPORT, DATA, PLANS = sys.argv[1:5]
BROWSER = shutil.which("chromium") or shutil.which("chromium-browser")
if not BROWSER:
    print("no chromium: skipped")
    sys.exit(77)


def browser(work, *args):
    command = [BROWSER, "--headless=new", "--disable-gpu", "--hide-scrollbars", "--no-first-run",
               "--user-data-dir=" + os.path.join(work, "profile")]
    if os.geteuid() == 0:
        command.append("--no-sandbox")  # Chromium refuses its sandbox to root
    r = subprocess.run(command + list(args), capture_output=True, timeout=120)
    check(r.returncode == 0, "chromium: status %d %s" % (r.returncode, r.stderr[-2000:]))
    return r.stdout.decode("utf-8")


class Dom(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.money, self.sorted, self.charts, self.lines, self.inside = [], {}, 0, 0, False
        self.column = 0

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "th":
            self.sorted[len(self.sorted)] = a.get("aria-sort")
        elif tag == "tbody":
            self.inside = True
        elif self.inside and tag == "tr":
            self.column = 0
        elif self.inside and tag == "td":
            if self.column == 6:
                self.money.append(int(a["data-value"]))
            self.column += 1
        elif tag == "svg" and "chart" in a.get("class", ""):
            self.charts += 1
        elif tag == "polyline":
            self.lines += 1

    def handle_endtag(self, tag):
        if tag == "tbody":
            self.inside = False


with scratch_folder("kesu_browser_") as work:
    nothing = os.path.join(work, "nothing.json")
    with open(nothing, "w") as f:
        f.write("[]")
    for name, plan in [("nichts", nothing), ("herder", os.path.join(PLANS, "herder-0930.json")),
                       ("farmer", os.path.join(PLANS, "farmer-0930.json"))]:
        subprocess.run([SIM, "--dat", os.path.join(DATA, "KESU.DAT"), "--clock", "09:30:05.12", "--plan", plan,
                        "--years", "30", "--name", name, "--out", work], check=True, capture_output=True, timeout=120)
    page = os.path.join(work, "klasse.html")
    subprocess.run([REPORT, "--out", page, work], check=True, capture_output=True, timeout=120)

    # Sorted both ways by money, whatever order the files came in.
    for address, descending in (("#sort=6", False), ("#sort=-6", True)):
        dom = Dom()
        dom.feed(browser(work, "--dump-dom", "file://" + page + address))
        check(len(dom.money) == 3 and dom.money == sorted(dom.money, reverse=descending),
              "%s: the table is not sorted by money: %s" % (address, dom.money))
        check(dom.sorted.get(6) == ("descending" if descending else "ascending") and dom.sorted.get(0) == "none",
              "%s: the headings do not say how the table is sorted: %s" % (address, dom.sorted))
    check(dom.charts == 5 * (1 + 3), "%d charts" % dom.charts)
    check(dom.lines == 5 * 3 + 5 * 3, "%d lines in the charts" % dom.lines)

    shot = os.path.join(work, "shot.png")
    browser(work, "--screenshot=" + shot, "--window-size=1000,1400", "file://" + page)
    width, height, rows = pngpixels.read_png(shot)
    # Where each colour shows: the table's heading, and the lines of the three
    # games (anti-aliased lines in the charts in view; their swatches alone come to some 260).
    colours = {"heading": (0xdd, 0xe6, 0xf0), "nichts": (0x1f, 0x5f, 0xa8), "herder": (0xc0, 0x39, 0x2b),
               "farmer": (0x1e, 0x84, 0x49)}
    found = {name: [] for name in colours}
    for y, row in enumerate(rows):
        for x, pixel in enumerate(row):
            for name, colour in colours.items():
                if pixel == colour:
                    found[name].append(y)
    for name, ys in found.items():
        check(len(ys) > (300 if name == "heading" else 800), "%s: only %d pixels of its colour" % (name, len(ys)))
    if all(found.values()):
        # The table's heading is the first band of its colour; the charts below
        # may use it too (a money chart's zero line).
        heading_bottom = found["heading"][0]
        for y in found["heading"]:
            if y > heading_bottom + 1:
                break
            heading_bottom = y
        check(all(max(found[g]) > heading_bottom + 100 for g in ("nichts", "herder", "farmer")),
              "the charts' lines do not stand below the table")

finish()

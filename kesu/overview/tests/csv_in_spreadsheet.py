"""kesu-report's spreadsheet opened as a spreadsheet program opens it (Debian's
gnumeric, through ssconvert): game names that begin like a formula stay the
names, as text, and every figure, a negative one too, stays a number.
Skipped (status 77) where gnumeric is not installed.

usage: csv_in_spreadsheet.py REPORT"""
import gzip
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tests", "support"))
from checks import check, finish, scratch_folder  # noqa: E402

REPORT = sys.argv[1]
SSCONVERT = shutil.which("ssconvert")
if not SSCONVERT:
    print("skipped: ssconvert (Debian's gnumeric) is not installed")
    sys.exit(77)

HEADER = "Kopf\r\n" + "\r\n" * 8 + "Jahr ...\r\n"
LINE = "       1      362      941       44       15       10        8  -123456    30293\r\n"
NAMES = ["=2+3", "+3", "-1+2", "@SUM(1;1)", '=HYPERLINK("http:x";"y")', "plain"]

with scratch_folder("kesu-csv-") as work:
    for name in NAMES:
        with open(os.path.join(work, name + ".pkl"), "w", newline="") as f:
            f.write(HEADER + LINE)
    csv = os.path.join(work, "class.csv")
    report = subprocess.run([REPORT, "--out", os.path.join(work, "class.html"), "--csv", csv, work],
                            capture_output=True, text=True, timeout=60)
    check(report.returncode == 0, "kesu-report: " + report.stderr)
    book = os.path.join(work, "class.gnumeric")
    converted = subprocess.run([SSCONVERT, "-T", "Gnumeric_XmlIO:sax", csv, book],
                               capture_output=True, text=True, timeout=60)
    check(converted.returncode == 0, "ssconvert: " + converted.stderr)
    cells = {}
    if os.path.exists(book):
        with gzip.open(book) as f:
            xml = f.read().decode("utf-8")
        # A formula has no ValueType: it would be missing here.
        for row, col, kind, text in re.findall(
                r'<gnm:Cell Row="(\d+)" Col="(\d+)"(?: ValueType="(\d+)")?[^>]*>([^<]*)</gnm:Cell>', xml):
            cells[int(row), int(col)] = (kind, text.replace("&quot;", '"').replace("&amp;", "&"))
    names = sorted(cells.get((row, 0), ("", ""))[1] for row in range(1, len(NAMES) + 1))
    check(names == sorted(NAMES), "the names read back: %r" % names)
    for row in range(1, len(NAMES) + 1):
        kind, name = cells.get((row, 0), ("", ""))
        check(kind == "60", "row %d: %r is no text (value type %r)" % (row, name, kind))
        for col in range(1, 10):
            kind, figure = cells.get((row, col), ("", ""))
            check(kind == "40", "row %d column %d: %r is no number" % (row, col, figure))
        check(cells.get((row, 8), ("", ""))[1] == "-123456", "row %d: the money of %r" % (row, name))

finish("the spreadsheet reads the names as text and the figures as numbers")

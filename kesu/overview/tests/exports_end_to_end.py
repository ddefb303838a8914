"""The students' exports (a zip of NAME.pkl, NAME.spl and manifest.json), and
zips of them, read by kesu-report as their protocols are: two students' games of
one name stay apart, a game given twice counts once, damaged zips give warnings
and nothing else; English protocols give an English page, and the spreadsheet
for German spreadsheet programs holds the same rows as the plain one.

usage: exports_end_to_end.py SIM REPORT DATA_DIR PLANS_DIR"""
import csv
import io
import json
import os
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tests", "support"))
from checks import check, finish, scratch_folder  # noqa: E402

SIM, REPORT, DATA, PLANS = sys.argv[1:5]


def run(args, cwd=None):
    return subprocess.run(args, cwd=cwd, capture_output=True, timeout=120, text=True, encoding="utf-8")


def export(path, name, pkl, spl, student, date):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(name + ".pkl", pkl)
        z.writestr(name + ".spl", spl)
        z.writestr("manifest.json", json.dumps({"game": name, "language": "de", "student": student, "date": date}))


def games_and_warnings(page_file):
    text = open(page_file, encoding="utf-8").read()
    body = text.split("<tbody>", 1)[1].split("</tbody>", 1)[0]
    names = [row.split("</span>", 1)[1].split("</td>", 1)[0] for row in body.split("<tr")[1:]]
    return names, text


with scratch_folder("kesu_exports_") as work:
    played = {}
    for language, data in (("de", DATA), ("en", os.path.join(DATA, "en"))):
        out = os.path.join(work, language)
        for name, plan in (("max", "herder-0930.json"), ("anna", "farmer-0930.json")):
            r = run([SIM, "--dat", os.path.join(data, "KESU.DAT"), "--clock", "09:30:05.12", "--plan",
                     os.path.join(PLANS, plan), "--years", "5", "--name", name, "--out", out])
            check(r.returncode == 0, "kesu-sim, %s in %s: %s" % (name, language, r.stderr))
            played[language, name] = [open(os.path.join(out, name + ext), "rb").read() for ext in (".pkl", ".spl")]

    # Two students called their game "max"; the class's zip holds both exports
    # and the first once more; the same game's protocol is also given alone.
    exports = os.path.join(work, "exports")
    os.mkdir(exports)
    export(os.path.join(exports, "max-2027-01-02.zip"), "max", *played["de", "max"], "Jonas", "2027-01-02")
    export(os.path.join(exports, "max-2027-01-03.zip"), "max", *played["de", "anna"], "Lea", "2027-01-03")
    klasse = os.path.join(work, "klasse.zip")
    with zipfile.ZipFile(klasse, "w", zipfile.ZIP_DEFLATED) as z:
        for f in sorted(os.listdir(exports)):
            z.write(os.path.join(exports, f), f)
    alone = os.path.join(work, "max.pkl")
    with open(alone, "wb") as f:
        f.write(played["de", "max"][0])
    # Damaged and foreign zips.
    good = open(os.path.join(exports, "max-2027-01-02.zip"), "rb").read()
    at = good.index(b"max.pkl") + 20
    broken = {
        "kaputt.zip": good[:at] + bytes([good[at] ^ 0xff]) + good[at + 1:],
        "halb.zip": good[:len(good) // 2],
        "fremd.zip": b"PK\x03\x04" + bytes(range(256)) * 8,
    }
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w") as z:
        z.writestr("notes.txt", "no game here")
    broken["ohne.zip"] = buf.getvalue()
    # Many big protocols in a small zip: read up to what all zips may unpack.
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        for k in range(17):
            z.writestr("g%02d.pkl" % k, b"\r\n" * (2 * 1024 * 1024 - 1))
    broken["bombe.zip"] = buf.getvalue()
    for name, data in broken.items():
        with open(os.path.join(work, name), "wb") as f:
            f.write(data)

    page, sheet, excel = (os.path.join(work, f) for f in ("klasse.html", "klasse.csv", "excel.csv"))
    args = [os.path.join(work, n) for n in ("klasse.zip", "max.pkl", *broken)]
    r = run([REPORT, "--out", page, "--csv", sheet, *args])
    check(r.returncode == 0, "kesu-report: status %d %s" % (r.returncode, r.stderr))
    names, text = games_and_warnings(page)
    check(names == ["max (Jonas)", "max (Lea)"], "games on the page: %s" % names)
    check(r.stderr.count("the same game as") == 1 and "max.pkl: the same game as" in r.stderr,
          "the protocol of an exported game is not named once as counted once:\n" + r.stderr)
    check("bombe.zip/g16.pkl: the zips read hold more than 64 MB" in r.stderr, "no budget for bombe.zip:\n" + r.stderr)
    for name in broken:
        check(name in r.stderr and "<code>" + os.path.join(work, name) in text, "no warning for " + name)
    r = run([REPORT, "--out", page, "--csv", excel, "--csv-format=excel", *args])
    plain = list(csv.reader(open(sheet, encoding="utf-8", newline="")))
    raw = open(excel, "rb").read()
    check(raw.startswith(b"\xef\xbb\xbf"), "the excel spreadsheet has no byte-order mark")
    german = list(csv.reader(io.StringIO(raw[3:].decode("utf-8"), newline=""), delimiter=";"))
    check(german == plain and len(plain) == 13, "the two spreadsheets differ: %s %s" % (german[:2], plain[:2]))

    # English protocols make an English page; --lang chooses.
    english = os.path.join(work, "english.pkl")
    with open(english, "wb") as f:
        f.write(played["en", "anna"][0])
    for extra, lang in (([], "en"), (["--lang", "de"], "de"), (["--lang=en"], "en")):
        r = run([REPORT, "--out", page, *extra, english])
        check('<html lang="%s">' % lang in open(page, encoding="utf-8").read(), "%s: not %s" % (extra, lang))
    r = run([REPORT, "--out", page, alone, english])
    check('<html lang="de">' in open(page, encoding="utf-8").read(), "a mixed class is not German")
    for bad in (["--lang", "fr"], ["--csv-format=tsv"], ["--title"]):
        r = run([REPORT, *bad, alone])
        check(r.returncode == 2 and "usage:" in r.stderr, "%s is not refused: %s" % (bad, r.stderr))

    # A long student's name is cut to 80 bytes, never inside a character.
    for student, shown in (("a" * 78 + "\u00e4\u00f6", "a" * 78 + "\u00e4"),  # the \u00e4 ends at byte 80
                           ("a" * 79 + "\u00e4", "a" * 79)):                 # the \u00e4 would end at 81
        cut = os.path.join(work, "lang.zip")
        export(cut, "max", *played["de", "max"], student, "2027-01-04")
        r = run([REPORT, "--out", page, cut])
        names, _ = games_and_warnings(page)
        check(names == ["max (%s)" % shown], "the %d bytes of %r shown as %s" % (len(student.encode()), student, names))

finish()

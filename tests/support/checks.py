"""What the Python tests share: failures collected by check() instead of a stop
at the first, a scratch folder that stays for a look when one failed, and the
exit status at the end."""
import contextlib
import shutil
import sys
import tempfile

failures = []


def check(condition, text):
    if not condition:
        failures.append(text)


@contextlib.contextmanager
def scratch_folder(prefix):
    """A fresh folder named PREFIX..., removed afterwards unless a check failed
    or the test broke off."""
    work = tempfile.mkdtemp(prefix=prefix)
    yield work
    if failures:
        print("kept for a look:", work)
    else:
        shutil.rmtree(work)


def finish(passed=None):
    """Prints the failures (or `passed`) and exits with 1 or 0."""
    for failure in failures:
        print("FAILED:", failure)
    if passed and not failures:
        print(passed)
    sys.exit(1 if failures else 0)

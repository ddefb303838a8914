#!/usr/bin/python3
"""What a player over a slow line pays per screen change: kesu in a tmux pane
of 100 x 40, one key after another, for each graphics mode.

  tmux_measure.py KESU DATA_DIR [--runs 5] [--modes text,kitty,sixel]

Bytes: what the program wrote after the key (tmux pipe-pane, read here as it
comes). CPU: the program's own CPU clock (all its threads, those gone as
well). Latency: from just before the key is sent to the arrival of the last
byte. Medians over the runs.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

# (key, label); a label marks a key that is measured.
STEPS = [("Space", "Space: intro to main menu"), ("N", None), ("T", None), ("E", None),
         ("S", None), ("T", None), ("Enter", None), ("G", "G: year menu to charts menu"),
         ("F", "F: open the land-use chart")]
IDLE = 0.4     # seconds without output that end a screen change
TIMEOUT = 15.0  # a screen change that takes longer is an error


def cpu_ns(pid):
    # The CPU-time clock of another process: ((~pid) << 3) | CPUCLOCK_SCHED.
    return time.clock_gettime_ns(((~pid) << 3) | 2)


class Output:
    """What tmux passes on through a FIFO: the bytes so far and when the last came."""

    def __init__(self, fifo):
        self.size, self.last = 0, 0
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self.read, args=(fifo,), daemon=True)
        self.thread.start()

    def read(self, fifo):
        with open(fifo, "rb", buffering=0) as f:
            while True:
                chunk = f.read(65536)
                if not chunk:
                    return
                with self.lock:
                    self.size += len(chunk)
                    self.last = time.time_ns()

    def now(self):
        with self.lock:
            return self.size, self.last


def wait_idle(output, since_size):
    """Waits until the output has grown past `since_size` and then stays quiet."""
    end = time.monotonic() + TIMEOUT
    size, last_change = output.now()[0], time.monotonic()
    while time.monotonic() < end:
        time.sleep(0.005)
        now = output.now()[0]
        if now != size:
            size, last_change = now, time.monotonic()
        elif size > since_size and time.monotonic() - last_change >= IDLE:
            return output.now()
    raise RuntimeError("no screen change in %s s" % TIMEOUT)


def run_once(kesu, data, mode, results):
    work = tempfile.mkdtemp(prefix="kesu-measure-")
    socket = "measure-%d-%d" % (os.getpid(), time.monotonic_ns())
    tmux = ["tmux", "-u", "-L", socket, "-f", "/dev/null"]
    try:
        for name in os.listdir(data):
            if name.startswith("KESU."):
                shutil.copy(os.path.join(data, name), work)
        fifo = os.path.join(work, "out")
        os.mkfifo(fifo)
        output = Output(fifo)
        subprocess.run(tmux + ["new-session", "-d", "-x", "100", "-y", "40", "-c", work,
                               "exec '%s' --terminal --terminal-graphics=%s" % (kesu, mode)],
                       check=True, timeout=10)
        subprocess.run(tmux + ["pipe-pane", "-O", "cat >'%s'" % fifo], check=True, timeout=10)
        pid = int(subprocess.run(tmux + ["display-message", "-p", "#{pane_pid}"], check=True,
                                 capture_output=True, text=True, timeout=10).stdout)
        # The title page stays 2 s; then the first screen that waits for a key.
        time.sleep(2.5)
        size = wait_idle(output, -1)[0]
        for key, label in STEPS:
            cpu0 = cpu_ns(pid)
            t0 = time.time_ns()
            subprocess.run(tmux + ["send-keys", key], check=True, timeout=10)
            after, last = wait_idle(output, size)
            cpu = cpu_ns(pid) - cpu0
            if label:
                results.setdefault(label, []).append((after - size, cpu, last - t0))
            size = after
    finally:
        subprocess.run(tmux + ["kill-server"], capture_output=True, timeout=10)
        shutil.rmtree(work, ignore_errors=True)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("kesu")
    p.add_argument("data")
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--modes", default="text,kitty,sixel")
    a = p.parse_args()
    kesu = os.path.abspath(a.kesu)
    print("| Key | mode | bytes | CPU ms | latency ms |")
    print("|---|---|---|---|---|")
    for mode in a.modes.split(","):
        results = {}
        for _ in range(a.runs):
            run_once(kesu, os.path.abspath(a.data), mode, results)
        for label, values in results.items():
            b = statistics.median(v[0] for v in values)
            c = statistics.median(v[1] for v in values) / 1e6
            l = statistics.median(v[2] for v in values) / 1e6
            print("| %s | %s | %d | %.1f | %.1f |" % (label, mode, b, c, l))
        sys.stdout.flush()


if __name__ == "__main__":
    main()

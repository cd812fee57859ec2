#!/usr/bin/env python3
"""The soak: many days played by the bot under the address and undefined-behaviour sanitizers.

The days are cut into slices, each a contiguous run of days in one process of
`stackchef sim` (a fresh account in a data folder of its own, a seed of its own), a few slices
at a time. An inotify watch on the slice's folder counts the days by the save that ends each
day (the six files of the catalogue at once) and reads the process's resident memory every
`--every` days. The sanitizers stop the process at their first finding (halt_on_error), and
the leak checker runs at its exit.

  soak.py --binary build-asan/stackchef --days 10000 --slices 6 --jobs 6 --work build-asan/soak
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from folder_watch import IN_MOVED_TO, IN_OPEN, FolderWatch  # noqa: E402

# The save at the end of a day writes the catalogue's six files together.
DAY_SAVE_FILES = 6
FINDING = re.compile(r"ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: UndefinedBehaviorSanitizer")
SANITIZER_OPTIONS = {
    "ASAN_OPTIONS": "halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:"
                    "check_initialization_order=1:strict_init_order=1",
    "UBSAN_OPTIONS": "halt_on_error=1:print_stacktrace=1",
}


def resident_kb(pid):
    """VmRSS and VmHWM of a process in kB (None once it is gone)."""
    try:
        with open("/proc/%d/status" % pid) as f:
            fields = dict(line.split(":", 1) for line in f if ":" in line)
        return int(fields["VmRSS"].split()[0]), int(fields["VmHWM"].split()[0])
    except (OSError, KeyError, ValueError):
        return None


class Slice:
    def __init__(self, index, first, last, options):
        self.index, self.first, self.last, self.o = index, first, last, options
        self.root = os.path.join(options.work, "slice-%d" % index)
        self.data = os.path.join(self.root, "data")
        self.days = 0
        self.series = []  # (day of the whole soak, RSS kB)
        self.peak_kb = 0
        self.code = None
        self.findings = []
        self.rows = 0
        self.seconds = 0.0

    def run(self):
        shutil.rmtree(self.root, ignore_errors=True)
        os.makedirs(self.data)
        env = dict(os.environ, **SANITIZER_OPTIONS)
        log = os.path.join(self.root, "stderr.txt")
        csv = os.path.join(self.root, "days.csv")
        count = self.last - self.first + 1
        start = time.monotonic()
        pending, group = set(), 0
        with FolderWatch(self.data, IN_OPEN | IN_MOVED_TO) as watch, open(log, "wb") as err:
            proc = subprocess.Popen(
                [self.o.binary, "sim", "--days", str(count), "--seed", str(self.o.seed + self.index),
                 "--data-dir", self.data, "--csv", csv], stdout=subprocess.DEVNULL, stderr=err, env=env)
            while True:
                ended = proc.poll() is not None
                for mask, name in watch.read(0 if ended else 1.0):
                    if mask & IN_OPEN and name.endswith(".qorel.tmp"):
                        pending.add(name)
                        group += 1
                    elif mask & IN_MOVED_TO and name.endswith(".qorel"):
                        pending.discard(name + ".tmp")
                        if pending:
                            continue
                        if group >= DAY_SAVE_FILES:
                            self.days += 1
                            if self.days % self.o.every == 0:
                                kb = resident_kb(proc.pid)
                                if kb:
                                    self.series.append((self.first + self.days - 1, kb[0]))
                                    # A long run shows its way as it goes.
                                    print("soak: slice %d at day %d: %.0f MB" %
                                          (self.index + 1, self.first + self.days - 1, kb[0] / 1024.0), flush=True)
                        group = 0
                kb = resident_kb(proc.pid) if not ended else None
                if kb:
                    self.peak_kb = max(self.peak_kb, kb[1])
                if ended:
                    break
            self.code = proc.returncode
        self.seconds = time.monotonic() - start
        with open(log, "r", errors="replace") as f:
            self.findings = [line.strip() for line in f if FINDING.search(line)]
        if os.path.exists(csv):
            with open(csv) as f:
                self.rows = max(0, sum(1 for _ in f) - 1)
        return self

    def report(self):
        mb = [kb / 1024.0 for _, kb in self.series]
        lines = ["soak: slice %d, days %d-%d: %d days played (%d rows), exit %s, %d sanitizer findings, %.0f s" %
                 (self.index + 1, self.first, self.last, self.days, self.rows, self.code, len(self.findings),
                  self.seconds)]
        if mb:
            lines.append("soak: slice %d memory every %d days (MB): %s" %
                         (self.index + 1, self.o.every, " ".join("%.0f" % m for m in mb)))
            lines.append("soak: slice %d memory first %.1f MB (day %d), last %.1f MB (day %d), change %+.1f MB "
                         "(%+.1f%%), peak %.1f MB" %
                         (self.index + 1, mb[0], self.series[0][0], mb[-1], self.series[-1][0], mb[-1] - mb[0],
                          100.0 * (mb[-1] - mb[0]) / mb[0], self.peak_kb / 1024.0))
        for f in self.findings[:10]:
            lines.append("soak: slice %d finding: %s" % (self.index + 1, f))
        return lines


# The sanitizer's quarantine (256 MB) takes some 75 days of play to fill.
WARM_UP_DAYS = 100


def flat(series, tolerance):
    """Whether memory held still after the warm-up: the last reading is within `tolerance` (a
    fraction) of the first one taken after WARM_UP_DAYS days and a fifth of the run, when the
    caches and the sanitizer's quarantine have filled."""
    if len(series) < 3:
        return True
    first_day = series[0][0] - (series[1][0] - series[0][0])
    settled = next((kb for day, kb in series[len(series) // 5:] if day - first_day >= WARM_UP_DAYS), None)
    return settled is None or series[-1][1] <= settled * (1.0 + tolerance)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default="build-asan/stackchef")
    parser.add_argument("--days", type=int, default=10000)
    parser.add_argument("--slices", type=int, default=6)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--every", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--tolerance", type=float, default=0.05,
                        help="the growth after the warm-up still called flat, as a fraction (default 0.05)")
    parser.add_argument("--work", default="build-asan/soak")
    o = parser.parse_args()
    if o.days < 1 or not 1 <= o.slices <= 8 or o.jobs < 1 or o.every < 1:
        parser.error("--days and --jobs at least 1, --slices 1 to 8, --every at least 1")
    if not os.access(o.binary, os.X_OK):
        print("soak: no game at %s (make soak-build)" % o.binary, file=sys.stderr)
        return 2
    o.binary, o.work = os.path.abspath(o.binary), os.path.abspath(o.work)
    o.slices = min(o.slices, o.days)
    per = -(-o.days // o.slices)
    slices = []
    for i in range(o.slices):
        first = i * per + 1
        last = min(o.days, (i + 1) * per)
        if first <= last:
            slices.append(Slice(i, first, last, o))
    print("soak: %d days in %d slices, %d at a time, memory every %d days" % (o.days, len(slices), o.jobs, o.every),
          flush=True)
    start = time.monotonic()
    gate = threading.Semaphore(o.jobs)

    def run(s):
        with gate:
            s.run()
            for line in s.report():
                print(line, flush=True)

    threads = [threading.Thread(target=run, args=(s,)) for s in slices]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    played = sum(s.days for s in slices)
    findings = sum(len(s.findings) for s in slices)
    failed = [s for s in slices if s.code != 0 or s.days != s.last - s.first + 1 or s.rows != s.days]
    steep = [s for s in slices if not flat(s.series, o.tolerance)]
    print("soak: days played %d of %d, sanitizer findings %d, slices that failed %d, slices whose memory grew "
          "more than %.0f%% after the warm-up %d, %.0f s" %
          (played, o.days, findings, len(failed), o.tolerance * 100, len(steep), time.monotonic() - start))
    return 1 if findings or failed or steep or played != o.days else 0


if __name__ == "__main__":
    sys.exit(main())

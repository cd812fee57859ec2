#!/usr/bin/env python3
"""Kills the game with SIGKILL in the middle of its saves and checks what each kill leaves.

Every worker owns a data folder and plays the bot's days in rounds of `stackchef sim --days 1`
(a seed per round, from the account the folder holds). One round:
  1. keeps the save files the folder holds: the old versions;
  2. plays the round to its end in a copy of the folder under strace, which records the bytes
     written to every temporary and the order of the renames: the saves of the round and each
     version every file goes through (a round is the same for the same seed and folder);
  3. plays the round again in the folder itself, picks one of its saves at random and sends
     SIGKILL at a random moment within it: an inotify watch sees the save open its first
     temporary, and the moment is drawn over the length that save usually takes;
  4. checks every save file against the renames the watch saw before the kill: each must be
     exactly its version before the save or after it (byte for byte, never cut short, never
     missing when it existed, never a version from further back), and each must decode. The
     previous generations (NAME.prev) are checked the same way: each is the version its file
     had before the rename that made it, or the one before.
The next round starts the game on what the kill left, so a load that refuses a file counts as a
failure of the kill before it. At the end each worker cuts its current account file in half
and checks that the game loads the previous generation in its place and plays on from it.

  crash_harness.py --binary build/stackchef --kills 1000 --jobs 6 --work build-crash
"""
import argparse
import json
import multiprocessing
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from folder_watch import IN_MOVED_TO, IN_OPEN, FolderWatch  # noqa: E402
from nrbf_decode import Decoder  # noqa: E402

SAVE_SUFFIX = ".qorel"
CHEST = "chest.json"  # the drawn chest, saved with the quests
PREV_SUFFIX = ".prev"
# A save's temporary: NAME.<12 hex digits>.tmp, fresh for every write (NAME.prev.<hex>.tmp is the
# link that becomes the previous generation).
TEMP = re.compile(r"^(.+)\.[0-9a-f]{12}\.tmp$")
# Lines the game writes when it cannot read or write a save file.
BAD_LINES = ("Load data fail catched", "Save data failed")


def is_save(name):
    base = name[:-len(PREV_SUFFIX)] if name.endswith(PREV_SUFFIX) else name
    return base.endswith(SAVE_SUFFIX) or base == CHEST


def temporary_of(name):
    """The file a temporary's rename replaces ("" when name is no temporary of a save)."""
    m = TEMP.match(name)
    return m.group(1) if m and is_save(m.group(1)) else ""

_HEX = r'((?:\\x[0-9a-f]{2})*)'
_OPEN = re.compile(r'^openat\(AT_FDCWD, "' + _HEX + r'", ([A-Z_|]+)(?:, \d+)?\) = (-?\d+)')
_WRITE = re.compile(r'^write\((\d+), "' + _HEX + r'", (\d+)\) = (-?\d+)')
_CLOSE = re.compile(r'^close\((\d+)\) = (-?\d+)')
_RENAME = re.compile(r'^rename(?:at2?)?\((?:AT_FDCWD, )?"' + _HEX + r'", (?:AT_FDCWD, )?"' + _HEX +
                     r'"(?:, [A-Z_|0-9]+)?\) = (-?\d+)')


def unhex(text):
    return bytes.fromhex(text.replace("\\x", ""))


def read_saves(folder):
    """The save files and their previous generations (temporaries left out), name -> bytes."""
    files = {}
    for name in os.listdir(folder):
        if is_save(name):
            with open(os.path.join(folder, name), "rb") as f:
                files[name] = f.read()
    return files


def parse_trace(trace_dir):
    """The renames onto save files in a strace -ff folder, in order: (save index, name, bytes).

    A save begins when a temporary is opened while no other is waiting for its rename. A rename
    onto NAME.prev (of a hard link to NAME) has None for its bytes: whatever NAME held then."""
    threads = []
    for entry in sorted(os.listdir(trace_dir)):
        renames, fd_path, content, pending, saves = [], {}, {}, set(), -1
        with open(os.path.join(trace_dir, entry), "r", encoding="ascii", errors="replace") as f:
            for line in f:
                m = _OPEN.match(line)
                if m:
                    path, flags, fd = unhex(m.group(1)).decode(), m.group(2), int(m.group(3))
                    if fd >= 0:
                        fd_path[fd] = path
                        if "O_TRUNC" in flags or "O_CREAT" in flags:
                            content[path] = bytearray()
                        if temporary_of(os.path.basename(path)) and "O_WRONLY" in flags:
                            if not pending:
                                saves += 1
                            pending.add(path)
                    continue
                m = _WRITE.match(line)
                if m:
                    fd, done = int(m.group(1)), int(m.group(4))
                    path = fd_path.get(fd)
                    if path in content and done > 0:
                        content[path] += unhex(m.group(2))[:done]
                    continue
                m = _CLOSE.match(line)
                if m:
                    fd_path.pop(int(m.group(1)), None)
                    continue
                m = _RENAME.match(line)
                if m and int(m.group(3)) == 0:
                    src, dst = unhex(m.group(1)).decode(), unhex(m.group(2)).decode()
                    name = os.path.basename(dst)
                    if is_save(name) and src in content:
                        renames.append((saves, name, bytes(content.pop(src))))
                        pending.discard(src)
                    elif name.endswith(PREV_SUFFIX) and is_save(name) and temporary_of(os.path.basename(src)) == name:
                        renames.append((saves, name, None))
        if renames:
            threads.append(renames)
    if len(threads) > 1:
        raise RuntimeError("saves came from more than one thread; their order is unknown")
    return threads[0] if threads else []


def states_after(old, renames):
    """The folder's save files after 0, 1, ... len(renames) renames."""
    states = [dict(old)]
    for _, name, data in renames:
        state = dict(states[-1])
        if data is None:  # a previous generation: the file's bytes at that moment
            state[name] = state[name[:-len(PREV_SUFFIX)]]
        else:
            state[name] = data
        states.append(state)
    return states


def check_folder(actual, expected, versions):
    """What is wrong with the folder `actual` where `expected` was due: a list of lines.

    `versions` holds every version each file had in the round (old and new)."""
    problems = []
    for name in sorted(set(actual) | set(expected)):
        if name not in actual:
            problems.append("%s: missing (it existed, %d bytes)" % (name, len(expected[name])))
        elif name not in expected:
            problems.append("%s: there before its first save finished" % name)
        elif actual[name] != expected[name]:
            if actual[name] in versions.get(name, ()):
                problems.append("%s: a version of the round, but not the old or the new one" % name)
            else:
                problems.append("%s: torn (%d bytes, neither old nor new)" % (name, len(actual[name])))
        else:
            try:
                if name.startswith(CHEST):
                    json.loads(actual[name])
                else:
                    Decoder(actual[name]).decode()
            except Exception as e:  # noqa: BLE001 - any failure means the file does not decode
                problems.append("%s: does not decode: %s" % (name, e))
    return problems


def self_check():
    """The checker must find a cut file, a lost file and a step back, and pass the right state."""
    corpus = os.path.join(HERE, "..", "..", "tests", "fuzz", "corpus")
    with open(os.path.join(corpus, "account.qorel"), "rb") as f:
        one = f.read()
    with open(os.path.join(corpus, "plates.qorel"), "rb") as f:
        two = f.read()
    a, b = "a" + SAVE_SUFFIX, "b" + SAVE_SUFFIX
    ap = a + PREV_SUFFIX
    old = {a: one, b: one}
    renames = [(0, ap, None), (0, a, two), (1, b, two)]
    states = states_after(old, renames)
    versions = {a: {one, two}, b: {one, two}, ap: {one}}
    cases = [
        ({a: two, ap: one, b: two}, True),
        ({a: two, ap: one, b: two[: len(two) // 2]}, False),  # cut short
        ({a: two, ap: one}, False),  # lost
        ({a: one, ap: one, b: two}, False),  # a step back behind a later rename
        ({a: two, b: two}, False),  # a previous generation lost
        ({a: two, ap: two, b: two}, False),  # a previous generation that is the new version
    ]
    for actual, fine in cases:
        if (not check_folder(actual, states[3], versions)) != fine:
            raise SystemExit("crash harness: the checker's self-check failed; its verdicts cannot be trusted")
    return len(cases) - 1


class Worker:
    def __init__(self, index, options):
        self.index, self.o = index, options
        self.root = os.path.join(options.work, "worker-%d" % index)
        self.live = os.path.join(self.root, "data")
        self.ref = os.path.join(self.root, "reference")
        self.rng = random.Random(options.seed * 7919 + index)
        self.durations = {}  # save index -> seconds it took, averaged
        self.stats = {"kills": 0, "files": 0, "failures": 0, "exited": 0, "rounds": 0,
                      "writing": 0, "renaming": 0, "after": 0, "damaged": 0, "lines": []}

    def sim(self, folder, seed, days=1):
        return [self.o.binary, "sim", "--days", str(days), "--seed", str(seed), "--data-dir", folder]

    def fail(self, round_no, text):
        self.stats["failures"] += 1
        self.stats["lines"].append("worker %d round %d: %s" % (self.index, round_no, text))
        keep = os.path.join(self.o.work, "failures", "worker-%d-round-%d" % (self.index, round_no))
        if not os.path.exists(keep):
            shutil.copytree(self.live, keep)

    def check_log(self, round_no, path, what):
        with open(path, "r", errors="replace") as f:
            for line in f:
                # The run prints its progress ("sim: ...") and nothing else when all is well.
                if any(bad in line for bad in BAD_LINES) or not line.startswith("sim: "):
                    self.fail(round_no, "%s: %s" % (what, line.strip()))

    def reference(self, seed):
        shutil.rmtree(self.ref, ignore_errors=True)
        os.makedirs(self.ref)
        # cp -a keeps hard links: a file that is its own previous generation stays so in the copy.
        subprocess.check_call(["cp", "-a", self.live, os.path.join(self.ref, "data")])
        trace = os.path.join(self.ref, "trace")
        os.makedirs(trace)
        log = os.path.join(self.ref, "stderr.txt")
        with open(log, "wb") as err:
            code = subprocess.call(
                ["strace", "-f", "-ff", "-qq", "-xx", "-s", "4194304", "--seccomp-bpf",
                 "-e", "trace=openat,write,close,rename,renameat,renameat2", "-o", os.path.join(trace, "t")] +
                self.sim(os.path.join(self.ref, "data"), seed),
                stdout=subprocess.DEVNULL, stderr=err)
        return code, parse_trace(trace), log

    def killed_run(self, seed, target, delay):
        """Plays the round in the live folder and kills it `delay` s into save `target`."""
        log = os.path.join(self.root, "stderr.txt")
        seen, pending, saves, save_start = [], set(), 0, 0.0
        deadline = None
        with FolderWatch(self.live) as watch, open(log, "wb") as err:
            proc = subprocess.Popen(self.sim(self.live, seed), stdout=subprocess.DEVNULL, stderr=err)

            def take(events):
                nonlocal saves, save_start, deadline
                now = time.monotonic()
                for mask, name in events:
                    if mask & IN_OPEN and temporary_of(name):
                        if not pending:
                            saves += 1
                            save_start = now
                            if saves - 1 == target and deadline is None:
                                deadline = now + delay
                        pending.add(name)
                    elif mask & IN_MOVED_TO and is_save(name):
                        seen.append(name)
                        for temp in [t for t in pending if temporary_of(t) == name]:
                            pending.discard(temp)
                        if not pending:
                            took = now - save_start
                            old = self.durations.get(saves - 1)
                            self.durations[saves - 1] = took if old is None else 0.8 * old + 0.2 * took

            while deadline is None and proc.poll() is None:
                take(watch.read(0.05))
            if deadline is not None:
                wait = deadline - time.monotonic()
                if wait > 0:
                    time.sleep(wait)
                try:
                    os.kill(proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            proc.wait()
            take(watch.read(0))
            if watch.overflowed:
                raise RuntimeError("the folder watch lost events")
        return proc.returncode, seen, pending, saves, log

    def run(self):
        shutil.rmtree(self.root, ignore_errors=True)
        os.makedirs(self.live)
        want = self.o.kills // self.o.jobs + (1 if self.index < self.o.kills % self.o.jobs else 0)
        round_no = 0
        while self.stats["kills"] < want and round_no < want * 3 + 10:
            round_no += 1
            seed = self.o.seed * 1_000_003 + self.index * 100_000 + round_no
            old = read_saves(self.live)
            code, renames, ref_log = self.reference(seed)
            self.check_log(round_no, ref_log, "the reference run after the last kill")
            if code != 0 or not renames:
                self.fail(round_no, "the reference run ended with %d after %d renames" % (code, len(renames)))
                break
            saves = sorted({s for s, _, _ in renames})
            target = self.rng.choice(saves)
            files_in_target = sum(1 for s, _, _ in renames if s == target)
            usual = self.durations.get(target, 0.002 * files_in_target)
            delay = self.rng.uniform(0.0, 1.25 * usual)
            code, seen, pending, started, log = self.killed_run(seed, target, delay)
            killed = code == -signal.SIGKILL
            self.stats["rounds"] += 1
            if killed:
                self.stats["kills"] += 1
                # Where the save under way at the kill had got to, if one was.
                renamed = sum(1 for i in range(min(len(seen), len(renames))) if renames[i][0] == started - 1)
                self.stats["after" if not pending else "renaming" if renamed else "writing"] += 1
            else:
                self.stats["exited"] += 1
                self.check_log(round_no, log, "a round that was not killed")
            names = [name for _, name, _ in renames]
            if seen != names[:len(seen)]:
                self.fail(round_no, "the killed run saved %s where the reference saved %s" % (seen, names))
                break
            states = states_after(old, renames)
            versions = {}
            for state in states:
                for name, data in state.items():
                    versions.setdefault(name, set()).add(data)
            actual = read_saves(self.live)
            problems = check_folder(actual, states[len(seen)], versions)
            self.stats["files"] += len(set(actual) | set(states[len(seen)]))
            for p in problems:
                self.fail(round_no, "after a kill %.1f ms into save %d of %d (%d renames seen): %s" %
                          (delay * 1000, target + 1, len(saves), len(seen), p))
            if killed and self.stats["kills"] % 100 == 0:
                print("crash harness: worker %d: %d/%d kills" % (self.index, self.stats["kills"], want), flush=True)
        # What the last kill left must load too.
        log = os.path.join(self.root, "stderr.txt")
        with open(log, "wb") as err:
            code = subprocess.call(self.sim(self.live, 1, days=0), stdout=subprocess.DEVNULL, stderr=err)
        self.check_log(round_no, log, "the load after the last kill")
        if code != 0:
            self.fail(round_no, "the load after the last kill ended with %d" % code)
        self.damaged_current(round_no)
        return self.stats

    def damaged_current(self, round_no):
        """A cut current account: the game takes its previous generation and plays on from it."""
        account = os.path.join(self.live, "account" + SAVE_SUFFIX)
        if not os.path.exists(account + PREV_SUFFIX):
            return
        with open(account, "rb") as f:
            whole = f.read()
        with open(account, "wb") as f:
            f.write(whole[: len(whole) // 2])
        self.stats["damaged"] += 1
        log = os.path.join(self.root, "stderr.txt")
        with open(log, "wb") as err:
            code = subprocess.call(self.sim(self.live, 2), stdout=subprocess.DEVNULL, stderr=err)
        with open(log, "r", errors="replace") as f:
            text = f.read()
        wanted = "account.qorel could not be loaded, using its previous generation account.qorel.prev"
        if code != 0 or wanted not in text or "Save data failed" in text:
            self.fail(round_no, "a cut account did not continue from its previous generation (exit %d): %s" %
                      (code, text.strip().replace("\n", " | ")))
        problems = check_folder(read_saves(self.live), read_saves(self.live), {})
        for p in problems:
            self.fail(round_no, "after playing on from the previous generation: %s" % p)


def run_worker(args):
    index, options = args
    return Worker(index, options).run()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default="build/stackchef")
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--work", default="build-crash")
    o = parser.parse_args()
    if o.kills < 1 or o.jobs < 1:
        parser.error("--kills and --jobs must be at least 1")
    if not shutil.which("strace"):
        print("crash harness: strace is needed to record the reference runs", file=sys.stderr)
        return 2
    if not os.access(o.binary, os.X_OK):
        print("crash harness: no game at %s (make build)" % o.binary, file=sys.stderr)
        return 2
    o.binary = os.path.abspath(o.binary)
    o.work = os.path.abspath(o.work)
    o.jobs = min(o.jobs, o.kills)
    shutil.rmtree(os.path.join(o.work, "failures"), ignore_errors=True)
    faults = self_check()
    print("crash harness: the checker caught all %d made-up faults; %d kills in %d folders" %
          (faults, o.kills, o.jobs), flush=True)
    start = time.monotonic()
    with multiprocessing.Pool(o.jobs) as pool:
        results = pool.map(run_worker, [(i, o) for i in range(o.jobs)])
    total = {k: sum(r[k] for r in results) for k in results[0] if k != "lines"}
    lines = [line for r in results for line in r["lines"]]
    for line in lines[:20]:
        print("crash harness: FAILED " + line)
    if lines:
        with open(os.path.join(o.work, "failures.txt"), "w") as f:
            f.write("\n".join(lines) + "\n")
    print("crash harness: %d rounds, %d kills (%d while writing temporaries, %d between renames, %d after a "
          "save's renames), %d rounds ended before their kill" %
          (total["rounds"], total["kills"], total["writing"], total["renaming"], total["after"], total["exited"]))
    print("crash harness: kills %d, files checked %d, cut accounts played on from their previous generation %d, "
          "failures %d, %.0f s" %
          (total["kills"], total["files"], total["damaged"], total["failures"], time.monotonic() - start))
    return 1 if total["failures"] or total["kills"] < o.kills else 0


if __name__ == "__main__":
    sys.exit(main())

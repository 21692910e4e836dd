#!/usr/bin/env python3
"""Runs a batch of one GoogleTest program's tests in as few processes as it can.

    TestBatch.py RESULTS TIMEOUT PROGRAM [ARGUMENT...] -- TEST...

Each test's output goes to RESULTS/<its position>, and RESULTS/<its position>.passed marks a test that
passed or was skipped; the test's own CTest test shows that output and fails without the mark. A test that
ends its process (a crash, a sanitizer's report) or runs longer than TIMEOUT seconds stops that process,
and the tests after it run in a new one. A test that failed or was skipped beside others (a neighbour may
have left the process without its display) runs again alone, in a process of its own as it would run
without batches, and so do the tests of a process that ended in failure after
they all passed (a leak found at exit): what a test does alone is its result. The batch itself fails only
when it cannot run its tests.
"""

import os
import select
import shutil
import signal
import subprocess
import sys
import time

RUN = b"[ RUN      ] "
ENDS = ((b"[       OK ] ", "passed"), (b"[  SKIPPED ] ", "skipped"), (b"[  FAILED  ] ", "failed"))
# gtest's own lines between tests, which belong to no test.
BANNERS = (b"[----------]", b"[==========]", b"Running main() from", b"Note: Google Test filter")


class Run:
    """One process of the program over some of the batch's tests."""

    def __init__(self, command, tests, timeout):
        self.tests = tests
        self.timeout = timeout
        self.finished = {}  # test -> (how it ended, output)
        self.current = None
        self.lines = []
        self.between = []
        self.timed_out = False
        self.any_failed = False
        filter_text = ":".join(tests)
        self.process = subprocess.Popen(
            command[:1] + ["--gtest_filter=" + filter_text] + command[1:],
            stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
            stdin=subprocess.DEVNULL,
            start_new_session=True,
        )

    def line(self, text):
        if self.current is None:
            if text.startswith(RUN):
                name = text[len(RUN):].strip().decode("utf-8", "replace")
                if name in self.tests:
                    self.current = name
                    self.lines = self.between + [text]
                    self.between = []
                    self.started = time.monotonic()
                    return
            if not text.startswith(BANNERS):
                self.between.append(text)
            return
        self.lines.append(text)
        for prefix, state in ENDS:
            if text.startswith(prefix):
                rest = text[len(prefix):].decode("utf-8", "replace")
                if rest == self.current or rest.startswith(self.current + " ") or rest.startswith(
                        self.current + ","):
                    self.finished[self.current] = (state, b"".join(self.lines))
                    self.any_failed |= state == "failed"
                    self.current = None
                    self.lines = []
                    self.started = time.monotonic()
                    return

    def wait(self):
        """Reads the process's output until it ends or a test overruns; gives its exit status."""
        pending = b""
        self.started = time.monotonic()
        stream = self.process.stdout.fileno()
        while True:
            left = self.timeout - (time.monotonic() - self.started)
            if left <= 0:
                self.timed_out = True
                self.kill()
                break
            ready, _, _ = select.select([stream], [], [], left)
            if not ready:
                continue
            chunk = os.read(stream, 65536)
            if not chunk:
                break
            pending += chunk
            *complete, pending = pending.split(b"\n")
            for text in complete:
                self.line(text + b"\n")
        if pending:
            self.line(pending + b"\n")
        self.process.stdout.close()
        return self.process.wait()

    def kill(self):
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def describe(status):
    if status < 0:
        return "signal %s" % signal.Signals(-status).name
    return "exit status %d" % status


def main(argv):
    if len(argv) < 5 or "--" not in argv:
        sys.stderr.write(__doc__)
        return 2
    separator = argv.index("--")
    results, timeout, command = argv[1], float(argv[2]), argv[3:separator]
    tests = argv[separator + 1:]
    positions = {test: i for i, test in enumerate(tests)}
    shutil.rmtree(results, ignore_errors=True)
    os.makedirs(results)

    running = []

    def end(signum, frame):
        for run in running:
            run.kill()
        sys.exit(128 + signum)

    signal.signal(signal.SIGTERM, end)
    signal.signal(signal.SIGINT, end)

    outcomes = {}

    def record(test, passed, output):
        outcomes[test] = passed
        path = os.path.join(results, str(positions[test]))
        with open(path, "wb") as f:
            f.write(output)
        if passed:
            open(path + ".passed", "wb").close()
        elif os.path.exists(path + ".passed"):
            os.remove(path + ".passed")

    def run_once(subset):
        run = Run(command, subset, timeout)
        running[:] = [run]
        status = run.wait()
        running.clear()
        return run, status

    # Tests that run again alone, each in a process of its own as it would run without batches: a test that
    # failed beside others (its neighbours may have left the process so), and the tests of a process that
    # failed after they passed. What they do alone is their result.
    alone = []
    beside = {}
    remaining = list(tests)
    while remaining:
        run, status = run_once(remaining)
        by_itself = len(remaining) == 1
        why = ("it ran longer than %g s" % timeout) if run.timed_out else describe(status)
        for test, (state, output) in run.finished.items():
            if state == "passed" or by_itself:
                record(test, state != "failed", output)
            else:
                alone.append(test)
                beside[test] = output
        if run.current is not None:
            output = b"".join(run.lines) + (
                "\n[  FAILED  ] %s: its process ended (%s) before it finished\n" % (run.current, why)).encode()
            if by_itself:
                record(run.current, False, output)
            else:
                alone.append(run.current)
                beside[run.current] = output
            # The tests that passed before it missed the checks made as a process ends (leaks): they run
            # again with the rest.
            for test in run.finished:
                outcomes.pop(test, None)
        elif not run.finished:
            note = b"".join(run.between) + (
                "\n[  FAILED  ] the program ended (%s) without running this test\n" % why).encode()
            for test in remaining:
                record(test, False, note)
        elif status != 0 and not (status == 1 and run.any_failed) and not by_itself:
            alone += [test for test, (state, _) in run.finished.items() if state == "passed"]
            print("The batch's process ended with %s after its tests; they run again alone." % why)
            sys.stdout.buffer.write(b"".join(run.between))
        elif status != 0 and not (status == 1 and run.any_failed):
            for test in run.finished:
                record(test, False, run.finished[test][1] + b"".join(run.between) +
                       ("\n[  FAILED  ] %s: its process ended with %s\n" % (test, why)).encode())
        remaining = [test for test in remaining if test not in outcomes and test not in alone]

    for test in alone:
        run, status = run_once([test])
        why = ("it ran longer than %g s" % timeout) if run.timed_out else describe(status)
        if test in run.finished:
            output = run.finished[test][1] + b"".join(run.between)
        else:
            output = b"".join(run.lines) + b"".join(run.between)
        passed = test in run.finished and run.finished[test][0] != "failed" and status == 0
        if not passed:
            output += ("\n[  FAILED  ] %s: run alone, its process ended with %s\n" % (test, why)).encode()
        if test in beside:
            output += b"\n--- It failed or was skipped beside the other tests of its batch, so it ran again alone; there:\n"
            # Its batch's skip is no skip of its own: CTest reads the text for gtest's skip line.
            output += beside[test].replace(b"[  SKIPPED ]", b"[  skipped ]")
        record(test, passed, output)

    failed = sum(1 for passed in outcomes.values() if not passed)
    print("%d of %d tests failed" % (failed, len(tests)) if failed else "%d tests ran" % len(tests))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

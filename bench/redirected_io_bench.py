#!/usr/bin/env python3
"""Redirected input and output of two orbwrite binaries side by side, in one run.

    python3 bench/redirected_io_bench.py OLD_BINARY NEW_BINARY [RUNS]

For each binary: the read and write calls of the worked example on redirected
input (counted by strace, where it is installed; the dynamic loader's reads of the
libraries included), and the best wall time and the peak resident memory over RUNS
runs (5 unless told) of 1 MB of redirected input (a satellite name of a million
characters, refused with the bell past the 255th, then the rest of the worked
example), started by GNU time (/usr/bin/time) for the peak. Each run's standard output goes to a file, and both binaries must write
the same transcript and element file.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

WORKED = (b"TESTSAT 1\n25544\n98067A\n95123.45678901\n123\n51.6416\n247.4619\n.0006703\n"
          b"130.536\n325.0288\n15.72125391\n563\n.00012345\n\n12345-4\nout.tle\n")
GNU_TIME = "/usr/bin/time"  # apt-get install time
MEGABYTE = b"X" * (1 << 20) + WORKED[WORKED.index(b"\n"):]


def run(binary, folder, answers):
    """One run in `folder`: (seconds, peak resident KiB, transcript, element file).

    The binary is started by GNU time, whose own footprint is small: a child forked
    from this interpreter would count the interpreter's pages in its peak."""
    with open(os.path.join(folder, "answers"), "wb") as f:
        f.write(answers)
    peak_file = os.path.join(folder, "peak")
    with open(os.path.join(folder, "answers"), "rb") as stdin, \
         open(os.path.join(folder, "transcript"), "wb") as stdout:
        start = time.perf_counter()
        status = subprocess.run([GNU_TIME, "-f", "%M", "-o", peak_file, binary],
                                stdin=stdin, stdout=stdout, cwd=folder).returncode
        seconds = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{binary} ended with status {status}")
    with open(peak_file) as f:
        peak = int(f.read().split()[-1])
    with open(os.path.join(folder, "transcript"), "rb") as f:
        transcript = f.read()
    with open(os.path.join(folder, "out.tle"), "rb") as f:
        elements = f.read()
    return seconds, peak, transcript, elements


def read_write_calls(binary, folder):
    """The read and write calls of the worked example, or None without strace."""
    if shutil.which("strace") is None:
        return None
    with open(os.path.join(folder, "answers"), "wb") as f:
        f.write(WORKED)
    counts = os.path.join(folder, "strace.txt")
    with open(os.path.join(folder, "answers"), "rb") as stdin, \
         open(os.path.join(folder, "transcript"), "wb") as stdout:
        subprocess.run(["strace", "-f", "-c", "-e", "trace=read,write", "-o", counts, binary],
                       stdin=stdin, stdout=stdout, cwd=folder, check=True)
    # Rows of the summary: "% time  seconds  usecs/call  calls  [errors]  syscall".
    calls = 0
    with open(counts) as f:
        for row in f:
            fields = row.split()
            if len(fields) >= 5 and fields[-1] in ("read", "write"):
                calls += int(fields[3])
    return calls


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    binaries = {"old": os.path.abspath(sys.argv[1]), "new": os.path.abspath(sys.argv[2])}
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    results = {}
    with tempfile.TemporaryDirectory(prefix="orbwrite-io-bench-") as folder:
        for name, binary in binaries.items():
            calls = read_write_calls(binary, folder)
            measures = [run(binary, folder, MEGABYTE) for _ in range(runs)]
            results[name] = (calls, min(m[0] for m in measures), max(m[1] for m in measures),
                             measures[0][2], measures[0][3])
    if results["old"][3:] != results["new"][3:]:
        sys.exit("the two binaries wrote different bytes")
    for name, (calls, seconds, peak, _, _) in results.items():
        shown = "?" if calls is None else str(calls)
        print(f"{name}: worked example {shown:>4} read+write calls   1 MB input {seconds * 1e3:9.2f} ms"
              f"   peak RSS {peak} KiB")
    print(f"1 MB input: new is {results['old'][1] / results['new'][1]:.0f} times as fast as old")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Whole runs of orbwrite on a file of 100,000 element sets, beside their yardsticks.

    python3 bench/set_file_bench.py ORBWRITE DURABLE_COPY [RUNS]

In a scratch folder, a file of 100,000 three-line sets (15 MB) is made, and each of
these is run RUNS times (10 unless told), warm (one run first that is not counted),
and its median wall time reported:
  - `wc -l big.tle`, the yardstick of a pick;
  - a pick: `orbwrite --from big.tle --sat N -o /dev/null`, every answer kept;
  - DURABLE_COPY (bench/durable_copy.cpp), the yardstick of an update: the file read,
    written beside itself, synced, renamed over itself, the folder synced;
  - an update: `orbwrite --from big.tle --sat N --add -o big.tle`, every answer kept,
    which must leave the file as it was.
Then the peak resident memory (GNU time, /usr/bin/time) of a pick and an update of
that file, and of a pick from 50 MB of short lines that are no element sets, which
must be refused.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

SETS = 100_000
CHOSEN = 50_000
GNU_TIME = "/usr/bin/time"  # apt-get install time
KEPT = b"\n" * 15  # an empty answer keeps the value the set gave
ALPHA5 = "ABCDEFGHJKLMNPQRSTUVWXYZ"  # the Alpha-5 letters for 10 to 33
LINE1 = "1 25544U 98067A   95123.45678901  .00012345  00000-0  12345-3 0  123"
LINE2 = "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  563"


def with_check_digit(line):
    """The line with its column 69: the sum of its digits, a minus counting 1."""
    total = sum(int(c) if c.isdigit() else c == "-" for c in line)
    return line + str(total % 10)


def catalogue_number(n):
    """Columns 3-7: five digits, Alpha-5 from 100,000 on."""
    return f"{n:05d}" if n < 100_000 else ALPHA5[n // 10_000 - 10] + f"{n % 10_000:04d}"


def set_file(count):
    sets = []
    for n in range(1, count + 1):
        number = catalogue_number(n)
        sets.append(f"SAT {number}\n{with_check_digit(LINE1[:2] + number + LINE1[7:])}\n"
                    f"{with_check_digit(LINE2[:2] + number + LINE2[7:])}\n")
    return "".join(sets).encode()


def run(command, folder, answers=b"", status=0):
    """Seconds of one run; its standard output and error are dropped."""
    start = time.perf_counter()
    done = subprocess.run(command, input=answers, cwd=folder,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seconds = time.perf_counter() - start
    if done.returncode != status:
        sys.exit(f"{' '.join(command)} ended with status {done.returncode}")
    return seconds


def median(command, folder, runs, answers=b""):
    run(command, folder, answers)  # warms the cache
    return statistics.median(run(command, folder, answers) for _ in range(runs))


def peak_kib(command, folder, answers=b"", status=0):
    peak_file = os.path.join(folder, "peak")
    run([GNU_TIME, "-f", "%M", "-o", peak_file] + command, folder, answers, status)
    with open(peak_file) as f:
        return int(f.read().split()[-1])


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    orbwrite, durable_copy = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    with tempfile.TemporaryDirectory(prefix="orbwrite-set-file-bench-") as folder:
        big = os.path.join(folder, "big.tle")
        contents = set_file(SETS)
        with open(big, "wb") as f:
            f.write(contents)
        sat = catalogue_number(CHOSEN)
        pick = [orbwrite, "--from", "big.tle", "--sat", sat, "-o", "/dev/null"]
        update = [orbwrite, "--from", "big.tle", "--sat", sat, "--add", "-o", "big.tle"]

        lines = median(["wc", "-l", "big.tle"], folder, runs)
        picked = median(pick, folder, runs, KEPT)
        copied = median([durable_copy, ".", "big.tle"], folder, runs)
        updated = median(update, folder, runs, KEPT)
        with open(big, "rb") as f:
            if f.read() != contents:
                sys.exit("the update changed the file")

        print(f"file of {SETS} sets, {len(contents)} bytes; median of {runs} warm runs")
        print(f"pick one set:    {picked * 1e3:8.2f} ms   wc -l:        {lines * 1e3:8.2f} ms"
              f"   {picked / lines:5.2f}x (at most 3x)")
        print(f"update in place: {updated * 1e3:8.2f} ms   durable copy: {copied * 1e3:8.2f} ms"
              f"   {updated / copied:5.2f}x (at most 1.5x)")
        if os.path.exists(GNU_TIME):
            print(f"peak resident memory, pick:   {peak_kib(pick, folder, KEPT)} KiB")
            print(f"peak resident memory, update: {peak_kib(update, folder, KEPT)} KiB")
            junk = os.path.join(folder, "junk.tle")
            with open(junk, "wb") as f:
                f.write(b"x\n" * 25_000_000)
            junk_pick = [orbwrite, "--from", "junk.tle", "-o", "/dev/null"]
            print(f"peak resident memory, 50 MB of junk lines: {peak_kib(junk_pick, folder, KEPT, 255)} KiB")


if __name__ == "__main__":
    main()

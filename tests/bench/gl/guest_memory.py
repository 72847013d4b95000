#!/usr/bin/env python3
"""Peak memory of a 32-bit Wine process run by qemu-i386 and of the saver's picture
workers it starts, sampled every 50 ms until the process ends or the time is up.

Two figures for each: VmHWM (everything the host process ever held resident: the
emulator's own code cache and heap besides the program) and the largest sampled resident
size of the guest's 4 GiB address space (the Windows program with Wine's and Mesa's
32-bit libraries: what a working set on Windows would hold, short of the sampling gaps).

  guest_memory.py PID SECONDS [DONE_GLOB]  -> "saver: hwm H MiB, guest G MiB; worker: ..."
DONE_GLOB: stop 20 s after a file matching it appears (the picture's copy)."""
import glob
import os
import re
import sys
import time

LOW = 1 << 32


def guest_rss_kib(pid):
    total, low = 0, False
    try:
        with open(f"/proc/{pid}/smaps") as smaps:
            for line in smaps:
                m = re.match(r"([0-9a-f]+)-[0-9a-f]+ ", line)
                if m:
                    low = int(m.group(1), 16) < LOW
                elif low and line.startswith("Rss:"):
                    total += int(line.split()[1])
    except OSError:
        return None
    return total


def hwm_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def workers():
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/cmdline", "rb") as f:
                    if b"copy-picture" in f.read():
                        found.append(int(entry))
            except OSError:
                pass
    return found


def main():
    pid, seconds = int(sys.argv[1]), float(sys.argv[2])
    done_glob = sys.argv[3] if len(sys.argv) > 3 else None
    peaks = {"saver": [0, 0], "worker": [0, 0]}
    start, done_at = time.time(), None
    while time.time() - start < seconds and os.path.exists(f"/proc/{pid}"):
        for who, pids in (("saver", [pid]), ("worker", workers())):
            for p in pids:
                h, g = hwm_kib(p), guest_rss_kib(p)
                if h:
                    peaks[who][0] = max(peaks[who][0], h)
                if g:
                    peaks[who][1] = max(peaks[who][1], g)
        if done_glob and done_at is None and glob.glob(done_glob):
            done_at = time.time()
        if done_at and time.time() - done_at > 20:
            break
        time.sleep(0.05)
    print("; ".join(f"{who}: hwm {h // 1024} MiB, guest {g // 1024} MiB" for who, (h, g) in peaks.items()))


main()

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Runs one speed-test client command and prints one JSON line: the client's own JSON output (all of
# it, or else its last line) with "cpuSeconds" added, the CPU time of the whole process tree as the
# kernel accounted it, start-up included, and "wallSeconds".
# Usage: run_client.py COMMAND [ARGUMENT...]
import json
import resource
import subprocess
import sys
import time


def main():
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    finished = subprocess.run(sys.argv[1:], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    lines = [line for line in finished.stdout.splitlines() if line.strip()]
    try:
        result = json.loads(finished.stdout)
    except ValueError:
        try:
            result = json.loads(lines[-1])
        except (IndexError, ValueError):
            result = {"error": f"exit {finished.returncode}, no JSON"}
    if not isinstance(result, dict):
        result = {"error": "unexpected output"}
    result["cpuSeconds"] = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    result["wallSeconds"] = wall
    print(json.dumps(result))


if __name__ == "__main__":
    main()

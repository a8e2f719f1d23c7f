#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Reads the JSON lines of run_client.py (one per client run) and prints them as table rows (--row),
# the header (--header), or all rows, the medians per client and Pelorin's share of the official
# client's (--summary). CPU seconds per GB: each direction's in-process CPU over the bytes its figure
# stands for (Mbit/s x 10 s).
import json
import statistics
import sys

SECONDS = 10.0


def direction(result, name):
    figures = result.get(name) or {}
    mbps = figures.get("mbps")
    if mbps is None:
        return None, None
    gigabytes = mbps * SECONDS / 8 / 1000
    return mbps, (figures.get("cpuSeconds", 0) / gigabytes if gigabytes > 0 else None)


def cell(value, width, digits):
    return f"{value:{width}.{digits}f}" if value is not None else f"{'-':>{width}}"


def row(result):
    down, down_cpu = direction(result, "download")
    up, up_cpu = direction(result, "upload")
    failure = result.get("error") or (result.get("download") or {}).get("error") or (result.get("upload") or {}).get("error")
    line = (f"{result.get('round', '-'):>5} {result.get('client', '?'):<9} {result.get('load', 0):6.2f} "
            f"{cell(down, 10, 0)} {cell(down_cpu, 8, 3)} {cell(up, 10, 0)} {cell(up_cpu, 8, 3)} "
            f"{result.get('cpuSeconds', 0):8.2f}")
    return line + (f"  ({failure})" if failure else "")


HEADER = (f"{'round':>5} {'client':<9} {'load':>6} {'down Mb/s':>10} {'s/GB':>8} {'up Mb/s':>10} {'s/GB':>8} "
          f"{'CPU s':>8}")


def main():
    if "--header" in sys.argv:
        print(HEADER)
        return
    results = [json.loads(line) for line in sys.stdin if line.strip()]
    if "--row" in sys.argv:
        for result in results:
            print(row(result))
        return
    print(HEADER)
    for result in results:
        print(row(result))
    medians = {}
    for client in ("pelorin", "official"):
        mine = [r for r in results if r.get("client") == client]
        values = {}
        for name in ("download", "upload"):
            pairs = [direction(r, name) for r in mine]
            mbps = [p[0] for p in pairs if p[0] is not None]
            cpu = [p[1] for p in pairs if p[1] is not None]
            values[name] = (statistics.median(mbps) if mbps else None, statistics.median(cpu) if cpu else None)
        medians[client] = values
        print(f"median {client:<9}        {cell(values['download'][0], 10, 0)} {cell(values['download'][1], 8, 3)} "
              f"{cell(values['upload'][0], 10, 0)} {cell(values['upload'][1], 8, 3)}")
    for name in ("download", "upload"):
        ours, theirs = medians["pelorin"][name][0], medians["official"][name][0]
        if ours and theirs:
            print(f"{name}: Pelorin / official = {ours / theirs:.2f}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Start-up to first frame and peak memory of `escape`, beside a bare SDL program.

Usage: bench/render_startup.py [BUILD_DIR]   (default: build)

Builds bench/tools/bare_sdl.c, then times repeated runs of, headless:
  bare_sdl --headless            vs  escape --headless --scene Sandbox --frames 1
and in a window (under Xvfb when no DISPLAY is set):
  bare_sdl                       vs  escape --scene Sandbox --frames 1
Prints the median wall time of each and the ratio, and the maximum resident
size of a headless 30-frame Sandbox run.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 15
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
ESCAPE = os.path.join(BUILD, "bin", "escape")


def build_bare(out_dir):
    exe = os.path.join(out_dir, "bare_sdl")
    flags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "sdl2"], text=True).split()
    subprocess.check_call(["cc", "-O2", os.path.join(ROOT, "bench", "tools", "bare_sdl.c"), "-o", exe] + flags)
    return exe


def median_ms(cmd, env):
    times = []
    for _ in range(RUNS):
        start = time.perf_counter()
        subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        times.append((time.perf_counter() - start) * 1000.0)
    return statistics.median(times)


def max_rss_mib(cmd, env):
    # wait4 reports this one child's usage (RUSAGE_CHILDREN would also count the compiler).
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        raise SystemExit(f"{cmd[0]} failed with {proc.returncode}")
    return usage.ru_maxrss / 1024.0  # KiB on Linux


def main():
    data = tempfile.mkdtemp(prefix="escape_bench_")
    env = dict(os.environ, ESCAPE_DATA_DIR=data)
    xvfb = None
    try:
        bare = build_bare(data)
        rss = max_rss_mib([ESCAPE, "--headless", "--scene", "Sandbox", "--frames", "30"], env)
        print(f"headless Sandbox, 30 frames: max resident {rss:.1f} MiB")

        bare_h = median_ms([bare, "--headless"], env)
        esc_h = median_ms([ESCAPE, "--headless", "--scene", "Sandbox", "--frames", "1"], env)
        print(f"headless first frame: bare {bare_h:.1f} ms, escape {esc_h:.1f} ms, ratio {esc_h / bare_h:.2f}")

        wenv = dict(env)
        if not wenv.get("DISPLAY"):
            if not shutil.which("Xvfb"):
                print("window: no DISPLAY and no Xvfb; skipped")
                return
            xvfb = subprocess.Popen(["Xvfb", ":97", "-screen", "0", "1280x1400x24"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1.0)
            wenv["DISPLAY"] = ":97"
        wenv.pop("SDL_VIDEODRIVER", None)
        wenv["SDL_AUDIODRIVER"] = "dummy"
        bare_w = median_ms([bare], wenv)
        esc_w = median_ms([ESCAPE, "--scene", "Sandbox", "--frames", "1"], wenv)
        print(f"window first frame: bare {bare_w:.1f} ms, escape {esc_w:.1f} ms, ratio {esc_w / bare_w:.2f}")
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()

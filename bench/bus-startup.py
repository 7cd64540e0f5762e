#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The whole start-up with a session bus that answers, against an earlier
version of the program, side by side:

    bench/bus-startup.py NOW_BUILD EARLIER_BUILD [--runs 41] [--warm-up 3]

Both builds are CMake builds (Release) with quelvara-startup-bench built. The
two start-up probes run alternately on one Xvfb of this script's own, to the
window's first frame, in four settings, each in turn:

  no bus          DBUS_SESSION_BUS_ADDRESS=disabled: (the control: whatever
                  else differs between the two versions)
  bus             a bus daemon of this script's own, no accessibility bus
  a11y off        as on a desktop: the accessibility bus launcher registered
                  on the bus, its bus started and named on the X screen
                  (AT_SPI_BUS), screen readers off
  a11y on         the same with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, as where
                  a screen reader runs

and prints the medians of wall and CPU time, and of the time until the
application object is ready (which holds every question to the buses, the
program's and Qt's own), and the medians of the paired differences. Everything it starts is stopped at the end.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import run  # noqa: E402  (the start-up runner's own pieces)

BUS_CONFIG = """<busconfig>
  <type>session</type>
  <listen>unix:dir={folder}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
  <allow own="*"/></policy>
</busconfig>
"""


def start_bus(folder):
    config = Path(folder) / "bus.conf"
    config.write_text(BUS_CONFIG.format(folder=folder))
    daemon = subprocess.Popen(["dbus-daemon", f"--config-file={config}", "--nofork", "--print-address=1"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return daemon, daemon.stdout.readline().strip()


def has_owner(address, name):
    said = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                           "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
                          env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address), capture_output=True, text=True)
    return "boolean true" in said.stdout


def compare(programs, env, runs, warm_up):
    for _ in range(warm_up):
        for program in programs.values():
            run.run_measured(program, env)
    samples = {name: [] for name in programs}
    names = list(programs)
    for i in range(runs):
        for name in (names if i % 2 == 0 else names[::-1]):
            samples[name].append(run.run_measured(programs[name], env))
    return samples


def report(setting, samples):
    now, earlier = samples["now"], samples["earlier"]
    line = f"{setting:10}"
    for key, label in (("wall_s", "wall"), ("cpu_s", "CPU")):
        a = statistics.median(s[key] * 1000 for s in now)
        b = statistics.median(s[key] * 1000 for s in earlier)
        difference = statistics.median((x[key] - y[key]) * 1000 for x, y in zip(now, earlier))
        line += f"  {label} {a:6.1f} / {b:6.1f} ms, paired {difference:+5.2f} ms"
    # Both buses' questions, the program's and Qt's own, are asked before
    # the application object is ready.
    ready = [(x["figures"]["to_application_ms"], y["figures"]["to_application_ms"]) for x, y in zip(now, earlier)]
    line += (f"  to the application {statistics.median(x for x, _ in ready):5.1f} /"
             f" {statistics.median(y for _, y in ready):5.1f} ms,"
             f" paired {statistics.median(x - y for x, y in ready):+5.2f} ms")
    print(line, flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("now", type=Path)
    parser.add_argument("earlier", type=Path)
    parser.add_argument("--runs", type=int, default=41)
    parser.add_argument("--warm-up", type=int, default=3)
    options = parser.parse_args()
    programs = {name: [str(build / "bench" / "quelvara-startup-bench")]
                for name, build in (("now", options.now), ("earlier", options.earlier))}
    run.stop_on_signals()
    print(f"start-up to the first frame, now / earlier, medians of {options.runs} alternating runs each:")
    with tempfile.TemporaryDirectory() as folder, run.VirtualScreen() as screen:
        env = run.environment(folder, "xcb", screen.display)
        report("no bus", compare(programs, env, options.runs, options.warm_up))
        daemon, address = start_bus(folder)
        launcher = None
        try:
            env["DBUS_SESSION_BUS_ADDRESS"] = address
            report("bus", compare(programs, env, options.runs, options.warm_up))
            # The launcher names its bus on the X screen it is started on.
            launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                        env=dict(env), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if has_owner(address, "org.a11y.Bus"):
                    break
                time.sleep(0.1)
            else:
                raise RuntimeError("the accessibility bus launcher did not register")
            time.sleep(0.5)
            report("a11y off", compare(programs, env, options.runs, options.warm_up))
            report("a11y on", compare(programs, dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"),
                                      options.runs, options.warm_up))
        finally:
            for process in (launcher, daemon):
                if process and process.poll() is None:
                    process.terminate()
                    process.wait()


if __name__ == "__main__":
    main()

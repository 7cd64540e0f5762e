#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# What the start-up's question to a session bus that answers costs, against
# an earlier version of the same question, side by side:
#
#     bench/bus-ask.sh [EARLIER_COMMIT] [ROUNDS] [ASKS]
#
# Both versions of ui/sessionbus.cpp are built with the same compiler and
# flags around bench/busask.cpp and ask the same bus daemon of this script's
# own, in alternating rounds of ASKS asks (each round a fresh process); the
# medians of the rounds' medians and the paired ratio are printed. The
# default earlier commit is the last one with the two-round-trip question.
# Needs dbus-daemon and at-spi-bus-launcher (Debian's dbus-daemon and
# at-spi2-core).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
earlier=${1:-69fb397} rounds=${2:-21} asks=${3:-200}
work= bus= launcher=
trap '[[ -n $launcher ]] && kill "$launcher" 2>/dev/null; [[ -n $bus ]] && kill "$bus" 2>/dev/null; rm -rf ${work:+"$work"}' EXIT
work=$(mktemp -d)
mkdir "$work/now" "$work/earlier"
cp "$root/ui/sessionbus.h" "$root/ui/sessionbus.cpp" "$work/now/"
git -C "$root" show "$earlier:ui/sessionbus.h" > "$work/earlier/sessionbus.h"
git -C "$root" show "$earlier:ui/sessionbus.cpp" > "$work/earlier/sessionbus.cpp"
for version in now earlier; do
    g++ -std=c++20 -O2 -I"$work/$version" -o "$work/$version/ask" "$here/busask.cpp" "$work/$version/sessionbus.cpp"
done

# A bus of its own, with a socket in the work folder, stopped at the end.
cat > "$work/bus.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
CONF
exec 3< <(dbus-daemon --config-file="$work/bus.conf" --nofork --print-address=1 --print-pid=1 2>/dev/null)
read -r address <&3
read -r bus <&3

# The rounds, alternating, as a script the measurements share.
cat > "$work/rounds.py" <<'PY'
import statistics, subprocess, sys
work, address, rounds, asks, what = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
medians = {"now": [], "earlier": []}
def round_of(version):
    out = subprocess.run([f"{work}/{version}/ask", address, str(asks)], check=True, capture_output=True, text=True).stdout
    return statistics.median(float(line) for line in out.split())
for version in ("now", "earlier"):  # warm-up
    round_of(version)
for i in range(rounds):
    order = ("now", "earlier") if i % 2 == 0 else ("earlier", "now")
    for version in order:
        medians[version].append(round_of(version))
ratios = sorted(n / e for n, e in zip(medians["now"], medians["earlier"]))
print(f"one ask of a bus that answers, {what}; median of {rounds} rounds of {asks}:")
for version in ("now", "earlier"):
    print(f"  {version:8} {statistics.median(medians[version]):7.1f} µs"
          f" (rounds {min(medians[version]):.1f} to {max(medians[version]):.1f})")
print(f"  paired ratio now / earlier: median × {statistics.median(ratios):.2f},"
      f" quartiles × {ratios[len(ratios) // 4]:.2f} to × {ratios[3 * len(ratios) // 4]:.2f}")
PY
python3 "$work/rounds.py" "$work" "$address" "$rounds" "$asks" "no accessibility bus"

# As on a desktop: the launcher registers the accessibility bus on the bus
# (its socket in the work folder); where it is on, the question goes on to it.
XDG_RUNTIME_DIR=$work DBUS_SESSION_BUS_ADDRESS=$address /usr/libexec/at-spi-bus-launcher --launch-immediately \
    2>/dev/null &
launcher=$!
for _ in $(seq 100); do
    DBUS_SESSION_BUS_ADDRESS=$address dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' && break
    sleep 0.1
done
# Most desktops: the accessibility bus is there but not on (no screen reader).
python3 "$work/rounds.py" "$work" "$address" "$rounds" "$asks" "the accessibility bus running, not on"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 python3 "$work/rounds.py" "$work" "$address" "$rounds" "$asks" \
    "the accessibility bus running and on"

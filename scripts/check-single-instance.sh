#!/usr/bin/env bash
# By hand, not in ctest (it takes a minute): the single-instance rule under pressure.
#  1. Ten starts at once, twenty times: exactly one instance stays up each time.
#  2. A stopped (SIGSTOP) instance keeps its socket; a second start says Ostrel is busy and ends
#     without running; after SIGCONT a third start hands over to it.
# Runs the built program (build/Ostrel) offscreen with its own TMPDIR and OSTREL_HOME.
set -uo pipefail
cd "$(dirname "$0")/.."
binary="${OSTREL_BINARY:-$PWD/build/Ostrel}"
work=$(mktemp -d)
trap 'kill -9 $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
export TMPDIR="$work/tmp" OSTREL_HOME="$work/home" QT_QPA_PLATFORM=offscreen
mkdir -p "$TMPDIR" "$OSTREL_HOME"
cp -r sample/. "$OSTREL_HOME/"
failures=0

for round in $(seq 1 "${ROUNDS:-20}"); do
    pids=()
    for i in $(seq 1 10); do
        "$binary" >/dev/null 2>&1 &
        pids+=($!)
    done
    sleep 3
    alive=0
    for pid in "${pids[@]}"; do
        kill -0 "$pid" 2>/dev/null && alive=$((alive + 1))
    done
    echo "round $round: $alive instance(s) running"
    ((alive == 1)) || failures=$((failures + 1))
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
done

echo "== a stopped instance"
# The rounds end with SIGTERM, which leaves a lock and a socket of a process that is gone; start
# from an empty folder so that the socket looked for below is the new instance's own.
find "$TMPDIR" -mindepth 1 -delete
"$binary" >/dev/null 2>&1 &
first=$!
for _ in $(seq 1 50); do
    socket=$(find "$TMPDIR" -type s | head -n 1)
    [ -n "$socket" ] && break
    sleep 0.1
done
inode_before=$(stat -c %i "$socket")
kill -STOP "$first"
"$binary" "/nowhere/x.krv" >"$work/second.out" 2>&1 &
second=$!
for _ in $(seq 1 100); do
    grep -q "Ostrel:" "$work/second.out" && break
    sleep 0.1
done
echo "second start said: $(cat "$work/second.out")"
grep -q "正忙" "$work/second.out" || failures=$((failures + 1))
kill -9 "$second" 2>/dev/null # its message box waits for a click
kill -CONT "$first"
inode_after=$(stat -c %i "$socket" 2>/dev/null)
echo "socket file before $inode_before, after $inode_after"
[ "$inode_before" = "$inode_after" ] || failures=$((failures + 1))
timeout 10 "$binary" >/dev/null 2>&1
third=$?
echo "third start after SIGCONT ended with $third (0: handed over)"
((third == 0)) || failures=$((failures + 1))
kill -0 "$first" 2>/dev/null || failures=$((failures + 1))
kill "$first"

echo "failures: $failures"
((failures == 0))

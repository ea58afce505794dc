#!/usr/bin/env bash
# By hand, not in ctest (it takes a minute or two): a hundred kill -9 during the import of a section
# of 40,000 points. Each time the section file must be absent or whole (byte for byte the file an
# uninterrupted import writes), and nothing but the section may show in the project tree (the
# temporary files of the saves begin with a dot, which the tree skips). Then kills during the import
# of 2,000 sections, which are flushed to the disk together and get their names one after another:
# every section file present must be whole.
# Uses build/bench/import_driver (the import without a window).
set -uo pipefail
cd "$(dirname "$0")/.."
driver="${OSTREL_IMPORT_DRIVER:-$PWD/build/bench/import_driver}"
runs="${RUNS:-100}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/线路参数" "$work/断面数据" "$work/temp"
cp tests/data/section/straight.psc "$work/线路参数/R.psc"
# 40,000 points on a straight route from (1000,2000) northwards, chainage 100 + 0.1 m ... every point
# within 2 m of the one before it: one section.
/usr/bin/python3 - "$work/points.txt" <<'PY'
import sys
with open(sys.argv[1], "w", newline="") as f:
    for i in range(40000):
        f.write(f"{i + 1},{1050 + (i % 20) * 0.005:.3f},{1997 + (i % 7):.3f},{50 + (i % 11) * 0.3:.3f}\r\n")
PY
"$driver" "$work" R "$work/points.txt" >"$work/name.txt" || { echo "the uninterrupted import failed"; exit 1; }
name=$(cat "$work/name.txt")
cp "$work/断面数据/$name" "$work/expected"
echo "uninterrupted: section $name, $(wc -l <"$work/expected") lines"
start=$(date +%s%N)
"$driver" "$work" R "$work/points.txt" >/dev/null 2>&1 # the name is taken now: measures the run only
took_ms=$((($(date +%s%N) - start) / 1000000))
echo "one import takes about $took_ms ms; kills fall at random within it"

absent=0 whole=0 cut=0 listed=0 hidden=0
for run in $(seq 1 "$runs"); do
    rm -f "$work/断面数据/"* "$work/断面数据/".ostrel-* 2>/dev/null
    "$driver" "$work" R "$work/points.txt" >/dev/null 2>&1 &
    pid=$!
    delay_ms=$((RANDOM % (took_ms + 20)))
    sleep "$(printf '0.%03d' "$delay_ms")"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if [ ! -e "$work/断面数据/$name" ]; then
        absent=$((absent + 1))
    elif cmp -s "$work/断面数据/$name" "$work/expected"; then
        whole=$((whole + 1))
    else
        cut=$((cut + 1))
        echo "run $run: a cut section file ($(wc -l <"$work/断面数据/$name") lines)"
    fi
    # What the tree would list: every file whose name does not begin with a dot.
    others=$(find "$work/断面数据" -maxdepth 1 -type f ! -name '.*' ! -name "$name" | wc -l)
    listed=$((listed + others))
    hidden=$((hidden + $(find "$work/断面数据" -maxdepth 1 -type f -name '.*' | wc -l)))
done
echo "$runs kills: section absent $absent, whole $whole, cut $cut; other files the tree would list: $listed;"
echo "temporary files left (dot names, skipped by the tree): $hidden"

# 2,000 sections of 20 points, 5 m apart, on the same straight route made 20 km long.
sed 's/1200.000,2000.000/21000.000,2000.000/' tests/data/section/straight.psc >"$work/线路参数/L.psc"
/usr/bin/python3 - "$work/many.txt" <<'PY'
import sys
with open(sys.argv[1], "w", newline="") as f:
    n = 1
    for s in range(2000):
        for k in range(20):
            f.write(f"{n},{1010 + s * 5 + (k % 3) * 0.01:.3f},{1995 + k * 0.5:.3f},{50 + k * 0.1:.3f}\r\n")
            n += 1
PY
rm -f "$work/断面数据/"* "$work/断面数据/".ostrel-* 2>/dev/null
"$driver" "$work" L "$work/many.txt" >/dev/null || { echo "the uninterrupted import of many sections failed"; exit 1; }
mkdir -p "$work/many-expected"
cp "$work/断面数据/"* "$work/many-expected/"
rm -f "$work/断面数据/"*
sync
start=$(date +%s%N)
"$driver" "$work" L "$work/many.txt" >/dev/null 2>&1
many_ms=$((($(date +%s%N) - start) / 1000000))
echo "the import of 2,000 sections takes about $many_ms ms; kills fall within 100 ms of its end"
many_runs="${MANY_RUNS:-30}"
many_cut=0 none=0 some=0 all=0
for run in $(seq 1 "$many_runs"); do
    rm -f "$work/断面数据/"* "$work/断面数据/".ostrel-* 2>/dev/null
    sync # the one flush of the import waits for every write pending on the disk: start from none
    "$driver" "$work" L "$work/many.txt" >/dev/null 2>&1 &
    pid=$!
    delay_ms=$((many_ms > 100 ? many_ms - 100 + RANDOM % 200 : RANDOM % (many_ms + 100)))
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    present=0
    for file in "$work/断面数据/"*; do
        [ -e "$file" ] || continue
        present=$((present + 1))
        if ! cmp -s "$file" "$work/many-expected/$(basename "$file")"; then
            many_cut=$((many_cut + 1))
            echo "run $run: a cut section file $(basename "$file")"
        fi
    done
    if ((present == 0)); then
        none=$((none + 1))
    elif ((present < 2000)); then
        some=$((some + 1))
    else
        all=$((all + 1))
    fi
done
echo "$many_runs kills during the import of 2,000 sections: no section yet $none, some $some, all $all; cut files $many_cut"
((cut == 0 && listed == 0 && many_cut == 0))

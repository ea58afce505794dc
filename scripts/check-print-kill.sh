#!/usr/bin/env bash
# By hand, not in ctest (it takes a minute or two): a hundred kill -9 while the section sheet is
# printed to a PDF file that holds an older print (the value table). Each time the file must be the old
# one byte for byte, or the whole new one: pdfinfo reads it, it has one page, and pdftotext finds the
# sheet's words in it. The temporary files a kill leaves begin with ".ostrel-"; a later print into the
# folder removes those that are a day old, which the script checks at the end.
# Uses build/bench/print_driver (the print without a window) on a copy of the sample project.
set -uo pipefail
cd "$(dirname "$0")/.."
driver="${OSTREL_PRINT_DRIVER:-$PWD/build/bench/print_driver}"
runs="${RUNS:-100}"
copies="${COPIES:-20}" # documents a run, each replacing the file: most kills fall while one is written
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
cp -r sample "$work/project"
mkdir -p "$work/out"
target="$work/out/断面图 K12+345.000.pdf"
section=(白石岭隧道交点法 马蹄形断面 K12+345.000)

print() { # print <sheet|table> <file> [copies]
    "$driver" "$work/project" "${section[@]}" "$@"
}

# A whole print of the sheet: one page whose text layer holds the sheet's words.
whole_sheet() {
    local pages
    pages=$(pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ { print $2 }') || return 1
    [ "$pages" = 1 ] || return 1
    local text # read whole first: grep -q would end the pipe early, which pipefail counts as a failure
    text=$(pdftotext "$1" - 2>/dev/null) || return 1
    grep -qF "断面桩号:K12+345" <<<"$text" && grep -qF "超欠(+/-)挖:" <<<"$text"
}

# Milliseconds a command takes.
took() {
    local start
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || return 1
    echo $((($(date +%s%N) - start) / 1000000))
}

print table "$work/old.pdf" || { echo "the print of the value table failed"; exit 1; }
one_ms=$(took print sheet "$work/new.pdf" 1) || { echo "the print of the sheet failed"; exit 1; }
all_ms=$(took print sheet "$work/new.pdf" "$copies") || { echo "the print of the sheet failed"; exit 1; }
whole_sheet "$work/new.pdf" || { echo "an uninterrupted print is not a whole sheet"; exit 1; }
# The start and the analysis take most of a run of one document; the kills fall from shortly before
# the first document is written to shortly after the last.
first_ms=$((one_ms * 3 / 4))
window_ms=$((all_ms - first_ms + 20))
echo "one run takes about $one_ms ms with one document, $all_ms ms with $copies;"
echo "kills fall at random from $first_ms ms to $((first_ms + window_ms)) ms after the start"

old=0 new=0 cut=0
for run in $(seq 1 "$runs"); do
    cp "$work/old.pdf" "$target"
    # The driver itself in the background (not a function: $! would be a subshell's, and the kill would
    # miss the driver).
    "$driver" "$work/project" "${section[@]}" sheet "$target" "$copies" >/dev/null 2>&1 &
    pid=$!
    delay_ms=$((first_ms + RANDOM % window_ms))
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if cmp -s "$target" "$work/old.pdf"; then
        old=$((old + 1))
    elif whole_sheet "$target"; then
        new=$((new + 1))
    else
        cut=$((cut + 1))
        echo "run $run: a cut PDF ($(stat -c %s "$target") bytes)"
        [ -n "${KEEP:-}" ] && cp "$target" "$work/cut-$run.pdf"
    fi
done
left=$(find "$work/out" -maxdepth 1 -type f -name '.ostrel-*' | wc -l)
echo "$runs kills: the old file $old, the whole new print $new, a cut file $cut;"
echo "temporary files left by the kills: $left"

# The leftovers, a day old now, go with the next print into the folder.
find "$work/out" -maxdepth 1 -type f -name '.ostrel-*' -exec touch -d '2 days ago' {} +
print sheet "$target" || { echo "the print after the kills failed"; exit 1; }
still=$(find "$work/out" -maxdepth 1 -type f -name '.ostrel-*' | wc -l)
echo "after one more print: temporary files left $still"
((cut == 0 && still == 0))

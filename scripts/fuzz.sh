#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in build-fuzz and runs each for a fixed time.
#
#   scripts/fuzz.sh                      every target for 60 s
#   scripts/fuzz.sh -t 600 route_file    one target for ten minutes
#   scripts/fuzz.sh -T 240               every target, 240 s in all (what .ci/run does)
#
# Each target starts from its seed corpus tests/fuzz/corpus/<target>/ and keeps what it learns in
# build-fuzz/corpus/<target>/ (not in the repository). A finding (a crash, a sanitizer report, an
# input slower than 10 s or one that takes more than 2 GB) ends the run with exit status 1 and prints
# the reproducer's path; replay it with build-fuzz/fuzz/fuzz_<target> <reproducer>. A reproducer
# worth keeping goes into the seed corpus together with its fix.
#
# A target that needs other libFuzzer options than the defaults below keeps them in
# tests/fuzz/corpus/<target>.options: libFuzzer flags separated by blanks or line ends, "#" starts a
# comment line. They are passed after the defaults, so a flag given there wins (for example
# -len_control=0 -max_len=131072 for a reader that only goes wrong on long inputs).
set -euo pipefail
cd "$(dirname "$0")/.."

per_target=60
total=""
while getopts "t:T:" option; do
    case $option in
    t) per_target=$OPTARG ;;
    T) total=$OPTARG ;;
    *) echo "usage: $0 [-t seconds-per-target | -T seconds-in-all] [target...]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

bash scripts/install-deps.sh # clang and its libFuzzer runtime among them
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DOSTREL_FUZZ=ON -DOSTREL_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_all -j "${OSTREL_JOBS:-$(nproc)}"

if (($# > 0)); then
    targets=("$@")
else
    mapfile -t targets <"$build/fuzz-targets.txt"
fi
if [ -n "$total" ]; then
    per_target=$((total / ${#targets[@]}))
    ((per_target >= 5)) || per_target=5
fi

# Qt keeps caches for the life of the process; leaks are not what this run looks for. The sanitizer's
# own bookkeeping (its 256 MB quarantine of freed blocks and the allocation stacks it records) grows
# over a long run and counts against -rss_limit_mb: a smaller quarantine and short stacks keep a run
# of hours from reporting that growth as a reader's blow-up. The stacks are the larger part: the
# sanitizer walks them by frame pointers, which Qt and the system libraries do not keep, so a stack
# deeper than the caller of an allocation made inside them runs into whatever their registers hold,
# and nearly every such stack is a new one to keep. The graph data file's target grew by 3 MB a
# second that way at 8 frames (1.27 GB in ten minutes) and stays flat at 2. A finding's replay
# (build-fuzz/fuzz/fuzz_<target> <reproducer>, without these options) shows the full stacks.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:allocator_may_return_null=1:quarantine_size_mb=64:malloc_context_size=2
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

# The per-target options of tests/fuzz/corpus/<target>.options, one flag a word.
target_options() {
    local file="tests/fuzz/corpus/$1.options"
    [ -f "$file" ] || return 0
    grep -v '^[[:space:]]*#' "$file" | tr -s '[:space:]' '\n' | grep -v '^$' || true
}

findings=()
for target in "${targets[@]}"; do
    seeds="tests/fuzz/corpus/$target"
    mapfile -t options < <(target_options "$target")
    corpus="$build/corpus/$target"
    artifacts="$build/findings/$target"
    mkdir -p "$corpus" "$artifacts"
    echo "== fuzz_$target for ${per_target} s ${options[*]}"
    if ! "$build/fuzz/fuzz_$target" -max_total_time="$per_target" -timeout=10 -rss_limit_mb=2048 \
        -malloc_limit_mb=2048 -max_len=65536 -print_final_stats=1 "${options[@]}" \
        -artifact_prefix="$artifacts/" "$corpus" "$seeds" >"$build/fuzz-$target.log" 2>&1; then
        tail -n 60 "$build/fuzz-$target.log"
        reproducer=$(ls -t "$artifacts" | head -n 1)
        echo "FINDING in fuzz_$target: reproducer $artifacts/$reproducer (log $build/fuzz-$target.log)"
        findings+=("$artifacts/$reproducer")
    else
        grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/fuzz-$target.log" | tr '\n' ' '
        echo
    fi
done

if ((${#findings[@]} > 0)); then
    echo "fuzzing found ${#findings[@]} fault(s):"
    printf '  %s\n' "${findings[@]}"
    exit 1
fi
echo "fuzzing: no findings"

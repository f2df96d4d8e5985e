#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz/ (clang, ASan + UBSan) and runs each one; exits
# non-zero when any run finds a crash, a sanitizer report, a leak, a time-out or an input that
# takes too much memory. The input of a finding is kept as build-fuzz/findings/<target>-*.
#
#   LABRIK_FUZZ_SECONDS  time per target (default 60)
#   LABRIK_FUZZ_RUNS     stop a target after this many inputs instead (the time still caps it)
#   LABRIK_FUZZ_TARGETS  the targets to run (default: all, e.g. "csv layout")
#   LABRIK_FUZZ_PARALLEL targets run at once (default: LABRIK_JOBS, at most 3)
#
# A long run, one hour per target, three at a time:
#   LABRIK_FUZZ_SECONDS=3600 LABRIK_FUZZ_PARALLEL=3 ./test fuzz
# Each run starts from its seeds (tests/fuzz/corpus/<target>/) and from what earlier runs on
# this machine kept in build-fuzz/corpus/<target>/; a target with a dictionary
# (tests/fuzz/<target>.dict) gets it too.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${LABRIK_JOBS:-$(nproc)}"
LABRIK_BUILD_TARGET=labrik_fuzzers scripts/build.sh build-fuzz -DLABRIK_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14

# target:longest input. The text readers get room for files of some dozens of lines, the layout
# for deep nesting; a number box never holds more than a few dozen characters. Longer inputs
# find little more and run far slower.
all="options:4096 settings:2048 settings_text:2048 layout:8192 update_reply:2048 csv:4096 number:256 html:4096 property_bag:2048"
targets="${LABRIK_FUZZ_TARGETS:-options settings settings_text layout update_reply csv number html property_bag}"
parallel="${LABRIK_FUZZ_PARALLEL:-$(( jobs < 3 ? jobs : 3 ))}"
export LABRIK_FUZZ_SECONDS="${LABRIK_FUZZ_SECONDS:-60}" LABRIK_FUZZ_RUNS="${LABRIK_FUZZ_RUNS:--1}"
export QT_QPA_PLATFORM=offscreen
# Short allocation stacks, no fill of new blocks and a small quarantine: twice the inputs per
# second. A finding replays with the full reports: build-fuzz/fuzz/fuzz_<target> <input file>.
export ASAN_OPTIONS="detect_leaks=1:malloc_context_size=2:max_malloc_fill_size=0:quarantine_size_mb=16"
export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build-fuzz/logs build-fuzz/findings

run_one() {
  local name="${1%%:*}" len="${1##*:}"
  local log="build-fuzz/logs/$name.log"
  local dict=()
  mkdir -p "build-fuzz/corpus/$name"
  # A target's dictionary (tests/fuzz/<target>.dict), where it has one: values the mutations
  # splice in whole, such as numbers at the edges of what a reader takes.
  [ -f "tests/fuzz/$name.dict" ] && dict=(-dict="tests/fuzz/$name.dict")
  if build-fuzz/fuzz/"fuzz_$name" -max_total_time="$LABRIK_FUZZ_SECONDS" -runs="$LABRIK_FUZZ_RUNS" \
      -max_len="$len" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${dict[@]}" \
      -artifact_prefix="build-fuzz/findings/$name-" \
      "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    local runs speed
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    echo "fuzz_$name: $runs inputs, $speed per second, no finding"
  else
    echo "fuzz_$name: FINDING (log: $log)"
    tail -n 40 "$log"
    return 1
  fi
}
export -f run_one

specs=()
for t in $targets; do
  spec=$(tr ' ' '\n' <<<"$all" | grep "^$t:" || true)
  [ -n "$spec" ] || { echo "no fuzz target $t" >&2; exit 2; }
  specs+=("$spec")
done
status=0
printf '%s\n' "${specs[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one "$@"' _ {} \
  | tee build-fuzz/logs/summary.txt || status=1
passed=$(grep -c 'no finding$' build-fuzz/logs/summary.txt || true)
echo "fuzz: $passed passed, $(( ${#specs[@]} - passed )) failed"
exit $status

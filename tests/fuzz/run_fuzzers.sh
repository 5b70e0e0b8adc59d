#!/bin/sh
# Runs every fuzz target at once for the given seconds, then prints the
# executions and coverage of each. Fails when any target found a crash, a
# hang, a leak or a sanitizer report; its log and input are kept.
#
# Usage: tests/fuzz/run_fuzzers.sh BUILD_DIR SECONDS
#   BUILD_DIR/corpus/<target>     the working corpus, grown run after run
#   BUILD_DIR/artifacts/          inputs that failed
#   BUILD_DIR/logs/<target>.log   each run's output
set -u

build=$1
seconds=$2
seeds=$(cd "$(dirname "$0")" && pwd)
targets="definition_fuzzer page_file_fuzzer shared_list_fuzzer load_page_fuzzer bitmap_fuzzer shape_finder_fuzzer"

mkdir -p "$build/artifacts" "$build/logs"
pids=""
for target in $targets; do
    name=${target%_fuzzer}
    mkdir -p "$build/corpus/$name"
    # New inputs go into the first folder only; the committed seeds are read.
    "$build/$target" -max_total_time="$seconds" -timeout=10 -max_len=32768 \
        -print_final_stats=1 -dict="$seeds/fuzz.dict" \
        -artifact_prefix="$build/artifacts/$name-" \
        "$build/corpus/$name" "$seeds/corpus/$name" >"$build/logs/$name.log" 2>&1 &
    pids="$pids $!"
done

failed=""
set -- $pids
for target in $targets; do
    wait "$1" || failed="$failed $target"
    shift
done

printf '%-20s %12s %8s %6s %6s\n' target executions exec/s cov ft
for target in $targets; do
    log="$build/logs/${target%_fuzzer}.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1)
    cov=$(echo "$coverage" | awk '{print $2}')
    ft=$(echo "$coverage" | awk '{print $4}')
    printf '%-20s %12s %8s %6s %6s\n' "$target" "${runs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}"
done

if [ -n "$failed" ]; then
    for target in $failed; do
        echo "fuzz: $target failed; the end of its log ($build/logs/${target%_fuzzer}.log):" >&2
        tail -n 40 "$build/logs/${target%_fuzzer}.log" >&2
    done
    exit 1
fi

#!/usr/bin/env bash
# The terminal under AddressSanitizer and UndefinedBehaviorSanitizer: the terminal tests
# (the vttest replay among them) and a 20 MB stream of random bytes in each terminal type.
# Then, when clang is there, the libFuzzer harnesses of tests/fuzz (every parser that takes
# outside bytes), each for a bounded time from its seed corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OSTRA_ASAN_BUILD_DIR:-$root/build-asan}
jobs=${OSTRA_JOBS:-8}

cmake -S "$root" -B "$build" -G Ninja -DOSTRA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --target test_terminal ostra-render -- -j"$jobs"

export QT_QPA_PLATFORM=offscreen
export OSTRA_HOME="$build/test-home/sanitize"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$OSTRA_HOME"

"$build/test_terminal"

stream="$build/random-20mb.bin"
head -c $((20 * 1024 * 1024)) /dev/urandom >"$stream"
log="$build/sanitize-render.log"
for type in ansi vt100 tty; do
    echo "random bytes, $type"
    if ! "$build/ostra-render" --type "$type" --scrollback "$stream" >/dev/null 2>"$log"; then
        tail -n 40 "$log"
        exit 1
    fi
done
rm -f "$stream" "$log"
echo "sanitize: terminal clean"

probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
if ! command -v clang++ >/dev/null || ! clang++ -x c++ -fsanitize=fuzzer -o /dev/null - <<<"$probe" 2>/dev/null; then
    echo "sanitize: fuzzing skipped: clang++ with libFuzzer is not installed (scripts/packages.txt lists it)"
    exit 0
fi
fuzz_build=${OSTRA_FUZZ_BUILD_DIR:-$root/build-fuzz}
fuzz_seconds=${OSTRA_FUZZ_SECONDS:-20}
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz_build" -G Ninja -DOSTRA_SANITIZE=ON -DOSTRA_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
mapfile -t harnesses < <(find "$root/tests/fuzz" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
cmake --build "$fuzz_build" --target "${harnesses[@]/#/fuzz_}" -- -j"$jobs"
for name in "${harnesses[@]}"; do
    echo "fuzzing $name for ${fuzz_seconds}s"
    found="$fuzz_build/corpus/$name" # what this run finds; the seed corpus stays as committed
    mkdir -p "$found"
    log="$fuzz_build/fuzz-$name.log"
    if ! "$fuzz_build/fuzz_$name" -max_total_time="$fuzz_seconds" -timeout=10 -artifact_prefix="$fuzz_build/$name-" \
        "$found" "$root/tests/fuzz/$name/corpus" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "sanitize: fuzz_$name failed; the input is in $fuzz_build/$name-*"
        exit 1
    fi
    tail -n 1 "$log"
done
echo "sanitize: fuzzing clean"

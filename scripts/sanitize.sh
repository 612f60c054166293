#!/usr/bin/env bash
# The terminal under AddressSanitizer and UndefinedBehaviorSanitizer: the terminal tests
# (the vttest replay among them) and a 20 MB stream of random bytes in each terminal type.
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

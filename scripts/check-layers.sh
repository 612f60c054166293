#!/usr/bin/env bash
# The layers' boundaries as include rules, one rule per call:
#   check-layers.sh ROOT qt        Qt belongs to platform/ alone.
#   check-layers.sh ROOT platform  The platform's interface is the headers at the top of
#                                  platform/; its folders are its implementation (a platform
#                                  unit's own tests under tests/ may reach the unit they test).
#   check-layers.sh ROOT kit       The program, the tools and the benchmarks reach the library
#                                  only through its public kit/**/*_api.h headers.
cd "${1:-.}" || exit 2

# Lists the include lines matching pattern in the C++ files below the folders, less those
# the exception pattern matches, and fails with the message when there are any.
forbid() {
    local message=$1 pattern=$2 except=$3
    shift 3
    local hits
    hits=$(grep -rnE "^\s*#\s*include\s*$pattern" --include='*.h' --include='*.cpp' --include='*.hpp' "$@" 2>/dev/null |
        grep -vE "$except")
    if [ -n "$hits" ]; then
        echo "$message:"; echo "$hits"; exit 1
    fi
}

case "$2" in
qt)
    forbid "Qt headers outside platform/" '[<"](Q[A-Za-z]|Qt[A-Za-z]*/)' '^\./(platform|build[^/]*)/' .
    echo "Qt headers stay in platform/" ;;
platform)
    forbid "Platform implementation headers outside platform/" '"platform/[^"/]+/' '^\./(platform|tests|build[^/]*)/' .
    echo "Only the platform's public headers are included outside platform/" ;;
kit)
    forbid "Library headers outside its public ones" '"kit/' '"kit/[a-z_/]*_api\.h"' \
        app comm modem transfer host dialogs script tools bench
    echo "The program includes only the library's public headers" ;;
*)
    echo "usage: check-layers.sh ROOT qt|platform|kit" >&2; exit 2 ;;
esac

#!/usr/bin/env bash
# The program, the tools and the benchmarks reach the library only through its public
# headers, the kit/**/*_api.h files; the rest of kit/ is the library's own (tests may look
# inside).
cd "${1:-.}" || exit 2
hits=$(grep -rnE '^\s*#\s*include\s*"kit/' --include='*.h' --include='*.cpp' \
  app comm modem transfer host dialogs script tools bench 2>/dev/null | grep -vE '"kit/[a-z_/]*_api\.h"')
if [ -n "$hits" ]; then
  echo "Library headers outside its public ones:"; echo "$hits"; exit 1
fi
echo "The program includes only the library's public headers"

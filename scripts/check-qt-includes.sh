#!/usr/bin/env bash
# Qt belongs to platform/ alone: no other folder may include a Qt header.
cd "${1:-.}" || exit 2
hits=$(grep -rnE '^\s*#\s*include\s*[<"](Q[A-Za-z]|Qt[A-Za-z]*/)' \
  --include='*.h' --include='*.cpp' --include='*.hpp' . | grep -v '^\./platform/' | grep -v '^\./build')
if [ -n "$hits" ]; then
  echo "Qt headers outside platform/:"; echo "$hits"; exit 1
fi
echo "Qt headers stay in platform/"

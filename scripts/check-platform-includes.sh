#!/usr/bin/env bash
# The platform's interface is the headers at the top of platform/; its folders
# (platform/core/, platform/controls/, platform/serial/ ...) are its implementation. No folder
# outside platform/ may include an implementation header, except that a platform unit's own
# tests under tests/ reach the unit they test.
cd "${1:-.}" || exit 2
hits=$(grep -rnE '^\s*#\s*include\s*"platform/[^"/]+/' --include='*.h' --include='*.cpp' --include='*.hpp' . |
  grep -vE '^\./(platform|tests|build[^/]*)/')
if [ -n "$hits" ]; then
  echo "Platform implementation headers outside platform/:"; echo "$hits"; exit 1
fi
echo "Only the platform's public headers are included outside platform/"

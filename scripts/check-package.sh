#!/usr/bin/env bash
# Builds the Debian package from the build tree BUILD and checks it as a machine that never
# built the program would see it: every library its programs and libraries name is the
# package's own or comes from a package it depends on, and the unpacked programs run (ostra-port answers OK,
# ostra runs a script headless and exits with the script's code).
set -euo pipefail
build=$(cd "${1:?usage: check-package.sh BUILD}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/ostrapine_*.deb)
dpkg-deb -x "$deb" "$work/root"
depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/:.*//; s/ //g' | sort -u)

status=0
for file in $(find "$work/root" -type f \( -perm -u+x -o -name '*.so*' \)); do
  file -b "$file" | grep -q ELF || continue
  if ldd "$file" | grep -q 'not found'; then
    echo "$(basename "$file"): $(ldd "$file" | grep 'not found' | tr -s ' \t' ' ')"
    status=1
  fi
  # Only the libraries it names itself: theirs come with their own packages' dependencies.
  for needed in $(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    library=$(ldd "$file" | awk -v name="$needed" '$1 == name { print $3 }')
    case "$library" in "$work/root"/*) continue ;; esac
    owner=$(dpkg -S "$(readlink -f "$library")" 2>/dev/null || dpkg -S "$library" 2>/dev/null || true)
    owner=${owner%%:*}
    if [ -z "$owner" ] || ! grep -qx "$owner" <<<"$depends"; then
      echo "$(basename "$file") links $library of package '${owner:-none}', which the package does not depend on"
      status=1
    fi
  done
done

desktop-file-validate "$work/root/usr/share/applications/ostrapine.desktop" || status=1

home="$work/home"
mkdir -p "$home"
answer=$(printf 'ATZ\r' | env -i PATH=/usr/bin:/bin OSTRA_HOME="$home" OSTRA_COM1=modem "$work/root/usr/bin/ostra-port" COM1)
grep -q OK <<<"$answer" || { echo "the unpacked ostra-port did not answer OK: $answer"; status=1; }
printf 'EXIT 3\n' >"$home/job.osp"
set +e
env -i PATH=/usr/bin:/bin HOME="$home" OSTRA_HOME="$home" QT_QPA_PLATFORM=offscreen OSTRA_COM1=modem \
  "$work/root/usr/bin/ostra" "-s$home/job.osp" 2>"$work/stderr"
code=$?
set -e
[ "$code" = 3 ] || { echo "the unpacked ostra ran the script with status $code: $(cat "$work/stderr")"; status=1; }
[ "$status" = 0 ] && echo "package: $(basename "$deb") depends on $(tr '\n' ' ' <<<"$depends")"
exit $status

#!/bin/bash
# guest_release.sh OUT: runs inside the 32-bit guest (tools/guest/run-tests, item
# "release/coursecheck"). coursecheck.exe as a maintainer meets it: in the folder unpacked from
# the release archive (/tmp/bin/release/courseext-VERSION-win32, made by the 32-bit build),
# inside a wine virtual desktop, which lists 640 by 480 as a display of a Windows machine
# does. Three runs, each leaving its output in OUT.NAME.log (what it printed to standard error
# in OUT.NAME.stderr) and its exit code in OUT.NAME.rc:
#   unpacked  the folder as unpacked
#   earlier   sysprobe.dll of an earlier version in place of the shipped one
#   missing   cursorhop.dll deleted
# judge_guest_release.py reads them on the host.
set -u
out="$1"
folder=$(echo /tmp/bin/release/courseext-*-win32)
[ -f "$folder/coursecheck.exe" ] || { echo "guest_release: no unpacked archive in /tmp/bin/release"; exit 2; }

explorer='HKCU\Software\Wine\Explorer'
wine reg add "$explorer" /v Desktop /d coursecheck /f >/dev/null 2>&1
wine reg add "$explorer\\Desktops" /v coursecheck /d 1024x768 /f >/dev/null 2>&1

run() {
  local name="$1" t0
  t0=$(date +%s)
  (cd "$folder" && wine ./coursecheck.exe < /dev/null > "$out.$name.log" 2> "$out.$name.stderr")
  echo $? > "$out.$name.rc"
  echo "guest_release: $name: exit $(cat "$out.$name.rc") in $(( $(date +%s) - t0 )) s"
}

run unpacked
cp "$folder/sysprobe.dll" /tmp/sysprobe.shipped
cp /tmp/bin/earlier/sysprobe.dll "$folder/sysprobe.dll"
run earlier
cp /tmp/sysprobe.shipped "$folder/sysprobe.dll"
mv "$folder/cursorhop.dll" /tmp/cursorhop.shipped
run missing
mv /tmp/cursorhop.shipped "$folder/cursorhop.dll"

wine reg delete "$explorer" /v Desktop /f >/dev/null 2>&1
exit 0

#!/usr/bin/env bash
# release_archive.sh PYTHON BIN VERSION: the release archive made twice from the 32-bit
# deliverables of BIN as they ship, copied into two folders, the second time with other file
# times, permissions, time zone and umask, is the same byte for byte; it holds the six
# deliverables (as built), INSTALL.txt and SHA256SUMS and nothing else, never what else the
# folder holds; unpacked, `sha256sum -c SHA256SUMS` verifies it.
set -euo pipefail
python=$1 bin=$2 version=$3
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$root/tests/support/zip_twice.sh"
deliverables=(edit.dll lxqshort.dll sysprobe.dll cursorhop.dll Vidlaunch.exe coursecheck.exe)
name=courseext-$version-win32

# What make dist also installs beside the deliverables, never to be packed: coursehost.exe.
zip_twice "$python" "$root/tools/distzip.py" "$version" "$name" "$work" "$bin/coursehost.exe" \
  "${deliverables[@]/#/$bin/}"

"$python" -m zipfile -e "$work/one/$name.zip" "$work/unpacked"
listing=$(cd "$work/unpacked" && find . | sort)
expected=$(printf '%s\n' . "./$name" "./$name/INSTALL.txt" "./$name/SHA256SUMS" \
                         "${deliverables[@]/#/./$name/}" | sort)
if [ "$listing" != "$expected" ]; then
  echo "the archive holds:"; echo "$listing"; echo "instead of:"; echo "$expected"
  exit 1
fi
for file in "${deliverables[@]}"; do
  cmp "$bin/$file" "$work/unpacked/$name/$file"
done
(cd "$work/unpacked/$name" && sha256sum -c SHA256SUMS)
echo "$name.zip: the same twice, $(stat -c %s "$work/one/$name.zip") bytes"

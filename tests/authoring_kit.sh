#!/usr/bin/env bash
# authoring_kit.sh PYTHON BIN VERSION: the authoring kit made twice from the 32-bit files of BIN
# as they ship, copied into two folders, the second time with other file times, permissions,
# time zone and umask, is the same byte for byte; it holds coursehost.exe and the four DLLs
# (as built), the guides, their pictures, the examples, README.txt and SHA256SUMS, and nothing
# else of the folder (never Vidlaunch.exe or a test program); unpacked, `sha256sum -c
# SHA256SUMS` verifies it.
set -euo pipefail
python=$1 bin=$2 version=$3
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$root/tests/support/zip_twice.sh"
programs=(coursehost.exe edit.dll lxqshort.dll sysprobe.dll cursorhop.dll)
name=courseext-$version-authoring-win32

# What make dist also installs beside the kit's programs, never to be packed: Vidlaunch.exe.
zip_twice "$python" "$root/tools/authorkit.py" "$version" "$name" "$work" "$bin/Vidlaunch.exe" \
  "${programs[@]/#/$bin/}"

"$python" -m zipfile -e "$work/one/$name.zip" "$work/unpacked"
listing=$(cd "$work/unpacked" && find . -type f | sort)
expected=$( (printf '%s\n' "./$name/README.txt" "./$name/SHA256SUMS" "${programs[@]/#/./$name/}" \
               "./$name/docs/functions.md" "./$name/docs/passage-markup.md" \
               "./$name/docs/script-language.md" "./$name/examples/demo.course" \
               "./$name/examples/passage.txt"
             cd "$root" && for f in docs/pictures/*.png examples/passages/*.txt examples/encoding/*.txt; do
               echo "./$name/$f"; done) | sort)
if [ "$listing" != "$expected" ]; then
  echo "the kit holds:"; echo "$listing"; echo "instead of:"; echo "$expected"
  exit 1
fi
for file in "${programs[@]}"; do
  cmp "$bin/$file" "$work/unpacked/$name/$file"
done
# Passages as they are; the tour's passage is the sample it shows.
for f in "$root"/examples/passages/*.txt; do
  cmp "$f" "$work/unpacked/$name/examples/passages/${f##*/}"
done
cmp "$root/examples/passages/tour.txt" "$work/unpacked/$name/examples/passage.txt"
# The README starts with the two commands an author runs.
head -n 8 "$work/unpacked/$name/README.txt" | grep -q 'coursehost.exe --passage passages --html report.html'
head -n 12 "$work/unpacked/$name/README.txt" | grep -q 'coursehost.exe lesson.course'
(cd "$work/unpacked/$name" && sha256sum -c --quiet SHA256SUMS)
echo "$name.zip: the same twice, $(stat -c %s "$work/one/$name.zip") bytes, $(echo "$listing" | wc -l) files"

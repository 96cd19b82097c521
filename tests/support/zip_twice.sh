# Sourced by the archive tests.
# zip_twice PYTHON TOOL VERSION NAME WORK EXTRA FILE...: copies FILE... and EXTRA (a file that
# lies beside them when make dist runs, never to be packed) into WORK/one and WORK/two, the
# second time with other file times and permissions, runs TOOL on each folder (the second
# under another umask and time zone) and fails unless the two NAME.zip are the same byte for
# byte.
zip_twice() {
  local python=$1 tool=$2 version=$3 name=$4 work=$5 extra=$6 run
  shift 6
  for run in one two; do
    mkdir "$work/$run"
    cp "$@" "$extra" "$work/$run/"
  done
  touch -d '2003-04-05 06:07:08' "$work/two/"*
  chmod 600 "$work/two/"*
  "$python" "$tool" "$work/one" "$version" >/dev/null
  (umask 077; TZ=Pacific/Kiritimati "$python" "$tool" "$work/two" "$version" >/dev/null)
  cmp "$work/one/$name.zip" "$work/two/$name.zip"
}

#!/usr/bin/env bash
# Differential check of two builds of the engine over generated inputs.
#
#   tools/differential-run.sh [-j JOBS] [-k KEEP_DIR] [-l LIMIT] [-i INPUT_DIR] OLD_BUILD NEW_BUILD
#
# OLD_BUILD and NEW_BUILD are folders that each hold a `vgo` host and its `libvgo.so`; each host
# runs with LD_LIBRARY_PATH set to its own folder, and the check refuses to start unless ldd
# shows that each loads the libvgo.so of its own folder. The inputs come from
# tools/differential_inputs.py (the run fixtures, examples and fuzz seeds as they are, keyword
# files varied in their options, head conditions, length studies and soil models, and files of
# both older formats built for every unit system, analysis type, soil model, head condition and
# section type), or from INPUT_DIR (folders holding NAMES.DAT and their input). Every input runs
# once under each build, each in a folder of its own, JOBS at a time (default: the cores); the
# report, plot and runtime files are compared with their date and time lines masked, and so
# are the end codes. It prints the counts (inputs, identical, differing, per format) and lists
# the differing inputs, whose folders (input, both builds' files and the diff) stay in
# KEEP_DIR (default: a new folder under /tmp). A run that takes more than 120 s is stopped and
# compared as end code "timeout". Exit status 0 when every input gives the same files and end
# code under both builds, 1 when any differs, 2 for wrong usage.
set -euo pipefail

usage() {
  sed -n '4p' "$0" | sed 's/^# *//' >&2
  exit 2
}

jobs=$(nproc)
keep=""
limit=0
inputs=""
while getopts "j:k:l:i:h" opt; do
  case $opt in
    j) jobs=$OPTARG ;;
    k) keep=$OPTARG ;;
    l) limit=$OPTARG ;;
    i) inputs=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] || usage

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)

# Each build's host must load its own library, not the other's nor one found elsewhere; a
# versioned library is loaded by its SONAME (libvgo.so.0), a link to the same file.
check_build() {
  local dir
  dir=$(cd "$1" 2>/dev/null && pwd) || { echo "no build folder: $1" >&2; exit 2; }
  [ -x "$dir/vgo" ] && [ -f "$dir/libvgo.so" ] || { echo "$dir holds no vgo and libvgo.so" >&2; exit 2; }
  local loaded
  loaded=$(LD_LIBRARY_PATH="$dir" ldd "$dir/vgo" | awk '$1 ~ /^libvgo\.so(\.[0-9]+)*$/ { print $3 }')
  if [ -z "$loaded" ] || [ "$(readlink -f "$loaded")" != "$(readlink -f "$dir/libvgo.so")" ]; then
    echo "$dir/vgo does not load $dir/libvgo.so (it loads: ${loaded:-nothing})" >&2
    exit 2
  fi
  echo "$dir"
}
old=$(check_build "$1")
new=$(check_build "$2")
[ "$(readlink -f "$old/libvgo.so")" != "$(readlink -f "$new/libvgo.so")" ] || { echo "both builds are one" >&2; exit 2; }

[ -n "$keep" ] || keep=$(mktemp -d /tmp/vgo-differential.XXXXXX)
mkdir -p "$keep"
keep=$(cd "$keep" && pwd)
work=$(mktemp -d /tmp/vgo-differential-work.XXXXXX)
trap 'rm -rf "$work"' EXIT

if [ -z "$inputs" ]; then
  inputs="$work/inputs"
  if [ "$limit" -gt 0 ]; then
    python3 "$here/differential_inputs.py" "$repo" "$inputs" --limit "$limit" >&2
  else
    python3 "$here/differential_inputs.py" "$repo" "$inputs" >&2
  fi
fi
inputs=$(cd "$inputs" && pwd)

# One input: both runs in folders of their own, then the comparison. Prints "same NAME" or
# "differs NAME"; a differing input's folders move to the keep folder.
compare_one() {
  local name=$1 side build code
  local case_dir="$work/runs/$name"
  for side in old new; do
    build=$old
    [ "$side" = new ] && build=$new
    mkdir -p "$case_dir/$side"
    cp -r "$inputs/$name/." "$case_dir/$side/"
    local rc=0
    (cd "$case_dir/$side" && LD_LIBRARY_PATH="$build" timeout 120 "$build/vgo" . > host-output 2>&1) || rc=$?
    code=$(grep '^End code: ' "$case_dir/$side/host-output" | tail -n 1 || true)
    [ $rc -ne 124 ] || code="timeout"
    [ -n "$code" ] || code="no end code (exit status $rc)"
    rm -f "$case_dir/$side/host-output"
    echo "$code" > "$case_dir/$side/end-code"
    for f in report.txt plot.txt runtime.txt; do
      if [ -f "$case_dir/$side/$f" ]; then
        sed -e 's/^.*\(Date:\|Time:\).*$/<date and time>/' "$case_dir/$side/$f" > "$case_dir/$side/$f.masked"
      else
        echo "<no file>" > "$case_dir/$side/$f.masked"
      fi
    done
  done
  local same=1
  for f in report.txt.masked plot.txt.masked runtime.txt.masked end-code; do
    cmp -s "$case_dir/old/$f" "$case_dir/new/$f" || same=0
  done
  if [ $same = 1 ]; then
    rm -rf "$case_dir"
    echo "same $name"
  else
    for f in end-code report.txt.masked plot.txt.masked runtime.txt.masked; do
      diff "$case_dir/old/$f" "$case_dir/new/$f" > /dev/null || diff -u "$case_dir/old/$f" "$case_dir/new/$f" || true
    done > "$case_dir/diff"
    rm -rf "${keep:?}/$name"
    mv "$case_dir" "$keep/$name"
    echo "differs $name"
  fi
}
export -f compare_one
export old new inputs work keep

mkdir -p "$work/runs"
start=$(date +%s)
ls "$inputs" | xargs -P "$jobs" -I{} bash -c 'compare_one "$1"' _ {} > "$work/results"
elapsed=$(( $(date +%s) - start ))

total=$(wc -l < "$work/results")
differing=$(grep -c '^differs ' "$work/results" || true)
echo "Builds: $old (old) and $new (new)"
echo "Inputs: $total, identical: $((total - differing)), differing: $differing, in ${elapsed} s with $jobs jobs"
for fmt in k:keyword p:previous-version u:untagged; do
  prefix=${fmt%%:*}
  n=$(grep -c " $prefix-" "$work/results" || true)
  d=$(grep -c "^differs $prefix-" "$work/results" || true)
  printf '  %-17s inputs %5d, identical %5d, differing %5d\n' "${fmt#*:}:" "$n" "$((n - d))" "$d"
done
if [ "$differing" -gt 0 ]; then
  echo "Differing inputs (input, files of both builds and diff in $keep/NAME):"
  grep '^differs ' "$work/results" | sort | while read -r _ name; do
    echo "  $name: end codes $(cat "$keep/$name/old/end-code" | tr -d '\n') / $(cat "$keep/$name/new/end-code" | tr -d '\n')"
  done
  exit 1
fi
rmdir "$keep" 2>/dev/null || true
exit 0

#!/usr/bin/env bash
# A program that runs where /proc is not mounted (a chroot, a container): the loader cannot tell
# $ORIGIN there, so the program must find its library by the absolute folder of its search path.
# It runs an example in a mount namespace of its own with /proc taken away, and gives the
# example's stored outputs. Exits 77 (skipped) where such a namespace cannot be made.
#   without_proc.sh PROGRAM SOURCE_DIR
set -euo pipefail
program="$1" source="$2"
fail() { echo "without /proc: $*" >&2; exit 1; }
# Its search path: $ORIGIN first, then an absolute folder; never an empty or a relative entry,
# which the loader would read from the folder the program runs in.
runpath=$(readelf -d "$program" | sed -n 's/.*Library runpath: \[\(.*\)\]/\1/p')
case "$runpath" in '$ORIGIN'*) ;; *) fail "the RUNPATH '$runpath' does not begin with \$ORIGIN" ;; esac
absolute=0
IFS=: read -r -a entries <<<"$runpath"
for entry in "${entries[@]}"; do
  case "$entry" in
    '$ORIGIN'*) ;;
    /*) absolute=1 ;;
    *) fail "the RUNPATH '$runpath' holds an empty or relative entry '$entry'" ;;
  esac
done
case "$runpath" in *:) fail "the RUNPATH '$runpath' ends in an empty entry" ;; esac
[ "$absolute" -eq 1 ] || fail "the RUNPATH '$runpath' holds no absolute folder after \$ORIGIN"
command -v unshare >/dev/null || { echo "without /proc: skipped, no unshare"; exit 77; }
if ! unshare --mount --propagation private -- sh -c 'umount -l /proc && ! test -e /proc/self' 2>/dev/null; then
  echo "without /proc: skipped, a mount namespace without /proc cannot be made here (it needs root)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
example="$source/examples/drilled-shaft-soft-clay" stored="$source/tests/fixtures/golden/example-drilled-shaft-soft-clay"
cp -r "$example" "$work/run"
status=0
unshare --mount --propagation private -- sh -c 'umount -l /proc && ! test -e /proc/self && exec "$1" "$2"' sh \
  "$program" "$work/run" >"$work/program.out" 2>"$work/program.err" || status=$?
[ "$status" -eq 0 ] || fail "$program ended with status $status: $(cat "$work/program.err")"
[ "$(tail -n 1 "$work/program.out")" = "End code: $(cat "$stored/end_code")" ] || fail "the end code is not the stored one"
undated() { grep -v -e 'Date:' -e 'Time:' "$1"; }
for kind in report plot runtime; do
  cmp -s <(undated "$work/run/$kind.txt") <(undated "$stored/$kind") || fail "the $kind differs from the stored one"
done
echo "without /proc: $program gives the stored outputs"

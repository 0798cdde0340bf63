#!/usr/bin/env bash
# What an installation gives a host: `cmake --install` of a build into a new prefix, then a C
# program built against the installed header and library alone runs an example, as the
# installed `vgo` program does, and both give the example's stored outputs.
#   install_and_host.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build="$1" source="$2" version="$3"
major="${version%%.*}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install check: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

# The library under its version, with the links of its SONAME and of its development name.
real=$(find "$prefix" -name "libvgo.so.$version" -type f)
[ -n "$real" ] || fail "no libvgo.so.$version under $prefix"
libdir=$(dirname "$real")
[ "$(readlink "$libdir/libvgo.so.$major")" = "libvgo.so.$version" ] || fail "libvgo.so.$major is not a link to libvgo.so.$version"
[ "$(readlink "$libdir/libvgo.so")" = "libvgo.so.$major" ] || fail "libvgo.so is not a link to libvgo.so.$major"
soname=$(readelf -d "$real" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
[ "$soname" = "libvgo.so.$major" ] || fail "SONAME is '$soname', not libvgo.so.$major"
cmp -s "$prefix/include/vgo.h" "$source/include/vgo.h" || fail "the installed header differs from include/vgo.h"
[ -x "$prefix/bin/vgo" ] || fail "no program $prefix/bin/vgo"
# The installed program's search path: the path from its folder first, then the prefix's
# library folder, absolute, for a system without /proc; no empty entry and no relative one,
# which the loader would read from the folder the program runs in.
runpath=$(readelf -d "$prefix/bin/vgo" | sed -n 's/.*Library runpath: \[\(.*\)\]/\1/p')
[ "$runpath" = "\$ORIGIN/../lib:$libdir" ] || fail "the installed vgo's RUNPATH is '$runpath', not '\$ORIGIN/../lib:$libdir'"
for page in README.md "${source}"/docs/*.md; do
  page=${page#"$source/"}
  [ -f "$prefix/share/doc/vgo/$page" ] || fail "no $page under share/doc/vgo"
done

# A C host of the installed files only, and the installed program, each on a copy of the example.
cc=${CC:-cc}
command -v "$cc" >/dev/null || fail "no C compiler ($cc)"
"$cc" -std=c11 -Wall -Wextra -pedantic -Werror -I"$prefix/include" "$source/tests/install/c_host.c" \
  -L"$libdir" -lvgo -Wl,-rpath,"$libdir" -o "$work/c_host"
loaded=$(ldd "$work/c_host" | awk -v name="libvgo.so.$major" '$1 == name { print $3 }')
[ "$loaded" = "$libdir/libvgo.so.$major" ] || fail "the C host loads '${loaded:-nothing}', not $libdir/libvgo.so.$major"

example="$source/examples/drilled-shaft-soft-clay" stored="$source/tests/fixtures/golden/example-drilled-shaft-soft-clay"
cp -r "$example" "$work/by-c-host"
cp -r "$example" "$work/by-program"
[ "$("$work/c_host" "$work/by-c-host")" = "$(cat "$stored/end_code")" ] || fail "the C host's end code is not the stored one"
"$prefix/bin/vgo" "$work/by-program" >"$work/program.out" || fail "the installed vgo failed"
[ "$(tail -n 1 "$work/program.out")" = "End code: $(cat "$stored/end_code")" ] || fail "the installed vgo's end code is not the stored one"
without=0
bash "$source/tests/install/without_proc.sh" "$prefix/bin/vgo" "$source" || without=$?
[ "$without" -eq 0 ] || [ "$without" -eq 77 ] || fail "the installed vgo does not run without /proc"
undated() { grep -v -e 'Date:' -e 'Time:' "$1"; }
for kind in report plot runtime; do
  for run in by-c-host by-program; do
    cmp -s <(undated "$work/$run/$kind.txt") <(undated "$stored/$kind") || fail "$run: the $kind differs from the stored one"
  done
done
echo "install check: libvgo.so.$version (SONAME libvgo.so.$major), vgo.h, vgo and the docs installed; the C host and vgo give the stored outputs"

#!/usr/bin/env bash
# install_test.sh BUILD_DIR SOURCE_DIR VERSION: installs the build into a temporary DESTDIR and checks the
# installed tree from another working directory with the build and source folders out of reach
# (covered by empty folders in a mount namespace of its own):
#  - the installed ostrelle-mark marks a sample exactly as the build's does, and tells its version;
#  - the installed window starts offscreen and shows its window;
#  - without its base-form table, or with a damaged one, ostrelle-mark still answers --help and
#    --version, and a run stops with the message naming the table (status 1); the window shows the
#    message in its error box;
#  - no program, built or installed, has an empty entry in its RUNPATH (the working directory);
#  - the menu entry, the AppStream data and both manual pages pass their validators, and the page of
#    ostrelle-mark names exactly the options of its --help.
# Exit status 77 (skipped) when no mount namespace can be made.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
version=$3
prefix=/opt/ostrelle-test
work=$(mktemp -d /tmp/ostrelle-install.XXXXXX)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
root=$stage$prefix
source "$(dirname "$0")/common.sh"

if ! unshare --mount --propagation private true 2>/dev/null; then
  echo "cannot make a mount namespace (needs root or user namespaces): install test skipped"
  exit 77
fi

DESTDIR=$stage cmake --install "$build" --prefix "$prefix" > "$work/install.log"

# No program, built or installed, looks for its libraries in the working directory: its RUNPATH
# has no empty entry.
for program in "$build/ostrelle-mark" "$build/ostrelle" "$root/bin/ostrelle-mark" "$root/bin/ostrelle"; do
  [[ -e $program ]] || continue
  runpath=$(readelf -d "$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  if [[ :$runpath: == *::* ]]; then
    echo "$program searches the working directory for libraries (RUNPATH \"$runpath\")" >&2
    exit 1
  fi
done
cp "$source/tests/lsan.supp" "$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp"
export QT_QPA_PLATFORM=offscreen

# The sample and the word list. Once ostrelle-mark finds its shipped lists by name, the installed
# program is given the name and must find the installed list by itself.
mkdir -p "$work/run"
if [[ -f $source/samples/lighthouse.txt ]]; then
  cp "$source/samples/lighthouse.txt" "$work/run/sample.txt"
else
  printf 'The keeper climbed the winding stairs.\r\nShips passed the lighthouse at dawn.\r\n' > "$work/run/sample.txt"
fi
if [[ -f $build/wordlists/top-2000.txt ]]; then
  list_for_build=$build/wordlists/top-2000.txt
  if "$build/ostrelle-mark" --help | grep -q -- --list-wordlists; then
    list_for_installed=top-2000
  else
    list_for_installed=$root/share/ostrelle/wordlists/top-2000.txt
  fi
else
  printf 'the\r\nkeeper\r\nclimb\r\npass\r\nship\r\n' > "$work/list.txt"
  list_for_build=$work/list.txt
  list_for_installed=$work/list.txt
fi
(cd "$work/run" && "$build/ostrelle-mark" --wordlist "$list_for_build" --length --count --output "$work/expected.mrk" sample.txt 2>/dev/null)
rm -f "$work/run/basic.ini"

# Everything below runs with the build and source folders hidden.
checks() {
  cd "$work/run"
  local mark=$root/bin/ostrelle-mark table
  table=$(find "$root" -name MyDLL-baseforms.bin)
  [[ -n $table ]] || fail "no base-form table installed"

  [[ $("$mark" --version) == "ostrelle-mark $version" ]] || fail "--version: $("$mark" --version)"
  "$mark" --wordlist "$list_for_installed" --length --count --output "$work/installed.mrk" sample.txt 2> "$work/err" ||
    fail "installed run: $(cat "$work/err")"
  cmp -s "$work/expected.mrk" "$work/installed.mrk" || fail "installed result differs from the build's"
  grep -q "^1 file(s), " "$work/err" || fail "no closing line: $(cat "$work/err")"

  [[ ! -x $root/bin/ostrelle ]] || window_shows "$root/bin/ostrelle" "obj=TForm1" || fail "the installed window did not show"

  mv "$table" "$table.away"
  "$mark" --help > /dev/null || fail "--help without the table"
  "$mark" --version > /dev/null || fail "--version without the table"
  local status=0
  "$mark" --wordlist "$list_for_installed" sample.txt 2> "$work/err" || status=$?
  [[ $status == 1 && $(cat "$work/err") == "ostrelle-mark: cannot read base-form table \"$table\": No such file or directory" ]] ||
    fail "missing table: status $status, $(cat "$work/err")"
  [[ ! -x $root/bin/ostrelle ]] ||
    window_shows "$root/bin/ostrelle" "name=\"cannot read base-form table \\\"$table\\\": No such file or directory.\" role=StaticText" ||
    fail "the window showed no error box for the missing table"
  echo "not a table" > "$table"
  status=0
  "$mark" --wordlist "$list_for_installed" sample.txt 2> "$work/err" || status=$?
  [[ $status == 1 && $(cat "$work/err") == "ostrelle-mark: cannot read base-form table \"$table\": not a base-form table, or damaged" ]] ||
    fail "damaged table: status $status, $(cat "$work/err")"
  mv "$table.away" "$table"
}

export -f checks window_shows fail
export work root list_for_installed failures version
unshare --mount --propagation private bash -c '
  mount -t tmpfs none "$0" && mount -t tmpfs none "$1" || exit 1
  checks
  exit $failures' "$build" "$source" || failures=$?

# The data files, checked by the tools that desktops and packagers use.
desktop-file-validate "$root/share/applications/ostrelle.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root"/share/metainfo/*.metainfo.xml > "$work/appstream" ||
  fail "appstreamcli: $(cat "$work/appstream")"
for page in "$root"/share/man/man1/*.1.gz; do
  warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 > /dev/null)
  [[ -z $warnings ]] || fail "man --warnings $page: $warnings"
done
[[ -f $root/share/man/man1/ostrelle.1.gz || ! -x $root/bin/ostrelle ]] || fail "no manual page for ostrelle"
page_options=$(zcat "$root/share/man/man1/ostrelle-mark.1.gz" | grep -o '\\-\\-[a-z\\-]*' | sed 's/\\//g' | grep -x -- '--[a-z].*' | sort -u)
help_options=$("$root/bin/ostrelle-mark" --help | grep -o -- '--[a-z-]*' | grep -x -- '--[a-z].*' | sort -u)
[[ $page_options == "$help_options" ]] ||
  fail "options of the manual page and of --help differ: $(diff <(echo "$page_options") <(echo "$help_options") | grep '^[<>]' | tr '\n' ' ')"

((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
echo "installed tree checked"

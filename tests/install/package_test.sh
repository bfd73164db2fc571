#!/usr/bin/env bash
# package_test.sh BUILD_DIR: makes the Debian package in BUILD_DIR (a Release build) with cpack and
# checks it: its file name; its control fields (Depends computed by dpkg-shlibdeps: the Qt 6 runtime
# libraries, no -dev package and no WordNet; section, maintainer, description); and lintian, which
# must report no error. Lintian's warnings are printed.
set -euo pipefail
build=$(cd "$1" && pwd)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/ostrelle_${version}_$(dpkg --print-architecture).deb
rm -f "$deb"
(cd "$build" && cpack -G DEB > "$build/cpack.log" 2>&1) || { cat "$build/cpack.log"; exit 1; }
[[ -f $deb ]] || { echo "FAIL: cpack made no $deb"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqt6widgets6* && $depends == *libc6* ]] || fail "Depends lacks the runtime libraries: $depends"
[[ $depends != *-dev* && $depends != *wordnet* ]] || fail "Depends names a build-time package: $depends"
[[ $(dpkg-deb -f "$deb" Section) == education ]] || fail "Section: $(dpkg-deb -f "$deb" Section)"
[[ $(dpkg-deb -f "$deb" Maintainer) == *@* ]] || fail "Maintainer: $(dpkg-deb -f "$deb" Maintainer)"
[[ -n $(dpkg-deb -f "$deb" Description) ]] || fail "no Description"
contents=$(dpkg-deb -c "$deb")
for file in usr/bin/ostrelle usr/bin/ostrelle-mark usr/lib/ostrelle/libMyDLL.so usr/lib/ostrelle/MyDLL-baseforms.bin \
  usr/lib/ostrelle/MyDLL-definitions.bin usr/lib/ostrelle/MyDLL-families.bin usr/lib/ostrelle/WordNet-3.0-LICENSE.txt \
  usr/share/applications/ostrelle.desktop usr/share/man/man1/ostrelle-mark.1.gz usr/share/doc/ostrelle/copyright; do
  grep -q " \./$file\$" <<< "$contents" || fail "the package lacks /$file"
done

status=0
lintian --fail-on error "$deb" > "$build/lintian.log" 2>&1 || status=$?
grep '^W:' "$build/lintian.log" | sed 's/^/lintian warning: /' || true
if ((status != 0)); then
  grep -v '^W:' "$build/lintian.log" >&2 || true
  fail "lintian reports errors (status $status)"
fi

((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
echo "package $deb checked"

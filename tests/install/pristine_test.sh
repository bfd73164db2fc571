#!/usr/bin/env bash
# pristine_test.sh BUILD_DIR [ROOT_DIR]: installs the Debian package that package_test.sh made in
# BUILD_DIR into a pristine Debian 12 root made with debootstrap (kept in ROOT_DIR, by default
# /var/tmp/ostrelle-pristine-root, and made again only when missing), with apt-get as a user would;
# runs the installed programs there (a run with a shipped word list by name, the window offscreen);
# then removes the package and checks that none of its files is left.
# Slow (a download of about 100 MB the first time), so scripts/test.sh runs it only with
# OSTRELLE_PRISTINE=1. Needs root.
#   bash tests/install/package_test.sh build && bash tests/install/pristine_test.sh build
set -euo pipefail
build=$(cd "$1" && pwd)
root=${2:-/var/tmp/ostrelle-pristine-root}
source "$(dirname "$0")/common.sh"
samples=$(cd "$(dirname "$0")/../.." && pwd)/samples
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/ostrelle_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { echo "no $deb: run tests/install/package_test.sh $1 first"; exit 1; }

if [[ ! -x $root/usr/bin/apt-get ]]; then
  rm -rf "$root"
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian > "$build/debootstrap.log"
  cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/" 2> /dev/null || true
fi
work=$root/tmp/ostrelle-check
rm -rf "$work" && mkdir -p "$work"
cp "$deb" "$work/"
cp "$samples/lighthouse.txt" "$work/sample.txt" 2> /dev/null ||
  printf 'The keeper climbed the winding stairs.\r\n' > "$work/sample.txt"

# Inside the root: a mount namespace of its own for /proc, so nothing stays mounted afterwards.
in_root() { unshare --mount --propagation private chroot "$root" /bin/sh -c "mount -t proc proc /proc && $1"; }

in_root "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/ostrelle-check/$(basename "$deb")" \
  > "$build/pristine-install.log" 2>&1 || { tail -20 "$build/pristine-install.log"; exit 1; }
! in_root "dpkg -s wordnet-base" > /dev/null 2>&1 || fail "WordNet was installed with the package"
[[ $(in_root "ostrelle-mark --version") == "ostrelle-mark $version" ]] || fail "ostrelle-mark --version"
in_root "cd /tmp/ostrelle-check && ostrelle-mark --wordlist top-2000 --count --output - sample.txt" \
  > "$work/result" 2> "$work/err" || fail "run with a shipped word list: $(cat "$work/err")"
[[ $(wc -l < "$work/result") -eq $(grep -c . "$work/sample.txt") ]] || fail "run gave $(wc -l < "$work/result") records"
grep -q "^1 file(s), " "$work/err" || fail "no closing line: $(cat "$work/err")"
! grep -q "Can't load" "$work/err" || fail "the shipped word list was not found: $(cat "$work/err")"
in_root "man -w ostrelle-mark" > /dev/null 2>&1 || [[ -f $root/usr/share/man/man1/ostrelle-mark.1.gz ]] ||
  fail "no manual page"
cat > "$work/start-window" << SCRIPT
#!/bin/sh
exec unshare --mount --propagation private chroot "$root" /bin/sh -c \
  'mount -t proc proc /proc && cd /tmp/ostrelle-check && exec ostrelle'
SCRIPT
chmod +x "$work/start-window"
window_shows "$work/start-window" "obj=TForm1" || fail "the window did not show: $(tail -5 "$work/window.log")"

in_root "DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q ostrelle" > "$build/pristine-remove.log" 2>&1 ||
  fail "apt-get remove: $(tail -5 "$build/pristine-remove.log")"
left=$(find "$root/usr" "$root/etc" "$root/var/lib/dpkg/info" -name '*ostrelle*' 2> /dev/null || true)
[[ -z $left ]] || fail "left after removal: $left"
rm -rf "$work"

((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
echo "package installed, run and removed on a pristine Debian 12 root ($root)"

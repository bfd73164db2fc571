#!/usr/bin/env bash
# Runs an ostrelle-mark built with ThreadSanitizer on four threads over a few inputs, each a few
# times (a race shows in some runs only), with and without the profile, and fails on any report.
# The inputs are made of the shipped word lists, marked against the 1,000 list: its new words of 9
# to 12 letters (those a memo slot holds with its second word) 700 at a time, each 700 four times
# over in blocks of their own, so that the four threads learn the same words at the same moment;
# and every word of the 10,000 list, capitalised, with marks. Takes some seconds.
# usage: tests/MarkCli/tsan_mark.sh BUILD_DIR (a build with -DOSTRELLE_TSAN=ON)
set -euo pipefail
root=$(realpath "$(dirname "$0")/../..")
mark=$(realpath "$1")/ostrelle-mark
[[ -x $mark ]] || { echo "missing $mark: build the target ostrelle-mark" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
awk 'NR == FNR { known[tolower($1)]; next }
     !(tolower($1) in known) && length($1) >= 9 && length($1) <= 12 { words[n++] = $1 }
     END {
       for (first = 0; first < n; first += 700)
         for (copy = 0; copy < 4; copy++)
           for (i = first; i < first + 700 && i < n; i++)
             printf "%s%s", words[i], i % 10 == 9 || i == first + 699 || i == n - 1 ? ".\r\n" : " "
     }' "$root/wordlists/top-1000.txt" "$root/wordlists/top-10000.txt" > together.txt
sort -r "$root/wordlists/top-10000.txt" |
  awk '{ printf "%s%s", toupper(substr($1, 1, 1)) substr($1, 2), NR % 5 ? ", " : "!\r\n" }' > capitals.txt
export TSAN_OPTIONS=halt_on_error=1:exitcode=66:second_deadlock_stack=1
for round in 1 2 3; do
  for input in together.txt capitals.txt; do
    for profile in "" "--profile=p$round"; do
      status=0
      timeout 120 "$mark" --wordlist "$root/wordlists/top-1000.txt" --ignore basic.ini --jobs 4 \
        --block-size 8192 --output "out-$round" $profile "$input" "$root/samples/lighthouse.txt" > /dev/null 2> err.txt || status=$?
      if ((status != 0)); then
        echo "ThreadSanitizer run over $input ${profile:-without a profile} (round $round) failed: exit $status" >&2
        cat err.txt >&2
        exit 1
      fi
    done
  done
done
echo "ThreadSanitizer: 12 runs of ostrelle-mark --jobs 4 without a report"

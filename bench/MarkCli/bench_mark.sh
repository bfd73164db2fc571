#!/usr/bin/env bash
# Times ostrelle-mark (one-file mode; the default --jobs and --jobs 1) against mark_baseline over the same generated corpus of
# English sentences (>= 20 MB in 20 files, from the King James Bible and the fortunes), and
# reports MB/s and peak memory of both. ostrelle-mark is timed again over a UTF-8 variant of the
# corpus: the same sentences with typographic apostrophes, quotes and dashes, and with the
# default --jobs over 5, 10, 20 and 40 MB of the corpus (the time must grow linearly). CPU seconds are shown too: elapsed time is only
# meaningful on an otherwise idle machine.
# usage: bench/MarkCli/bench_mark.sh [BUILD_DIR (default build)] [WORK_DIR (default BUILD_DIR/bench/mark-corpus)]
# Needs the packages bible-kjv (with bible-kjv-text) and fortunes, and a Release build.
set -euo pipefail
export LC_NUMERIC=C  # a decimal point in the clock's seconds
build=$(realpath "${1:-build}")
work=${2:-$build/bench/mark-corpus}
mark=$build/ostrelle-mark
baseline=$build/bench/mark_baseline
for program in "$mark" "$baseline"; do
  [[ -x $program ]] || { echo "missing $program: build the targets ostrelle-mark and mark_baseline" >&2; exit 1; }
done
mkdir -p "$work/corpus"
cd "$work"

# One sentence per line: every verse, then every fortune line that holds a letter.
if [[ ! -s source.txt ]]; then
  { bible -l30000 gen1:1-rev22:21 | sed -n 's/^ *[0-9][0-9]* //p'
    for f in /usr/share/games/fortunes/*; do
      [[ $f == *.dat || $f == *.u8 || -L $f || -d $f ]] || cat "$f"
    done | LC_ALL=C tr -d '\r' | LC_ALL=C grep '[A-Za-z]' | LC_ALL=C sed 's/^[[:space:]]*//'
  } > source.txt
fi

# 20 files of at least 1 MB: passes over the source; pass k rotates the words of every line
# by k, so that no two passes give the same sentences.
if [[ ! -s corpus/part20.txt ]]; then
  LC_ALL=C awk -v files=20 -v perFile=1100000 '
    { lines[n++] = $0 }
    END {
      file = 1; size = 0; pass = 0; out = sprintf("corpus/part%02d.txt", file)
      while (file <= files) {
        for (i = 0; i < n && file <= files; i++) {
          count = split(lines[i], w, " ")
          if (count == 0) continue
          shift = pass % count; s = ""
          for (j = 0; j < count; j++) s = s (j ? " " : "") w[(j + shift) % count + 1]
          printf "%s\r\n", s > out
          size += length(s) + 2
          if (size >= perFile) { close(out); file++; size = 0; out = sprintf("corpus/part%02d.txt", file) }
        }
        pass++
      }
    }' source.txt
fi

# The base list: the 3000 most frequent words of the source, lower-cased.
if [[ ! -s words.txt ]]; then
  LC_ALL=C tr -cs 'A-Za-z' '\n' < source.txt | LC_ALL=C tr 'A-Z' 'a-z' | LC_ALL=C sort | LC_ALL=C uniq -c |
    LC_ALL=C sort -k1,1nr -k2,2 | awk 'NR <= 3000 { print $2 }' > words.txt
fi

# The UTF-8 variant, file by file: bytes above 127 removed, then a double quote or apostrophe at
# the start or after a blank or an opening bracket becomes an opening mark (U+201C, U+2018), any
# other one a closing mark (U+201D, U+2019), "--" an em dash and " - " an en dash.
if [[ ! -s corpus-utf8/part20.txt ]]; then
  mkdir -p corpus-utf8
  for f in corpus/*.txt; do
    LC_ALL=C tr -d '\200-\377' < "$f" | LC_ALL=C sed -E \
      -e 's/(^|[[:space:]([])"/\1\xE2\x80\x9C/g' -e 's/"/\xE2\x80\x9D/g' \
      -e "s/(^|[[:space:]([])'/\\1\\xE2\\x80\\x98/g" -e "s/'/\\xE2\\x80\\x99/g" \
      -e 's/--/\xE2\x80\x94/g' -e 's/ - / \xE2\x80\x93 /g' > "corpus-utf8/${f#corpus/}"
  done
fi

bytes=$(cat corpus/*.txt | wc -c)
utf8Bytes=$(cat corpus-utf8/*.txt | wc -c)
echo "corpus: $(ls corpus | wc -l) files, $bytes bytes (UTF-8 variant $utf8Bytes bytes); base list: $(wc -l < words.txt) words"

# Commands are queued with `add NAME BYTES COMMAND...` and run by `measure` RUNS times each, in
# rounds (one run of every queued command a round, so that a busy spell of a shared machine hits
# them alike), under /usr/bin/time -v; for each it prints the fastest run's seconds, CPU seconds,
# MB/s of BYTES and the largest peak memory, and leaves the seconds in NAME.seconds.
runs=${RUNS:-5}
names=() byteCounts=() commands=()
add() {
  names+=("$1") byteCounts+=("$2")
  shift 2
  commands+=("$(printf '%q ' "$@")")
}
measure() {
  local i run start end
  for name in "${names[@]}"; do : > "$name.runs"; done
  for ((run = 0; run < runs; run++)); do
    for i in "${!names[@]}"; do
      # Wall time to the millisecond from the shell's clock (time's own has hundredths only).
      start=$EPOCHREALTIME
      eval "/usr/bin/time -v -o time.txt ${commands[i]}" > /dev/null 2> stderr.txt ||
        { cat stderr.txt time.txt >&2; exit 1; }
      end=$EPOCHREALTIME
      awk -F': ' -v start="$start" -v end="$end" '
                  /(User|System) time \(seconds\)/ { cpu += $2 }
                  /Maximum resident set size/ { kb = $2 }
                  END { printf "%.4f %s %s\n", end - start, cpu, kb }' time.txt >> "${names[i]}.runs"
    done
  done
  for i in "${!names[@]}"; do
    sort -n "${names[i]}.runs" | awk -v name="${names[i]}" -v bytes="${byteCounts[i]}" -v runs="$runs" '
      NR == 1 { s = $1; cpu = $2 } { if ($3 > kb) kb = $3 }
      END { printf "%-14s %6.3f s (cpu %6.2f s)  %6.1f MB/s  peak %6.1f MB (%.2f x input)  fastest of %d\n",
                   name, s, cpu, bytes / 1e6 / s, kb / 1024, kb * 1024 / bytes, runs
            print s > (name ".seconds") }'
  done
  names=() byteCounts=() commands=()
}

# ostrelle-mark with the default --jobs and --jobs 1, the baseline, the UTF-8 variant, and the
# same two runs with the vocabulary profile: its cost in time against the same --jobs without it,
# and its peak memory against the input.
rm -f ostrelle.mrk profile.html profile.csv levels.html levels.csv levels-levels.csv
add ostrelle-mark "$bytes" "$mark" --wordlist words.txt --ignore basic.ini --output ostrelle.mrk corpus/*.txt
add ostrelle-jobs1 "$bytes" "$mark" --jobs 1 --wordlist words.txt --ignore basic.ini --output ostrelle-jobs1.mrk corpus/*.txt
add mark_baseline "$bytes" "$baseline" words.txt baseline.out corpus/*.txt
add ostrelle-utf8 "$utf8Bytes" "$mark" --wordlist words.txt --ignore basic.ini --output ostrelle-utf8.mrk corpus-utf8/*.txt
add with-profile "$bytes" "$mark" --wordlist words.txt --ignore basic.ini --output with-profile.mrk --profile profile corpus/*.txt
add profile-jobs1 "$bytes" "$mark" --jobs 1 --wordlist words.txt --ignore basic.ini --output profile-jobs1.mrk --profile profile-jobs1 corpus/*.txt
add with-levels "$bytes" "$mark" --wordlist words.txt --ignore basic.ini --output with-levels.mrk --profile levels --levels bands corpus/*.txt
measure
cmp ostrelle.mrk ostrelle-jobs1.mrk || { echo "--jobs 1 and the default --jobs differ" >&2; exit 1; }
cmp profile.csv profile-jobs1.csv || { echo "--profile gives another glossary with --jobs 1" >&2; exit 1; }
awk -v a="$(cat ostrelle-mark.seconds)" -v j="$(cat ostrelle-jobs1.seconds)" -v b="$(cat mark_baseline.seconds)" \
  'BEGIN { printf "ostrelle-mark takes %.2f x the baseline time with the default --jobs (target: at most 0.75), %.2f x with --jobs 1 (target: at most 1.2)\n", a / b, j / b }'
awk -v a="$(cat with-profile.seconds)" -v b="$(cat ostrelle-mark.seconds)" \
    -v c="$(cat profile-jobs1.seconds)" -v d="$(cat ostrelle-jobs1.seconds)" \
  'BEGIN { printf "--profile adds %.1f%% to the run time with the default --jobs, %.1f%% with --jobs 1 (target: at most 10%%)\n", (a / b - 1) * 100, (c / d - 1) * 100 }'

awk -v a="$(cat with-levels.seconds)" -v b="$(cat mark_baseline.seconds)" \
  'BEGIN { printf "--profile --levels bands takes %.2f x the baseline time with the default --jobs (target: at most 1.1)\n", a / b }'

# Growth: 5, 10 and 20 files of the corpus, and all 20 twice (40 files).
mkdir -p corpus40
for f in corpus/*.txt; do
  ln -sf "../$f" "corpus40/a-${f#corpus/}"
  ln -sf "../$f" "corpus40/b-${f#corpus/}"
done
files=(corpus/*.txt)
for count in 5 10 20 40; do
  if ((count == 40)); then set -- corpus40/*.txt; else set -- "${files[@]:0:count}"; fi
  add "size-$count-files" "$(cat "$@" | wc -c)" "$mark" --wordlist words.txt --ignore basic.ini --output "sized-$count.mrk" "$@"
done
measure

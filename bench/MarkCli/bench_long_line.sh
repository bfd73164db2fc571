#!/usr/bin/env bash
# Peak memory of ostrelle-mark on one sentence of 50 MB: every line of the benchmark corpus's source
# text (words and marks) joined by spaces into one line, marked against the corpus's base list in
# one-file mode (the default --jobs and --jobs 1), in 8-bit text and, with typographic quotes, as
# UTF-8. Prints the peak against the input's size (the target is under 4 times).
# usage: bench/MarkCli/bench_long_line.sh [BUILD_DIR (default build)] [WORK_DIR (default BUILD_DIR/bench/mark-corpus)]
# Run bench_mark.sh first: it makes the source text and base list in BUILD_DIR/bench/mark-corpus.
set -euo pipefail
build=$(realpath "${1:-build}")
work=${2:-$build/bench/mark-corpus}
mark=$build/ostrelle-mark
[[ -x $mark && -s $work/source.txt && -s $work/words.txt ]] ||
  { echo "needs $mark and bench_mark.sh's corpus in $work" >&2; exit 1; }
cd "$work"
megabytes=${MEGABYTES:-50}
if [[ ! -s long-line.txt || $(stat -c %s long-line.txt) -lt $((megabytes * 1000000)) ]]; then
  LC_ALL=C awk -v limit=$((megabytes * 1000000)) '
    { lines[n++] = $0 }
    END { size = 0; for (i = 0; size < limit; i = (i + 1) % n) { printf "%s ", lines[i]; size += length(lines[i]) + 1 } printf "\r\n" }' \
    source.txt > long-line.txt
  LC_ALL=C sed -e "s/'/\xE2\x80\x99/g" long-line.txt > long-line-utf8.txt
fi
for input in long-line.txt long-line-utf8.txt; do
  bytes=$(stat -c %s "$input")
  for jobs in default 1; do
    options=(); [[ $jobs == default ]] || options=(--jobs "$jobs")
    /usr/bin/time -f '%e %M' -o time.txt "$mark" "${options[@]}" --wordlist words.txt --ignore basic.ini \
      --output long-line.mrk "$input" > /dev/null
    read -r seconds peakKb < time.txt
    awk -v n="$input" -v j="$jobs" -v s="$seconds" -v k="$peakKb" -v b="$bytes" \
      'BEGIN { printf "%-20s --jobs %-8s %6.2f s  peak %7.1f MB (%.2f x input; target under 4)\n", n, j, s, k / 1024, k * 1024 / b }'
  done
done

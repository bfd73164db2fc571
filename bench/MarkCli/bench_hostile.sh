#!/usr/bin/env bash
# Sizes of the vocabulary profile's two files and peak memory of ostrelle-mark --profile on inputs
# made to blow them up: one line of made-up words, all new, of 10 KB, 40 KB, 160 KB and 10 MB (every
# glossary word's first sentence is that line), and one line of a single made-up word of 10 MB and
# of 50 MB. For each it prints the sizes of the CSV and the HTML report against the input's (the
# target: at most 2 x input + 1 MB each) and the peak memory with and without --profile (the
# target with it: at most 3 x input + 64 MB). A run writing past 4 GB or running past 10 minutes (TIMEOUT seconds)
# is stopped and shown as such, so that the script also shows what a faulty build does.
# usage: bench/MarkCli/bench_hostile.sh [BUILD_DIR (default build)] [WORK_DIR (default BUILD_DIR/bench/hostile)]
# Needs a Release build of ostrelle-mark and python3.
set -euo pipefail
export LC_NUMERIC=C
build=$(realpath "${1:-build}")
work=${2:-$build/bench/hostile}
mark=$build/ostrelle-mark
list=$(realpath "$(dirname "$0")/../../wordlists/top-2000.txt")
[[ -x $mark ]] || { echo "missing $mark: build the target ostrelle-mark" >&2; exit 1; }
mkdir -p "$work"
cd "$work"

# The inputs, made the same way every time: words of 5 to 9 random lower-case letters, and single
# words of random letters. Random letters make new words (none is in the base list).
python3 - <<'EOF'
import os, random
def words_line(path, size):
    if os.path.exists(path) and os.path.getsize(path) >= size:
        return
    rng = random.Random(size)
    letters = 'abcdefghijklmnopqrstuvwxyz'
    parts, total = [], 0
    while total < size:
        word = ''.join(rng.choice(letters) for _ in range(rng.randint(5, 9)))
        parts.append(word)
        total += len(word) + 1
    with open(path, 'w') as f:
        f.write(' '.join(parts) + '\r\n')
def one_word(path, size):
    if os.path.exists(path) and os.path.getsize(path) >= size:
        return
    rng = random.Random(size)
    with open(path, 'wb') as f:
        f.write(bytes(rng.choice(b'abcdefghijklmnopqrstuvwxyz') for _ in range(size)) + b'\r\n')
for name, size in (('words-10k', 10_000), ('words-40k', 40_000), ('words-160k', 160_000),
                   ('words-10m', 10_000_000)):
    words_line(name + '.txt', size)
for name, size in (('word-10m', 10_000_000), ('word-50m', 50_000_000)):
    one_word(name + '.txt', size)
EOF

limitKb=$((4 << 20))  # 4 GB a file
printf '%-12s %10s %12s %12s %8s %12s %12s %8s\n' input bytes csv html "(x in)" "peak prof" "peak plain" "(x in)"
for name in words-10k words-40k words-160k words-10m word-10m word-50m; do
  input=$name.txt
  bytes=$(stat -c %s "$input")
  rm -f "$name".{csv,html,mrk} "$name"-plain.mrk
  status=0
  ( trap '' XFSZ; ulimit -f $limitKb
    exec timeout "${TIMEOUT:-600}" /usr/bin/time -f %M -o "$name.peak" "$mark" --wordlist "$list" --ignore basic.ini \
      --output "$name.mrk" --profile "$name" "$input" ) > /dev/null 2> "$name.err" || status=$?
  ( trap '' XFSZ; ulimit -f $limitKb
    exec timeout "${TIMEOUT:-600}" /usr/bin/time -f %M -o "$name-plain.peak" "$mark" --wordlist "$list" --ignore basic.ini \
      --output "$name-plain.mrk" "$input" ) > /dev/null 2>> "$name.err" || true
  size() { if [[ -e $1 ]]; then stat -c %s "$1"; else echo stopped; fi; }
  csv=$(size "$name.csv") html=$(size "$name.html")
  ((status == 0)) || { csv="stopped($status)"; html="stopped($status)"; }
  peak=$(tail -n 1 "$name.peak" | tr -cd 0-9) plain=$(tail -n 1 "$name-plain.peak" | tr -cd 0-9)
  awk -v n="$name" -v b="$bytes" -v c="$csv" -v h="$html" -v p="${peak:-0}" -v q="${plain:-0}" 'BEGIN {
    worst = (c + 0 > h + 0 ? c : h)
    printf "%-12s %10d %12s %12s %8.2f %9.1f MB %9.1f MB %8.2f\n", n, b, c, h, worst / b, p / 1024, q / 1024, p * 1024 / b
    if (c !~ /^[0-9]+$/ || h !~ /^[0-9]+$/ || c > 2 * b + 1048576 || h > 2 * b + 1048576) print "  report size over 2 x input + 1 MB"
    if (p * 1024 > 3 * b + 64 * 1048576) print "  peak memory with --profile over 3 x input + 64 MB"
  }'
done

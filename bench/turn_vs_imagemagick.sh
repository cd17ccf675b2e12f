#!/usr/bin/env bash
# The 90° turn of a 4000 × 3000 24-bit bitmap: ours (bench_render's BM_TransformBitmap/0,
# a turn in memory) against ImageMagick's `convert -rotate 90` on a bitmap file of that size
# and format. convert's turn alone is its time with the turn less its time for reading the
# file alone (`convert in.bmp null:`). Each round times the two commands and our benchmark
# one after another, so that all three see the same load of the machine; the ratio printed
# is the median of the rounds' ratios.
# Usage: bench/turn_vs_imagemagick.sh [BUILD_DIR] (default build/release); ROUNDS=N.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/release}
rounds=${ROUNDS:-11}
aim=8
# ImageMagick's own program: `magick` (version 7) or Debian's convert-im6 (version 6); a
# `convert` first on the path may be another program (GraphicsMagick's, or a script), so
# each is taken only when its -version says ImageMagick.
convert=
for candidate in magick convert-im6.q16 convert-im6 convert; do
  path=$(command -v "$candidate") || continue
  if "$path" -version 2>/dev/null | head -n 1 | grep -q '^Version: ImageMagick '; then
    convert=$path
    break
  fi
done
[ -n "$convert" ] || { echo "ImageMagick is not installed (package imagemagick)" >&2; exit 1; }
echo "$("$convert" -version | head -n 1) ($convert)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$convert" -size 4000x3000 gradient:navy-orange -type TrueColor "BMP3:$work/in.bmp"

# Microseconds of one run of the command given.
us() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

# Our turn's milliseconds: the median of a few repetitions of the benchmark.
ours() {
  "$build/bench/bench_render" --benchmark_filter='BM_TransformBitmap/0/' --benchmark_repetitions=3 \
    --benchmark_format=json >"$work/ours.json" 2>/dev/null
  python3 -c '
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
print([r for r in runs if r.get("aggregate_name") == "median"][0]["real_time"])' "$work/ours.json"
}

"$convert" "$work/in.bmp" -rotate 90 null:  # warms the disk cache and the loader
: >"$work/rounds"
for _ in $(seq "$rounds"); do
  echo "$(us "$convert" "$work/in.bmp" null:) $(us "$convert" "$work/in.bmp" -rotate 90 null:) $(ours)" \
    >>"$work/rounds"
done

python3 - "$aim" "$work/rounds" <<'REPORT'
import statistics, sys
aim = float(sys.argv[1])
rounds = [[float(v) for v in line.split()] for line in open(sys.argv[2])]
read = [r[0] / 1000 for r in rounds]
turn = [r[1] / 1000 for r in rounds]
ours = [r[2] for r in rounds]
alone = [t - r for r, t in zip(read, turn)]
ratio = statistics.median(a / o for a, o in zip(alone, ours))
print(f"convert reading alone       {statistics.median(read):8.1f} ms")
print(f"convert reading and turning {statistics.median(turn):8.1f} ms")
print(f"convert turning alone       {statistics.median(alone):8.1f} ms")
print(f"our turn (TransformBitmap)  {statistics.median(ours):8.1f} ms")
print(f"ours is {ratio:.1f} x faster than convert's turn (median of {len(rounds)} rounds); "
      f"aim: at least {aim:.0f} x  {'met' if ratio >= aim else 'NOT MET'}")
REPORT

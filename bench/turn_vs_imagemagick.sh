#!/usr/bin/env bash
# The 90° turn of a 4000 × 3000 24-bit bitmap: ours (bench_render's BM_TransformBitmap/0,
# a turn in memory) against ImageMagick's `convert -rotate 90` on a bitmap file of that size
# and format, measured in the same run. convert's turn alone is its time with the turn less
# its time for reading the file alone (`convert in.bmp null:`); each is the median of
# ROUNDS runs, the two taken in turns so that both see the same load.
# Usage: bench/turn_vs_imagemagick.sh [BUILD_DIR] (default build/release).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/release}
rounds=${ROUNDS:-9}
aim=8
convert=$(command -v convert) || { echo "ImageMagick's convert is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$convert" -size 4000x3000 gradient:navy-orange -type TrueColor "BMP3:$work/in.bmp"

# Milliseconds of one run of the command given.
ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] / 1000 }'; }

"$convert" "$work/in.bmp" -rotate 90 null:  # warms the disk cache and the loader
: >"$work/read" && : >"$work/turn"
for _ in $(seq "$rounds"); do
  ms "$convert" "$work/in.bmp" null: >>"$work/read"
  ms "$convert" "$work/in.bmp" -rotate 90 null: >>"$work/turn"
done
read_ms=$(median <"$work/read")
turn_ms=$(median <"$work/turn")

"$build/bench/bench_render" --benchmark_filter='BM_TransformBitmap/0$' --benchmark_repetitions="$rounds" \
  --benchmark_format=json >"$work/ours.json"
ours_ms=$(python3 -c '
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
print([r for r in runs if r.get("aggregate_name") == "median"][0]["real_time"])' "$work/ours.json")

python3 - "$read_ms" "$turn_ms" "$ours_ms" "$aim" <<'EOF'
import sys
read_ms, turn_ms, ours_ms, aim = map(float, sys.argv[1:])
convert_ms = turn_ms - read_ms
ratio = convert_ms / ours_ms
print(f"convert reading alone       {read_ms:8.1f} ms")
print(f"convert reading and turning {turn_ms:8.1f} ms")
print(f"convert turning alone       {convert_ms:8.1f} ms")
print(f"our turn (TransformBitmap)  {ours_ms:8.1f} ms")
print(f"ours is {ratio:.1f} x faster than convert's turn; aim: at least {aim:.0f} x  {'met' if ratio >= aim else 'NOT MET'}")
EOF

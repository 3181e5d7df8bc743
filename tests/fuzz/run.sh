#!/usr/bin/env bash
# Runs each conversion fuzzer for SECONDS (default 600), one after the other on one core, with
# the fixtures as seeds; logs (fuzz-0.log) and any crashing inputs go to the work folder.
# Build them first: cmake --preset fuzz && cmake --build --preset fuzz
#   tests/fuzz/run.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-600}
bin=$root/build/fuzz/fuzz
fixtures=$root/tests/fixtures/convert
work=${FUZZ_WORK:-$root/build/fuzz/work}
mkdir -p "$work"/{fare,filter,replace}
cp "$fixtures/fare-page.htm" "$work/fare/"
# The filter target reads its first byte as a switch: even, GB18030 bytes follow; odd, UTF-8.
{ printf '\0'; cat "$fixtures/planc-page.htm"; } > "$work/filter/planc-gb18030"
{ printf '\1'; iconv -f GB18030 -t UTF-8 "$fixtures/planc-page.htm"; } > "$work/filter/planc-utf8"
# Page shapes the filter must handle (fares after their <BR> on the next line, scripts over
# several lines, scripts and comments left open, identical rows, small bodies one after another).
for seed in "$root/tests/fuzz/seeds"/*.htm; do
  { printf '\1'; cat "$seed"; } > "$work/filter/$(basename "$seed" .htm)-utf8"
done
for pair in fuzz_fare_table:fare fuzz_filter_page:filter fuzz_replace_in_turn:replace; do
  name=${pair%%:*}
  mkdir -p "$work/$name"
  # A finding stops that fuzzer (its input is kept in the work folder); the next one still runs.
  (cd "$work/$name" && "$bin/$name" -jobs=1 -workers=1 -max_total_time="$seconds" -timeout=10 -max_len=16384 \
     -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/$name/" "$work/${pair##*:}") || echo "$name stopped with a finding"
  grep -E "^Done|stat::|ERROR|invariant" "$work/$name/fuzz-0.log" | tail -n 3 || true
done

#!/usr/bin/env bash
# Start-up of Yandrel's window side to the second start page shown, next to a program with one
# Qt WebEngine view showing the same page, in the same run; then the total PSS of each
# (the program and every Chromium process it started) once the loads after start-up are done.
#
#   bench/qt/run-startup.sh [RUNS] [--xvfb|--offscreen] [--no-service]
#
# Runs the two alternately RUNS times (default 8) and prints each time, the medians and their
# ratio. The demo service answers the configuration request at once, so the home page follows
# the start page as after a real start (its loads compete with the start page's); with
# --no-service the service host refuses at once and only the start page and the failed
# configuration request load. Needs a build (./dev build); --xvfb (the default when Xvfb exists
# and there is no display) measures with a real X server, --offscreen without one.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."

runs=8
platform=
use_service=1
for arg in "$@"; do
  case "$arg" in
    --xvfb) platform=xvfb ;;
    --offscreen) platform=offscreen ;;
    --no-service) use_service=0 ;;
    [0-9]*) runs=$arg ;;
    *) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
[ -n "$platform" ] || { if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then platform=xvfb; else platform=offscreen; fi; }

bin=build/default/bin
bench=build/default/bench/yandrel-startup-bench
[ -x "$bench" ] && [ -x "$bin/yandrel-demo-service" ] || { echo "run-startup: build first (./dev build)" >&2; exit 1; }

work=$(mktemp -d /tmp/yandrel-startup.XXXXXX)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

if [ "$use_service" = 1 ]; then
  "$bin/yandrel-demo-service" --quiet >"$work/hosts" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do grep -qx ready "$work/hosts" 2>/dev/null && break; sleep 0.1; done
  service=$(awk '$1 == "service" { sub("http://", "", $2); print $2 }' "$work/hosts")
else
  service=127.0.0.1:9 # refused by Chromium without a connection attempt
fi

mkdir -p "$work/home" "$work/one"
cp "$bin/Yandrel.MDB" "$bin/data.MDB" "$work/home/"
sqlite3 "$work/home/data.MDB" "UPDATE LoginServer SET LoginServer = '$service' WHERE Id = 1;"

export QTWEBENGINE_DISABLE_SANDBOX=1
if [ "$platform" = xvfb ]; then
  Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(tr -dc 0-9 <"$work/display")"
  unset QT_QPA_PLATFORM
else
  export QT_QPA_PLATFORM=offscreen
fi

# One start: prints "<ms to shown> <pss kB> <processes>".
measure() {
  local start out shown
  start=$(date +%s%N)
  out=$(timeout 60 "$bench" "$@" 2>/dev/null) || true
  shown=$(awk '$1 == "shown_ns" { print $2 }' <<<"$out")
  [ -n "$shown" ] || { echo "run-startup: no start page in: $*" >&2; exit 1; }
  echo "$(( (shown - start) / 1000000 )) $(awk '$1 == "pss_kb" { print $2 }' <<<"$out") $(awk '$1 == "processes" { print $2 }' <<<"$out") $(awk '$1 == "shown_page" { print $2 }' <<<"$out")"
}

: >"$work/yandrel" ; : >"$work/one-view"
echo "platform $platform, service $([ "$use_service" = 1 ] && echo "demo at $service" || echo none), $runs runs each, alternating"
for i in $(seq "$runs"); do
  if (( i % 2 )); then order="yandrel one-view"; else order="one-view yandrel"; fi
  for what in $order; do
    if [ "$what" = yandrel ]; then
      r=$(measure yandrel --home "$work/home" --default-host "$service")
    else
      r=$(measure one-view --home "$work/one")
    fi
    echo "$r" >>"$work/$what"
    read -r ms _ _ page <<<"$r"
    echo "  run $i $what: $ms ms${page:+ ($page page)}"
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
y_ms=$(cut -d' ' -f1 "$work/yandrel" | median); o_ms=$(cut -d' ' -f1 "$work/one-view" | median)
y_pss=$(cut -d' ' -f2 "$work/yandrel" | median); o_pss=$(cut -d' ' -f2 "$work/one-view" | median)
y_proc=$(cut -d' ' -f3 "$work/yandrel" | median); o_proc=$(cut -d' ' -f3 "$work/one-view" | median)
echo
printf 'start-up to second start page  yandrel %6.0f ms   one view %6.0f ms   ratio %.2f (aim <= 1.30)\n' \
  "$y_ms" "$o_ms" "$(awk -v a="$y_ms" -v b="$o_ms" 'BEGIN { print a / b }')"
printf 'total PSS after start-up       yandrel %6.1f MB   one view %6.1f MB   (aim <= 300 MB)\n' \
  "$(awk -v k="$y_pss" 'BEGIN { print k / 1024 }')" "$(awk -v k="$o_pss" 'BEGIN { print k / 1024 }')"
echo "processes                      yandrel $y_proc   one view $o_proc"

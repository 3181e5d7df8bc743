#!/usr/bin/env bash
# Download benchmark of the updater, all figures from one run against one local server:
#  - throughput: a SIZE_MB file (200 by default) over loopback, fetched in ROUNDS (10)
#    alternating rounds by `curl -o`, by the updater's download pass (nuvomend-bench-fetch,
#    the code the window runs on its worker thread) and by the same pass with the list's
#    SHA-256 field, so the file is hashed as it streams; median round of each, ratio to curl;
#  - peak resident memory of the download pass for a 1 MB and the SIZE_MB file (with and
#    without the digest), and of curl;
#  - when Xvfb and xdotool are present (and NO_WINDOW is unset), the real `nuvomend`
#    window: the download button is pressed and the window's peak resident memory read
#    when the file is in place.
# Usage: bench/nuvomend/download.sh [BUILD_DIR] [SIZE_MB] [ROUNDS]
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."
build=$(readlink -f "${1:-build/default}")
mb=${2:-200}
rounds=${3:-10}
fetch=$build/bench/nuvomend-bench-fetch
serve=$build/bench/nuvomend-bench-serve
gui=$build/bin/nuvomend
for tool in "$fetch" "$serve"; do
    [ -x "$tool" ] || { echo "missing $tool: build the default preset first" >&2; exit 2; }
done

work=$(mktemp -d /tmp/nuvomend-bench.XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/site" "$work/program"
head -c $((mb * 1024 * 1024)) /dev/urandom >"$work/site/payload.bin"
head -c $((1024 * 1024)) /dev/urandom >"$work/site/small.bin"
"$serve" "$work/site" >"$work/port" &
pids+=($!)
until [ -s "$work/port" ]; do sleep 0.05; done
base=http://127.0.0.1:$(cat "$work/port")
digest=$(sha256sum "$work/site/payload.bin" | cut -d' ' -f1)
printf 'Payload,payload.bin,%s/payload.bin,%s\r\n' "$base" "$mb" >"$work/site/plain.asp"
printf 'Payload,payload.bin,%s/payload.bin,%s,%s\r\n' "$base" "$mb" "$digest" >"$work/site/checked.asp"
printf 'Small,small.bin,%s/small.bin,1\r\n' "$base" >"$work/site/small.asp"

now() { date +%s%N; }
# Runs a command, prints its wall time in nanoseconds.
timed() {
    local t0
    t0=$(now)
    "$@" >"$work/out" 2>&1 || { cat "$work/out" >&2; exit 1; }
    echo $(($(now) - t0))
}
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
rate() { awk -v ns="$1" -v mb="$mb" 'BEGIN { printf "%.0f MiB/s", mb / (ns / 1e9) }'; }
peak() { sed -n 's/^peak_rss_kb: //p' "$work/out"; }

curl_runs=() plain_runs=() checked_runs=() plain_rss=0 checked_rss=0
for round in $(seq "$rounds"); do
    rm -f "$work/curl.bin"
    curl_runs+=("$(timed curl -sS -o "$work/curl.bin" "$base/payload.bin")")
    rm -rf "$work/program/update"
    plain_runs+=("$(timed "$fetch" "$work/program" "$base/plain.asp")")
    [ "$(peak)" -gt "$plain_rss" ] && plain_rss=$(peak)
    cmp -s "$work/site/payload.bin" "$work/program/update/payload.bin" || { echo "download differs" >&2; exit 1; }
    rm -rf "$work/program/update"
    checked_runs+=("$(timed "$fetch" "$work/program" "$base/checked.asp")")
    [ "$(peak)" -gt "$checked_rss" ] && checked_rss=$(peak)
    cmp -s "$work/site/payload.bin" "$work/program/update/payload.bin" || { echo "download differs" >&2; exit 1; }
done
curl_ns=$(median "${curl_runs[@]}")
plain_ns=$(median "${plain_runs[@]}")
checked_ns=$(median "${checked_runs[@]}")
rm -rf "$work/program/update"
timed "$fetch" "$work/program" "$base/small.asp" >/dev/null
small_rss=$(peak)
curl_rss=$(/usr/bin/time -f %M curl -sS -o "$work/curl.bin" "$base/payload.bin" 2>&1)

echo "file: $mb MiB over loopback, median of $rounds alternating rounds; $(nproc) cores shared with the server"
echo "curl -o:                 $(rate $curl_ns)"
echo "nuvomend download pass:  $(rate $plain_ns)  ratio to curl $(awk -v a=$curl_ns -v b=$plain_ns 'BEGIN { printf "%.2f", a / b }')"
echo "  with SHA-256 check:    $(rate $checked_ns)  ratio to curl $(awk -v a=$curl_ns -v b=$checked_ns 'BEGIN { printf "%.2f", a / b }')"
echo "peak RSS download pass:  $((small_rss / 1024)) MiB for 1 MiB, $((plain_rss / 1024)) MiB for $mb MiB," \
    "$((checked_rss / 1024)) MiB for $mb MiB with SHA-256"
echo "peak RSS curl -o:        $((curl_rss / 1024)) MiB"

# The real window, under a private X server, driven from the keyboard.
if [ -z "${NO_WINDOW:-}" ] && [ -x "$gui" ] && command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    # -displayfd picks a free display and reports it once the server accepts clients.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    pids+=($!)
    until [ -s "$work/display" ]; do sleep 0.05; done
    export DISPLAY=:$(cat "$work/display")
    # The program folder is the executable's folder: run a copy inside the scratch folder.
    cp "$gui" "$work/program/nuvomend"
    gui_runs=() gui_rss=0
    for round in $(seq "$rounds"); do
        rm -rf "$work/program/update"
        "$work/program/nuvomend" "$base/plain.asp" yandrel >/dev/null 2>&1 &
        window_pid=$!
        pids+=($window_pid)
        window=$(xdotool search --sync --pid "$window_pid" --onlyvisible --name . | head -1)
        xdotool windowfocus --sync "$window"
        t0=$(now)
        xdotool key --clearmodifiers space # the download button has the focus at start
        deadline=$((SECONDS + 120))
        until [ -f "$work/program/update/payload.bin" ] || [ $SECONDS -gt $deadline ]; do sleep 0.01; done
        [ -f "$work/program/update/payload.bin" ] || { echo "nuvomend window: download did not finish" >&2; exit 1; }
        gui_runs+=($(($(now) - t0)))
        rss=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$window_pid/status")
        [ "$rss" -gt "$gui_rss" ] && gui_rss=$rss
        kill "$window_pid"
        wait "$window_pid" 2>/dev/null || true
    done
    gui_ns=$(median "${gui_runs[@]}")
    echo "nuvomend window:         $(rate $gui_ns)  ratio to curl $(awk -v a=$curl_ns -v b=$gui_ns 'BEGIN { printf "%.2f", a / b }')" \
        "(key press to file in place, polled every 10 ms)"
    echo "peak RSS nuvomend window: $((gui_rss / 1024)) MiB for $mb MiB"
fi
